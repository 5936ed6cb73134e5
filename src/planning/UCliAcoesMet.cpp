/*
 * Shows the proposed actions and goals and the proposed control measures for one company place,
 * plus a schedule chart. The place is a workplace, or the company itself when the place code is 0.
 * Each list page displays a read-only query, while changes go through a table positioned on the
 * same row: the shared context table for actions, and this form's own measure table, whose notes
 * table follows it as a detail. Edit and delete steps first check the planning lock and put the
 * company record into edit, and deletions undo themselves when any step fails. MostraAcoesMetas
 * creates the dialog, sets its place and shows it modally; FormShow loads the first page, and
 * FormClose closes every dataset and clears the context hook that FormShow set.
 */
#include "planning/UCliAcoesMet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/FormularioPorNome.h"
#include "common/FormulariosAbertos.h"
#include "common/MedidaControle.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Premissa.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "planning/regras/PremissasPlanejamento.h"
#include "platform/chart/ChartWidget.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// ChaveLocal ties a table to its place. ChaveMedida is the full key of one measure row and links
// the notes to the current measure.
const QString ChaveLocal = QStringLiteral("CodCli;CodPosto");
const QString ChaveMedida = QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco;CodAcoesMet");
// Rows of type '4' are the company's actions and goals, and every other type is a control measure.
// The same filters are put on the catalog, so searches offer only the kind the page lists.
const QString FiltroAcoes = QStringLiteral("TipoAcoesMet = '4'");
const QString FiltroMedidas = QStringLiteral("TipoAcoesMet <> '4'");
// Colour for list rows that have an execution date.
const QColor VerdeExecutada(0, 128, 0);
// Passed both to the catalog search and to catalog editing.
constexpr int EntradaAcoesMet = 67;

// True while a dataset holds an unposted edit or insert; FormClose cancels such changes before
// closing.
bool pendenteAcoes(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert);
}

// A closed dataset counts as having no rows, so callers need not check Active on their own.
bool temLinhas(const db::DataSet& ds) { return ds.Active() && !ds.IsEmpty(); }

// Columns shared by both list queries; the measures query appends its own columns and joins to
// this text.
const QString CamposAcoes = QStringLiteral(
    "SELECT CLIACMET.CODCLI, CLIACMET.CODPOSTO, CLIACMET.CODACOESMET, CLIACMET.DTAEXECUCAO, CLIACMET.DTACAD, "
    "ACOESMET.DESCRICAO");

}  // namespace

// Every dataset uses the session's connection, and each Dts member wraps its query or table for
// grids and master links.
TFrmCliAcoesMet::TFrmCliAcoesMet(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto)
    : ui::Form(context, QStringLiteral("FrmCliAcoesMet")), QryCliAcMet(&sessao.DBConecDBVesk2),
      DtsQryCliAcMet(&QryCliAcMet), QryCliMedControle(&sessao.DBConecDBVesk2), DtsQryCliMedControle(&QryCliMedControle),
      TbCliMedControle(&sessao.DBConecDBVesk2), DtsCliMedControle(&TbCliMedControle),
      TbCliMedControleObs(&sessao.DBConecDBVesk2), sessao_(sessao), contexto_(contexto),
      acoes_(sessao.Catalogos().TbAcoesMet), cronograma_(sessao) {
    QryCliAcMet.Name = QStringLiteral("QryCliAcMet");
    // The outer join keeps an action row even when its catalog entry is missing; its DESCRICAO
    // then comes back null.
    QryCliAcMet.SQL = QStringList{CamposAcoes + QStringLiteral(
        " FROM CLIACMET LEFT OUTER JOIN ACOESMET ON CLIACMET.CODACOESMET = ACOESMET.CODACOESMET WHERE CLIACMET.CODCLI = "
        ":CODCLI AND CLIACMET.CODPOSTO = :CODPOSTO AND CLIACMET.TIPOACOESMET = '4' ORDER BY ACOESMET.DESCRICAO, "
        "CLIACMET.CODACOESMET")};
    // The places of a measure are shown by their catalog descriptions.
    QryCliMedControle.Name = QStringLiteral("QryCliMedControle");
    // Every join is an outer join, so a measure still appears when a sector, function, risk or
    // agent code has no catalog match. AGRISCOS is matched on both the risk code and the agent
    // code.
    QryCliMedControle.SQL = QStringList{CamposAcoes + QStringLiteral(
        ", CLIACMET.CODSETOR, CLIACMET.CODFUNCAO, CLIACMET.CODRISCO, CLIACMET.CODAGRISCO, CLIACMET.TIPOACOESMET, "
        "CLIACMET.PRIORIDADE, SETORES.DESCRICAO AS DSCSETOR, FUNCOES.DESCRICAO AS DSCFUNCAO, RISCOS.DESCRICAO AS "
        "DSCRISCO, AGRISCOS.DESCRICAO AS DSCAGENTE FROM CLIACMET LEFT OUTER JOIN ACOESMET ON CLIACMET.CODACOESMET = "
        "ACOESMET.CODACOESMET LEFT OUTER JOIN SETORES ON SETORES.CODSETOR = CLIACMET.CODSETOR LEFT OUTER JOIN FUNCOES "
        "ON FUNCOES.CODFUNCAO = CLIACMET.CODFUNCAO LEFT OUTER JOIN RISCOS ON RISCOS.CODRISCO = CLIACMET.CODRISCO LEFT "
        "OUTER JOIN AGRISCOS ON AGRISCOS.CODRISCO = CLIACMET.CODRISCO AND AGRISCOS.CODAGRISCO = CLIACMET.CODAGRISCO "
        "WHERE CLIACMET.CODCLI = :CODCLI AND CLIACMET.CODPOSTO = :CODPOSTO AND CLIACMET.TIPOACOESMET <> '4' ORDER BY "
        "ACOESMET.DESCRICAO, CLIACMET.CODSETOR, CLIACMET.CODFUNCAO, CLIACMET.CODRISCO, CLIACMET.CODAGRISCO")};
    // APLICACAO holds the level name that QryCliMedControleCalcFields derives from TIPOACOESMET;
    // the longest name, "Empresa", has 7 characters.
    QryCliMedControle.AddCalcField(QStringLiteral("APLICACAO"), db::FieldType::Text, 10);
    QryCliMedControle.OnCalcFields = [this](db::DataSet& ds) { QryCliMedControleCalcFields(ds); };
    // Keeps the four description labels under the measures grid in step with the current row.
    QryCliMedControle.AfterScroll = [this](db::DataSet&) { QryCliMedControleAfterScroll(); };

    TbCliMedControle.Name = QStringLiteral("TbCliMedControle");
    TbCliMedControle.SetTableName(QStringLiteral("CLIACMET"));
    // The company-and-place index lets ligaLocal select one place, either through SetRange or
    // through the master link.
    TbCliMedControle.SetIndexFieldNames(ChaveLocal);
    // A measure's change or delete is a planning change: the place's lock, then the company into edit.
    TbCliMedControle.BeforeEdit = TbCliMedControle.BeforeDelete = [this](db::DataSet&) {
        verificaBloqueio();
        common::MestreEmEdicao(sessao_.Cadastros().TbClientes);
    };
    TbCliMedControleObs.Name = QStringLiteral("TbCliMedControleObs");
    TbCliMedControleObs.SetTableName(QStringLiteral("CliAcObs"));
    TbCliMedControleObs.SetMasterSource(&DtsCliMedControle);
    // The notes follow the current measure by all seven key fields, so the notes' current row
    // always belongs to the measure being shown.
    TbCliMedControleObs.SetMasterFields(ChaveMedida);
    // Changing a note first puts the measure into edit, which runs the measure's lock check and
    // company edit. A measure already in edit or insert is left as it is.
    TbCliMedControleObs.BeforeEdit = TbCliMedControleObs.BeforeInsert = [this](db::DataSet&) {
        if (TbCliMedControle.State() == db::dsBrowse)
            TbCliMedControle.Edit();
    };
    // After a post the change goes through SalvaAlteracoes. After a cancel the row is re-read, so
    // grids show the stored values again.
    for (db::Table* t : {&TbCliMedControle, &TbCliMedControleObs}) {
        t->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
}

TFrmCliAcoesMet::~TFrmCliAcoesMet() {
    // The context hook captures this form, so it is cleared here in case FormClose did not run
    // before destruction.
    if (contexto_.PostoDasAcoes)
        contexto_.PostoDasAcoes = nullptr;
}

// Builds the header, three pages and the close button. Pages are added in the order actions,
// measures, chart, and PageCCliAcoesMetChange picks its work by the active page index.
void TFrmCliAcoesMet::FormCreate() {
    SetCaption(u("Vesk - Ações, Metas e Medida de Controle Propostas"));
    setWindowState(windowState() | Qt::WindowMaximized);
    auto* coluna = new QVBoxLayout(this);
    auto* cabecalho = new QHBoxLayout;
    // Each header item is a plain title label followed by a bold value label that takes the spare
    // width. The value label is returned so the caller can fill it later.
    const auto rotulo = [this, cabecalho](const QString& titulo, const QString& nome) {
        cabecalho->addWidget(new QLabel(titulo, this));
        auto* valor = new QLabel(this);
        valor->setObjectName(nome);
        QFont f = valor->font();
        f.setBold(true);
        valor->setFont(f);
        cabecalho->addWidget(valor, 1);
        return valor;
    };
    LbEmpresa = rotulo(QStringLiteral("Empresa"), QStringLiteral("LbEmpresa"));
    LbLocal = rotulo(QStringLiteral("Local"), QStringLiteral("LbLocal"));
    coluna->addLayout(cabecalho);
    PageCCliAcoesMet = new ui::PageControl(this);
    PageCCliAcoesMet->setObjectName(QStringLiteral("PageCCliAcoesMet"));
    coluna->addWidget(PageCCliAcoesMet, 1);
    montaPaginaAcoes();
    montaPaginaMedidas();
    QWidget* grafico = PageCCliAcoesMet->AddPage(u("Gráfico do Cronograma"));
    auto* g = new QVBoxLayout(grafico);
    DBChart1 = new chart::ChartWidget(grafico);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setPanning(Qt::Horizontal);
    g->addWidget(DBChart1, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    BtnOk = ui::namedButton(QStringLiteral("&Fechar"), QStringLiteral("BtnOk"), this);
    rodape->addWidget(BtnOk);
    coluna->addLayout(rodape);
    on(BtnOk, &QPushButton::clicked, [this] { Close(); });
    BindEsc(BtnOk);
    // Changing page loads that page's data on demand.
    on(PageCCliAcoesMet, &QTabWidget::currentChanged, &TFrmCliAcoesMet::PageCCliAcoesMetChange);
}

void TFrmCliAcoesMet::montaPaginaAcoes() {
    QWidget* p = PageCCliAcoesMet->AddPage(u("Ações e Metas"));
    auto* v = new QVBoxLayout(p);
    EdBuscaCliAcMet = new QLineEdit(p);
    EdBuscaCliAcMet->setObjectName(QStringLiteral("EdBuscaCliAcMet"));
    EdBuscaCliAcMet->setPlaceholderText(QStringLiteral("busca"));
    v->addWidget(EdBuscaCliAcMet);
    // The grid reads the display query, not the table that edits are made through.
    DBGridCliAcMet = new ui::DBGrid(&DtsQryCliAcMet, p);
    DBGridCliAcMet->setObjectName(QStringLiteral("DBGridCliAcMet"));
    DBGridCliAcMet->SetColumns({{QStringLiteral("DESCRICAO"), u("Descrição"), 480},
                                {QStringLiteral("DTAEXECUCAO"), u("Execução"), 90},
                                {QStringLiteral("DTACAD"), QStringLiteral("Cadastro"), 90}});
    // Rows whose DTAEXECUCAO is filled are drawn in VerdeExecutada. Otherwise, including when the
    // query has no rows, an empty QColor is returned.
    DBGridCliAcMet->SetOnDrawDataCell([this](db::Field*) {
        return temLinhas(QryCliAcMet) && !QryCliAcMet[QStringLiteral("DTAEXECUCAO")].IsNull() ? VerdeExecutada : QColor();
    });
    v->addWidget(DBGridCliAcMet, 1);
    auto* h = new QHBoxLayout;
    BtnEdCliAcMet = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdCliAcMet"), p);
    BtnNoCliAcMet = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoCliAcMet"), p);
    BtnExCliAcMet = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExCliAcMet"), p);
    BtnDeAcoesMet = ui::namedButton(QStringLiteral("&Detalhes"), QStringLiteral("BtnDeAcoesMet"), p);
    for (QPushButton* b : {BtnEdCliAcMet, BtnNoCliAcMet, BtnExCliAcMet, BtnDeAcoesMet})
        h->addWidget(b);
    h->addStretch(1);
    v->addLayout(h);
    on(BtnEdCliAcMet, &QPushButton::clicked, &TFrmCliAcoesMet::BtnEdCliAcMetClick);
    on(BtnNoCliAcMet, &QPushButton::clicked, &TFrmCliAcoesMet::BtnNoCliAcMetClick);
    on(BtnExCliAcMet, &QPushButton::clicked, &TFrmCliAcoesMet::BtnExCliAcMetClick);
    // Both pages share one details handler; the page index tells it which grid and which catalog
    // filter to use.
    on(BtnDeAcoesMet, &QPushButton::clicked, [this] { BtnDeAcoesMetClick(PgAcoesMetas); });
    // A double-click edits only when the shared actions table has rows.
    on(DBGridCliAcMet, &QAbstractItemView::doubleClicked, [this] {
        if (temLinhas(contexto_.TbCliAcMet))
            BtnEdCliAcMetClick();
    });
    // textEdited fires only for user typing, so text set from code does not move the grid.
    on(EdBuscaCliAcMet, &QLineEdit::textEdited, &TFrmCliAcoesMet::EdBuscaCliAcMetChange);
}

void TFrmCliAcoesMet::montaPaginaMedidas() {
    QWidget* p = PageCCliAcoesMet->AddPage(QStringLiteral("Medida de Controle Propostas"));
    auto* v = new QVBoxLayout(p);
    EdBuscaCliMedControle = new QLineEdit(p);
    EdBuscaCliMedControle->setObjectName(QStringLiteral("EdBuscaCliMedControle"));
    EdBuscaCliMedControle->setPlaceholderText(QStringLiteral("busca"));
    v->addWidget(EdBuscaCliMedControle);
    DBGridCliMedControle = new ui::DBGrid(&DtsQryCliMedControle, p);
    DBGridCliMedControle->setObjectName(QStringLiteral("DBGridCliMedControle"));
    DBGridCliMedControle->SetColumns({{QStringLiteral("DESCRICAO"), u("Descrição"), 400},
                                      {QStringLiteral("APLICACAO"), u("Aplicação"), 70},
                                      {QStringLiteral("DTAEXECUCAO"), u("Execução"), 90},
                                      {QStringLiteral("DSCSETOR"), QStringLiteral("Setor"), 150},
                                      {QStringLiteral("DSCFUNCAO"), u("Função"), 150},
                                      {QStringLiteral("DSCRISCO"), QStringLiteral("Risco"), 100},
                                      {QStringLiteral("DSCAGENTE"), QStringLiteral("Agente"), 150},
                                      {QStringLiteral("DTACAD"), QStringLiteral("Cadastro"), 90}});
    DBGridCliMedControle->SetOnDrawDataCell([this](db::Field*) {
        return temLinhas(QryCliMedControle) && !QryCliMedControle[QStringLiteral("DTAEXECUCAO")].IsNull() ? VerdeExecutada
                                                                                                          : QColor();
    });
    v->addWidget(DBGridCliMedControle, 1);
    auto* locais = new QHBoxLayout;
    // Unlike the header labels, these value labels are not bold and are parented to the page.
    const auto descricao = [p, locais](const QString& titulo, const QString& nome) {
        locais->addWidget(new QLabel(titulo, p));
        auto* l = new QLabel(p);
        l->setObjectName(nome);
        locais->addWidget(l, 1);
        return l;
    };
    LbDscSetor = descricao(QStringLiteral("Setor:"), QStringLiteral("LbDscSetor"));
    LbDscFuncao = descricao(u("Função:"), QStringLiteral("LbDscFuncao"));
    LbDscRisco = descricao(QStringLiteral("Risco:"), QStringLiteral("LbDscRisco"));
    LbDscAgente = descricao(QStringLiteral("Agente:"), QStringLiteral("LbDscAgente"));
    v->addLayout(locais);
    auto* h = new QHBoxLayout;
    BtnEdCliMedControle = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdCliMedControle"), p);
    BtnExCliMedControle = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExCliMedControle"), p);
    BtnDeCliMedControle = ui::namedButton(QStringLiteral("&Detalhes"), QStringLiteral("BtnDeCliMedControle"), p);
    for (QPushButton* b : {BtnEdCliMedControle, BtnExCliMedControle, BtnDeCliMedControle})
        h->addWidget(b);
    h->addStretch(1);
    v->addLayout(h);
    on(BtnEdCliMedControle, &QPushButton::clicked, &TFrmCliAcoesMet::BtnEdCliMedControleClick);
    on(BtnExCliMedControle, &QPushButton::clicked, &TFrmCliAcoesMet::BtnExCliMedControleClick);
    on(BtnDeCliMedControle, &QPushButton::clicked, [this] { BtnDeAcoesMetClick(PgMedidas); });
    // Here the check is on the measures query, the same source the edit handler reads.
    on(DBGridCliMedControle, &QAbstractItemView::doubleClicked, [this] {
        if (temLinhas(QryCliMedControle))
            BtnEdCliMedControleClick();
    });
    on(EdBuscaCliMedControle, &QLineEdit::textEdited, &TFrmCliAcoesMet::EdBuscaCliMedControleChange);
}

void TFrmCliAcoesMet::FormShow() {
    // While the dialog is open the measures' changes pass the lock of its place, not the wizard's.
    contexto_.PostoDasAcoes = [this] { return codPosto_; };
    // The place label shows the workplace name, or "Matriz" when the place code is 0; the code
    // itself is kept in the label's Tag property.
    LbEmpresa->setText(sessao_.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
    LbLocal->setText(codPosto_ ? sessao_.Cadastros().TbPostoTra[QStringLiteral("Nome")].AsString() : QStringLiteral("Matriz"));
    LbLocal->setProperty("Tag", codPosto_);
    // Cleared so the chart works out its month span again, from the current PPRA date, each time
    // the dialog is shown.
    meses_.clear();
    // Signals are blocked so that selecting the first page does not load it through
    // currentChanged. The explicit call below then loads it exactly once, even when that page was
    // already current and no signal would fire.
    PageCCliAcoesMet->blockSignals(true);
    PageCCliAcoesMet->SetActivePageIndex(PgAcoesMetas);
    PageCCliAcoesMet->blockSignals(false);
    PageCCliAcoesMetChange();
}

// The company's place: a workplace's rows follow the company form's workplace, the company's are its range.
void TFrmCliAcoesMet::ligaLocal(db::Table& tabela) {
    const int codCli = contexto_.CodCli();
    // Example: company 12 with place 0 opens the whole table and limits it to CodCli 12, CodPosto
    // 0. A nonzero place instead makes the rows follow the current row of the company form's
    // DtsPostoTra.
    if (codPosto_) {
        tabela.SetMasterSource(&contexto_.Empresa().PlanejamentoEmpresa().DtsPostoTra);
        tabela.SetMasterFields(ChaveLocal);
        tabela.Open();
    } else {
        tabela.Open();
        tabela.SetRange({codCli, 0}, {codCli, 0});
    }
}

// The actions page reloads only when the shared table is closed or carries another filter. The
// measures page loads once, until FormClose closes its table. The chart is rebuilt on every visit,
// and the buttons are adjusted last for whichever lists are open.
void TFrmCliAcoesMet::PageCCliAcoesMetChange() {
    ui::WaitCursor espera;
    db::Table& catalogo = sessao_.Catalogos().TbAcoesMet;
    // Both list queries take the same company and place parameters.
    const auto parametros = [this](db::Query& q) {
        q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(contexto_.CodCli());
        q.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(codPosto_);
    };
    switch (PageCCliAcoesMet->ActivePageIndex()) {
    case PgAcoesMetas:
        if (!contexto_.TbCliAcMet.Active() || contexto_.TbCliAcMet.Filter() != FiltroAcoes) {
            contexto_.FechaCliAcMet();
            ligaLocal(contexto_.TbCliAcMet);
            contexto_.TbCliAcMet.SetFilter(FiltroAcoes);
            contexto_.TbCliAcMet.SetFiltered(true);
            QryCliAcMet.Close();
            parametros(QryCliAcMet);
            QryCliAcMet.Open();
        }
        // The catalog is narrowed to type '4' on every visit, because the measures page's details
        // button filters it differently.
        catalogo.SetFilter(FiltroAcoes);
        catalogo.SetFiltered(true);
        // Tag 4 goes with the actions filter; BtnDeAcoesMetClick sets 0 for measures.
        catalogo.Tag = 4;
        break;
    case PgMedidas:
        if (!TbCliMedControle.Active()) {
            ligaLocal(TbCliMedControle);
            TbCliMedControle.SetFilter(FiltroMedidas);
            TbCliMedControle.SetFiltered(true);
            QryCliMedControle.Close();
            parametros(QryCliMedControle);
            QryCliMedControle.Open();
        }
        // Run on every visit, so the four labels match the current row whether or not the query
        // was just opened.
        QryCliMedControleAfterScroll();
        break;
    case PgGrafico:
        MontaGraficoCronograma();
        break;
    default:
        break;
    }
    ajustaBotoes();
}

// Both pages are set on every call. Edit, delete and details are enabled only while that page's
// list query is open and has rows.
void TFrmCliAcoesMet::ajustaBotoes() {
    const bool acoes = temLinhas(QryCliAcMet);
    for (QPushButton* b : {BtnEdCliAcMet, BtnExCliAcMet, BtnDeAcoesMet})
        b->setEnabled(acoes);
    const bool medidas = temLinhas(QryCliMedControle);
    for (QPushButton* b : {BtnEdCliMedControle, BtnExCliMedControle, BtnDeCliMedControle})
        b->setEnabled(medidas);
}

// The lock is checked for this dialog's place code, together with the company's CliAdAdm table.
void TFrmCliAcoesMet::verificaBloqueio() { VerificaPlanejBloq(sessao_, codPosto_, contexto_.Empresa().TabelaCliAdAdm()); }

// The list's row, no longer stored: said so, and the list shows it gone.
void TFrmCliAcoesMet::sumiu(db::Query& lista, const QString& registro) {
    // The name is read before ReabreSQL, because after the reopen the row is gone and the cursor
    // has moved.
    const QString nome = registro + lista[QStringLiteral("DESCRICAO")].AsString().trimmed();
    common::ReabreSQL(lista);
    ajustaBotoes();
    sessao_.Msg().MsgUsuario(common::TextosDoRegistro(nome, true).sumiu);
    // Abort ends the calling handler, so no delete is attempted.
    throw ui::Abort();
}

// A measure and its notes go together, or neither does; one deleted on another workstation since the list was read
// is named, once the company is held, and the list shows it gone.
void TFrmCliAcoesMet::excluiComNotas(db::Table& medida, db::Table& notas, db::Query& lista, const QString& registro) {
    // The undoable step is tied to the company record. AntesDeGravar comes before any delete, so
    // that Desfaz can take back both the note and the measure.
    common::PassoDesfazivel passo(sessao_.Cadastros().TbClientes);
    passo.AntesDeGravar();
    try {
        // Confere checks the measure row with the given table name and key fields. The callback it
        // receives reopens the list and refreshes the buttons.
        LinhaPlanejamento(medida, QStringLiteral("CLIACMET"),
                          QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco;CodAcoesMet"), {},
                          common::TextosDoRegistro(registro + lista[QStringLiteral("DESCRICAO")].AsString().trimmed(), true),
                          [this, &lista] {
                              common::ReabreSQL(lista);
                              ajustaBotoes();
                          })
            .Confere(sessao_);
        // The notes table may be closed, so it is opened first. Because it follows the measure,
        // only this measure's current note is deleted.
        if (!notas.Active())
            notas.Open();
        if (!notas.IsEmpty())
            notas.Delete();
        // Conclui runs only after both deletes have returned.
        medida.Delete();
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        medida.Refresh();
        throw;
    }
}

// The shared table already holds only this place's type '4' rows, so CodAcoesMet alone finds the
// grid's action. When it is not found, the row is reported as gone.
void TFrmCliAcoesMet::BtnExCliAcMetClick() {
    verificaBloqueio();
    // Declining the question ends the handler through Abort.
    if (!sessao_.Msg().PerguntaUsuario(QStringLiteral("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    db::Table& acoes = contexto_.TbCliAcMet;
    if (!acoes.Locate(QStringLiteral("CodAcoesMet"), {QryCliAcMet[QStringLiteral("CODACOESMET")].Value()}))
        sumiu(QryCliAcMet, u("A Ação e Meta "));
    excluiComNotas(acoes, contexto_.TbCliAcObs, QryCliAcMet, u("A Ação e Meta "));
    common::ReabreSQL(QryCliAcMet);
    ajustaBotoes();
}

void TFrmCliAcoesMet::BtnNoCliAcMetClick() {
    verificaBloqueio();
    db::Table& catalogo = sessao_.Catalogos().TbAcoesMet;
    if (!catalogo.Active())
        catalogo.Open();
    // Only a search result of 1 continues; any other result leaves the actions table untouched.
    if (common::PesquisaTabela(sessao_, catalogo, EntradaAcoesMet, u("Ações e Metas"), QStringLiteral("Descricao"),
                               QStringLiteral("CodAcoesMet")) != 1)
        return;
    db::Table& acoes = contexto_.TbCliAcMet;
    const int codigo = catalogo[QStringLiteral("CodAcoesMet")].AsInteger();
    // An action already present in the place is reopened rather than added twice. A new row gets
    // the company, the place and 0 for the four lower codes.
    if (!acoes.Locate(QStringLiteral("CodAcoesMet"), {codigo})) {
        acoes.Append();
        acoes[QStringLiteral("CodCli")].SetAsInteger(contexto_.CodCli());
        acoes[QStringLiteral("CodPosto")].SetAsInteger(codPosto_);
        for (const char* campo : {"CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"})
            acoes[QString::fromLatin1(campo)].SetAsInteger(0);
    }
    mostraMedidaEmpresa(codigo);
}

// When the shared table no longer has the grid's code, Abort ends the click with no message.
void TFrmCliAcoesMet::BtnEdCliAcMetClick() {
    const QVariant codigo = QryCliAcMet[QStringLiteral("CODACOESMET")].Value();
    if (!contexto_.TbCliAcMet.Locate(QStringLiteral("CodAcoesMet"), {codigo}))
        throw ui::Abort();
    mostraMedidaEmpresa(codigo.toInt());
}

// Edits the current row of the shared actions table, together with its notes, in company-action
// mode. Then it reopens the list and returns its cursor to the action code, so the grid shows the
// row just edited or added.
void TFrmCliAcoesMet::mostraMedidaEmpresa(int codAcoesMet) {
    common::MostraMedidaControle(sessao_, {&contexto_.TbCliAcMet, common::ModoMedida::AcaoEmpresa,
                                           u("Vesk - Ação e Meta da Empresa"), false, &contexto_.TbCliAcObs});
    common::ReabreSQL(QryCliAcMet);
    QryCliAcMet.Locate(QStringLiteral("CODACOESMET"), {codAcoesMet});
    ajustaBotoes();
}

// The catalog is filtered to the page's kind before EditaPorChave, so the key lookup searches only
// that kind. An empty list does nothing.
void TFrmCliAcoesMet::BtnDeAcoesMetClick(int pagina) {
    db::Query& grade = pagina == PgAcoesMetas ? QryCliAcMet : QryCliMedControle;
    if (!temLinhas(grade))
        return;
    db::Table& catalogo = sessao_.Catalogos().TbAcoesMet;
    catalogo.SetFilter(pagina == PgAcoesMetas ? FiltroAcoes : FiltroMedidas);
    catalogo.SetFiltered(true);
    catalogo.Tag = pagina == PgAcoesMetas ? 4 : 0;
    common::EditaPorChave(sessao_, catalogo, QStringLiteral("CodAcoesMet"), grade[QStringLiteral("CODACOESMET")].AsString(),
                          EntradaAcoesMet);
}

// A measure is found by its whole key within the place: the level's own codes with the lower ones at 0
// (a risk's measure would otherwise meet an agent's measure of the same risk and code).
bool TFrmCliAcoesMet::SincronizaMedida(const QString& direcao) {
    // "0" copies the grid's key to the table, and any other value goes the other way. Example: a
    // grid row with Setor 3, Funcao 5, Risco 7, AgRisco 0 and AcoesMet 12 moves the table to the
    // row with those five values. CodCli and CodPosto are not compared, because both sides are
    // already limited to the place.
    const bool daGrade = direcao == QLatin1String("0");
    db::DataSet& origem = daGrade ? static_cast<db::DataSet&>(QryCliMedControle) : TbCliMedControle;
    if (!temLinhas(origem))
        return false;
    // Only levels '0' to '3' are synchronized; any other level returns false without moving either
    // side.
    const QString nivel = origem[QStringLiteral("TipoAcoesMet")].AsString();
    if (nivel != QLatin1String("0") && nivel != QLatin1String("1") && nivel != QLatin1String("2") &&
        nivel != QLatin1String("3"))
        return false;
    const QStringList campos{QStringLiteral("CodSetor"), QStringLiteral("CodFuncao"), QStringLiteral("CodRisco"),
                             QStringLiteral("CodAgRisco"), QStringLiteral("CodAcoesMet")};
    QVariantList valores;
    for (const QString& c : campos)
        valores << origem[c].Value();
    db::DataSet& destino = daGrade ? static_cast<db::DataSet&>(TbCliMedControle) : QryCliMedControle;
    // A closed target returns false, the same as a row that is not found.
    if (!destino.Active())
        return false;
    return destino.Locate(campos.join(QLatin1Char(';')), valores);
}

void TFrmCliAcoesMet::BtnExCliMedControleClick() {
    verificaBloqueio();
    if (!sessao_.Msg().PerguntaUsuario(QStringLiteral("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    // A false sync means the grid row no longer exists in the table, and sumiu reports it.
    if (!SincronizaMedida(QStringLiteral("0")))
        sumiu(QryCliMedControle, u("A Medida de Controle "));
    excluiComNotas(TbCliMedControle, TbCliMedControleObs, QryCliMedControle, u("A Medida de Controle "));
    common::ReabreSQL(QryCliMedControle);
    // After the reopen the cursor has moved, so the labels are refreshed.
    QryCliMedControleAfterScroll();
    ajustaBotoes();
}

void TFrmCliAcoesMet::BtnEdCliMedControleClick() {
    // A measure that cannot be found in the table ends the click with no message.
    if (!SincronizaMedida(QStringLiteral("0")))
        return;
    // Titles are indexed by level: 0 agent, 1 risk, 2 function, 3 sector, the same order as
    // aplicacoes in QryCliMedControleCalcFields.
    static const char* const titulos[] = {"Vesk - Medida de Controle Proposta para o Agente",
                                          "Vesk - Medida de Controle Proposta para o Risco",
                                          "Vesk - Medida de Controle Proposta para a Função",
                                          "Vesk - Medida de Controle Proposta para o Setor"};
    const int nivel = TbCliMedControle[QStringLiteral("TipoAcoesMet")].AsString().toInt();
    common::MostraMedidaControle(sessao_, {&TbCliMedControle, common::ModoMedida::Planejamento, u(titulos[nivel]),
                                           false, &TbCliMedControleObs});
    common::ReabreSQL(QryCliMedControle);
    // After the reopen the sync runs from table to grid, so the grid's cursor lands back on the
    // edited measure.
    SincronizaMedida(QStringLiteral("1"));
    QryCliMedControleAfterScroll();
    ajustaBotoes();
}

// Moves to the first row, in the query's description order, whose DESCRICAO begins with the typed
// text, ignoring case; typing "lim" would match "Limpeza". An empty list is left alone.
void TFrmCliAcoesMet::EdBuscaCliAcMetChange(const QString& texto) {
    if (temLinhas(QryCliAcMet))
        QryCliAcMet.Locate(QStringLiteral("DESCRICAO"), {texto}, db::loCaseInsensitive | db::loPartialKey);
}

// The same prefix search, on the measures grid.
void TFrmCliAcoesMet::EdBuscaCliMedControleChange(const QString& texto) {
    if (temLinhas(QryCliMedControle))
        QryCliMedControle.Locate(QStringLiteral("DESCRICAO"), {texto}, db::loCaseInsensitive | db::loPartialKey);
}

// Example: "2" gives index 2, which is "Funcao", and "4" gives "Empresa". A value of any other
// length, or a character outside '0' to '4' (such as "A", 65 - 48 = 17), leaves APLICACAO empty.
void TFrmCliAcoesMet::QryCliMedControleCalcFields(db::DataSet& ds) {
    static const char* const aplicacoes[] = {"Agente", "Risco", "Funcao", "Setor", "Empresa"};
    const QString tipo = ds[QStringLiteral("TIPOACOESMET")].AsString();
    const int i = tipo.size() == 1 ? tipo.at(0).unicode() - '0' : -1;
    ds[QStringLiteral("APLICACAO")].SetAsString(i >= 0 && i <= 4 ? QString::fromLatin1(aplicacoes[i]) : QString());
}

// Copies the current row's four descriptions into the labels under the grid, or empties them all
// when the query is closed or has no rows.
void TFrmCliAcoesMet::QryCliMedControleAfterScroll() {
    const bool linha = temLinhas(QryCliMedControle);
    const std::pair<QLabel*, const char*> descricoes[] = {
        {LbDscSetor, "DSCSETOR"}, {LbDscFuncao, "DSCFUNCAO"}, {LbDscRisco, "DSCRISCO"}, {LbDscAgente, "DSCAGENTE"}};
    for (const auto& [rotulo, campo] : descricoes)
        rotulo->setText(linha ? QryCliMedControle[QString::fromLatin1(campo)].AsString() : QString());
}

// The schedule starts at the place's own PPRA date: the workplace's, or the company's.
void TFrmCliAcoesMet::MontaGraficoCronograma() {
    // The schedule data is rebuilt on every visit, but the month span is worked out only once per
    // showing. It comes from DtaPPRA of the workplace table when a place is set, or of the
    // company's CliAdAdm table when it is not.
    cronograma_.Monta(contexto_.CodCli(), codPosto_);
    if (meses_.isEmpty()) {
        const db::DataSet& datas =
            codPosto_ ? static_cast<const db::DataSet&>(sessao_.Cadastros().TbPostoTra) : contexto_.Empresa().TabelaCliAdAdm();
        meses_ = CronogramaAcoes::Meses(datas[QStringLiteral("DtaPPRA")].AsDate());
    }
    DBChart1->setChart(cronograma_.Grafico(meses_));
}

// The shared actions table is closed through the context. Pending edits are cancelled with the
// notes before the measure they follow, then every table and query is closed. Finally the chart
// data is cleared, Restaura is called on the catalog helper built in the constructor, and the
// context hook set in FormShow is removed.
void TFrmCliAcoesMet::FormClose() {
    contexto_.FechaCliAcMet();
    for (db::Table* t : {&TbCliMedControleObs, &TbCliMedControle})
        if (pendenteAcoes(*t))
            t->Cancel();
    TbCliMedControleObs.Close();
    TbCliMedControle.Close();
    QryCliAcMet.Close();
    QryCliMedControle.Close();
    cronograma_.Apaga();
    acoes_.Restaura();
    contexto_.PostoDasAcoes = nullptr;
}

// The dialog is built by its registered name and checked to be this class before its place is set.
// The unique_ptr frees it when ShowModal returns or throws.
void MostraAcoesMetas(common::Sessao& sessao, int codPosto) {
    std::unique_ptr<ui::Form> form = common::CriaFormulario(sessao, QStringLiteral("FrmCliAcoesMet"));
    auto* acoes = dynamic_cast<TFrmCliAcoesMet*>(form.get());
    if (!acoes)
        throw std::logic_error("FrmCliAcoesMet is not the actions dialog");
    acoes->DefineLocal(codPosto);
    form->ShowModal();
}

}  // namespace planning

/*
 * Runs the reception desk: a company is chosen by code or search, and its employees are found in
 * one grid by code, RG or name, incrementally over the session's employee table, through a query
 * built from the typed text with Parcial, or across all companies with Pesquisa geral. Whichever
 * employee source is in use sits in DtsFunciona, which the liga helpers make the master of the
 * shared attendance, exam, absenteeism and CAT tables shown in the history tabs. The six shared
 * tables this form moves or relinks are handed to LigacoesRecepcao at construction, and FormClose
 * calls its Restaura. The second page reuses the same grid for exam results from QryExameResult.
 * FormCreate builds the widgets and wires the events; FormShow opens the lookup tables and starts
 * with the searches disabled.
 */
#include "care/UEmpAten.h"

#include "care/AoFoco.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

#include "care/LigacoesRecepcao.h"
#include "care/regras/BlocoAtendimento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Mensagens.h"
#include "common/OrdemBusca.h"
#include "common/Periodo.h"
#include "common/Permissoes.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PhoneNumber.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// These captions are both the order combo's items and the texts ComboBOrdemChange compares and
// passes to MoveColumnToFront, so each must equal its grid column's title.
const QString kRotuloCodigo = QStringLiteral("Código");
const QString kRotuloRG = QStringLiteral("Nº R.G");
const QString kRotuloNome = QStringLiteral("Nome");

// Read-only edits of the company panel and the banner.
QLineEdit* exibicaoRecepcao(const char* nome, QWidget* pai) {
    // Read-only and out of the tab order, so these fields are only ever filled by code.
    QLineEdit* e = ui::displayEdit(QString::fromLatin1(nome), pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Runs `passo` with the dataset's lists and linked datasets told nothing, then tells them once, a failure
// included (the telling itself may read, so it is no destructor's work).
void recepcaoAvisaUmaVez(db::DataSet& ds, const std::function<void()>& passo) {
    ds.DisableControls();
    try {
        passo();
    } catch (...) {
        ds.EnableControls();
        throw;
    }
    ds.EnableControls();
}

QString cnpjRecepcao(const QString& numero) {
    // An empty number stays empty instead of showing the mask's punctuation alone; 14 digits such
    // as 12345678000190 show as 12.345.678/0001-90.
    return numero.isEmpty() ? QString() : ui::EditMask(QStringLiteral("99.999.999/9999-99;0; ")).display(numero);
}

// The employee columns of the two search sources, in grid order.
QList<ui::GridColumn> colunasBuscaFuncionario(bool comDesligamento) {
    QList<ui::GridColumn> c{{QStringLiteral("Nome"), u("Nome"), 260},
                            {QStringLiteral("CodFunc"), u("Código"), 70},
                            {QStringLiteral("NroRG"), u("Nº R.G"), 100},
                            {QStringLiteral("DtaNasc"), u("Nascimento"), 80},
                            {QStringLiteral("DtaAdm"), u("Admissão"), 80},
                            {QStringLiteral("DtaDem"), u("Demissão"), 80}};
    // mostraFonte passes true for every source but TbFuncGeral, so only the general table's grid
    // lacks the Desligamento column.
    if (comDesligamento)
        c << ui::GridColumn{QStringLiteral("DtaDeslig"), u("Desligamento"), 80};
    c << ui::GridColumn{QStringLiteral("CodCli"), u("Cód.Empresa"), 80};
    return c;
}

}  // namespace

TFrmEmpAtend::TFrmEmpAtend(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmEmpAtend")), QryFuncBusca(&sessao.DBVesk2008),
      TbFuncGeral(&sessao.DBVesk2008), QryExameResult(&sessao.DBVesk2008), DtsExameCli(&sessao.Atendimento().TbExameCli),
      DtsExameAso(&sessao.Atendimento().TbExameAso), DtsAbsentei(&sessao.Atendimento().TbAbsentei),
      DtsCat(&sessao.Atendimento().TbCat), DtsExameResult(&QryExameResult), sessao_(sessao) {
    registers::BlocoCadastros& cad = sessao.Cadastros();
    BlocoAtendimento& ate = sessao.Atendimento();
    // The shared tables are handed over before any of them is relinked; FormClose calls Restaura
    // and the destructor destroys the object.
    ligacoes_ = std::make_unique<LigacoesRecepcao>(QList<db::Table*>{&cad.TbClientes, &cad.TbFunciona, &ate.TbExameCli,
                                                                     &ate.TbExameAso, &ate.TbAbsentei, &ate.TbCat});
    QryFuncBusca.Name = QStringLiteral("QryFuncBusca");
    TbFuncGeral.Name = QStringLiteral("TbFuncGeral");
    TbFuncGeral.SetTableName(QStringLiteral("FUNCIONA"));
    // Ordered by name alone, across every company, for the general search's incremental lookup.
    TbFuncGeral.SetIndexFieldNames(QStringLiteral("Nome"));
    QryExameResult.Name = QStringLiteral("QryExameResult");
    // What the result grid shows beside the codes.
    db::Table& exames = sessao.Catalogos().TbExamesAux;
    db::Table& empresas = cad.TbClientesAux;
    // Each lookup matches the query's CodExame or CodCli against the key field of an auxiliary
    // table that FormShow opens and copies the named field.
    QryExameResult.AddLookupField(QStringLiteral("DscExame"), db::FieldType::Text, 60, exames, QStringLiteral("CODEXAME"),
                                  QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    QryExameResult.AddLookupField(QStringLiteral("NomeEmpresa"), db::FieldType::Text, 60, empresas,
                                  QStringLiteral("CODCLI"), QStringLiteral("CodCli"), QStringLiteral("Nome"));
    QryExameResult.AddLookupField(QStringLiteral("NroDocto"), db::FieldType::Text, 15, empresas,
                                  QStringLiteral("CODCLI"), QStringLiteral("CodCli"), QStringLiteral("NroDocto"));
    QryExameResult.AddLookupField(QStringLiteral("Fone"), db::FieldType::Text, 10, empresas, QStringLiteral("CODCLI"),
                                  QStringLiteral("CodCli"), QStringLiteral("Fone"));
    // Shared by both form-owned employee sources. It acts only in general or partial search and
    // only while the scrolled dataset is the one DtsFunciona holds, so a source that moves while
    // not shown changes nothing; general search refreshes the company fields, otherwise the banner
    // gets the row's name, or none when the set is empty.
    const auto aoRolar = [this](db::DataSet& ds) {
        if (!pesquisaGeral() && !parcial())
            return;
        if (DtsFunciona.DataSet() != &ds)
            return;
        if (pesquisaGeral())
            mostraEmpresaDaLinha();
        else
            NomeFuncionario(ds.IsEmpty() ? QString() : ds[QStringLiteral("Nome")].AsString());
    };
    TbFuncGeral.AfterScroll = aoRolar;
    QryFuncBusca.AfterScroll = aoRolar;
}

TFrmEmpAtend::~TFrmEmpAtend() {
    // Any way out, an error included: the shared tables' links come back.
    QryFuncBusca.Close();
    TbFuncGeral.Close();
    QryExameResult.Close();
    // Destroyed last, after the form's own datasets are closed.
    ligacoes_.reset();
}

db::Table& TFrmEmpAtend::funciona() const { return sessao_.Cadastros().TbFunciona; }
bool TFrmEmpAtend::pesquisaGeral() const { return CheckBPesqGeral->isChecked(); }
bool TFrmEmpAtend::parcial() const { return CheckBParcial->isChecked(); }
// Index 1 is the results page, the second one FormCreate adds.
bool TFrmEmpAtend::paginaResultado() const { return PageCAtend->ActivePageIndex() == 1; }
// Empty while EdCodCli holds no whole number, which turns off the company-bound searches below.
std::optional<int> TFrmEmpAtend::codigoEmpresa() const { return CodigoEmpresaDigitado(EdCodCli->text()); }

void TFrmEmpAtend::FormCreate() {
    setWindowTitle(u("Vesk - Atendimento Recepção"));
    SetBorderStyle(BorderStyle::Sizeable);
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    ImageRecepcao = new ui::Image(this);
    ImageRecepcao->setObjectName(QStringLiteral("ImageRecepcao"));
    ImageRecepcao->setMinimumWidth(160);
    esquerda->addWidget(ImageRecepcao, 1);
    auto* produto = new QLabel(QStringLiteral("Vesk"), this);
    produto->setObjectName(QStringLiteral("LbProduto"));
    esquerda->addWidget(produto);
    raiz->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    raiz->addLayout(direita, 1);
    PageCAtend = new ui::PageControl(this);
    PageCAtend->setObjectName(QStringLiteral("PageCAtend"));
    // The order of these two pages fixes the index paginaResultado tests.
    montaEmpresa(PageCAtend->AddPage(QStringLiteral("Atendimento")));
    montaResultado(PageCAtend->AddPage(QStringLiteral("Resultado Exames")));
    direita->addWidget(PageCAtend);

    StaticTNomeFunciona = new QLabel(this);
    StaticTNomeFunciona->setObjectName(QStringLiteral("StaticTNomeFunciona"));
    StaticTNomeFunciona->setStyleSheet(QStringLiteral("font-weight: bold;"));
    direita->addWidget(StaticTNomeFunciona);
    DBGridFunciona = new ui::DBGrid(this);
    DBGridFunciona->setObjectName(QStringLiteral("DBGridFunciona"));
    DBGridFunciona->SetReadOnly(true);
    direita->addWidget(DBGridFunciona, 2);
    // Reception: dismissed red, else on leave blue. Results: normal blue, altered red, the audiometry bold.
    DBGridFunciona->SetOnDrawDataCell([this](db::Field* campo) -> QColor {
        const db::DataSet* ds = campo ? campo->DataSet() : nullptr;
        if (!ds)
            return {};
        if (ds == &QryExameResult) {
            const QString r = ds->FieldByName(QStringLiteral("RESULTEXAME")).AsString();
            return r == QLatin1String("O") ? QColor(Qt::blue) : r == QLatin1String("A") ? QColor(Qt::red) : QColor();
        }
        const db::Field* status = ds->FindField(QStringLiteral("Status"));
        const db::Field* afastado = ds->FindField(QStringLiteral("Afastado"));
        if (status && status->AsString() == QLatin1String("1"))
            return QColor(Qt::red);
        if (afastado && afastado->AsString() == QLatin1String("0"))
            return QColor(Qt::blue);
        return {};
    });
    DBGridFunciona->SetOnDrawRow([this]() -> ui::DataSetModel::RowStyle {
        // Bold only for exam code 1 and only while the grid shows an open result query, so the
        // reception sources are never read here.
        if (DBGridFunciona->DataSource() != &DtsExameResult || !QryExameResult.Active())
            return {};
        return {QColor(), QryExameResult[QStringLiteral("CODEXAME")].AsInteger() == 1};
    });

    // Creates PanelHistorico, which is added on the next line.
    montaHistorico();
    direita->addWidget(PanelHistorico, 1);

    auto* botoes = new QHBoxLayout;
    LbIncluir = new QLabel(QStringLiteral("Incluir"), this);
    LbIncluir->setObjectName(QStringLiteral("LbIncluir"));
    botoes->addWidget(LbIncluir);
    BtnFuncionario = ui::namedButton(u("&Funcionário"), QStringLiteral("BtnFuncionario"), this);
    BtnExame = ui::namedButton(QStringLiteral("&Exame"), QStringLiteral("BtnExame"), this);
    BtnAbsenteismo = ui::namedButton(u("A&bsenteísmo"), QStringLiteral("BtnAbsenteismo"), this);
    BtnCat = ui::namedButton(QStringLiteral("&CAT"), QStringLiteral("BtnCat"), this);
    for (QPushButton* b : {BtnFuncionario, BtnExame, BtnAbsenteismo, BtnCat})
        botoes->addWidget(b);
    botoes->addStretch(1);
    BtnOk = ui::namedButton(QStringLiteral("OK"), QStringLiteral("BtnOk"), this);
    botoes->addWidget(BtnOk);
    direita->addLayout(botoes);
    // Wired last, once every widget the handlers reach exists.
    ligaEventos();
}

void TFrmEmpAtend::montaEmpresa(QWidget* pagina) {
    auto* g = new QGridLayout(pagina);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), pagina), 0, 0);
    EdCodCli = new QLineEdit(pagina);
    EdCodCli->setObjectName(QStringLiteral("EdCodCli"));
    EdCodCli->setMaximumWidth(90);
    g->addWidget(EdCodCli, 0, 1);
    BtnBuscaCli = ui::namedButton(QStringLiteral("&Busca"), QStringLiteral("BtnBuscaCli"), pagina);
    g->addWidget(BtnBuscaCli, 0, 2);
    EdNomeCli = exibicaoRecepcao("EdNomeCli", pagina);
    g->addWidget(EdNomeCli, 0, 3, 1, 3);
    g->addWidget(new QLabel(u("Nº do C.N.P.J"), pagina), 1, 0);
    EdNroDocto = exibicaoRecepcao("EdNroDocto", pagina);
    g->addWidget(EdNroDocto, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Fone"), pagina), 1, 3);
    EdFone = exibicaoRecepcao("EdFone", pagina);
    g->addWidget(EdFone, 1, 4);
    CheckBPesqGeral = new QCheckBox(QStringLiteral("Pesquisa geral"), pagina);
    CheckBPesqGeral->setObjectName(QStringLiteral("CheckBPesqGeral"));
    g->addWidget(CheckBPesqGeral, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Ordem"), pagina), 2, 0);
    ComboBOrdem = new QComboBox(pagina);
    ComboBOrdem->setObjectName(QStringLiteral("ComboBOrdem"));
    ComboBOrdem->addItems({kRotuloCodigo, kRotuloRG, kRotuloNome});  // sorted
    g->addWidget(ComboBOrdem, 2, 1, 1, 2);
    EdBusca = new QLineEdit(pagina);
    EdBusca->setObjectName(QStringLiteral("EdBusca"));
    g->addWidget(EdBusca, 2, 3, 1, 2);
    CheckBParcial = new QCheckBox(QStringLiteral("Parcial"), pagina);
    CheckBParcial->setObjectName(QStringLiteral("CheckBParcial"));
    g->addWidget(CheckBParcial, 2, 5);
    g->setColumnStretch(3, 1);
}

void TFrmEmpAtend::montaResultado(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* linha = new QHBoxLayout;
    auto* grupo = new QGroupBox(QStringLiteral("Resultado"), pagina);
    grupo->setObjectName(QStringLiteral("RadioGResultado"));
    auto* gl = new QHBoxLayout(grupo);
    RadioGResultado = new QButtonGroup(grupo);
    // The button ids are the EscolhaResultado values, so the group's checked id reads back as that
    // enum.
    const std::pair<const char*, EscolhaResultado> escolhas[] = {{"Normal", EscolhaResultado::Normal},
                                                                 {"Alterado", EscolhaResultado::Alterado},
                                                                 {"Sem Resultado", EscolhaResultado::SemResultado},
                                                                 {"Todos", EscolhaResultado::Todos}};
    for (const auto& [texto, id] : escolhas) {
        auto* r = new QRadioButton(u(texto), grupo);
        RadioGResultado->addButton(r, int(id));
        gl->addWidget(r);
    }
    RadioGResultado->button(int(EscolhaResultado::SemResultado))->setChecked(true);
    linha->addWidget(grupo);
    CheckBDeveLaudo = new QCheckBox(QStringLiteral("Devendo laudo"), pagina);
    CheckBDeveLaudo->setObjectName(QStringLiteral("CheckBDeveLaudo"));
    CheckBDeveLaudo->setToolTip(QStringLiteral("Devendo Laudo do Especialista"));
    CheckBCobrado = new QCheckBox(QStringLiteral("Cobrado a parte"), pagina);
    CheckBCobrado->setObjectName(QStringLiteral("CheckBCobrado"));
    CheckBCobrado->setToolTip(QStringLiteral("Exames Cobrados a parte do Contrato"));
    linha->addWidget(CheckBDeveLaudo);
    linha->addWidget(CheckBCobrado);
    linha->addStretch(1);
    l->addLayout(linha);

    auto* periodo = new QWidget(pagina);
    ui::ControlBuilder b(periodo, nullptr);
    // The period controls are built by common::Periodo into their own widget through the
    // ControlBuilder.
    Periodo = std::make_unique<common::Periodo>(sessao_, b);
    l->addWidget(periodo);

    auto* empresa = new QHBoxLayout;
    empresa->addWidget(new QLabel(QStringLiteral("Empresa"), pagina));
    EdCodCliRes = new QLineEdit(pagina);
    EdCodCliRes->setObjectName(QStringLiteral("EdCodCliRes"));
    EdCodCliRes->setMaximumWidth(90);
    empresa->addWidget(EdCodCliRes);
    BtnBuscaCliRes = ui::namedButton(QStringLiteral("&Busca"), QStringLiteral("BtnBuscaCliRes"), pagina);
    empresa->addWidget(BtnBuscaCliRes);
    EdNomeCliRes = exibicaoRecepcao("EdNomeCliRes", pagina);
    empresa->addWidget(EdNomeCliRes, 1);
    BtnFiltra = ui::namedButton(QStringLiteral("Filtra Exames"), QStringLiteral("BtnFiltra"), pagina);
    empresa->addWidget(BtnFiltra);
    l->addLayout(empresa);
}

void TFrmEmpAtend::montaHistorico() {
    PanelHistorico = new QWidget(this);
    PanelHistorico->setObjectName(QStringLiteral("PanelHistorico"));
    auto* l = new QVBoxLayout(PanelHistorico);
    l->setContentsMargins(0, 0, 0, 0);
    PageCHistorico = new ui::PageControl(PanelHistorico);
    PageCHistorico->setObjectName(QStringLiteral("PageCHistorico"));
    l->addWidget(PageCHistorico);
    // Adds one history tab with a read-only grid over the given source; the tabs' order, 0 to 3,
    // is the one PageCHistoricoChange switches on.
    const auto grade = [this](const char* aba, const char* nome, db::DataSource* fonte, QList<ui::GridColumn> colunas) {
        QWidget* p = PageCHistorico->AddPage(u(aba));
        auto* pl = new QVBoxLayout(p);
        auto* g = new ui::DBGrid(fonte, p);
        g->setObjectName(QString::fromLatin1(nome));
        g->SetReadOnly(true);
        g->SetColumns(colunas);
        pl->addWidget(g);
        return g;
    };
    DBGridExameCli = grade("Atendimentos Realizados", "DBGridExameCli", &DtsExameCli,
                           {{QStringLiteral("CodAtend"), u("Código"), 70},
                            {QStringLiteral("DtaCad"), QStringLiteral("Cadastro"), 90},
                            {QStringLiteral("DscExVovezedezir"), QStringLiteral("Exame"), 140},
                            {QStringLiteral("DtaAtestado"), QStringLiteral("Atestado"), 90}});
    // Attendances whose ASO is not released yet stand out in red.
    DBGridExameCli->SetOnDrawDataCell([this](db::Field*) {
        return sessao_.Atendimento().TbExameCli[QStringLiteral("DtaAtestado")].IsNull() ? QColor(Qt::red) : QColor();
    });
    DBGridExameAso = grade("Procedimentos", "DBGridExameAso", &DtsExameAso,
                           {{QStringLiteral("DtaExame"), QStringLiteral("Data"), 90},
                            {QStringLiteral("CodExame"), u("Código"), 60},
                            {QStringLiteral("DscExame"), QStringLiteral("Procedimento"), 220},
                            {QStringLiteral("DscResultExame"), QStringLiteral("Resultado"), 100},
                            {QStringLiteral("CodAtend"), QStringLiteral("Atendimento"), 80}});
    DBGridAbsentei = grade("Absenteísmo", "DBGridAbsentei", &DtsAbsentei,
                           {{QStringLiteral("CodAbsenteismo"), u("Código"), 70},
                            {QStringLiteral("DtaSaida"), u("Saída"), 90},
                            {QStringLiteral("DtaRetorno"), QStringLiteral("Retorno"), 90},
                            {QStringLiteral("TipoAbsenteismo_Calc"), QStringLiteral("Tipo"), 120}});
    DBGridCat = grade("CATs", "DBGridCat", &DtsCat,
                      {{QStringLiteral("CodCATInt"), u("Código"), 70},
                       {QStringLiteral("NroCAT"), u("Nº CAT"), 120},
                       {QStringLiteral("DtaEmissao"), u("Emissão"), 90},
                       {QStringLiteral("DtaAcidente"), QStringLiteral("Acidente"), 90}});
}

void TFrmEmpAtend::ligaEventos() {
    // editingFinished fires on Enter and on leaving the box, so the company is looked up either
    // way.
    on(EdCodCli, &QLineEdit::editingFinished, &TFrmEmpAtend::EdCodCliExit);
    on(BtnBuscaCli, &QPushButton::clicked, &TFrmEmpAtend::BtnBuscaCliClick);
    on(ComboBOrdem, &QComboBox::activated, &TFrmEmpAtend::ComboBOrdemChange);
    // textEdited fires only for the user's typing, so clearing EdBusca from code starts no search.
    on(EdBusca, &QLineEdit::textEdited, &TFrmEmpAtend::EdBuscaChange);
    on(EdBusca, &QLineEdit::returnPressed, &TFrmEmpAtend::EdBuscaEnter);
    // A new search starts with no employee named (the user entering the search text, not the window coming
    // back); the grid names the row it stands on.
    new AoFoco(EdBusca, QEvent::FocusIn, [this] { NomeFuncionario(QString()); }, true);
    new AoFoco(DBGridFunciona, QEvent::FocusIn, [this] { entraGradeFuncionarios(); });
    on(CheckBPesqGeral, &QCheckBox::clicked, &TFrmEmpAtend::CheckBPesqGeralClick);
    on(CheckBParcial, &QCheckBox::clicked, &TFrmEmpAtend::CheckBParcialClick);
    on(PageCHistorico, &QTabWidget::currentChanged, &TFrmEmpAtend::PageCHistoricoChange);
    on(PageCAtend, &QTabWidget::currentChanged, &TFrmEmpAtend::PageCAtendChange);
    on(DBGridFunciona, &QAbstractItemView::doubleClicked, &TFrmEmpAtend::DBGridFuncionaDblClick);
    on(BtnFuncionario, &QPushButton::clicked, &TFrmEmpAtend::BtnFuncionarioClick);
    on(BtnExame, &QPushButton::clicked, &TFrmEmpAtend::BtnExameClick);
    on(BtnAbsenteismo, &QPushButton::clicked, &TFrmEmpAtend::BtnAbsenteismoClick);
    on(BtnCat, &QPushButton::clicked, &TFrmEmpAtend::BtnCatClick);
    on(DBGridExameCli, &QAbstractItemView::doubleClicked, &TFrmEmpAtend::DBGridExameCliDblClick);
    on(DBGridExameAso, &QAbstractItemView::doubleClicked, &TFrmEmpAtend::DBGridExameAsoDblClick);
    on(DBGridAbsentei, &QAbstractItemView::doubleClicked, &TFrmEmpAtend::DBGridAbsenteiDblClick);
    on(DBGridCat, &QAbstractItemView::doubleClicked, &TFrmEmpAtend::DBGridCatDblClick);
    on(BtnFiltra, &QPushButton::clicked, &TFrmEmpAtend::BtnFiltraClick);
    on(EdCodCliRes, &QLineEdit::editingFinished, &TFrmEmpAtend::EdCodCliResExit);
    on(BtnBuscaCliRes, &QPushButton::clicked, &TFrmEmpAtend::BtnBuscaCliResClick);
    on(BtnOk, &QPushButton::clicked, &TFrmEmpAtend::BtnOkClick);
}

void TFrmEmpAtend::FormShow() {
    ui::WaitCursor espera;
    // The picture is optional: with no file the image stays empty.
    const QString imagem = sessao_.DiretorioPrograma + QStringLiteral("img/img_recepcao_01.jpg");
    if (QFileInfo::exists(imagem))
        ImageRecepcao->LoadFromFile(imagem);
    // Each table is opened only if closed; the result query's lookup fields read the two auxiliary
    // tables.
    db::Table& clientes = sessao_.Cadastros().TbClientes;
    if (!clientes.Active())
        clientes.Open();
    for (db::Table* t : {&sessao_.Cadastros().TbClientesAux, &sessao_.Catalogos().TbExamesAux})
        if (!t->Active())
            t->Open();
    ComboBOrdem->setCurrentText(kRotuloNome);
    // Until a company is chosen, the history, the employee search, the employee button and partial
    // search stay off.
    HabilitaBotoesAtend(false);
    HabilitaPesquisaFunc(false);
    BtnFuncionario->setEnabled(false);
    CheckBParcial->setEnabled(false);
    EdCodCli->setFocus();
}

void TFrmEmpAtend::FormClose() {
    // The grid and DtsFunciona are unbound before Restaura, so the shared tables no longer follow
    // this form's sources.
    QryFuncBusca.Close();
    TbFuncGeral.Close();
    QryExameResult.Close();
    DBGridFunciona->SetDataSource(nullptr);
    DtsFunciona.SetDataSet(nullptr);
    ligacoes_->Restaura();
}

void TFrmEmpAtend::BtnOkClick() { Close(); }

void TFrmEmpAtend::NomeFuncionario(const QString& nome) { StaticTNomeFunciona->setText(nome); }

void TFrmEmpAtend::HabilitaBotoesAtend(bool habilita) {
    for (QPushButton* b : {BtnExame, BtnAbsenteismo, BtnCat})
        b->setEnabled(habilita);
    // The history panel is only shown on the reception page.
    PanelHistorico->setVisible(habilita && !paginaResultado());
    if (!habilita)
        PanelHistorico->hide();
}

void TFrmEmpAtend::HabilitaPesquisaFunc(bool habilita) {
    // Read-only and unfocusable rather than disabled, with a button-coloured background marking
    // both controls inactive.
    ComboBOrdem->setEnabled(habilita);
    EdBusca->setReadOnly(!habilita);
    EdBusca->setFocusPolicy(habilita ? Qt::StrongFocus : Qt::NoFocus);
    const QString cor = habilita ? QString() : QStringLiteral("background: palette(button);");
    ComboBOrdem->setStyleSheet(cor);
    EdBusca->setStyleSheet(cor);
}

// ---- company ----------------------------------------------------------------------------------------------

void TFrmEmpAtend::limpaEmpresa() {
    for (QLineEdit* e : {EdNomeCli, EdNroDocto, EdFone})
        e->clear();
}

void TFrmEmpAtend::EdCodCliExit() {
    // In general search the code box is read-only and filled by code, so leaving it must not look
    // the company up again.
    if (EdCodCli->isReadOnly())
        return;
    registers::BlocoCadastros& cad = sessao_.Cadastros();
    db::Table& clientes = cad.TbClientes;
    const bool temCodigo = !EdCodCli->text().trimmed().isEmpty();
    if (temCodigo) {
        // A text that is no whole number (typed or pasted) is a code not found.
        const std::optional<int> codigo = codigoEmpresa();
        // FindKey searches with the current index, so the index is emptied first, and only when it
        // is not empty already.
        if (clientes.IndexFieldNames() != QString())
            clientes.SetIndexFieldNames(QString());
        if (!codigo || !clientes.FindKey({*codigo})) {
            EdCodCli->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
        }
        // The provider and CNAE tables are moved onto the company's provider and activity code;
        // the CNAE lookup runs only when the company has one.
        db::Table& prestadoras = sessao_.TbPrestadorasAux;
        if (!prestadoras.Active())
            prestadoras.Open();
        if (!prestadoras.Locate(QStringLiteral("CodPrestadora"), {clientes[QStringLiteral("CodPrestadora")].Value()}))
            sessao_.Msg().MsgAbortaUsuario(
                u("ocorreu um erro. O sistema não conseguiu encontrar a Prestadora desta Empresa."));
        db::Table& cnae = sessao_.Catalogos().TbCNAE;
        if (!cnae.Active())
            cnae.Open();
        if (cnae.IndexFieldNames() != QString())
            cnae.SetIndexFieldNames(QString());
        if (const QString atividade = clientes[QStringLiteral("CodCNAE")].AsString(); !atividade.isEmpty())
            cnae.FindKey({atividade});
        // The company fields come from the clients table's current row, the one FindKey found.
        EdNomeCli->setText(clientes[QStringLiteral("Nome")].AsString());
        EdNroDocto->setText(cnpjRecepcao(clientes[QStringLiteral("NroDocto")].AsString()));
        EdFone->setText(ui::formatPhone(clientes[QStringLiteral("Fone")].AsString()));
        db::Table& fun = funciona();
        // Employees ordered by company then name, so the incremental search in EdBuscaChange can
        // give the company code as its first key.
        const QString indice = QStringLiteral("CodCli;Nome");
        if (fun.IndexFieldNames() != indice)
            fun.SetIndexFieldNames(indice);
        if (!fun.Active())
            fun.Open();
        // Resets the order to Nome, which reapplies the matching index and clears the search text.
        ComboBOrdem->setCurrentText(kRotuloNome);
        ComboBOrdemChange();
        fun.Refresh();
    } else {
        // An empty code clears the company fields and the search text; the state below then turns
        // everything off.
        limpaEmpresa();
        EdBusca->clear();
    }
    // Each control below follows whether a code was typed; the history also needs the company to
    // have employees.
    BtnFuncionario->setEnabled(temCodigo);
    HabilitaBotoesAtend(temCodigo && !funciona().IsEmpty());
    HabilitaPesquisaFunc(temCodigo);
    CheckBParcial->setEnabled(temCodigo);
    // Partial search is switched off every time the company is entered again.
    CheckBParcial->setChecked(false);
    // The attendances follow the session's DtsFunciona here, not the form's.
    ligaExameCli(&cad.DtsFunciona);
    colunaBusca_ = ColunaBusca::Nome;
    // The grid shows the shared employee table, or nothing without a code.
    mostraFonte(temCodigo ? &funciona() : nullptr);
    if (temCodigo)
        NomeFuncionario(funciona().IsEmpty() ? QString() : funciona()[QStringLiteral("Nome")].AsString());
    else
        NomeFuncionario(QString());
}

void TFrmEmpAtend::BtnBuscaCliClick() {
    db::Table& clientes = sessao_.Cadastros().TbClientes;
    // escolheEmpresa moves the clients table to the chosen company; its code then goes into the
    // box and takes the same path as a typed one.
    if (!escolheEmpresa(clientes))
        return;
    EdCodCli->setText(clientes[QStringLiteral("CodCli")].AsString());
    EdCodCliExit();
}

// The desk's employee source and the grid over it; null unbinds the grid.
void TFrmEmpAtend::mostraFonte(db::DataSet* fonte) {
    DtsFunciona.SetDataSet(fonte);
    // On the results page only DtsFunciona changes; PageCAtendChange rebinds the grid when the
    // reception page comes back.
    if (paginaResultado())
        return;
    DBGridFunciona->SetColumns(colunasBuscaFuncionario(fonte != &TbFuncGeral));
    DBGridFunciona->SetDataSource(fonte ? &DtsFunciona : nullptr);
    if (fonte)
        DBGridFunciona->MoveColumnToFront(ComboBOrdem->currentText());
}

// The employee grid entered on the reception page: the row's name in the banner and, in the general search, its
// company in the company fields.
void TFrmEmpAtend::entraGradeFuncionarios() {
    if (paginaResultado())
        return;
    if (pesquisaGeral()) {
        mostraEmpresaDaLinha();
        return;
    }
    const db::DataSet* ds = DtsFunciona.DataSet();
    NomeFuncionario(ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("Nome")).AsString()
                                                         : QString());
}

// The company of the general search's current row, in the company fields.
void TFrmEmpAtend::mostraEmpresaDaLinha() {
    db::DataSet* ds = DtsFunciona.DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        EdCodCli->clear();
        limpaEmpresa();
        NomeFuncionario(QString());
        return;
    }
    NomeFuncionario(ds->FieldByName(QStringLiteral("Nome")).AsString());
    const QVariant codCli = ds->FieldByName(QStringLiteral("CodCli")).Value();
    EdCodCli->setText(codCli.toString());
    // Read with its own query, so TbClientes keeps its current row.
    const auto linhas = sessao_.Banco()
                            .select(QStringLiteral("SELECT Nome, NroDocto, Fone FROM CLIENTES WHERE CodCli = ?"), {codCli})
                            .rows;
    // A code with no company row keeps the code but clears the other fields.
    if (linhas.isEmpty()) {
        limpaEmpresa();
        return;
    }
    EdNomeCli->setText(linhas.first().at(0).toString());
    EdNroDocto->setText(cnpjRecepcao(linhas.first().at(1).toString()));
    EdFone->setText(ui::formatPhone(linhas.first().at(2).toString()));
}

// ---- searches ---------------------------------------------------------------------------------------------

void TFrmEmpAtend::ComboBOrdemChange() {
    const QString rotulo = ComboBOrdem->currentText();
    // A partial search reads a query built from the text, so the indexes are left alone.
    if (!parcial()) {
        // The company's employees by the compound index ending with the field of that caption.
        const QString campo = rotulo == kRotuloCodigo ? QStringLiteral("CodFunc")
                              : rotulo == kRotuloRG   ? QStringLiteral("NroRG")
                                                      : QStringLiteral("Nome");
        // The general table takes the field alone; the company's table keeps CodCli first, so Nº
        // R.G gives CodCli;NroRG.
        if (pesquisaGeral())
            TbFuncGeral.SetIndexFieldNames(campo);
        else if (funciona().Active())
            funciona().SetIndexFieldNames(QStringLiteral("CodCli;") + campo);
        DBGridFunciona->MoveColumnToFront(rotulo);
        EdBusca->clear();
    }
    // Partial search is offered for RG and name only, and only in general search or with a valid
    // company code.
    CheckBParcial->setEnabled(rotulo != kRotuloCodigo && (pesquisaGeral() || codigoEmpresa()));
    // For Código, colunaBusca_ keeps its previous value.
    if (rotulo == kRotuloRG)
        colunaBusca_ = ColunaBusca::NroRG;
    else if (rotulo == kRotuloNome)
        colunaBusca_ = ColunaBusca::Nome;
}

void TFrmEmpAtend::EdBuscaChange() {
    // Partial search runs on Enter instead of on each key.
    if (parcial())
        return;
    if (pesquisaGeral())
        common::BuscaIncremental(TbFuncGeral, QString(), EdBusca->text());
    else if (funciona().Active() && codigoEmpresa())
        common::BuscaIncremental(funciona(), QString::number(*codigoEmpresa()), EdBusca->text());
}

void TFrmEmpAtend::EdBuscaEnter() {
    if (!parcial())
        return;
    ui::WaitCursor espera;
    // Remembered to tell whether the new list lands on the same employee.
    const std::optional<std::pair<int, int>> antes = funcionarioDaBusca();
    // The lists linked to the search follow it once, to the new list's first employee: told of the close in
    // between, the attendances would first read every company's rows for nothing.
    recepcaoAvisaUmaVez(QryFuncBusca, [this] {
        QryFuncBusca.Close();
        const QString texto = EdBusca->text().trimmed();
        // An empty text leaves the query closed, so the list is empty.
        if (!texto.isEmpty()) {
            // General search passes no company, so the query spans every company.
            MontaBuscaParcial(QryFuncBusca, colunaBusca_, texto, pesquisaGeral() ? std::nullopt : codigoEmpresa());
            QryFuncBusca.Open();
        }
    });
    // A search that lands on the employee already shown reads his history again all the same, as any search does.
    if (antes && antes == funcionarioDaBusca())
        releHistorico();
    const bool achou = QryFuncBusca.Active() && !QryFuncBusca.IsEmpty();
    // An empty list names nobody: the banner must not keep the employee of the last search.
    NomeFuncionario(achou ? QryFuncBusca[QStringLiteral("Nome")].AsString() : QString());
    // The history and the include buttons follow whether the list found anyone.
    HabilitaBotoesAtend(achou);
}

// The partial search's current employee (company and code), none while it is closed or empty.
std::optional<std::pair<int, int>> TFrmEmpAtend::funcionarioDaBusca() const {
    if (!QryFuncBusca.Active() || QryFuncBusca.IsEmpty())
        return std::nullopt;
    return std::pair{QryFuncBusca.FieldByName(QStringLiteral("CodCli")).AsInteger(),
                     QryFuncBusca.FieldByName(QStringLiteral("CodFunc")).AsInteger()};
}

// The history lists on the desk's employee read again, the attendances before their exams.
void TFrmEmpAtend::releHistorico() {
    BlocoAtendimento& ate = sessao_.Atendimento();
    // Only tables linked to this form's employee source or to the attendances are refreshed; a
    // table linked elsewhere keeps its rows.
    for (db::Table* t : {&ate.TbExameCli, &ate.TbExameAso, &ate.TbAbsentei, &ate.TbCat})
        if (t->Active() && (t->MasterSource() == &DtsFunciona || t->MasterSource() == &ate.DtsExameCli))
            t->Refresh();
}

void TFrmEmpAtend::aplicaGeral() {
    if (parcial()) {
        // Partial general search shows a closed query until Enter is pressed, so the history
        // starts off.
        QryFuncBusca.Close();
        mostraFonte(&QryFuncBusca);
        HabilitaBotoesAtend(false);
    } else {
        if (!TbFuncGeral.Active())
            TbFuncGeral.Open();
        mostraFonte(&TbFuncGeral);
        // The general table lists every company's employees; the history is on when it has any
        // row.
        HabilitaBotoesAtend(!TbFuncGeral.IsEmpty());
    }
    // The attendances follow the form's source, whichever dataset it holds now.
    ligaExameCli(&DtsFunciona);
    ComboBOrdem->setCurrentText(kRotuloNome);
    ComboBOrdemChange();
    // Fills the company fields from the row the source stands on.
    mostraEmpresaDaLinha();
}

void TFrmEmpAtend::CheckBPesqGeralClick() {
    if (pesquisaGeral()) {
        BtnBuscaCli->setEnabled(false);
        // The typed company, or 0 for none, is remembered so that unchecking can return to it.
        codCliLembrado_ = codigoEmpresa().value_or(0);
        // The code box is locked and greyed; in general search it only mirrors the current row's
        // company.
        EdCodCli->setReadOnly(true);
        EdCodCli->setFocusPolicy(Qt::NoFocus);
        EdCodCli->setStyleSheet(QStringLiteral("background: palette(button);"));
        EdCodCli->clear();
        limpaEmpresa();
        BtnFuncionario->setEnabled(false);
        HabilitaPesquisaFunc(true);
        aplicaGeral();
        return;
    }
    EdCodCli->setReadOnly(false);
    EdCodCli->setFocusPolicy(Qt::StrongFocus);
    EdCodCli->setStyleSheet(QString());
    BtnBuscaCli->setEnabled(true);
    // Leaving general search keeps the company of the partial search's current row when there is
    // one, else the remembered code.
    if (DtsFunciona.DataSet() == &QryFuncBusca && QryFuncBusca.Active() && !QryFuncBusca.IsEmpty())
        EdCodCli->setText(QryFuncBusca[QStringLiteral("CodCli")].AsString());
    else
        EdCodCli->setText(codCliLembrado_ > 0 ? QString::number(codCliLembrado_) : QString());
    // The grid is unbound before the form's sources close, then EdCodCliExit binds it to the
    // company's employees.
    mostraFonte(nullptr);
    QryFuncBusca.Close();
    TbFuncGeral.Close();
    EdCodCliExit();
    if (CheckBParcial->isEnabled() && parcial())
        CheckBParcialClick();
}

void TFrmEmpAtend::CheckBParcialClick() {
    db::Table& atend = sessao_.Atendimento().TbExameCli;
    // The attendances and the query close first; each branch below reopens what its mode needs.
    atend.Close();
    QryFuncBusca.Close();
    // Partial mode starts with an empty list and no employee until Enter runs the query.
    if (parcial()) {
        mostraFonte(&QryFuncBusca);
        HabilitaBotoesAtend(false);
        NomeFuncionario(QString());
        ligaExameCli(&DtsFunciona);
        BtnFuncionario->setEnabled(false);
        // In general search the company fields are cleared, since no row is current yet.
        if (pesquisaGeral()) {
            EdCodCli->clear();
            limpaEmpresa();
        }
    } else if (pesquisaGeral()) {
        aplicaGeral();
    } else {
        EdCodCliExit();
    }
}

void TFrmEmpAtend::ligaExameCli(db::DataSource* mestre) {
    db::Table& atend = sessao_.Atendimento().TbExameCli;
    // Relinks only when the master differs, so a repeated call does not close and reread the
    // table; either way the table ends open.
    if (atend.MasterSource() != mestre) {
        atend.Close();
        atend.SetMasterSource(mestre);
        atend.SetMasterFields(QStringLiteral("CodCli;CodFunc"));
    }
    if (!atend.Active())
        atend.Open();
}

void TFrmEmpAtend::ligaAoBalcao(db::Table& tabela) {
    // Same rule as ligaExameCli, for absenteeism and CATs, always on the form's employee source.
    if (tabela.MasterSource() != &DtsFunciona) {
        tabela.Close();
        tabela.SetMasterSource(&DtsFunciona);
        tabela.SetMasterFields(QStringLiteral("CodCli;CodFunc"));
    }
    if (!tabela.Active())
        tabela.Open();
}

void TFrmEmpAtend::ligaExameAso(LigacaoExameAso ligacao) {
    db::Table& exames = sessao_.Atendimento().TbExameAso;
    db::DataSource* mestre = &sessao_.Atendimento().DtsExameCli;
    // Principal: the current attendance's exams, ordered by exam code.
    QString campos = QStringLiteral("CodCli;CodFunc;CodAtend");
    QString indice = QStringLiteral("CodCli;CodFunc;CodAtend;CodExame");
    // Funcionario: every exam of the employee by date; Resultado: the exams matching the result
    // row's attendance and exam, by date.
    if (ligacao == LigacaoExameAso::Funcionario) {
        mestre = &DtsFunciona;
        campos = QStringLiteral("CodCli;CodFunc");
        indice = QStringLiteral("CodCli;CodFunc;DtaExame");
    } else if (ligacao == LigacaoExameAso::Resultado) {
        mestre = &DtsExameResult;
        campos = QStringLiteral("CodCli;CodFunc;CodAtend;CodExame");
        indice = QStringLiteral("CodCli;CodFunc;DtaExame");
    }
    // Any difference in master, master fields or index closes and relinks the table.
    if (exames.MasterSource() != mestre || exames.MasterFields() != campos || exames.IndexFieldNames() != indice) {
        exames.Close();
        exames.SetMasterSource(mestre);
        exames.SetMasterFields(campos);
        exames.SetIndexFieldNames(indice);
    }
    if (!exames.Active())
        exames.Open();
}

// ---- history -----------------------------------------------------------------------------------------------

// The first tab, with the attendance's exams on their usual link, as the attendance form expects them.
void TFrmEmpAtend::primeiroHistorico() {
    PageCHistorico->SetActivePageIndex(0);
    ligaExameAso(LigacaoExameAso::Principal);
}

void TFrmEmpAtend::PageCHistoricoChange() {
    ui::WaitCursor espera;
    BlocoAtendimento& ate = sessao_.Atendimento();
    // Tab 0's attendances are linked already, so only their exams are relinked; tabs 2 and 3 link
    // to the desk's employee.
    switch (PageCHistorico->ActivePageIndex()) {
    case 0:
        ligaExameAso(LigacaoExameAso::Principal);
        break;
    case 1:
        ligaExameAso(LigacaoExameAso::Funcionario);
        break;
    case 2:
        ligaAoBalcao(ate.TbAbsentei);
        break;
    case 3:
        ligaAoBalcao(ate.TbCat);
        break;
    default:
        break;
    }
}

// ---- pages -------------------------------------------------------------------------------------------------

void TFrmEmpAtend::PageCAtendChange() {
    ui::WaitCursor espera;
    const bool resultado = paginaResultado();
    // Back on reception the result query closes and the grid shows the employee source again, with
    // the history on its first tab.
    if (!resultado) {
        setWindowTitle(u("Vesk - Atendimento Recepção"));
        QryExameResult.Close();
        DBGridFunciona->SetDataSource(nullptr);
        mostraFonte(DtsFunciona.DataSet());
        primeiroHistorico();
        db::Table& clientes = sessao_.Cadastros().TbClientes;
        // If the clients table's current row is not the typed company, it is moved back onto it.
        if (const std::optional<int> codigo = codigoEmpresa();
            codigo && clientes.Active() && clientes[QStringLiteral("CodCli")].AsInteger() != *codigo) {
            clientes.SetIndexFieldNames(QString());
            clientes.FindKey({*codigo});
        }
    } else {
        setWindowTitle(QStringLiteral("Vesk - Resultado de Exames"));
        // Kept so that the return to reception shows the history panel as it was.
        historicoOculto_ = PanelHistorico->isHidden();
        DBGridFunciona->SetDataSource(nullptr);
        // The employee columns are cleared before the result query is bound.
        DBGridFunciona->SetColumns({});
        DBGridFunciona->SetDataSource(&DtsExameResult);
        // With a valid company code, its code and name go to the results fields and the exams are
        // filtered at once.
        if (codigoEmpresa()) {
            EdCodCliRes->setText(EdCodCli->text().trimmed());
            EdNomeCliRes->setText(EdNomeCli->text());
            BtnFiltraClick();
        }
    }
    // The include buttons belong only to the reception page.
    for (QWidget* w : std::initializer_list<QWidget*>{LbIncluir, BtnFuncionario, BtnExame, BtnAbsenteismo, BtnCat})
        w->setVisible(!resultado);
    PanelHistorico->setVisible(!resultado && !historicoOculto_);
}

}  // namespace care

/*
 * Edits a risk agent with the catalog pattern, plus six pages of detail: sources, propagation
 * media, penetration routes, possible health damages, proposed control measures and exam
 * parameters. The first five pages are tables slaved to the agent's row by CodRisco;CodAgRisco.
 * They share one grid, which moves to whichever page is shown. The exam page lists a parameterized
 * join query and edits the session's shared exam-parameter table. Any change to a detail first
 * puts the agent into edit, and a new agent is saved before its first detail row. The two borrowed
 * session tables are given back at close.
 */
#include "catalogs/UAgRisco.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/ControlesCatalogo.h"
#include "catalogs/UAgRisCID.h"
#include "catalogs/UExamAgR.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/MedidaControle.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TabelaEmprestada.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"

namespace catalogs {

namespace {

using common::u;

// Narrows the session's measures catalog to agent-level measures, level 0.
const QString FiltroMedidasAgente = QStringLiteral("TipoAcoesMet = '0'");
// Code of the clinical exam, which "Novo" on the exam page refuses to parameterize.
constexpr int ExameClinico = 0;

// A page's catalog: its table, its code field, the main-window table searched, its entry and caption.
struct CatalogoPagina {
    const char* tabela;
    const char* campo;
    // Name of the lookup field added to the page's table, for example DscFontGera. It is also the
    // grid's second column.
    const char* descricao;
    // Caption of the catalog search, also used trimmed as the grid's second header.
    const char* titulo;
    // The session's catalog table that "Novo" searches and "Detalhes" edits.
    common::RefTabela catalogo;
    // Entry number handed to both the search and the edit-by-key calls.
    int entrada;
};

// Indexed by page: 0 is the source, 1 the medium and 2 the route, the same order MontaControles
// builds and tabelaDaPagina follows.
const CatalogoPagina Paginas[] = {
    {"AgRFontG.db", "CodFontGera", "DscFontGera", "Fonte Geradora", common::Ref<&catalogs::BlocoCatalogos::TbFontGera>, 63},
    // The trailing blank of the caption is the system's own.
    {"AgRMeioP.db", "CodMeioProp", "DscMeioProp", "Meio de Propagação ", common::Ref<&catalogs::BlocoCatalogos::TbMeioProp>, 64},
    {"AGRVIAPE.db", "CodViaPenet", "DscViaPenet", "Via de Penetração", common::Ref<&catalogs::BlocoCatalogos::TbViaPenet>, 65},
};

}  // namespace

TFrmAgRisco::TFrmAgRisco(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), TbAgRFontG(&sessao.DBConecDBVesk), TbAgRMeioP(&sessao.DBConecDBVesk),
      TbAgRViaPe(&sessao.DBConecDBVesk), TbAgRisCID(&sessao.DBConecDBVesk), TbAgRMedCo(&sessao.DBConecDBVesk),
      DtsAgRisCID(&TbAgRisCID), DtsAgRMedCo(&TbAgRMedCo), QryExamAgRi(&sessao.DBConecDBVesk),
      DtsExamAgRi(&QryExamAgRi), TbEquipamentos(&sessao.DBConecDBVesk), DtsEquipamentos(&TbEquipamentos),
      DtsUnidades(&sessao.Catalogos().TbUnidades), DtsTecnicas(&sessao.Catalogos().TbTecnicas), TbFontGeraLk(&sessao.DBConecDBVesk),
      TbMeioPropLk(&sessao.DBConecDBVesk), TbViaPenetLk(&sessao.DBConecDBVesk), TbCID10Lk(&sessao.DBConecDBVesk),
      TbAcoesMetLk(&sessao.DBConecDBVesk) {
    // Object name and file of each table, set in one pass.
    const struct {
        db::Table* t;
        const char* nome;
        const char* arquivo;
    } tabelas[] = {{&TbAgRFontG, "TbAgRFontG", "AgRFontG.db"}, {&TbAgRMeioP, "TbAgRMeioP", "AgRMeioP.db"},
                   {&TbAgRViaPe, "TbAgRViaPe", "AGRVIAPE.db"}, {&TbAgRisCID, "TbAgRisCID", "AgRisCID.DB"},
                   {&TbAgRMedCo, "TbAgRMedCo", "AGRMEDCO.DB"}, {&TbFontGeraLk, "TbFontGeraLk", "FontGera.DB"},
                   {&TbMeioPropLk, "TbMeioPropLk", "MeioProp.DB"}, {&TbViaPenetLk, "TbViaPenetLk", "ViaPenet.db"},
                   {&TbCID10Lk, "TbCID10Lk", "CID10.DB"}, {&TbAcoesMetLk, "TbAcoesMetLk", "AcoesMet.DB"},
                   {&TbEquipamentos, "TbEquipamentos", "Equipame.DB"}};
    for (const auto& t : tabelas) {
        t.t->Name = QString::fromLatin1(t.nome);
        t.t->SetTableName(QString::fromLatin1(t.arquivo));
    }
    db::Table* lookups[] = {&TbFontGeraLk, &TbMeioPropLk, &TbViaPenetLk};
    db::Table* detalhes[] = {&TbAgRFontG, &TbAgRMeioP, &TbAgRViaPe};
    // Each of the first three detail tables gets a lookup field that reads Descricao from its
    // catalog through the shared code field. For example, TbAgRFontG gets DscFontGera through
    // CodFontGera.
    for (int i = 0; i < 3; ++i)
        detalhes[i]->AddLookupField(u(Paginas[i].descricao), db::FieldType::Text, 60, *lookups[i], u(Paginas[i].campo),
                                    u(Paginas[i].campo), QStringLiteral("Descricao"));
    // Description of the stored CID-10 code, shown in the damages grid.
    TbAgRisCID.AddLookupField(QStringLiteral("DscCID10"), db::FieldType::Text, 50, TbCID10Lk, QStringLiteral("CID10"),
                              QStringLiteral("CID10"), QStringLiteral("DESCR"));
    // Description of the measure, shown in the measures grid.
    TbAgRMedCo.AddLookupField(QStringLiteral("DscAcoesMet"), db::FieldType::Text, 100, TbAcoesMetLk,
                              QStringLiteral("CodAcoesMet"), QStringLiteral("CodAcoesMet"), QStringLiteral("Descricao"));
    // All five detail tables follow the agent's current row by its two-part key.
    for (db::Table* t : {&TbAgRFontG, &TbAgRMeioP, &TbAgRViaPe, &TbAgRisCID, &TbAgRMedCo}) {
        t->SetMasterSource(&DtsTabela);
        t->SetMasterFields(QStringLiteral("CodRisco;CodAgRisco"));
        // A page change is a change of the agent: its right and lock govern it.
        t->BeforeInsert = t->BeforeEdit = t->BeforeDelete = [this](db::DataSet&) { MestreEmEdicao(); };
        // Every post is handed to SalvaAlteracoes, and every cancel rereads the table so the grid
        // shows what is stored.
        t->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
    // Equipment offered in the lookup, listed by description and limited to TipoEquipamento other
    // than '0'.
    TbEquipamentos.SetIndexFieldNames(QStringLiteral("Descricao"));
    TbEquipamentos.SetFilter(QStringLiteral("TipoEquipamento <> '0'"));
    TbEquipamentos.SetFiltered(true);
    QryExamAgRi.Name = QStringLiteral("QryExamAgRi");
    // Exams of one agent, with their names and biological material joined in and ordered by exam
    // name. Both keys are bound in reabreExames.
    QryExamAgRi.SQL = QStringList{QStringLiteral(
        "select ExamAgRi.CodRisco,ExamAgRi.CodAgRisco,ExamAgRi.CodExame,Exames.Descricao as DscExame,"
        "MatBiolo.Descricao as DscMatBiologico,ExamAgRi.VR,ExamAgRi.IBMP from ExamAgRi "
        "left join Exames on ExamAgRi.CodExame = Exames.CodExame "
        "left join MatBiolo on Exames.CodMatBiologico = MatBiolo.CodMatBiologico "
        "where ExamAgRi.CodRisco = :CODRISCO and ExamAgRi.CodAgRisco = :CODAGRISCO order by Exames.Descricao")};
    // Session tables this form filters or re-indexes; both are given back through Restaura in
    // FormClose.
    acoes_ = std::make_unique<common::TabelaEmprestada>(sessao.Catalogos().TbAcoesMet);
    exames_ = std::make_unique<common::TabelaEmprestada>(sessao.Catalogos().TbExamAgRi);
    // The first change to any exam parameter puts the agent into edit.
    exames_->AntesDeAlterar([this](db::DataSet&) { MestreEmEdicao(); });
}

TFrmAgRisco::~TFrmAgRisco() = default;

void TFrmAgRisco::MontaControles() {
    // The shared units and techniques catalogs are opened only when closed, and an open one is
    // left as it stands.
    for (db::Table* t : {&sessao().Catalogos().TbUnidades, &sessao().Catalogos().TbTecnicas})
        if (!t->Active())
            t->Open();
    TbEquipamentos.Open();
    ui::ControlBuilder b(Painel(), &DtsTabela);
    CodigoSomenteLeitura(b, QStringLiteral("CodAgRisco"), u("Código"));
    Descricao(b);
    ComboBTipoLimite = combo(b, QStringLiteral("TipoLimite"), QStringLiteral("ComboBTipoLimite"), u("Tipo do limite"),
                             {u("Quantitativa"), u("Qualitativo")});
    connect(ComboBTipoLimite, &ui::DBComboBox::userChanged, this, [this] { run([this] { ComboBTipoLimiteChange(); }); });
    QGridLayout* grid = b.grid();
    // Each further builder starts on the grid's next free row, so its rows stack under those
    // already built.
    ui::ControlBuilder v(grid, &DtsTabela, grid->rowCount());
    // Every limit and intensity edit takes a decimal comma and joins EditsLimite, the set that a
    // qualitative limit disables.
    const auto decimal = [&](const char* campo, const char* controle, const char* rotulo) {
        auto* e = v.field(u(campo), u(controle)).label(u(rotulo)).width(10).as<ui::DBEdit>();
        e->DecimalComma = true;
        EditsLimite << e;
    };
    decimal("Limite", "DBEdLimite", "Limite permitido");
    decimal("LimiteMgM3", "DBEdLimiteMgM3", "mg/m3");
    v.row();
    decimal("Intensidade1", "DBEdIntensidade1", "Intensidade / Concentração");
    decimal("Intensidade2", "DBEdIntensidade2", "à");
    v.row();
    v.lookup(QStringLiteral("CodUnid"), QStringLiteral("DBLookupCBUnidade"), &DtsUnidades, QStringLiteral("CodUnid"),
             QStringLiteral("Descricao"))
        .label(u("Unidade de medida"));
    v.row();
    combo(v, QStringLiteral("GrauInsalubridade"), QStringLiteral("ComboBGrauInsalubridade"), u("Grau de insalubridade"),
          {u("Minimo"), u("Médio"), u("Máximo")});
    combo(v, QStringLiteral("TipoExposicao"), QStringLiteral("ComboBTipoExposicao"), u("Tipo de exposição"),
          {u("NA - Não Aplicável"), u("Baixa / Permanente"), u("Baixa / Intermitente"), u("Baixa / Eventual"),
           u("Média / Permanente"), u("Média / Intermitente"), u("Média / Eventual"), u("Alta / Permanente"),
           u("Alta / Intermitente"), u("Alta / Eventual")});
    ui::ControlBuilder t(grid, &DtsTabela, grid->rowCount());
    t.field(QStringLiteral("TempoExposicao"), QStringLiteral("DBEdTempoExposicao"))
        .label(u("Tempo de exposição"))
        .mask(QStringLiteral("99:99;0; "))
        .width(6);
    t.row();
    combo(t, QStringLiteral("GrauRisco"), QStringLiteral("ComboBGrauRisco"), u("Grau de risco"),
          {u("NA - Não Aplicável"), u("Baixo"), u("Médio"), u("Alto"), u("Iminente")});
    combo(t, QStringLiteral("TipoMedicao"), QStringLiteral("ComboBTipoMedicao"), u("Medição feita em"),
          {u("Indivíduo"), u("Grupo Homogêneo")});
    ui::ControlBuilder l(grid, &DtsTabela, grid->rowCount());
    // A lookup with an Excluir button in column 3 of its own row. Each call ends that row.
    const auto comExcluir = [&](const char* campo, const char* controle, const char* rotulo, db::DataSource* lista,
                                const char* nomeBotao) {
        auto* w = l.lookup(u(campo), u(controle), lista, u(campo), QStringLiteral("Descricao")).label(u(rotulo)).widget();
        auto* excluir = ui::namedButton(QStringLiteral("Excluir"), u(nomeBotao), Painel());
        excluir->setFocusPolicy(Qt::NoFocus);
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grid->getItemPosition(grid->indexOf(w), &linha, &coluna, &linhas, &colunas);
        grid->addWidget(excluir, linha, 3);
        const QString c = u(campo);
        // "Excluir" beside a lookup empties it.
        on(excluir, &QPushButton::clicked, [this, c] {
            // The agent goes into edit through the same path as a detail change, so its right and
            // lock apply before the field is emptied.
            MestreEmEdicao();
            tabela()[c].Clear();
        });
        l.row();
    };
    comExcluir("CodTec", "DBLookupCBTecnica", "Técnica utilizada", &DtsTecnicas, "BtnExTecnica");
    comExcluir("CodEquipamento", "DBLookupCBEquipamento", "Equipamento utilizado para avaliação", &DtsEquipamentos,
               "BtnExEquipamento");
    EditUsuario = l.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);

    PageCAgRisco = new ui::PageControl(Painel());
    PageCAgRisco->setObjectName(QStringLiteral("PageCAgRisco"));
    PageCAgRisco->setUsesScrollButtons(false);  // every page's tab in sight
    grid->addWidget(PageCAgRisco, grid->rowCount(), 0, 1, -1);
    // One grid serves the five table pages. PageCAgRiscoChange moves it into the active page's
    // layout.
    DBGridAgRisco = new ui::DBGrid(&DtsAgRisco, Painel());
    DBGridAgRisco->setObjectName(QStringLiteral("DBGridAgRisco"));
    const char* const titulos[] = {"Fonte Geradora", "Meio de Propagação", "Via de Penetração",
                                   "Possíveis Danos a Saúde", "Medidas de Controle Propostas", "Exames Solicitados"};
    const char* const sufixos[] = {"AgRFontG", "AgRMeioP", "AgRViaPe", "AgRisCID", "AgRMedCo", "ExamAgRi"};
    // Pages before Exames get a layout to hold the shared grid. The exam page gets a grid of its
    // own over the query.
    for (int p = 0; p < 6; ++p) {
        QWidget* pagina = PageCAgRisco->AddPage(u(titulos[p]));
        auto* linha = new QHBoxLayout(pagina);
        if (p < Exames) {
            grades_[p] = new QVBoxLayout;
            linha->addLayout(grades_[p], 1);
        } else {
            DBGridExamAgRi = new ui::DBGrid(&DtsExamAgRi, pagina);
            DBGridExamAgRi->setObjectName(QStringLiteral("DBGridExamAgRi"));
            linha->addWidget(DBGridExamAgRi, 1);
        }
        auto* coluna = new QVBoxLayout;
        const QString s = u(sufixos[p]);
        // Catalog-coded pages name their middle button "&Detalhes" and the others "&Editar".
        // Object names follow the suffix; for example, the first page's new button is
        // BtnNoAgRFontG.
        const bool catalogo = p < Danos;
        BtnNovo[p] = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNo") + s, pagina);
        BtnEditar[p] = ui::namedButton(catalogo ? QStringLiteral("&Detalhes") : QStringLiteral("&Editar"), (catalogo ? QStringLiteral("BtnDet") : QStringLiteral("BtnEd")) + s, pagina);
        BtnExcluir[p] = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnEx") + s, pagina);
        // All three buttons of a page go to one handler, which tells them apart by pointer.
        for (QPushButton* bt : {BtnNovo[p], BtnEditar[p], BtnExcluir[p]}) {
            coluna->addWidget(bt);
            if (p == Exames)
                on(bt, &QPushButton::clicked, [this, bt] { BtnNoExamAgRiClick(bt); });
            else
                on(bt, &QPushButton::clicked, [this, p, bt] { BtnNoDetalheClick(p, bt); });
        }
        // The measures page has a fourth button that opens the chosen measure's own catalog
        // record.
        if (p == Medidas) {
            BtnDetAgRMedCo = ui::namedButton(QStringLiteral("&Detalhes"), QStringLiteral("BtnDetAgRMedCo"), pagina);
            coluna->addWidget(BtnDetAgRMedCo);
            on(BtnDetAgRMedCo, &QPushButton::clicked, [this] { BtnNoDetalheClick(Medidas, BtnDetAgRMedCo); });
        }
        coluna->addStretch(1);
        linha->addLayout(coluna);
    }
    // A double-click edits the active page's current row. It is ignored on the exam page and on an
    // empty table.
    on(DBGridAgRisco, &QAbstractItemView::doubleClicked, [this] {
        const int p = PageCAgRisco->ActivePageIndex();
        if (p < Exames && !tabelaDaPagina(p).IsEmpty())
            BtnNoDetalheClick(p, BtnEditar[p]);
    });
    // Same for the exam grid, but only while the query is open and has rows.
    on(DBGridExamAgRi, &QAbstractItemView::doubleClicked, [this] {
        if (QryExamAgRi.Active() && !QryExamAgRi.IsEmpty())
            BtnNoExamAgRiClick(BtnEditar[Exames]);
    });
    on(PageCAgRisco, &QTabWidget::currentChanged, &TFrmAgRisco::PageCAgRiscoChange);
}

void TFrmAgRisco::AoIncluir() {
    // The agent belongs to the risk the main window stands on.
    if (!sessao().Catalogos().TbRiscos.Active())
        sessao().Catalogos().TbRiscos.Open();
    // CodRisco is copied from the current row of the session's risks table, which is opened first
    // if it is closed.
    tabela()[QStringLiteral("CodRisco")].SetAsInteger(sessao().Catalogos().TbRiscos[QStringLiteral("CodRisco")].AsInteger());
}

void TFrmAgRisco::AoMostrar() {
    // The wait cursor lasts for the whole show step.
    ui::WaitCursor espera;
    // The limit edits are enabled to match the stored type, then the current page's tables are
    // opened and its buttons are set.
    ComboBTipoLimiteChange();
    EditUsuario->setText(common::NomeUsuarioCod(sessao(), tabela()[QStringLiteral("CodUsuario")].AsInteger()));
    PageCAgRiscoChange();
    if (auto* d = findChild<QWidget*>(QStringLiteral("DBEdDescricao")))
        d->setFocus();
}

void TFrmAgRisco::ComboBTipoLimiteChange() {
    // A qualitative limit has no values to type; those stored stay.
    const bool quantitativa = tabela()[QStringLiteral("TipoLimite")].AsString() != QLatin1String("1");
    for (ui::DBEdit* e : EditsLimite)
        common::HabilitaDBEdit(e, quantitativa);
}

db::Table& TFrmAgRisco::tabelaDaPagina(int pagina) {
    // Only the pages before Exames have a table here, so callers must not pass the exam page.
    db::Table* t[] = {&TbAgRFontG, &TbAgRMeioP, &TbAgRViaPe, &TbAgRisCID, &TbAgRMedCo};
    return *t[pagina];
}

void TFrmAgRisco::habilitaPagina(int pagina) {
    bool tem = false;
    // The exam page counts rows in its query, the others in their tables. A closed dataset counts
    // as empty, which disables edit and delete.
    if (pagina == Exames)
        tem = QryExamAgRi.Active() && !QryExamAgRi.IsEmpty();
    else
        tem = tabelaDaPagina(pagina).Active() && !tabelaDaPagina(pagina).IsEmpty();
    BtnEditar[pagina]->setEnabled(tem);
    BtnExcluir[pagina]->setEnabled(tem);
    if (pagina == Medidas)
        BtnDetAgRMedCo->setEnabled(tem);
}

void TFrmAgRisco::filtraMedidas() {
    db::Table& acoes = sessao().Catalogos().TbAcoesMet;
    // Reopens only when the filter differs, filtering is off or the table is closed, so a table
    // already set up keeps its position.
    if (acoes.Filter() != FiltroMedidasAgente || !acoes.Filtered() || !acoes.Active()) {
        acoes.Close();
        acoes.SetFilter(FiltroMedidasAgente);
        acoes.SetFiltered(true);
        acoes.Open();
    }
    // Tag 0 makes any measure added from here a level-0 measure, because TFrmAcoesMet writes the
    // Tag as the level.
    acoes.Tag = 0;
}

void TFrmAgRisco::PageCAgRiscoChange() {
    ui::WaitCursor espera;
    const int p = PageCAgRisco->ActivePageIndex();
    if (p == Exames) {
        // -1 opens the query without locating any exam.
        if (!QryExamAgRi.Active())
            reabreExames(-1);
        if (!sessao().Catalogos().TbExamAgRi.Active())
            sessao().Catalogos().TbExamAgRi.Open();
        habilitaPagina(p);
        return;
    }
    // Lookup tables in page order, each opened the first time its page is shown.
    db::Table* lookups[] = {&TbFontGeraLk, &TbMeioPropLk, &TbViaPenetLk, &TbCID10Lk, &TbAcoesMetLk};
    if (!lookups[p]->Active())
        lookups[p]->Open();
    db::Table& t = tabelaDaPagina(p);
    if (!t.Active())
        t.Open();
    // The one grid goes to the page shown, over that page's table.
    grades_[p]->addWidget(DBGridAgRisco);
    DtsAgRisco.SetDataSet(&t);
    QList<ui::GridColumn> colunas;
    // Columns for the page: code and description for the catalog pages, code, description, range
    // and date for damages, code and measure for measures.
    if (p < Danos)
        colunas = {{u(Paginas[p].campo), u("Cód")}, {u(Paginas[p].descricao), u(Paginas[p].titulo).trimmed()}};
    else if (p == Danos)
        colunas = {{QStringLiteral("CID10"), QStringLiteral("CID-10")},
                   {QStringLiteral("DscCID10"), u("Descrição")},
                   {QStringLiteral("CAT1"), QStringLiteral("Intervalo1")},
                   {QStringLiteral("CAT2"), QStringLiteral("Intervalo2")},
                   {QStringLiteral("DtaCad"), QStringLiteral("Data")}};
    else
        colunas = {{QStringLiteral("CodAcoesMet"), u("Cód")}, {QStringLiteral("DscAcoesMet"), u("Medida de Controle")}};
    DBGridAgRisco->SetColumns(colunas);
    DBGridAgRisco->show();
    // The measures page also resets the shared measures catalog to agent measures.
    if (p == Medidas)
        filtraMedidas();
    habilitaPagina(p);
}

void TFrmAgRisco::exigeDescricao() {
    // Pushes the typed description into the field first, so text still in the edit counts.
    emit DtsTabela.updateData();
    // Trimmed before the test, so a description of only spaces counts as empty.
    if (tabela()[QStringLiteral("Descricao")].AsString().trimmed().isEmpty()) {
        if (auto* d = findChild<QWidget*>(QStringLiteral("DBEdDescricao")))
            d->setFocus();
        // Focus is left on the description, and the message names the fields marked in red.
        sessao().Msg().MsgAbortaUsuario(u("os campos em vermelho são obrigatórios. Favor verificar !"));
    }
}

void TFrmAgRisco::excluiDetalhe(db::Table& t) {
    // Deleting a row of the agent takes the delete right, as deleting the agent does.
    ConfirmaExclusaoDetalhe("CRiscos");
    t.Delete();
}

void TFrmAgRisco::BtnNoDetalheClick(int pagina, QPushButton* botao) {
    ui::WaitCursor espera;
    // Whatever the outcome, including an abort, the page's buttons are reset afterwards to whether
    // its table has rows.
    const auto depois = qScopeGuard([this, pagina] { habilitaPagina(pagina); });
    db::Table& t = tabelaDaPagina(pagina);
    if (botao == BtnExcluir[pagina]) {
        // Focus moves to the grid before the delete asks for confirmation.
        DBGridAgRisco->setFocus();
        excluiDetalhe(t);
        return;
    }
    if (pagina < Danos)
        catalogoDaPagina(pagina, botao);
    else if (pagina == Danos)
        danos(botao);
    else
        medidas(botao);
}

void TFrmAgRisco::catalogoDaPagina(int pagina, QPushButton* botao) {
    const CatalogoPagina& c = Paginas[pagina];
    db::Table& catalogo = c.catalogo(sessao());
    db::Table& t = tabelaDaPagina(pagina);
    const QString campo = u(c.campo);
    // "Detalhes" opens the catalog row of the selected code at the page's entry, then rereads the
    // page so its lookup description follows any change.
    if (botao == BtnEditar[pagina]) {
        common::EditaPorChave(sessao(), catalogo, QString(), t[campo].AsString(), c.entrada);
        t.Refresh();
        return;
    }
    exigeDescricao();
    // Only a search result of 1, a choice, goes on; anything else aborts the operation.
    if (common::PesquisaTabela(sessao(), catalogo, c.entrada, u(c.titulo), QStringLiteral("Descricao"), campo) != 1)
        throw ui::Abort();
    // The choice is read from the catalog's current row before the agent is saved.
    const int escolhido = catalogo[campo].AsInteger();
    // The agent holds its final code, saved or in edit, before any detail row exists.
    GravaAntesDoDetalhe();
    // The same source, medium or route is never added twice.
    if (t.Locate(campo, {escolhido}))
        return;
    t.Insert();
    t[campo].SetAsInteger(escolhido);
    t.Post();
}

void TFrmAgRisco::danos(QPushButton* botao) {
    // New damage: the description is required and the agent is saved before the insert. The damage
    // form then edits the inserted row.
    if (botao == BtnNovo[Danos]) {
        exigeDescricao();
        GravaAntesDoDetalhe();
        TbAgRisCID.Insert();
    } else if (TbAgRisCID.IsEmpty()) {
        return;
    }
    // The damage form works directly on TbAgRisCID's current row.
    auto form = ui::Form::create<TFrmAgRisCID>(sessao().Contexto(), sessao(), TbAgRisCID);
    form->ShowModal();
}

void TFrmAgRisco::medidas(QPushButton* botao) {
    // The measure's own record opens by its code at entry 67. The agent-measure filter is applied
    // again afterwards, even on an abort.
    if (botao == BtnDetAgRMedCo) {
        const QString codigo = TbAgRMedCo[QStringLiteral("CodAcoesMet")].AsString();
        const auto refiltra = qScopeGuard([this] { filtraMedidas(); });
        common::EditaPorChave(sessao(), sessao().Catalogos().TbAcoesMet, QString(), codigo, 67);
        // Reread so the grid's description follows any change made to the measure.
        TbAgRMedCo.Refresh();
        return;
    }
    if (botao == BtnNovo[Medidas]) {
        exigeDescricao();
        filtraMedidas();
        // On return TbAgRMedCo stands on the chosen measure's row, whether it was new or already
        // listed.
        EscolheMedida(TbAgRMedCo, u("Medida de Controle Proposta para o Agente"));
    } else if (TbAgRMedCo.IsEmpty()) {
        return;
    }
    // New and edit both end in the measure form over TbAgRMedCo's current row, with grauRisco set.
    common::MedidaControle medida;
    medida.medidas = &TbAgRMedCo;
    medida.titulo = u("Vesk - Medida de Controle Proposta para o Agente");
    medida.grauRisco = true;
    common::MostraMedidaControle(sessao(), medida);
}

void TFrmAgRisco::reabreExames(int exame) {
    // Closed first so that the new key values bind on the next open.
    QryExamAgRi.Close();
    QryExamAgRi.ParamByName(QStringLiteral("CODRISCO")).Value = tabela()[QStringLiteral("CodRisco")].AsInteger();
    QryExamAgRi.ParamByName(QStringLiteral("CODAGRISCO")).Value = tabela()[QStringLiteral("CodAgRisco")].AsInteger();
    QryExamAgRi.Open();
    // Columns are set on the first open only.
    if (DBGridExamAgRi->Columns().isEmpty())
        // Widths of their own: the query's joined names carry no size to take one from.
        DBGridExamAgRi->SetColumns({{QStringLiteral("DscExame"), QStringLiteral("Exame"), 300},
                                    {QStringLiteral("DscMatBiologico"), u("Material Biológico"), 180},
                                    {QStringLiteral("VR"), QStringLiteral("V.R"), 80},
                                    {QStringLiteral("IBMP"), QStringLiteral("I.B.M.P"), 80}});
    // Repositions on the given exam, if one is given, so the handled parameter stays selected.
    if (exame >= 0)
        QryExamAgRi.Locate(QStringLiteral("CodExame"), {exame});
}

void TFrmAgRisco::BtnNoExamAgRiClick(QPushButton* botao) {
    ui::WaitCursor espera;
    DBGridExamAgRi->setFocus();
    exigeDescricao();
    // The session's exam-parameter table, which the parameter form edits and which is borrowed for
    // the life of this form.
    db::Table& ex = sessao().Catalogos().TbExamAgRi;
    // Whatever happened, the list shows the parameters as stored, on the one just handled.
    const auto depois = qScopeGuard([this, &ex] {
        // Errors while reopening are logged and swallowed, so none escapes the guard's destructor
        // during an abort.
        try {
            reabreExames(ex.Active() && !ex.IsEmpty() ? ex[QStringLiteral("CodExame")].AsInteger() : -1);
        } catch (...) {
            os::logSwallowed("reopening the agent's exam parameters");
        }
        habilitaPagina(Exames);
    });
    // Viewing a parameter changes nothing: the agent goes into edit (its right, lock and transaction) only
    // with the parameter's first change, through the parameters' before-change hook.
    if (botao != BtnEditar[Exames])
        GravaAntesDoDetalhe();
    if (!ex.Active())
        ex.Open();
    // Default index, against which FindKey below looks up risk, agent and exam together.
    ex.SetIndexName(QString());
    const int risco = tabela()[QStringLiteral("CodRisco")].AsInteger();
    const int agente = tabela()[QStringLiteral("CodAgRisco")].AsInteger();
    if (botao == BtnExcluir[Exames]) {
        // Delete needs the right and a confirmation. A parameter no longer found in the table is
        // left alone.
        ConfirmaExclusaoDetalhe("CRiscos");
        if (ex.FindKey({risco, agente, QryExamAgRi[QStringLiteral("CodExame")].AsInteger()}))
            ex.Delete();
        return;
    }
    if (botao == BtnNovo[Exames]) {
        db::Table& exames = sessao().Catalogos().TbExames;
        // The exams catalog is searched at entry 13, and anything but a choice aborts.
        if (common::PesquisaTabela(sessao(), exames, 13, QStringLiteral("Exames"), QStringLiteral("Descricao"),
                                   QStringLiteral("CodExame")) != 1)
            throw ui::Abort();
        const int exame = exames[QStringLiteral("CodExame")].AsInteger();
        // The clinical exam never takes parameters.
        if (exame == ExameClinico)
            sessao().Msg().MsgAbortaUsuario(u("não é necessário parametrizar o Exame Clínico"));
        // An exam already parameterized for the agent is edited, not added twice. A new row gets
        // only its two agent keys here.
        if (!ex.FindKey({risco, agente, exame})) {
            ex.Insert();
            ex[QStringLiteral("CodRisco")].SetAsInteger(risco);
            ex[QStringLiteral("CodAgRisco")].SetAsInteger(agente);
        }
    } else if (!QryExamAgRi.Active() || QryExamAgRi.IsEmpty() ||
               !ex.FindKey({risco, agente, QryExamAgRi[QStringLiteral("CodExame")].AsInteger()})) {
        throw ui::Abort();
    }
    // The parameter form works on the session's TbExamAgRi at the row found or inserted above.
    auto form = ui::Form::create<TFrmExamAgRi>(sessao().Contexto(), sessao());
    form->ShowModal();
}

void TFrmAgRisco::FormClose() {
    FormCatalogo::FormClose();
    // After the base close, any detail or lookup table still editing or inserting is cancelled
    // before it closes.
    for (db::Table* t : {&TbAgRFontG, &TbAgRMeioP, &TbAgRViaPe, &TbAgRisCID, &TbAgRMedCo, &TbFontGeraLk,
                         &TbMeioPropLk, &TbViaPenetLk, &TbCID10Lk, &TbAcoesMetLk, &TbEquipamentos}) {
        if (t->State() == db::dsEdit || t->State() == db::dsInsert)
            t->Cancel();
        t->Close();
    }
    QryExamAgRi.Close();
    // The borrowed session tables are given back last, after every table of this form is closed.
    exames_->Restaura();
    acoes_->Restaura();
}

}  // namespace catalogs

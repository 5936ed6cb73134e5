/*
 * Edits a provider or accredited clinic on top of FormCadastro's record handling of
 * sessao.TbPrestadoras, with detail tables for observations, charges per risk degree and service
 * configuration, and a cached exam price list written back to ExamPre. MontaControles builds the
 * General, Contract and Exams pages, and FormShow fills a new record with defaults, a reserved
 * provisional code and a preview of the next real code. Any detail change first puts the provider
 * in edit through TabelaEmEdicao, and detail posts only flush. Risk-degree and exam rows can be
 * inserted only while criandoGraus_ or incluindoExame_ is set. VerificaGravacao validates, flushes
 * the details, applies the exam cache and swaps the provisional code for the definitive one.
 */
#include "registers/UPrestad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/LeImagem.h"
#include "common/BuscaCampos.h"
#include "common/CampoEndereco.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/UCfg_aten.h"
#include "registers/regras/ClientesNumeracao.h"
#include "registers/regras/PrestadoraDetalhes.h"

namespace registers {

namespace {

using common::u;

// True while the dataset holds an unposted insert or edit. It guards Post and Cancel calls and the
// skip in abreDetalhes.
bool pendentePrestad(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Builds a combo bound to campo with the items Padrão and Personalizada. Word is appended only
// when word is true, which is the case for the PPRA and PCMSO layouts.
ui::DBComboBox* comboLayout(db::DataSource* fonte, const char* campo, const char* nome, bool word, QWidget* pai) {
    QStringList itens{u("Padrão"), u("Personalizada")};
    if (word)
        itens << u("Word");
    auto* c = new ui::DBComboBox(fonte, QString::fromLatin1(campo), itens, 0, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

}  // namespace

// Every detail dataset uses the session's DBConecDBVesk connection. EscolheLogo defaults to
// common::EscolheArquivoImagem, and BtnLogoClick calls whatever function it holds.
TFrmPrestadora::TFrmPrestadora(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmPrestadora"), sessao.TbPrestadoras,
                   QStringLiteral("Prestadora / Credenciada")),
      TbPrestObs(&sessao.DBConecDBVesk), TbParCobRi(&sessao.DBConecDBVesk), TbCfg_Aten(&sessao.DBConecDBVesk),
      QryExamPre(&sessao.DBConecDBVesk), DtsPrestObs(&TbPrestObs), DtsParCobRi(&TbParCobRi),
      DtsCfg_Aten(&TbCfg_Aten), DtsExamPre(&CdsExamPre), DtsCtaBanco(&sessao.Financeiro().TbCtaBancoAux),
      EscolheLogo(&common::EscolheArquivoImagem) {
    Padroes = {.dtaCad = true, .usuario = true};
    TbPrestObs.SetTableName(QStringLiteral("PrestObs"));
    TbParCobRi.SetTableName(QStringLiteral("PARCOBRI"));
    TbCfg_Aten.SetTableName(QStringLiteral("Cfg_aten"));
    QryExamPre.SQL = QStringList{QStringLiteral(
        "select ExamPre.CodPrestadora,ExamPre.CodExame,ExamPre.VlrCustoP,ExamPre.ExCobertoP,ExamPre.VlrCustoC,"
        "ExamPre.ExCobertoC,ExamPre.DtaCad,Exames.Descricao from ExamPre inner join Exames on ExamPre.CodExame = "
        "Exames.CodExame where ExamPre.CodPrestadora = :COD Order by Descricao")};
    // The exam list is read through the cached dataset. Its changes are written to ExamPre, keyed
    // by CodPrestadora;CodExame, only when AplicaExamPre applies them.
    CdsExamPre.SetSource(&QryExamPre);
    CdsExamPre.UpdateTable = QStringLiteral("ExamPre");
    CdsExamPre.UpdateKeyFields = QStringLiteral("CodPrestadora;CodExame");
    // The hooks are wired before any detail is opened, so no insert or edit can slip past them.
    ligaDetalhes();
}

TFrmPrestadora::~TFrmPrestadora() {
    // Pending detail edits are cancelled before closing, so nothing half-typed is flushed. Every
    // failure is logged and swallowed, so the destructor never throws.
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbPrestObs, &TbParCobRi, &TbCfg_Aten, &CdsExamPre}) {
        try {
            if (t->Active() && pendentePrestad(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the provider's detail tables in the form's destructor");
        }
    }
    try {
        // Releases the provisional code that FormShow reserved for a new record.
        LiberaCodigoProvisorio(sessao().Banco(), provisorio_);
    } catch (...) {
        os::logSwallowed("releasing the provider's provisional code");
    }
}

// During an insert this is the provisional code until VerificaGravacao renumbers the record.
int TFrmPrestadora::CodigoAtual() const { return tabela()[QStringLiteral("CodPrestadora")].AsInteger(); }

bool TFrmPrestadora::marcado(const char* campo) const {
    // True only when the field holds the text "0"; every flag in the form is read through this.
    return tabela()[QString::fromLatin1(campo)].AsString() == QLatin1String("0");
}

// A change in a detail puts the provider in edit first (its rights, lock and transaction); a detail post
// only flushes: the commit comes with the provider's own post. Rows are added only by the form's own steps.
void TFrmPrestadora::ligaDetalhes() {
    // Puts the provider into edit before the detail row changes, as the comment above requires.
    const auto edita = [this](db::DataSet&) { TabelaEmEdicao(); };
    for (db::Table* t : {&TbPrestObs, &TbParCobRi, &TbCfg_Aten}) {
        t->BeforeEdit = t->BeforeDelete = edita;
        t->AfterPost = t->AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    }
    TbPrestObs.BeforeInsert = edita;
    // A new observation row takes the provider's current code, which is the provisional one for a
    // new provider.
    TbPrestObs.AfterInsert = [this](db::DataSet& ds) { ds[QStringLiteral("CodPrestadora")].SetAsInteger(CodigoAtual()); };
    TbParCobRi.BeforeInsert = [this](db::DataSet&) {
        // Only DBRadioGTContratoChange sets criandoGraus_, so typing in the risk grid cannot
        // create extra degrees.
        if (!criandoGraus_)
            throw ui::Abort();
        TabelaEmEdicao();
    };
    // Risk-degree rows are never deleted here, so the rows created at 1 to 4 stay.
    TbParCobRi.BeforeDelete = [](db::DataSet&) { throw ui::Abort(); };
    // Any insert on the configuration table aborts.
    TbCfg_Aten.BeforeInsert = [](db::DataSet&) { throw ui::Abort(); };
    CdsExamPre.BeforeInsert = [this](db::DataSet&) {
        // Only BtnNovoExamPreClick sets incluindoExame_. An insert started from the grid aborts.
        if (!incluindoExame_)
            throw ui::Abort();
        TabelaEmEdicao();
    };
    CdsExamPre.BeforeEdit = CdsExamPre.BeforeDelete = edita;
}

// Opens each detail table once and limits it to codigo with SetRange. A table with a pending
// insert or edit is skipped, so changing the range neither discards nor hides its row.
// MontaControles passes 0 so nothing shows before a record is known; FormShow passes the
// provisional code for a new provider or the stored code otherwise.
void TFrmPrestadora::abreDetalhes(int codigo) {
    for (db::Table* t : {&TbPrestObs, &TbParCobRi, &TbCfg_Aten}) {
        if (t->Active() && pendentePrestad(*t))
            continue;
        if (!t->Active())
            t->Open();
        t->SetRange({codigo}, {codigo});
    }
}

void TFrmPrestadora::MontaControles() {
    if (!tabela().Active())
        tabela().Open();
    common::Sessao& s = sessao();
    if (!s.Financeiro().TbCtaBancoAux.Active())
        s.Financeiro().TbCtaBancoAux.Open();
    // Range 0 keeps the details empty until FormShow sets the real code.
    abreDetalhes(0);
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u("Código"), Painel()));
    EdCodPrestadora = ui::displayEdit("EdCodPrestadora", Painel());
    EdCodPrestadora->setMaximumWidth(80);
    topo->addWidget(EdCodPrestadora);
    topo->addStretch(1);
    layout->addLayout(topo);
    PageCPrestadora = new ui::PageControl(Painel());
    PageCPrestadora->setObjectName(QStringLiteral("PageCPrestadora"));
    layout->addWidget(PageCPrestadora, 1);
    montaGeral(PageCPrestadora->AddPage(u("Geral")));
    montaContrato(PageCPrestadora->AddPage(u("Contrato")));
    montaExames(PageCPrestadora->AddPage(u("Tabela Exames")));
    layout->addWidget(new QLabel(u("Observações"), Painel()));
    DBMemoObs = new ui::DBMemo(&DtsPrestObs, QStringLiteral("Obs"), Painel());
    DBMemoObs->setObjectName(QStringLiteral("DBMemoObs"));
    DBMemoObs->setMaximumHeight(60);
    layout->addWidget(DBMemoObs);
    // Pages 1 and 2 refresh their controls each time they are entered; see PageCPrestadoraChange.
    on(PageCPrestadora, &QTabWidget::currentChanged, &TFrmPrestadora::PageCPrestadoraChange);
    resize(1040, 600);
}

void TFrmPrestadora::montaGeral(QWidget* pagina) {
    // Letterhead on the left, configuration on the right.
    auto* colunas = new QHBoxLayout(pagina);
    auto* grade = new QGridLayout;
    colunas->addLayout(grade, 3);
    ui::ControlBuilder b(grade, &DtsTabela);
    DBEdNome = b.field("Nome", "DBEdNome").label(u("Nome")).span(5).as<ui::DBEdit>();
    b.row();
    b.field("Fantasia", "DBEdFantasia").label(u("Nome fantasia"));
    b.row();
    b.field("Endereco", "DBEdEndereco").label(u("Endereço")).span(5);
    b.row();
    b.field("Bairro", "DBEdBairro").label(u("Bairro"));
    b.field("Cidade", "DBEdCidade").label(u("Cidade"));
    b.row();
    b.field("UF", "DBEdUF").label(u("UF")).width(3);
    b.field("Cep", "DBEdCep").label(u("CEP")).mask(QStringLiteral("99999-999;0; "));
    b.row();
    b.phone("Fone", "DBEdFone").label(u("Telefone"));
    b.phone("Fax", "DBEdFax").label(u("Fax"));
    b.row();
    // Wide enough for the masked number, not only for the digits stored.
    b.field("NroDocto", "DBEdNroDocto").label(u("Nº do C.N.P.J")).mask(QStringLiteral("99.999.999/9999-99;0; ")).width(20);
    b.field("NroIE", "DBEdNroIE").label(u("Nº  Insc. Estadual"));
    b.row();
    Email = std::make_unique<common::CampoEndereco>(sessao(), b, common::TipoEndereco::Email, "Email", "DBEdEmail",
                                                    "BtnEmail", u("e-mail"));
    b.row();
    HomePage = std::make_unique<common::CampoEndereco>(sessao(), b, common::TipoEndereco::Web, "HomePage",
                                                       "DBEdHomePage", "BtnHomePage", u("Home Page"));
    b.row();
    b.field("DtaCad", "DBEdDtaCad").label(u("Cadastro"));
    b.field("DtaAlt", "DBEdDtaAlt").label(u("Data da Última Alteração"));
    // Both dates are filled by code (DtaCad from the defaults, DtaAlt in VerificaGravacao), so
    // their edits are made read-only. They are found by object name.
    for (const char* nome : {"DBEdDtaCad", "DBEdDtaAlt"})
        common::HabilitaDBEdit(pagina->findChild<QLineEdit*>(QString::fromLatin1(nome)), false);
    // The user row goes after the builder's last row. EdUsuario only displays; FormShow fills it
    // from CodUsuario.
    const int linhaUsuario = grade->rowCount();
    grade->addWidget(new QLabel(u("Usuário"), pagina), linhaUsuario, 0);
    EdUsuario = ui::displayEdit("EdUsuario", pagina);
    grade->addWidget(EdUsuario, linhaUsuario, 1);
    auto* status = new ui::DBComboBox(&DtsTabela, QStringLiteral("Status"), {u("Sim"), u("Não")}, 0, pagina);
    status->setObjectName(QStringLiteral("ComboBStatus"));
    grade->addWidget(new QLabel(u("Com contrato"), pagina), linhaUsuario, 2);
    grade->addWidget(status, linhaUsuario, 3);

    // Flags, configuration and layouts.
    grade->setRowStretch(grade->rowCount(), 1);
    auto* config = new QGroupBox(u("Configuração"), pagina);
    auto* cg = new QGridLayout(config);
    ui::ControlBuilder f(cg, &DtsTabela);
    DBCheckBPrestadora = f.check("Prestadora", "DBCheckBPrestadora", u("Prestadora"), "0", "1").as<ui::DBCheckBox>();
    DBCheckBCredenciada = f.check("Credenciada", "DBCheckBCredenciada", u("Credenciada"), "0", "1").as<ui::DBCheckBox>();
    f.row();
    DBCheckBTipoConfig =
        f.check("TipoConfig", "DBCheckBTipoConfig", u("Usar configurações da"), "0", "1").span(3).as<ui::DBCheckBox>();
    BtnCfg_aten = ui::namedButton(u("Configurar Atendimento"), "BtnCfg_aten", config);
    cg->addWidget(BtnCfg_aten, cg->rowCount(), 0, 1, 4);
    ComboBTipoPPRA = comboLayout(&DtsTabela, "TipoPPRA", "ComboBTipoPPRA", true, config);
    ComboBTipoPCMSO = comboLayout(&DtsTabela, "TipoPCMSO", "ComboBTipoPCMSO", true, config);
    ComboBTipoASO = comboLayout(&DtsTabela, "TipoASO", "ComboBTipoASO", false, config);
    ComboBTipoFClinica = comboLayout(&DtsTabela, "TipoFClinica", "ComboBTipoFClinica", false, config);
    // The four layout combos are labelled in rows linha to linha + 3, and the exam-check box
    // follows in row linha + 4.
    const std::pair<const char*, ui::DBComboBox*> combos[] = {
        {"PPRA", ComboBTipoPPRA}, {"PCMSO", ComboBTipoPCMSO}, {"ASO", ComboBTipoASO}, {"Ficha Clínica", ComboBTipoFClinica}};
    int linha = cg->rowCount();
    for (int i = 0; i < 4; ++i) {
        cg->addWidget(new QLabel(u(combos[i].first), config), linha + i, 0);
        cg->addWidget(combos[i].second, linha + i, 1, 1, 3);
    }
    DBCheckBFClinicaExFisico = new ui::DBCheckBox(u("Ficha clínica com exame físico"), &DtsTabela,
                                                  QStringLiteral("FClinicaExFisico"), QStringLiteral("0"),
                                                  QStringLiteral("1"), config);
    DBCheckBFClinicaExFisico->setObjectName(QStringLiteral("DBCheckBFClinicaExFisico"));
    cg->addWidget(DBCheckBFClinicaExFisico, linha + 4, 0, 1, 4);
    // The two logos.
    linha = cg->rowCount();
    DBImageLogo = new ui::DBImage(&DtsTabela, QStringLiteral("Logo"), config);
    DBImageLogo2 = new ui::DBImage(&DtsTabela, QStringLiteral("Logo2"), config);
    DBImageLogo->setObjectName(QStringLiteral("DBImageLogo"));
    DBImageLogo2->setObjectName(QStringLiteral("DBImageLogo2"));
    BtnLogo = ui::namedButton(u("Capt"), "BtnLogo", config);
    BtnLogo2 = ui::namedButton(u("Capt"), "BtnLogo2", config);
    for (ui::DBImage* img : {DBImageLogo, DBImageLogo2}) {
        img->setFixedHeight(80);
        img->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        img->setFrameShape(QFrame::StyledPanel);
    }
    cg->addWidget(new QLabel(u("Logotipo"), config), linha, 0, 1, 2);
    cg->addWidget(new QLabel(u("Logotipo 2"), config), linha, 2, 1, 2);
    cg->addWidget(DBImageLogo, linha + 1, 0, 1, 2);
    cg->addWidget(DBImageLogo2, linha + 1, 2, 1, 2);
    cg->addWidget(BtnLogo, linha + 2, 0, 1, 2);
    cg->addWidget(BtnLogo2, linha + 2, 2, 1, 2);
    // The row under the buttons absorbs extra height, so the logos keep their fixed 80 pixels.
    cg->setRowStretch(linha + 3, 1);
    colunas->addWidget(config, 2);

    // Both check boxes recompute the same enabling rules, because each one changes whether the
    // provider keeps its own configuration.
    on(DBCheckBPrestadora, &QCheckBox::clicked, &TFrmPrestadora::DBCheckBPrestadoraClick);
    on(DBCheckBTipoConfig, &QCheckBox::clicked, &TFrmPrestadora::DBCheckBPrestadoraClick);
    on(BtnCfg_aten, &QPushButton::clicked, &TFrmPrestadora::BtnCfg_atenClick);
    on(ComboBTipoFClinica, &ui::DBComboBox::userChanged, &TFrmPrestadora::ComboBTipoFClinicaChange);
    // false writes Logo and true writes Logo2.
    on(BtnLogo, &QPushButton::clicked, [this] { BtnLogoClick(false); });
    on(BtnLogo2, &QPushButton::clicked, [this] { BtnLogoClick(true); });
}

void TFrmPrestadora::montaContrato(QWidget* pagina) {
    auto* pg = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    pg->addLayout(topo);
    DBRadioGTContrato = new ui::DBRadioGroup(u("Cobrança por"), pagina);
    DBRadioGTContrato->setObjectName(QStringLiteral("DBRadioGTContrato"));
    // The four choices store "0" to "3" in TContrato. DBRadioGTContratoChange and VerificaGravacao
    // branch on these texts.
    DBRadioGTContrato->SetItems({u("Funcionário"), u("Exame Vovezedezir"), u("Grau de Risco"), u("Valor Fechado")},
                                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBRadioGTContrato->SetDataSource(&DtsTabela);
    DBRadioGTContrato->SetDataField(QStringLiteral("TContrato"));
    topo->addWidget(DBRadioGTContrato, 0, Qt::AlignTop);
    auto* valores = new QGridLayout;
    topo->addLayout(valores, 1);
    ui::ControlBuilder b(valores, &DtsTabela);
    auto& cobrado = b.field("VlrCobrado", "DBEdVlrCobrado").label(u("Valor com PPRA"), "LbVlrCobrado");
    DBEdVlrCobrado = cobrado.as<ui::DBEdit>();
    // The label is kept because its text switches between "Valor com PPRA" and "Valor cobrado"
    // with the contract type.
    LbVlrCobrado = cobrado.labelWidget();
    b.row();
    DBEdVlrS_PPRA = b.field("VlrS_PPRA", "DBEdVlrS_PPRA").label(u("Valor sem PPRA")).as<ui::DBEdit>();
    b.row();
    DBEdQtdeFContrato = b.field("QtdeFContrato", "DBEdQtdeFContrato").label(u("Mínimo de funcionários")).as<ui::DBEdit>();
    b.row();
    DBEdDiaVencimento = b.field("DiaVencimento", "DBEdDiaVencimento").label(u("Dia vencimento")).width(4).as<ui::DBEdit>();
    b.row();
    DBCheckBExCobertoP = b.check("ExCobertoP", "DBCheckBExCobertoP", u("Cobre todos os exames complementares"), "0", "1")
                             .as<ui::DBCheckBox>();
    valores->setColumnStretch(2, 1);
    LbGrauRisco = new QLabel(u("Valor cobrado por Grau de Risco"), pagina);
    LbGrauRisco->setObjectName(QStringLiteral("LbGrauRisco"));
    DBGridGrauRisco = new ui::DBGrid(&DtsParCobRi, pagina);
    DBGridGrauRisco->setObjectName(QStringLiteral("DBGridGrauRisco"));
    DBGridGrauRisco->SetColumns({{QStringLiteral("GrauRisco"), u("Grau"), 60, true},
                                 {QStringLiteral("VlrCobrado"), u("Valor Cobrado"), 120}});
    DBGridGrauRisco->setFixedSize(220, 130);
    pg->addWidget(LbGrauRisco);
    pg->addWidget(DBGridGrauRisco);

    auto* baixo = new QHBoxLayout;
    pg->addLayout(baixo);
    auto* credenciada = new QGroupBox(u("Credenciada"), pagina);
    auto* cg = new QGridLayout(credenciada);
    ui::ControlBuilder c(cg, &DtsTabela);
    DBEdVlrCustoC = c.field("VlrCustoC", "DBEdVlrCustoC").label(u("Valor exame (custo)")).as<ui::DBEdit>();
    c.row();
    DBCheckBExCobertoC = c.check("ExCobertoC", "DBCheckBExCobertoC", u("Cobre todos os exames complementares"), "0", "1")
                             .span(2)
                             .as<ui::DBCheckBox>();
    baixo->addWidget(credenciada, 1);

    auto* banco = new QGroupBox(u("Conta para cobrança"), pagina);
    auto* bg = new QGridLayout(banco);
    ui::ControlBuilder k(bg, &DtsTabela);
    DBLookupComboBanco = k.lookup("CodCtaInt", "DBLookupComboBanco", &DtsCtaBanco, "CodCtaInt", "BancoNome")
                             .label(u("Banco"))
                             .span(2)
                             .as<ui::DBLookupComboBox>();
    k.row();
    LbBanco = new QLabel(banco);
    LbBanco->setObjectName(QStringLiteral("LbBanco"));
    bg->addWidget(LbBanco, bg->rowCount(), 0, 1, 3);
    baixo->addWidget(banco, 1);
    pg->addStretch(1);

    on(DBRadioGTContrato, &ui::DBRadioGroup::userChanged, &TFrmPrestadora::DBRadioGTContratoChange);
    on(DBEdDiaVencimento, &ui::DBEdit::editingFinished, &TFrmPrestadora::DBEdDiaVencimentoExit);
    // The lookup pointer is tested before connecting, so the page is still built when as<> returns
    // null.
    if (DBLookupComboBanco)
        on(DBLookupComboBanco, &ui::DBLookupComboBox::userChanged, &TFrmPrestadora::DBLookupComboBancoCloseUp);
}

void TFrmPrestadora::montaExames(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    RadioBCredenciada = new QRadioButton(u("Credenciada"), pagina);
    RadioBCredenciada->setObjectName(QStringLiteral("RadioBCredenciada"));
    RadioBPrestadora = new QRadioButton(u("Prestadora"), pagina);
    RadioBPrestadora->setObjectName(QStringLiteral("RadioBPrestadora"));
    topo->addWidget(RadioBCredenciada);
    topo->addWidget(RadioBPrestadora);
    topo->addSpacing(20);
    topo->addWidget(new QLabel(u("Busca"), pagina));
    EdBuscaExamPre = new QLineEdit(pagina);
    EdBuscaExamPre->setObjectName(QStringLiteral("EdBuscaExamPre"));
    topo->addWidget(EdBuscaExamPre, 1);
    l->addLayout(topo);
    DBGridExamPre = new ui::DBGrid(&DtsExamPre, pagina);
    DBGridExamPre->setObjectName(QStringLiteral("DBGridExamPre"));
    l->addWidget(DBGridExamPre, 1);
    auto* botoes = new QHBoxLayout;
    BtnNovoExamPre = ui::namedButton(u("&Novo"), "BtnNovoExamPre", pagina);
    BtnExcluiExamPre = ui::namedButton(u("E&xcluir"), "BtnExcluiExamPre", pagina);
    botoes->addWidget(BtnNovoExamPre);
    botoes->addWidget(BtnExcluiExamPre);
    botoes->addStretch(1);
    l->addLayout(botoes);
    // A cell is painted red when the shown side's coverage flag is not "0": ExCobertoC when
    // Credenciada is checked, ExCobertoP otherwise. A cell with no field or dataset keeps the
    // default colour.
    DBGridExamPre->SetOnDrawDataCell([this](db::Field* campo) -> QColor {
        if (!campo || !campo->DataSet())
            return {};
        const QString flag = RadioBCredenciada->isChecked() ? QStringLiteral("ExCobertoC") : QStringLiteral("ExCobertoP");
        return campo->DataSet()->FieldByName(flag).AsString() != QLatin1String("0") ? QColor(Qt::red) : QColor();
    });
    on(RadioBCredenciada, &QRadioButton::clicked, &TFrmPrestadora::RadioBCredenciadaClick);
    on(RadioBPrestadora, &QRadioButton::clicked, &TFrmPrestadora::RadioBCredenciadaClick);
    // textEdited fires only for user typing, not for setText.
    on(EdBuscaExamPre, &QLineEdit::textEdited, &TFrmPrestadora::EdBuscaExamPreChange);
    on(BtnNovoExamPre, &QPushButton::clicked, &TFrmPrestadora::BtnNovoExamPreClick);
    on(BtnExcluiExamPre, &QPushButton::clicked, &TFrmPrestadora::BtnExcluiExamPreClick);
}

void TFrmPrestadora::FormShow() {
    ui::WaitCursor espera;
    common::Sessao& s = sessao();
    db::Table& p = tabela();
    if (p.State() == db::dsInsert) {
        // The provisional code, reserved with the current time, lets detail rows be keyed before
        // the real number is known. previa_ is only the number shown to the user; VerificaGravacao
        // takes the final one.
        provisorio_ = ReservaCodigoProvisorio(s.Banco(), s.Relogio().now().time());
        previa_ = ProximoCodigoPrestadora(s);
        p[QStringLiteral("CodPrestadora")].SetAsInteger(provisorio_);
        p[QStringLiteral("QtdeFContrato")].SetAsInteger(0);
        // Flag defaults for a new provider, each written as text.
        const std::pair<const char*, const char*> padroes[] = {
            {"Prestadora", "1"}, {"Credenciada", "0"}, {"Status", "0"},     {"TContrato", "0"},
            {"ExCobertoP", "1"}, {"ExCobertoC", "1"},  {"TipoPPRA", "0"},   {"TipoPCMSO", "0"},
            {"TipoFClinica", "0"}, {"TipoASO", "0"},   {"FClinicaExFisico", "1"}, {"TipoConfig", "0"},
            {"CfgAnamFam", "0"}, {"CfgAnamPes", "0"},  {"CfgAnamOcup", "0"}, {"CfgAnamOtor", "0"},
        };
        for (const auto& [campo, valor] : padroes)
            p[QString::fromLatin1(campo)].SetAsString(QString::fromLatin1(valor));
        EdCodPrestadora->setText(QString::number(previa_));
        // The details are ranged to the provisional code, so rows added now carry it until the
        // renumbering at save.
        abreDetalhes(provisorio_);
        try {
            CopiaCfgAtendimento();
        } catch (const db::EngineError& e) {
            // The provider is still created; "Configurar Atendimento" copies again while it has no rows.
            s.Contexto().messages.error(common::Mensagens::Titulo(), e.message());
        }
    } else {
        EdCodPrestadora->setText(p[QStringLiteral("CodPrestadora")].AsString());
        abreDetalhes(CodigoAtual());
    }
    FormCadastro::FormShow();
    // The NroDocto read at opening lets VerificaGravacao check only a CNPJ that was changed.
    doctoAbertura_ = p[QStringLiteral("NroDocto")].AsString();
    // A new record is judged by its preview code, because the provisional one is not the number it
    // will get. Code 1 is the installation's own provider.
    const int codigo = provisorio_ < 0 ? previa_ : CodigoAtual();
    DBCheckBFClinicaExFisico->setEnabled(ComboBTipoFClinica->currentIndex() == 0);
    EdUsuario->setText(common::NomeUsuarioCod(s, p[QStringLiteral("CodUsuario")].AsInteger()));
    const QString tipo = s.TbUsuarioConect[QStringLiteral("TipoUsuario")].AsString();
    // The Contract and Exams tabs show only for code 2 and above, and only to users of type "S" or
    // with a positive CContratoPrestado. Example: code 1 hides both tabs for every user.
    const bool contrato = codigo >= 2 && (tipo == QLatin1String("S") ||
                                          s.TbUsuarioConect[QStringLiteral("CContratoPrestado")].AsString().toInt() > 0);
    PageCPrestadora->SetTabVisible(1, contrato);
    PageCPrestadora->SetTabVisible(2, contrato);
    // Provider 1's flags cannot be changed. A new record whose preview is 1 is treated the same
    // way.
    DBCheckBPrestadora->setEnabled(codigo > 1);
    DBCheckBCredenciada->setEnabled(codigo > 1);
    Email->AtualizaBotao();
    HomePage->AtualizaBotao();
    // Provider 1's Fantasia is appended to the check box text. When there is no provider 1, the
    // box is disabled after DBCheckBPrestadoraClick, so that call cannot enable it again.
    const auto fantasia =
        s.Banco().select(QStringLiteral("SELECT Fantasia FROM PRESTADO WHERE CodPrestadora = 1")).rows;
    DBCheckBTipoConfig->setText(u("Usar configurações da") +
                                (fantasia.isEmpty() ? QString() : QStringLiteral(" ") + fantasia.first().first().toString().trimmed()));
    DBCheckBPrestadoraClick();
    if (fantasia.isEmpty())
        DBCheckBTipoConfig->setEnabled(false);
}

// Only a provider that is not the installation's own, acts as provider and does not borrow provider 1's
// configuration keeps one of its own.
void TFrmPrestadora::DBCheckBPrestadoraClick() {
    const bool prestadora = DBCheckBPrestadora->isEnabled() && marcado("Prestadora");
    DBCheckBTipoConfig->setEnabled(prestadora && DBCheckBPrestadora->isEnabled());
    const int codigo = provisorio_ < 0 ? previa_ : CodigoAtual();
    // Example: code 5 with an enabled Prestadora box, Prestadora "0" and TipoConfig "1" gives
    // propria true, and the configuration buttons, logos and layouts are enabled.
    const bool propria = codigo == 1 || (prestadora && !marcado("TipoConfig"));
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCfg_aten, BtnLogo, BtnLogo2, ComboBTipoPPRA, ComboBTipoPCMSO,
                                                      ComboBTipoASO, ComboBTipoFClinica})
        w->setEnabled(propria);
    // The clinical-exam check applies only to layout index 0 (Padrão) of the clinical form.
    DBCheckBFClinicaExFisico->setEnabled(propria && ComboBTipoFClinica->currentIndex() == 0);
}

void TFrmPrestadora::ComboBTipoFClinicaChange() {
    DBCheckBFClinicaExFisico->setEnabled(ComboBTipoFClinica->isEnabled() && ComboBTipoFClinica->currentIndex() == 0);
}

// Puts the provider in edit, copies the configuration rows for the current code, then refreshes
// the table so the new rows show.
void TFrmPrestadora::CopiaCfgAtendimento() {
    ui::WaitCursor espera;
    TabelaEmEdicao();
    registers::CopiaCfgAtendimento(sessao(), TbCfg_Aten, CodigoAtual());
    TbCfg_Aten.Refresh();
}

void TFrmPrestadora::BtnCfg_atenClick() {
    if (!TbCfg_Aten.Active())
        abreDetalhes(CodigoAtual());
    // Copies only into an empty configuration, so an existing one is never overwritten. The dialog
    // receives both the configuration table and the provider's data source.
    if (TbCfg_Aten.IsEmpty())
        CopiaCfgAtendimento();
    auto dialogo = ui::Form::create<TFrmCfg_aten>(context(), sessao(), TbCfg_Aten, DtsTabela);
    dialogo->ShowModal();
}

void TFrmPrestadora::BtnLogoClick(bool segundo) {
    // Edit mode is entered before the file is chosen. An empty choice, or no chooser set, leaves
    // the image as it is.
    TabelaEmEdicao();
    const QString arquivo = EscolheLogo ? EscolheLogo(this) : QString();
    if (arquivo.isEmpty())
        return;
    const QByteArray bytes = common::LeImagem(sessao(), arquivo);
    tabela()[QLatin1String(segundo ? "Logo2" : "Logo")].SetAsBytes(bytes);
}

void TFrmPrestadora::PageCPrestadoraChange(int pagina) {
    // The Contract page re-reads the Credenciada and Prestadora flags each time it is shown, since
    // they may have changed on the General page.
    if (pagina == 1) {
        const bool cred = marcado("Credenciada");
        const bool prest = marcado("Prestadora");
        common::HabilitaDBEdit(DBEdVlrCustoC, cred);
        DBCheckBExCobertoC->setEnabled(cred);
        DBRadioGTContrato->setEnabled(prest);
        DBCheckBExCobertoP->setEnabled(prest);
        if (prest) {
            DBRadioGTContratoChange();
        } else {
            for (ui::DBEdit* e : {DBEdVlrCobrado, DBEdVlrS_PPRA, DBEdQtdeFContrato})
                common::HabilitaDBEdit(e, false);
            LbGrauRisco->setVisible(false);
            DBGridGrauRisco->setVisible(false);
        }
        // Refreshes the bank line for the account currently chosen.
        DBLookupComboBancoCloseUp();
    } else if (pagina == 2) {
        // The Exams page opens its list lazily, on the first entry.
        abreExamPre();
    }
}

// For TContrato "2", the degree grid is shown. When it is empty and the provider is being edited,
// the four rows 1 to 4 are created with a value of 0. The scope guard clears criandoGraus_ even if
// a post throws.
void TFrmPrestadora::DBRadioGTContratoChange() {
    const int tipo = tabela()[QStringLiteral("TContrato")].AsString().toInt();
    const bool grau = tipo == 2;
    LbGrauRisco->setVisible(grau);
    DBGridGrauRisco->setVisible(grau);
    if (grau) {
        if (!TbParCobRi.Active())
            abreDetalhes(CodigoAtual());
        if (TbParCobRi.IsEmpty() && pendentePrestad(tabela())) {
            criandoGraus_ = true;
            const auto fim = qScopeGuard([this] { criandoGraus_ = false; });
            for (const char* g : {"1", "2", "3", "4"}) {
                TbParCobRi.Append();
                TbParCobRi[QStringLiteral("CodPrestadora")].SetAsInteger(CodigoAtual());
                TbParCobRi[QStringLiteral("GrauRisco")].SetAsString(QString::fromLatin1(g));
                TbParCobRi[QStringLiteral("VlrCobrado")].SetAsInteger(0);
                TbParCobRi.Post();
            }
            TbParCobRi.First();
        }
    }
    // Type 0 enables VlrCobrado, VlrS_PPRA and QtdeFContrato under the label "Valor com PPRA".
    // Type 2 disables VlrCobrado and keeps QtdeFContrato. Types 1 and 3 keep only VlrCobrado.
    common::HabilitaDBEdit(DBEdVlrCobrado, !grau);
    common::HabilitaDBEdit(DBEdVlrS_PPRA, tipo == 0);
    LbVlrCobrado->setText(tipo == 0 ? u("Valor com PPRA") : u("Valor cobrado"));
    common::HabilitaDBEdit(DBEdQtdeFContrato, tipo == 0 || tipo == 2);
}

void TFrmPrestadora::DBEdDiaVencimentoExit() {
    // An invalid day keeps the focus and selects the text before the message is shown.
    if (!DiaVencimentoValido(DBEdDiaVencimento->text())) {
        DBEdDiaVencimento->setFocus();
        DBEdDiaVencimento->selectAll();
        sessao().Msg().MsgAbortaUsuario(u("Dia de Vencimento inválido. Favor verificar !"));
    }
}

// Shows the bank line for the provider's CodCtaInt. An empty account, or one not found, clears the
// label. Locate moves the cursor of the session's shared TbCtaBancoAux.
void TFrmPrestadora::DBLookupComboBancoCloseUp() {
    db::Table& contas = sessao().Financeiro().TbCtaBancoAux;
    if (!contas.Active())
        contas.Open();
    const QVariant conta = tabela()[QStringLiteral("CodCtaInt")].Value();
    if (conta.isNull() || !contas.Locate(QStringLiteral("CodCtaInt"), {conta})) {
        LbBanco->clear();
        return;
    }
    LbBanco->setText(LinhaContaBanco(contas));
}

void TFrmPrestadora::abreExamPre() {
    // The exam cache is opened once per showing, bound to the current code; FormClose resets the
    // flag. Later calls only redo the filter, the radio buttons and the columns.
    if (!examesAbertos_) {
        QryExamPre.ParamByName(QStringLiteral("COD")).SetAsInteger(CodigoAtual());
        CdsExamPre.Open();
        examesAbertos_ = true;
    }
    db::Table& exames = sessao().Catalogos().TbExames;
    if (!exames.Active())
        exames.Open();
    // Its own filter, whatever another form left (the clinical exam is never priced here).
    if (exames.Filter() != QLatin1String("CodExame > '0'") || !exames.Filtered()) {
        exames.SetFilter(QStringLiteral("CodExame > '0'"));
        exames.SetFiltered(true);
    }
    const bool cred = marcado("Credenciada");
    const bool prest = marcado("Prestadora");
    RadioBCredenciada->setEnabled(cred);
    RadioBPrestadora->setEnabled(prest);
    // When both flags are marked, Credenciada is the one selected.
    if (cred)
        RadioBCredenciada->setChecked(true);
    else if (prest)
        RadioBPrestadora->setChecked(true);
    colunasExamPre();
    habilitaExames();
}

void TFrmPrestadora::habilitaExames() {
    // Novo needs either flag. Excluir also needs a row. Without either flag the grid is read-only.
    const bool novo = marcado("Credenciada") || marcado("Prestadora");
    BtnNovoExamPre->setEnabled(novo);
    BtnExcluiExamPre->setEnabled(novo && CdsExamPre.Active() && !CdsExamPre.IsEmpty());
    DBGridExamPre->SetReadOnly(!novo);
}

void TFrmPrestadora::colunasExamPre() {
    // The columns follow the radio button: cost and ExCobertoC for the accredited side, the sale
    // value VlrCustoP and ExCobertoP otherwise.
    const bool cred = RadioBCredenciada->isChecked();
    DBGridExamPre->SetColumns({{QStringLiteral("Descricao"), u("Exame"), 320, true},
                               {cred ? QStringLiteral("VlrCustoC") : QStringLiteral("VlrCustoP"),
                                cred ? u("Vlr. Custo") : u("Vlr. Venda"), 110},
                               {cred ? QStringLiteral("ExCobertoC") : QStringLiteral("ExCobertoP"), u("Coberto"), 70,
                                false, true}});
}

void TFrmPrestadora::RadioBCredenciadaClick() { colunasExamPre(); }

void TFrmPrestadora::EdBuscaExamPreChange(const QString& texto) {
    // A partial, case-insensitive search on the description. Empty text leaves the cursor where it
    // is.
    if (CdsExamPre.Active() && !texto.isEmpty())
        CdsExamPre.Locate(QStringLiteral("Descricao"), {texto}, db::loCaseInsensitive | db::loPartialKey);
}

void TFrmPrestadora::AplicaExamPre() {
    if (!CdsExamPre.Active())
        return;
    // A pending row is posted first, so it is included in ChangeCount. Updates are applied only
    // when there are cached changes.
    if (pendentePrestad(CdsExamPre))
        CdsExamPre.Post();
    if (CdsExamPre.ChangeCount() > 0)
        CdsExamPre.ApplyUpdates();  // a refusal keeps every cached change and reaches the user as it is
}

void TFrmPrestadora::BtnNovoExamPreClick() {
    common::Sessao& s = sessao();
    if (!CdsExamPre.Active())
        abreExamPre();
    // Any result other than 1 counts as a cancelled search.
    if (common::PesquisaTabela(s, s.Catalogos().TbExames, 13, u("Exames"), QStringLiteral("Descricao"), QStringLiteral("CodExame")) != 1)
        return;
    const int exame = s.Catalogos().TbExames[QStringLiteral("CodExame")].AsInteger();
    // An exam already priced for this provider just becomes the current row, so no duplicate key
    // is inserted.
    if (CdsExamPre.Locate(QStringLiteral("CodExame"), {exame}))
        return;
    {
        // incluindoExame_ lets the BeforeInsert hook accept the row. The guard clears it even if a
        // step throws.
        incluindoExame_ = true;
        const auto fim = qScopeGuard([this] { incluindoExame_ = false; });
        CdsExamPre.Append();
        CdsExamPre[QStringLiteral("CodPrestadora")].SetAsInteger(CodigoAtual());
        CdsExamPre[QStringLiteral("CodExame")].SetAsInteger(exame);
        CdsExamPre[QStringLiteral("Descricao")].SetAsString(s.Catalogos().TbExames[QStringLiteral("Descricao")].AsString());
        const db::Field& custo = s.Catalogos().TbExames[QStringLiteral("VlrCusto")];
        // Both prices start from the catalog's VlrCusto, and both coverage flags start at "0".
        CdsExamPre[QStringLiteral("VlrCustoP")].SetValue(custo.Value());
        CdsExamPre[QStringLiteral("VlrCustoC")].SetValue(custo.Value());
        common::AplicaPadroes(s, CdsExamPre, {.valores = {{"ExCobertoP", "0"}, {"ExCobertoC", "0"}}, .dtaCad = true});
        CdsExamPre.Post();
    }
    // The new row is applied at once. The cache is then reopened, so the list shows the stored
    // rows, and the cursor returns to the new exam.
    AplicaExamPre();
    CdsExamPre.Close();
    QryExamPre.ParamByName(QStringLiteral("COD")).SetAsInteger(CodigoAtual());
    CdsExamPre.Open();
    CdsExamPre.Locate(QStringLiteral("CodExame"), {exame});
    habilitaExames();
}

void TFrmPrestadora::BtnExcluiExamPreClick() {
    if (!CdsExamPre.Active() || CdsExamPre.IsEmpty())
        return;
    if (!sessao().Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        return;
    // The delete stays in the cache until AplicaExamPre sends it, at the next new exam or at save.
    CdsExamPre.Delete();
    habilitaExames();
}

void TFrmPrestadora::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& p = tabela();
    common::ValidaCampoObrig(s, DBEdNome, u("do Nome."));
    // The CNPJ heads every document and goes into the bank files: a number typed is checked; one stored as it
    // was (even a wrong one) blocks no other edit.
    const QString cnpj = p[QStringLiteral("NroDocto")].AsString().trimmed();
    // The CNPJ is checked only when it is not empty, not all zeros and differs from its value at
    // opening. Example: "00000000000000", or an unchanged stored number, is not validated.
    if (!cnpj.isEmpty() && cnpj != QString(cnpj.size(), QLatin1Char('0')) && cnpj != doctoAbertura_.trimmed()) {
        PageCPrestadora->SetActivePageIndex(0);
        if (auto* campo = findChild<QWidget*>(QStringLiteral("DBEdNroDocto")))
            campo->setFocus();
        s.Msg().ValidaCNPJ(cnpj);
    }
    // A provider not marked as Prestadora cannot borrow provider 1's configuration, so TipoConfig
    // is reset to "0".
    if (!marcado("Prestadora"))
        p[QStringLiteral("TipoConfig")].SetAsString(QStringLiteral("0"));
    const int codigo = provisorio_ < 0 ? previa_ : CodigoAtual();
    // Code 1 skips every contract check.
    if (codigo != 1) {
        // Each refusal switches to the Contract page and focuses the offending field before
        // showing the message.
        const auto recusa = [&](QWidget* campo, const QString& mensagem) {
            PageCPrestadora->SetActivePageIndex(1);
            if (campo)
                campo->setFocus();
            s.Msg().MsgAbortaUsuario(mensagem);
        };
        if (p[QStringLiteral("DiaVencimento")].AsInteger() < 1)
            recusa(DBEdDiaVencimento, u("é obrigatório o preenchimento do Dia do Vencimento."));
        if (marcado("Prestadora")) {
            const QString tipo = p[QStringLiteral("TContrato")].AsString();
            // cobrado means VlrCobrado is above zero.
            const bool cobrado = p[QStringLiteral("VlrCobrado")].AsCurrency() > db::Currency();
            if (tipo == QLatin1String("0")) {
                if (!cobrado)
                    recusa(DBEdVlrCobrado, u("é obrigatório o preenchimento do Valor Cobrado com PPRA."));
                if (!(p[QStringLiteral("VlrS_PPRA")].AsCurrency() > db::Currency()))
                    recusa(DBEdVlrS_PPRA, u("é obrigatório o preenchimento do Valor Cobrado sem PPRA."));
            } else if ((tipo == QLatin1String("1") || tipo == QLatin1String("3")) && !cobrado) {
                recusa(DBEdVlrCobrado, u("é obrigatório o preenchimento do Valor Cobrado."));
            }
        }
        if (p[QStringLiteral("TContrato")].AsString() == QLatin1String("2") && TbParCobRi.Active()) {
            if (pendentePrestad(TbParCobRi))
                TbParCobRi.Post();
            // Every degree row needs at least 1.0. The loop leaves TbParCobRi's cursor at its end.
            for (TbParCobRi.First(); !TbParCobRi.Eof(); TbParCobRi.Next())
                if (TbParCobRi[QStringLiteral("VlrCobrado")].AsCurrency() < db::Currency::fromDouble(1.0))
                    recusa(DBGridGrauRisco, u("operação abortada. Ainda falta preencher o Valor Cobrado da Empresa "
                                              "por Grau Risco."));
        }
    }
    // Exam changes are applied before the provider's own post.
    AplicaExamPre();
    p[QStringLiteral("DtaAlt")].SetAsDateTime(s.Relogio().now());
    // Blank observation text is never saved. A new row is cancelled, and an existing one is
    // cancelled and then deleted, which removes the stored observation.
    if (pendentePrestad(TbPrestObs)) {
        if (TbPrestObs[QStringLiteral("Obs")].AsString().trimmed().isEmpty()) {
            const bool existia = TbPrestObs.State() == db::dsEdit;
            TbPrestObs.Cancel();
            if (existia)
                TbPrestObs.Delete();
        } else {
            TbPrestObs.Post();
        }
    }
    // The remaining detail edits are posted so they go with the provider's save.
    for (db::Table* t : {&TbParCobRi, &TbCfg_Aten})
        if (t->Active() && pendentePrestad(*t))
            t->Post();
    if (provisorio_ < 0) {
        // The number is taken now, not at opening: another workstation may have saved a provider meanwhile.
        const int atual = CodigoAtual();
        const int definitivo = ProximoCodigoPrestadora(s);
        RenumeraPrestadora(s, p, atual, definitivo);
        p[QStringLiteral("CodPrestadora")].SetAsInteger(definitivo);
        // Example: the preview was 12 and another station saved 12 meanwhile, so the record is
        // saved as 13 and the user is told about both numbers.
        if (definitivo != previa_)
            s.Msg().MsgUsuario(u("o código %1 foi gravado por outra estação enquanto este registro era preenchido. "
                                 "O registro será gravado com o código %2.")
                                   .arg(previa_)
                                   .arg(definitivo));
        previa_ = definitivo;
        EdCodPrestadora->setText(QString::number(definitivo));
    }
}

// Runs after the base close. Pending detail edits are cancelled and the details closed. Resetting
// examesAbertos_ makes the next abreExamPre bind the code again.
void TFrmPrestadora::FormClose() {
    FormCadastro::FormClose();
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbPrestObs, &TbParCobRi, &TbCfg_Aten, &CdsExamPre}) {
        try {
            if (t->Active() && pendentePrestad(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the provider's detail tables on close");
        }
    }
    examesAbertos_ = false;
}

}  // namespace registers

/*
 * Implements the users register form, whose widgets are all built by MontaControles: a top panel
 * and three pages, general rights, doctor data with a per-exam price list and a signature picture,
 * and complementary clinic and commission data. Most controls are bound to the users table through
 * DtsTabela. The per-exam prices live in a separate client data set fed by QryUsuPgto for the
 * current user's code, and any edit, delete or insert there first puts the user row into edit
 * through mestreEmEdicao, so the user's save path handles them. FormShow seeds a new row and
 * decides which pages show, and the habilita methods recompute from field values which controls
 * are enabled. VerificaGravacao checks the login's uniqueness, clears doctor-only fields for
 * non-doctors, applies pending price lines and only then draws the user's sequence number.
 */
#include "catalogs/UUsuario.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/UAltSenh.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Permissoes.h"
#include "common/RightsColumns.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Currency.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"

namespace catalogs {

namespace {

using common::u;

// True while the data set holds an unposted insert or edit; used both for the user row (the extra
// pages stay hidden) and for the price lines (posted before they are applied).
bool pendenteUsuario(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Tab indexes of PageControl1, in the order MontaControles adds the pages; SetTabVisible and
// PageControl1Change rely on that order.
enum Pagina { PagGeral = 0, PagMedico = 1, PagComplemento = 2 };

// A combo storing one of `valores` for the item chosen.
ui::DBComboBox* comboValores(db::DataSource* fonte, const QString& campo, const QStringList& itens,
                             const QStringList& valores, QWidget* pai) {
    auto* c = new ui::DBComboBox(pai);
    // Values are set before the items and the field binding; in the user type combo, choosing
    // "Médico" (item 1) stores "M".
    c->Values = valores;
    c->SetItems(itens);
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    return c;
}

// Default for EscolheImagem: an open dialog filtered to picture extensions plus a catch-all
// filter; a cancelled dialog returns an empty string, which BtnCapturarClick treats as nothing
// chosen.
QString abrePicture(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, u("Abrir"), QString(),
                                        u("Imagens (*.jpg *.jpeg *.bmp *.png *.gif *.ico);;Todos (*)"));
}

}  // namespace

// Wires the price-list chain QryUsuPgto (on the session's connection) to CdsUsuPgto to DtsUsuPgto
// and installs its hooks; no widget exists yet, so a hook that touches a button checks it for
// null.
TFrmUsuarios::TFrmUsuarios(ui::Context& context, common::Sessao& sessao)
    : common::FormCadastro(context, sessao, QStringLiteral("FrmUsuarios"), sessao.TbUsuarios, u("Usuário")),
      QryUsuPgto(&sessao.DBConecDBVesk), DtsUsuPgto(&CdsUsuPgto), EscolheImagem(&abrePicture) {
    // Defaults for a new user row: a plain user ("U"), not deactivated (Status "N"), no doctor
    // flags, MedPgto "0" and signature off (Assinatura "1", since its check box stores "0" when
    // checked).
    Padroes = {.valores = {{"Status", "N"}, {"TipoUsuario", "U"}, {"TipoRCC", "0"}, {"UsuarioC", "1"}, {"MedCoord", "N"},
                           {"MedExam", "N"}, {"MedFono", "N"}, {"Vendedor", "N"}, {"MedPgto", "0"}, {"Assinatura", "1"}},
               .dtaCad = true};
    QryUsuPgto.Name = QStringLiteral("QryUsuPgto");
    // One user's price lines joined to the exam description, sorted by it for the grid and the
    // search box; abreListaPrecos fills the parameter.
    QryUsuPgto.SQL << QStringLiteral(
        "select USUPGTO.CODUSUARIO, USUPGTO.CODEXAME, USUPGTO.VLRINTERNO, USUPGTO.VLREXTERNO, USUPGTO.DTACAD, "
        "EXAMES.DESCRICAO from USUPGTO inner join EXAMES on (EXAMES.CODEXAME = USUPGTO.CODEXAME) "
        "where USUPGTO.CODUSUARIO = :CODUSUARIO order by EXAMES.DESCRICAO");
    CdsUsuPgto.Name = QStringLiteral("CdsUsuPgto");
    CdsUsuPgto.SetSource(&QryUsuPgto);
    // Changes are written to UsuPgto, each line identified by the user and exam codes;
    // BtnNovoPgtoClick keeps one line per exam by locating the exam before appending.
    CdsUsuPgto.UpdateTable = QStringLiteral("UsuPgto");
    CdsUsuPgto.UpdateKeyFields = QStringLiteral("CodUsuario;CodExame");
    // A price line is part of the user: changing or deleting one edits the user row (its rule, its right).
    CdsUsuPgto.BeforeEdit = CdsUsuPgto.BeforeDelete = [this](db::DataSet&) { mestreEmEdicao(); };
    // Lines are added only through "&Novo", which picks the exam.
    CdsUsuPgto.BeforeInsert = [this](db::DataSet&) {
        // Any insert not started by BtnNovoPgtoClick is cancelled by throwing ui::Abort.
        if (!incluindoPreco_)
            throw ui::Abort();
        mestreEmEdicao();
    };
    // Keeps Excluir enabled only while there is a line to delete; the null check covers scrolls
    // that happen before montaMedico creates the button.
    CdsUsuPgto.AfterScroll = CdsUsuPgto.AfterDelete = [this](db::DataSet&) {
        if (BtnExcluiPgto)
            BtnExcluiPgto->setEnabled(CdsUsuPgto.Active() && !CdsUsuPgto.IsEmpty());
    };
}

// Decided by the logged-in user's row in TbUsuarioConect, not by the row being edited; "S" is what
// the type combo stores for Supervisor.
bool TFrmUsuarios::supervisor() const {
    return sessao().TbUsuarioConect[QStringLiteral("TipoUsuario")].AsString() == QLatin1String("S");
}

// True when the row shown is the logged-in user's own; an inserted row never counts, even if its
// provisional code matched.
bool TFrmUsuarios::linhaPropria() const {
    return tabela().State() != db::dsInsert &&
           tabela()[QStringLiteral("CodUsuario")].AsInteger() ==
               sessao().TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
}

// Enters edit only from browse; an insert or edit already under way is left alone, so calling it
// again changes nothing.
void TFrmUsuarios::mestreEmEdicao() {
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
}

void TFrmUsuarios::MontaControles() {
    // Key preview lets FormKeyDown see Enter before the focused editor does.
    SetKeyPreview(true);
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);

    auto* topo = new QWidget(Painel());
    topo->setObjectName(QStringLiteral("PanelTopo"));
    ui::ControlBuilder b(topo, &DtsTabela);
    DBEdCodUsuario = b.field(QStringLiteral("CodUsuario"), QStringLiteral("DBEdCodUsuario")).label(u("Código")).width(6).as<ui::DBEdit>();
    // The code is drawn by GeraNroSeq on save, so it is never typed.
    common::HabilitaDBEdit(DBEdCodUsuario, false);
    DBEdUsuario = b.field(QStringLiteral("Usuario"), QStringLiteral("DBEdUsuario")).label(u("Usuário (login)")).as<ui::DBEdit>();
    DBEdUsuario->UpperCase = true;
    b.row();
    DBEdNome = b.field(QStringLiteral("Nome"), QStringLiteral("DBEdNome")).label(u("Nome Completo")).span(-1).as<ui::DBEdit>();
    b.row();
    QGridLayout* g = b.grid();
    // rowCount() is the row after those the builder filled, so the four hand-placed widgets share
    // one new row.
    const int linha = g->rowCount();
    ComboBTipoUsuario = comboValores(&DtsTabela, QStringLiteral("TipoUsuario"), {u("Usuário"), u("Médico"), u("Supervisor")},
                                     {QStringLiteral("U"), QStringLiteral("M"), QStringLiteral("S")}, topo);
    ComboBTipoUsuario->setObjectName(QStringLiteral("ComboBTipoUsuario"));
    auto* lTipo = new QLabel(u("Tipo Usuário"), topo);
    lTipo->setBuddy(ComboBTipoUsuario);
    const QStringList tratamentos{u("Dr."), u("Dra."), u("Sr."), u("Sra."), u("Stra.")};
    // Tratamento stores the caption itself: items and values are the same list.
    DBComboBTratamento = comboValores(&DtsTabela, QStringLiteral("Tratamento"), tratamentos, tratamentos, topo);
    DBComboBTratamento->setObjectName(QStringLiteral("DBComboBTratamento"));
    auto* lTrat = new QLabel(u("Tratamento"), topo);
    lTrat->setBuddy(DBComboBTratamento);
    g->addWidget(lTipo, linha, 0);
    g->addWidget(ComboBTipoUsuario, linha, 1);
    g->addWidget(lTrat, linha, 2);
    g->addWidget(DBComboBTratamento, linha, 3);
    g->setColumnStretch(4, 1);  // the controls keep to their labels
    layout->addWidget(topo);

    PageControl1 = new ui::PageControl(Painel());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Pages are added in Pagina order; each monta method connects its own page's signals.
    montaGeral(PageControl1->AddPage(QStringLiteral("Geral")));
    montaMedico(PageControl1->AddPage(u("Médico")));
    montaComplemento(PageControl1->AddPage(QStringLiteral("Complemento")));
    layout->addWidget(PageControl1, 1);

    setTabOrder(DBEdUsuario, DBEdNome);
    setTabOrder(DBEdNome, ComboBTipoUsuario);
    setTabOrder(ComboBTipoUsuario, DBComboBTratamento);
    setTabOrder(DBComboBTratamento, PageControl1);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { run([&] { PageControl1Change(p); }); });
    // habilitaSenha follows every state change of the user row, so the password button greys out
    // as soon as an edit starts.
    connect(&DtsTabela, &db::DataSource::stateChanged, this, [this] { habilitaSenha(); });
}

void TFrmUsuarios::montaGeral(QWidget* pagina) {
    auto* layout = new QHBoxLayout(pagina);
    auto* grupoModulos = new QGroupBox(u("Controle de Acesso aos Modulos"), pagina);
    auto* lm = new QVBoxLayout(grupoModulos);
    RadioGModulos = new QListWidget(grupoModulos);
    RadioGModulos->setObjectName(QStringLiteral("RadioGModulos"));
    // One list line per rights module, in rightsModules() order; RadioGModulosClick maps the row
    // back by the same index.
    for (const common::RightsModule& m : common::rightsModules())
        RadioGModulos->addItem(m.caption);
    RadioGModulos->setMinimumWidth(300);
    lm->addWidget(RadioGModulos);
    layout->addWidget(grupoModulos, 1);

    auto* direita = new QVBoxLayout;
    DBRadioGAcesso = new ui::DBRadioGroup(u("Acesso Permitido"), pagina);
    DBRadioGAcesso->setObjectName(QStringLiteral("DBRadioGAcesso"));
    // Levels 0 to 4 are stored as digit strings in whichever module column is bound; FormShow
    // seeds new rows with "0" in every module column.
    DBRadioGAcesso->SetItems({u("Nenhum"), u("Somente Ler"), u("Ler e Editar"), u("Ler, Editar e Incluir"), u("Completo")},
                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4")});
    // Only the source is set here: RadioGModulosClick picks the field per module.
    DBRadioGAcesso->SetDataSource(&DtsTabela);
    direita->addWidget(DBRadioGAcesso);
    DBCheckBStatus = new ui::DBCheckBox(u("Usuário Desativado"), &DtsTabela, QStringLiteral("Status"),
                                        QStringLiteral("S"), QStringLiteral("N"), pagina);
    DBCheckBStatus->setObjectName(QStringLiteral("DBCheckBStatus"));
    direita->addWidget(DBCheckBStatus);
    BtnAltSenha = ui::namedButton(u("Alterar &Senha"), QStringLiteral("BtnAltSenha"), pagina);
    direita->addWidget(BtnAltSenha);
    auto* datas = new QWidget(pagina);
    ui::ControlBuilder b(datas, &DtsTabela);
    DBEdDtaAlt = b.field(QStringLiteral("DtaAlt"), QStringLiteral("DBEdDtaAlt")).label(u("Alteração")).as<ui::DBEdit>();
    b.row();
    DBEdDtaCad = b.field(QStringLiteral("DtaCad"), QStringLiteral("DBEdDtaCad")).label(u("Cadastro")).as<ui::DBEdit>();
    // Both dates are shown only; VerificaGravacao stamps DtaAlt.
    common::HabilitaDBEdit(DBEdDtaAlt, false);
    common::HabilitaDBEdit(DBEdDtaCad, false);
    direita->addWidget(datas);
    direita->addStretch(1);
    layout->addLayout(direita);

    connect(RadioGModulos, &QListWidget::currentRowChanged, this, [this](int l) { RadioGModulosClick(l); });
    on(BtnAltSenha, &QPushButton::clicked, &TFrmUsuarios::BtnAltSenhaClick);
    setTabOrder(RadioGModulos, DBRadioGAcesso);
    setTabOrder(DBRadioGAcesso, DBCheckBStatus);
    setTabOrder(DBCheckBStatus, BtnAltSenha);
}

void TFrmUsuarios::montaMedico(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    auto* cima = new QWidget(pagina);
    ui::ControlBuilder b(cima, &DtsTabela);
    QGridLayout* g = b.grid();
    // Makes an S/N check box for one doctor flag on the upper grid; the caller places it.
    const auto check = [&](const char* campo, const char* nome, const char* caption) {
        auto* c = new ui::DBCheckBox(u(caption), &DtsTabela, u(campo), QStringLiteral("S"), QStringLiteral("N"), cima);
        c->setObjectName(u(nome));
        return c;
    };
    DBCheckBMedCoord = check("MedCoord", "DBCheckBMedCoord", "Médico Coordenador");
    DBCheckBMedExam = check("MedExam", "DBCheckBMedExam", "Médico Examinador");
    DBCheckBMedFono = check("MedFono", "DBCheckBMedFono", "Fonoaudiólogo");
    g->addWidget(DBCheckBMedCoord, 0, 1);
    g->addWidget(DBCheckBMedExam, 0, 2);
    g->addWidget(DBCheckBMedFono, 0, 3);
    b.row();
    b.row();
    DBEdRCC = b.field(QStringLiteral("RCC"), QStringLiteral("DBEdRCC")).label(u("Nº CRM / CRFa")).as<ui::DBEdit>();
    // The builder put the CRM label and edit on the last row; the RCC type combo joins that row in
    // column 2.
    const int linhaRcc = g->rowCount() - 1;
    ComboBTipoRCC = new ui::DBComboBox(&DtsTabela, QStringLiteral("TipoRCC"), {u("Definitivo"), u("Provisório")}, 0, cima);
    ComboBTipoRCC->setObjectName(QStringLiteral("ComboBTipoRCC"));
    g->addWidget(ComboBTipoRCC, linhaRcc, 2);
    b.row();
    DBEdRCC2 = b.field(QStringLiteral("RCC2"), QStringLiteral("DBEdRCC2")).label(u("Nº CRM Trabalho")).as<ui::DBEdit>();
    b.row();
    DBEdNIT = b.field(QStringLiteral("NIT"), QStringLiteral("DBEdNIT")).label(u("NIT (PIS/PASEP)")).mask(QStringLiteral("999.99999.99-9;0; ")).as<ui::DBEdit>();
    b.row();
    const int linhaPgto = g->rowCount();
    // habilitaMedico reads "1" as Valor Fixo and "2" as Valor por Exame, matching the item order;
    // Padroes starts new rows at "0".
    ComboBMedPgto = new ui::DBComboBox(&DtsTabela, QStringLiteral("MedPgto"),
                                       {u("Não Aplicável"), u("Valor Fixo (Mensal)"), u("Valor por Exame")}, 0, cima);
    ComboBMedPgto->setObjectName(QStringLiteral("ComboBMedPgto"));
    auto* lPgto = new QLabel(u("Pagamento"), cima);
    lPgto->setBuddy(ComboBMedPgto);
    g->addWidget(lPgto, linhaPgto, 0);
    g->addWidget(ComboBMedPgto, linhaPgto, 1);
    b.row();
    DBEdVlrMedico = b.field(QStringLiteral("VlrMedico"), QStringLiteral("DBEdVlrMedico")).label(u("Valor Fixo")).width(12).as<ui::DBEdit>();
    DBEdVlrMedico->DecimalComma = true;
    b.row();
    layout->addWidget(cima);

    auto* precos = new QGroupBox(u("Valor por Exame"), pagina);
    auto* lp = new QGridLayout(precos);
    EditBuscaPgto = new QLineEdit(precos);
    EditBuscaPgto->setObjectName(QStringLiteral("EditBuscaPgto"));
    EditBuscaPgto->setPlaceholderText(QStringLiteral("pesquisa"));
    DBGridUsuPgto = new ui::DBGrid(&DtsUsuPgto, precos);
    DBGridUsuPgto->setObjectName(QStringLiteral("DBGridUsuPgto"));
    DBGridUsuPgto->SetColumns({{QStringLiteral("DESCRICAO"), u("Descrição"), 220, true},
                               {QStringLiteral("CODEXAME"), QStringLiteral("Codigo"), 60, true},
                               {QStringLiteral("VLRINTERNO"), QStringLiteral("Valor Interno"), 90},
                               {QStringLiteral("VLREXTERNO"), QStringLiteral("Valor Externo"), 90},
                               {QStringLiteral("DTACAD"), QStringLiteral("Cadastro"), 80, true}});
    // Editable so the internal and external values can be typed in the grid; such an edit puts the
    // user row into edit through BeforeEdit.
    DBGridUsuPgto->SetReadOnly(false);
    DBGridUsuPgto->setMinimumHeight(140);
    BtnNovoPgto = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNovoPgto"), precos);
    BtnExcluiPgto = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExcluiPgto"), precos);
    lp->addWidget(EditBuscaPgto, 0, 0);
    lp->addWidget(DBGridUsuPgto, 1, 0, 3, 1);
    lp->addWidget(BtnNovoPgto, 1, 1);
    lp->addWidget(BtnExcluiPgto, 2, 1);
    layout->addWidget(precos, 1);

    auto* assinatura = new QHBoxLayout;
    // Checked stores "0", which habilitaAssinatura reads as the signature being in use.
    DBCheckBAssinatura = new ui::DBCheckBox(u("Usar Assinatura Digital"), &DtsTabela, QStringLiteral("Assinatura"),
                                            QStringLiteral("0"), QStringLiteral("1"), pagina);
    DBCheckBAssinatura->setObjectName(QStringLiteral("DBCheckBAssinatura"));
    BtnCapturar = ui::namedButton(QStringLiteral("Capturar"), QStringLiteral("BtnCapturar"), pagina);
    DBImgAssinatura = new ui::DBImage(&DtsTabela, QStringLiteral("ImgAssinatura"), pagina);
    DBImgAssinatura->setObjectName(QStringLiteral("DBImgAssinatura"));
    DBImgAssinatura->setFixedSize(220, 70);
    DBImgAssinatura->setFrameShape(QFrame::Box);
    DBImgAssinatura->setAutoFillBackground(true);
    assinatura->addWidget(DBCheckBAssinatura);
    assinatura->addWidget(BtnCapturar);
    assinatura->addWidget(DBImgAssinatura);
    assinatura->addStretch(1);
    layout->addLayout(assinatura);

    // Picking a pay type reruns habilitaMedico, which may open the price list.
    on(ComboBMedPgto, &ui::DBComboBox::userChanged, [this] { habilitaMedico(); });
    // The signature box is re-evaluated on data changes of the user row as well as on toggling its
    // check box.
    on(&DtsTabela, &db::DataSource::dataChanged, [this] { habilitaAssinatura(); });
    on(DBCheckBAssinatura, &QCheckBox::toggled, [this] { habilitaAssinatura(); });
    on(BtnCapturar, &QPushButton::clicked, &TFrmUsuarios::BtnCapturarClick);
    on(BtnNovoPgto, &QPushButton::clicked, &TFrmUsuarios::BtnNovoPgtoClick);
    on(BtnExcluiPgto, &QPushButton::clicked, &TFrmUsuarios::BtnExcluiPgtoClick);
    // Moves to the first line whose description starts with the typed text, ignoring case; an
    // empty box leaves the cursor where it is.
    on(EditBuscaPgto, &QLineEdit::textEdited, [this](const QString& texto) {
        if (CdsUsuPgto.Active() && !texto.isEmpty())
            CdsUsuPgto.Locate(QStringLiteral("DESCRICAO"), {texto}, db::loCaseInsensitive | db::loPartialKey);
    });
}

void TFrmUsuarios::montaComplemento(QWidget* pagina) {
    ui::ControlBuilder b(pagina, &DtsTabela);
    QGridLayout* g = b.grid();
    DBCheckBUsuarioC = new ui::DBCheckBox(u("Usuário Credenciada"), &DtsTabela, QStringLiteral("UsuarioC"),
                                          QStringLiteral("0"), QStringLiteral("1"), pagina);
    DBCheckBUsuarioC->setObjectName(QStringLiteral("DBCheckBUsuarioC"));
    g->addWidget(DBCheckBUsuarioC, 0, 1, 1, -1);
    b.row();
    b.row();
    DBEdCodCredenciada = b.field(QStringLiteral("CodCredenciada"), QStringLiteral("DBEdCodCredenciada"))
                             .label(QStringLiteral("Credenciada")).width(8).as<ui::DBEdit>();
    // As on the doctor page, the search button and the name box join the row the builder just
    // filled.
    const int linha = g->rowCount() - 1;
    BtnBuscaCredenciada = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBuscaCredenciada"), pagina);
    BtnBuscaCredenciada->setFocusPolicy(Qt::NoFocus);
    EditNomeCredenciada = new QLineEdit(pagina);
    EditNomeCredenciada->setObjectName(QStringLiteral("EditNomeCredenciada"));
    // The name is shown only and bound to no field; the lookups fill it.
    common::HabilitaDBEdit(EditNomeCredenciada, false);
    EditNomeCredenciada->setMinimumWidth(300);
    g->addWidget(BtnBuscaCredenciada, linha, 2);
    g->addWidget(EditNomeCredenciada, linha, 3);
    b.row();
    DBCheckBVendedor = new ui::DBCheckBox(QStringLiteral("Vendedor"), &DtsTabela, QStringLiteral("Vendedor"),
                                          QStringLiteral("S"), QStringLiteral("N"), pagina);
    DBCheckBVendedor->setObjectName(QStringLiteral("DBCheckBVendedor"));
    g->addWidget(DBCheckBVendedor, g->rowCount(), 1, 1, -1);
    b.row();
    b.row();
    DBEdPctComissao = b.field(QStringLiteral("PctComissao"), QStringLiteral("DBEdPctComissao"))
                          .label(u("% Comissão")).width(8).as<ui::DBEdit>();
    DBEdPctComissao->DecimalComma = true;
    // A stretch row below the last field keeps the controls at the top.
    g->setRowStretch(g->rowCount(), 1);
    g->setColumnStretch(4, 1);

    on(DBCheckBUsuarioC, &QCheckBox::toggled, [this] { habilitaComplemento(); });
    on(DBCheckBVendedor, &QCheckBox::toggled, [this] { habilitaComplemento(); });
    on(DBEdCodCredenciada, &ui::DBEdit::editingFinished, &TFrmUsuarios::DBEdCodCredenciadaExit);
    on(BtnBuscaCredenciada, &QPushButton::clicked, &TFrmUsuarios::BtnBuscaCredenciadaClick);
}

void TFrmUsuarios::FormShow() {
    db::Table& t = tabela();
    const bool novo = t.State() == db::dsInsert;
    if (novo) {
        // The number the row is expected to get; the save draws the real one.
        t[QStringLiteral("CodUsuario")].SetAsInteger(common::NroSeqAtual(sessao(), QStringLiteral("CodUsuario"), false));
        // No right until one is given: the modules' columns come from their list.
        for (const common::RightsModule& m : common::rightsModules())
            t[m.column].SetAsString(QStringLiteral("0"));
    }
    // The base FormShow runs only after a new row has been seeded.
    common::FormCadastro::FormShow();
    // Only a supervisor may change a user's type; others see the combo disabled, even on their own
    // row.
    ComboBTipoUsuario->setEnabled(supervisor());

    // The doctor's and the complementary data: only on a saved row, and to a plain user only with the
    // payables' right to include.
    const db::Table& logado = sessao().TbUsuarioConect;
    bool paginas = !pendenteUsuario(t);
    // Only "U" users are checked; "M" and "S" users see both pages on any saved row.
    if (paginas && logado[QStringLiteral("TipoUsuario")].AsString() == QLatin1String("U"))
        paginas = common::VerificaPermissao(sessao().Msg(), logado[QStringLiteral("TipoUsuario")], logado[QStringLiteral("CCtaPag")],
                                    common::LerEditarIncluir, false, false);
    PageControl1->SetTabVisible(PagMedico, paginas);
    PageControl1->SetTabVisible(PagComplemento, paginas);
    // Always opens on Geral with the first module selected, so DBRadioGAcesso is bound to a column
    // before it can be clicked.
    PageControl1->SetActivePageIndex(PagGeral);
    RadioGModulos->setCurrentRow(0);
    // setCurrentRow emits nothing when the row already is 0, hence the explicit call.
    RadioGModulosClick(0);
    habilitaSenha();
    habilitaAssinatura();
    DBEdUsuario->setFocus();
}

// For example, a plain user browsing his own saved row gets the button; once he types into that
// row it is in edit and the button greys out until the save or cancel.
void TFrmUsuarios::habilitaSenha() {
    if (!BtnAltSenha)
        return;
    // The password is set on a saved row with nothing pending (the change posts the row); a plain user
    // only on his own.
    BtnAltSenha->setEnabled(tabela().State() == db::dsBrowse && (supervisor() || linhaPropria()));
}

// Rows out of range, such as -1 when the list has no current row, are ignored.
void TFrmUsuarios::RadioGModulosClick(int linha) {
    if (linha < 0 || linha >= common::rightsModules().size())
        return;
    // Rebinding shows and edits that module's column of the same user row; row 2 binds the third
    // module's column.
    DBRadioGAcesso->SetDataField(common::rightsModules().at(linha).column);
}

// The price list and the clinic's name are loaded only when their page is opened.
void TFrmUsuarios::PageControl1Change(int pagina) {
    if (pagina == PagMedico)
        habilitaMedico();
    else if (pagina == PagComplemento) {
        const db::Field& codigo = tabela()[QStringLiteral("CodCredenciada")];
        // Looks the name up only when a code is set and no name is shown yet.
        if (!codigo.IsNull() && EditNomeCredenciada->text().isEmpty())
            EditNomeCredenciada->setText(common::BuscaCampo(sessao(), sessao().TbPrestadoras, QStringLiteral("Nome"),
                                                    QStringLiteral("CodPrestadora"), codigo.AsString()));
        habilitaComplemento();
    }
}

void TFrmUsuarios::habilitaMedico() {
    const QString pgto = tabela()[QStringLiteral("MedPgto")].AsString();
    // Valor Fixo is editable only for MedPgto "1".
    common::HabilitaDBEdit(DBEdVlrMedico, pgto == QLatin1String("1"));
    const bool porExame = pgto == QLatin1String("2");
    // The price list is opened the first time per-exam pay is seen; it stays open if the pay type
    // changes away.
    if (porExame && !CdsUsuPgto.Active())
        abreListaPrecos();
    DBGridUsuPgto->setEnabled(porExame);
    EditBuscaPgto->setEnabled(porExame);
    BtnNovoPgto->setEnabled(porExame);
    // Excluir also needs a line to delete.
    BtnExcluiPgto->setEnabled(porExame && CdsUsuPgto.Active() && !CdsUsuPgto.IsEmpty());
    habilitaAssinatura();
}

// Closes both sets before the parameter is reset, so the client set is refilled from the query for
// the current user's code; BtnNovoPgtoClick calls it to read an applied line back.
void TFrmUsuarios::abreListaPrecos() {
    CdsUsuPgto.Close();
    QryUsuPgto.Close();
    QryUsuPgto.ParamByName(QStringLiteral("CODUSUARIO")).SetAsInteger(tabela()[QStringLiteral("CodUsuario")].AsInteger());
    CdsUsuPgto.Open();
}

void TFrmUsuarios::habilitaAssinatura() {
    if (!BtnCapturar)
        return;
    // Checks that the table is active, since this also runs from dataChanged; "0" is the checked
    // value, meaning the signature is used.
    const bool usa = tabela().Active() && tabela()[QStringLiteral("Assinatura")].AsString() == QLatin1String("0");
    BtnCapturar->setEnabled(usa);
    QPalette p = DBImgAssinatura->palette();
    // The box takes the edit colour while the signature is in use and the button colour otherwise.
    p.setColor(QPalette::Window, usa ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    DBImgAssinatura->setPalette(p);
}

// The clinic code and its search need UsuarioC "0" (the checked state); the commission needs
// Vendedor "S".
void TFrmUsuarios::habilitaComplemento() {
    const bool credenciada = tabela()[QStringLiteral("UsuarioC")].AsString() == QLatin1String("0");
    common::HabilitaDBEdit(DBEdCodCredenciada, credenciada);
    BtnBuscaCredenciada->setEnabled(credenciada);
    common::HabilitaDBEdit(DBEdPctComissao, tabela()[QStringLiteral("Vendedor")].AsString() == QLatin1String("S"));
}

void TFrmUsuarios::DBEdCodCredenciadaExit() {
    // Pushes the typed code into the field before it is read; otherwise the lookup would use the
    // value held before the edit.
    emit DtsTabela.updateData();
    common::BuscaCodigoDBEdit(sessao(), sessao().TbPrestadoras, QStringLiteral("Nome"), QString(),
                      tabela()[QStringLiteral("CodCredenciada")].AsString(), EditNomeCredenciada, DBEdCodCredenciada, false);
}

void TFrmUsuarios::BtnBuscaCredenciadaClick() {
    // Any result other than 1, such as a cancelled search, leaves the row untouched.
    if (common::PesquisaTabela(sessao(), sessao().TbPrestadoras, 0, QStringLiteral("Credenciada"), QStringLiteral("Nome"),
                       QStringLiteral("CodPrestadora")) != 1)
        return;
    // Edit starts only after a pick, so a cancelled search never starts one.
    mestreEmEdicao();
    // Reads the pick from TbPrestadoras' current row, where the search left it.
    tabela()[QStringLiteral("CodCredenciada")].SetAsInteger(sessao().TbPrestadoras[QStringLiteral("CodPrestadora")].AsInteger());
    EditNomeCredenciada->setText(sessao().TbPrestadoras[QStringLiteral("Nome")].AsString());
}

void TFrmUsuarios::BtnCapturarClick() {
    // A null EscolheImagem behaves like a cancelled dialog.
    const QString arquivo = EscolheImagem ? EscolheImagem(this) : QString();
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    // Only a picture is stored: anything else is refused before the row is touched.
    if (!f.open(QIODevice::ReadOnly) || ui::decodePicture(f.readAll()).isNull())
        sessao().Msg().MsgAbortaUsuario(u("operação abortada. O arquivo escolhido não é uma imagem."));
    // The row enters edit only after the file passed the check.
    mestreEmEdicao();
    DBImgAssinatura->LoadPictureFile(arquivo);
}

void TFrmUsuarios::BtnNovoPgtoClick() {
    db::Table& exames = sessao().Catalogos().TbExames;
    // Nothing happens unless an exam was picked (result 1).
    if (common::PesquisaTabela(sessao(), exames, 13, QStringLiteral("Exames"), QStringLiteral("Descricao"),
                       QStringLiteral("CodExame")) != 1)
        return;
    const int exame = exames[QStringLiteral("CodExame")].AsInteger();
    // An exam already listed just becomes the current line; no duplicate is appended.
    if (CdsUsuPgto.Locate(QStringLiteral("CODEXAME"), {exame}))
        return;
    // The flag lets BeforeInsert pass for this one Append; the scope guard clears it however the
    // method leaves, so later inserts are refused again.
    incluindoPreco_ = true;
    const auto fim = qScopeGuard([this] { incluindoPreco_ = false; });
    // BeforeInsert also puts the user row into edit.
    CdsUsuPgto.Append();
    CdsUsuPgto[QStringLiteral("CODUSUARIO")].SetAsInteger(tabela()[QStringLiteral("CodUsuario")].AsInteger());
    CdsUsuPgto[QStringLiteral("CODEXAME")].SetAsInteger(exame);
    CdsUsuPgto[QStringLiteral("DESCRICAO")].SetAsString(exames[QStringLiteral("Descricao")].AsString());
    // Both values start at zero and are then typed in the grid.
    CdsUsuPgto[QStringLiteral("VLRINTERNO")].SetAsCurrency(db::Currency());
    CdsUsuPgto[QStringLiteral("VLREXTERNO")].SetAsCurrency(db::Currency());
    CdsUsuPgto[QStringLiteral("DTACAD")].SetAsDate(sessao().Relogio().today());
    // The new line is applied at once, not with the user's save; if the apply throws, the pending
    // change is cancelled and the error goes on.
    CdsUsuPgto.Post();
    try {
        CdsUsuPgto.ApplyUpdates();
    } catch (...) {
        CdsUsuPgto.CancelUpdates();
        throw;
    }
    // Reopened to read the line back from the database, then the cursor returns to it.
    abreListaPrecos();
    CdsUsuPgto.Locate(QStringLiteral("CODEXAME"), {exame});
    habilitaMedico();
}

void TFrmUsuarios::BtnExcluiPgtoClick() {
    if (!CdsUsuPgto.Active() || CdsUsuPgto.IsEmpty())
        return;
    if (!sessao().Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        return;
    // The deletion stays pending in CdsUsuPgto until VerificaGravacao applies it with the user's
    // save; BeforeDelete has already put the user row into edit.
    CdsUsuPgto.Delete();
    BtnExcluiPgto->setEnabled(!CdsUsuPgto.IsEmpty());
}

void TFrmUsuarios::VerificaGravacao() {
    db::Table& t = tabela();
    common::ValidaCampoObrig(sessao(), DBEdUsuario, u("do Usuário."));
    // The login finds the first row with the name: a second one could never log in.
    const bool novo = t.State() == db::dsInsert;
    // Both sides are trimmed and compared upper-cased, so " joao" and "JOAO" collide.
    QVariantMap params{{QStringLiteral("USUARIO"), t[QStringLiteral("Usuario")].AsString().trimmed()}};
    QString sql = QStringLiteral("select CodUsuario from Usuarios where upper(trim(Usuario)) = upper(:USUARIO)");
    // An edited row is left out of its own check, so saving a user under his unchanged login
    // passes.
    if (!novo) {
        sql += QStringLiteral(" and CodUsuario <> :CODUSUARIO");
        params.insert(QStringLiteral("CODUSUARIO"), t[QStringLiteral("CodUsuario")].AsInteger());
    }
    common::ExisteSQL(sessao(), sql, u("operação abortada. Usuário já cadastrado."), params);
    // Users not typed "M" lose the coordinator and examiner flags, NIT and CRM; MedFono, RCC2 and
    // the pay fields are kept.
    if (t[QStringLiteral("TipoUsuario")].AsString() != QLatin1String("M")) {
        t[QStringLiteral("MedCoord")].SetAsString(QStringLiteral("N"));
        t[QStringLiteral("MedExam")].SetAsString(QStringLiteral("N"));
        t[QStringLiteral("NIT")].Clear();
        t[QStringLiteral("RCC")].Clear();
    }
    // The price lines first: an error is shown and the form stays with every change kept.
    if (CdsUsuPgto.Active()) {
        if (pendenteUsuario(CdsUsuPgto))
            CdsUsuPgto.Post();
        if (CdsUsuPgto.ChangeCount() > 0)
            CdsUsuPgto.ApplyUpdates();
    }
    // The sequence number is drawn last, after every check and the price lines, so a failed check
    // draws none; a failed draw aborts the save.
    if (novo && !common::GeraNroSeq(sessao(), t, QStringLiteral("CodUsuario")))
        throw ui::Abort();
    // DtaAlt is stamped on every save, new rows included.
    t[QStringLiteral("DtaAlt")].SetAsDateTime(sessao().Relogio().now());
}

void TFrmUsuarios::BtnAltSenhaClick() {
    // The button is already disabled outside browse; this repeats the check for direct calls.
    if (tabela().State() != db::dsBrowse)
        return;
    // TFrmAltSenha gets only the session, not this row.
    auto form = ui::Form::create<TFrmAltSenha>(context(), sessao());
    form->ShowModal();
}

void TFrmUsuarios::FormKeyDown(int& key, Qt::KeyboardModifiers /*shift*/) {
    // Enter in the clinic's code moves on (its exit looks the code up).
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focusWidget() == DBEdCodCredenciada) {
        // Zeroing the key keeps the Enter from reaching the edit.
        key = 0;
        focusNextChild();
    }
}

// Both price-list sets are closed after the base close, so habilitaMedico reopens and re-reads
// them the next time per-exam pay is shown.
void TFrmUsuarios::FormClose() {
    common::FormCadastro::FormClose();
    CdsUsuPgto.Close();
    QryUsuPgto.Close();
}

}  // namespace catalogs

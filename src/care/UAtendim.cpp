/*
 * Runs the attendance window for the session's current attendance row (the shared exam table) and
 * the employee it belongs to. The constructor ties the form's own detail tables (notes,
 * prescription, diseases, clinical record) to that row through master fields, and every change to
 * them first checks a user right and puts the attendance in edit. FormCreate builds the header,
 * eight tabs and footer, and FormShow either fills defaults for a row being inserted or works out
 * age and exam type for a row being viewed. Tab changes open or refresh each page's tables only
 * when the page is reached. "&Confirma" saves memos, the additional row, the attendance and then
 * the employee row, while FormClose cancels what is still pending, closes the tables and resets
 * the session's attendance state.
 */
#include "care/UAtendim.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/ComboSoLista.h"
#include "care/LigacaoTemporaria.h"
#include "care/UAtendimMedico.h"
#include "care/regras/Atendimento.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ConfigAtendimento.h"
#include "care/regras/NomesResultado.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CID10.h"
#include "common/CadastroAcao.h"
#include "common/EngineHelpers.h"
#include "common/FabricasFormularios.h"
#include "common/FormularioPorNome.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/Permissoes.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// Insert and edit both count as pending, and this test decides save, cancel or refresh throughout
// the file, including for the employee row and the detail tables.
bool atendPendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// The twenty physical-exam flags: organs found altered, then signs found present.
QString campoExame(int i) { return QStringLiteral("Exam%1").arg(i < 10 ? i + 1 : i + 11, 2, 10, QLatin1Char('0')); }

// The buddy lets the label's mnemonic move focus to the control it names.
QLabel* rotuloAtend(const char* texto, QWidget* controle, QWidget* pai) {
    auto* l = new QLabel(u(texto), pai);
    l->setBuddy(controle);
    return l;
}

// The object name is the one tests and styles look up; the text comes through u() for the accented
// captions.
ui::LinkLabel* linkAtend(const char* texto, const QString& nome, QWidget* pai) {
    auto* l = new ui::LinkLabel(u(texto), pai);
    l->setObjectName(nome);
    return l;
}

// Binds an edit to one field of the given source and names it "DBEd" plus the field, e.g. "PAD"
// gives DBEdPAD; leitura makes it read-only, as for the sector, function and certificate dates.
ui::DBEdit* campoAtend(db::DataSource* fonte, const char* nomeCampo, QWidget* pai, bool leitura = false) {
    auto* e = new ui::DBEdit(fonte, QString::fromLatin1(nomeCampo), pai);
    e->setObjectName(QStringLiteral("DBEd") + QString::fromLatin1(nomeCampo));
    e->SetReadOnly(leitura);
    return e;
}

// These values are indexes into ComboBImprimir, so they must follow the order of the items added
// in montaRodape: clinical exam, prescription, ASO.
enum ItemImpressao { ImprimeExameClinico = 0, ImprimeReceituario = 1, ImprimeASO = 2 };

}  // namespace

// The form's own tables and the doctors query use the session's DBConecDBVesk connection, while
// the sources for the additional row, procedures and risks point straight at tables shared through
// the session's attendance block.
TFrmAtend::TFrmAtend(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmAtend")), TbObsExamC(&sessao.DBConecDBVesk),
      TbReceitua(&sessao.DBConecDBVesk), TbFClinica(&sessao.DBConecDBVesk), TbCfg_Aten(&sessao.DBConecDBVesk),
      TbPrestadoAux(&sessao.DBConecDBVesk), TbExameCID(&sessao.DBConecDBVesk), QryMedicos(&sessao.DBConecDBVesk),
      DtsObsExamC(&TbObsExamC), DtsReceitua(&TbReceitua), DtsPrestadoAux(&TbPrestadoAux), DtsMedicos(&QryMedicos),
      DtsExameCID(&TbExameCID), DtsExClinAd(&sessao.Atendimento().TbExClinAd),
      DtsExameAso(&sessao.Atendimento().TbExameAso), DtsRiscoASO(&sessao.Atendimento().TbRiscoASO),
      sessao_(sessao) {
    // Runs before FormCreate, so the tables are named and linked before any widget is bound to
    // their sources.
    ligaTabelas();
}

TFrmAtend::~TFrmAtend() = default;

// All reads and writes of "the attendance" go to this one shared table, so other windows see the
// same row and state.
db::Table& TFrmAtend::atend() const { return sessao_.Atendimento().TbExameCli; }

// Sets up names, the master/detail links to the attendance, the key copying on new rows, the
// disease grid's calculated fields and the right checks on change.
void TFrmAtend::ligaTabelas() {
    db::DataSource* mestre = &sessao_.Atendimento().DtsExameCli;
    const struct {
        db::Table& tabela;
        const char* nome;
        const char* arquivo;
        const char* ligacao;
    } detalhes[] = {{TbObsExamC, "TbObsExamC", "OBSEXAMC", "CodAtend"},
                    {TbReceitua, "TbReceitua", "RECEITUA", "CodAtend"},
                    {TbExameCID, "TbExameCID", "EXAMECID", "CodAtend"},
                    {TbFClinica, "TbFClinica", "FCLINICA", "CodCli;CodFunc;CodAtend"}};
    // Each detail follows the attendance through its link fields; TbFClinica links on three keys,
    // the others on CodAtend only.
    for (const auto& d : detalhes) {
        d.tabela.Name = QString::fromLatin1(d.nome);
        d.tabela.SetTableName(QString::fromLatin1(d.arquivo));
        d.tabela.SetMasterSource(mestre);
        d.tabela.SetMasterFields(QString::fromLatin1(d.ligacao));
        // On insert every link field is copied from the attendance row, e.g.
        // "CodCli;CodFunc;CodAtend" splits into three fields; the list is captured as its own
        // QString.
        d.tabela.OnNewRecord = [this, ligacao = QString::fromLatin1(d.ligacao)](db::DataSet& ds) {
            for (const QString& c : ligacao.split(QLatin1Char(';')))
                ds[c].SetValue(atend()[c].Value());
        };
    }
    // The disease's description, the nexus as read and who added it.
    TbExameCID.AddCalcField(QStringLiteral("DESCR"), db::FieldType::Text, 50);
    TbExameCID.AddCalcField(QStringLiteral("DscNexo"), db::FieldType::Text, 3);
    TbExameCID.AddCalcField(QStringLiteral("Usuario"), db::FieldType::Text, 50);
    // Runs one query per displayed row; an unknown code leaves the description empty.
    TbExameCID.OnCalcFields = [this](db::DataSet& ds) {
        const auto nome = sessao_.Banco()
                              .select(QStringLiteral("SELECT DESCR FROM CID10 WHERE CID10 = ?"),
                                      {ds[QStringLiteral("CID10")].AsString()})
                              .rows;
        ds[QStringLiteral("DESCR")].SetAsString(nome.isEmpty() ? QString() : nome.first().first().toString());
        // Only a stored "0" reads as "Sim"; any other value, empty included, shows "Não".
        ds[QStringLiteral("DscNexo")].SetAsString(ds[QStringLiteral("Nexo")].AsString() == QLatin1String("0")
                                                      ? QStringLiteral("Sim")
                                                      : u("Não"));
        ds[QStringLiteral("Usuario")].SetAsString(nomeUsuario(ds[QStringLiteral("CodUsuario")].Value()));
    };
    // Deleting a disease puts the attendance in edit first, so the removal belongs to the same
    // save or rollback.
    TbExameCID.BeforeDelete = [this](db::DataSet&) { AtendimentoEmEdicao(); };
    TbCfg_Aten.Name = QStringLiteral("TbCfg_Aten");
    TbCfg_Aten.SetTableName(QStringLiteral("Cfg_aten"));
    TbPrestadoAux.Name = QStringLiteral("TbPrestadoAux");
    TbPrestadoAux.SetTableName(QStringLiteral("PRESTADO"));
    // The credentialed-clinic combo lists only the provider rows this filter keeps.
    TbPrestadoAux.SetFilter(QStringLiteral("Credenciada = '0'"));
    TbPrestadoAux.SetFiltered(true);
    QryMedicos.Name = QStringLiteral("QryMedicos");

    // Each change of the form's own tables passes its right and puts the attendance in edit, so it is saved
    // or rolled back with it.
    const auto direito = [this](const char* coluna, int nivel) {
        return [this, coluna, nivel](db::DataSet&) {
            common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                      sessao_.TbUsuarioConect[QString::fromLatin1(coluna)], nivel, true, true);
            AtendimentoEmEdicao();
        };
    };
    TbObsExamC.BeforeEdit = direito("CExOcupObsExamC", common::LerEditar);
    TbObsExamC.BeforeInsert = direito("CExOcupObsExamC", common::LerEditarIncluir);
    // Prescriptions and diseases share the CExOcupReceitua right.
    for (db::Table* t : {&TbReceitua, &TbExameCID}) {
        t->BeforeEdit = direito("CExOcupReceitua", common::LerEditar);
        t->BeforeInsert = direito("CExOcupReceitua", common::LerEditarIncluir);
    }
    // The clinical record checks its right only when a row is inserted; editing it has no handler
    // here.
    TbFClinica.BeforeInsert = direito("CFuncFClinica", common::LerEditarIncluir);
    for (db::Table* t : {&TbObsExamC, &TbReceitua, &TbExameCID, &TbFClinica}) {
        // AfterCancel re-reads the rows, so a discarded edit leaves no values behind in the grid
        // or memo.
        t->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
}

// Builds the header panel on a white background, then the tabs, then the footer, and connects the
// signals only once every widget exists.
void TFrmAtend::FormCreate() {
    SetCaption(u("Vesk - Atendimento"));
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    cabecalho->setAutoFillBackground(true);
    QPalette branco = cabecalho->palette();
    branco.setColor(QPalette::Window, Qt::white);
    cabecalho->setPalette(branco);
    montaCabecalho(cabecalho);
    layout->addWidget(cabecalho);

    // The order of the pages added below fixes the indexes PageCAtendChange switches on: 0 exam, 1
    // notes, 2 prescription, 3 risks, 4 procedures, 5 diseases, 6 certificate, 7 complement.
    PageCAtend = new ui::PageControl(this);
    PageCAtend->setObjectName(QStringLiteral("PageCAtend"));
    PageCAtend->addTab(montaExameFisico(), u("Exame Físico"));
    QWidget* notas = PageCAtend->AddPage(u("Anotações Médicas"));
    DBMemoObsMedica = new ui::DBMemo(&DtsObsExamC, QStringLiteral("ObsMedica"), notas);
    DBMemoObsMedica->setObjectName(QStringLiteral("DBMemoObsMedica"));
    (new QVBoxLayout(notas))->addWidget(DBMemoObsMedica);
    QWidget* receita = PageCAtend->AddPage(u("Receituário"));
    DBMemoReceituario = new ui::DBMemo(&DtsReceitua, QStringLiteral("Receituario"), receita);
    DBMemoReceituario->setObjectName(QStringLiteral("DBMemoReceituario"));
    BtnReceituarios = ui::namedButton(u("&Receituários"), QStringLiteral("BtnReceituarios"), receita);
    BtnReceituarios->setToolTip(u("Você pode utilizar ou adicionar receituários predefinidos do sistema, para "
                                  "acessar clique aqui"));
    auto* lr = new QVBoxLayout(receita);
    lr->addWidget(DBMemoReceituario);
    lr->addWidget(BtnReceituarios, 0, Qt::AlignLeft);

    const auto grade = [this](const char* titulo, const char* nome, db::DataSource* fonte,
                              const QList<ui::GridColumn>& colunas) {
        QWidget* pagina = PageCAtend->AddPage(u(titulo));
        auto* g = new ui::DBGrid(fonte, pagina);
        g->setObjectName(QString::fromLatin1(nome));
        g->SetColumns(colunas);
        (new QVBoxLayout(pagina))->addWidget(g);
        return g;
    };
    DBGridRiscoASO = grade("Riscos Ocupacionais", "DBGridRiscoASO", &DtsRiscoASO,
                           {{QStringLiteral("DscRisco"), u("Risco"), 120},
                            {QStringLiteral("DscAgRisco"), u("Agente"), 320}});
    DBGridExameAso = grade("Procedimentos Realizados", "DBGridExameAso", &DtsExameAso,
                           {{QStringLiteral("DscExame"), u("Procedimento"), 320},
                            {QStringLiteral("CodExame"), u("Código"), 60},
                            {QStringLiteral("DtaExame"), u("Data"), 90},
                            {QStringLiteral("VlrExame"), u("Valor"), 90},
                            {QStringLiteral("Validade"), u("Validade"), 60}});
    DBGridExameCID = grade("Doenças Caracterizadas ", "DBGridExameCID", &DtsExameCID,
                           {{QStringLiteral("CID10"), u("Código"), 70},
                            {QStringLiteral("DESCR"), u("Descrição"), 320},
                            {QStringLiteral("DscNexo"), u("Nexo"), 50},
                            {QStringLiteral("Usuario"), u("Usuário"), 160}});
    montaListas();
    PageCAtend->addTab(montaAtestado(), u("Atestado"));
    PageCAtend->addTab(montaComplemento(), u("Complemento"));
    layout->addWidget(PageCAtend, 1);
    // Must run after the vertical layout is set on the form, since montaRodape appends its row to
    // layout().
    montaRodape();

    on(PageCAtend, &QTabWidget::currentChanged, &TFrmAtend::PageCAtendChange);
    on(DBLookupCBMedico, &ui::DBLookupComboBox::userChanged, &TFrmAtend::MedicoEscolhido);
    on(DBLookupCBCredenciada, &ui::DBLookupComboBox::userChanged, &TFrmAtend::CredenciadaEscolhida);
    on(LbExCredenciada, &ui::LinkLabel::clicked, &TFrmAtend::LbExCredenciadaClick);
    on(LbAlteraOcupacao, &ui::LinkLabel::clicked, &TFrmAtend::LbAlteraOcupacaoClick);
    // Sector and function links reach the same handler with a flag picking which one; they stay
    // disabled until "Alterar Ocupação".
    on(LbSetor, &ui::LinkLabel::clicked, [this] { AlteraOcupacao(true); });
    on(LbFuncao, &ui::LinkLabel::clicked, [this] { AlteraOcupacao(false); });
    on(BtnFClinica, &QPushButton::clicked, &TFrmAtend::BtnFClinicaClick);
    on(BtnAbsenteismo, &QPushButton::clicked, &TFrmAtend::BtnAbsenteismoClick);
    on(LbCID10, &ui::LinkLabel::clicked, [this] { common::ConsultaCID10(sessao_); });
    on(LbNTEP, &ui::LinkLabel::clicked,
       [this] { sessao_.Fabricas().Cria(QStringLiteral("FrmCIDCNAE"), sessao_)->ShowModal(); });
    on(BtnDtaDUM, &QPushButton::clicked, &TFrmAtend::BtnDtaDUMClick);
    on(BtnReceituarios, &QPushButton::clicked, &TFrmAtend::BtnReceituariosClick);
    on(LbLiberaAtestado, &ui::LinkLabel::clicked, [this] { LbDtaAtestadoClick(false); });
    on(LbDemissao, &ui::LinkLabel::clicked, [this] { LbDtaAtestadoClick(true); });
    on(BtnVisualizar, &QPushButton::clicked, [this] { Imprime(true); });
    on(BtnImprimir, &QPushButton::clicked, [this] { Imprime(false); });
    on(BtnOk, &QPushButton::clicked, &TFrmAtend::BtnOkClick);
    // Cancelar saves nothing itself; it ends the dialog with mrCancel.
    SetButtonModalResult(BtnCancelar, mrCancel);
}

// A five-column grid: label/field pairs in columns 0–3 over six rows, with the photo spanning all
// of them in column 4.
void TFrmAtend::montaCabecalho(QWidget* pai) {
    auto* g = new QGridLayout(pai);
    EdRazaoSocial = ui::displayEdit(QStringLiteral("EdRazaoSocial"), pai);
    EdDscFunciona = ui::displayEdit(QStringLiteral("EdDscFunciona"), pai);
    EdNroRG = ui::displayEdit(QStringLiteral("EdNroRG"), pai);
    EdIdade = ui::displayEdit(QStringLiteral("EdIdade"), pai);
    EdMeses = ui::displayEdit(QStringLiteral("EdMeses"), pai);
    EdExVovezedezir = ui::displayEdit(QStringLiteral("EdExVovezedezir"), pai);
    db::DataSource* fonte = &sessao_.Atendimento().DtsExameCli;
    auto* medico = new ComboMedicoAtendimento(&DtsMedicos, pai);
    // The doctor is remembered as the list opens, so MedicoEscolhido can tell a real change from
    // picking the same doctor again.
    medico->AoAbrirLista = [this] { medicoAnterior_ = atend()[QStringLiteral("CodMedExam")].AsInteger(); };
    DBLookupCBMedico = medico;
    DBLookupCBMedico->setObjectName(QStringLiteral("DBLookupCBMedico"));
    DBLookupCBMedico->SetDataSource(fonte);
    DBLookupCBMedico->SetDataField(QStringLiteral("CodMedExam"));
    DBLookupCBMedico->SetListSource(&DtsMedicos, QStringLiteral("CodUsuario"), QStringLiteral("NomeCompleto"));
    DBLookupCBMedico->ReadOnlyUntilDropDown = true;
    DBLookupCBCredenciada = new ui::DBLookupComboBox(pai);
    DBLookupCBCredenciada->setObjectName(QStringLiteral("DBLookupCBCredenciada"));
    DBLookupCBCredenciada->SetDataSource(fonte);
    DBLookupCBCredenciada->SetDataField(QStringLiteral("CodCredenciada"));
    DBLookupCBCredenciada->SetListSource(&DtsPrestadoAux, QStringLiteral("CodPrestadora"), QStringLiteral("Nome"));
    DBLookupCBCredenciada->ReadOnlyUntilDropDown = true;
    LbExCredenciada = linkAtend("Excluir", QStringLiteral("LbExCredenciada"), pai);
    DBEdCodSetor = campoAtend(fonte, "CodSetor", pai, true);
    DBEdCodFuncao = campoAtend(fonte, "CodFuncao", pai, true);
    EdDscSetor = ui::displayEdit(QStringLiteral("EdDscSetor"), pai);
    EdDscFuncao = ui::displayEdit(QStringLiteral("EdDscFuncao"), pai);
    // Links only after "Alterar Ocupação".
    LbSetor = linkAtend("Setor", QStringLiteral("LbSetor"), pai);
    LbFuncao = linkAtend("Função", QStringLiteral("LbFuncao"), pai);
    // LbAlteraOcupacaoClick enables these links.
    LbSetor->setEnabled(false);
    LbFuncao->setEnabled(false);
    // EPI use is stored on the additional attendance row, not on the attendance itself.
    DBEdUsoEPI = campoAtend(&DtsExClinAd, "UsoEPI", pai);
    BtnFClinica = ui::namedButton(u("Ficha Clínica"), QStringLiteral("BtnFClinica"), pai);
    BtnAbsenteismo = ui::namedButton(u("Absenteísmo"), QStringLiteral("BtnAbsenteismo"), pai);
    LbCID10 = linkAtend("CID-10", QStringLiteral("LbCID10"), pai);
    LbNTEP = linkAtend("Doenças Relacionadas - NTEP", QStringLiteral("LbNTEP"), pai);
    ImageAtend1 = new ui::Image(pai);
    ImageAtend1->setObjectName(QStringLiteral("ImageAtend1"));
    ImageAtend1->setFixedSize(96, 96);

    g->addWidget(rotuloAtend("Empresa", EdRazaoSocial, pai), 0, 0);
    g->addWidget(EdRazaoSocial, 0, 1, 1, 3);
    g->addWidget(rotuloAtend("Nome", EdDscFunciona, pai), 1, 0);
    g->addWidget(EdDscFunciona, 1, 1);
    g->addWidget(rotuloAtend("Nº R.G", EdNroRG, pai), 1, 2);
    g->addWidget(EdNroRG, 1, 3);
    auto* idade = new QHBoxLayout;
    idade->addWidget(EdIdade);
    idade->addWidget(EdMeses);
    g->addWidget(rotuloAtend("Anos/m", EdIdade, pai), 2, 0);
    g->addLayout(idade, 2, 1);
    g->addWidget(rotuloAtend("Exame", EdExVovezedezir, pai), 2, 2);
    g->addWidget(EdExVovezedezir, 2, 3);
    g->addWidget(rotuloAtend("Médico(a) Examinador", DBLookupCBMedico, pai), 3, 0);
    g->addWidget(DBLookupCBMedico, 3, 1);
    g->addWidget(rotuloAtend("Credenciada", DBLookupCBCredenciada, pai), 3, 2);
    auto* clinica = new QHBoxLayout;
    clinica->addWidget(DBLookupCBCredenciada, 1);
    clinica->addWidget(LbExCredenciada);
    g->addLayout(clinica, 3, 3);
    g->addWidget(LbSetor, 4, 0);
    auto* setor = new QHBoxLayout;
    setor->addWidget(DBEdCodSetor);
    setor->addWidget(EdDscSetor, 1);
    g->addLayout(setor, 4, 1);
    g->addWidget(LbFuncao, 4, 2);
    auto* funcao = new QHBoxLayout;
    funcao->addWidget(DBEdCodFuncao);
    funcao->addWidget(EdDscFuncao, 1);
    g->addLayout(funcao, 4, 3);
    g->addWidget(rotuloAtend("Usa E.P.I (Quais) ?", DBEdUsoEPI, pai), 5, 0);
    g->addWidget(DBEdUsoEPI, 5, 1);
    auto* acoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnFClinica, BtnAbsenteismo, LbCID10, LbNTEP})
        acoes->addWidget(w);
    g->addLayout(acoes, 5, 2, 1, 2);
    g->addWidget(ImageAtend1, 0, 4, 6, 1);
}

// Vital signs on the left and the twenty exam flags in two group boxes on the right, all bound to
// the attendance row.
QWidget* TFrmAtend::montaExameFisico() {
    auto* pagina = new QWidget(this);
    db::DataSource* fonte = &sessao_.Atendimento().DtsExameCli;
    auto* g = new QGridLayout(pagina);
    DBEdPAD = campoAtend(fonte, "PAD", pagina);
    DBEdPAS = campoAtend(fonte, "PAS", pagina);
    DBEdPeso = campoAtend(fonte, "Peso", pagina);
    DBEdAltura = campoAtend(fonte, "Altura", pagina);
    DBEdPulso = campoAtend(fonte, "Pulso", pagina);
    DBEdDtaDUM = campoAtend(fonte, "DtaDUM", pagina);
    // Weight and height accept a decimal comma.
    for (ui::DBEdit* e : {DBEdPeso, DBEdAltura})
        e->DecimalComma = true;
    BtnDtaDUM = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnDtaDUM"), pagina);
    // The calendar button takes no focus, so tabbing goes from date to date.
    BtnDtaDUM->setFocusPolicy(Qt::NoFocus);
    auto* pa = new QHBoxLayout;
    pa->addWidget(DBEdPAD);
    pa->addWidget(new QLabel(QStringLiteral("X"), pagina));
    pa->addWidget(DBEdPAS);
    g->addWidget(rotuloAtend("PA (mmHg)", DBEdPAD, pagina), 0, 0);
    g->addLayout(pa, 0, 1);
    g->addWidget(rotuloAtend("Peso", DBEdPeso, pagina), 1, 0);
    g->addWidget(DBEdPeso, 1, 1);
    g->addWidget(rotuloAtend("Altura", DBEdAltura, pagina), 2, 0);
    g->addWidget(DBEdAltura, 2, 1);
    g->addWidget(rotuloAtend("Pulso (b/m)", DBEdPulso, pagina), 3, 0);
    g->addWidget(DBEdPulso, 3, 1);
    auto* dum = new QHBoxLayout;
    dum->addWidget(DBEdDtaDUM);
    dum->addWidget(BtnDtaDUM);
    g->addWidget(rotuloAtend("D.U.M", DBEdDtaDUM, pagina), 4, 0);
    g->addLayout(dum, 4, 1);
    g->setRowStretch(5, 1);
    auto* alterado = new QGroupBox(u("Alterado"), pagina);
    auto* presente = new QGroupBox(u("Presente"), pagina);
    alterado->setObjectName(QStringLiteral("GroupAlterado"));
    presente->setObjectName(QStringLiteral("GroupPresente"));
    auto* la = new QVBoxLayout(alterado);
    auto* lp = new QVBoxLayout(presente);
    // Indexes 0–9 go to "Alterado" and 10–19 to "Presente"; each box writes "S" when checked and
    // "N" when not, e.g. i = 3 binds Exam04 and i = 12 binds Exam23.
    for (int i = 0; i < 20; ++i) {
        QGroupBox* grupo = i < 10 ? alterado : presente;
        CheckExam[i] = new ui::DBCheckBox(QString(), fonte, campoExame(i), QStringLiteral("S"), QStringLiteral("N"), grupo);
        CheckExam[i]->setObjectName(QStringLiteral("DBCheck") + campoExame(i));
        (i < 10 ? la : lp)->addWidget(CheckExam[i]);
    }
    g->addWidget(alterado, 0, 2, 6, 1);
    g->addWidget(presente, 0, 3, 6, 1);
    return pagina;
}

// The result radio is disabled and the two dates are read-only, so this page changes them only
// through its two links.
QWidget* TFrmAtend::montaAtestado() {
    auto* pagina = new QWidget(this);
    db::DataSource* fonte = &sessao_.Atendimento().DtsExameCli;
    auto* g = new QGridLayout(pagina);
    DBRGApto = new ui::DBRadioGroup(u("Resultado"), pagina);
    DBRGApto->setObjectName(QStringLiteral("DBRGApto"));
    DBRGApto->SetDataSource(fonte);
    DBRGApto->SetDataField(QStringLiteral("Apto"));
    // The stored values "0" to "3" pair in order with the labels ResultadosASO gives.
    DBRGApto->SetItems(ResultadosASO(),
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBRGApto->setEnabled(false);
    DBEdDtaAtestado = campoAtend(fonte, "DtaAtestado", pagina, true);
    DBEdDtaAtestado2 = campoAtend(fonte, "DtaAtestado2", pagina, true);
    EdUsuarioASO = ui::displayEdit(QStringLiteral("EdUsuarioASO"), pagina);
    LbLiberaAtestado = linkAtend("Libera Atestado", QStringLiteral("LbLiberaAtestado"), pagina);
    LbDemissao = linkAtend("Demite Funcionário", QStringLiteral("LbDemissao"), pagina);
    DBMemoObsASO = new ui::DBMemo(&DtsObsExamC, QStringLiteral("ObsASO"), pagina);
    DBMemoObsASO->setObjectName(QStringLiteral("DBMemoObsASO"));
    g->addWidget(DBRGApto, 0, 0, 3, 1);
    g->addWidget(LbLiberaAtestado, 0, 1);
    g->addWidget(DBEdDtaAtestado, 0, 2);
    g->addWidget(LbDemissao, 1, 1);
    g->addWidget(DBEdDtaAtestado2, 1, 2);
    LbDesligamento = new QLabel(u("<- Data do Desligamento da Empresa"), pagina);
    LbDesligamento->setObjectName(QStringLiteral("LbDesligamento"));
    g->addWidget(LbDesligamento, 1, 3);
    g->addWidget(rotuloAtend("Quem incluiu o Atestado", EdUsuarioASO, pagina), 2, 1);
    g->addWidget(EdUsuarioASO, 2, 2, 1, 2);
    g->addWidget(rotuloAtend("Restrições / Observações", DBMemoObsASO, pagina), 3, 0);
    g->addWidget(DBMemoObsASO, 4, 0, 1, 4);
    return pagina;
}

// Who entered and last changed the attendance, the occupation link and the sublocation rows (5 and
// 6) added by montaSublocacao.
QWidget* TFrmAtend::montaComplemento() {
    auto* pagina = new QWidget(this);
    auto* g = new QGridLayout(pagina);
    EdAtendente = ui::displayEdit(QStringLiteral("EdAtendente"), pagina);
    EdUsuario = ui::displayEdit(QStringLiteral("EdUsuario"), pagina);
    DBEdDtaAlt = campoAtend(&DtsExClinAd, "DtaAlt", pagina, true);
    DBEdDtaCad = campoAtend(&sessao_.Atendimento().DtsExameCli, "DtaCad", pagina, true);
    LbAlteraOcupacao = linkAtend("Alterar Ocupação", QStringLiteral("LbAlteraOcupacao"), pagina);
    g->addWidget(rotuloAtend("Quem incluiu", EdAtendente, pagina), 0, 0);
    g->addWidget(EdAtendente, 0, 1);
    g->addWidget(rotuloAtend("Usuário", EdUsuario, pagina), 1, 0);
    g->addWidget(EdUsuario, 1, 1);
    g->addWidget(rotuloAtend("Data da Última Alteração", DBEdDtaAlt, pagina), 2, 0);
    g->addWidget(DBEdDtaAlt, 2, 1);
    g->addWidget(rotuloAtend("Data do Cadastro", DBEdDtaCad, pagina), 3, 0);
    g->addWidget(DBEdDtaCad, 3, 1);
    g->addWidget(LbAlteraOcupacao, 4, 0);
    montaSublocacao(pagina, g, 5);
    g->setRowStretch(7, 1);
    return pagina;
}

void TFrmAtend::montaRodape() {
    auto* rodape = new QHBoxLayout;
    ComboBImprimir = new ComboSoLista(this);
    ComboBImprimir->setObjectName(QStringLiteral("ComboBImprimir"));
    ComboBImprimir->addItems({u("Exame clínico"), u("Receituário"), u("Atestado - ASO")});
    BtnVisualizar = ui::namedButton(QStringLiteral("&Visualizar"), QStringLiteral("BtnVisualizar"), this);
    BtnImprimir = ui::namedButton(QStringLiteral("&Imprimir"), QStringLiteral("BtnImprimir"), this);
    BtnOk = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    rodape->addWidget(new QLabel(u("O que deseja imprimir"), this));
    rodape->addWidget(ComboBImprimir);
    rodape->addWidget(BtnVisualizar);
    rodape->addWidget(BtnImprimir);
    rodape->addStretch(1);
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnCancelar);
    // The cast holds because FormCreate gave the form a QVBoxLayout before calling this.
    static_cast<QVBoxLayout*>(layout())->addLayout(rodape);
}

// A row that is not pending is being viewed: its age and exam type are worked out. A pending row
// is new and receives its defaults.
void TFrmAtend::FormShow() {
    ui::WaitCursor espera;
    setWindowState(windowState() | Qt::WindowMaximized);
    ImageAtend1->LoadFromFile(QDir(sessao_.DiretorioPrograma).filePath(QStringLiteral("img/img_exame_02.jpg")));
    BlocoAtendimento& a = sessao_.Atendimento();
    db::Table& fun = sessao_.Cadastros().TbFunciona;
    if (!atendPendente(atend())) {
        if (!a.TbExClinAd.Active())
            a.TbExClinAd.Open();
        // Age is computed only with a birth date, as of the certificate date, else the
        // registration date, else today.
        if (!fun[QStringLiteral("DtaNasc")].IsNull()) {
            QDate data = atend()[QStringLiteral("DtaAtestado")].AsDate();
            if (!data.isValid())
                data = atend()[QStringLiteral("DtaCad")].AsDate();
            if (!data.isValid())
                data = sessao_.Relogio().today();
            CalculaIdadeFuncionario(sessao_, a.ExamesAtendimento, data);
        }
        a.NomeTipoExame = DefineCamposTipoExame(sessao_, a.ExamesAtendimento);
        SetCaption(Caption() + u(" - Visualizando Registro"));
    } else {
        // New attendance defaults: post 0, every exam flag "N", status "A" and the first result
        // value "0".
        atend()[QStringLiteral("CodPosto")].SetAsInteger(0);
        for (int i = 0; i < 20; ++i)
            atend()[campoExame(i)].SetAsString(QStringLiteral("N"));
        atend()[QStringLiteral("Status")].SetAsString(QStringLiteral("A"));
        atend()[QStringLiteral("Apto")].SetAsString(QStringLiteral("0"));
        common::AplicaPadroes(sessao_, atend(), {.dtaCad = true});
        if (!a.TbExameAso.Active())
            a.TbExameAso.Open();
        // A clinical-exam procedure is added only when the exam type is not "6" and no procedure
        // is listed yet.
        if (atend()[QStringLiteral("TipoExVovezedezir")].AsString() != QLatin1String("6") && a.TbExameAso.IsEmpty())
            IncluiExameClinico();
        SetCaption(Caption() + u(" - Incluindo Novo Registro"));
    }
    EdExVovezedezir->setText(a.NomeTipoExame);
    const auto& idade = a.ExamesAtendimento;
    // Months are shown only when the years are known, so an unknown age leaves both boxes blank.
    EdIdade->setText(idade.IdadeAnos ? QString::number(*idade.IdadeAnos) : QString());
    EdMeses->setText(idade.IdadeAnos ? QString::number(idade.IdadeMeses) : QString());
    EdRazaoSocial->setText(sessao_.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
    EdDscFunciona->setText(fun[QStringLiteral("Nome")].AsString());
    EdNroRG->setText(fun[QStringLiteral("NroRG")].AsString());
    mostraOcupacao();
    ComboBImprimir->setCurrentIndex(ImprimeASO);

    // The settings are filtered by this exam before configuraCaixas reads them; the clinic and
    // doctor are then remembered, so the combos react only to real changes.
    SelecionaPrestadoraDaEmpresa(sessao_);
    FiltraCfgAtendimento(sessao_, TbCfg_Aten, atend()[QStringLiteral("Exame")].AsString());
    configuraCaixas();
    credenciadaAnterior_ = Credenciada();
    medicoAnterior_ = atend()[QStringLiteral("CodMedExam")].AsInteger();
    // The doctors offered depend on the clinic: MedicosDoAtendimento picks the list and
    // abreMedicos reopens the query with it.
    abreMedicos(static_cast<int>(MedicosDoAtendimento(sessao_, credenciadaAnterior_)), credenciadaAnterior_);
    TbPrestadoAux.Open();
    for (db::Table* t : {&a.TbRiscoASO, &a.TbExameAso})
        if (!t->Active())
            t->Open();
    PageCAtend->SetActivePageIndex(0);
}

// Each flag's caption is cleared and then set up again from the filtered settings table, so
// nothing from a previous exam remains.
void TFrmAtend::configuraCaixas() {
    for (int i = 0; i < 20; ++i) {
        CheckExam[i]->setText(QString());
        ConfiguraCheckBoxCfg(*CheckExam[i], campoExame(i), TbCfg_Aten);
    }
}

// The list kind travels as an int and is cast back to ListaMedicos for DefineMedicos.
void TFrmAtend::abreMedicos(int lista, int credenciada) {
    DefineMedicos(QryMedicos, static_cast<ListaMedicos>(lista), credenciada);
    QryMedicos.Open();
}

// Table and key names are the literals below and only the code is bound, e.g. CodSetor 12 runs
// "SELECT Descricao FROM SETORES WHERE CodSetor = ?" with 12; a null code or no row gives an empty
// text.
void TFrmAtend::mostraOcupacao() {
    const auto descricao = [this](const char* tabela, const char* chave) {
        const db::Field& codigo = atend()[QString::fromLatin1(chave)];
        if (codigo.IsNull())
            return QString();
        const auto linhas = sessao_.Banco()
                                .select(QStringLiteral("SELECT Descricao FROM %1 WHERE %2 = ?")
                                            .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)),
                                        {codigo.AsInteger()})
                                .rows;
        return linhas.isEmpty() ? QString() : linhas.first().first().toString();
    };
    EdDscSetor->setText(descricao("SETORES", "CodSetor"));
    EdDscFuncao->setText(descricao("FUNCOES", "CodFuncao"));
}

// A null code skips the query; a code with no user row also gives an empty name.
QString TFrmAtend::nomeUsuario(const QVariant& codigo) const {
    if (codigo.isNull())
        return {};
    const auto linhas =
        sessao_.Banco().select(QStringLiteral("SELECT Nome FROM Usuarios WHERE CodUsuario = ?"), {codigo}).rows;
    return linhas.isEmpty() ? QString() : linhas.first().first().toString();
}

// Who released the certificate and the leaving-date label, as the rows now hold them.
void TFrmAtend::mostraAtestado() {
    EdUsuarioASO->setText(nomeUsuario(sessao_.Atendimento().TbExClinAd[QStringLiteral("CodUsuarioASO")].Value()));
    AtualizaRotuloDesligamento();
}

// Leaving the sublocation page (7) after visiting it saves that page first; each other page checks
// its right and opens its tables only when it is reached.
void TFrmAtend::PageCAtendChange(int pagina) {
    ui::WaitCursor espera;
    BlocoAtendimento& a = sessao_.Atendimento();
    if (sublocacaoVisitada_ && pagina != 7)
        AtualizaSublocacaoAtendimento();
    // A read right is checked here without the checker's own message; on failure the page is
    // hidden, the first page shown and the abort message sent.
    const auto exige = [&](const char* direito) {
        if (!common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                       sessao_.TbUsuarioConect[QString::fromLatin1(direito)], common::SomenteLer,
                                       false, false)) {
            PageCAtend->Page(pagina)->setVisible(false);
            PageCAtend->SetActivePageIndex(0);
            sessao_.Msg().MsgAbortaUsuario(u("você não está habilitado(a) para executar esta opcão."));
        }
    };
    // An open table in insert or edit is left as it is, so switching tabs keeps unsaved typing;
    // otherwise it is opened or re-read.
    const auto abre = [](db::Table& t) {
        if (!t.Active())
            t.Open();
        else if (!atendPendente(t))
            t.Refresh();
    };
    switch (pagina) {
    case 1:
        exige("CExOcupObsExamC");
        abre(TbObsExamC);
        break;
    case 2:
        exige("CExOcupReceitua");
        abre(TbReceitua);
        break;
    case 3:
        abre(a.TbRiscoASO);
        AtualizaBotoesListas();
        break;
    case 4:
        exige("CExOcupExameAso");
        abre(a.TbExameAso);
        AtualizaBotoesListas();
        break;
    case 5:
        abre(TbExameCID);
        AtualizaBotoesListas();
        break;
    case 6:
        exige("CExOcupAso");
        // The attendance is re-read before the certificate page shows who released it and the
        // leaving-date label.
        ReleAtendimento();
        abre(TbObsExamC);
        mostraAtestado();
        break;
    case 7: {
        // Changing the occupation needs the full right on CExVovezedezir, checked without a
        // message.
        LbAlteraOcupacao->setEnabled(common::VerificaPermissao(
            sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
            sessao_.TbUsuarioConect[QStringLiteral("CExVovezedezir")], common::Completo, false, false));
        EdUsuario->setText(nomeUsuario(atend()[QStringLiteral("CodUsuario")].Value()));
        EdAtendente->setText(nomeUsuario(a.TbExClinAd[QStringLiteral("CodAtendente")].Value()));
        mostraSublocacao();
        break;
    }
    default:
        break;
    }
}

// Finds the procedure with code 0 and leaves the cursor on it, so the caller can edit that row;
// the table is opened first if needed.
bool TFrmAtend::exameClinico() {
    db::Table& exames = sessao_.Atendimento().TbExameAso;
    if (!exames.Active())
        exames.Open();
    return exames.Locate(QStringLiteral("CodExame"), {0});
}

// Nothing happens unless the doctor really changed, no clinic is set and the code-0 procedure
// exists; then that procedure is marked "0" with the doctor as its laboratory.
void TFrmAtend::MedicoEscolhido() {
    const int medico = atend()[QStringLiteral("CodMedExam")].AsInteger();
    const bool mudou = medico != medicoAnterior_;
    medicoAnterior_ = medico;
    if (!mudou || Credenciada() != 0 || !exameClinico())
        return;
    db::Table& exames = sessao_.Atendimento().TbExameAso;
    exames.Edit();
    exames[QStringLiteral("CodLaboratorio")].SetAsInteger(medico);
    exames[QStringLiteral("Realizacao")].SetAsString(QStringLiteral("0"));
    exames.Post();
}

// When the clinic changes, a doctor from the clinic's own list no longer fits and is cleared (the
// attendance is put in edit first); the code-0 procedure then moves to the clinic with "3".
void TFrmAtend::CredenciadaEscolhida() {
    const int clinica = Credenciada();
    if (clinica == credenciadaAnterior_)
        return;
    credenciadaAnterior_ = clinica;
    const ListaMedicos lista = MedicosDoAtendimento(sessao_, clinica);
    if (lista == ListaMedicos::DaCredenciada) {
        AtendimentoEmEdicao();
        atend()[QStringLiteral("CodMedExam")].Clear();
        medicoAnterior_ = 0;
    }
    abreMedicos(static_cast<int>(lista), clinica);
    if (!exameClinico())
        return;
    db::Table& exames = sessao_.Atendimento().TbExameAso;
    exames.Edit();
    exames[QStringLiteral("CodLaboratorio")].SetAsInteger(clinica);
    exames[QStringLiteral("Realizacao")].SetAsString(QStringLiteral("3"));
    exames.Post();
}

// Clears the clinic, shows the internal doctors and turns every "3" procedure back to "0". The
// code-0 procedure keeps the current doctor as its laboratory when one is set and non-zero; every
// other such procedure loses its laboratory.
void TFrmAtend::LbExCredenciadaClick() {
    AtendimentoEmEdicao();
    atend()[QStringLiteral("CodCredenciada")].Clear();
    credenciadaAnterior_ = 0;
    if (MedicosDoAtendimento(sessao_, 1) == ListaMedicos::DaCredenciada) {
        atend()[QStringLiteral("CodMedExam")].Clear();
        medicoAnterior_ = 0;
    }
    abreMedicos(static_cast<int>(ListaMedicos::Internos), 0);
    db::Table& exames = sessao_.Atendimento().TbExameAso;
    if (!exames.Active())
        exames.Open();
    const QVariant medico = atend()[QStringLiteral("CodMedExam")].Value();
    for (exames.First(); !exames.Eof(); exames.Next()) {
        if (exames[QStringLiteral("Realizacao")].AsString() != QLatin1String("3"))
            continue;
        exames.Edit();
        exames[QStringLiteral("Realizacao")].SetAsString(QStringLiteral("0"));
        if (exames[QStringLiteral("CodExame")].AsInteger() == 0 && !medico.isNull() && medico.toInt() != 0)
            exames[QStringLiteral("CodLaboratorio")].SetValue(medico);
        else
            exames[QStringLiteral("CodLaboratorio")].Clear();
        exames.Post();
    }
}

// The link hides itself and turns on the sector and function links, which do the actual change.
void TFrmAtend::LbAlteraOcupacaoClick() {
    LbAlteraOcupacao->setVisible(false);
    LbSetor->setEnabled(true);
    LbFuncao->setEnabled(true);
}

// Only a pick that returns 1, differs from the current value and is confirmed changes the
// attendance; the description boxes are then refreshed.
void TFrmAtend::AlteraOcupacao(bool setor) {
    catalogs::BlocoCatalogos& c = sessao_.Catalogos();
    db::Table& tabela = setor ? c.TbSetores : c.TbFuncoes;
    const QString chave = setor ? QStringLiteral("CodSetor") : QStringLiteral("CodFuncao");
    if (common::PesquisaTabela(sessao_, tabela, setor ? 16 : 15, setor ? u("Setores") : u("Funções"),
                               QStringLiteral("Descricao"), chave) != 1)
        return;
    const QVariant codigo = tabela[chave].Value();
    if (codigo == atend()[chave].Value())
        return;
    if (!sessao_.Msg().PerguntaUsuario(setor ? u("Deseja realmente alterar o Setor do Exame?")
                                             : u("Deseja realmente alterar a Função do Exame?")))
        return;
    AtendimentoEmEdicao();
    atend()[chave].SetValue(codigo);
    mostraOcupacao();
}

// The clinical record of the attendance: a new row first (its right), then the record's form. A row the form
// could not number (the counter missing or given up) is not left pending without its number.
void TFrmAtend::BtnFClinicaClick() {
    common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao_.TbUsuarioConect[QStringLiteral("CFuncFClinica")], common::SomenteLer, true, true);
    if (!TbFClinica.Active())
        TbFClinica.Open();
    // A record row is inserted only when the attendance has none; descartaNovo cancels only that
    // row, and only while it is still in insert.
    const bool novo = TbFClinica.IsEmpty();
    if (novo)
        TbFClinica.Insert();
    const auto descartaNovo = [this, novo] {
        if (novo && TbFClinica.State() == db::dsInsert)
            TbFClinica.Cancel();
    };
    std::unique_ptr<ui::Form> ficha;
    // If creating the form throws, the new row is cancelled before the exception goes on.
    try {
        ficha = sessao_.Fabricas().Cria(QStringLiteral("FrmFClinica"), sessao_);
    } catch (...) {
        descartaNovo();
        throw;
    }
    // No form, or a new row left without its CodFClinica, means the row is cancelled and no window
    // opens.
    if (!ficha || (novo && TbFClinica[QStringLiteral("CodFClinica")].IsNull())) {
        descartaNovo();
        return;
    }
    ficha->ShowModal();
}

// The absences linked to this attendance while the absence window is open; a new one needs the last absence
// closed. The absence window saves into the employee row's transaction, which "&Confirma" here commits.
void TFrmAtend::BtnAbsenteismoClick() {
    // The link lasts for this method's scope, which ends after the modal window closes.
    db::Table& aus = sessao_.Atendimento().TbAbsentei;
    const LigacaoTemporaria ligacao(aus, &sessao_.Atendimento().DtsExameCli, QStringLiteral("CodCli;CodFunc;CodAtend"));
    // Made before the absence is inserted, so a missing form leaves nothing to undo.
    const std::unique_ptr<ui::Form> ausencia = common::CriaFormulario(sessao_, QStringLiteral("FrmAbsenteismo"));
    // With no absence linked yet, a new one is allowed only if the employee's latest absence by
    // exit date has a return date; the user then confirms before the row is inserted, and an
    // existing absence opens as it is.
    if (aus.IsEmpty()) {
        const auto ultima =
            sessao_.Banco()
                .select(QStringLiteral("SELECT DtaRetorno FROM Absentei WHERE CodCli = ? AND CodFunc = ? AND "
                                       "DtaSaida IS NOT NULL ORDER BY DtaSaida DESC LIMIT 1"),
                        {atend()[QStringLiteral("CodCli")].Value(), atend()[QStringLiteral("CodFunc")].Value()})
                .rows;
        if (!ultima.isEmpty() && ultima.first().first().isNull())
            sessao_.Msg().MsgAbortaUsuario(
                u("operação abortada. Ainda não foi informado a Data de Retorno do Último Absenteísmo."));
        if (!sessao_.Msg().PerguntaUsuario(u("Deseja realmente Registrar Absenteísmo?")))
            return;
        aus.Insert();
    }
    ausencia->ShowModal();
}

// The attendance goes into edit before the dialog writes the date into the field.
void TFrmAtend::BtnDtaDUMClick() {
    AtendimentoEmEdicao();
    common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), atend()[QStringLiteral("DtaDUM")], u(" da D.U.M"));
}

// The template's text replaces the whole prescription, not appended to it.
void TFrmAtend::BtnReceituariosClick() {
    common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao_.TbUsuarioConect[QStringLiteral("CTexRecei")], common::Nenhum, true, true);
    db::Table& padroes = sessao_.Catalogos().TbTexRecei;
    if (common::PesquisaTabela(sessao_, padroes, 61, u("Receituários Padrões"), QStringLiteral("Descricao"),
                               QStringLiteral("CodReceitPadrao")) != 1)
        return;
    if (!TbReceitua.Active())
        TbReceitua.Open();
    TbReceitua.Edit();  // inserts the row when there is none
    TbReceitua[QStringLiteral("Receituario")].SetAsString(padroes[QStringLiteral("Receituario")].AsString());
}

// The combo index picks the report; the stored exam type is passed one lower, e.g. type 1 gives
// TipoExame 0.
void TFrmAtend::Imprime(bool visualizar) {
    if (!TbObsExamC.Active())
        TbObsExamC.Open();
    const int item = ComboBImprimir->currentIndex();
    common::OpcoesRelatorio opcoes;
    opcoes.CodCli = atend()[QStringLiteral("CodCli")].AsInteger();
    QString relatorio;
    if (item == ImprimeExameClinico) {
        relatorio = QStringLiteral("TQRListFormExamCli");
        opcoes.TipoExame = atend()[QStringLiteral("TipoExVovezedezir")].AsInteger() - 1;
    } else if (item == ImprimeReceituario) {
        if (!TbReceitua.Active())
            TbReceitua.Open();
        relatorio = QStringLiteral("TQRListFormReceitu");
    } else {
        // The settings' check of the results runs first; the layout is the provider's.
        VerificaLiberacaoASO(QStringLiteral("Imprimir"));
        relatorio = common::RelatorioASO(sessao_.TbPrestadoraP);
        opcoes.TipoExame = atend()[QStringLiteral("TipoExVovezedezir")].AsInteger() - 1;
        opcoes.ASO.Modo = common::ModoASO::Atendimento;
        opcoes.ASO.CodFunc = atend()[QStringLiteral("CodFunc")].AsInteger();
        opcoes.ASO.CodAtend = atend()[QStringLiteral("CodAtend")].AsInteger();
    }
    sessao_.Fabricas().ExecutaRelatorio(relatorio, sessao_,
                                        visualizar ? common::Destino::Visualizar : common::Destino::Imprimir, opcoes);
}

void TFrmAtend::IncluiExameClinico() { care::IncluiExameClinico(sessao_); }

// The order matters: the doctor check comes first, then the page saves, the details, the
// additional row's change date, the attendance with the connected user, and last the employee row.
void TFrmAtend::SalvaAtendimento() {
    BlocoAtendimento& a = sessao_.Atendimento();
    const db::Field& medico = atend()[QStringLiteral("CodMedExam")];
    // A missing or zero doctor moves focus to the doctor combo before the abort message.
    if (medico.IsNull() || medico.AsInteger() == 0) {
        DBLookupCBMedico->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório informar o Médico Examinador."));
    }
    if (sublocacaoVisitada_)
        AtualizaSublocacaoAtendimento();
    // A memo's row is kept only with some text.
    const auto gravaOuApaga = [](db::Table& t, db::DataSource& fonte, std::initializer_list<const char*> memos) {
        if (!atendPendente(t))
            return;
        emit fonte.updateData();
        bool temTexto = false;
        for (const char* m : memos)
            temTexto = temTexto || !t[QString::fromLatin1(m)].AsString().trimmed().isEmpty();
        if (temTexto) {
            t.Post();
        } else if (t.State() == db::dsInsert) {
            t.Cancel();
        } else {
            t.Cancel();
            t.Delete();
        }
    };
    gravaOuApaga(TbObsExamC, DtsObsExamC, {"ObsMedica", "ObsASO"});
    gravaOuApaga(TbReceitua, DtsReceitua, {"Receituario"});
    if (!a.TbExClinAd.Active())
        a.TbExClinAd.Open();
    a.TbExClinAd.Edit();
    a.TbExClinAd[QStringLiteral("DtaAlt")].SetAsDateTime(sessao_.Relogio().now());
    a.TbExClinAd.Post();
    // MestreEmEdicao runs first so the attendance is in a writable state when CodUsuario is set.
    common::MestreEmEdicao(atend());
    atend()[QStringLiteral("CodUsuario")].SetValue(sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].Value());
    atend().Post();
    sessao_.Cadastros().TbFunciona.Post();
    AtualizaRotuloDesligamento();
}

// A pending attendance saves everything; otherwise only a pending employee row is posted. salvo_
// then lets FormCloseQuery close without asking.
void TFrmAtend::BtnOkClick() {
    if (atendPendente(atend()))
        SalvaAtendimento();
    else if (atendPendente(sessao_.Cadastros().TbFunciona))
        sessao_.Cadastros().TbFunciona.Post();  // an absence (or its CAT) saved from here: commit it
    salvo_ = true;
    SetModalResult(mrOk);
}

// After "&Confirma" the window closes without asking; otherwise the user confirms leaving, about
// the attendance if pending, else about the employee row.
bool TFrmAtend::FormCloseQuery() {
    if (salvo_)
        return true;
    // An absence saved from here leaves only the employee row pending: asked about as an attendance in edit.
    if (atendPendente(atend()))
        return sessao_.Msg().ConfirmaSaidaEdicao(atend());
    return sessao_.Msg().ConfirmaSaidaEdicao(sessao_.Cadastros().TbFunciona);
}

// With the attendance pending, every pending detail and the attendance, listed last, are
// cancelled, and then the employee row is cancelled and re-read.
void TFrmAtend::FormClose() {
    BlocoAtendimento& a = sessao_.Atendimento();
    atend().Tag = 0;
    if (atendPendente(atend())) {
        for (db::DataSet* t : std::initializer_list<db::DataSet*>{&a.TbExClinAd, &a.TbExameAso, &TbObsExamC,
                                                                  &TbReceitua, &TbExameCID, &a.TbRiscoASO, &atend()})
            if (t->Active() && atendPendente(*t))
                t->Cancel();
        db::Table& fun = sessao_.Cadastros().TbFunciona;
        if (atendPendente(fun))
            fun.Cancel();
        fun.Refresh();
    } else if (atendPendente(sessao_.Cadastros().TbFunciona)) {
        sessao_.Cadastros().TbFunciona.Cancel();
        sessao_.Cadastros().TbFunciona.Refresh();
    }
    // The form's own tables and queries are closed; the planning tables drop their range first.
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbObsExamC, &TbReceitua, &TbFClinica, &TbCfg_Aten,
                                                              &TbPrestadoAux, &TbExameCID, &QryMedicos})
        t->Close();
    for (db::Query* q : {&QryPostoTra, &QrySetorTra, &QryFuncaoST, &QryFuncPosFin})
        q->Close();
    for (db::Table* t : {&sessao_.Planejamento().TbPerExamPAux, &sessao_.Planejamento().TbAgRiscoPAux}) {
        if (t->Active())
            t->CancelRange();
        t->Close();
    }
    // Resets the session's attendance state, so the next window starts without this exam's age,
    // sublocation or type name.
    a.ExamesAtendimento = {};
    a.SublocacaoNovoAtendimento = {};
    a.NomeTipoExame.clear();
}

// These read back what the boxes show, so an empty age box gives 0 through toInt.
QString TFrmAtend::TipoExame() const { return EdExVovezedezir->text(); }
int TFrmAtend::IdadeAnos() const { return EdIdade->text().toInt(); }
int TFrmAtend::IdadeMeses() const { return EdMeses->text().toInt(); }
QString TFrmAtend::DescricaoSetor() const { return EdDscSetor->text(); }
QString TFrmAtend::DescricaoFuncao() const { return EdDscFuncao->text(); }
// Read as an integer from the attendance; the callers treat 0 as no clinic.
int TFrmAtend::Credenciada() const { return atend()[QStringLiteral("CodCredenciada")].AsInteger(); }

}  // namespace care

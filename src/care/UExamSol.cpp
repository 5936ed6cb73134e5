/*
 * Shows and edits one exam row of the session's attendance exam table: its date, validity, result,
 * specialist referral, who performed it and how it is billed. FormCreate binds every data-aware
 * control to that row through one data source and wires the handlers. FormShow then loads
 * descriptions, ranges the auxiliary ExameCli view to the exam's client, employee and attendance,
 * fills the performer combo, and finally shows the stored codes. The combo's index is shared
 * state: it decides labels, enablement and which table or statement looks up a performer code.
 * BtnOkClick validates and posts, and FormClose cancels whatever is still pending and closes the
 * auxiliary view.
 */
#include "care/UExamSol.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <optional>

#include "care/ComboSoLista.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ConfigAtendimento.h"
#include "care/regras/NomesResultado.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/FabricasFormularios.h"
#include "common/FormularioPorNome.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// True while the data set is in insert or edit mode, that is, while it holds unposted changes;
// used for both the exam row and the employee row.
bool exameSolicPendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Positions of ComboBRealizacao's items in the order FormShow adds them. The position is also what
// the Realizacao field stores, as text: choosing "Laboratório Contrato" stores "1".
enum Realizacao { PeloPrestador = 0, LaboratorioContrato = 1, LaboratorioTerceiro = 2, PelaCredenciada = 3 };

// Data-aware edit bound to field nome of fonte, named controle and owned by pai.
ui::DBEdit* campoSolic(db::DataSource* fonte, const char* nome, const char* controle, QWidget* pai) {
    auto* e = new ui::DBEdit(fonte, QString::fromLatin1(nome), pai);
    e->setObjectName(QString::fromLatin1(controle));
    return e;
}

// The box stores marcado when checked and the other of "0" and "1" when unchecked. With marcado
// "0" (DeveLaudo, PPP, RelAnual) checked writes "0" and unchecked writes "1"; with "1" (ExCoberto)
// it is the reverse.
ui::DBCheckBox* caixaSolic(const char* texto, db::DataSource* fonte, const char* campo, const char* marcado,
                           const char* controle, QWidget* pai) {
    const QString sim = QString::fromLatin1(marcado);
    auto* c = new ui::DBCheckBox(u(texto), fonte, QString::fromLatin1(campo), sim,
                                 sim == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"), pai);
    c->setObjectName(QString::fromLatin1(controle));
    return c;
}

// itens and valores pair by position, so choosing itens[i] writes valores[i] into campo.
ui::DBRadioGroup* grupoSolic(const char* titulo, db::DataSource* fonte, const char* campo, const QStringList& itens,
                             const QStringList& valores, const char* controle, QWidget* pai) {
    auto* g = new ui::DBRadioGroup(u(titulo), pai);
    g->setObjectName(QString::fromLatin1(controle));
    g->SetDataSource(fonte);
    g->SetDataField(QString::fromLatin1(campo));
    g->SetItems(itens, valores);
    return g;
}

// A table's filter as it was, put back however the search ends: the tables searched here are shared.
class FiltroDevolvido {
public:
    // Saves the table's current filter text and filtered flag before applying the search's filter.
    // SetFilter is called only when the text differs, and filtering is switched on in either case.
    FiltroDevolvido(db::Table& tabela, const QString& filtro)
        : tabela_(tabela), filtro_(tabela.Filter()), filtrado_(tabela.Filtered()) {
        if (tabela.Filter() != filtro)
            tabela.SetFilter(filtro);
        tabela.SetFiltered(true);
    }
    // Puts back both saved values on any exit from the guard's scope, including an exception
    // thrown by the search.
    ~FiltroDevolvido() {
        if (tabela_.Filter() != filtro_)
            tabela_.SetFilter(filtro_);
        tabela_.SetFiltered(filtrado_);
    }
    // Copying is refused because two copies would each restore the same table when destroyed.
    FiltroDevolvido(const FiltroDevolvido&) = delete;
    FiltroDevolvido& operator=(const FiltroDevolvido&) = delete;

private:
    // Held by reference, so the table must outlive the guard.
    db::Table& tabela_;
    QString filtro_;
    bool filtrado_;
};

}  // namespace

// TbExameCliAux uses the session's DBConecDBVesk connection and points at ExameCli.DB; it is
// opened only in FormShow.
TFrmExameSolic::TFrmExameSolic(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmExameSolic")), TbExameCliAux(&sessao.DBConecDBVesk), sessao_(sessao) {
    TbExameCliAux.Name = QStringLiteral("TbExameCliAux");
    TbExameCliAux.SetTableName(QStringLiteral("ExameCli.DB"));
}

TFrmExameSolic::~TFrmExameSolic() = default;

// The session's attendance table, shared with other forms; every binding and handler here acts on
// its current row.
db::Table& TFrmExameSolic::exame() const { return sessao_.Atendimento().TbExameAso; }
// Exam codes 0 and 1 change the dialog's behaviour in FormShow, sqlLaboratorio and the lookups.
int TFrmExameSolic::codExame() const { return exame()[QStringLiteral("CodExame")].AsInteger(); }

// Only users whose CContratoClientes is "4" may mark an exam as charged separately or edit its
// price.
bool TFrmExameSolic::podeContrato() const {
    return sessao_.TbUsuarioConect[QStringLiteral("CContratoClientes")].AsString() == QLatin1String("4");
}

// Opened from anywhere but the attendance form the exam table is not the attendance's detail, and the
// employee row's transaction is the dialog's.
bool TFrmExameSolic::balcao() const {
    return !sessao_.Formularios().exists(QStringLiteral("FrmAtend")) &&
           exame().MasterSource() != &sessao_.Atendimento().DtsExameCli;
}

// The data source is parented to the form and binds every data-aware control, so typing into them
// edits the exam table's current row directly.
void TFrmExameSolic::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    db::DataSource* fonte = new db::DataSource(&exame(), this);
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    DBEdCodRamo = campoSolic(fonte, "CodExame", "DBEdCodRamo", this);
    // The exam is already chosen before the dialog opens, so its code is shown but cannot be
    // changed here.
    DBEdCodRamo->SetReadOnly(true);
    EdDscExame = ui::displayEdit(QStringLiteral("EdDscExame"), this);
    DBEdDtaExame = campoSolic(fonte, "DtaExame", "DBEdDtaExame", this);
    DBEdDtaExame->SetControlMask(QStringLiteral("99/99/9999;1; "));
    BtnDtaExame = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnDtaExame"), this);
    // The calendar button is kept out of the tab order; the date can still be typed into the
    // masked edit.
    BtnDtaExame->setFocusPolicy(Qt::NoFocus);
    DBEdValidade = campoSolic(fonte, "Validade", "DBEdValidade", this);
    DBRadioGResultExame = grupoSolic("Resultado", fonte, "ResultExame", ResultadosExame(), CodigosResultadoExame(),
                                      "DBRadioGResultExame", this);
    DBRadioGAgravamento = grupoSolic("", fonte, "Agravamento", {u("Estável"), u("Agravamento")},
                                      {QStringLiteral("0"), QStringLiteral("1")}, "DBRadioGAgravamento", this);
    DBRadioGVovezedezir = grupoSolic("", fonte, "Vovezedezir", {u("Vovezedezir"), u("Não Vovezedezir")},
                                      {QStringLiteral("0"), QStringLiteral("1")}, "DBRadioGVovezedezir", this);
    DBEdCodEspecialista = campoSolic(fonte, "CodEspecialista", "DBEdCodEspecialista", this);
    BtnBuscaEspecialista = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBuscaEspecialista"), this);
    EdDscEspecialista = ui::displayEdit(QStringLiteral("EdDscEspecialista"), this);
    DBCheckBDeveLaudo = caixaSolic("Deve laudo", fonte, "DeveLaudo", "0", "DBCheckBDeveLaudo", this);
    LbImprEncEsp = new ui::LinkLabel(u("Imprimir encaminhamento"), this);
    LbImprEncEsp->setObjectName(QStringLiteral("LbImprEncEsp"));
    DBCheckBPPP = caixaSolic("Faz parte do PPP", fonte, "PPP", "0", "DBCheckBPPP", this);
    DBCheckBRelAnual = caixaSolic("Faz parte do Relatório Anual", fonte, "RelAnual", "0", "DBCheckBRelAnual", this);
    BtnFuncAudio = ui::namedButton(u("Avaliação Audiológica"), QStringLiteral("BtnFuncAudio"), this);
    EdUsuario = ui::displayEdit(QStringLiteral("EdUsuario"), this);

    g->addWidget(new QLabel(u("Código"), this), 0, 0);
    g->addWidget(DBEdCodRamo, 0, 1);
    g->addWidget(new QLabel(u("Descrição"), this), 0, 2);
    g->addWidget(EdDscExame, 0, 3, 1, 2);
    g->addWidget(new QLabel(u("Data Realizada"), this), 1, 0);
    auto* data = new QHBoxLayout;
    data->addWidget(DBEdDtaExame);
    data->addWidget(BtnDtaExame);
    g->addLayout(data, 1, 1);
    g->addWidget(new QLabel(u("Validade"), this), 1, 2);
    g->addWidget(DBEdValidade, 1, 3);
    auto* resultados = new QHBoxLayout;
    resultados->addWidget(DBRadioGResultExame);
    resultados->addWidget(DBRadioGAgravamento);
    resultados->addWidget(DBRadioGVovezedezir);
    g->addLayout(resultados, 2, 0, 1, 5);
    g->addWidget(new QLabel(u("Encaminhamento ao especialista"), this), 3, 0, 1, 2);
    auto* esp = new QHBoxLayout;
    esp->addWidget(DBEdCodEspecialista);
    esp->addWidget(BtnBuscaEspecialista);
    esp->addWidget(EdDscEspecialista, 1);
    g->addLayout(esp, 4, 0, 1, 4);
    g->addWidget(DBCheckBDeveLaudo, 4, 4);
    g->addWidget(LbImprEncEsp, 5, 0, 1, 2);
    g->addWidget(DBCheckBPPP, 6, 0, 1, 2);
    g->addWidget(DBCheckBRelAnual, 6, 2, 1, 2);
    g->addWidget(BtnFuncAudio, 7, 0, 1, 2);
    g->addWidget(new QLabel(u("Quem incluiu"), this), 7, 2);
    g->addWidget(EdUsuario, 7, 3, 1, 2);
    layout->addLayout(g);

    auto* financeiro = new QGroupBox(u("Financeiro"), this);
    financeiro->setObjectName(QStringLiteral("GroupFinanceiro"));
    auto* f = new QGridLayout(financeiro);
    ComboBRealizacao = new ComboSoLista(financeiro);
    ComboBRealizacao->setObjectName(QStringLiteral("ComboBRealizacao"));
    // Click focus keeps the combo out of the tab order, so Enter and Tab move between the typed
    // fields.
    ComboBRealizacao->setFocusPolicy(Qt::ClickFocus);
    LbLaboratorio = new QLabel(u("Profissional"), financeiro);
    LbLaboratorio->setObjectName(QStringLiteral("LbLaboratorio"));
    DBEdCodLaboratorio = campoSolic(fonte, "CodLaboratorio", "DBEdCodLaboratorio", financeiro);
    BtnBuscaLaboratorio = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBuscaLaboratorio"), financeiro);
    EdDscLaboratorio = ui::displayEdit(QStringLiteral("EdDscLaboratorio"), financeiro);
    DBRadioGRealizadoInterno = grupoSolic("Realizado", fonte, "RealizadoInterno", {u("Interno"), u("Externo")},
                                           {QStringLiteral("0"), QStringLiteral("1")}, "DBRadioGRealizadoInterno",
                                           financeiro);
    DBCheckBExCoberto = caixaSolic("Cobrado a parte", fonte, "ExCoberto", "1", "DBCheckBExCoberto", financeiro);
    LbCobertura = new QLabel(financeiro);
    LbCobertura->setObjectName(QStringLiteral("LbCobertura"));
    DBEdVlrExame = campoSolic(fonte, "VlrExame", "DBEdVlrExame", financeiro);
    f->addWidget(new QLabel(u("Realizado pelo(a)"), financeiro), 0, 0);
    f->addWidget(ComboBRealizacao, 0, 1, 1, 3);
    f->addWidget(LbLaboratorio, 1, 0);
    f->addWidget(DBEdCodLaboratorio, 1, 1);
    f->addWidget(BtnBuscaLaboratorio, 1, 2);
    f->addWidget(EdDscLaboratorio, 1, 3);
    f->addWidget(DBRadioGRealizadoInterno, 2, 0, 1, 2);
    f->addWidget(DBCheckBExCoberto, 2, 2);
    f->addWidget(LbCobertura, 2, 3);
    f->addWidget(new QLabel(u("Valor de venda"), financeiro), 3, 0);
    f->addWidget(DBEdVlrExame, 3, 1);
    layout->addWidget(financeiro);

    auto* botoes = new QHBoxLayout;
    BtnOk = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    // Cancel closes with mrCancel; FormCloseQuery still asks before discarding pending edits.
    SetButtonModalResult(BtnCancelar, mrCancel);

    on(DBRadioGResultExame, &ui::DBRadioGroup::userChanged, &TFrmExameSolic::DBRadioGResultExameChange);
    on(DBEdCodEspecialista, &ui::DBEdit::editingFinished, &TFrmExameSolic::DBEdCodEspecialistaExit);
    on(BtnBuscaEspecialista, &QPushButton::clicked, &TFrmExameSolic::BtnBuscaEspecialistaClick);
    // The user's choice passes true, so it is written to the row; FormShow calls the handler with
    // false, so only the display follows the stored value.
    on(ComboBRealizacao, &QComboBox::activated, [this] { ComboBRealizacaoChange(true); });
    on(DBCheckBExCoberto, &QCheckBox::clicked, &TFrmExameSolic::DBCheckBExCobertoClick);
    on(DBEdCodLaboratorio, &ui::DBEdit::editingFinished, &TFrmExameSolic::DBEdCodLaboratorioExit);
    on(BtnBuscaLaboratorio, &QPushButton::clicked, &TFrmExameSolic::BtnBuscaLaboratorioClick);
    on(BtnDtaExame, &QPushButton::clicked, &TFrmExameSolic::BtnDtaExameClick);
    on(BtnFuncAudio, &QPushButton::clicked, &TFrmExameSolic::BtnFuncAudioClick);
    on(LbImprEncEsp, &ui::LinkLabel::clicked, &TFrmExameSolic::LbImprEncEspClick);
    on(BtnOk, &QPushButton::clicked, &TFrmExameSolic::BtnOkClick);
    // Enter in a code edit shows the code's name and leaves the user there to go on typing.
    ui::enterBounces({DBEdCodEspecialista, DBEdCodLaboratorio});
}

// The wait cursor lasts the whole method. The rollback keeps abrindo_ true until return, which
// makes DBRadioGResultExameChange skip the specialist lookup while the dialog is being filled.
void TFrmExameSolic::FormShow() {
    ui::WaitCursor espera;
    const QScopedValueRollback abrindo(abrindo_, true);
    SetCaption(u("Vesk - Resultado do Procedimento") + (exameSolicPendente(exame())
                                                           ? u(" - Incluindo Novo Registro")
                                                           : u(" - Visualizando Registro")));
    const auto descricao = sessao_.Banco()
                               .select(QStringLiteral("SELECT Descricao FROM EXAMES WHERE CodExame = ?"), {codExame()})
                               .rows;
    // An exam code with no EXAMES row shows an empty description instead of failing.
    EdDscExame->setText(descricao.isEmpty() ? QString() : descricao.first().first().toString());
    // The attendance's own view opens for every exam: the clinic's name and the audiometry read it.
    TbExameCliAux.SetMasterSource(nullptr);
    // The master link is dropped before opening, and the range starts and ends at the same three
    // values, so only rows with exactly this client, employee and attendance are visible.
    TbExameCliAux.Open();
    TbExameCliAux.SetRange({exame()[QStringLiteral("CodCli")].Value(), exame()[QStringLiteral("CodFunc")].Value(),
                            exame()[QStringLiteral("CodAtend")].Value()},
                           {exame()[QStringLiteral("CodCli")].Value(), exame()[QStringLiteral("CodFunc")].Value(),
                            exame()[QStringLiteral("CodAtend")].Value()});
    // Runs while abrindo_ is set, so it only enables or disables the result-dependent controls.
    DBRadioGResultExameChange();

    // The provider of the attendance's company, whichever one a form opened earlier left selected.
    SelecionaPrestadoraDaEmpresa(sessao_);
    // The combo is rebuilt on every show. Its items must follow the Realizacao order, because the
    // stored value is used directly as the item index. The first item is empty when TbPrestadoraP
    // is not active.
    ComboBRealizacao->clear();
    ComboBRealizacao->addItem(sessao_.TbPrestadoraP.Active() ? sessao_.TbPrestadoraP[QStringLiteral("Nome")].AsString()
                                                            : QString());
    ComboBRealizacao->addItem(u("Laboratório Contrato"));
    ComboBRealizacao->addItem(u("Laboratório de Terceiro (Sem Custo)"));
    // With a nonzero exam code the fourth item is the generic "Credenciada". With code 0 it is the
    // clinic's name, and it is added only when a clinic is found, so the combo may have just three
    // items.
    if (codExame() != 0) {
        ComboBRealizacao->addItem(u("Credenciada"));
    } else {
        const QString clinica = nomeCredenciada(nullptr);
        if (!clinica.isEmpty())
            ComboBRealizacao->addItem(clinica + u(" (Credenciada)"));
    }
    ComboBRealizacao->setCurrentIndex(exame()[QStringLiteral("Realizacao")].AsInteger());
    // For exam code 0 the performer choice and laboratory fields are locked; only exam code 1
    // enables the audiometry button.
    ComboBRealizacao->setEnabled(codExame() != 0);
    ComboBRealizacaoChange(false);
    BtnFuncAudio->setEnabled(codExame() == 1);
    common::HabilitaDBEdit(DBEdCodLaboratorio, codExame() != 0);
    BtnBuscaLaboratorio->setEnabled(codExame() != 0);
    EdUsuario->setText(common::NomeUsuarioCod(sessao_, exame()[QStringLiteral("CodUsuario")].AsInteger()));
    // Runs last: sqlLaboratorio reads the combo index just set, and the missing-code message uses
    // the label text that ComboBRealizacaoChange chose.
    mostraCodigosGravados();
}

// The clinic of the attendance: the attendance form's when it is open and has one, else the dialog's view.
QString TFrmExameSolic::nomeCredenciada(int* codigo) const {
    // The open attendance form's clinic wins when nonzero. Otherwise the current row of the
    // auxiliary view is used. Example: the form gives 0 and the view holds 12, so codigo receives
    // 12 and the PRESTADO name of 12 is returned. The code is passed out even when no name row
    // exists, and 0 gives an empty name without querying.
    int clinica = 0;
    if (auto* aberto = sessao_.Formularios().as<common::AtendimentoAberto>(QStringLiteral("FrmAtend")))
        clinica = aberto->Credenciada();
    if (clinica == 0 && TbExameCliAux.Active() && !TbExameCliAux.IsEmpty())
        clinica = TbExameCliAux[QStringLiteral("CodCredenciada")].AsInteger();
    if (codigo)
        *codigo = clinica;
    if (clinica == 0)
        return {};
    const auto nome =
        sessao_.Banco().select(QStringLiteral("SELECT Nome FROM PRESTADO WHERE CodPrestadora = ?"), {clinica}).rows;
    return nome.isEmpty() ? QString() : nome.first().first().toString();
}

void TFrmExameSolic::DBRadioGResultExameChange() {
    // Only result "A" enables the aggravation group, the Vovezedezir group and the specialist code
    // and search; any other value disables them.
    const bool alterado = exame()[QStringLiteral("ResultExame")].AsString() == QLatin1String("A");
    DBRadioGAgravamento->setEnabled(alterado);
    DBRadioGVovezedezir->setEnabled(alterado);
    BtnBuscaEspecialista->setEnabled(alterado);
    common::HabilitaDBEdit(DBEdCodEspecialista, alterado);
    // While opening, the stored codes are shown once everything else is (mostraCodigosGravados).
    if (!abrindo_)
        DBEdCodEspecialistaExit();
}

void TFrmExameSolic::DBEdCodEspecialistaExit() {
    const QString codigo = DBEdCodEspecialista->text().trimmed();
    // Fills or clears the specialist description from TbEspecial for the typed code.
    common::BuscaCodigoDBEdit(sessao_, sessao_.Catalogos().TbEspecial, QStringLiteral("Descricao"),
                              QStringLiteral("CodEspecialista"), codigo, EdDscEspecialista, DBEdCodEspecialista, false);
    // Uses the same focus-policy test as mostraCodigosGravados, so the referral link and "Deve
    // laudo" follow the edit's state in both places.
    const bool ativo = DBEdCodEspecialista->focusPolicy() != Qt::NoFocus && !codigo.isEmpty();
    LbImprEncEsp->setEnabled(ativo);
    DBCheckBDeveLaudo->setEnabled(ativo);
}

void TFrmExameSolic::BtnBuscaEspecialistaClick() {
    // The permission check is on the user's CEspecial right and runs before the search opens.
    common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao_.TbUsuarioConect[QStringLiteral("CEspecial")], common::Nenhum, true, true);
    db::Table& especial = sessao_.Catalogos().TbEspecial;
    // Only a search result of 1 writes anything. Edit puts the row into edit mode before the
    // chosen code is copied, and the lookup then refreshes the description and the dependent
    // controls.
    if (common::PesquisaTabela(sessao_, especial, 62, QStringLiteral("Especialista"),
                               QStringLiteral("CodEspecialista"), QStringLiteral("CodEspecialista")) != 1)
        return;
    exame().Edit();
    exame()[QStringLiteral("CodEspecialista")].SetValue(especial[QStringLiteral("CodEspecialista")].Value());
    DBEdCodEspecialistaExit();
}

void TFrmExameSolic::ComboBRealizacaoChange(bool doUsuario) {
    const int item = ComboBRealizacao->currentIndex();
    // A user's choice stores the index as text. For a nonzero exam, any item but Credenciada
    // clears the performer code, because the old code belongs to another list. Example: choosing
    // item 3 with clinic 12 stores CodLaboratorio 12 and shows its name; with no clinic the code
    // is left unchanged.
    if (doUsuario) {
        exame().Edit();
        exame()[QStringLiteral("Realizacao")].SetAsString(QString::number(item));
        if (codExame() != 0) {
            if (item != PelaCredenciada) {
                exame()[QStringLiteral("CodLaboratorio")].Clear();
                EdDscLaboratorio->clear();
            } else {
                int clinica = 0;
                const QString nome = nomeCredenciada(&clinica);
                if (clinica != 0)
                    exame()[QStringLiteral("CodLaboratorio")].SetAsInteger(clinica);
                EdDscLaboratorio->setText(nome);
            }
        }
    }
    // The internal/external choice applies only when the provider itself performed the exam.
    DBRadioGRealizadoInterno->setEnabled(item == PeloPrestador);
    LbLaboratorio->setText(item == PeloPrestador     ? u("Profissional")
                           : item == PelaCredenciada ? u("Credenciada")
                                                     : u("Laboratório"));
    // Third-party laboratory work is never charged separately; the check box also needs
    // podeContrato. The coverage display is refreshed after this so it follows the new enablement.
    DBCheckBExCoberto->setEnabled(item != LaboratorioTerceiro && podeContrato());
    DBCheckBExCobertoClick();
}

void TFrmExameSolic::DBCheckBExCobertoClick() {
    // Reads the stored field, not the check box, so the display is also right when the handler is
    // called from ComboBRealizacaoChange. The price is editable only while the box is enabled, the
    // exam is charged separately and the user has the contract right; the coverage label is hidden
    // whenever the box is disabled.
    const bool cobrado = exame()[QStringLiteral("ExCoberto")].AsString() == QLatin1String("1");
    LbCobertura->setText(cobrado ? u("Procedimento Cobrado a parte") : u("Procedimento Coberto pelo Contrato"));
    LbCobertura->setStyleSheet(cobrado ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #ff8000;"));
    common::HabilitaDBEdit(DBEdVlrExame, DBCheckBExCoberto->isEnabled() && cobrado && podeContrato());
    LbCobertura->setVisible(DBCheckBExCoberto->isEnabled());
}

void TFrmExameSolic::DBEdCodLaboratorioExit() {
    const QString codigo = DBEdCodLaboratorio->text().trimmed();
    // An empty code clears the name without querying.
    if (codigo.isEmpty()) {
        EdDscLaboratorio->clear();
        return;
    }
    // The statement comes from sqlLaboratorio, so the same typed code is checked against users,
    // suppliers or providers depending on the combo item.
    common::BuscaCodigoSQL(sessao_, exame(), sqlLaboratorio(), codigo, QStringLiteral("Nome"), DBEdCodLaboratorio,
                           nullptr, EdDscLaboratorio);
}

// Who may have performed the exam, by the item: the statement naming the code :CODIGO.
QString TFrmExameSolic::sqlLaboratorio() const {
    // Item 3 looks in PRESTADO with Credenciada '0'; items 1 and 2 look in Forneced with Labor
    // '0'. Any other index, including 0, looks in Usuarios for type 'M', and also requires MedFono
    // 'S' when the exam code is 1.
    const int item = ComboBRealizacao->currentIndex();
    if (item == PelaCredenciada)
        return QStringLiteral("SELECT CodPrestadora, Nome FROM PRESTADO WHERE Credenciada = '0' AND CodPrestadora = :CODIGO");
    if (item == LaboratorioContrato || item == LaboratorioTerceiro)
        return QStringLiteral("SELECT CodFor, Nome FROM Forneced WHERE Labor = '0' AND CodFor = :CODIGO");
    if (codExame() == 1)
        return QStringLiteral("SELECT CodUsuario, Nome FROM Usuarios WHERE TipoUsuario = 'M' AND MedFono = 'S' AND "
                              "CodUsuario = :CODIGO");
    return QStringLiteral("SELECT CodUsuario, Nome FROM Usuarios WHERE TipoUsuario = 'M' AND CodUsuario = :CODIGO");
}

// The descriptions of the stored performer and specialist. A stored code the lists no longer accept (a user who
// stopped examining, a supplier no longer a laboratory) is not refused as a typed one is: the dialog opens whole,
// and the user is told what could not be shown.
void TFrmExameSolic::mostraCodigosGravados() {
    // Returns no value for a code that is not an integer or that matches no row; otherwise it
    // returns the second column, the name or description. Example: a stored laboratory code "x7"
    // yields no value and is reported as missing.
    const auto nome = [this](const QString& sql, const QString& codigo) -> std::optional<QString> {
        bool numero = false;
        const int valor = codigo.toInt(&numero);
        if (!numero)
            return std::nullopt;
        const auto linhas = sessao_.Banco().select(sql, {valor}).rows;
        if (linhas.isEmpty())
            return std::nullopt;
        return linhas.first().value(1).toString();
    };
    QStringList ausentes;
    const QString laboratorio = DBEdCodLaboratorio->text().trimmed();
    if (!laboratorio.isEmpty()) {
        // :CODIGO is swapped for ? because this select binds its values by position.
        const auto n = nome(QString(sqlLaboratorio()).replace(QStringLiteral(":CODIGO"), QStringLiteral("?")), laboratorio);
        EdDscLaboratorio->setText(n.value_or(QString()));
        if (!n)
            ausentes << u("o ") + LbLaboratorio->text() + u(" de código ") + laboratorio;
    }
    const QString especialista = DBEdCodEspecialista->text().trimmed();
    if (!especialista.isEmpty()) {
        const auto n = nome(QStringLiteral("SELECT CodEspecialista, Descricao FROM ESPECIAL WHERE CodEspecialista = ?"),
                            especialista);
        EdDscEspecialista->setText(n.value_or(QString()));
        if (!n)
            ausentes << u("o Especialista de código ") + especialista;
    }
    // Repeats DBEdCodEspecialistaExit's rule, because that handler is skipped while the dialog is
    // opening.
    const bool ativo = DBEdCodEspecialista->focusPolicy() != Qt::NoFocus && !especialista.isEmpty();
    LbImprEncEsp->setEnabled(ativo);
    DBCheckBDeveLaudo->setEnabled(ativo);
    if (!ausentes.isEmpty())
        sessao_.Msg().MsgUsuario(u("não foi possível mostrar ") + ausentes.join(u(" e ")) +
                                 u(", que não consta(m) mais da lista. Favor verificar!"));
}

void TFrmExameSolic::BtnBuscaLaboratorioClick() {
    // The combo item chooses the table, filter, title, order and key for the search. The
    // Credenciada and laboratory filters match sqlLaboratorio's conditions for those items, so a
    // row picked here is one a typed code would also find.
    const int item = ComboBRealizacao->currentIndex();
    db::Table* tabela = nullptr;
    QString filtro, titulo, ordem, chave;
    int entrada = 0;
    if (item == PelaCredenciada) {
        tabela = &sessao_.TbPrestadoras;
        filtro = QStringLiteral("Credenciada = '0'");
        titulo = QStringLiteral("Prestadora");
        ordem = QStringLiteral("Nome");
        chave = QStringLiteral("CodPrestadora");
    } else if (item == LaboratorioContrato || item == LaboratorioTerceiro) {
        tabela = &sessao_.Cadastros().TbForneced;
        filtro = QStringLiteral("Labor = '0'");
        titulo = u("Laboratório");
        ordem = chave = QStringLiteral("CodFor");
        entrada = 17;
    } else {
        tabela = &sessao_.TbUsuarios;
        filtro = codExame() == 1 ? QStringLiteral("TipoUsuario = 'M' and MedFono = 'S' and Status = 'N'")
                                 : QStringLiteral("TipoUsuario = 'M' and Status = 'N'");
        titulo = u("Médicos");
        ordem = QStringLiteral("Nome");
        chave = QStringLiteral("CodUsuario");
        // An empty list tells nobody why: the user is told what makes a professional appear in it.
        const bool audiometria = codExame() == 1;
        // Checks for at least one matching active professional before the search opens; when there
        // is none, the user is told which Usuarios settings make someone appear.
        if (sessao_.Banco()
                .select(QStringLiteral("SELECT 1 FROM Usuarios WHERE TipoUsuario = 'M' AND Status = 'N'") +
                        (audiometria ? QStringLiteral(" AND MedFono = 'S'") : QString()) + QStringLiteral(" LIMIT 1"))
                .rows.isEmpty())
            sessao_.Msg().MsgAbortaUsuario(
                audiometria ? u("nenhum profissional a listar. Aparecem nesta pesquisa os usuários do tipo Médico, "
                                "ativos, com \"Fonoaudiólogo\" marcado no cadastro de Usuários.")
                            : u("nenhum profissional a listar. Aparecem nesta pesquisa os usuários do tipo Médico, "
                                "ativos, do cadastro de Usuários."));
    }
    // The filter applies only during the search. The table's earlier filter and flag come back
    // when the method returns, whether or not a row was chosen.
    const FiltroDevolvido devolve(*tabela, filtro);
    // Only a result of 1 writes. The key value and Nome are copied from the table's current row
    // after the row is put into edit mode.
    if (common::PesquisaTabela(sessao_, *tabela, entrada, titulo, ordem, chave) != 1)
        return;
    exame().Edit();
    exame()[QStringLiteral("CodLaboratorio")].SetValue((*tabela)[chave].Value());
    EdDscLaboratorio->setText((*tabela)[QStringLiteral("Nome")].AsString());
}

void TFrmExameSolic::BtnDtaExameClick() {
    // Edit is called first so the date chosen in the calendar is written into an editable row.
    exame().Edit();
    common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), exame()[QStringLiteral("DtaExame")], u(" do Exame"));
}

// The audiometry of this exam: the exam's date first; an exam done by the provider itself needs its professional
// too (the examiner a new audiometry starts with).
void TFrmExameSolic::BtnFuncAudioClick() {
    // The audiometry alters the exam's result: without its date the exam would count nowhere.
    common::ValidaCampoObrig(sessao_, DBEdDtaExame, u("da Data Realizada."));
    // A provider-performed exam needs a performer whose name was found; an empty description
    // covers both a missing code and an unknown one.
    if (ComboBRealizacao->currentIndex() == PeloPrestador && EdDscLaboratorio->text().trimmed().isEmpty()) {
        DBEdCodLaboratorio->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Profissional que realizou a Audiometria."));
    }
    // The audiometry form is created by name and shown modally over this dialog.
    common::CriaFormulario(sessao_, QStringLiteral("FrmFuncAudio"))->ShowModal();
}

// Returns the description on display, which is empty when the code was not found.
QString TFrmExameSolic::DescricaoEspecialista() const { return EdDscEspecialista->text(); }

void TFrmExameSolic::LbImprEncEspClick() {
    // The referral needs a specialist code; the report options carry only the exam's client code.
    if (DBEdCodEspecialista->text().trimmed().isEmpty()) {
        DBEdCodEspecialista->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é necessário informar o Especialista."));
    }
    common::OpcoesRelatorio opcoes;
    opcoes.CodCli = exame()[QStringLiteral("CodCli")].AsInteger();
    sessao_.Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormEncamMed"), sessao_, common::Destino::Visualizar,
                                        opcoes);
}

void TFrmExameSolic::BtnOkClick() {
    // Validation and posting happen only when the exam row has pending changes. Any result other
    // than "N" needs the date. A nonzero exam performed by the contract laboratory (item 1) or by
    // the clinic (item 3) also needs the performer code; items 0 and 2 do not.
    if (exameSolicPendente(exame())) {
        const QString resultado = exame()[QStringLiteral("ResultExame")].AsString();
        if (resultado != QLatin1String("N")) {
            common::ValidaCampoObrig(sessao_, DBEdDtaExame, u("da Data Realizada."));
            if (codExame() != 0 && ComboBRealizacao->currentIndex() == LaboratorioContrato)
                common::ValidaCampoObrig(sessao_, DBEdCodLaboratorio, u("do Laboratório que realizou o Procedimento."));
            if (codExame() != 0 && ComboBRealizacao->currentIndex() == PelaCredenciada)
                common::ValidaCampoObrig(sessao_, DBEdCodLaboratorio, u("da Credenciada que realizou o Procedimento."));
        }
        // The specialist fields are disabled for every result but "A", so any stored specialist is
        // cleared before the post.
        if (resultado != QLatin1String("A"))
            exame()[QStringLiteral("CodEspecialista")].Clear();
        exame().Post();
    }
    // At the desk the employee row carries the whole change (an audiometry confirmed under the dialog posted
    // its exam row itself): its post commits.
    db::Table& fun = sessao_.Cadastros().TbFunciona;
    // The employee row is posted only at the desk, where it belongs to this dialog rather than to
    // the attendance form.
    if (balcao() && exameSolicPendente(fun))
        fun.Post();
    // Set before the close so FormCloseQuery lets it through without asking.
    confirmado_ = true;
    SetModalResult(mrOk);
}

bool TFrmExameSolic::FormCloseQuery() {
    // The checks run in order. A confirmed close always passes. Pending exam edits ask about the
    // exam row. Otherwise, at the desk, the question concerns the employee row; anywhere else the
    // close passes.
    if (confirmado_)
        return true;
    if (exameSolicPendente(exame()))
        return sessao_.Msg().ConfirmaSaidaEdicao(exame());
    if (balcao())
        return sessao_.Msg().ConfirmaSaidaEdicao(sessao_.Cadastros().TbFunciona);
    return true;
}

void TFrmExameSolic::FormClose() {
    // Runs after both Cancel and OK. After OK the exam row was already posted, so only unconfirmed
    // edits are discarded. The range is removed before the auxiliary view closes, so the next
    // FormShow starts from an unranged table.
    if (exameSolicPendente(exame()))
        exame().Cancel();
    db::Table& fun = sessao_.Cadastros().TbFunciona;
    if (balcao() && exameSolicPendente(fun))
        fun.Cancel();
    if (TbExameCliAux.Active())
        TbExameCliAux.CancelRange();
    TbExameCliAux.Close();
}

}  // namespace care

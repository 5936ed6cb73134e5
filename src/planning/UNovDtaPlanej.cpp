/*
 * Asks for one date and applies it according to the caller's mode. In modes 0–3 it sets a PPRA or
 * PCMSO date on a company or workplace planning row; in mode 6 it hands the date to an attendance
 * procedure; in mode 7 it sets a cheque's compensation date. Configura checks the mode, resets the
 * flags and shapes the widgets. BtnConfirmaClick validates the typed date and sends it to the
 * mode's confirm path. For the planning modes, confirmaPlanejamento opens a PassoDesfazivel and
 * points passo_ at it only while it runs. Every field write, edit and save mark made by cicloPPRA,
 * cicloPCMSO and their helpers goes through that unit, so a failure or a "No" answer anywhere
 * undoes all of them together.
 */
#include "planning/UNovDtaPlanej.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "common/DateHelpers.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "planning/regras/HistoricoPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WaitCursor.h"

namespace planning {

namespace {

using common::u;

// True while the dataset holds an unposted edit or insert. Callers use this to choose between
// posting, cancelling and starting an edit.
bool pendenteNovDta(const db::DataSet& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

QString texto(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsString(); }

// A null field gives an invalid QDate, so callers can test isValid or isNull instead of reading a
// default date.
QDate dataDe(const db::DataSet& ds, const char* campo) {
    const db::Field& f = ds[QString::fromLatin1(campo)];
    return f.IsNull() ? QDate() : f.AsDate();
}

// Earlier than a date that is set; an empty date bounds nothing.
bool antes(const QDate& d, const QDate& limite) { return limite.isValid() && d < limite; }

// Turns a dataset pointer the caller left empty into a logic_error that names it, instead of a
// null dereference further on.
db::DataSet& requer(db::DataSet* ds, const char* nome) {
    if (!ds)
        throw std::logic_error(std::string("the planning date dialog needs its caller's ") + nome);
    return *ds;
}

// A period list with rows: its last row is the period a new date starts.
bool temLinhasNovDta(const db::DataSet* ds) { return ds && ds->Active() && !ds->IsEmpty(); }

// The plain confirmation, asked by cicloPPRA and cicloPCMSO when the row's PlanejOcup does not
// select one of the longer questions.
const QString Continua = QStringLiteral("deseja realmente prosseguir?");
const QString PerguntaDataPPRA =
    QStringLiteral("você está prestes a incluir a Data do PPRA que irá atualizar seu planejamento. Deseja realmente prosseguir?");
const QString PerguntaDataPCMSO =
    QStringLiteral("você está prestes a incluir a Data do PCMSO que irá atualizar seu planejamento. Deseja realmente prosseguir?");
// moveAgentes shows this with " Tenta novamente ?" appended when the AGRISCOP update is refused
// because a row is locked or busy.
const QString AvisoAgentes = QStringLiteral("A T E N Ç Ã O. O sistema não conseguiu atualizar o Planejamento (AGRISCOP).");
// The key order passed to BuscaDataPlanPPRA: the first for the PPRA document date search, the
// second for the PCMSO one.
const QString OrdemPPRA = QStringLiteral("CodCli;CodPosto;DtaPPRA");
const QString OrdemPCMSO = QStringLiteral("CodCli;CodPosto;DtaPCMSO");

}  // namespace

// Only the session is kept here. Widgets exist once FormCreate has run, which Configura ensures
// before it touches them.
TFrmNovDtaPlanej::TFrmNovDtaPlanej(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmNovDtaPlanej")), sessao_(sessao) {}

// The result label and combo and the lock box start hidden. mostraAtendimento shows the first two
// only in sub-mode 0; mostraPlanejamento shows the lock box only in sub-mode 1. Enter clicks
// Confirma and Esc clicks Cancelar.
void TFrmNovDtaPlanej::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(QStringLiteral("Vesk -  Levantamento do PPRA"));
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    LbDtaInicio = new QLabel(QStringLiteral("Data do Levantamento"), this);
    LbDtaInicio->setObjectName(QStringLiteral("LbDtaInicio"));
    MaskEdDtaInicio = new ui::DateEdit(this);
    MaskEdDtaInicio->setObjectName(QStringLiteral("MaskEdDtaInicio"));
    BtnCalend = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnCalend"), this);
    LbMaisSeguro = new QLabel(QStringLiteral("mais seguro"), this);
    LbMaisSeguro->setObjectName(QStringLiteral("LbMaisSeguro"));
    grade->addWidget(LbDtaInicio, 0, 0);
    grade->addWidget(MaskEdDtaInicio, 0, 1);
    grade->addWidget(BtnCalend, 0, 2);
    grade->addWidget(LbMaisSeguro, 0, 3);
    LbResultado = new QLabel(QStringLiteral("Resultado do Atestado"), this);
    LbResultado->setObjectName(QStringLiteral("LbResultado"));
    ComboBResultado = new QComboBox(this);
    ComboBResultado->setObjectName(QStringLiteral("ComboBResultado"));
    // The item index is the stored value. mostraAtendimento selects index Apto.toInt(), and
    // Confirma passes currentIndex to ConfirmaData, so an Apto of "2" selects "Inapto". Text that
    // is not a number reads as 0.
    ComboBResultado->addItems({u("Apto sem Restrição"), u("Apto com Restrição"), u("Inapto"),
                               u("Inapto - Incapacidade Temporária")});
    grade->addWidget(LbResultado, 1, 0);
    grade->addWidget(ComboBResultado, 1, 1, 1, 3);
    LbResultado->hide();
    ComboBResultado->hide();
    layout->addLayout(grade);
    CheckBox1 = new QCheckBox(u("Atualizar a Data de Inicio do Técnico Segurança e/ou Engenheiro"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);
    CheckBoxBloquear = new QCheckBox(QStringLiteral("Bloquear Planejamento"), this);
    CheckBoxBloquear->setObjectName(QStringLiteral("CheckBoxBloquear"));
    CheckBoxBloquear->hide();
    layout->addWidget(CheckBoxBloquear);
    auto* botoes = new QHBoxLayout;
    BtnConfirma = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnConfirma"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    BindEnter(BtnConfirma);
    BindEsc(BtnCancelar);
    // Cancelar only sets the modal result. The confirm path sets its own result.
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(BtnCalend, &QPushButton::clicked, &TFrmNovDtaPlanej::BtnCalendClick);
    on(BtnConfirma, &QPushButton::clicked, &TFrmNovDtaPlanej::BtnConfirmaClick);
}

// The mode is checked before the widgets are created or any state changes, so an unsupported mode
// leaves the dialog as it was.
void TFrmNovDtaPlanej::Configura(const common::NovDtaPlanej& dados) {
    switch (static_cast<int>(dados.modo)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
        break;
    default:
        // Modes 4 and 5 were never given a use.
        throw std::invalid_argument("the planning date dialog has no mode " + std::to_string(static_cast<int>(dados.modo)));
    }
    ensureCreated();
    // Both flags are reset so a reused dialog reports neither an earlier confirm nor an earlier
    // removal.
    dados_ = dados;
    confirmado_ = false;
    removeData_ = false;
    LbDtaInicio->setProperty("Tag", dados_.subModo);
    // After the check above, only mode 7 reaches the last branch: the cheque, which has no
    // responsible period, so the box is hidden.
    if (modo() <= 3)
        mostraPlanejamento();
    else if (modo() == 6)
        mostraAtendimento();
    else {
        CheckBox1->hide();
        SetCaption(u("Vesk -  Cheque - Data da Compensação"));
        LbDtaInicio->setText(u("Data da Compensação"));
    }
}

// Modes 0 and 1 use the company's TbCliAdAdm and modes 2 and 3 use TbPostoTra. A missing one
// throws through requer.
db::DataSet& TFrmNovDtaPlanej::linha() const {
    return modo() <= 1 ? requer(dados_.TbCliAdAdm, "TbCliAdAdm") : requer(dados_.TbPostoTra, "TbPostoTra");
}

// Modes 0 to 3: the cycle's date on the company's or the workplace's row, with the responsible period the date
// may start (the company's engineer or doctor periods, the workplace's engineer list).
void TFrmNovDtaPlanej::mostraPlanejamento() {
    // Mode 3 has no period list, so temLinhasNovDta(nullptr) is false and the box stays disabled.
    const db::DataSet& row = linha();
    const bool pcmso = modo() == 1 || modo() == 3;
    db::DataSet* periodos = modo() == 0 ? dados_.TbCliEngen
                            : modo() == 1 ? dados_.TbCliMedRe
                            : modo() == 2 ? static_cast<db::DataSet*>(dados_.QryPosEngRe)
                                          : nullptr;  // the workplace's doctor is not dated here
    if (pcmso)
        CheckBox1->setText(u("Atualizar a Data de Inicio do Médico Responsável"));
    // The box is enabled only when the list has rows, and only then is the cursor moved to the
    // last row. inicio is called only under that condition, so periodos is never null when it is
    // read.
    CheckBox1->setEnabled(temLinhasNovDta(periodos));
    if (CheckBox1->isEnabled())
        periodos->Last();
    const auto inicio = [&] { return dataDe(*periodos, "DtaInicio"); };
    switch (subModo()) {
    case 0:
        if (pcmso) {
            SetCaption(u("Vesk -  Data do Levantamento do PCMSO"));
            LbDtaInicio->setText(u("Data do Levantamento"));
        } else if (CheckBox1->isEnabled()) {
            // Company PPRA survey: checked by default when the last period is still open (no
            // DtaFinal) and either has no start or starts on DtaSolicitPPRA.
            CheckBox1->setChecked(dataDe(*periodos, "DtaFinal").isNull() &&
                                  (inicio().isNull() || inicio() == dataDe(row, "DtaSolicitPPRA")));
        }
        break;
    case 1:
        CheckBoxBloquear->show();
        // Enabled only when the row is already planned by this kind: PlanejOcup "0" for PPRA or
        // "2" for PCMSO. novaData writes the lock only when the box is enabled and checked.
        CheckBoxBloquear->setEnabled(texto(row, "PlanejOcup") == (pcmso ? QLatin1String("2") : QLatin1String("0")));
        SetCaption(pcmso ? u("Vesk -  Data do PCMSO") : u("Vesk -  Data do PPRA"));
        LbDtaInicio->setText(pcmso ? u("Data do PCMSO") : u("Data do PPRA"));
        if (CheckBox1->isEnabled())
            CheckBox1->setChecked(inicio().isNull() || (!pcmso && inicio() == dataDe(row, "DtaVisPPRA")));
        break;
    default:
        // Validity sub-mode: the box is disabled so no period start is written. The edit is
        // preloaded with the stored validity, so confirming it unchanged makes novaValidade write
        // nothing.
        CheckBox1->setEnabled(false);
        SetCaption(pcmso ? u("Vesk -  Alteração da Validade do PCMSO") : u("Vesk -  Alteração da Validade do PPRA"));
        LbDtaInicio->setText(pcmso ? u("Data da Validade PCMSO") : u("Data da Validade PPRA"));
        MaskEdDtaInicio->SetDate(dataDe(row, pcmso ? "DtaValPCMSO" : "DtaValPPRA"));
        break;
    }
}

void TFrmNovDtaPlanej::mostraAtendimento() {
    const db::DataSet& atendimento = requer(dados_.TbAtendimento, "TbAtendimento");
    CheckBox1->hide();
    ComboBResultado->setCurrentIndex(texto(atendimento, "Apto").toInt());
    QDate atual;
    // Sub-mode 0 is the ASO release with its result; any other sub-mode is the leaving date, with
    // no result.
    if (subModo() == 0) {
        LbResultado->show();
        ComboBResultado->show();
        LbDtaInicio->setText(u("Data da Liberação ASO"));
        atual = dataDe(atendimento, "DtaAtestado");
        SetCaption(atual.isValid() ? u("Vesk -  Excluir Data da Liberação do ASO") : u("Vesk -  Data da Liberação do ASO"));
    } else {
        LbDtaInicio->setText(u("Data do Desligamento"));
        atual = dataDe(atendimento, "DtaAtestado2");
        SetCaption(atual.isValid() ? u("Vesk - Excluir Data do Desligamento da Empresa (Financeiro)")
                                   : u("Vesk - Data do Desligamento da Empresa (Financeiro)"));
    }
    // An attendance that already holds the date turns the dialog into a removal. The same date is
    // then passed to ConfirmaData.
    removeData_ = atual.isValid();
    if (!atual.isValid())
        return;
    // A removal: the date shown is the one that goes, not to be changed.
    MaskEdDtaInicio->SetDate(atual);
    ComboBResultado->setEnabled(false);
    BtnCalend->setEnabled(false);
    MaskEdDtaInicio->setReadOnly(true);
    // The read-only field is painted in the button colour with blue text, so it reads as fixed
    // rather than editable.
    QPalette cores = MaskEdDtaInicio->palette();
    cores.setColor(QPalette::Base, cores.color(QPalette::Button));
    cores.setColor(QPalette::Text, Qt::blue);
    MaskEdDtaInicio->setPalette(cores);
    MaskEdDtaInicio->setFocusPolicy(Qt::NoFocus);
    BtnConfirma->setText(QStringLiteral("E&xcluir"));
}

// A typed date is validated before the calendar opens. An empty edit opens the calendar with no
// starting date, and the choice is applied only when it is non-empty and different.
void TFrmNovDtaPlanej::BtnCalendClick() {
    if (!MaskEdDtaInicio->Empty())
        common::ValidaData(MaskEdDtaInicio->text());
    const QString atual = MaskEdDtaInicio->Empty() ? QString() : MaskEdDtaInicio->text();
    const QString escolhida = common::PedeData(sessao_.Contexto(), sessao_.Relogio(), atual, QString());
    if (!escolhida.isEmpty() && escolhida != atual)
        MaskEdDtaInicio->SetText(escolhida);
}

void TFrmNovDtaPlanej::BtnConfirmaClick() {
    // The wait cursor lasts for the whole confirm, including its questions and database work.
    ui::WaitCursor espera;
    if (MaskEdDtaInicio->Empty()) {
        // Focus goes back to the empty edit before the message is shown.
        MaskEdDtaInicio->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da ") + LbDtaInicio->text() + QLatin1Char('.'));
    }
    // Every mode's branch receives this validated date, not the raw text.
    const QDate d = common::ValidaData(MaskEdDtaInicio->text());
    if (modo() <= 3) {
        try {
            confirmaPlanejamento(d);
        } catch (const common::ErroDescarte&) {
            // The disk refused the commit of the date's save: nothing of it was kept, and the rows the dialog was
            // opened on may be gone. Told once, it closes as cancelled.
            SetModalResult(mrCancel);
            throw;
        }
    } else if (modo() == 6) {
        // Mode 6 delegates the whole save to the attendance's procedure, which the caller must
        // supply.
        if (!dados_.atendimento)
            throw std::logic_error("the planning date dialog needs the attendance's procedure");
        try {
            dados_.atendimento->ConfirmaData(d, ComboBResultado->currentIndex());
        } catch (...) {
            // A removal has no other date to try: refused or answered "No", the user's action ends and the dialog
            // closes as cancelled, so that the attendance form gives back what its click held.
            if (removeData_)
                SetModalResult(mrCancel);
            throw;
        }
    } else {
        confirmaCheque(d);
    }
    // Reached only when no branch threw. Any exception leaves confirmado_ false, as Configura set
    // it.
    confirmado_ = true;
    SetModalResult(mrOk);
}

// Runs the PPRA or PCMSO cycle and the save as one undoable unit over the planning row's
// connection. Conclui is called only after gravaPlanejamento succeeds; otherwise Desfaz runs and
// the original exception is rethrown.
void TFrmNovDtaPlanej::confirmaPlanejamento(const QDate& d) {
    db::DataSet& row = linha();
    db::Connection* conexao = common::ConexaoDe(row);
    if (!conexao)
        throw std::logic_error("the planning row has no connection");
    db::DataSet* cli = dados_.TbClientes;
    // Records whether the company row was already being edited before the dialog, so the failure
    // path cancels only an edit this dialog began.
    const bool empresaAntes = cli && pendenteNovDta(*cli);
    common::PassoDesfazivel passo(*conexao);
    // passo_ points at this stack object only during this call and is cleared on both paths, so
    // atribui never sees a dangling pointer afterwards.
    passo_ = &passo;
    // With the company already being edited, the unit starts at a mark in its transaction: what was pending
    // before the dialog stays when the dialog's work is undone.
    if (empresaAntes && conexao->InTransaction())
        passo.AntesDeGravar();
    try {
        // A row at rest is re-read so the date checks compare against stored values. A row with
        // pending edits is left as it is.
        if (row.State() == db::dsBrowse)
            row.Refresh();
        if (modo() == 0 || modo() == 2)
            cicloPPRA(d);
        else
            cicloPCMSO(d);
        gravaPlanejamento();
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        passo_ = nullptr;
        // The company's edit began with the dialog: its cancel rolls the transaction back to where it was. A
        // workplace form's transaction holds that form's own earlier work: the mark above is its limit.
        try {
            if (modo() <= 1 && cli && !empresaAntes && pendenteNovDta(*cli))
                cli->Cancel();
        } catch (...) {
            os::logSwallowed("cancelling the company row after the planning date dialog failed");
        }
        throw;
    }
    passo_ = nullptr;
}

// A "No" throws ui::Abort, which unwinds to confirmaPlanejamento's catch and undoes everything
// done so far.
void TFrmNovDtaPlanej::pergunta(const QString& texto) const {
    if (!sessao_.Msg().PerguntaUsuario(texto))
        throw ui::Abort();
}

// Every write to the planning row goes through the unit so that Desfaz can restore it. This is
// only valid while confirmaPlanejamento runs.
void TFrmNovDtaPlanej::atribui(const char* campo, const QVariant& valor) {
    passo_->Atribui(linha()[QString::fromLatin1(campo)], valor);
}

void TFrmNovDtaPlanej::moveAgentes(const QDate& d, const QDate& anterior, bool soSemInicio) {
    db::DataSet& row = linha();
    // With a previous date, agents starting on it or with no start move. Without one, only agents
    // with no start do. If the previous date is day 10 and d is day 15, agents on day 10 and those
    // with no start get day 15.
    const bool comAnterior = !soSemInicio && anterior.isValid();
    // A save mark is set before the SQL, so the unit can undo the AGRISCOP update.
    passo_->AntesDeGravar();
    // Loops only while the update is refused as locked or busy and the user answers yes. Each pass
    // builds a fresh query.
    for (;;) {
        try {
            db::Query q(common::ConexaoDe(row));
            q.SQL << QStringLiteral("UPDATE AGRISCOP SET DTAINICIO = :D WHERE CODCLI = :CODCLI AND CODPOSTO = :CODPOSTO") +
                         (comAnterior ? QStringLiteral(" AND (DTAINICIO = :ANTERIOR OR DTAINICIO IS NULL)")
                                      : QStringLiteral(" AND DTAINICIO IS NULL"));
            q.ParamByName(QStringLiteral("D")).SetAsDate(d);
            q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli());
            q.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(codPosto());
            if (comAnterior)
                q.ParamByName(QStringLiteral("ANTERIOR")).SetAsDate(anterior);
            q.ExecSQL();
            return;
        } catch (const db::EngineError& e) {
            // An agent row held by another workstation: the user waits for it or gives the date up. Any other
            // refusal would only repeat.
            if (e.kind() != db::EngineError::Kind::RecordLocked && e.kind() != db::EngineError::Kind::Busy)
                throw;
            if (!sessao_.Msg().PerguntaUsuario(AvisoAgentes + QStringLiteral(" Tenta novamente ?")))
                throw ui::Abort();
        }
    }
}

// The company modes take the code from TbClientes; the workplace modes take it from the workplace
// row.
int TFrmNovDtaPlanej::codCli() const {
    return modo() <= 1 ? requer(dados_.TbClientes, "TbClientes")[QStringLiteral("CodCli")].AsInteger()
                       : linha()[QStringLiteral("CodCli")].AsInteger();
}

int TFrmNovDtaPlanej::codPosto() const { return modo() <= 1 ? 0 : linha()[QStringLiteral("CodPosto")].AsInteger(); }

// Modes 0 and 2: the PPRA dates of the company or of the workplace.
void TFrmNovDtaPlanej::cicloPPRA(const QDate& d) {
    db::DataSet& row = linha();
    const bool posto = modo() == 2;
    const QString ocup = texto(row, "PlanejOcup");
    if (subModo() == 1) {
        // The document date is checked against the survey date and against BuscaDataPlanPPRA's
        // result. A non-empty result is the date shown in the message.
        if (antes(d, dataDe(row, "DtaVisPPRA")))
            sessao_.Msg().MsgAbortaUsuario(u("a Data do PPRA não pode ser menor que a Data do Levantamento."));
        const QString ultimo = BuscaDataPlanPPRA(sessao_, codCli(), codPosto(), OrdemPPRA, QStringLiteral("5"), d);
        if (!ultimo.isEmpty())
            sessao_.Msg().MsgAbortaUsuario(u("a Data do PPRA não pode ser menor que a Data do último PPRA (") + ultimo +
                                           QLatin1Char(')'));
        pergunta(PerguntaDataPPRA);
        passo_->Edita(row);
        // Agents move from the survey date only when the row is already PPRA-planned ("0"). A
        // workplace with no DtaInicio also gets d as its start.
        if (ocup == QLatin1String("0")) {
            moveAgentes(d, dataDe(row, "DtaVisPPRA"), false);
            if (posto && row[QStringLiteral("DtaInicio")].IsNull())
                atribui("DtaInicio", d);
        }
        // Every document date leaves the row PPRA-planned, whatever PlanejOcup it had.
        atribui("PlanejOcup", QStringLiteral("0"));
        novaData(d, "DtaPPRA", "DtaValPPRA", "DtaCadPPRA", "CodUsuarioPPRA");
    } else if (subModo() == 2) {
        novaValidade(d, "DtaValPPRA");
    } else {
        // Survey date: PlanejOcup "1" or "3" selects the longer question, and then only agents
        // with no start get d.
        const bool liberada = ocup == QLatin1String("1") || ocup == QLatin1String("3");
        pergunta(!liberada ? Continua
                 : posto   ? u("você está prestes a adicionar uma nova Data do Levantamento do PPRA que irá atualizar o "
                               "Planejamento do Posto de Trabalho. Deseja realmente prosseguir?")
                           : u("você está prestes a adicionar uma nova Data do Levantamento do PPRA que irá atualizar "
                               "seu Planejamento. Deseja realmente prosseguir?"));
        passo_->Edita(row);
        if (liberada)
            moveAgentes(d, {}, true);
        atribui("PlanejOcup", QStringLiteral("0"));
        novoLevantamento(d, "DtaVisPPRA", "DtaCadPPRA", "CodUsuarioPPRA");
    }
    // The period start is written after the row's own fields. Workplaces update their PosEngRe
    // list; companies update the last TbCliEngen row.
    if (CheckBox1->isEnabled() && CheckBox1->isChecked()) {
        if (posto)
            iniciaPeriodoPosto(d);
        else
            iniciaPeriodoEmpresa(*dados_.TbCliEngen, d);
    }
}

// Modes 1 and 3: the PCMSO dates. A company without PPRA in its contract, or a workplace whose PPRA is
// outsourced, plans by its PCMSO: its agents follow the PCMSO dates.
void TFrmNovDtaPlanej::cicloPCMSO(const QDate& d) {
    db::DataSet& row = linha();
    const bool posto = modo() == 3;
    const QString ocup = texto(row, "PlanejOcup");
    const QString ppra = posto ? texto(row, "PPRATerceirizado") : texto(requer(dados_.TbClientes, "TbClientes"), "PPRA");
    // The contract's PPRA flag reads "1" for none; the workplace's outsourcing flag "0" for outsourced.
    const bool semPPRA = ppra == (posto ? QLatin1String("0") : QLatin1String("1"));
    // semPPRA and comPPRA are not complements: a flag that is neither "0" nor "1" makes both
    // false.
    const bool comPPRA = ppra == (posto ? QLatin1String("1") : QLatin1String("0"));
    if (subModo() == 1) {
        if (antes(d, dataDe(row, "DtaVisPCMSO")))
            sessao_.Msg().MsgAbortaUsuario(u("a Data do PCMSO não pode ser menor que a Data do Levantamento."));
        // With PPRA, the PCMSO document date may not precede DtaPPRA. Without it, it may not
        // precede the last PCMSO that BuscaDataPlanPPRA finds.
        if (!semPPRA) {
            if (antes(d, dataDe(row, "DtaPPRA")))
                sessao_.Msg().MsgAbortaUsuario(u("a Data do PCMSO não pode ser menor que a Data do PPRA."));
        } else {
            const QString ultimo = BuscaDataPlanPPRA(sessao_, codCli(), codPosto(), OrdemPCMSO, QStringLiteral("5"), d);
            if (!ultimo.isEmpty())
                sessao_.Msg().MsgAbortaUsuario(u("a Data do PCMSO não pode ser menor que a Data do último PCMSO (") +
                                               ultimo + QLatin1Char(')'));
        }
        pergunta(ocup == QLatin1String("2") ? PerguntaDataPCMSO : Continua);
        passo_->Edita(row);
        // Agents move from the PCMSO survey date only on a PCMSO-planned row ("2") without PPRA.
        if (ocup == QLatin1String("2") && semPPRA) {
            moveAgentes(d, dataDe(row, "DtaVisPCMSO"), false);
            if (posto && row[QStringLiteral("DtaInicio")].IsNull())
                atribui("DtaInicio", d);
        }
        novaData(d, "DtaPCMSO", "DtaValPCMSO", "DtaCadPCMSO", "CodUsuarioPCMSO");
    } else if (subModo() == 2) {
        novaValidade(d, "DtaValPCMSO");
    } else {
        // Only with PPRA may the PCMSO survey not precede the PPRA survey.
        if (comPPRA && antes(d, dataDe(row, "DtaVisPPRA")))
            sessao_.Msg().MsgAbortaUsuario(
                u("a Data do Leventamento do PCMSO não pode ser menor que a Data do Levantamento do PPRA."));
        const bool liberada = ocup == QLatin1String("3") || ocup == QLatin1String("1");
        // The longer question: PlanejOcup "3", or "1" when there is no PPRA.
        const bool longa = ocup == QLatin1String("3") || (semPPRA && ocup == QLatin1String("1"));
        pergunta(!longa  ? Continua
                 : posto ? u("você está prestes a adicionar uma nova Data do Levantamento do PCMSO que irá atualizar o "
                             "Planejamento do Posto de Trabalho. Deseja realmente prosseguir?")
                         : u("você está prestes a adicionar uma nova Data do Levantamento do PCMSO que irá atualizar "
                             "seu planejamento. Deseja realmente prosseguir?"));
        passo_->Edita(row);
        // Without PPRA the row becomes PCMSO-planned ("2"). When PlanejOcup was "1" or "3", agents
        // with no start first get d.
        if (semPPRA) {
            if (liberada)
                moveAgentes(d, {}, true);
            atribui("PlanejOcup", QStringLiteral("2"));
        }
        novoLevantamento(d, "DtaVisPCMSO", "DtaCadPCMSO", "CodUsuarioPCMSO");
    }
    // The workplace's doctor box is never enabled.
    if (!posto && CheckBox1->isEnabled() && CheckBox1->isChecked())
        iniciaPeriodoEmpresa(*dados_.TbCliMedRe, d);
}

// The document date: one year of validity (29/02 ends on 28/02), and the lock when asked for.
void TFrmNovDtaPlanej::novaData(const QDate& d, const char* data, const char* validade, const char* cadastro,
                                const char* usuario) {
    atribui(data, d);
    // The lock field is written as "0" only when the box was both enabled and checked; otherwise
    // it is left untouched.
    if (CheckBoxBloquear->isEnabled() && CheckBoxBloquear->isChecked())
        atribui("PlanejOcupBloq", QStringLiteral("0"));
    atribui(validade, d.addYears(1));
    // The record date comes from the session clock, not from the date the user typed.
    atribui(cadastro, sessao_.Relogio().today());
    atribui(usuario, dados_.usuarioConfirmado);
}

void TFrmNovDtaPlanej::novoLevantamento(const QDate& d, const char* levantamento, const char* cadastro,
                                        const char* usuario) {
    atribui(levantamento, d);
    atribui(cadastro, sessao_.Relogio().today());
    atribui(usuario, dados_.usuarioConfirmado);
}

// A validity equal to the stored one starts no edit and writes nothing, so the row can still be at
// rest when gravaPlanejamento checks it.
void TFrmNovDtaPlanej::novaValidade(const QDate& d, const char* validade) {
    if (d == dataDe(linha(), validade))
        return;
    passo_->Edita(linha());
    atribui(validade, d);
}

// Marks the unit, moves to the last period (the one mostraPlanejamento inspected), sets its start
// and posts it at once.
void TFrmNovDtaPlanej::iniciaPeriodoEmpresa(db::DataSet& periodos, const QDate& d) {
    passo_->AntesDeGravar();
    periodos.Last();
    passo_->Edita(periodos);
    passo_->Atribui(periodos[QStringLiteral("DtaInicio")], d);
    periodos.Post();
}

void TFrmNovDtaPlanej::iniciaPeriodoPosto(const QDate& d) {
    db::Query& lista = *dados_.QryPosEngRe;
    lista.Last();
    // The start is read from the last row before the update. When it is set, it is added to the
    // WHERE clause, so only that period's row changes.
    const QDate inicio = dataDe(lista, "DtaInicio");
    passo_->AntesDeGravar();
    QVariantMap params{{QStringLiteral("D"), d},
                       {QStringLiteral("CLI"), lista[QStringLiteral("CODCLI")].Value()},
                       {QStringLiteral("POSTO"), lista[QStringLiteral("CODPOSTO")].Value()},
                       {QStringLiteral("FOR"), lista[QStringLiteral("CODFOR")].Value()},
                       {QStringLiteral("ENG"), lista[QStringLiteral("CODENGENH")].Value()}};
    QString sql = QStringLiteral("UPDATE PosEngRe SET DtaInicio = :D WHERE CodCli = :CLI AND CodPosto = :POSTO AND "
                                 "CodFor = :FOR AND CodEngenh = :ENG");
    if (inicio.isValid()) {
        sql += QStringLiteral(" AND DtaInicio = :INICIO");
        params.insert(QStringLiteral("INICIO"), inicio);
    }
    common::ExecutaSQL(sessao_, sql, linha(), params);
    // The list is reopened so it shows the new start.
    common::ReabreSQL(lista);
}

void TFrmNovDtaPlanej::gravaPlanejamento() {
    db::DataSet& row = linha();
    passo_->AntesDeGravar();
    // A workplace never stored under its number is saved by its form, which numbers it first: its dates are never
    // kept under a code no list shows.
    if (modo() >= 2 && dados_.GravaPosto) {
        dados_.GravaPosto();
        return;
    }
    // The row is posted only if a cycle step left it in edit; a validity left unchanged posts
    // nothing.
    if (pendenteNovDta(row))
        row.Post();
    db::DataSet* cli = dados_.TbClientes;
    if (!cli || !pendenteNovDta(*cli))
        return;
    // The caller's company save is preferred over a bare Post of TbClientes.
    if (dados_.GravaEmpresa)
        dados_.GravaEmpresa();
    else
        cli->Post();
}

// Asks with the date formatted dd/MM/yyyy, then writes DtaStatus. An edit is started only when
// none is pending, and the dialog does not post the row.
void TFrmNovDtaPlanej::confirmaCheque(const QDate& d) {
    db::DataSet& cheque = requer(dados_.TbCheques, "TbCheques");
    pergunta(u("o Cheque realmente foi Compensado nesta Data \"") + d.toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral("\"?"));
    if (!pendenteNovDta(cheque))
        cheque.Edit();
    cheque[QStringLiteral("DtaStatus")].SetAsDate(d);
}

}  // namespace planning

// The company's PPRA dates ("Laudos") and PCMSO dates ("Planejamento Vovezedezir"): the active date label, the
// checks and confirmation before a date changes, and the buttons that clear a cycle or archive it for a new one.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/ConfirmaSeguranca.h"
#include "planning/regras/HistoricoPlanejamento.h"
#include "common/Mensagens.h"
#include "common/NovDtaPlanej.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/ProtocoloEntrega.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

namespace {

// Builds, for the PPRA or the PCMSO cycle, three date rows (survey, document, validity) and the
// Excluir/Novo buttons, then runs the rules behind each click. A label click checks the contract
// and the archived cycles, asks for confirmation and opens the new-date dialog. A button click
// runs a confirmation, then archives and clears the cycle's fields as one undoable step and saves
// the company. After "Novo" it goes straight on to the survey label, carrying acaoDatas_ and
// usuarioConfirmado_ across so the label skips its own checks. Scope guards reset that shared
// state and redraw both cycles on every exit, including thrown ones. These two orderings are the
// index keys passed to BuscaDataPlanPPRA and GravaPlanPPRA for each cycle's archive.
const QString OrdemPPRA = QStringLiteral("CodCli;CodPosto;DtaPPRA");
const QString OrdemPCMSO = QStringLiteral("CodCli;CodPosto;DtaPCMSO");

}  // namespace

// Fills three consecutive grid rows from linha, each with a clickable label in column 0 and a
// read-only DBEdit on DtsCliAdAdm in column 1; the object names are "Lb" or "DBEd" followed by the
// field name.
void TFrmClientes::montaRotulosDatas(QGridLayout* grade, int linha, bool pcmso, QWidget* pai) {
    const CamposCiclo c = CamposDoCiclo(pcmso);
    const QString p = pcmso ? QStringLiteral("PCMSO") : QStringLiteral("PPRA");
    // linha is captured by reference, so each call takes the next row: starting at 4, the survey
    // date lands on row 4, the document date on 5 and the validity on 6.
    const auto rotulo = [&](ui::LinkLabel*& lb, ui::DBEdit*& edit, const QString& texto, const QString& campo) {
        lb = new ui::LinkLabel(texto, pai);
        lb->setObjectName(QStringLiteral("Lb") + campo);
        grade->addWidget(lb, linha, 0);
        edit = new ui::DBEdit(&DtsCliAdAdm, campo, pai);
        edit->setObjectName(QStringLiteral("DBEd") + campo);
        common::HabilitaDBEdit(edit, false);
        // The edit is only as wide as the text "00/00/00000" plus 16 pixels, which is enough for
        // one date.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
        grade->addWidget(edit, linha, 1);
        ++linha;
        // All six labels share one handler, which works out the cycle and the date type by
        // comparing the label pointer with the form's members.
        on(lb, &ui::LinkLabel::clicked, [this, lb] { LbDtaVisPPRAClick(lb); });
    };
    if (!pcmso) {
        rotulo(LbDtaVisPPRA, DBEdDtaVisPPRA, u("Data do levantamento"), c.vis);
        rotulo(LbDtaPPRA, DBEdDtaPPRA, u("Data do PPRA"), c.dta);
        rotulo(LbDtaValPPRA, DBEdDtaValPPRA, u("Data da validade"), c.val);
    } else {
        rotulo(LbDtaVisPCMSO, DBEdDtaVisPCMSO, u("Data do levantamento"), c.vis);
        rotulo(LbDtaPCMSO, DBEdDtaPCMSO, u("Data do PCMSO"), c.dta);
        rotulo(LbDtaValPCMSO, DBEdDtaValPCMSO, u("Data de validade do PCMSO"), c.val);
    }
}

// Returns a margin-free row holding the cycle's two buttons. Both buttons go to BtnExDtaPPRAClick,
// which tells "delete" from "new" by the pointer it receives.
QWidget* TFrmClientes::montaBotoesDatas(bool pcmso, QWidget* pai) {
    auto* caixa = new QWidget(pai);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    const QString p = pcmso ? QStringLiteral("PCMSO") : QStringLiteral("PPRA");
    // These are references to the form's member pointers, so the assignments below fill
    // BtnExDtaPCMSO/BtnNoDtaPCMSO or the PPRA pair directly.
    QPushButton*& exclui = pcmso ? BtnExDtaPCMSO : BtnExDtaPPRA;
    QPushButton*& novo = pcmso ? BtnNoDtaPCMSO : BtnNoDtaPPRA;
    exclui = ui::namedButton(u("Excluir Data"), QStringLiteral("BtnExDta") + p, caixa);
    novo = ui::namedButton(pcmso ? u("Novo PCMSO") : u("Novo PPRA"), QStringLiteral("BtnNoDta") + p, caixa);
    l->addWidget(exclui);
    l->addWidget(novo);
    l->addStretch(1);
    for (QPushButton* b : {exclui, novo})
        on(b, &QPushButton::clicked, [this, b] { BtnExDtaPPRAClick(b); });
    return caixa;
}

// Bundles one cycle's controls in a fixed order for AtualizaCiclo; LbDtaVisPPRAClick reads its
// three labels to tell which date was clicked.
ControlesCiclo TFrmClientes::ciclo(bool pcmso) const {
    if (pcmso)
        return {LbDtaVisPCMSO, LbDtaPCMSO, LbDtaValPCMSO, BtnExDtaPCMSO, BtnNoDtaPCMSO, BtnDtaEntPCMSO, DBEdDtaEntPCMSO,
                LbImprProtocPCMSO};
    return {LbDtaVisPPRA, LbDtaPPRA, LbDtaValPPRA, BtnExDtaPPRA, BtnNoDtaPPRA, BtnDtaEntPPRA, DBEdDtaEntPPRA,
            LbImprProtocPPRA};
}

// Does nothing while TbCliAdAdm is closed, because AtualizaCiclo reads that table's fields.
void TFrmClientes::AtualizaDatasPPRA() {
    if (TbCliAdAdm.Active())
        AtualizaCiclo(ciclo(false), TbCliAdAdm, false);
}

void TFrmClientes::AtualizaDatasPCMSO() {
    if (TbCliAdAdm.Active())
        AtualizaCiclo(ciclo(true), TbCliAdAdm, true);
}

// Edits one planning date. The rules and the confirmation run only when no button action is in
// progress; after that, MostraNovDtaPlanej receives the cycle, the date type, the confirming user
// and the tables it needs.
void TFrmClientes::LbDtaVisPPRAClick(ui::LinkLabel* rotulo) {
    if (!RotuloClicavel(rotulo))
        return;
    // A label that is none of the three PCMSO labels is treated as PPRA.
    const bool pcmso = rotulo == LbDtaVisPCMSO || rotulo == LbDtaPCMSO || rotulo == LbDtaValPCMSO;
    const ControlesCiclo controles = ciclo(pcmso);
    // A label that is neither the survey label nor the document label of its cycle counts as the
    // validity date.
    const TipoDataPlanej tipo = rotulo == controles.LbDtaVis ? TipoDataPlanej::Levantamento
                                : rotulo == controles.LbDta  ? TipoDataPlanej::Documento
                                                             : TipoDataPlanej::Validade;
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    // Runs on a normal return and on every exception. The guard's own failures are logged instead
    // of thrown, so they can't replace the error that is already unwinding.
    const auto fim = qScopeGuard([this] {
        usuarioConfirmado_ = 0;
        try {
            // The date saved the company, or its failure undid the edit the dialog began.
            if (!pendente(tabela()))
                SetCaption(QStringLiteral("Vesk - Empresa - Visualizando Registro"));
            AtualizaDatasPPRA();
            AtualizaDatasPCMSO();
        } catch (...) {
            os::logSwallowed("showing the company's planning dates again after a date label");
        }
    });
    // A new company is numbered before any of its dates: without a question.
    if (!Numerada() && pendente(cli))
        ValidaEGravaEmpresa();
    // Right after "Novo PPRA"/"Novo PCMSO" the new survey date was confirmed already, by the user recorded with it.
    if (acaoDatas_ <= 0 || usuarioConfirmado_ <= 0)
        usuarioConfirmado_ = s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
    // The contract and archive checks below are skipped when a button has just prepared the cycle.
    if (acaoDatas_ <= 0) {
        const int codCli = cli[QStringLiteral("CodCli")].AsInteger();
        const QString ppra = cli[QStringLiteral("PPRA")].AsString();
        const auto vazio = [&](const char* campo) { return TbCliAdAdm[QString::fromLatin1(campo)].IsNull(); };
        // True only when the field holds a date and BuscaDataPlanPPRA finds an archived entry for
        // it with the given ordering and mode; an empty field is never counted as archived.
        const auto arquivada = [&](const char* campo, const QString& ordem, const char* modo) {
            return !vazio(campo) && !planning::BuscaDataPlanPPRA(s, codCli, 0, ordem, QString::fromLatin1(modo),
                                                               TbCliAdAdm[QString::fromLatin1(campo)].AsDate())
                                         .isEmpty();
        };
        if (!pcmso) {
            // PPRA "1" is the contract without PPRA. In that case only the validity date can still
            // be edited.
            if (tipo != TipoDataPlanej::Validade && ppra == QLatin1String("1"))
                s.Msg().MsgAbortaUsuario(u("operação abortada. Empresa sem PPRA no contrato."));
            // The document date needs an engineer. Focus moves to the engineers grid before the
            // abort message, so the user lands where the data is missing.
            if (tipo == TipoDataPlanej::Documento && cli[QStringLiteral("CodEngPPRA")].AsInteger() <= 0) {
                DBGridCliEngen->setFocus();
                s.Msg().MsgAbortaUsuario(u("é necessário informar o Engenheiro e/ou Técnico de Segurança."));
            }
            if (tipo == TipoDataPlanej::Validade && arquivada("DtaPPRA", OrdemPPRA, "0"))
                s.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se lançar um novo PPRA."));
        } else {
            // PPRA "0" is the contract with PPRA. The PCMSO's survey date and document date then
            // require the matching PPRA date first.
            const bool comPPRA = ppra == QLatin1String("0");
            if (tipo == TipoDataPlanej::Levantamento && comPPRA && vazio("DtaVisPPRA"))
                s.Msg().MsgAbortaUsuario(u("empresa com PPRA no contrato, deve-se primeiramente preencher a Data do "
                                           "Levantamento do PPRA."));
            if (tipo == TipoDataPlanej::Documento && comPPRA && vazio("DtaPPRA"))
                s.Msg().MsgAbortaUsuario(u("empresa com PPRA no contrato, deve-se primeiramente preencher a Data do PPRA."));
            if (tipo == TipoDataPlanej::Validade && arquivada("DtaPCMSO", OrdemPCMSO, "2"))
                s.Msg().MsgAbortaUsuario(u("operação abortada. Já existe um novo PPRA, deve-se lançar um novo PCMSO."));
        }
        common::ConfirmDados dados;
        dados.TbCliAdAdm = &TbCliAdAdm;
        // The confirmation returns the user who confirmed, and that user replaces the one taken
        // above.
        usuarioConfirmado_ = ConfirmaDataPlanej(s, pcmso, tipo, dados);
    }
    common::NovDtaPlanej dados;
    dados.modo = pcmso ? common::ModoNovDtaPlanej::PCMSOEmpresa : common::ModoNovDtaPlanej::PPRAEmpresa;
    // subModo carries the integer value of TipoDataPlanej, so the enum's order must match what the
    // dialog expects.
    dados.subModo = static_cast<int>(tipo);
    dados.usuarioConfirmado = usuarioConfirmado_;
    dados.TbClientes = &cli;
    dados.TbCliAdAdm = &TbCliAdAdm;
    dados.TbCliEngen = &TbCliEngen;
    dados.TbCliMedRe = &TbCliMedRe;
    // The dialog saves the company through this callback, so the form's validation runs on that
    // save.
    dados.GravaEmpresa = [this] { ValidaEGravaEmpresa(); };
    common::MostraNovDtaPlanej(s, dados);
}

namespace {

// Only the open period (the last one) that the removed dates started is released.
void liberaUltimoPeriodo(db::Table& periodos, const QDate& data) {
    // Does nothing for a closed or empty table or an invalid date.
    if (!periodos.Active() || periodos.IsEmpty() || !data.isValid())
        return;
    // Only the last row is compared, and the cursor stays on it afterwards.
    periodos.Last();
    // Leaves the period untouched unless it starts exactly on the removed date.
    if (periodos[QStringLiteral("DtaInicio")].AsDate() != data)
        return;
    try {
        periodos.Edit();
        periodos[QStringLiteral("DtaInicio")].Clear();
        periodos[QStringLiteral("DtaFinal")].Clear();
        periodos.Post();
    } catch (...) {
        // A failed post must not leave the row in edit. The cancel comes before the rethrow so the
        // caller sees the original error.
        if (pendente(periodos))
            periodos.Cancel();
        throw;
    }
}

}  // namespace

// Passed to ConfirmaSeguranca as a callback, so the confirmation decides when the engineer's
// period is freed.
void TFrmClientes::LiberaEngenheiroPPRA(const QDate& data) { liberaUltimoPeriodo(TbCliEngen, data); }

void TFrmClientes::LiberaMedicoPCMSO(const QDate& data) { liberaUltimoPeriodo(TbCliMedRe, data); }

// The pointer gives four cases: delete PPRA, new PPRA, delete PCMSO and new PCMSO. Each case has
// its own refusals and its own modo code for ConfirmaSeguranca.
void TFrmClientes::BtnExDtaPPRAClick(QPushButton* botao) {
    const bool pcmso = botao == BtnExDtaPCMSO || botao == BtnNoDtaPCMSO;
    const bool novo = botao == BtnNoDtaPPRA || botao == BtnNoDtaPCMSO;
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    // This reset comes after the chained label click at the end, so that click still sees
    // acaoDatas_ and usuarioConfirmado_.
    const auto fim = qScopeGuard([this] {
        acaoDatas_ = 0;
        usuarioConfirmado_ = 0;
        try {
            AtualizaDatasPPRA();
            AtualizaDatasPCMSO();
        } catch (...) {
            os::logSwallowed("showing the company's planning dates again after a date button");
        }
    });
    // Refreshes only in browse state, so pending edits to the row aren't lost.
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Refresh();
    // An unnumbered company with pending changes is saved first; any other company is only
    // validated.
    if (!Numerada() && pendente(cli))
        ValidaEGravaEmpresa();
    else
        ValidaAntesDeGravar();
    // Only deleting asks for confirmation. Declining throws Abort, and the guard still redraws the
    // dates.
    if (!novo && !s.Msg().PerguntaUsuario(u("informamos que essa opção é usada somente para correção dessas datas no "
                                            "planejamento. Deseja realmente EXCLUIR?")))
        throw ui::Abort();
    acaoDatas_ = 0;
    usuarioConfirmado_ = 0;
    const int codCli = cli[QStringLiteral("CodCli")].AsInteger();
    const QString ppra = cli[QStringLiteral("PPRA")].AsString();
    const auto vazio = [&](const char* campo) { return TbCliAdAdm[QString::fromLatin1(campo)].IsNull(); };
    const auto arquivada = [&](const char* campo, const QString& ordem, const char* modo) {
        return !vazio(campo) && !planning::BuscaDataPlanPPRA(s, codCli, 0, ordem, QString::fromLatin1(modo),
                                                           TbCliAdAdm[QString::fromLatin1(campo)].AsDate())
                                     .isEmpty();
    };
    // The cases map to modo 10 (delete PPRA), 11 (new PPRA), 12 (delete PCMSO) and 13 (new PCMSO).
    int modo = 0;
    if (!pcmso && !novo) {
        if (arquivada("DtaPPRA", OrdemPPRA, "0"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se lançar um novo PPRA."));
        modo = 10;
    } else if (!pcmso) {
        if (ppra == QLatin1String("1"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Empresa sem PPRA no contrato."));
        // A new PPRA is refused while a PCMSO has a survey date but no document date.
        if (!vazio("DtaVisPCMSO") && vazio("DtaPCMSO"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Existe um PCMSO em andamento desse PPRA."));
        modo = 11;
    } else if (!novo) {
        if (arquivada("DtaPCMSO", OrdemPCMSO, "2"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Já existe um novo PPRA, deve-se lançar um novo PCMSO."));
        modo = 12;
    } else {
        // These checks apply only to a contract with PPRA. With an archived PCMSO, only the survey
        // date of the new PPRA is required. Without one, the PPRA must have its document date and
        // a blank survey date.
        if (ppra == QLatin1String("0")) {
            if (arquivada("DtaPCMSO", OrdemPCMSO, "2")) {
                if (vazio("DtaVisPPRA"))
                    s.Msg().MsgAbortaUsuario(u("operação abortada. Já existe um novo PPRA em andamento, deve-se "
                                               "primeiramente preencher a Data do Levantamento do PPRA."));
            } else {
                if (vazio("DtaPPRA"))
                    s.Msg().MsgAbortaUsuario(u("empresa com PPRA no contrato, deve-se primeiramente preencher a Data do PPRA."));
                if (!vazio("DtaVisPPRA"))
                    s.Msg().MsgAbortaUsuario(u("empresa com PPRA no contrato, deve-se primeiramente lançar um novo PPRA."));
            }
        }
        modo = 13;
    }

    // The button's work (the confirmation's step, the history row, the cleared dates, the posts) is one unit:
    // when any of it fails, every date is as it was and the company's earlier changes stay pending.
    db::Connection& conexao = s.DBConecDBVesk2;
    // These snapshots let the catch below restore exactly what was pending before the button.
    const bool empresaAntes = pendente(cli);
    const bool admAntes = pendente(TbCliAdAdm);
    const QVariant planejOcupAntes = TbCliAdAdm[QStringLiteral("PlanejOcup")].Value();
    common::PassoDesfazivel passo(conexao);
    // The undo point is marked only when the company already had pending changes inside an open
    // transaction.
    if (empresaAntes && conexao.InTransaction())
        passo.AntesDeGravar();
    try {
        common::ConfirmDados dados;
        dados.TbCliAdAdm = &TbCliAdAdm;
        dados.LiberaEngenheiroPPRA = [this](const QDate& d) { LiberaEngenheiroPPRA(d); };
        dados.LiberaMedicoPCMSO = [this](const QDate& d) { LiberaMedicoPCMSO(d); };
        const common::ResultadoConfirm r = common::ConfirmaSeguranca(s, modo, dados);
        // An action reported as taking place in the workplace (AcaoDatasNoPosto) leaves acaoDatas_
        // at 0, so nothing here is archived or cleared.
        acaoDatas_ = r.AcaoDatasNoPosto ? 0 : r.AcaoDatasPlanej;
        usuarioConfirmado_ = r.UsuarioConfirmado;
        if (acaoDatas_ > 0) {
            passo.Edita(TbCliAdAdm);
            // A new PCMSO archives its cycle here only where no PPRA carries it.
            if (acaoDatas_ == 1 && (!pcmso || ppra == QLatin1String("1")))
                planning::GravaPlanPPRA(s, codCli, 0, pcmso ? OrdemPCMSO : OrdemPPRA, TbCliAdAdm);
            // Each field is cleared through passo, so Desfaz can put it back.
            for (const QString& campo : CamposLimposDoCiclo(pcmso))
                passo.Limpa(TbCliAdAdm[campo]);
            TbCliAdAdm.Post();
        }
    } catch (...) {
        // The step is undone first, then the tables are settled.
        passo.Desfaz();
        try {
            if (pendente(TbCliAdAdm)) {
                // A row that was already pending keeps the user's edits and gets back only
                // PlanejOcup; a row this button started is cancelled.
                if (admAntes)
                    TbCliAdAdm[QStringLiteral("PlanejOcup")].SetValue(planejOcupAntes);
                else
                    TbCliAdAdm.Cancel();
            }
            for (db::Table* t : {&TbCliEngen, &TbCliMedRe})
                if (pendente(*t))
                    t->Cancel();
            // The company's edit began with this button: its cancel rolls the whole unit back.
            if (!empresaAntes && pendente(cli)) {
                cli.Cancel();
                SetCaption(QStringLiteral("Vesk - Empresa - Visualizando Registro"));
            }
            // Only tables in browse state are refreshed, so they show the stored values again
            // without touching any edit.
            for (db::Table* t : {&TbCliAdAdm, &TbCliEngen, &TbCliMedRe})
                if (t->Active() && t->State() == db::dsBrowse)
                    t->Refresh();
        } catch (...) {
            os::logSwallowed("undoing a failed date button's work on the company's tables");
        }
        // The original error reaches the caller after the cleanup.
        throw;
    }
    // The button's unit done, the company's save commits it with every pending table of the form.
    if (acaoDatas_ > 0 && pendente(cli)) {
        ValidaEGravaEmpresa();
        SetCaption(QStringLiteral("Vesk - Empresa - Visualizando Registro"));
    }
    AtualizaDatasPPRA();
    AtualizaDatasPCMSO();
    DBEdDtaSolicitPPRAExit();
    // After "Novo", continues straight to the cycle's survey date. The action and user still set
    // make the label skip its checks.
    if (novo && acaoDatas_ > 0)
        LbDtaVisPPRAClick(pcmso ? LbDtaVisPCMSO : LbDtaVisPPRA);
}

// Pushes the typed values into the record, then moves focus away so an open edit is finished
// before the delivery date is checked.
void TFrmClientes::LbImprProtocPCMSOClick() {
    emit DtsCliAdAdm.updateData();
    PageCCliente->setFocus();
    // Without a delivery date the protocol is not shown, and focus goes to that date's field.
    if (TbCliAdAdm[QStringLiteral("DtaEntPCMSO")].IsNull()) {
        DBEdDtaEntPCMSO->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é necessário informar a Data da Entrega."));
    }
    VisualizaProtocoloPrograma(sessao(), TbCliAdAdm, tabela()[QStringLiteral("CodCli")].AsInteger(), 0, true);
}

}  // namespace registers

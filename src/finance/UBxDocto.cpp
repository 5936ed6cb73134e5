/*
 * Runs a modal settlement dialog. FormShow binds the title's data source to TbCtaPag or TbCtaRec
 * by Tag and appends a TbCtaMov row with a zero amount. BtnOkClick validates the typed date and
 * amount, asks for confirmation and, inside an undoable step on the title's connection, fills that
 * row from CamposDoTitulo and copies the title's details. A refusal or failure leaves by
 * exception, so the dialog stays open, and only the full path sets mrOk. Tag must be set before
 * FormShow, because titulo() and the captions read it.
 */
#include "finance/UBxDocto.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Transferencias.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

}  // namespace

// DtsCtaMov is bound at construction. DtsTitulo gets its dataset only in FormShow, because the
// table depends on Tag.
TFrmBxDocto::TFrmBxDocto(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmBxDocto")), DtsCtaMov(&sessao.Financeiro().TbCtaMov), sessao_(sessao) {}

db::Table& TFrmBxDocto::titulo() const {
    return pagar() ? sessao_.Financeiro().TbCtaPag : sessao_.Financeiro().TbCtaRec;
}

void TFrmBxDocto::FormCreate() {
    SetCaption(u("Vesk - Baixa de Documento"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    // The edits on DtsTitulo show the title read-only; those on DtsCtaMov write the new movement
    // row.
    DBEdDtaVencimento = new ui::DBEdit(&DtsTitulo, QStringLiteral("DtaVencimento"), this);
    DBEdVlrLiquido = new ui::DBEdit(&DtsTitulo, QStringLiteral("VlrLiquido"), this);
    DBEdDtaEfetiva = new ui::DBEdit(&DtsCtaMov, QStringLiteral("DtaEfetiva"), this);
    DBEdVlrEfetivo = new ui::DBEdit(&DtsCtaMov, QStringLiteral("VlrEfetivo"), this);
    DBEdDtaVencimento->setObjectName(QStringLiteral("DBEdDtaVencimento"));
    DBEdVlrLiquido->setObjectName(QStringLiteral("DBEdVlrLiquido"));
    DBEdDtaEfetiva->setObjectName(QStringLiteral("DBEdDtaEfetiva"));
    DBEdVlrEfetivo->setObjectName(QStringLiteral("DBEdVlrEfetivo"));
    DBEdDtaVencimento->SetReadOnly(true);
    DBEdVlrLiquido->SetReadOnly(true);
    DBEdVlrLiquido->SetShowDisplayText(true);
    DBEdDtaEfetiva->SetControlMask(QStringLiteral("!99/99/9999;1;_"));
    DBEdVlrEfetivo->DecimalComma = true;
    DBEdVlrEfetivo->SetShowDisplayText(true);
    LbDtaEfetiva = new QLabel(u("Dt. Recebimento"), this);
    LbVlrEfetivo = new QLabel(u("Valor Recebido"), this);
    BtnCalend = ui::namedButton(u("Calend"), QStringLiteral("BtnCalend"), this);
    grade->addWidget(new QLabel(u("Dt.Vencimento"), this), 0, 0);
    grade->addWidget(DBEdDtaVencimento, 1, 0);
    grade->addWidget(LbDtaEfetiva, 0, 1);
    grade->addWidget(DBEdDtaEfetiva, 1, 1);
    grade->addWidget(BtnCalend, 1, 2);
    grade->addWidget(new QLabel(u("Valor Líquido"), this), 2, 0);
    grade->addWidget(DBEdVlrLiquido, 3, 0);
    grade->addWidget(LbVlrEfetivo, 2, 1);
    grade->addWidget(DBEdVlrEfetivo, 3, 1);
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmBxDocto::BtnOkClick);
    on(BtnCalend, &QPushButton::clicked, &TFrmBxDocto::BtnCalendClick);
}

void TFrmBxDocto::FormShow() {
    db::Table& mov = sessao_.Financeiro().TbCtaMov;
    DtsTitulo.SetDataSet(&titulo());
    // Append needs an open table; an already open one is reused as it is.
    if (!mov.Active())
        mov.Open();
    mov.Append();
    // Starting at zero makes the amount check in BtnOkClick refuse an untouched amount.
    mov[QStringLiteral("VlrEfetivo")].SetAsCurrency(db::Currency(0));
    // FormCreate sets the receipt wording; only a payable relabels it.
    if (pagar()) {
        LbDtaEfetiva->setText(u("Dt.Pagamento"));
        LbVlrEfetivo->setText(u("Valor Pagamento"));
    }
}

void TFrmBxDocto::BtnCalendClick() {
    DBEdDtaEfetiva->setFocus();
    common::PedeDataCampo(context(), sessao_.Relogio(), sessao_.Financeiro().TbCtaMov[QStringLiteral("DtaEfetiva")],
                          u(" do Recebimento"));
}

void TFrmBxDocto::BtnOkClick() {
    const common::Mensagens& msg = sessao_.Msg();
    db::Table& mov = sessao_.Financeiro().TbCtaMov;
    db::Table& t = titulo();
    // Flushes the edit being typed into TbCtaMov, so the date and amount read below are the ones
    // on screen.
    emit DtsCtaMov.updateData();
    common::ValidaCampoObrig(sessao_, DBEdDtaEfetiva,
                             pagar() ? u("da Data Efetiva do Pagamento.") : u("da Data Efetiva do Recebimento."));
    const db::Currency valor = mov[QStringLiteral("VlrEfetivo")].AsCurrency();
    if (valor <= db::Currency(0)) {
        DBEdVlrEfetivo->setFocus();
        msg.MsgAbortaUsuario(pagar() ? u("é obrigatório o preenchimento do Valor do Pagamento.")
                                     : u("é obrigatório o preenchimento do Valor Recebido."));
    }
    const QDate efetiva = mov[QStringLiteral("DtaEfetiva")].AsDate();
    if (!pagar()) {
        const db::Currency liquido = t[QStringLiteral("VlrLiquido")].AsCurrency();
        // This warning and the date check apply only to receivables. For example, with a net of
        // 100,00, receiving 90,00 asks with "menor" and 110,00 with "maior", while exactly 100,00
        // asks nothing here.
        if (valor != liquido &&
            !msg.PerguntaUsuario(u("informamos que o Valor Recebido é %1 que o Valor do Título. Recomendamos que "
                                   "verifique os dados do lançamento. Deseja realmente prosseguir ?")
                                     .arg(valor < liquido ? u("menor") : u("maior"))))
            throw ui::Abort();
        // A receipt dated before the due date gets this warning instead of the plain confirmation:
        // due on the 10th and received on the 8th warns, while received on the 10th gets the plain
        // question.
        if (t[QStringLiteral("DtaVencimento")].AsDate() > efetiva) {
            if (!msg.PerguntaUsuario(u("informamos que a Data do Recebimento é menor que a Data do Vencimento. "
                                       "Recomendamos que verifique os dados do lançamento. Deseja realmente baixar este "
                                       "lançamento ?")))
                throw ui::Abort();
        } else if (!msg.PerguntaUsuario(u("deseja realmente baixar este Título ?"))) {
            throw ui::Abort();
        }
    } else if (!msg.PerguntaUsuario(u("deseja realmente baixar este Título ?"))) {
        throw ui::Abort();
    }
    // The wait cursor lasts to the end of the method and is released at scope end even when an
    // exception leaves.
    ui::WaitCursor espera;
    const Transferencia regra = pagar() ? Transferencia::PagarParaMovimento : Transferencia::ReceberParaMovimento;
    const int usuario = sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
    // The typed date and amount travel in Efetivacao; CamposDoTitulo combines them with the
    // title's row and the connected user's code into the movement's field values.
    const QVariantMap campos = CamposDoTitulo(regra, t, usuario, Efetivacao{efetiva, valor});
    // The movement's fields, items and note are one step: a statement that fails undoes the copies already
    // made and the fields set, so the next "&Confirma" starts clean.
    common::PassoDesfazivel passo(*common::ConexaoDe(t));
    try {
        // Each field is set through passo, so Desfaz can restore it.
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            passo.Atribui(mov[it.key()], it.value());
        passo.AntesDeGravar();
        // The title's items and note are found by its CodDoctoInt.
        CopiaDetalhes(*common::ConexaoDe(t), regra, t[QStringLiteral("CodDoctoInt")].AsInteger());
        passo.Conclui();
    } catch (...) {
        // Any exception undoes the step and is rethrown, so its message still reaches the user and
        // mrOk is never set.
        passo.Desfaz();
        throw;
    }
    // Reached only when nothing above threw. mrOk tells the caller the movement is ready; nothing
    // is posted here.
    SetModalResult(mrOk);
}

}  // namespace finance

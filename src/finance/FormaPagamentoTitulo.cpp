/*
 * Builds the payment-form controls of a title form and checks the typed code against the FormPgto
 * catalog. The constructor lays out the code edit, a lookup combo listing the catalog by
 * description and a link, and routes the edit's exit and the link's click through ui::runInForm.
 * DBEdCodPgtoExit pushes the typed text into the title and calls Confere, which refuses a code the
 * catalog lacks. LbNoFormPgtoClick appends a catalog row and opens the code form over it,
 * cancelling whatever that form leaves pending.
 */
#include "finance/FormaPagamentoTitulo.h"

#include <QScopeGuard>

#include "common/FormularioPorNome.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/Form.h"
#include "platform/ui/LinkLabel.h"

namespace finance {

namespace {

const QString kCodPgto = QStringLiteral("CodPgto");

}  // namespace

FormaPagamentoTitulo::FormaPagamentoTitulo(common::Sessao& sessao, ui::ControlBuilder& b, db::DataSource* titulo,
                                           ui::EnterRule enter)
    : sessao_(sessao), fonte_(titulo) {
    // Opened before the lookup is given its list source, so the list has rows to show.
    db::Table& formas = sessao.Financeiro().TbFormPgto;
    if (!formas.Active())
        formas.Open();
    DBEdCodPgto = b.field(kCodPgto, QStringLiteral("DBEdCodPgto")).label(common::u("Forma de Pagamento")).width(4)
                      .as<ui::DBEdit>();
    // Beside its code, without a caption of its own.
    DBLookupCBFormPgto = new ui::DBLookupComboBox(DBEdCodPgto->parentWidget());
    DBLookupCBFormPgto->setObjectName(QStringLiteral("DBLookupCBFormPgto"));
    DBLookupCBFormPgto->SetDataSource(titulo);
    DBLookupCBFormPgto->SetDataField(kCodPgto);
    // The list's data source is parented to this object, so it lives as long as the controls do.
    DBLookupCBFormPgto->SetListSource(new db::DataSource(&formas, this), kCodPgto, QStringLiteral("Descricao"));
    b.add(DBLookupCBFormPgto).beside().span(2);
    ui::enterRule(enter, {DBEdCodPgto});
    LbNoFormPgto = new ui::LinkLabel(common::u("Novo"), DBEdCodPgto->parentWidget());
    LbNoFormPgto->setObjectName(QStringLiteral("LbNoFormPgto"));
    b.add(LbNoFormPgto).beside();
    connect(DBEdCodPgto, &ui::DBEdit::editingFinished, this,
            [this] { ui::runInForm(DBEdCodPgto, [this] { DBEdCodPgtoExit(); }); });
    connect(LbNoFormPgto, &ui::LinkLabel::clicked, this,
            [this] { ui::runInForm(LbNoFormPgto, [this] { LbNoFormPgtoClick(); }); });
}

void FormaPagamentoTitulo::DBEdCodPgtoExit() {
    db::DataSet* t = fonte_->DataSet();
    // Only a title in insert or edit is checked. verificando_ stops the nested exit that fires
    // while the refusal box holds the focus.
    if (!t || (t->State() != db::dsEdit && t->State() != db::dsInsert) || verificando_)
        return;
    // The refusal's box takes the focus from the edit it gave the focus back to: that exit waits for this one.
    verificando_ = true;
    // The flag is cleared however Confere ends, including when it leaves through an exception.
    const auto fim = qScopeGuard([this] { verificando_ = false; });
    // Pushes the edit's pending text into the field before Confere reads it.
    emit fonte_->updateData();
    Confere();
}

void FormaPagamentoTitulo::Confere() {
    const db::DataSet* t = fonte_->DataSet();
    if (!t)
        return;
    const db::Field& codigo = (*t)[kCodPgto];
    // A null or blank code passes; only a code that is present and not in the catalog is refused.
    if (codigo.IsNull() || codigo.AsString().trimmed().isEmpty())
        return;
    db::Table& formas = sessao_.Financeiro().TbFormPgto;
    if (!formas.Active())
        formas.Open();
    if (!formas.Locate(kCodPgto, {codigo.AsInteger()})) {
        // Focus goes back to the edit before the message, so the user retypes the code there.
        DBEdCodPgto->setFocus();
        sessao_.Msg().MsgAbortaUsuario(common::u("código não encontrato. Favor digitar novamente!"));
    }
}

void FormaPagamentoTitulo::LbNoFormPgtoClick() {
    db::Table& formas = sessao_.Financeiro().TbFormPgto;
    std::unique_ptr<ui::Form> form = common::CriaFormulario(sessao_, QStringLiteral("FrmCadastro.9"));
    if (!formas.Active())
        formas.Open();
    // Whatever way the code form ends, no payment form is left half-made.
    const auto fim = qScopeGuard([&formas] {
        if (formas.State() == db::dsInsert || formas.State() == db::dsEdit) {
            try {
                formas.Cancel();
            } catch (...) {
                os::logSwallowed("cancelling a payment form left pending by the code form");
            }
        }
    });
    // The code form (Tag 9) opens over this freshly appended row. The guard cancels the row if it
    // is still pending when ShowModal returns or throws.
    formas.Append();
    form->Tag = 9;
    form->ShowModal();
}

}  // namespace finance

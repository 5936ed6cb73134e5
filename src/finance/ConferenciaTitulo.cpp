/*
 * Two confirm checks that return quietly when the title passes. Otherwise they focus the widget
 * that needs attention, then abort with a message.
 */
#include "finance/ConferenciaTitulo.h"

#include <QWidget>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace finance {

void ConfereContaBancaria(common::Sessao& sessao, const db::DataSet& titulo, QWidget* conta) {
    if (!titulo[QStringLiteral("CodCtaInt")].IsNull())
        return;
    // Focus is set before the abort, so the user lands on the account box.
    conta->setFocus();
    sessao.Msg().MsgAbortaUsuario(common::u("é obrigatório o preenchimento da Conta Bancária."));
}

void ConfereItens(common::Sessao& sessao, const db::DataSet& titulo, const db::DataSet& itens, QWidget* grade,
                  const QString& falta) {
    // Items with a total of zero, or a positive total with no items, are both refused.
    if (!itens.IsEmpty() && titulo[QStringLiteral("VlrTotal")].AsCurrency() > db::Currency(0))
        return;
    grade->setFocus();
    sessao.Msg().MsgAbortaUsuario(falta);
}

}  // namespace finance

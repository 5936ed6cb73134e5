/*
 * Decides whether a user's rights digit reaches a required level, and applies the message and
 * abort options. The Field overload reads both columns as strings and delegates.
 */
#include "common/Permissoes.h"

#include "common/Mensagens.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"

namespace common {

bool VerificaPermissao(const Mensagens& msg, const QString& tipoUsuario, const QString& direito, int nivel,
                       bool mostraMsg, bool aborta) {
    // A supervisor passes before the rights column is read, so a bad digit there never stops one.
    if (tipoUsuario == "S")
        return true;
    bool ok = false;
    const int atual = direito.trimmed().toInt(&ok);
    if (!ok)
        msg.MsgAborta(QString::fromUtf8("'%1' não é um nível de acesso válido.").arg(direito));
    // For example, direito " 3" and nivel 2: trimmed to "3", 3 >= 2, so access is granted.
    if (atual >= nivel)
        return true;
    if (mostraMsg)
        msg.MsgAborta(QString::fromUtf8("Usuário não habilitado(a) para executar esta opcão."));
    if (aborta)
        throw ui::Abort();
    return false;
}

bool VerificaPermissao(const Mensagens& msg, const db::Field& tipoUsuario, const db::Field& direito, int nivel,
                       bool mostraMsg, bool aborta) {
    return VerificaPermissao(msg, tipoUsuario.AsString(), direito.AsString(), nivel, mostraMsg, aborta);
}

}  // namespace common

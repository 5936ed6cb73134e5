/*
 * Reports a programming error in two places: a warning in the log via qWarning, then an error box
 * under the program's title telling the user that nothing was changed.
 */
#include "common/ErroInterno.h"

#include <QtGlobal>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"

namespace common {

void ErroInterno(Sessao& sessao, const QString& oQue) {
    qWarning("erro interno: %s", qPrintable(oQue));
    sessao.Contexto().messages.error(
        Mensagens::Titulo(),
        QStringLiteral("Erro interno do sistema (%1). Nada foi alterado; informe o suporte.").arg(oQue));
}

void NaoRegistrado(Sessao& sessao, const QString& nome) {
    // The name is quoted inside the message, so for "FrmX" the log and the box both show: "FrmX"
    // não está registrado.
    ErroInterno(sessao, QStringLiteral("\"%1\" não está registrado").arg(nome));
}

}  // namespace common

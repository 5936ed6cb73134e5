/*
 * Shows the "Em construção" notice under the common title. CadastroAcao shows it whatever the
 * entry and mode, then ends the caller's operation with ui::Abort.
 */
#include "shell/CadastroAcao.h"

#include "common/Mensagens.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"
#include "shell/UPrinc.h"

namespace shell {

void EmConstrucao(TFrmPrinc& frm) {
    frm.Contexto().messages.info(common::Mensagens::Titulo(), QStringLiteral("Em construção"));
}

void CadastroAcao(TFrmPrinc& frm, int /*entrada*/, int /*modo*/) {
    EmConstrucao(frm);
    throw ui::Abort();
}

}  // namespace shell

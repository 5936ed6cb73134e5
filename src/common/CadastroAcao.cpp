#include "common/CadastroAcao.h"

#include "common/Mensagens.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"
#include "common/Sessao.h"

namespace common {

void EmConstrucao(Sessao& sessao) {
    sessao.Contexto().messages.info(common::Mensagens::Titulo(), QStringLiteral("Em construção"));
}

void CadastroAcao(Sessao& sessao, int /*entrada*/, int /*modo*/) {
    EmConstrucao(sessao);
    throw ui::Abort();
}

}  // namespace common

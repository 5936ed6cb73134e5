#include "common/CadastroAcao.h"

#include "common/Mensagens.h"
#include "common/Registros.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace common {

void EmConstrucao(Sessao& sessao) {
    sessao.Contexto().messages.info(common::Mensagens::Titulo(), QStringLiteral("Em construção"));
}

void CadastroAcao(Sessao& sessao, int entrada, int modo) {
    const Registro* registro = RegistroDaEntrada(entrada);
    if (!registro)
        return;
    const QString& formulario = registro->formularios.first();
    if (modo != CadastroEditar || !sessao.Fabricas().Existe(formulario)) {
        EmConstrucao(sessao);
        throw ui::Abort();
    }
    if ((sessao.*registro->tabela).IsEmpty())
        return;
    std::unique_ptr<ui::Form> form = sessao.Fabricas().Cria(formulario, sessao);
    form->Tag = registro->tagFormulario;
    form->ShowModal();
}

}  // namespace common

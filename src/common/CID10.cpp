#include "common/CID10.h"

#include <memory>

#include "common/CadastroAcao.h"
#include "common/ErroInterno.h"
#include "common/FabricasFormularios.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace common {

namespace {

// Tag 0 consults, 1 chooses. The dialog leaves the table's marker at 0 only on a confirmed choice.
bool AbreCID10(Sessao& sessao, int modo) {
    const QString nome = QString::fromLatin1(FormularioCID10);
    if (!sessao.Fabricas().Existe(nome)) {
        NaoRegistrado(sessao, nome);
        return false;
    }
    std::unique_ptr<ui::Form> form = sessao.Fabricas().Cria(nome, sessao);
    form->Tag = modo;
    form->ShowModal();
    return sessao.TbCID10.Tag == 0;
}

}  // namespace

// Every "CID-10" link passes here, so the right is checked once for all of them.
void ConsultaCID10(Sessao& sessao) {
    const db::Table& usuario = sessao.TbUsuarioConect;
    VerificaPermissao(sessao.Msg(), usuario[QStringLiteral("TipoUsuario")], usuario[QStringLiteral("CCID10")], SomenteLer,
                      true, true);
    AbreCID10(sessao, 0);
}

bool EscolheCID10(Sessao& sessao) { return AbreCID10(sessao, 1); }

}  // namespace common

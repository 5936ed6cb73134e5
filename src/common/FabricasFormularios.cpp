#include "common/FabricasFormularios.h"

#include "platform/ui/Form.h"

namespace common {

void FabricasFormularios::Registra(const QString& formulario, Fabrica fabrica) {
    fabricas_.insert(formulario, std::move(fabrica));
}

std::unique_ptr<ui::Form> FabricasFormularios::Cria(const QString& formulario, Sessao& sessao) const {
    const auto it = fabricas_.constFind(formulario);
    if (it == fabricas_.constEnd())
        return nullptr;
    std::unique_ptr<ui::Form> form = (*it)(sessao);
    if (form)
        form->ensureCreated();
    return form;
}

}  // namespace common

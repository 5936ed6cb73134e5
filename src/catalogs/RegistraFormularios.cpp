#include "catalogs/RegistraFormularios.h"

#include "catalogs/FormCatalogo.h"
#include "catalogs/UCatTabelas.h"
#include "catalogs/UEquipamento.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"

namespace catalogs {

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    for (const Catalogo& c : Catalogos()) {
        const QString nome = QString::fromUtf8(c.fabrica ? c.fabrica : c.formulario);
        const Catalogo* catalogo = &c;
        const QString formulario = QString::fromUtf8(c.formulario);
        if (formulario == QLatin1String("FrmCatTabela")) {
            fabricas.Registra(nome, [catalogo](common::Sessao& s) -> std::unique_ptr<ui::Form> {
                return ui::Form::create<TFrmCatTabela>(s.Contexto(), s, *catalogo);
            });
        } else if (formulario == QLatin1String("FrmEquipamento")) {
            fabricas.Registra(nome, [catalogo](common::Sessao& s) -> std::unique_ptr<ui::Form> {
                return ui::Form::create<TFrmEquipamento>(s.Contexto(), s, *catalogo);
            });
        } else {
            fabricas.Registra(nome, [catalogo](common::Sessao& s) -> std::unique_ptr<ui::Form> {
                return ui::Form::create<FormCatalogo>(s.Contexto(), s, *catalogo);
            });
        }
    }
}

}  // namespace catalogs

/*
 * Fills the factory registry. The CID-10 lookup, the users form and the control-measure form go in
 * under fixed names; after them comes one factory per declared catalog. A catalog whose form adds
 * controls of its own gets its subclass, and every other catalog gets a plain FormCatalogo built
 * from its declaration. Each catalog factory keeps a pointer into the vector Catalogos() returns,
 * so that vector must outlive the registry and keep its elements in place.
 */
#include "catalogs/RegistraFormularios.h"

#include "catalogs/FormCatalogo.h"
#include "catalogs/FormulariosCID10.h"
#include "catalogs/UAcoesMet.h"
#include "catalogs/UAgRisco.h"
#include "catalogs/UCBO.h"
#include "catalogs/UCNAE.h"
#include "catalogs/UCatTabelas.h"
#include "catalogs/UEPI.h"
#include "catalogs/UEquipamento.h"
#include "catalogs/UExames.h"
#include "catalogs/UMedControle.h"
#include "catalogs/UUsuario.h"
#include "catalogs/URiscos.h"
#include "common/FabricasFormularios.h"
#include "common/MedidaControle.h"
#include "common/Sessao.h"

namespace catalogs {

namespace {

// Builds a factory for form type F over one catalog. The catalog is held by pointer and is read
// only when a form is actually made.
template <class F>
common::FabricasFormularios::Fabrica fabrica(const Catalogo* catalogo) {
    return [catalogo](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<F>(s.Contexto(), s, *catalogo);
    };
}

}  // namespace

void RegistraFormularios(common::FabricasFormularios& fabricas) {
    RegistraFormularioCID10(fabricas);
    fabricas.Registra(QStringLiteral("FrmUsuarios"), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmUsuarios>(s.Contexto(), s);
    });
    fabricas.Registra(QString::fromLatin1(common::FormularioMedControle), [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmMedControle>(s.Contexto(), s);
    });
    for (const Catalogo& c : Catalogos()) {
        // The registry key is the factory name when one is set (for example "FrmCatTabela.1"),
        // otherwise the form name. The subclass is chosen by the form name, so several keys can
        // share one subclass.
        const QString nome = QString::fromUtf8(c.fabrica ? c.fabrica : c.formulario);
        const QString formulario = QString::fromUtf8(c.formulario);
        // The forms that add controls and rules of their own; the others are their declaration.
        if (formulario == QLatin1String("FrmCatTabela"))
            fabricas.Registra(nome, fabrica<TFrmCatTabela>(&c));
        else if (formulario == QLatin1String("FrmEquipamento"))
            fabricas.Registra(nome, fabrica<TFrmEquipamento>(&c));
        else if (formulario == QLatin1String("FrmCBO"))
            fabricas.Registra(nome, fabrica<TFrmCBO>(&c));
        else if (formulario == QLatin1String("FrmEPI"))
            fabricas.Registra(nome, fabrica<TFrmEPI>(&c));
        else if (formulario == QLatin1String("FrmAcoesMet"))
            fabricas.Registra(nome, fabrica<TFrmAcoesMet>(&c));
        else if (formulario == QLatin1String("FrmExames"))
            fabricas.Registra(nome, fabrica<TFrmExames>(&c));
        else if (formulario == QLatin1String("FrmRiscos"))
            fabricas.Registra(nome, fabrica<TFrmRiscos>(&c));
        else if (formulario == QLatin1String("FrmAgRisco"))
            fabricas.Registra(nome, fabrica<TFrmAgRisco>(&c));
        else if (formulario == QLatin1String("FrmCNAE"))
            fabricas.Registra(nome, fabrica<TFrmCNAE>(&c));
        else
            fabricas.Registra(nome, fabrica<FormCatalogo>(&c));
    }
}

}  // namespace catalogs

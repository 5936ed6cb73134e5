/*
 * Lays the controls most catalog forms repeat, through the caller's ControlBuilder; each field
 * helper closes its row so the next control starts below. It also lists the measure priorities.
 */
#include "catalogs/ControlesCatalogo.h"

#include <QLabel>

#include "common/BuscaCampos.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"

namespace catalogs {

ui::DBEdit* CodigoSomenteLeitura(ui::ControlBuilder& b, const QString& campo, const QString& rotulo) {
    auto* e = b.field(campo, QStringLiteral("DBEdCodigo")).label(rotulo).width(8).as<ui::DBEdit>();
    // Not typed by the user: FormCatalogo fills the code through its numbering, or from the
    // catalog's defaults.
    common::HabilitaDBEdit(e, false);
    b.row();
    return e;
}

ui::DBEdit* Descricao(ui::ControlBuilder& b) {
    auto* e = b.field(QStringLiteral("Descricao"), QStringLiteral("DBEdDescricao")).label(QString::fromUtf8("Descrição")).as<ui::DBEdit>();
    b.row();
    return e;
}

QStringList Prioridades() {
    QStringList r{QString::fromUtf8("Solução Imediata")};
    // Eleven entries are added, m running from 2 to 12.
    for (int m = 2; m <= 12; ++m)
        r << QStringLiteral("%1 Meses").arg(m);
    return r;
}

}  // namespace catalogs

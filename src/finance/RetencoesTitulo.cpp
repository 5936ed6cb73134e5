/*
 * Lays the retention controls on the given builder and returns pointers to the four that the forms
 * wire later. The Cofins/PIS/CSLL and ISS value edits are read-only and are not returned.
 */
#include "finance/RetencoesTitulo.h"

#include "common/Utf8.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace finance {

RetencoesTitulo MontaRetencoes(ui::ControlBuilder& b) {
    using common::u;
    RetencoesTitulo r;
    r.DBCheckBRetemContrib = b.check("RetemContrib", "DBCheckBRetemContrib", u("Cofins/PIS/CSLL"), "0", "1")
                                 .as<ui::DBCheckBox>();
    b.field("VlrContrib", "DBEdVlrContrib").label(QString()).readOnly();
    r.DBCheckBRetemISS = b.check("RetemISS", "DBCheckBRetemISS", u("Valor do ISS"), "0", "1").as<ui::DBCheckBox>();
    b.field("VlrISS", "DBEdVlrISS").label(QString()).readOnly();
    // The row break puts the IR mode and its value on a second row, under the two boxes.
    b.row();
    // Index 0, the automatic entry, is the starting choice, which matches index 0 in MudaModoIR.
    r.ComboBRetemIR = b.combo("RetemIR", "ComboBRetemIR", {u("Valor do IR Auto"), u("Valor do IR Manual")}, 0)
                          .label(QString())
                          .as<ui::DBComboBox>();
    r.DBEdVlrIR = b.field("VlrIR", "DBEdVlrIR").label(QString()).as<ui::DBEdit>();
    return r;
}

}  // namespace finance

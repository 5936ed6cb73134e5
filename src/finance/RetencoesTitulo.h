#pragma once

namespace ui {
class ControlBuilder;
class DBCheckBox;
class DBComboBox;
class DBEdit;
}  // namespace ui

namespace finance {

// The retained taxes of a title form (receivable, movement, invoice), laid on two rows of the builder over the
// title: the Cofins/PIS/CSLL and ISS boxes, each with its value, then the IR mode with its value. The boxes and
// the mode caption the values beside them; each form wires its own recalculation.
struct RetencoesTitulo {
    ui::DBCheckBox* DBCheckBRetemContrib = nullptr;
    ui::DBCheckBox* DBCheckBRetemISS = nullptr;
    ui::DBComboBox* ComboBRetemIR = nullptr;
    ui::DBEdit* DBEdVlrIR = nullptr;
};

RetencoesTitulo MontaRetencoes(ui::ControlBuilder& b);

}  // namespace finance

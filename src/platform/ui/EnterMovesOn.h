#pragma once

#include <initializer_list>

class QWidget;

namespace ui {

// Enter (either key) in these controls moves the focus on to the next control, as Tab does, instead of
// pressing the form's default button: the control's exit check runs as it loses the focus. The filter
// belongs to each control and goes with it.
void enterMovesOn(std::initializer_list<QWidget*> controls);

}  // namespace ui

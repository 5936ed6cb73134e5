#pragma once

#include <initializer_list>

class QWidget;

namespace ui {

// Enter (either key) in these controls moves the focus on to the next control, as Tab does, instead of
// pressing the form's default button: the control's exit check runs as it loses the focus. The filter
// belongs to each control and goes with it.
void enterMovesOn(std::initializer_list<QWidget*> controls);

// Enter (either key) in these controls runs the control's exit (a recalculation, a code check) and leaves the
// focus in it: the focus goes on to the next control and comes back. It never presses the form's default button.
void enterBounces(std::initializer_list<QWidget*> controls);

// Which of the two a form's controls follow, for pieces laid on forms of either rule.
enum class EnterRule { MovesOn, Bounces };
void enterRule(EnterRule rule, std::initializer_list<QWidget*> controls);

}  // namespace ui

#pragma once

class QApplication;
class QWidget;

namespace ui {

// Down moves the focus to the next control and Up to the previous one, as Tab and Shift+Tab do,
// except in controls where the arrows have their own meaning: memos and rich-text edits, grids and
// other item views, buttons, radio buttons and combo boxes. Installed once for the whole application.
void installArrowKeyNavigation(QApplication& app);

// The rule itself: whether the arrows move the focus away from this control.
bool arrowsMoveFocus(const QWidget* focused);

}  // namespace ui

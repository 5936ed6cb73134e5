#pragma once

class QWidget;

namespace ui {

// Brings a top-level window forward as it was before it was minimised: a maximised main window stays
// maximised (showNormal would un-maximise it).
void bringForward(QWidget& window);

}  // namespace ui

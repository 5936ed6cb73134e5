#pragma once

#include <QComboBox>
#include <QString>

namespace ui {

// A long list of choices drops below its box. Qt's own style lays the list over the box: one taller than the room
// above it is pushed down to the screen's edge, and the entry under the resting pointer, always the same, takes the
// highlight from the current one.
inline void dropListBelow(QComboBox* combo) { combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }")); }

}  // namespace ui

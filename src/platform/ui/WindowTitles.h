#pragma once

#include <QString>

namespace ui {

// Makes `name` the program's name (QGuiApplication::applicationDisplayName() reads it, for the main
// window's caption and the error boxes) without Qt adding it to the other windows' titles: on X11 Qt
// appends a display name set with setApplicationDisplayName to every title ("Atenção ! — ..."), and
// gives a window with an empty title the program's name. Here each caption stands as written and an
// empty one shows empty.
void useProgramName(const QString& name);

}  // namespace ui

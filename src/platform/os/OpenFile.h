#pragma once

#include <QString>

#include "platform/os/ShellOpen.h"

namespace os {

// Hands a file the program wrote (a filled document) to the desktop's handler for its type, as a local
// file URL. Only an existing regular file is handed over; returns whether a handler took it, so the
// caller can name the saved file when none did. Tests pass their own opener.
bool openFile(const QString& path, const UrlOpener& opener = desktopOpener());

} // namespace os

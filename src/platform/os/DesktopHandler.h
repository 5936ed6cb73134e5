#pragma once

#include <QString>

#include "platform/os/ShellOpen.h"

namespace os {

// Whether the desktop names a program for files of this MIME type. The desktop's opener starts in the
// background and reports success as soon as it starts, even when nothing can open the file; asking first
// lets the caller tell the user where the file was saved. When the desktop cannot be asked, a handler is
// assumed, so the opener still gets its try.
bool desktopHandlerFor(const QString& mimeType);

// Wraps an opener so that a local file whose type no program opens is refused before the opener runs.
UrlOpener onlyWithHandler(UrlOpener open);

} // namespace os

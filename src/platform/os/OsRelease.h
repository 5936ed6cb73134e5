#pragma once

#include <QString>

namespace os {

// The operating system's product name, as the about box shows it: PRETTY_NAME of the os-release file,
// else its NAME; empty when neither is there or the file cannot be read. Without an argument the
// standard files are read (/etc/os-release, then /usr/lib/os-release).
QString NomeWindows();
QString NomeWindows(const QString& osReleaseFile);

} // namespace os

#pragma once

#include <QString>

namespace db {

// The engine's own texts (with the statement) for the support, kept out of the users' messages. One line per
// failure, stamped; past `maxBytes` the file becomes "<name>.1" (an older one replaced) and a new one starts,
// so the log never holds more than twice that. An empty path logs nothing; a log that cannot be written is
// skipped (the user's message does not depend on it).
void appendErrorLog(const QString& path, const QString& text, qint64 maxBytes = 512 * 1024);

}  // namespace db

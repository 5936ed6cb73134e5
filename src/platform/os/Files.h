#pragma once

#include <QDateTime>
#include <QString>

namespace os {

// A file's last-modification date and time (local time); invalid when the file does not exist.
QDateTime DataArquivo(const QString& fileName);

// Deletes the files of a folder that match a mask such as "*.LCK" or "tf_7.*". The mask may carry the
// folder in front (folder + "*.LCK"), as callers have always written it; only its name part is used,
// always inside the given folder. Only regular, visible files are matched (never folders or hidden
// files); a file that cannot be deleted is skipped. Returns how many were deleted.
int ApagaArquivos(const QString& folder, const QString& mask);

} // namespace os

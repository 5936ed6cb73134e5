/*
 * Turns an existing regular file's path into an absolute file URL and hands it to the given
 * opener.
 */
#include "platform/os/OpenFile.h"

#include <QFileInfo>

namespace os {

bool openFile(const QString& path, const UrlOpener& opener) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !opener)
        return false;
    return opener(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace os

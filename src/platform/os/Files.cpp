/*
 * Two file helpers: a modification time that is invalid for a missing file, and a mask-based
 * delete that stays inside one folder.
 */
#include "platform/os/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace os {

QDateTime DataArquivo(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    return info.lastModified();
}

int ApagaArquivos(const QString& folder, const QString& mask) {
    QString pattern = mask;
    pattern.replace('\\', '/');
    // Keeps only the part after the last separator, so "C:\dados\*.LCK" becomes "*.LCK"; a mask
    // ending in a separator leaves nothing and deletes nothing.
    pattern = pattern.section('/', -1);
    if (pattern.isEmpty())
        return 0;
    const QDir dir(folder);
    int deleted = 0;
    for (const QFileInfo& f : dir.entryInfoList({pattern}, QDir::Files | QDir::NoSymLinks)) {
        if (QFile::remove(f.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

} // namespace os

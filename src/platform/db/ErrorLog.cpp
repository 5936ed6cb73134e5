/*
 * Appends one timestamped line per call to a text log. Once the file has grown past maxBytes, it
 * first rotates the file to a single ".1" backup.
 */
#include "platform/db/ErrorLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace db {

void appendErrorLog(const QString& path, const QString& text, qint64 maxBytes) {
    if (path.isEmpty())
        return;
    if (QFileInfo(path).size() > maxBytes) {
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + text;
    // Embedded newlines become " | " so that a multi-line engine text stays on one line of the
    // log.
    line.replace(QLatin1Char('\n'), QLatin1String(" | "));
    f.write(line.toUtf8() + '\n');
}

}  // namespace db

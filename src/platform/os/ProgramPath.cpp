/*
 * Builds paths under a base folder from a fixed program subpath plus sanitised data-driven names,
 * and finds an unused file name by numbering.
 */
#include "platform/os/ProgramPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace os {

QString sanitizeComponent(const QString& component) {
    QString out;
    out.reserve(component.size());
    for (const QChar c : component) {
        // Covers ASCII controls, DEL and other Unicode control characters, so none of them reaches
        // a file name.
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
        out += (c == '/' || c == '\\' || control) ? QChar('_') : c;
    }
    out = out.trimmed();
    static const QRegularExpression onlyDots(QStringLiteral("^\\.*$"));
    // The pattern also matches the empty string, so a name made only of blanks ends up as "_".
    if (onlyDots.match(out).hasMatch())
        return QStringLiteral("_");
    return out;
}

QString mapProgramPath(const QString& baseFolder, const QString& fixedSubpath, const QStringList& dataComponents) {
    QString sub = fixedSubpath;
    sub.replace('\\', '/');
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // Strips a leading drive such as "C:" before splitting, so "C:\CNAB\ITAU" joins under the base
    // as CNAB/ITAU.
    sub.remove(drive);

    QStringList parts;
    for (const QString& p : sub.split('/', Qt::SkipEmptyParts))
        if (p != "." && p != "..")
            parts << p;
    for (const QString& p : dataComponents)
        parts << sanitizeComponent(p);

    QString path = baseFolder;
    if (!path.endsWith('/'))
        path += '/';
    path += parts.join('/');
    // With no data components, "PPRA(s)\" gives base/PPRA(s)/, while "img\img_entr.jpg" gives no
    // trailing slash.
    const bool folderWanted = dataComponents.isEmpty() && (sub.endsWith('/') || sub.isEmpty());
    if (folderWanted && !path.endsWith('/'))
        path += '/';
    return path;
}

QString freeFileName(const QString& folder, const QString& name, const QString& extension) {
    const QDir dir(folder);
    QString file = dir.filePath(name + extension);
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(extension));
    return file;
}

} // namespace os

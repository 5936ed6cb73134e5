/*
 * Reads an os-release file into a key-value map, unquoting each value, and picks PRETTY_NAME or
 * else NAME. The no-argument form tries the two standard locations in turn.
 */
#include "platform/os/OsRelease.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace os {

namespace {

// os-release values are shell-like: optionally quoted with " or ', with backslash escapes inside
// double quotes (os-release(5)).
QString unquote(const QString& raw) {
    const QString v = raw.trimmed();
    // Quotes count only when both ends carry the same mark; single-quoted contents are kept
    // literally.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        const QString inner = v.mid(1, v.size() - 2);
        if (v.front() == '\'')
            return inner;
        QString out;
        for (qsizetype i = 0; i < inner.size(); ++i) {
            // A backslash is dropped and the next character is kept as it is, so a"b written as
            // a\"b comes out as a"b; a lone backslash at the very end stays.
            if (inner[i] == '\\' && i + 1 < inner.size())
                ++i;
            out += inner[i];
        }
        return out;
    }
    return v;
}

} // namespace

QString NomeWindows(const QString& osReleaseFile) {
    QFile file(osReleaseFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> values;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        // Lines without '=' or with an empty key are skipped; a repeated key keeps its last value.
        if (eq <= 0)
            continue;
        values.insert(line.left(eq).trimmed(), unquote(line.mid(eq + 1)));
    }
    const QString pretty = values.value("PRETTY_NAME");
    return pretty.isEmpty() ? values.value("NAME") : pretty;
}

QString NomeWindows() {
    const QString name = NomeWindows(QStringLiteral("/etc/os-release"));
    return name.isEmpty() ? NomeWindows(QStringLiteral("/usr/lib/os-release")) : name;
}

} // namespace os

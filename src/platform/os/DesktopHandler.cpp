/*
 * Asks xdg-mime for the default program of a MIME type, and wraps an opener so that local files
 * with no such program are refused. A missing tool, an empty type, a timeout or a crash all count
 * as having a handler.
 */
#include "platform/os/DesktopHandler.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace os {

bool desktopHandlerFor(const QString& mimeType) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mimeType.isEmpty() || xdgMime.isEmpty())
        return true;
    QProcess query;
    query.setProgram(xdgMime);
    query.setArguments({QStringLiteral("query"), QStringLiteral("default"), mimeType});
    query.setStandardInputFile(QProcess::nullDevice());
    query.start();
    // A query that hangs past five seconds is killed and briefly waited on, so no child process
    // outlives the call.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

UrlOpener onlyWithHandler(UrlOpener open) {
    return [open = std::move(open)](const QUrl& url) {
        if (url.isLocalFile() && !desktopHandlerFor(QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name()))
            return false;
        return open && open(url);
    };
}

} // namespace os

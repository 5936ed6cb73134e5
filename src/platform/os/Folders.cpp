/*
 * Builds a run's folder set from the settings, normalising each path to an absolute, cleaned form
 * with a trailing slash. It creates the data and documents folders, throwing when one cannot be
 * made.
 */
#include "platform/os/Folders.h"

#include "platform/os/Settings.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

namespace os {

namespace {

QString withSlash(const QString& folder) {
    // cleanPath drops any trailing slash, so one is added back; only the root "/" already keeps
    // its own.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    return clean.endsWith('/') ? clean : clean + '/';
}

QString created(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder).toStdString());
    return withSlash(folder);
}

} // namespace

Folders Folders::fromSettings(Settings& settings, const QString& programFolder) {
    Folders f;
    f.programFolder = withSlash(programFolder);
    f.dataFolder = created(settings.dataFolder());
    f.documentsFolder = created(settings.documentsFolder());
    return f;
}

Folders Folders::fromSettings(Settings& settings) {
    return fromSettings(settings, QCoreApplication::applicationDirPath());
}

} // namespace os

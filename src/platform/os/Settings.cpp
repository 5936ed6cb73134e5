#include "platform/os/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace os {

namespace {

QString dataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

} // namespace

Settings::Settings(const QString& iniPath) : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

Settings::~Settings() = default;

QString Settings::defaultConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Vesk";
}

QString Settings::defaultPath() { return defaultConfigFolder() + "/vesk.ini"; }

QString Settings::path() const { return settings_->fileName(); }

QString Settings::valueOrRecord(const char* key, const QString& fallback) {
    if (settings_->contains(key))
        return settings_->value(key).toString();
    QDir().mkpath(QFileInfo(path()).absolutePath());
    settings_->setValue(key, fallback);
    settings_->sync();
    return fallback;
}

QString Settings::folderValue(const char* key, const QString& fallback) {
    QString value = valueOrRecord(key, fallback).trimmed();
    if (value.isEmpty())
        value = fallback;
    const QDir base = QFileInfo(path()).absoluteDir();
    return QDir::cleanPath(base.absoluteFilePath(value));
}

QString Settings::dataFolder() { return folderValue(DataFolderKey, dataHome() + "/Vesk/dados"); }

QString Settings::documentsFolder() { return folderValue(DocumentsFolderKey, dataHome() + "/Vesk/documentos"); }

QString Settings::supportUrl() { return valueOrRecord(SupportUrlKey, QString()).trimmed(); }

void Settings::recordDefaults() {
    dataFolder();
    documentsFolder();
    supportUrl();
}

} // namespace os

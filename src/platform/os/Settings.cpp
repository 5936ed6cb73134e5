/*
 * Wraps an INI-format QSettings whose reads write any missing key back with its default. Folder
 * values resolve against the INI's own folder. Table passwords fall back to a separate defaults
 * file without being copied. The database choice accepts only sqlite or postgresql. recordDefaults
 * reads every setting so the file lists them all.
 */
#include "platform/os/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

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

QString Settings::errorLogPath() { return defaultConfigFolder() + "/vesk-erros.log"; }

QString Settings::path() const { return settings_->fileName(); }

QString Settings::valueOrRecord(const char* key, const QString& fallback) {
    // A key that is present is returned as stored, even when empty; only an absent key is written.
    if (settings_->contains(key))
        return settings_->value(key).toString();
    QDir().mkpath(QFileInfo(path()).absolutePath());
    settings_->setValue(key, fallback);
    // The default reaches the disk at once, so the file holds it even if the program stops soon
    // after.
    settings_->sync();
    return fallback;
}

QString Settings::folderValue(const char* key, const QString& fallback) {
    QString value = valueOrRecord(key, fallback).trimmed();
    // A value of only blanks falls back to the default, though the blank value stays recorded in
    // the file.
    if (value.isEmpty())
        value = fallback;
    const QDir base = QFileInfo(path()).absoluteDir();
    // Relative values resolve against the INI's folder: "dados" beside
    // /home/u/.config/Vesk/vesk.ini gives /home/u/.config/Vesk/dados.
    return QDir::cleanPath(base.absoluteFilePath(value));
}

QString Settings::dataFolder() { return folderValue(DataFolderKey, dataHome() + "/Vesk/dados"); }

QString Settings::documentsFolder() { return folderValue(DocumentsFolderKey, dataHome() + "/Vesk/documentos"); }

QString Settings::supportUrl() { return valueOrRecord(SupportUrlKey, QString()).trimmed(); }

namespace {

// beginGroup and endGroup must pair, so later reads on the same QSettings are not scoped to the
// group.
QHash<QString, QString> passwordGroup(QSettings& file) {
    QHash<QString, QString> passwords;
    file.beginGroup(QStringLiteral("TablePasswords"));
    for (const QString& table : file.childKeys())
        passwords.insert(table, file.value(table).toString());
    file.endGroup();
    return passwords;
}

}  // namespace

QHash<QString, QString> Settings::tablePasswords(const QString& defaultsFile) const {
    QHash<QString, QString> passwords = passwordGroup(*settings_);
    // Any password in the user's file replaces the whole defaults group, not just the matching
    // tables.
    if (!passwords.isEmpty() || defaultsFile.isEmpty())
        return passwords;
    QSettings defaults(defaultsFile, QSettings::IniFormat);
    return passwordGroup(defaults);
}

Settings::DatabaseServer Settings::databaseServer() {
    DatabaseServer s;
    // Any other word (a typo) would put this workstation's data in a folder of its own, apart from the
    // server every other workstation writes to: it is refused instead of taken for the default.
    const QString engine = valueOrRecord(EngineKey, QStringLiteral("sqlite")).trimmed();
    // The engine word is compared without regard to case, so "PostgreSQL" and "SQLite" are both
    // accepted.
    s.used = engine.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
    if (!s.used && engine.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) != 0)
        throw std::runtime_error(QStringLiteral("A configuração %1 em %2 vale \"%3\", que não é um banco de dados "
                                                "conhecido. Use sqlite (o banco na pasta de dados desta estação) ou "
                                                "postgresql (o servidor de banco de dados) e inicie o sistema de novo.")
                                     .arg(QLatin1String(EngineKey), QDir::toNativeSeparators(path()), engine)
                                     .toStdString());
    s.host = valueOrRecord("Database/Host", QString()).trimmed();
    // A port that does not parse as a number becomes 0 through toInt.
    s.port = valueOrRecord("Database/Port", QStringLiteral("5432")).trimmed().toInt();
    s.name = valueOrRecord("Database/Name", QStringLiteral("vesk")).trimmed();
    s.user = valueOrRecord("Database/User", QString()).trimmed();
    s.sslMode = valueOrRecord("Database/SslMode", QStringLiteral("prefer")).trimmed();
    // A blank Name in the file still yields "vesk", while Host and User may stay empty.
    if (s.name.isEmpty())
        s.name = QStringLiteral("vesk");
    return s;
}

void Settings::recordDefaults() {
    dataFolder();
    documentsFolder();
    supportUrl();
    databaseServer();  // last: it refuses an unknown engine, once the rest is recorded
}

} // namespace os

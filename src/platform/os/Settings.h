#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QSettings;

namespace os {

// The program's settings file: an INI in the user's config folder. Every value the program needs has a
// per-user default; a value that is absent is written back with its default on first read, so a fresh
// machine starts with no set-up and the user finds every setting in the file to change it.
class Settings {
public:
    // Keys (documented in docs/settings.md).
    static constexpr const char* DataFolderKey = "Folders/DataFolder";
    static constexpr const char* DocumentsFolderKey = "Folders/DocumentsFolder";
    static constexpr const char* SupportUrlKey = "Links/SupportUrl";
    static constexpr const char* EngineKey = "Database/Engine";

    explicit Settings(const QString& iniPath);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // $XDG_CONFIG_HOME/Vesk: the settings file and the single-instance lock live here, never in the
    // data folder (start-up clears lock files there).
    static QString defaultConfigFolder();
    static QString defaultPath();
    // The log of errors for the support (the engines' own texts, cleanups' swallowed errors), beside the settings.
    static QString errorLogPath();

    QString path() const;
    // Absolute folder paths without a trailing separator; relative entries are taken from the
    // settings file's folder, so the file can be moved together with its folders.
    QString dataFolder();
    QString documentsFolder();
    // Address of the maker's support form; empty means the link opens nothing.
    QString supportUrl();
    // Passwords of the protected tables, by table name: the user's file may override them; otherwise they
    // come from the program's defaults file (installed beside the program, group [TablePasswords]). They are
    // never written back into the user's file. Empty when neither file holds any.
    QHash<QString, QString> tablePasswords(const QString& defaultsFile) const;
    static constexpr const char* DefaultsFileName = "vesk-defaults.ini";

    // Where the data lives: the SQLite file of the data folder (Database/Engine = sqlite, the default), or a
    // PostgreSQL server every workstation of a site points at (Database/Engine = postgresql, with Host, Port,
    // Name, User and SslMode). No password is ever kept here: the server's own mechanisms authenticate.
    // Any other Engine throws std::runtime_error naming the setting (so does recordDefaults).
    struct DatabaseServer {
        bool used = false;   // Engine = postgresql
        QString host;
        int port = 5432;
        QString name;
        QString user;
        QString sslMode;
    };
    DatabaseServer databaseServer();

    // Reads every setting once, so that the file lists them all with their defaults.
    void recordDefaults();

private:
    QString valueOrRecord(const char* key, const QString& fallback);
    QString folderValue(const char* key, const QString& fallback);

    std::unique_ptr<QSettings> settings_;
};

} // namespace os

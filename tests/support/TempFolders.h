#pragma once

#include <QString>
#include <QTemporaryDir>

// Every test gets its own folders: a config folder (the program's settings and instance key follow it),
// a data folder and a documents folder. The constructor points XDG_CONFIG_HOME at the config folder so
// that nothing a test does reaches the real user's settings.
class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    QString root() const { return dir_.path(); }
    QString config() const;
    QString data() const;
    QString documents() const;
    // Writes a settings file naming the data and documents folders above.
    void writeSettings() const;

private:
    QTemporaryDir dir_;
    QByteArray oldConfigHome_;
};

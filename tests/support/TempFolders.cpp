/*
 * Builds config, data and documents folders under one temporary directory and points
 * XDG_CONFIG_HOME at config for the object's lifetime. writeSettings writes an INI file inside
 * that folder naming the other two.
 */
#include "TempFolders.h"

#include <QDir>
#include <QSettings>

#include <cstdlib>

TempFolders::TempFolders() : oldConfigHome_(qgetenv("XDG_CONFIG_HOME")) {
    QDir(dir_.path()).mkpath("config");
    QDir(dir_.path()).mkpath("data");
    QDir(dir_.path()).mkpath("documents");
    qputenv("XDG_CONFIG_HOME", config().toUtf8());
}

// An empty saved value and an unset one both end up unset.
TempFolders::~TempFolders() {
    if (oldConfigHome_.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfigHome_);
}

QString TempFolders::config() const { return dir_.path() + "/config"; }
QString TempFolders::data() const { return dir_.path() + "/data"; }
QString TempFolders::documents() const { return dir_.path() + "/documents"; }

void TempFolders::writeSettings() const {
    QDir(config()).mkpath("Vesk");
    QSettings s(config() + "/Vesk/vesk.ini", QSettings::IniFormat);
    s.setValue("Folders/DataFolder", data());
    s.setValue("Folders/DocumentsFolder", documents());
    s.sync();
}

/*
 * Exercises os::Settings and os::Folders in throwaway folders made by TempFolders, with EnvGuard
 * pointing XDG_DATA_HOME inside them wherever a default data location matters. Each test builds
 * Settings from an ini path, sometimes seeding that ini first through QSettings or raw text. It
 * then checks both what the getters return and what recordDefaults leaves written on disk.
 * Folders::fromSettings must end each folder with a slash, create it, and throw std::runtime_error
 * when it cannot. Later tests cover the database engine choice, the refusal of unknown engine
 * words on both the start-up and the session path, and where table passwords come from.
 */
#include "platform/os/Folders.h"
#include "platform/os/Settings.h"

#include "EnvGuard.h"
#include "TempFolders.h"
#include "Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Reads one key straight from the file through its own QSettings, so the check sees what reached
// disk rather than what os::Settings holds; an absent key gives an empty string.
QString recorded(const QString& ini, const char* key) {
    return QSettings(ini, QSettings::IniFormat).value(key).toString();
}

TEST(Settings, FollowsTheUsersConfigFolder) {
    TempFolders t;
    EXPECT_EQ(os::Settings::defaultConfigFolder(), t.config() + "/Vesk");
    EXPECT_EQ(os::Settings::defaultPath(), t.config() + "/Vesk/vesk.ini");
}

TEST(Settings, AbsentSettingsGetPerUserDefaultsThatAreRecorded) {
    TempFolders t;
    EnvGuard dataHome("XDG_DATA_HOME", (t.root() + "/share").toUtf8());
    const QString ini = os::Settings::defaultPath();
    // The ini must not exist yet, or the defaults under test could come from a leftover file.
    ASSERT_FALSE(QFile::exists(ini));

    os::Settings s(ini);
    // recordDefaults writes the resolved values back; the raw reads below expect both folders and
    // a SupportUrl key whose value stays empty.
    s.recordDefaults();
    // With XDG_DATA_HOME at root/share, the defaults become root/share/Vesk/dados and
    // root/share/Vesk/documentos.
    EXPECT_EQ(s.dataFolder(), t.root() + "/share/Vesk/dados");
    EXPECT_EQ(s.documentsFolder(), t.root() + "/share/Vesk/documentos");
    EXPECT_EQ(s.supportUrl(), QString());

    EXPECT_EQ(recorded(ini, os::Settings::DataFolderKey), t.root() + "/share/Vesk/dados");
    EXPECT_EQ(recorded(ini, os::Settings::DocumentsFolderKey), t.root() + "/share/Vesk/documentos");
    EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).contains(os::Settings::SupportUrlKey));
}

TEST(Settings, RecordedValuesWinOverDefaults) {
    TempFolders t;
    t.writeSettings();
    {
        // The block destroys raw before Settings opens the same file, so the URL is written out
        // first.
        QSettings raw(os::Settings::defaultPath(), QSettings::IniFormat);
        raw.setValue(os::Settings::SupportUrlKey, "https://suporte.example.com/form");
    }
    os::Settings s(os::Settings::defaultPath());
    EXPECT_EQ(s.dataFolder(), t.data());
    EXPECT_EQ(s.documentsFolder(), t.documents());
    EXPECT_EQ(s.supportUrl(), "https://suporte.example.com/form");
}

TEST(Settings, RelativeAndBlankFoldersAreResolved) {
    TempFolders t;
    EnvGuard dataHome("XDG_DATA_HOME", (t.root() + "/share").toUtf8());
    const QString ini = t.config() + "/Vesk/vesk.ini";
    QDir(t.config()).mkpath("Vesk");
    {
        QSettings raw(ini, QSettings::IniFormat);
        // A relative path resolves against the ini's own folder: config/Vesk/vesk.ini with
        // "../shared/dados" gives config/shared/dados. An all-blank value counts as unset, so
        // documents falls back to the XDG default.
        raw.setValue(os::Settings::DataFolderKey, "../shared/dados");
        raw.setValue(os::Settings::DocumentsFolderKey, "   ");
    }
    os::Settings s(ini);
    // Relative to the settings file's folder, not to wherever the program was started.
    EXPECT_EQ(s.dataFolder(), t.config() + "/shared/dados");
    EXPECT_EQ(s.documentsFolder(), t.root() + "/share/Vesk/documentos");
}

TEST(Folders, AreCreatedAndEndWithASlash) {
    TempFolders t;
    EnvGuard dataHome("XDG_DATA_HOME", (t.root() + "/share").toUtf8());
    os::Settings s(os::Settings::defaultPath());
    // The second argument is the program folder, which also gains a trailing slash.
    const os::Folders f = os::Folders::fromSettings(s, t.root() + "/bin");

    EXPECT_EQ(f.programFolder, t.root() + "/bin/");
    EXPECT_EQ(f.dataFolder, t.root() + "/share/Vesk/dados/");
    EXPECT_EQ(f.documentsFolder, t.root() + "/share/Vesk/documentos/");
    // fromSettings creates the folders as well as naming them.
    EXPECT_TRUE(QDir(f.dataFolder).exists());
    EXPECT_TRUE(QDir(f.documentsFolder).exists());
}

TEST(Folders, AFolderThatCannotBeCreatedIsReported) {
    TempFolders t;
    t.writeSettings();
    // A plain file named "file" makes root/file/dados impossible to create as a directory, which
    // fromSettings must report by throwing.
    QFile blocker(t.root() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // This temporary QSettings writes on destruction at the end of the statement, before Settings
    // reads the file.
    QSettings(os::Settings::defaultPath(), QSettings::IniFormat)
        .setValue(os::Settings::DataFolderKey, t.root() + "/file/dados");

    os::Settings s(os::Settings::defaultPath());
    EXPECT_THROW(os::Folders::fromSettings(s, t.root()), std::runtime_error);
}

} // namespace

namespace {

// Writes raw ini text, creating the parent folder first. The QFile closes when the helper returns,
// so the text is on disk before the caller opens it. ASSERT_TRUE here returns only from the
// helper.
void writeIni(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

TEST(Settings, TheDatabaseIsTheFoldersFileUnlessAServerIsNamed) {
    TempFolders t;
    {
        // Scoped so this Settings is destroyed before the file is read raw below.
        os::Settings s(os::Settings::defaultPath());
        s.recordDefaults();
        EXPECT_FALSE(s.databaseServer().used);
    }
    QSettings recordedFile(os::Settings::defaultPath(), QSettings::IniFormat);
    // Starting from no ini, recordDefaults writes Engine=sqlite and every server key, but never a
    // password key.
    EXPECT_EQ(recordedFile.value("Database/Engine").toString(), "sqlite");
    for (const char* key : {"Database/Host", "Database/Port", "Database/Name", "Database/User", "Database/SslMode"})
        EXPECT_TRUE(recordedFile.contains(key)) << key;
    EXPECT_FALSE(recordedFile.contains("Database/Password"));

    // Replacing the whole file with a PostgreSQL section makes databaseServer report a server,
    // with each recorded field and Port read as a number.
    writeIni(os::Settings::defaultPath(),
             "[Database]\nEngine=PostgreSQL\nHost=servidor.local\nPort=5433\nName=clinica\nUser=recepcao\nSslMode=require\n");
    const auto server = os::Settings(os::Settings::defaultPath()).databaseServer();
    EXPECT_TRUE(server.used);
    EXPECT_EQ(server.host, "servidor.local");
    EXPECT_EQ(server.port, 5433);
    EXPECT_EQ(server.name, "clinica");
    EXPECT_EQ(server.user, "recepcao");
    EXPECT_EQ(server.sslMode, "require");
}

// A word that names neither engine would put this workstation's data in a folder of its own, apart from
// the server the others use: refused, naming the setting, the file and the value, before anything opens.
TEST(Settings, AnEngineThatIsNeitherSqliteNorPostgresqlIsRefused) {
    // value is written as Engine; refused means both reads must throw; server is the expected
    // databaseServer().used when the value is accepted.
    struct Case {
        const char* value;
        bool refused;
        bool server;
    };
    // Matching ignores case and surrounding blanks but not partial words, so "sqlit", "postgres",
    // an empty value and "mysql" are all refused.
    const Case cases[] = {
        {"sqlite", false, false}, {" SQLite ", false, false}, {"postgresql", false, true}, {"PostgreSQL", false, true},
        {"sqlit", true, false},   {"postgres", true, false},  {"", true, false},           {"mysql", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh TempFolders per case, so each case starts from its own ini.
        TempFolders t;
        writeIni(os::Settings::defaultPath(), QString("[Database]\nEngine=%1\n").arg(c.value));
        os::Settings s(os::Settings::defaultPath());
        if (!c.refused) {
            EXPECT_EQ(s.databaseServer().used, c.server);
            continue;
        }
        // Start-up reads it through recordDefaults, the session through databaseServer.
        const std::function<void()> reads[] = {[&] { s.recordDefaults(); }, [&] { s.databaseServer(); }};
        for (const auto& read : reads) {
            try {
                read();
                // Reached only if read() returned without throwing.
                ADD_FAILURE() << "not refused";
            } catch (const std::runtime_error& e) {
                const QString message = QString::fromStdString(e.what());
                EXPECT_TRUE(message.contains("Database/Engine")) << e.what();
                EXPECT_TRUE(message.contains(os::Settings::defaultPath())) << e.what();
                // The message must quote the offending value in double quotes.
                EXPECT_TRUE(message.contains(QString("\"%1\"").arg(c.value))) << e.what();
            }
        }
    }
}

TEST(Settings, TablePasswordsComeFromTheDefaultsFileUnlessTheUserOverridesThem) {
    TempFolders t;
    const QString defaults = t.root() + "/bin/vesk-defaults.ini";
    writeIni(defaults, "[TablePasswords]\nUsuarios.db=from-defaults\npsystem.DB=also-defaults\n");
    {
        os::Settings s(os::Settings::defaultPath());
        // With no override in the user's ini, every entry comes from the defaults file passed in.
        const auto p = s.tablePasswords(defaults);
        EXPECT_EQ(p.value("Usuarios.db"), "from-defaults");
        EXPECT_EQ(p.value("psystem.DB"), "also-defaults");
        s.recordDefaults();
    }
    EXPECT_FALSE(QSettings(os::Settings::defaultPath(), QSettings::IniFormat).childGroups().contains("TablePasswords"))
        << "the passwords are never copied into the user's file";

    // Once the user's ini has its own TablePasswords group, it replaces the defaults as a whole:
    // psystem.DB from the defaults file is gone, not merged.
    writeIni(os::Settings::defaultPath(), "[TablePasswords]\nUsuarios.db=the-users-own\n");
    os::Settings s(os::Settings::defaultPath());
    EXPECT_EQ(s.tablePasswords(defaults), (QHash<QString, QString>{{"Usuarios.db", "the-users-own"}}));
    // Neither file existing gives an empty hash rather than an error.
    EXPECT_TRUE(os::Settings(t.root() + "/none.ini").tablePasswords(t.root() + "/missing.ini").isEmpty());
}

}  // namespace

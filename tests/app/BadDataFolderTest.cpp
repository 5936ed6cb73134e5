// The real program started on a data folder that cannot be used: its message names what is wrong and the
// folder, the program ends before the login with an error status, no crash, and the folder's file is left
// byte for byte as it was (no log files beside it). The unwritable cases run the program as an unprivileged
// user when the test runs as root, since root writes anywhere: from a copy of its program folder under the test's
// own folder, as the build may sit in a folder only root can enter (root's home is 0700 on Debian).
#include "TempFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* DbName = "DBVesk2008.sqlite";

QStringList badFolderLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The unprivileged account the program runs as when the test is root.
struct Account {
    uid_t uid;
    gid_t gid;
};
std::optional<Account> unprivileged() {
    const passwd* pw = getpwnam("nobody");
    if (!pw || QStandardPaths::findExecutable("setpriv").isEmpty())
        return std::nullopt;
    return Account{pw->pw_uid, pw->pw_gid};
}

// What the program reads from its own folder to start and log in (itself, the table passwords of its defaults file,
// its pictures), copied to `folder` readable by every account: the program there, whose folder is then its own.
// The executable is linked when it can be (it is large) and every account may already run it, copied otherwise.
QString readableProgram(const QString& folder) {
    const QFileInfo built(QStringLiteral(VESK_BINARY));
    const QDir from(built.absolutePath());
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    const QString program = folder + QLatin1Char('/') + built.fileName();
    const bool everyoneRuns = (built.permissions() & (QFile::ReadOther | QFile::ExeOther)) == (QFile::ReadOther | QFile::ExeOther);
    if (!everyoneRuns ||
        ::link(QFile::encodeName(built.absoluteFilePath()).constData(), QFile::encodeName(program).constData()) != 0) {
        if (!QFile::copy(built.absoluteFilePath(), program))
            return {};
        ::chmod(QFile::encodeName(program).constData(), 0755);
    }
    QStringList files{QStringLiteral("vesk-defaults.ini")};
    QDirIterator pictures(from.filePath(QStringLiteral("img")), QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext())
        files << from.relativeFilePath(pictures.next());
    for (const QString& file : files) {
        const QString to = folder + QLatin1Char('/') + file;
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (!QFile::copy(from.filePath(file), to))
            return {};
        ::chmod(QFile::encodeName(to).constData(), 0644);
    }
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext())
        ::chmod(QFile::encodeName(dirs.next()).constData(), 0755);
    return program;
}

void chownTree(const QString& path, uid_t uid, gid_t gid) {
    ::chown(QFile::encodeName(path).constData(), uid, gid);
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        ::chown(QFile::encodeName(it.next()).constData(), uid, gid);
}

struct Outcome {
    int exitCode = -1;
    bool crashed = true;
    QStringList boxes;
    QStringList events;
};

// The account the program runs as and the copy of it that account can run (readableProgram).
struct RunAs {
    Account account;
    QString program;
};

// One start of the program with its own config and data home under `root`.
Outcome start(const QString& root, const std::optional<RunAs>& as = std::nullopt) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", root);
    env.insert("XDG_CONFIG_HOME", root + "/config");
    env.insert("XDG_DATA_HOME", root + "/share");
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    env.insert("VESK_EVENT_LOG", root + "/run.events");
    env.insert("VESK_SCRIPTED_ANSWERS", root + "/answers.txt");
    env.insert("VESK_SCRIPTED_FORMS", root + "/forms.txt");
    env.insert("VESK_BOX_LOG", root + "/run.boxes");
    env.insert("VESK_QUIT_AFTER_MS", "300");
    QFile::remove(root + "/run.events");
    QFile::remove(root + "/run.boxes");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (as)
        p.start("setpriv", {QString("--reuid=%1").arg(as->account.uid), QString("--regid=%1").arg(as->account.gid),
                            "--clear-groups", as->program});
    else
        p.start(VESK_BINARY, {});
    Outcome r;
    if (!p.waitForStarted(5000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.boxes = badFolderLines(root + "/run.boxes");
    r.events = badFolderLines(root + "/run.events");
    return r;
}

// A user's folders: answers and forms that make the first supervisor and log in, the data folder named.
QString prepareUser(const QString& root, const QString& dataFolder) {
    QDir().mkpath(root + "/config/Vesk");
    QDir().mkpath(root + "/share");
    QDir().mkpath(root + "/run");
    ::chmod(QFile::encodeName(root + "/run").constData(), 0700);
    QFile answers(root + "/answers.txt");
    answers.open(QIODevice::WriteOnly);
    answers.write("Ok\nOk\n");
    QFile forms(root + "/forms.txt");
    forms.open(QIODevice::WriteOnly);
    forms.write("FrmPrimeiroUsuario EditUsuario=SUPER EditSenha=ABC123 EditConfirma=ABC123 "
                "EditFantasia=CLINICA press=BtnOk\n"
                "FrmPedSenha EditUsuario=SUPER EditSenha=ABC123 MaskEdData=05/03/2008 press=BtnOk\n");
    QSettings ini(root + "/config/Vesk/vesk.ini", QSettings::IniFormat);
    ini.setValue("Folders/DataFolder", dataFolder);
    ini.setValue("Folders/DocumentsFolder", root + "/docs");
    return dataFolder;
}

// A good database made once by a first start of the program, copied into each case's folder.
class BadDataFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        made_ = std::make_unique<TempFolders>();
        const QString root = made_->root() + "/maker";
        const QString data = prepareUser(root, root + "/dados");
        const Outcome r = start(root);
        good_ = data + "/" + DbName;
        ASSERT_FALSE(r.crashed);
        ASSERT_TRUE(r.events.contains("logged in")) << r.boxes.join('\n').toStdString();
        ASSERT_FALSE(QFile::exists(good_ + "-wal"));
    }
    static void TearDownTestSuite() { made_.reset(); }

    void SetUp() override {
        ::chmod(QFile::encodeName(temp_.root()).constData(), 0755);  // reachable by the unprivileged account
        root_ = temp_.root() + "/u";
        data_ = prepareUser(root_, root_ + "/dados");
        QDir().mkpath(data_);
    }
    QString file() const { return data_ + "/" + DbName; }
    void copyGood() const { ASSERT_TRUE(QFile::copy(good_, file())); }
    QByteArray goodBytes() const {
        QFile f(good_);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void write(const QByteArray& bytes) const {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The start ends before the login with one message about the folder, nothing crashed, nothing written.
    void expectRefused(const Outcome& r, const QString& phrase, const QString& folder) {
        EXPECT_FALSE(r.crashed);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_FALSE(r.events.contains("logged in"));
        EXPECT_TRUE(r.events.contains("ended before login")) << r.events.join(',').toStdString();
        ASSERT_EQ(r.boxes.size(), 1) << r.boxes.join('\n').toStdString();
        const QString box = r.boxes.first();
        EXPECT_TRUE(box.contains(phrase)) << box.toStdString();
        EXPECT_TRUE(box.contains(folder)) << box.toStdString();
        EXPECT_FALSE(box.contains("[")) << "no statement in the message: " << box.toStdString();
        EXPECT_FALSE(box.contains("malformed")) << box.toStdString();
        EXPECT_FALSE(QFile::exists(file() + "-wal"));
        EXPECT_FALSE(QFile::exists(file() + "-shm"));
    }

    static std::unique_ptr<TempFolders> made_;
    static QString good_;
    TempFolders temp_;
    QString root_;
    QString data_;
};
std::unique_ptr<TempFolders> BadDataFolder::made_;
QString BadDataFolder::good_;

struct Damage {
    const char* name;
    const char* phrase;  // what the message says is wrong
    std::function<QByteArray(QByteArray)> spoil;
};

TEST_F(BadDataFolder, DamagedFilesAreNamedAndLeftAsTheyWere) {
    const QList<Damage> cases = {
        {"random bytes", "não é um banco de dados",
         [](QByteArray) {
             QByteArray junk(8192, '\0');
             QRandomGenerator gen(13);
             for (char& c : junk)
                 c = char(gen.bounded(256));
             return junk;
         }},
        {"truncated", "truncado", [](QByteArray b) { return b.left(b.size() / 2 + 100); }},
        {"emptied", "incompleto", [](QByteArray) { return QByteArray(); }},
        {"header", "cabeçalho",
         [](QByteArray b) {
             for (int i = 16; i < 24; ++i)
                 b[i] = char(0xFF);
             return b;
         }},
        {"schema pages", "danificado",
         [](QByteArray b) {
             for (int i = 100; i < 4096 && i < b.size(); ++i)
                 b[i] = char(0xA5);
             return b;
         }},
    };
    const QByteArray good = goodBytes();
    ASSERT_GT(good.size(), 8192);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(data_).removeRecursively();
        QDir().mkpath(data_);
        write(c.spoil(good));
        const QByteArray before = digest(file());
        const Outcome r = start(root_);
        expectRefused(r, QString::fromUtf8(c.phrase), data_);
        EXPECT_EQ(digest(file()), before) << "the file is left as it was";
        EXPECT_EQ(QDir(data_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({DbName}))
            << "nothing beside it";
    }
}

TEST_F(BadDataFolder, APathThatIsAFileIsNamed) {
    const QString notAFolder = root_ + "/dados.txt";
    QFile f(notAFolder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto");
    f.close();
    prepareUser(root_, notAFolder);
    const Outcome r = start(root_);
    expectRefused(r, QString::fromUtf8("não é uma pasta"), notAFolder);
    QFile after(notAFolder);
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), "texto");
}

// A typo in the engine setting would put this workstation's data in a new local folder, apart from the
// server the others use: the start ends before the login naming the setting, and no data file is made.
TEST_F(BadDataFolder, AnUnknownEngineSettingIsNamed) {
    QSettings(root_ + "/config/Vesk/vesk.ini", QSettings::IniFormat).setValue("Database/Engine", "postgre");
    const Outcome r = start(root_);
    expectRefused(r, "Database/Engine", root_ + "/config/Vesk/vesk.ini");
    EXPECT_TRUE(r.boxes.first().contains("\"postgre\"")) << r.boxes.first().toStdString();
    EXPECT_FALSE(QFile::exists(file()));
}

// The folder or the file cannot be written by the user who runs the program.
TEST_F(BadDataFolder, UnwritableFolderAndFileAreNamed) {
    std::optional<RunAs> as;
    if (::geteuid() == 0) {
        const std::optional<Account> account = unprivileged();
        if (!account)
            GTEST_SKIP() << "running as root without setpriv or the nobody account: root writes anywhere";
        const QString program = readableProgram(temp_.root() + "/programa");
        ASSERT_FALSE(program.isEmpty()) << "the program folder could not be copied under " << temp_.root().toStdString();
        as = RunAs{*account, program};
    }
    copyGood();
    const QByteArray before = digest(file());
    const auto owner = [&](bool folderWritable, bool fileWritable) {
        if (as) {
            const Account& a = as->account;
            chownTree(root_, a.uid, a.gid);
            ::chown(QFile::encodeName(data_).constData(), folderWritable ? a.uid : 0, folderWritable ? a.gid : 0);
            ::chown(QFile::encodeName(file()).constData(), fileWritable ? a.uid : 0, fileWritable ? a.gid : 0);
            ::chmod(QFile::encodeName(data_).constData(), 0755);
            ::chmod(QFile::encodeName(file()).constData(), 0644);
        } else {
            ::chmod(QFile::encodeName(data_).constData(), folderWritable ? 0755 : 0555);
            ::chmod(QFile::encodeName(file()).constData(), fileWritable ? 0644 : 0444);
        }
    };
    {
        SCOPED_TRACE("folder");
        owner(false, true);
        expectRefused(start(root_, as), QString::fromUtf8("pasta de dados"), data_);
        EXPECT_TRUE(QDir(data_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) == QStringList({DbName}));
    }
    {
        SCOPED_TRACE("file");
        owner(true, false);
        expectRefused(start(root_, as), QString::fromUtf8("não permite gravação"), data_);
        EXPECT_FALSE(QDir(data_ + "/sessions").exists());
    }
    EXPECT_EQ(digest(file()), before);
    owner(true, true);
    ::chmod(QFile::encodeName(data_).constData(), 0755);
    // The same folder, writable again, opens.
    const Outcome ok = start(root_, as);
    EXPECT_TRUE(ok.events.contains("logged in")) << ok.boxes.join('\n').toStdString();
}

}  // namespace

// Starts the real program as separate processes, each with its own config and data folders, the way a
// user would start it twice on one workstation.
#include "TempFolders.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString AlreadyRunning = QString::fromUtf8("Critical||O sistema VeSk já está em execução!");

QStringList lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool waitFor(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QThread::msleep(20);
    return done();
}

// One workstation user: a config folder (settings and instance key) and a data home.
class User {
public:
    explicit User(const TempFolders& t, const QString& name) : root_(t.root() + "/" + name) {
        QDir().mkpath(root_ + "/config");
        QDir().mkpath(root_ + "/share");
        QFile answers(root_ + "/answers.txt");
        if (answers.open(QIODevice::WriteOnly))
            answers.write("Ok\n");
        // Every copy names the first supervisor when its data folder is new, then logs in.
        QFile forms(root_ + "/forms.txt");
        if (forms.open(QIODevice::WriteOnly))
            forms.write("FrmPrimeiroUsuario EditUsuario=SUPER EditSenha=ABC123 EditConfirma=ABC123 "
                        "EditFantasia=CLINICA press=BtnOk\n"
                        "FrmPedSenha EditUsuario=SUPER EditSenha=ABC123 MaskEdData=05/03/2008 press=BtnOk\n");
    }
    QString root() const { return root_; }

    // A copy of the program; `tag` names its own event and box logs.
    std::unique_ptr<QProcess> start(const QString& tag, int quitAfterMs = -1) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", root_ + "/config");
        env.insert("XDG_DATA_HOME", root_ + "/share");
        env.insert("VESK_EVENT_LOG", eventLog(tag));
        env.insert("VESK_SCRIPTED_ANSWERS", root_ + "/answers.txt");
        env.insert("VESK_SCRIPTED_FORMS", root_ + "/forms.txt");
        env.insert("VESK_BOX_LOG", boxLog(tag));
        if (quitAfterMs >= 0)
            env.insert("VESK_QUIT_AFTER_MS", QString::number(quitAfterMs));
        else
            env.remove("VESK_QUIT_AFTER_MS");
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(VESK_BINARY, {});
        p->waitForStarted(5000);
        return p;
    }
    QString eventLog(const QString& tag) const { return root_ + "/" + tag + ".events"; }
    QString boxLog(const QString& tag) const { return root_ + "/" + tag + ".boxes"; }
    QStringList events(const QString& tag) const { return lines(eventLog(tag)); }
    QStringList boxes(const QString& tag) const { return lines(boxLog(tag)); }
    bool startedOk(const QString& tag) const {
        return waitFor([&] { return events(tag).contains("logged in"); });
    }

private:
    QString root_;
};

void expectCleanExit(QProcess& p, const char* what) {
    ASSERT_TRUE(p.waitForFinished(60000)) << what;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(p.exitCode(), 0) << what;
}

void stop(QProcess& p) {
    p.kill();
    p.waitForFinished(5000);
}

TEST(Program, StartsOffscreenAndClosesCleanlyOnAFreshMachine) {
    TempFolders t;
    const User user(t, "u");
    auto p = user.start("only", 300);
    expectCleanExit(*p, "the program");
    EXPECT_EQ(user.events("only"), QStringList({"splash", "started", "logged in"}));
    EXPECT_TRUE(user.boxes("only").isEmpty());

    // The defaults are recorded and the default folders made, with no set-up.
    QSettings ini(user.root() + "/config/Vesk/vesk.ini", QSettings::IniFormat);
    EXPECT_EQ(ini.value("Folders/DataFolder").toString(), user.root() + "/share/Vesk/dados");
    EXPECT_EQ(ini.value("Folders/DocumentsFolder").toString(), user.root() + "/share/Vesk/documentos");
    EXPECT_TRUE(QDir(user.root() + "/share/Vesk/dados").exists());
    EXPECT_TRUE(QDir(user.root() + "/share/Vesk/documentos").exists());
    // The instance lock stays outside the data folder, whose lock files start-up clears.
    EXPECT_TRUE(QFile::exists(user.root() + "/config/Vesk/vesk.instance.lock"));
}

TEST(Program, AFailureBeforeTheLoginShowsItsMessageAndEndsTheProgram) {
    TempFolders t;
    const User user(t, "u");
    auto first = user.start("first", 300);  // the data folder is made, its protected tables with it
    expectCleanExit(*first, "the first start");
    ASSERT_TRUE(user.events("first").contains("logged in"));

    // The protected tables now meet passwords that do not match: nothing may open, nobody may log in.
    QSettings ini(user.root() + "/config/Vesk/vesk.ini", QSettings::IniFormat);
    ini.setValue("TablePasswords/Usuarios.db", "WRONG");
    ini.setValue("TablePasswords/psystem.DB", "WRONG");
    ini.sync();
    auto second = user.start("second");
    expectCleanExit(*second, "the start that fails");
    EXPECT_EQ(user.events("second"), QStringList({"splash", "started", "ended before login"}));
    const QStringList boxes = user.boxes("second");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QString::fromUtf8("psystem é protegida por senha"))) << boxes.first().toStdString();
}

TEST(Program, ItsFolderHoldsTheAssets) {
    const QDir source(VESK_ASSETS);
    const QDir programFolder = QFileInfo(VESK_BINARY).absoluteDir();
    QDirIterator it(VESK_ASSETS, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = source.relativeFilePath(it.next());
        EXPECT_TRUE(programFolder.exists(relative)) << relative.toStdString();
    }
}

TEST(Program, SecondCopyShowsTheMessageActivatesTheFirstAndEnds) {
    TempFolders t;
    const User user(t, "u");
    auto first = user.start("first", 60000);
    ASSERT_TRUE(user.startedOk("first"));

    auto second = user.start("second");
    expectCleanExit(*second, "the second copy");
    EXPECT_EQ(user.boxes("second"), QStringList({AlreadyRunning}));
    EXPECT_TRUE(user.events("second").isEmpty()) << "the second copy created no window";

    EXPECT_TRUE(waitFor([&] { return user.events("first").contains("activated"); }));
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(user.boxes("first").isEmpty());
    stop(*first);
}

TEST(Program, AKilledFirstCopyDoesNotBlockTheNextStart) {
    TempFolders t;
    const User user(t, "u");
    auto first = user.start("first", 60000);
    ASSERT_TRUE(user.startedOk("first"));
    stop(*first); // SIGKILL: its lock file and socket stay behind

    auto next = user.start("next", 60000);
    ASSERT_TRUE(user.startedOk("next"));
    EXPECT_TRUE(user.boxes("next").isEmpty());

    // What the killed copy left does not disturb the new first copy's activation either.
    auto third = user.start("third");
    expectCleanExit(*third, "a copy started after the restart");
    EXPECT_EQ(user.boxes("third"), QStringList({AlreadyRunning}));
    EXPECT_TRUE(waitFor([&] { return user.events("next").contains("activated"); }));
    stop(*next);
}

TEST(Program, DifferentConfigFoldersRunSideBySide) {
    TempFolders t;
    const User a(t, "a");
    const User b(t, "b");
    auto pa = a.start("run", 60000);
    ASSERT_TRUE(a.startedOk("run"));
    auto pb = b.start("run", 300);
    expectCleanExit(*pb, "the other user's copy");
    EXPECT_EQ(b.events("run"), QStringList({"splash", "started", "logged in"}));
    EXPECT_TRUE(b.boxes("run").isEmpty());
    EXPECT_EQ(pa->state(), QProcess::Running);
    EXPECT_TRUE(a.events("run") == QStringList({"splash", "started", "logged in"})) << "no activation crossed users";
    stop(*pa);
}

} // namespace

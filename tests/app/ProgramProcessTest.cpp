// Starts the real program as separate processes, each with its own config and data folders, the way a
// user would start it twice on one workstation.
#include "ProgramUser.h"
#include "TempFolders.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace {

using apptest::User;
using apptest::waitFor;

const QString AlreadyRunning = QString::fromUtf8("Critical||O sistema VeSk já está em execução!");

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

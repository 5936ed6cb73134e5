/*
 * Checks os::SingleInstance, which lets one process per config folder become primary and lets
 * later copies ask it to come forward. A copy calls tryBecomePrimary. The winner holds a lock file
 * in the folder and listens on a local socket named by serverName. A loser uses requestActivation
 * to make the winner emit activateRequested. Delivery runs through the Qt event loop, so the tests
 * pump events with waitFor.
 */
#include "platform/os/SingleInstance.h"

#include "TempFolders.h"
#include "Printers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Polls done while processing events in slices of up to 20 ms, giving up after ms; the final call
// decides, so a condition met right at the deadline still counts.
bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(SingleInstance, SecondCopyWithTheSameFolderIsRefusedAndActivatesTheFirst) {
    TempFolders t;
    const QString folder = t.config() + "/Vesk";
    os::SingleInstance first(folder);
    int activations = 0;
    QObject::connect(&first, &os::SingleInstance::activateRequested, [&] { ++activations; });
    ASSERT_TRUE(first.tryBecomePrimary());

    os::SingleInstance second(folder);
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_FALSE(second.isPrimary());
    EXPECT_EQ(second.serverName(), first.serverName());
    EXPECT_TRUE(second.requestActivation());
    // The signal arrives only once events are processed, hence waiting instead of checking at
    // once.
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
}

TEST(SingleInstance, DifferentConfigFoldersRunSideBySide) {
    TempFolders a;
    TempFolders b;
    os::SingleInstance one(a.config() + "/Vesk");
    os::SingleInstance two(b.config() + "/Vesk");
    EXPECT_TRUE(one.tryBecomePrimary());
    EXPECT_TRUE(two.tryBecomePrimary());
    // Each folder gets its own server name, which is what lets the two copies both be primary.
    EXPECT_NE(one.serverName(), two.serverName());
}

TEST(SingleInstance, TheLockEndsWithItsHolder) {
    TempFolders t;
    const QString folder = t.config() + "/Vesk";
    {
        os::SingleInstance first(folder);
        ASSERT_TRUE(first.tryBecomePrimary());
    }
    os::SingleInstance next(folder);
    EXPECT_TRUE(next.tryBecomePrimary());
}

TEST(SingleInstance, LockLivesInTheConfigFolder) {
    TempFolders t;
    os::SingleInstance first(t.config() + "/Vesk");
    ASSERT_TRUE(first.tryBecomePrimary());
    EXPECT_EQ(first.lockFilePath(), t.config() + "/Vesk/vesk.instance.lock");
    EXPECT_TRUE(QFile::exists(first.lockFilePath()));
}

TEST(SingleInstance, OtherTrafficOnTheSocketActivatesNothing) {
    TempFolders t;
    os::SingleInstance first(t.config() + "/Vesk");
    int activations = 0;
    QObject::connect(&first, &os::SingleInstance::activateRequested, [&] { ++activations; });
    ASSERT_TRUE(first.tryBecomePrimary());

    QLocalSocket socket;
    socket.connectToServer(first.serverName());
    ASSERT_TRUE(socket.waitForConnected(2000));
    // A line of other text, then a long run of bytes; neither may raise the signal.
    socket.write("hello\n");
    socket.write(QByteArray(200, 'x'));
    socket.waitForBytesWritten(2000);
    // The wait's result is ignored; it only gives the primary time to read and perhaps drop the
    // connection.
    waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 500);
    EXPECT_EQ(activations, 0);
}

TEST(SingleInstance, AnUnusableLockFolderDoesNotClaimAnotherCopy) {
    TempFolders t;
    QFile blocker(t.config() + "/Vesk");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    os::SingleInstance instance(t.config() + "/Vesk");
    // With no lock obtainable, the instance runs as primary rather than refusing to start.
    EXPECT_TRUE(instance.tryBecomePrimary());
    EXPECT_TRUE(instance.isPrimary());
}

TEST(SingleInstance, NoRequestReachesAnAbsentFirstCopy) {
    TempFolders t;
    os::SingleInstance lone(t.config() + "/Vesk");
    // With nobody holding the folder, the request returns false.
    EXPECT_FALSE(lone.requestActivation(200));
}

} // namespace

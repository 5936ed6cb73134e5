// A folder (or a server's database) of the version before, whose tables this version keeps as they are, opened while a
// program of that version still has it open: that program writes by its own rules, which the raised version exists to
// keep out, so the open names it and waits (nothing raised under it) or ends leaving the folder as it was; once it
// closes, or dies, the open raises the version. Programs of this version never wait for each other but for their turn
// at the upgrade. On both engines.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

#include "EngineFixture.h"
#include "QStringPrinter.h"
#include "WorkerProcess.h"
#include "platform/db/Errors.h"

namespace {

class EarlierVersion : public EngineFixture {
protected:
    // The folder as the version before left it, bia@caixa's program of that version still open on it.
    void SetUp() override {
        bia = db::Database::open({folders.data(), &previous, "bia@caixa"});
        addClient(1, "DE ANTES", 0, bia.get());
    }
    db::Database::Options thisVersion(const QString& folder, const char* label) const { return {folder, &current, label}; }
    static QString meta(db::Database& on, const char* key) {
        return on.select("SELECT value FROM _meta WHERE key = ?", {QString::fromLatin1(key)}).rows.value(0).value(0).toString();
    }
    static bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000)
            QThread::msleep(20);
        return done();
    }
    QString refusal() const {
        return QString::fromUtf8("A pasta de dados %1 precisa ser atualizada para esta versão do sistema, mas está aberta "
                                 "por uma versão anterior em: bia@caixa. Feche o sistema nessas estações e abra-o de novo aqui.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(folders.data())));
    }

    const db::Schema previous = enginetest::schema(1);
    const db::Schema current = enginetest::schema(2);
    std::unique_ptr<db::Database> bia;
};

// Ana's start names bia's program and waits, the version and the folder's signature as bia's program left them, while
// bia goes on working; bia closes, and the start goes on and raises the version, keeping what she wrote. Her program
// of the version before is refused the folder from then on.
TEST_F(EarlierVersion, AProgramOfTheVersionBeforeStillOpenIsNamedAndNothingIsRaisedUnderIt) {
    const QString signature = meta(*bia, "schema_signature");
    db::Database::Options options = thisVersion(folders.data(), "ana@recepcao");
    int waited = 0;
    options.onWaiting = [&](const QStringList& others) {
        if (!bia) {
            ADD_FAILURE() << "waited after bia closed, for " << others.join("; ").toStdString();
            return false;
        }
        EXPECT_EQ(others, QStringList{"bia@caixa"});
        EXPECT_EQ(meta(*bia, "schema_version"), "1");
        EXPECT_EQ(meta(*bia, "schema_signature"), signature);
        addClient(10 + waited, "DA VERSAO ANTERIOR", 0, bia.get());
        if (++waited == 3)
            bia.reset();
        return true;
    };
    database = db::Database::open(options);
    EXPECT_EQ(waited, 3);
    EXPECT_EQ(meta(*database, "schema_version"), "2");
    EXPECT_EQ(count("CLIENTES"), 4);
    EXPECT_THROW(db::Database::open({folders.data(), &previous, "bia@caixa"}), db::EngineError);
}

// Ended while bia's program is open, told nothing (at once) or by "Encerrar" (its wait answered no): the open says why,
// naming her workstation, and leaves the folder as it was: its version and signature, her program working on it, and
// no live session of the start (the dead one it leaves is cleared by whoever meets it). Once she closes, it opens.
TEST_F(EarlierVersion, AStartThatGivesUpWaitingLeavesTheFolderAsItWas) {
    const QString signature = meta(*bia, "schema_signature");
    struct Case {
        const char* ends;
        bool asked;
    };
    for (const Case& c : {Case{"told nothing", false}, Case{"Encerrar", true}}) {
        SCOPED_TRACE(c.ends);
        db::Database::Options options = thisVersion(folders.data(), "ana@recepcao");
        QList<QStringList> asked;
        if (c.asked)
            options.onWaiting = [&](const QStringList& others) {
                asked << others;
                return false;
            };
        try {
            db::Database::open(options);
            ADD_FAILURE() << "opened under bia's program";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::Busy);
            EXPECT_EQ(e.message(), refusal());
        }
        EXPECT_EQ(asked, c.asked ? QList<QStringList>{QStringList{"bia@caixa"}} : QList<QStringList>{});
        EXPECT_EQ(meta(*bia, "schema_version"), "1");
        EXPECT_EQ(meta(*bia, "schema_signature"), signature);
        EXPECT_TRUE(waitFor([&] {
            bia->recoverDeadSessions();
            return count("_sessions", bia.get()) == 1;
        }));
        const qint64 row = bia->select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong();
        bia->lockRow("CLIENTES", row);
        bia->exec("UPDATE CLIENTES SET Cidade = 'SANTOS' WHERE CodCli = 1");
        bia->releaseRow("CLIENTES", row);
    }
    bia.reset();
    database = db::Database::open(thisVersion(folders.data(), "ana@recepcao"));
    EXPECT_EQ(meta(*database, "schema_version"), "2");
    EXPECT_EQ(database->select("SELECT Cidade FROM CLIENTES WHERE CodCli = 1").rows.value(0).value(0).toString(), "SANTOS");
}

// A program of the version before that died (holding a row) is no one to wait for: its session is cleared as any dead
// one is, its lock with it, and the version raised.
TEST_F(EarlierVersion, AProgramOfTheVersionBeforeThatDiedIsNotWaitedFor) {
    const qint64 row = bia->select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong();
    bia.reset();
    const QString ready = path("locked");
    Worker died({"lock", folders.data(), "CLIENTES", QString::number(row), ready});
    ASSERT_TRUE(died.waitFor(ready));
    died.killHard();
    db::Database::Options options = thisVersion(folders.data(), "ana@recepcao");
    options.onWaiting = [](const QStringList& others) {
        ADD_FAILURE() << "waited for " << others.join("; ").toStdString();
        return false;
    };
    database = db::Database::open(options);
    EXPECT_EQ(meta(*database, "schema_version"), "2");
    EXPECT_EQ(count("_sessions"), 1);
    database->lockRow("CLIENTES", row);
}

// Several workstations of this version work on the folder together as before: one open on it is not waited for.
TEST_F(EarlierVersion, AProgramOfThisVersionStillOpenIsNotWaitedFor) {
    bia.reset();
    database = db::Database::open(thisVersion(folders.data(), "ana@recepcao"));
    ASSERT_EQ(meta(*database, "schema_version"), "2");
    db::Database::Options options = thisVersion(folders.data(), "carla@balcao");
    options.onWaiting = [](const QStringList& others) {
        ADD_FAILURE() << "waited for " << others.join("; ").toStdString();
        return false;
    };
    const auto carla = db::Database::open(options);
    addClient(2, "DA CARLA", 0, carla.get());
    EXPECT_EQ(nameOf(2), "DA CARLA");
}

// While Ana's start waits for bia's program, Carla's of this version starts on another workstation (on a server, the turn
// is the server's, whatever folder each workstation has): it waits its turn behind Ana's upgrade, never taking Ana's for
// a program of the version before (each would then wait for the other); once bia closes, Ana raises the version and
// Carla opens.
TEST_F(EarlierVersion, AProgramOfThisVersionStartedDuringTheWaitWaitsItsTurnBehindTheUpgrade) {
    std::atomic<int> anaWaits{0}, carlaWaits{0};
    QList<QStringList> anaNamed, carlaNamed;
    QString anaOutcome, carlaOutcome;
    const auto start = [&](const char* label, std::atomic<int>& waits, QList<QStringList>& named, QString& outcome) {
        db::Database::Options options = thisVersion(folders.data(), label);
        QElapsedTimer waiting;
        waiting.start();
        options.onWaiting = [&](const QStringList& others) {
            named << others;
            ++waits;
            return waiting.elapsed() < 20000;
        };
        try {
            outcome = meta(*db::Database::open(options), "schema_version");
        } catch (const db::EngineError& e) {
            outcome = e.message();
        }
    };
    std::thread ana(start, "ana@recepcao", std::ref(anaWaits), std::ref(anaNamed), std::ref(anaOutcome));
    const bool anaWaited = waitFor([&] { return anaWaits.load() > 0; });
    std::thread carla(start, "carla@balcao", std::ref(carlaWaits), std::ref(carlaNamed), std::ref(carlaOutcome));
    const bool carlaWaited = waitFor([&] { return carlaWaits.load() >= 3; });
    bia.reset();
    ana.join();
    carla.join();
    EXPECT_TRUE(anaWaited);
    EXPECT_TRUE(carlaWaited);
    EXPECT_EQ(anaOutcome, "2");
    EXPECT_EQ(carlaOutcome, "2");
    // Each wait as it named the programs waited for (none: a wait for another's upgrade), once each.
    const auto kinds = [](const QList<QStringList>& named) {
        QStringList out;
        for (const QStringList& n : named)
            out << n.join("; ");
        out.removeDuplicates();
        return out;
    };
    EXPECT_EQ(kinds(anaNamed), QStringList{"bia@caixa"});
    EXPECT_EQ(kinds(carlaNamed), QStringList{""});
}

}  // namespace

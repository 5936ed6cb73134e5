// An edit lock is never taken from the session that holds it by the end of another workstation's transaction:
// its commit, its rollback, or the recovery after it was killed. And while another workstation commits beside
// it, every edit granted has its lock row on the file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Errors.h"

namespace {

class EditLockKept : public EngineFixture {
protected:
    void SetUp() override {
        database = db::Database::open({folders.data(), &schema, "bia@caixa"});
        third = db::Database::open({folders.data(), &schema, "caio@balcao"});
        for (int i = 1; i <= 5; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    QSet<qint64> ownLocks() {
        QSet<qint64> rows;
        for (const auto& r : database->select("SELECT rid FROM _locks WHERE session = ?", {database->sessionId()}).rows)
            rows.insert(r.first().toLongLong());
        return rows;
    }
    std::unique_ptr<db::Database> third;
};

// The other workstation's open transaction renamed client 1, edited, posted and deleted the row with the highest
// number (C5), inserted client 77, and inserted client 78 and deleted it. This session's lock on client 1 and on
// client 77 is written as an edit's first statement wrote it (an edit looking for the other transaction's entry next
// would meet it ended); a grid still showing C5 or 78 asks for their locks; a new client of this session is edited
// whole. Whatever this session holds then, the other transaction's end goes through whole (its rollback is its own
// undo: no lock of this session refuses it) and leaves every lock of this session in place.
TEST_F(EditLockKept, AnEditLockOutlivesTheCommitRollbackOrRecoveryOfAnotherSessionsTransaction) {
    enum class Fim { Commit, Rollback, Killed };
    const struct {
        const char* nome;
        Fim fim;
    } casos[] = {{"commit", Fim::Commit}, {"rollback", Fim::Rollback}, {"killed and recovered", Fim::Killed}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString ready = path(QString("ready-%1").arg(int(caso.fim)));
        const QString go = path(QString("go-%1").arg(int(caso.fim)));
        const qint64 c5 = rowOf(5);
        Worker ana({"holdrows", folders.data(), ready, go});
        ASSERT_TRUE(ana.waitFor(ready));
        ASSERT_EQ(rowOf(5), -1);
        QFile rows(ready + ".rows");
        ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
        const QList<QByteArray> numbers = rows.readAll().split(' ');
        const qint64 inserted = numbers.value(0).toLongLong(), gone = numbers.value(1).toLongLong();

        QSet<qint64> expected;
        // A server's transaction holds the rows it changed and inserted with lock rows of its own: no other lock
        // goes in.
        for (const qint64 written : {rowOf(1), inserted})
            if (database->exec("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) VALUES('CLIENTES',?,?,0)",
                               {written, database->sessionId()}) == 1)
                expected.insert(written);
        EXPECT_EQ(expected.size(), onServer() ? 0 : 2);
        // Rows the transaction deleted: on a server its Delete keeps the lock to its end; where journal entries
        // lock rows, a deleted row's entry holds nothing and the edit is granted (its read then finds no row).
        for (const qint64 stale : {c5, gone}) {
            try {
                database->lockRow("CLIENTES", stale);
                expected.insert(stale);
            } catch (const db::EngineError& e) {
                EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
            }
        }
        EXPECT_EQ(expected.size(), onServer() ? 0 : 4);
        const qint64 novo = addClient(10, "NOVO");
        database->lockRow("CLIENTES", novo);
        expected.insert(novo);

        if (caso.fim == Fim::Killed) {
            ana.killHard();
            EXPECT_EQ(third->recoverDeadSessions(), 1);
        } else {
            writeFile(go, caso.fim == Fim::Commit ? "commit" : "rollback");
            ASSERT_TRUE(ana.finish());
        }

        EXPECT_EQ(ownLocks(), expected);
        for (const qint64 held : expected) {
            try {
                third->lockRow("CLIENTES", held);
                ADD_FAILURE() << "edit of row " << held << " not refused";
                third->releaseRow("CLIENTES", held);
            } catch (const db::EngineError& e) {
                EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
                EXPECT_EQ(e.message(), lockedBy("bia@caixa"));
            }
        }
        // The other transaction's end went through whole: nothing was set aside for want of a row.
        EXPECT_EQ(count("_recovery"), 0);
        const bool kept = caso.fim == Fim::Commit;
        EXPECT_EQ(nameOf(1), kept ? "ALTERADO" : "C1");
        EXPECT_EQ(nameOf(5), kept ? "<none>" : "C5");
        EXPECT_EQ(nameOf(77), kept ? "INSERIDO" : "<none>");
        EXPECT_EQ(nameOf(78), "<none>");
        if (!kept) {
            EXPECT_EQ(rowOf(5), c5);
        }

        // Back to the start for the next case.
        for (const qint64 held : expected)
            database->releaseRow("CLIENTES", held);
        database->deleteRow("CLIENTES", novo);
        database->exec("UPDATE CLIENTES SET Nome = 'C1' WHERE CodCli = 1");
        database->exec("DELETE FROM CLIENTES WHERE CodCli = 77");
        if (kept)
            addClient(5, "C5");
        EXPECT_EQ(count("_locks") + count("_journal") + count("_tx"), 0);
    }
}

// Two processes: the other commits short transactions that change client 1 while this one edits and cancels
// the row. An edit is either refused or holds its lock row, whenever the other's commit falls.
TEST_F(EditLockKept, EveryEditGrantedBesideAnotherWorkstationsCommitsHoldsItsLockRow) {
    const QString ready = path("ready"), stop = path("stop");
    Worker ana({"commitloop", folders.data(), ready, stop});
    ASSERT_TRUE(ana.waitFor(ready));
    const qint64 first = rowOf(1);
    int granted = 0, refused = 0, withoutLock = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
        try {
            database->lockRow("CLIENTES", first);
        } catch (const db::EngineError& e) {
            ASSERT_EQ(e.kind(), db::EngineError::Kind::RecordLocked) << e.message().toStdString();
            ++refused;
            continue;
        }
        ++granted;
        if (!ownLocks().contains(first))
            ++withoutLock;
        database->releaseRow("CLIENTES", first);
    }
    writeFile(stop, "stop");
    ASSERT_TRUE(ana.finish());
    QFile counted(stop + ".count");
    ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
    EXPECT_GT(counted.readAll().toInt(), 0);
    EXPECT_GT(granted, 0);
    EXPECT_EQ(withoutLock, 0) << granted << " edits granted, " << refused << " refused";
}

}  // namespace

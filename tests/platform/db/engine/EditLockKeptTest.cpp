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

const QString LockedByBia = QString::fromUtf8("Registro bloqueado por outro usuário (bia@caixa). Tente novamente em instantes.");

class EditLockKept : public EngineFixture {
protected:
    void SetUp() override {
        database = db::Database::open({folders.data(), &schema, "bia@caixa"});
        third = db::Database::open({folders.data(), &schema, "caio@balcao"});
        for (int i = 1; i <= 5; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    QString path(const QString& name) const { return folders.root() + "/" + name; }
    qint64 rowOf(int cod) {
        const auto rs = database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod});
        return rs.rows.isEmpty() ? -1 : rs.rows.first().first().toLongLong();
    }
    QSet<qint64> ownLocks() {
        QSet<qint64> rows;
        for (const auto& r : database->select("SELECT rid FROM _locks WHERE session = ?", {database->sessionId()}).rows)
            rows.insert(r.first().toLongLong());
        return rows;
    }
    static void writeFile(const QString& file, const QByteArray& text) {
        QFile f(file + ".tmp");
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        QFile::rename(file + ".tmp", file);
    }
    std::unique_ptr<db::Database> third;
};

// The other workstation's open transaction renamed client 1 and deleted the row with the highest number. This
// session's lock on client 1 is written as an edit's first statement writes it (an edit looking for the other
// transaction's entry next would meet it ended); its new row takes the deleted row's number where numbers are
// reused (SQLite) and is edited whole.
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
        Worker ana({"holdrows", folders.data(), ready, go});
        ASSERT_TRUE(ana.waitFor(ready));
        ASSERT_EQ(rowOf(5), -1);

        const qint64 first = rowOf(1);
        const int written = database->exec("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) VALUES('CLIENTES',?,?,0)",
                                           {first, database->sessionId()});
        // A server's transaction holds the rows it changed with lock rows of its own: no other lock goes in.
        EXPECT_EQ(written, onServer() ? 0 : 1);
        const qint64 novo = addClient(10, "NOVO");
        database->lockRow("CLIENTES", novo);

        if (caso.fim == Fim::Killed) {
            ana.killHard();
            EXPECT_EQ(third->recoverDeadSessions(), 1);
        } else {
            writeFile(go, caso.fim == Fim::Commit ? "commit" : "rollback");
            ASSERT_TRUE(ana.finish());
        }

        QSet<qint64> expected{novo};
        if (written == 1)
            expected.insert(first);
        EXPECT_EQ(ownLocks(), expected);
        for (const qint64 held : expected) {
            try {
                third->lockRow("CLIENTES", held);
                ADD_FAILURE() << "edit of row " << held << " not refused";
                third->releaseRow("CLIENTES", held);
            } catch (const db::EngineError& e) {
                EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
                EXPECT_EQ(e.message(), LockedByBia);
            }
        }
        // The other transaction's end went through whole: nothing was set aside for want of a row.
        EXPECT_EQ(count("_recovery"), 0);
        EXPECT_EQ(nameOf(1), caso.fim == Fim::Commit ? "ALTERADO" : "C1");
        EXPECT_EQ(nameOf(5), caso.fim == Fim::Commit ? "<none>" : "C5");

        // Back to the start for the next case.
        for (const qint64 held : expected)
            database->releaseRow("CLIENTES", held);
        database->deleteRow("CLIENTES", novo);
        database->exec("UPDATE CLIENTES SET Nome = 'C1' WHERE CodCli = 1");
        if (caso.fim == Fim::Commit)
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

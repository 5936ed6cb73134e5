// Real processes on one data folder: locks between them, a process killed in the middle of a transaction,
// and counters drawn by several processes at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

class Processes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int i = 1; i <= 5; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    QString ready(const QString& name) const { return folders.root() + "/" + name; }
    qint64 rowOf(int cod) {
        return database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod}).rows.first().first().toLongLong();
    }
    QStringList all() {
        QStringList out;
        for (const auto& r : database->select("SELECT CodCli, Nome, Cidade FROM CLIENTES ORDER BY CodCli").rows)
            out << r.at(0).toString() + ":" + r.at(1).toString() + ":" + r.at(2).toString();
        return out;
    }
    int lockFiles() const { return QDir(folders.data() + "/sessions").entryList({"*.LCK"}, QDir::Files).size(); }
};

TEST_F(Processes, RowLockedByAnotherProcessRefusesEditAndStatementUntilItDies) {
    Worker w({"lock", folders.data(), "CLIENTES", QString::number(rowOf(2)), ready("locked")});
    ASSERT_TRUE(w.waitFor(ready("locked")));
    for (auto attempt : {0, 1}) {
        Q_UNUSED(attempt);
        try {
            database->lockRow("CLIENTES", rowOf(2));
            FAIL() << "edit not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
        }
        try {
            database->exec("UPDATE CLIENTES SET Cidade = 'X'");
            FAIL() << "statement not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
        }
    }
    EXPECT_EQ(count("CLIENTES WHERE Cidade IS NOT NULL"), 0);
    database->lockRow("CLIENTES", rowOf(1));  // other rows are free
    w.killHard();
    database->lockRow("CLIENTES", rowOf(2));  // the dead process's lock is cleared on the spot
    EXPECT_EQ(lockFiles(), onServer() ? 0 : 1);  // a server keeps sessions alive without files
}

TEST_F(Processes, KilledInTheMiddleOfATransactionIsRolledBackByTheNextStart) {
    const QStringList before = all();
    database.reset();
    Worker w({"txkill", folders.data(), ready("tx")});
    ASSERT_TRUE(w.waitFor(ready("tx")));
    w.killHard();

    database = openSession();  // the next start
    if (!onServer()) {
        EXPECT_EQ(database->select("PRAGMA integrity_check").rows.first().first().toString(), "ok");
    }
    // The post made outside the transaction survived the kill; the transaction's work is undone.
    EXPECT_EQ(nameOf(50), "gravado fora da transação");
    database->exec("DELETE FROM CLIENTES WHERE CodCli = 50");
    EXPECT_EQ(all(), before);
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_locks"), 0);
    EXPECT_EQ(count("_tx"), 0);
    EXPECT_EQ(lockFiles(), onServer() ? 0 : 1);  // only this session's own file
    auto other = openSession();
    other->lockRow("CLIENTES", rowOf(4));
    other->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"livre"});
}

TEST_F(Processes, KilledTransactionIsRolledBackByALiveProcessThatMeetsItsLock) {
    const QStringList before = all();
    Worker w({"txkill", folders.data(), ready("tx")});
    ASSERT_TRUE(w.waitFor(ready("tx")));
    EXPECT_NE(all(), before);  // its uncommitted work is visible meanwhile (accepted)
    w.killHard();
    database->updateRow("CLIENTES", rowOf(4), {"Nome"}, {"C4"});
    database->exec("DELETE FROM CLIENTES WHERE CodCli = 50");
    EXPECT_EQ(all(), before);
}

// Three draw with the one-statement counter the record numbers use; the fourth edits the counter row as a
// form would (lock, read, write), so neither way may slip between the other's steps.
TEST_F(Processes, FourProcessesDrawUniqueNumbersThroughTheCounterLock) {
    const int perWorker = 1000;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(std::make_unique<Worker>(QStringList{i == 3 ? "counter" : "advance", folders.data(),
                                                               QString::number(perWorker), ready(QString("out%1").arg(i))}));
    QSet<int> drawn;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(workers[i]->finish()) << "worker " << i;
        QFile f(ready(QString("out%1").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        int n = 0;
        for (const QByteArray& l : lines)
            if (!l.isEmpty()) {
                drawn.insert(l.toInt());
                ++n;
            }
        EXPECT_EQ(n, perWorker);
    }
    EXPECT_EQ(drawn.size(), 4 * perWorker);
    EXPECT_EQ(database->select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodCli'").rows.first().first().toInt(),
              4 * perWorker);
}

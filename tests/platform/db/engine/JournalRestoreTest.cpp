#include <gtest/gtest.h>

#include <QMap>

#include <functional>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

// A rollback puts long stretches of one table's deletes, changes and inserts back a statement at a time, and
// reads shorter ones a chunk at a time. Each row is a transaction whose order of writes a restore by stretches
// could get wrong; every case ends in a rollback that
// must leave what a row-by-row replay leaves: the rows as they were, under their own rowids, except a row whose
// rowid another session took meanwhile (it comes back under a new one) and an image the engine refuses (kept
// in _recovery, the rest back).
namespace {

constexpr int Clientes = 150;

class JournalRestore;

struct RestoreCase {
    const char* name;
    // The transaction's work on connection `v` (and what other sessions do meanwhile); it rolls back after.
    std::function<void(JournalRestore&, db::Connection& v)> work;
    // Rows another session wrote that stay after the rollback ("code:name:city").
    QStringList theirs;
    // Codes that come back under a new rowid; every other row keeps its own.
    QList<int> moved;
    // Images the engine refused, kept in _recovery; `refusedCode` is the one whose row is another's now.
    int refused = 0;
    int refusedCode = 0;
};

class JournalRestore : public EngineFixture, public ::testing::WithParamInterface<RestoreCase> {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int i = 1; i <= Clientes; ++i)
            database->insertRow("CLIENTES", {"CodCli", "Nome", "Cidade"}, {i, QString("C%1").arg(i), QString("Cid%1").arg(i)});
        other = openSession();
    }

    void run(db::Connection& v, const QString& sql, const QVariantList& params = {}) {
        database->exec(sql, params, v.transaction());
    }
    qint64 rowOf(int cod) {
        const auto rs = database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod});
        return rs.rows.isEmpty() ? -1 : rs.rows.first().first().toLongLong();
    }
    // A row another session inserts under a rowid it names, as SQLite hands out a freed rowid again.
    void theyInsert(qint64 rowid, int cod) {
        other->exec("INSERT INTO CLIENTES(rowid, CodCli, Nome) VALUES(?, ?, 'de outro')", {rowid, cod});
    }
    QStringList all(db::Database& on) {
        QStringList out;
        for (const auto& r : on.select("SELECT CodCli, Nome, Cidade FROM CLIENTES ORDER BY CodCli").rows)
            out << r.at(0).toString() + ":" + r.at(1).toString() + ":" + r.at(2).toString();
        return out;
    }
    QMap<int, qint64> rowids() {
        QMap<int, qint64> out;
        for (const auto& r : database->select("SELECT CodCli, rowid FROM CLIENTES").rows)
            out.insert(r.at(0).toInt(), r.at(1).toLongLong());
        return out;
    }

    db::Database& mine() { return *database; }

    std::unique_ptr<db::Database> other;
};

const RestoreCase cases[] = {
    {"DeletesOfOneStatement",
     [](JournalRestore& f, db::Connection& v) { f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 4"); },
     {},
     {},
     0,
     0},
    // Under SQLite the new rows take the freed rowids: the newer deletes must go back, and their inserts go,
    // before the older deletes come back under the same rowids.
    {"DeletedInsertedAgainAndDeletedAgain",
     [](JournalRestore& f, db::Connection& v) {
         f.run(v, "DELETE FROM CLIENTES");
         for (int i = 1; i <= Clientes; ++i)
             f.run(v, "INSERT INTO CLIENTES(CodCli, Nome) VALUES(?, 'de novo')", {i});
         f.run(v, "UPDATE CLIENTES SET Cidade = 'Outra'");
         f.run(v, "DELETE FROM CLIENTES");
     },
     {},
     {},
     0,
     0},
    {"ChangesDeletesAndInsertsInterleaved",
     [](JournalRestore& f, db::Connection& v) {
         f.run(v, "UPDATE CLIENTES SET Nome = Nome || ' x'");
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli <= 20");
         for (int i = 1; i <= 20; ++i)
             f.run(v, "INSERT INTO CLIENTES(CodCli, Nome) VALUES(?, 'outro')", {i});
         f.run(v, "UPDATE CLIENTES SET Cidade = 'Z'");
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 30 OR CodCli <= 10");
         f.run(v, "UPDATE CLIENTES SET CodCli = CodCli + 100");
     },
     {},
     {},
     0,
     0},
    // Undone to a mark first: the state at the mark, the transaction still open; then the rest.
    {"RollbackToAMarkInTheMiddle",
     [](JournalRestore& f, db::Connection& v) {
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli <= 15");
         f.run(v, "UPDATE CLIENTES SET Nome = 'antes' WHERE CodCli > 30");
         const QStringList atMark = f.all(f.mine());
         const db::Connection::Mark mark = v.SetMark();
         f.run(v, "UPDATE CLIENTES SET Cidade = 'depois'");
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 20");
         for (int i = 1; i <= 15; ++i)
             f.run(v, "INSERT INTO CLIENTES(CodCli, Nome) VALUES(?, 'depois')", {i});
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli <= 25");
         v.RollbackToMark(mark);
         EXPECT_TRUE(v.InTransaction());
         EXPECT_EQ(f.all(*f.other), atMark);
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 18");
     },
     {},
     {},
     0,
     0},
    // Rowids another session took after the deletes (as SQLite hands freed ones out again): its rows keep them;
    // the deleted rows come back under new ones, with their changes from before the delete undone there too.
    {"RowidsTakenByAnotherSession",
     [](JournalRestore& f, db::Connection& v) {
         f.run(v, "UPDATE CLIENTES SET Nome = 'mudado' WHERE CodCli > 20");
         const qint64 r35 = f.rowOf(35), r40 = f.rowOf(40);
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 20");
         f.theyInsert(r35, 1035);
         f.theyInsert(r40, 1040);
     },
     {"1035:de outro:", "1040:de outro:"},
     {35, 40},
     0,
     0},
    // The rowid taken by another session, and that row deleted too by this transaction among others: it goes
    // back to its rowid, the older row under a new one.
    {"RowidTakenAndDeletedAgainByThisTransaction",
     [](JournalRestore& f, db::Connection& v) {
         const qint64 last = f.rowOf(Clientes);
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 75");
         f.theyInsert(last, 200);
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli = 200 OR CodCli <= 70");
     },
     {"200:de outro:"},
     {Clientes},
     0,
     0},
    // Two tables taking turns, a row at a time: no run anywhere.
    {"TwoTablesTakingTurns",
     [](JournalRestore& f, db::Connection& v) {
         for (int i = 1; i <= Clientes; ++i) {
             f.run(v, "UPDATE CLIENTES SET Nome = 'vez' WHERE CodCli = ?", {i});
             f.run(v, "INSERT INTO PostoTra(CodCli, CodPosto, Nome) VALUES(?, 1, 'posto')", {i});
         }
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 140");
     },
     {},
     {},
     0,
     0},
    // A key taken meanwhile by a program that ignores the reservation: the run that holds its row is refused as a
    // whole and goes back row by row, so that only that row's image is kept.
    {"ARefusedRunGoesBackRowByRow",
     [](JournalRestore& f, db::Connection& v) {
         f.run(v, "DELETE FROM CLIENTES WHERE CodCli > 4");
         f.mine().exec("DROP TRIGGER _pkri_CLIENTES");
         // Under a rowid of its own: no deleted row's rowid is taken here.
         f.other->exec("INSERT INTO CLIENTES(rowid, CodCli, Nome) VALUES(1000, 17, 'intrusa')");
     },
     {"17:intrusa:"},
     {},
     1,
     17},
};

TEST_P(JournalRestore, RollbackLeavesWhatARowByRowReplayLeaves) {
    const RestoreCase& c = GetParam();
    QStringList expected = all(*database);
    const QMap<int, qint64> before = rowids();
    db::Connection& v = database->connection("ConecDBVesk2");
    v.StartTransaction();
    c.work(*this, v);
    v.Rollback();

    if (c.refusedCode != 0)
        expected.removeIf([&](const QString& row) { return row.startsWith(QString::number(c.refusedCode) + ":"); });
    expected << c.theirs;
    expected.sort();
    QStringList read = all(*other);
    read.sort();
    EXPECT_EQ(read, expected);
    const QMap<int, qint64> after = rowids();
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key() == c.refusedCode)
            continue;
        if (c.moved.contains(it.key()))
            EXPECT_NE(after.value(it.key()), it.value()) << it.key();
        else
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key();
    }
    EXPECT_EQ(count("PostoTra", other.get()), 0);
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_locks"), 0);
    EXPECT_EQ(count("_recovery"), c.refused);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalRestore, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

}  // namespace

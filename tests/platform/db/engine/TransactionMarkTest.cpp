/*
 * Checks marks inside a transaction. SetMark returns a Mark, and RollbackToMark undoes only the
 * changes made after it, leaving the transaction open with its earlier work still pending. Commit
 * or Rollback then ends the whole transaction. SetUp adds clients 1 to 4 named C1 to C4, and the
 * tests count _journal and _locks to see that the end of a transaction leaves no entries behind.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace {

class TransactionMark : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int i = 1; i <= 4; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    qint64 rowOf(int cod) {
        return database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod}).rows.first().first().toLongLong();
    }
    QStringList all() {
        QStringList out;
        for (const auto& r : database->select("SELECT CodCli, Nome FROM CLIENTES ORDER BY CodCli").rows)
            out << r.at(0).toString() + ":" + r.at(1).toString();
        return out;
    }
};

TEST_F(TransactionMark, UndoesOnlyWhatCameAfterTheMarkAndTheTransactionGoesOn) {
    db::Connection& v2 = database->connection("ConecDBVesk2");
    v2.StartTransaction();
    database->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"antes"}, v2.transaction());
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {10, "novo antes"}, v2.transaction());
    // The snapshot already includes the uncommitted "antes" and row 10, because all() reads
    // through the same database that makes the changes.
    const QStringList atMark = all();

    const db::Connection::Mark mark = v2.SetMark();
    database->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"depois"}, v2.transaction());
    database->exec("DELETE FROM CLIENTES WHERE CodCli IN (2, 3)", {}, v2.transaction());
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {11, "novo depois"}, v2.transaction());
    // Row 10 was inserted before the mark, so undoing this change must put back "novo depois"
    // while keeping the row itself.
    database->updateRow("CLIENTES", rowOf(10), {"Nome"}, {"mudado depois"}, v2.transaction());
    v2.RollbackToMark(mark);

    EXPECT_TRUE(v2.InTransaction());
    EXPECT_EQ(all(), atMark);
    // The rows only the undone part touched are free for another workstation; the others stay held.
    auto other = openSession();
    // Row 2 was touched only after the mark, so the undo frees it. Row 1 was changed before the
    // mark as well, so it stays held and the other session is refused.
    EXPECT_NO_THROW(other->updateRow("CLIENTES", rowOf(2), {"Nome"}, {"outro"}));
    EXPECT_THROW(other->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"outro"}), db::EngineError);

    // The work before the mark still ends with the transaction: here a rollback to the very start.
    v2.Rollback();
    EXPECT_EQ(nameOf(1), "C1");
    EXPECT_EQ(nameOf(10), "<none>");
    EXPECT_EQ(count("_journal"), 0);
}

TEST_F(TransactionMark, WorkAfterAnUndoneMarkCommitsWithTheRest) {
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"mantido"}, v.transaction());
    const db::Connection::Mark mark = v.SetMark();
    database->exec("DELETE FROM CLIENTES WHERE CodCli = 4", {}, v.transaction());
    // Only the delete of client 4 is undone. The change to row 2 that follows joins the same
    // transaction and commits with "mantido".
    v.RollbackToMark(mark);
    database->updateRow("CLIENTES", rowOf(2), {"Nome"}, {"depois"}, v.transaction());
    v.Commit();
    EXPECT_EQ(all(), (QStringList{"1:mantido", "2:depois", "3:C3", "4:C4"}));
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_locks"), 0);
}

TEST_F(TransactionMark, NeedsAnOpenTransaction) {
    db::Connection& v = database->connection("ConecDBVesk");
    // Without StartTransaction both calls throw EngineError, whatever mark number is passed.
    EXPECT_THROW(v.SetMark(), db::EngineError);
    EXPECT_THROW(v.RollbackToMark(0), db::EngineError);
}

}  // namespace

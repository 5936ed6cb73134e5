// Which rows other workstations hold, asked without touching them, and a set of rows locked together: what a
// decision on rows another workstation may still change or give up asks before it acts.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace {

class HeldRows : public EngineFixture {
protected:
    void SetUp() override {
        database = db::Database::open({folders.data(), &schema, "ana@recepcao"});
        other = db::Database::open({folders.data(), &schema, "bia@engenharia"});
        for (int i = 1; i <= 4; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    // What `on` reads of the rows others hold among clients 1 to 9: "CodCli:Nome@holder", in client order.
    QStringList held(db::Database& on, const QString& where = "CodCli < ?", const QVariantList& params = {10}) {
        QStringList r;
        for (const db::Database::HeldRow& h : on.rowsHeldElsewhere("CLIENTES", {"CodCli", "Nome"}, where, params))
            r << h.values.value(0).toString() + ":" + h.values.value(1).toString() + "@" + h.holder;
        r.sort();
        return r;
    }
    std::unique_ptr<db::Database> other;
};

// An edit's lock and the rows an open transaction changed or added are held; the asking session's own are not, nor
// rows outside the condition; a commit, or the edit's end, gives them back.
TEST_F(HeldRows, EditsAndOpenTransactionsOfOthersAreHeldUntilTheyEnd) {
    EXPECT_EQ(held(*database), QStringList{});
    other->lockRow("CLIENTES", rowOf(1));
    database->lockRow("CLIENTES", rowOf(4));  // its own: never held from itself
    db::Connection& conexao = other->connection("ConecDBVesk");
    conexao.StartTransaction();
    other->updateRow("CLIENTES", rowOf(2), {"Nome"}, {"C2 alterado"}, conexao.transaction());
    addClient(5, "C5", conexao.transaction(), other.get());
    EXPECT_EQ(held(*database), (QStringList{"1:C1@bia@engenharia", "2:C2 alterado@bia@engenharia", "5:C5@bia@engenharia"}));
    EXPECT_EQ(held(*database, "CodCli = ?", {2}), QStringList{"2:C2 alterado@bia@engenharia"});
    EXPECT_EQ(held(*other), QStringList{"4:C4@ana@recepcao"});
    conexao.Commit();
    EXPECT_EQ(held(*database), QStringList{"1:C1@bia@engenharia"});
    other->releaseRow("CLIENTES", rowOf(1));
    EXPECT_EQ(held(*database), QStringList{});
    database->releaseRow("CLIENTES", rowOf(4));
}

// A transaction given up gives its rows back; a row it deleted is no longer there to be held.
TEST_F(HeldRows, ARolledBackTransactionHoldsNothing) {
    db::Connection& conexao = other->connection("ConecDBVesk");
    conexao.StartTransaction();
    other->deleteRow("CLIENTES", rowOf(3), conexao.transaction());
    other->updateRow("CLIENTES", rowOf(4), {"Nome"}, {"C4 alterado"}, conexao.transaction());
    EXPECT_EQ(held(*database), QStringList{"4:C4 alterado@bia@engenharia"});
    conexao.Rollback();
    EXPECT_EQ(held(*database), QStringList{});
}

// The lock of a workstation that died holds nothing: it is cleared as a lock it met would be.
TEST_F(HeldRows, ADeadWorkstationsLockIsNotHeld) {
    Worker w({"lock", folders.data(), "CLIENTES", QString::number(rowOf(2)), folders.root() + "/locked"});
    ASSERT_TRUE(w.waitFor(folders.root() + "/locked"));
    ASSERT_EQ(held(*database).size(), 1);
    w.killHard();
    EXPECT_EQ(held(*database), QStringList{});
    database->lockRow("CLIENTES", rowOf(2));
    database->releaseRow("CLIENTES", rowOf(2));
}

// Locked together, or not at all: one row another workstation holds refuses them all and leaves none locked.
TEST_F(HeldRows, RowsAreLockedAllOrNone) {
    other->lockRow("CLIENTES", rowOf(3));
    try {
        database->lockRows("CLIENTES", "CodCli IN (?, ?, ?)", {1, 2, 3});
        ADD_FAILURE() << "not refused";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
        EXPECT_EQ(e.message(), lockedBy("bia@engenharia"));
    }
    EXPECT_EQ(held(*other), QStringList{});
    other->releaseRow("CLIENTES", rowOf(3));
    const QList<qint64> rows = database->lockRows("CLIENTES", "CodCli IN (?, ?)", {1, 2});
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(held(*other), (QStringList{"1:C1@ana@recepcao", "2:C2@ana@recepcao"}));
    for (const qint64 row : rows)
        database->releaseRow("CLIENTES", row);
    EXPECT_EQ(held(*other), QStringList{});
}

}  // namespace

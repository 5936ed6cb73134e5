// Work tables of one run: two copies of the program for the same user on one machine never share one, and
// the recovery of a copy that died drops what it built.
#include <gtest/gtest.h>

#include <QFile>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Schema.h"

namespace {

class WorkTables : public EngineFixture {
protected:
    QString ready(const QString& name) const { return folders.root() + "/" + name; }
    const db::TableDef& selection() const { return *schema.workTableFor("ct_"); }
};

TEST_F(WorkTables, TwoCopiesOfOneUserOnOneMachineKeepTheirOwnTables) {
    auto second = openSession();
    const QString user = db::workTableName("tf_", 7, "recepcao");
    const QString mine = database->runTableName(user);
    const QString theirs = second->runTableName(user);
    EXPECT_NE(mine, theirs);
    EXPECT_TRUE(mine.startsWith("tf_7_recepcao_r")) << mine.toStdString();
    database->createTable(selection().renamed(mine));
    database->insertRow(mine, {"CodCli", "Nome"}, {1, "MEU"});
    second->createTable(selection().renamed(theirs));  // replaces nothing of the first copy
    EXPECT_EQ(count(mine), 1);
    second->dropTable(theirs);
    EXPECT_TRUE(database->tableExists(mine));
    // A session that ends drops the tables of its run.
    second->createTable(selection().renamed(theirs));
    second.reset();
    EXPECT_FALSE(database->tableExists(theirs));
    EXPECT_TRUE(database->tableExists(mine));
}

TEST_F(WorkTables, TheRecoveryOfADeadCopyDropsItsRunTablesAndKeepsTheUsersOwn) {
    const QString kept = db::workTableName("ct_", 7, "recepcao");
    database->createTable(selection().renamed(kept));
    Worker w({"worktable", folders.data(), db::workTableName("tf_", 7, "recepcao"), ready("wt")});
    ASSERT_TRUE(w.waitFor(ready("wt")));
    QFile f(ready("wt") + ".name");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString name = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(database->tableExists(name));
    EXPECT_EQ(database->recoverDeadSessions(), 0);  // alive: its table stays
    EXPECT_TRUE(database->tableExists(name));
    w.killHard();
    EXPECT_EQ(database->recoverDeadSessions(), 1);
    EXPECT_FALSE(database->tableExists(name));
    EXPECT_FALSE(database->tableExists("_bi_" + name));
    EXPECT_TRUE(database->tableExists(kept));
}

}  // namespace

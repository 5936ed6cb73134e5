// A table's change stamp, under which the row numbers a cursor counted are kept: it moves with every write to
// the table, this session's or another workstation's, and not with writes elsewhere. On a server it once
// followed the whole cluster's writes, so any write anywhere dropped every kept number.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

class ChangeStamps : public EngineFixture {};

TEST_F(ChangeStamps, ATablesStampMovesWithWritesToItAndNotWithWritesElsewhere) {
    addClient(1, "A");
    auto other = openSession();
    quint64 stamp = database->changeStamp("CLIENTES");
    EXPECT_EQ(database->changeStamp("CLIENTES"), stamp);

    // Another data folder: on a server, another database of the same cluster.
    TempFolders elsewhere;
    auto far = db::Database::open({elsewhere.data(), &schema, "longe"});
    far->insertRow("CLIENTES", {"CodCli", "Nome"}, {1, "LONGE"});
    EXPECT_EQ(database->changeStamp("CLIENTES"), stamp);

    // Another table written by another workstation: the same file on SQLite (whose version is the file's).
    other->insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {1, 1, "POSTO"});
    if (onServer()) {
        EXPECT_EQ(database->changeStamp("CLIENTES"), stamp);
    }
    stamp = database->changeStamp("CLIENTES");

    other->exec("UPDATE CLIENTES SET Nome = 'B' WHERE CodCli = 1");
    EXPECT_NE(database->changeStamp("CLIENTES"), stamp);
    stamp = database->changeStamp("CLIENTES");
    addClient(2, "C");
    EXPECT_NE(database->changeStamp("CLIENTES"), stamp);
}

}  // namespace

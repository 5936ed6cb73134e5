// A table's change stamp, under which the row numbers a cursor counted are kept: it moves with every write to
// the table, this session's or another workstation's, and not with writes elsewhere. On a server it once
// followed the whole cluster's writes, so any write anywhere dropped every kept number.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Errors.h"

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

// What the session knows without asking the engine: its own writes move it at once, another workstation's
// commit only once changeStamp has asked. The names the program gives a table (case, ".db") are one table;
// a table that does not exist is refused by both.
TEST_F(ChangeStamps, TheKnownStampMovesWithTheSessionsWritesAndWithWhatTheEngineWasAsked) {
    addClient(1, "A");
    auto other = openSession();
    const quint64 stamp = database->changeStamp("CLIENTES");
    EXPECT_EQ(database->knownChangeStamp("clientes.db"), stamp);
    other->exec("UPDATE CLIENTES SET Nome = 'B' WHERE CodCli = 1");
    EXPECT_EQ(database->knownChangeStamp("CLIENTES"), stamp);
    const quint64 seen = database->changeStamp("Clientes");
    EXPECT_NE(seen, stamp);
    EXPECT_EQ(database->knownChangeStamp("CLIENTES.DB"), seen);
    addClient(2, "C");
    EXPECT_NE(database->knownChangeStamp("CLIENTES"), seen);
    EXPECT_THROW(database->changeStamp("NAOEXISTE"), db::EngineError);
    EXPECT_THROW(database->knownChangeStamp("NAOEXISTE"), db::EngineError);
}

}  // namespace

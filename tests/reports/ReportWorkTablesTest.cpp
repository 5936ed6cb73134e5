#include <gtest/gtest.h>

#include <memory>

#include "TempFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "reports/regras/ReportTables.h"

namespace {

// The reports' work tables are made when a report opens, from their declarations, and a fresh data folder
// has none of them.
TEST(ReportWorkTables, MadeAtRunTimeFromTheirDeclarations) {
    TempFolders folders;
    db::Schema schema;
    schema.add(reports::tables());
    auto database = db::Database::open({folders.data(), &schema, "test"});
    for (const auto& t : schema.tables())
        EXPECT_FALSE(database->tableExists(t.name())) << t.name().toStdString();

    // The annex numbers its agent rows in the order it writes them, whatever their sector and function.
    database->createTable(schema.workTableFor("pp_3")->renamed("pp_3"));
    const QStringList fields = {"Ordem", "DscFuncao", "CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco",
                                "CodAgRisco"};
    database->insertRow("pp_3", fields, {2, "SOLDADOR", 10, 0, 4, 7, 1, 12});
    database->insertRow("pp_3", fields, {1, "AJUDANTE", 10, 0, 3, 2, 0, 0});
    database->insertRow("pp_3", fields, {2, "SOLDADOR", 10, 0, 4, 7, 2, 30});
    const auto rs = database->select("SELECT CodInt, CodAgRisco FROM pp_3 ORDER BY Ordem, DscFuncao, CodInt");
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows.at(0).at(0).toInt(), 2);
    EXPECT_EQ(rs.rows.at(1).at(0).toInt(), 1);
    EXPECT_EQ(rs.rows.at(2).at(0).toInt(), 3);
    EXPECT_EQ(rs.rows.at(2).at(1).toInt(), 30);

    // A second PPP line of one employee's accident reports with the same first date is a key violation.
    database->createTable(schema.workTableFor("P2_3")->renamed("P2_3"));
    database->insertRow("P2_3", {"CodFunc", "DtaCat1", "Numero1"}, {5, "2025-03-01", "1234567890123"});
    try {
        database->insertRow("P2_3", {"CodFunc", "DtaCat1"}, {5, "2025-03-01"});
        ADD_FAILURE() << "a second line with the same key was stored";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::KeyViolation);
    }
}

}  // namespace

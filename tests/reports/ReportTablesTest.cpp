#include <gtest/gtest.h>

#include "TableChecks.h"
#include "reports/regras/ReportTables.h"

namespace {

TEST(ReportTables, OnlyWellFormedWorkTables) {
    const auto tables = reports::tables();
    EXPECT_NO_PROBLEMS(tablechecks::declarationProblems(tables));
    EXPECT_NO_PROBLEMS(tablechecks::missingTables(tables, {"P1_", "P2_", "pp_", "eq_", "do_"}));
    // Reports write no permanent table, so a fresh data folder gets nothing from them.
    for (const auto& t : tables)
        EXPECT_TRUE(t.isWorkTable()) << t.name().toStdString();
    EXPECT_TRUE(reports::firstRows().isEmpty());

    // The annex orders its agents by sector order, function name and reading order.
    const db::TableDef* pp = tablechecks::find(tables, "pp_");
    ASSERT_TRUE(pp);
    EXPECT_EQ(pp->primaryKey()->fields, QStringList({"Ordem", "DscFuncao", "CodInt"}));
    EXPECT_EQ(pp->field("CodInt")->type, db::FieldType::AutoInc);
}

}  // namespace

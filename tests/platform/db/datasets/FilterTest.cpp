// Filters: parsed once, translated to SQL on a table and evaluated in memory, with the same rows either way.
#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/db/FilterExpr.h"
#include "platform/db/MemDataSet.h"

using namespace db;

// Six clients with codes from -31 to 25 and statuses null, '1' or '0'; DtaCad is set to 15 Jan
// 2024 for codes 0 and 9 and to 1 Mar 2024 for code 10.
class FilterTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        const QList<QVariantList> rows = {
            {-31, "BOLETO", QVariant()},  {-1, "TAXA", "1"},           {0, "CLINICO", "0"},
            {9, "AUDIOMETRIA", "0"},      {10, "ACUIDADE", QVariant()}, {25, "D'AVILA", "1"},
        };
        for (const auto& r : rows)
            insert("CLIENTES", {"CodCli", "Nome", "Status"}, r);
        database->exec("UPDATE CLIENTES SET DtaCad = '2024-01-15' WHERE CodCli IN (0, 9)");
        database->exec("UPDATE CLIENTES SET DtaCad = '2024-03-01' WHERE CodCli = 10");
    }
};

// Each filter runs on the table, where it becomes SQL, and on an in-memory copy, and both must
// give the expected codes in key order. Date literals are day first: '01/02/2024' is 1 Feb, so
// only the 15 Jan rows pass the first date case. like ignores case: 'a%' matches AUDIOMETRIA and
// ACUIDADE.
TEST_F(FilterTest, SelectsTheSameRowsOnATableAndInMemory) {
    struct Case {
        const char* filter;
        QStringList codes;  // in key order
    } cases[] = {
        {"CodCli >= '0'", {"0", "9", "10", "25"}},  // compared as integers: '10' >= '9'
        {"CodCli < '0'", {"-31", "-1"}},
        {"CodCli >= '9' and CodCli <> 25", {"9", "10"}},
        {"Status = '1' or CodCli = 0", {"-1", "0", "25"}},
        {"not (Status = '1')", {"0", "9"}},  // null status is neither '1' nor not '1'
        {"Status is null", {"-31", "10"}},
        {"Status is not null and (CodCli > 0)", {"9", "25"}},
        {"Status = ''", {"-31", "10"}},  // an empty literal stands for null
        {"DtaCad < '01/02/2024'", {"0", "9"}},
        {"DtaCad >= '15/01/2024' and DtaCad <= '01/03/2024'", {"0", "9", "10"}},
        {"Nome = 'D''AVILA'", {"25"}},
        {"Nome like 'a%'", {"9", "10"}},
        {"(CodCli = -31)", {"-31"}},
    };
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    MemDataSet mem;
    // The copy is taken before any filter is set, so every case filters all six rows.
    mem.CopyFrom(tb);
    for (const auto& c : cases) {
        tb.SetFilter(c.filter);
        tb.SetFiltered(true);
        EXPECT_EQ(column(tb, "CodCli"), c.codes) << "table: " << c.filter;
        mem.SetFilter(c.filter);
        mem.SetFiltered(true);
        EXPECT_EQ(column(mem, "CodCli"), c.codes) << "memory: " << c.filter;
    }
    // Turning the filter off gives back all six rows.
    tb.SetFiltered(false);
    EXPECT_EQ(tb.RecordCount(), 6);
}

// Malformed text fails in parse itself; an unknown field, or a literal that is not an integer for
// an integer field, passes SetFilter and fails only when SetFiltered(true) applies it to the
// table.
TEST_F(FilterTest, RefusesMalformedExpressionsAndUnknownFields) {
    for (const char* bad : {"CodCli >=", "(CodCli = 1", "CodCli = 'x", "and", "CodCli 1", "Status is 1"})
        EXPECT_THROW(FilterExpr::parse(bad), EngineError) << bad;
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    tb.SetFilter("Inexistente = 1");
    EXPECT_THROW(tb.SetFiltered(true), EngineError);
    tb.SetFilter("CodCli >= 'abc'");  // not an integer: refused, never spliced into SQL
    EXPECT_THROW(tb.SetFiltered(true), EngineError);
}

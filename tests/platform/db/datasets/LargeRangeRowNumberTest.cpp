// A grid over one company's rows of a large table (a range on the company and name index, as the company's
// employees page shows them): its row number is estimated between the range's ends like a whole table's, exact
// within reach of either end of the range (not of the table), nameless rows first, and navigation lands where
// RecNo says.
#include "DataSetFixture.h"

#include "platform/db/TableCursor.h"

namespace {

constexpr int Company = 2;
constexpr int Named = db::TableCursor::EstimateFrom + 2000;
constexpr int Nameless = 3;  // rows of the company without a name: first in name order
constexpr int RangeRows = Nameless + Named;
constexpr int Others = 1500;  // rows of the companies before and after it, each

// The name at place k (from 0) among the company's named rows, in both cases so that the order is the folded one.
QString rangeNameAt(int k) { return QStringLiteral("%1%2").arg(k % 2 ? QLatin1Char('n') : QLatin1Char('N')).arg(100000 + k); }

class LargeRangeRowNumber : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        // 7919 is prime to the row count: CodFunc x gets place (x * 7919) mod Named, a scattered order.
        database->exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                                      "INSERT INTO FUNCIONA(CodCli, CodFunc, Nome) SELECT %2, x, "
                                      "CASE (x * 7919) % %1 % 2 WHEN 0 THEN 'N' ELSE 'n' END || CAST(100000 + (x * 7919) % %1 AS TEXT) FROM c")
                           .arg(Named)
                           .arg(Company));
        database->exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                                      "INSERT INTO FUNCIONA(CodCli, CodFunc, Nome) SELECT CASE x % 2 WHEN 0 THEN %2 ELSE %3 END, x, "
                                      "'Outro ' || CAST(x AS TEXT) FROM c")
                           .arg(2 * Others)
                           .arg(Company - 1)
                           .arg(Company + 1));
        for (int i = 0; i < Nameless; ++i)
            database->exec(QStringLiteral("INSERT INTO FUNCIONA(CodCli, CodFunc) VALUES(?, ?)"), {Company, Named + 1 + i});
        // A server estimates from statistics, which its autovacuum gathers in time; here at once.
        if (!qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
            database->exec(QStringLiteral("ANALYZE FUNCIONA"));
        t = std::make_unique<db::Table>(conn);
        t->SetTableName(QStringLiteral("FUNCIONA"));
        t->SetIndexFieldNames(QStringLiteral("CodCli;Nome"));
        t->Open();
        t->SetRange({Company}, {Company});
        ASSERT_EQ(t->RecordCount(), RangeRows);
    }
    void TearDown() override {
        t.reset();
        DataSetFixture::TearDown();
    }
    // Searches the named row at place k of the company's named rows; its number is Nameless + k + 1.
    void go(int k) {
        ASSERT_TRUE(t->FindKey({Company, rangeNameAt(k).toUpper()}));
        ASSERT_EQ(t->FieldByName(QStringLiteral("Nome")).AsString(), rangeNameAt(k));
    }
    QString nome() const { return t->FieldByName(QStringLiteral("Nome")).AsString(); }
    // Close enough for a scroll bar: within 2% of the rows.
    static constexpr int Tolerance = RangeRows / 50;

    std::unique_ptr<db::Table> t;
};

TEST_F(LargeRangeRowNumber, TheNumberIsCloseBetweenTheRangesEndsExactNearThemAndRecNoIsTheCount) {
    struct Case {
        int place;   // among the named rows, from 0
        bool exact;  // within 200 rows of an end of the range
    };
    for (const Case c : {Case{0, true}, Case{150, true}, Case{Named / 3, false}, Case{Named / 2, false},
                         Case{Named - 201, false}, Case{Named - 150, true}, Case{Named - 1, true}}) {
        SCOPED_TRACE(c.place);
        go(c.place);
        const int number = Nameless + c.place + 1;
        const int view = t->ApproxRecNo();
        if (c.exact) {
            EXPECT_EQ(view, number);
        } else {
            EXPECT_GT(view, 200);
            EXPECT_LE(view, RangeRows - 200);
            EXPECT_NEAR(view, number, Tolerance);
        }
        EXPECT_EQ(t->RecNo(), number);
        EXPECT_EQ(t->ApproxRecNo(), number);
    }
}

TEST_F(LargeRangeRowNumber, NavigationLandsOnTheRangesRowsAndNumbersThem) {
    // Ctrl+Home: the nameless rows come first, and the grid numbers them from 1.
    t->First();
    EXPECT_TRUE(t->FieldByName(QStringLiteral("Nome")).IsNull());
    EXPECT_EQ(t->ApproxRecNo(), 1);
    t->MoveBy(Nameless);
    EXPECT_EQ(nome(), rangeNameAt(0));
    EXPECT_EQ(t->ApproxRecNo(), Nameless + 1);
    EXPECT_EQ(t->RecNo(), Nameless + 1);

    // Down from the middle moves the number with the row.
    go(Named / 2);
    const int view = t->ApproxRecNo();
    t->Next();
    EXPECT_EQ(nome(), rangeNameAt(Named / 2 + 1));
    EXPECT_EQ(t->ApproxRecNo(), view + 1);
    t->MoveBy(-3);
    EXPECT_EQ(nome(), rangeNameAt(Named / 2 - 2));
    EXPECT_EQ(t->ApproxRecNo(), view - 2);

    // Ctrl+End: the range's last row, not the table's.
    t->Last();
    EXPECT_EQ(nome(), rangeNameAt(Named - 1));
    EXPECT_EQ(t->FieldByName(QStringLiteral("CodCli")).AsInteger(), Company);
    EXPECT_EQ(t->ApproxRecNo(), RangeRows);
    t->Next();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), RangeRows);

    // A search typed letter by letter lands on the first name that begins with the text.
    t->FindNearest({Company, QStringLiteral("n1050")});
    EXPECT_EQ(nome(), rangeNameAt(5000));
    EXPECT_EQ(t->RecNo(), Nameless + 5001);
    EXPECT_NEAR(t->ApproxRecNo(), Nameless + 5001, Tolerance);

    // Scrolled up to the first rows, the number is exact again.
    t->MoveBy(-5000);
    EXPECT_EQ(nome(), rangeNameAt(0));
    EXPECT_EQ(t->ApproxRecNo(), Nameless + 1);
    t->First();
    EXPECT_EQ(t->ApproxRecNo(), 1);
}

}  // namespace

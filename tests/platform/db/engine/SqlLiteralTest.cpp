/*
 * Checks the literal writers that turn typed values into SQL text, then stores and finds such
 * literals on the engine. sqlText doubles single quotes and turns blank text into NULL. sqlNumber
 * takes a comma as the decimal mark and throws EngineError on text that is not one plain number.
 * sqlDate writes quoted ISO dates, or NULL for an invalid date.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Errors.h"
#include "platform/db/SqlLiteral.h"

TEST(SqlLiteral, WritesSafeLiterals) {
    EXPECT_EQ(db::sqlText("D'Ávila"), "'D''Ávila'");
    EXPECT_EQ(db::sqlText(" a "), "' a '");
    // Text of only spaces counts as empty and becomes NULL, while text with content keeps its
    // spaces, as ' a ' shows.
    EXPECT_EQ(db::sqlText("   "), "NULL");
    EXPECT_EQ(db::sqlText(""), "NULL");
    // "12,5" reads the comma as the decimal mark, giving 12.5; "1.234,56" with a thousands dot is
    // refused in the next test.
    EXPECT_EQ(db::sqlNumber(QString("12,5")), "12.5");
    EXPECT_EQ(db::sqlNumber(QString("")), "NULL");
    EXPECT_EQ(db::sqlNumber(0.1), "0.1");
    EXPECT_EQ(db::sqlNumber(qint64(-42)), "-42");
    EXPECT_EQ(db::sqlNumber(db::Currency::fromString("1.234,56"), 2), "1234.56");
    EXPECT_EQ(db::sqlDate(QDate(2008, 3, 5)), "'2008-03-05'");
    EXPECT_EQ(db::sqlDate(QDate()), "NULL");
}

TEST(SqlLiteral, RefusesNumbersThatWouldSpliceText) {
    for (const char* bad : {"1.234,56", "1; DROP TABLE x", "1 OR 1=1", "abc"})
        EXPECT_THROW(db::sqlNumber(QString(bad)), db::EngineError) << bad;
}

class SqlLiteralEngine : public EngineFixture {};

TEST_F(SqlLiteralEngine, TextWithQuoteIsStoredAndFoundAsTyped) {
    const QString typed = "Padaria D'Ávila 'Ltda'";
    database->exec("INSERT INTO CLIENTES (CodCli, Nome, DtaCadastro) VALUES (1, " + db::sqlText(typed) + ", " +
                   db::sqlDate(QDate(2008, 3, 5)) + ")");
    addClient(2, "O'Brien");
    EXPECT_EQ(nameOf(1), typed);
    // The quoted literal and the bound parameter must each find exactly the one row typed with
    // that text.
    auto rs = database->select("SELECT CodCli FROM CLIENTES WHERE Nome = " + db::sqlText(typed));
    ASSERT_EQ(rs.rows.size(), 1);
    rs = database->select("SELECT CodCli FROM CLIENTES WHERE Nome = ?", {"O'Brien"});
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows.first().first().toInt(), 2);
    // The date literal matches the stored date and its parts.
    rs = database->select("SELECT strftime('%m', DtaCadastro) FROM CLIENTES WHERE DtaCadastro = " +
                          db::sqlDate(QDate(2008, 3, 5)));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows.first().first().toString(), "03");
}

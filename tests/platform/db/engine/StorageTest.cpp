/*
 * Checks the conversion between field values and what the engine stores, then money arithmetic
 * through the engine. toStorage shapes a value by its FieldDef: empty text becomes null, money is
 * cut to the field's decimals, dates and times become ISO text, and logical becomes an integer.
 * fromStorage turns that back into the field's value. The engine tests then check that money sums
 * and compares exactly in SQL aggregates, in Query bound parameters and in rows posted through a
 * Table.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Storage.h"
#include "platform/db/Table.h"

using db::FieldDef;
using db::FieldType;

TEST(Storage, RoundTripsEveryFieldType) {
    // stored is what toStorage must return for value; an invalid stored stands for null.
    struct Case {
        FieldDef field;
        QVariant value;
        QVariant stored;
    } cases[] = {
        {{"t", FieldType::Text, 10}, QString("abc"), QString("abc")},
        {{"t", FieldType::Text, 10}, QString(""), QVariant()},
        {{"i", FieldType::Integer}, 42, qint64(42)},
        {{"s", FieldType::SmallInt}, QString(""), QVariant()},
        {{"m", FieldType::Money, 2}, QVariant::fromValue(db::Currency::fromString("12,345")), QVariant::fromValue(db::Currency::fromString("12,34"))},
        {{"m", FieldType::Money, 4}, QVariant::fromValue(db::Currency::fromString("0,12345")), QVariant::fromValue(db::Currency::fromString("0,1234"))},
        {{"f", FieldType::Float}, 2.5, 2.5},
        {{"d", FieldType::Date}, QDate(2008, 3, 5), QString("2008-03-05")},
        {{"h", FieldType::Time}, QTime(7, 8, 9, 10), QString("07:08:09.010")},
        {{"dt", FieldType::DateTime}, QDateTime(QDate(2008, 3, 5), QTime(23, 59, 1)), QString("2008-03-05 23:59:01.000")},
        {{"l", FieldType::Logical}, true, qint64(1)},
        {{"b", FieldType::Blob}, QByteArray("\x00\x01", 2), QByteArray("\x00\x01", 2)},
    };
    for (const auto& c : cases) {
        const QVariant s = db::toStorage(c.value, c.field);
        EXPECT_EQ(s, c.stored) << c.field.name.toStdString();
        // Feeding a stored value through toStorage again must leave it unchanged, so a value that
        // was already converted can be passed in again.
        EXPECT_EQ(db::toStorage(s, c.field), s) << "applied twice: " << c.field.name.toStdString();
        const QVariant back = db::fromStorage(s, c.field);
        // Null cases check only that the value stays null. Money comes back as the cut value,
        // since "12,345" with two decimals was stored as 12,34. Every other type must return its
        // original input.
        if (!c.stored.isValid()) {
            EXPECT_FALSE(back.isValid()) << c.field.name.toStdString();
        } else if (c.field.type == FieldType::Money) {
            EXPECT_EQ(back.value<db::Currency>(), c.stored.value<db::Currency>());
        } else {
            EXPECT_EQ(back, c.value) << c.field.name.toStdString();
        }
    }
}

class StorageEngine : public EngineFixture {};

TEST_F(StorageEngine, MoneySumsAndComparesExactly) {
    const db::TableDef* def = database->table("Lancto");
    ASSERT_NE(def, nullptr);
    // 3000 rows of 0,10 and 0,0001, plus the literal 1234.56 below.
    for (int i = 0; i < 3000; ++i)
        database->insertRow("Lancto", {"Valor", "Taxa"},
                            {QVariant::fromValue(db::Currency::fromString("0,10")), QVariant::fromValue(db::Currency::fromString("0,0001"))});
    // A literal insert, as statements built as text write it.
    database->exec("INSERT INTO Lancto (CodLanc, Valor) VALUES (9999, 1234.56)");

    // Worked sums: Valor 3000 × 0.10 + 1234.56 = 1534.56. Taxa 3000 × 0.0001 = 0.3, because the
    // literal row leaves Taxa null and SUM skips it. COUNT(*) is 3001.
    const auto rs = database->select("SELECT SUM(Valor), SUM(Taxa), COUNT(*) FROM Lancto");
    const db::FieldDef* valor = def->field("Valor");
    const db::FieldDef* taxa = def->field("Taxa");
    EXPECT_EQ(db::fromStorage(rs.rows.first().at(0), *valor).value<db::Currency>(), db::Currency::fromString("1.534,56"));
    EXPECT_EQ(db::fromStorage(rs.rows.first().at(1), *taxa).value<db::Currency>(), db::Currency::fromString("0,3"));
    EXPECT_EQ(rs.rows.first().at(2).toInt(), 3001);

    // Comparisons with decimal literals and with bound Currency values find exactly the rows they name.
    EXPECT_EQ(count("Lancto WHERE Valor = 0.1"), 3000);
    // Only the literal 1234.56 row is above 0.1.
    EXPECT_EQ(count("Lancto WHERE Valor > 0.1"), 1);
    EXPECT_EQ(database->select("SELECT count(*) FROM Lancto WHERE Valor = ?", {QVariant::fromValue(db::Currency::fromString("1234,56"))})
                  .rows.first().first().toInt(),
              1);
    // AutoInc numbered the rows without a code.
    EXPECT_EQ(database->select("SELECT max(CodLanc) FROM Lancto WHERE CodLanc < 9999").rows.first().first().toInt(), 3000);
}

// A money parameter reaches the engine exactly: written through one bound parameter and found again by
// another, four decimals and amounts past fifteen digits included (a double on the way to the server's
// exact column kept fifteen).
TEST_F(StorageEngine, MoneyParametersRoundTripExactly) {
    db::Connection* conn = &database->connection("ConecDBVesk");
    // Each insert gets the next code, so the lookup can tell which row it found.
    int code = 0;
    // The values cover four decimals, amounts past fifteen significant digits and a negative
    // amount.
    for (const char* text : {"0,0001", "1234,5678", "12345678901,2345", "123456789012,3456", "-98765432109,8765"}) {
        const db::Currency value = db::Currency::fromString(QString::fromLatin1(text));
        db::Query insert(conn);
        insert.SQL << "INSERT INTO Lancto (CodLanc, Taxa) VALUES (:C, :V)";
        insert.ParamByName("C").SetAsInteger(++code);
        insert.ParamByName("V").SetAsCurrency(value);
        insert.ExecSQL();

        db::Query found(conn);
        found.SQL << "SELECT CodLanc, Taxa FROM Lancto WHERE Taxa = :V";
        found.ParamByName("V").SetAsCurrency(value);
        found.Open();
        ASSERT_FALSE(found.Eof()) << text;
        EXPECT_EQ(found.FieldByName("CodLanc").AsInteger(), code) << text;
        EXPECT_EQ(found.FieldByName("Taxa").AsCurrency(), value) << text;
        // Each value differs, so a lookup by value must match only the row inserted in this pass.
        EXPECT_EQ(found.RecordCount(), 1) << text;
    }
}

// Rows written through a table carry money as exactly as bound parameters do: an amount with four decimals
// past fifteen significant digits comes back as written, inserted and then changed.
TEST_F(StorageEngine, MoneyWrittenThroughATableRoundTripsExactly) {
    db::Connection* conn = &database->connection("ConecDBVesk");
    const db::Currency first = db::Currency::fromString("123456789012,3456");
    const db::Currency second = db::Currency::fromString("-98765432109,8765");
    const auto readBack = [&] {
        db::Query q(conn);
        q.SQL << "SELECT Taxa FROM Lancto";
        q.Open();
        // The table is appended once and then edited in place, so exactly one row must exist.
        EXPECT_EQ(q.RecordCount(), 1);
        return q.FieldByName("Taxa").AsCurrency();
    };
    db::Table t(conn);
    t.SetTableName("Lancto");
    t.Open();
    t.Append();
    t["Taxa"].SetAsCurrency(first);
    t.Post();
    // Compared as four-decimal text, so a failure prints the digits that differ.
    EXPECT_EQ(readBack().toPlainString(4).toStdString(), first.toPlainString(4).toStdString());

    t.Edit();
    t["Taxa"].SetAsCurrency(second);
    t.Post();
    EXPECT_EQ(readBack().toPlainString(4).toStdString(), second.toPlainString(4).toStdString());
    // Closing and reopening reads the row through the table itself rather than through a query.
    t.Close();
    t.Open();
    EXPECT_EQ(t["Taxa"].AsCurrency().toPlainString(4).toStdString(), second.toPlainString(4).toStdString());
}

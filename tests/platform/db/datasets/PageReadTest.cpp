// Page reads step the engine's statements directly instead of going through QtSql's values. They must give
// the very values the QtSql path gave (the storage rules applied to what QSqlQuery returns, as select()
// still reads), for every field type and for the odd forms a bare statement can leave behind; and a
// statement a cursor keeps prepared must not keep an old view of the file.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "DataSetFixture.h"
#include "platform/db/Currency.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/Query.h"
#include "platform/db/Storage.h"

using namespace db;

namespace {

TableDef everyType() {
    return TableDef("TIPOS")
        .integer("Cod")
        .text("Nome", 40)
        .text("Sigla", 5)
        .integer("Qtd")
        .smallint("Peq")
        .money("Vlr")
        .money("Taxa", 4)
        .floating("Fator")
        .date("Dta")
        .time("Hora")
        .datetime("Quando")
        .logical("Ativo")
        .memo("Texto")
        .blob("Foto")
        .key({"Cod"});
}

QString describe(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QStringLiteral("Currency(%1)").arg(v.value<Currency>().toString(4));
    return QStringLiteral("%1(%2)%3").arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"),
                                         v.toString(), v.isNull() ? QStringLiteral(" null") : QString());
}

bool same(const QVariant& a, const QVariant& b) {
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
        return false;
    if (a.metaType() == QMetaType::fromType<Currency>())
        return a.value<Currency>() == b.value<Currency>();
    return a == b;
}

class PageReadTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        database->createTable(everyType());
    }

    // Every row of TIPOS as the QtSql path reads it: select() values through the storage rules.
    std::vector<QVariantList> throughQtSql() {
        const TableDef& def = *database->table("TIPOS");
        QStringList names;
        for (const FieldDef& f : def.fields())
            names << '"' + f.name + '"';
        std::vector<QVariantList> out;
        for (const QVariantList& r : database->select("SELECT " + names.join(',') + " FROM TIPOS ORDER BY Cod").rows) {
            QVariantList row;
            for (int i = 0; i < def.fields().size(); ++i)
                row << fromStorage(r.value(i), def.fields()[i]);
            out.push_back(row);
        }
        return out;
    }

    // The same rows through a dataset (table or query), field by field.
    static std::vector<QVariantList> throughDataSet(DataSet& ds) {
        const TableDef def = everyType();
        std::vector<QVariantList> out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QVariantList row;
            for (const FieldDef& f : def.fields())
                row << ds.FieldByName(f.name).Value();
            out.push_back(row);
        }
        return out;
    }

    void expectSameRows(const std::vector<QVariantList>& got, const std::vector<QVariantList>& want, const char* path) {
        ASSERT_EQ(got.size(), want.size()) << path;
        const QList<FieldDef> fields = everyType().fields();
        for (size_t r = 0; r < want.size(); ++r)
            for (int c = 0; c < fields.size(); ++c)
                EXPECT_TRUE(same(got[r].value(c), want[r].value(c)))
                    << path << ", row " << r << ", " << fields[c].name.toStdString() << ": " << describe(got[r].value(c))
                    << " instead of " << describe(want[r].value(c));
    }

    // Rows of every type: values, every field null, edge values.
    void insertTypedRows() {
        const QStringList fields{"Cod", "Nome", "Sigla", "Qtd", "Peq", "Vlr", "Taxa", "Fator", "Dta", "Hora",
                                 "Quando", "Ativo", "Texto", "Foto"};
        insert("TIPOS", fields,
               {1, "Conceição Ávila", "", 42, -7, QVariant::fromValue(Currency::fromString("1234.56")),
                QVariant::fromValue(Currency::fromString("0.1235")), 2.5, QDate(2024, 2, 29), QTime(13, 45, 7, 250),
                QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 5)), true, "linha 1\r\nlinha 2: ação",
                QByteArray("\x00\x01\xff", 3)});
        insert("TIPOS", {"Cod"}, {2});  // every other field null
        insert("TIPOS", fields,
               {3, "x", "ÇÃO", 0, 0, QVariant::fromValue(Currency::fromString("-0.01")), QVariant::fromValue(Currency()),
                -0.0, QDate(1900, 1, 1), QTime(0, 0), QDateTime(QDate(2000, 1, 1), QTime(0, 0)), false, "", QByteArray()});
    }

    // Forms a bare statement can leave: texts where numbers belong, a number in a text field, dates and
    // times not in the stored shape, an invalid date. A server's typed columns refuse them outright.
    void insertOddRows() {
        insert("TIPOS", {"Cod"}, {4});
        database->exec("UPDATE TIPOS SET Nome = 123, Qtd = 'doze', Peq = 3.7, Vlr = 'abc', Taxa = 5, Fator = 'x', "
                       "Dta = '2024-03-05T10:00', Hora = '7:05', Quando = '2024-03-05', Ativo = 'S', Texto = 12.5, "
                       "Foto = 'texto' WHERE Cod = 4");
        insert("TIPOS", {"Cod"}, {5});
        database->exec("UPDATE TIPOS SET Dta = '2023-02-30', Hora = '25:00:00.000', Quando = 'ontem', Ativo = 2, "
                       "Sigla = '', Foto = x'', Vlr = 1.23456, Taxa = 0.123456 WHERE Cod = 5");
    }
};

TEST_F(PageReadTest, EveryFieldTypeReadsAsThroughQtSql) {
    insertTypedRows();
    if (!qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
        GTEST_SKIP() << "a server's typed columns refuse the wrongly typed values this case reads back";
    insertOddRows();

    const std::vector<QVariantList> want = throughQtSql();
    ASSERT_EQ(want.size(), 5u);
    // The QtSql path itself gives the values written: accents, empty text as null, money to the cent.
    EXPECT_EQ(want[0][1].toString(), QString("Conceição Ávila"));
    EXPECT_TRUE(isBlank(want[0][2]));
    EXPECT_EQ(want[0][5].value<Currency>(), Currency::fromString("1234.56"));
    EXPECT_EQ(want[0][6].value<Currency>(), Currency::fromString("0.1235"));
    EXPECT_EQ(want[0][9].toTime(), QTime(13, 45, 7, 250));
    EXPECT_EQ(want[0][13].toByteArray(), QByteArray("\x00\x01\xff", 3));
    for (int c = 1; c < want[1].size(); ++c)
        EXPECT_TRUE(isBlank(want[1][c])) << c;

    Table tb(conn);
    tb.SetTableName("TIPOS");
    tb.Open();
    expectSameRows(throughDataSet(tb), want, "table");

    // Rows read again one by one (Refresh) take the same way.
    tb.Last();
    tb.Refresh();
    EXPECT_EQ(tb["Cod"].AsInteger(), 5);
    EXPECT_TRUE(same(tb["Foto"].Value(), want[4][13])) << describe(tb["Foto"].Value());

    Query q(conn);
    q.SQL << "SELECT * FROM TIPOS ORDER BY Cod";
    q.Open();
    expectSameRows(throughDataSet(q), want, "query");
}

// A reader left half-read when the session writes keeps the rest of its rows in memory; they read the same
// values, for every field type and odd form, as the rows stepped from the statement.
TEST_F(PageReadTest, RowsKeptAtAWriteReadAsThroughQtSql) {
    insertTypedRows();
    if (qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
        insertOddRows();
    const std::vector<QVariantList> want = throughQtSql();

    Query q(conn);
    q.SQL << "SELECT * FROM TIPOS ORDER BY Cod";
    q.Open();  // stands on its first row
    insert("TIPOS", {"Cod"}, {99});
    expectSameRows(throughDataSet(q), want, "query kept at a write");

    const QString sql = "SELECT * FROM TIPOS WHERE Cod < 99 ORDER BY Cod";
    const ResultSet viaQtSql = database->select(sql);
    auto reader = database->read(sql);
    ASSERT_TRUE(reader->next());
    insert("TIPOS", {"Cod"}, {100});
    for (qsizetype r = 0; r < viaQtSql.rows.size(); ++r) {
        if (r > 0) {
            ASSERT_TRUE(reader->next());
        }
        for (int c = 0; c < viaQtSql.columns.size(); ++c)
            EXPECT_TRUE(same(reader->value(c), viaQtSql.rows[r][c]))
                << "row " << r << ", column " << c << ": " << describe(reader->value(c)) << " instead of "
                << describe(viaQtSql.rows[r][c]);
    }
    EXPECT_FALSE(reader->next());
}

TEST_F(PageReadTest, RawReaderValuesMatchQtSql) {
    insert("TIPOS", {"Cod", "Nome", "Vlr", "Foto"}, {1, "Ação", QVariant::fromValue(Currency::fromString("9.99")), QByteArray("ab")});
    insert("TIPOS", {"Cod"}, {2});
    const QString sql = "SELECT Cod, Nome, Vlr, Foto, Dta, count(\"Cod\") OVER () FROM TIPOS ORDER BY Cod";
    const ResultSet viaQtSql = database->select(sql);
    auto reader = database->read(sql);
    ASSERT_EQ(reader->columnCount(), viaQtSql.columns.size());
    for (int c = 0; c < reader->columnCount(); ++c)
        EXPECT_EQ(reader->columnName(c), viaQtSql.columns[c]);
    for (const QVariantList& want : viaQtSql.rows) {
        ASSERT_TRUE(reader->next());
        for (int c = 0; c < want.size(); ++c)
            EXPECT_TRUE(same(reader->value(c), want[c])) << c << ": " << describe(reader->value(c)) << " instead of "
                                                         << describe(want[c]);
    }
    EXPECT_FALSE(reader->next());
    EXPECT_FALSE(reader->next());  // stays at the end
    // A parameter too many or too few is refused, as QtSql refused it, instead of read as null.
    EXPECT_THROW(database->read("SELECT Cod FROM TIPOS WHERE Cod = ? OR Cod = ?", {1}), EngineError);
    EXPECT_THROW(database->read("SELECT Cod FROM TIPOS WHERE Cod = ?", {1, 2}), EngineError);
    EXPECT_THROW(database->select("SELECT Cod FROM TIPOS WHERE Cod = ? OR Cod = ?", {1}), EngineError);
}

// A page read to show one row (an open, a seek, a Locate, the last row) keeps its other rows as the engine gave
// them and converts each when it is reached: every way to a row gives the values the QtSql path gives.
TEST_F(PageReadTest, RowsReachedInAPageReadForOneReadAsThroughQtSql) {
    insertTypedRows();
    if (qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
        insertOddRows();
    const std::vector<QVariantList> want = throughQtSql();
    const QList<FieldDef> fields = everyType().fields();
    const auto current = [&](DataSet& ds) {
        QVariantList row;
        for (const FieldDef& f : fields)
            row << ds.FieldByName(f.name).Value();
        return row;
    };

    Table tb(conn);
    tb.SetTableName("TIPOS");
    tb.Open();
    // Backwards from the last row.
    std::vector<QVariantList> backwards;
    for (tb.Last(); !tb.Bof(); tb.Prior())
        backwards.insert(backwards.begin(), current(tb));
    expectSameRows(backwards, want, "backwards");
    // Each row by its key, by Locate, and by its position, then the row after it.
    for (const char* way : {"FindKey", "Locate", "MoveBy"}) {
        std::vector<QVariantList> got, after;
        for (const QVariantList& w : want) {
            const int cod = w[0].toInt();
            if (std::string(way) == "FindKey") {
                ASSERT_TRUE(tb.FindKey({cod})) << cod;
            } else if (std::string(way) == "Locate") {
                ASSERT_TRUE(tb.Locate("Cod", {cod})) << cod;
            } else {
                tb.First();
                ASSERT_EQ(tb.MoveBy(int(got.size())), int(got.size()));
            }
            got.push_back(current(tb));
            tb.Next();
            if (!tb.Eof())
                after.push_back(current(tb));
        }
        expectSameRows(got, want, way);
        expectSameRows(after, std::vector<QVariantList>(want.begin() + 1, want.end()), way);
    }
}

// A seek on a compound key reads its page in two statements (the rest of the first key's rows, then the rows
// of the keys after it); each row of the page keeps its own values, whichever read brought it.
TEST_F(PageReadTest, APageReadInTwoStatementsKeepsEachRowsValues) {
    for (int cli = 1; cli <= 2; ++cli)
        for (int func = 1; func <= (cli == 1 ? 8 : 80); ++func)
            insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {cli, func, QString("FUNC %1-%2 ação").arg(cli).arg(func)});
    Table tb(conn);
    tb.SetTableName("FUNCIONA");
    tb.Open();
    tb.FindNearest({1, 6});
    QStringList seen;
    for (int i = 0; i < 60 && !tb.Eof(); ++i, tb.Next())
        seen << QString("%1-%2 %3").arg(tb["CodCli"].AsInteger()).arg(tb["CodFunc"].AsInteger()).arg(tb["Nome"].AsString());
    ASSERT_EQ(seen.size(), 60);
    QStringList want;
    for (int func = 6; func <= 8; ++func)
        want << QString("1-%1 FUNC 1-%1 ação").arg(func);
    for (int func = 1; want.size() < 60; ++func)
        want << QString("2-%1 FUNC 2-%1 ação").arg(func);
    EXPECT_EQ(seen, want);
    // And back over the same rows.
    QStringList back;
    for (int i = 0; i < 60; ++i) {
        tb.Prior();
        back.prepend(QString("%1-%2 %3").arg(tb["CodCli"].AsInteger()).arg(tb["CodFunc"].AsInteger()).arg(tb["Nome"].AsString()));
    }
    EXPECT_EQ(back, want);
}

TEST_F(PageReadTest, KeptStatementsSeeChangesOfAnotherConnection) {
    for (int i = 1; i <= 300; ++i)
        insert("CLIENTES", {"CodCli", "Nome"}, {i, QString("NOME %1").arg(i)});
    auto other = Database::open({folders.data(), &schema, "other"});

    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    // Twice over the same statements: the second pass runs the ones the first prepared.
    for (int pass = 1; pass <= 2; ++pass) {
        tb.First();
        ASSERT_EQ(tb.MoveBy(9), 9);
        other->exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli IN (150, 290)", {QString("MUDOU %1").arg(pass)});
        tb.MoveBy(140);
        ASSERT_EQ(tb["CodCli"].AsInteger(), 150);
        EXPECT_EQ(tb["Nome"].AsString(), QString("MUDOU %1").arg(pass));
        tb.MoveBy(140);
        ASSERT_EQ(tb["CodCli"].AsInteger(), 290);
        EXPECT_EQ(tb["Nome"].AsString(), QString("MUDOU %1").arg(pass));
    }
    // The single-row read of Refresh, also kept.
    for (const char* name : {"PRIMEIRA", "SEGUNDA"}) {
        other->exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = 290", {QString(name)});
        tb.Refresh();
        EXPECT_EQ(tb["Nome"].AsString(), QString(name));
    }
    tb.Close();
    other.reset();
}

}  // namespace

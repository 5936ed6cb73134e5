// FindKey, FindNearest, Locate and Lookup; ranges; orders chosen by index; blank key parts; accents.
#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/TableCursor.h"

using namespace db;

class SearchTest : public DataSetFixture {};

namespace {
// The clients table opened in the named order ("" for the key's).
void searchAbreClientes(Table& tb, const char* ordem) {
    tb.SetTableName("CLIENTES");
    tb.SetIndexName(ordem);
    tb.Open();
}
}  // namespace

TEST_F(SearchTest, FindKeyOnASevenPartKeyWithBlankParts) {
    // Blank key parts are null in storage; a key whose last parts are blank stays unique and findable.
    insert("CHAVE7", {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "Obs"}, {"A", "B", "", "", "", "", "", "ab"});
    insert("CHAVE7", {"K1", "K2", "K3", "Obs"}, {"A", "B", "C", "abc"});
    insert("CHAVE7", {"K1", "Obs"}, {"A", "a"});
    EXPECT_THROW(insert("CHAVE7", {"K1", "K2", "Obs"}, {"A", "B", "dup"}), EngineError);  // blank = blank
    Table tb(conn);
    tb.SetTableName("CHAVE7");
    tb.Open();
    EXPECT_EQ(column(tb, "Obs"), QStringList({"a", "ab", "abc"}));  // nulls first at each level
    ASSERT_TRUE(tb.FindKey({"A", "B", "", "", "", "", ""}));
    EXPECT_EQ(tb["Obs"].AsString(), "ab");
    ASSERT_TRUE(tb.FindKey({"A", "B", QVariant(), "", QVariant(), "", ""}));
    EXPECT_EQ(tb["Obs"].AsString(), "ab");
    ASSERT_TRUE(tb.FindKey({"A", "", "", "", "", "", ""}));
    EXPECT_EQ(tb["Obs"].AsString(), "a");
    ASSERT_TRUE(tb.FindKey({"A", "B", "C"}));
    EXPECT_EQ(tb["Obs"].AsString(), "abc");
    EXPECT_FALSE(tb.FindKey({"A", "C"}));
    EXPECT_EQ(tb["Obs"].AsString(), "abc");  // not found: stays
    ASSERT_TRUE(tb.Locate("K1;K2;K3", {"A", "B", ""}));
    EXPECT_EQ(tb["Obs"].AsString(), "ab");
}

TEST_F(SearchTest, TextWithAQuoteIsStoredAndFoundAsTyped) {
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.SetIndexName("Nome");
    tb.Open();
    tb.Append();
    tb["CodCli"] = 1;
    tb["Nome"] = "D'ÁVILA & FILHOS";
    tb.Post();
    tb.Append();
    tb["CodCli"] = 2;
    tb["Nome"] = "DAVI";
    tb.Post();
    EXPECT_EQ(database->select("SELECT Nome FROM CLIENTES WHERE CodCli = 1").rows[0][0].toString(), "D'ÁVILA & FILHOS");
    tb.First();
    ASSERT_TRUE(tb.FindKey({"D'ÁVILA & FILHOS"}));
    EXPECT_EQ(tb["CodCli"].AsInteger(), 1);
    tb.First();
    ASSERT_TRUE(tb.Locate("Nome", {"d'avila"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(tb["CodCli"].AsInteger(), 1);
    tb.FindNearest({"D'"});
    EXPECT_EQ(tb["CodCli"].AsInteger(), 1);
    EXPECT_EQ(tb.Lookup("CodCli", {2}, "Nome").toString(), "DAVI");
}

TEST_F(SearchTest, AccentsAndCaseFoldInOrderAndSearch) {
    const QStringList names = {"ação", "ACAO JR", "Abc", "Ácido", "acido", "ÉDEN", "eden", "Zé"};
    for (int i = 0; i < names.size(); ++i)
        insert("CLIENTES", {"CodCli", "Nome"}, {i + 1, names[i]});
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.SetIndexFieldNames("Nome");
    tb.Open();
    EXPECT_EQ(column(tb, "Nome"), QStringList({"Abc", "ação", "ACAO JR", "Ácido", "acido", "ÉDEN", "eden", "Zé"}));
    tb.FindNearest({"ACI"});
    EXPECT_EQ(tb["Nome"].AsString(), "Ácido");
    tb.FindNearest({"acaoz"});
    EXPECT_EQ(tb["Nome"].AsString(), "Ácido");
    tb.FindNearest({"ZZ"});  // past every key: the last row, at the end
    EXPECT_EQ(tb["Nome"].AsString(), "Zé");
    EXPECT_TRUE(tb.Eof());
    ASSERT_TRUE(tb.Locate("Nome", {"ACAO"}, loCaseInsensitive));
    EXPECT_EQ(tb["Nome"].AsString(), "ação");
    ASSERT_TRUE(tb.Locate("Nome", {"acao j"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(tb["Nome"].AsString(), "ACAO JR");
    EXPECT_FALSE(tb.Locate("Nome", {"ACAO"}, 0));  // exact: case and accents count
    ASSERT_TRUE(tb.Locate("Nome", {"ed"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(tb["Nome"].AsString(), "ÉDEN");
    // Unindexed field, and the same searches in memory.
    ASSERT_TRUE(tb.Locate("CodCli", {"7"}));
    EXPECT_EQ(tb["Nome"].AsString(), "eden");
    MemDataSet mem;
    mem.AddField("CodCli", FieldType::Integer);
    mem.AddField("Nome", FieldType::Text, 60);
    mem.AddIndex("Nome", "Nome", TableDef::CaseInsensitive);
    mem.CreateDataSet();
    for (int i = 0; i < names.size(); ++i) {
        mem.Append();
        mem["CodCli"] = i + 1;
        mem["Nome"] = names[i];
        mem.Post();
    }
    mem.SetIndexName("Nome");
    EXPECT_EQ(column(mem, "Nome"), column(tb, "Nome"));
    mem.FindNearest({"ACI"});
    EXPECT_EQ(mem["Nome"].AsString(), "Ácido");
    ASSERT_TRUE(mem.Locate("Nome", {"acao j"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(mem["Nome"].AsString(), "ACAO JR");
}

TEST_F(SearchTest, UnindexedLocateFindsTheFirstMatchInTheOrderNearOrFarFromItsStart) {
    // Rows stored against the key order (the table's first match is not the order's), names against the key.
    const int rows = 17 * TableCursor::LocateWindow;
    for (int cod = rows; cod >= 1; --cod) {
        const char* status = (cod == 2 || cod == 3)         ? "Y"
                             : (cod == 300 || cod == 500)   ? "X"
                             : (cod == 4200 || cod == 4300) ? "W"
                                                            : "A";
        insert("CLIENTES", {"CodCli", "Nome", "Status"}, {cod, QStringLiteral("N%1").arg(10000 - cod), status});
    }
    struct Case {
        const char* order;
        const char* value;
        LocateOptions options;
        int expected;  // 0: not found
    };
    const Case cases[] = {
        {"", "Y", 0, 2},                   // within the first rows of the order
        {"", "X", 0, 300},                 // within the wider window
        {"", "x", loCaseInsensitive, 300},
        {"", "W", 0, 4200},                // past both: the whole pass, still the order's first
        {"Nome", "X", 0, 500},
        {"Nome", "Y", 0, 3},
        {"Nome", "W", 0, 4300},
        {"", "Z", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.order, c.value).toStdString());
        Table tb(conn);
        searchAbreClientes(tb, c.order);
        EXPECT_EQ(tb.Locate("Status", {c.value}, c.options), c.expected != 0);
        if (c.expected != 0) {
            EXPECT_EQ(tb["CodCli"].AsInteger(), c.expected);
        }
    }
}

// The row that ends a Locate's window is kept between Locates: rows another workstation adds before it, or
// its own removal, only move where the window ends, never which row is the order's first match.
TEST_F(SearchTest, UnindexedLocateStaysRightWhileAnotherWorkstationChangesTheRowsBeforeItsWindowsEnd) {
    const int rows = 2 * TableCursor::LocateWindow;
    for (int cod = 10; cod < 10 + rows; ++cod)
        insert("CLIENTES", {"CodCli", "Nome", "Status"}, {cod, QStringLiteral("N%1").arg(cod), "A"});
    Table tb(conn);
    searchAbreClientes(tb, "");
    EXPECT_FALSE(tb.Locate("Status", {"Z"}));
    auto other = Database::open({folders.data(), &schema, "outra"});
    other->exec("INSERT INTO CLIENTES(CodCli, Nome, Status) VALUES(5, 'CINCO', 'Z')");
    other->exec("UPDATE CLIENTES SET Status = 'Z' WHERE CodCli = ?", {10 + TableCursor::LocateWindow + 40});
    other->exec("DELETE FROM CLIENTES WHERE CodCli = ?", {10 + TableCursor::LocateWindow});
    ASSERT_TRUE(tb.Locate("Status", {"Z"}));
    EXPECT_EQ(tb["CodCli"].AsInteger(), 5);
    other->exec("DELETE FROM CLIENTES WHERE CodCli = 5");
    ASSERT_TRUE(tb.Locate("Status", {"Z"}));
    EXPECT_EQ(tb["CodCli"].AsInteger(), 10 + TableCursor::LocateWindow + 40);
}

TEST_F(SearchTest, RangesOnKeyPrefixes) {
    const QList<QVariantList> rows = {{1, 1, "ANA"}, {1, 2, "BIA"}, {1, 3, "CAIO"}, {2, 1, "DANI"},
                                      {2, 2, "EVA"},  {3, 1, ""},    {3, 2, "GIL"}};
    for (const auto& r : rows)
        insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, r);
    Table tb(conn);
    tb.SetTableName("FUNCIONA");
    tb.Open();
    struct Case {
        QVariantList start, end;
        QStringList names;
    } cases[] = {
        {{2}, {2}, {"DANI", "EVA"}},
        {{1, 2}, {2, 1}, {"BIA", "CAIO", "DANI"}},  // compound bounds compare as whole keys
        {{1}, {2}, {"ANA", "BIA", "CAIO", "DANI", "EVA"}},
        {{3, 1}, {3, 1}, {""}},
        {{4}, {9}, {}},
    };
    for (const auto& c : cases) {
        tb.SetRange(c.start, c.end);
        EXPECT_EQ(column(tb, "Nome"), c.names) << c.start.size() << c.start.value(0).toInt();
        EXPECT_EQ(tb.RecordCount(), c.names.size());
    }
    tb.CancelRange();
    EXPECT_EQ(tb.RecordCount(), 7);
    // The index named by fields: ranges then apply to its fields.
    tb.SetIndexFieldNames("CodCli;Nome");
    tb.SetRange({1, "B"}, {1, "Z"});
    EXPECT_EQ(column(tb, "Nome"), QStringList({"BIA", "CAIO"}));
}

TEST_F(SearchTest, IndexDefsListThePrimaryKeyAndNamedIndexes) {
    Table tb(conn);
    tb.SetTableName("FUNCIONA");
    const QList<IndexDef> defs = tb.IndexDefs();
    ASSERT_EQ(defs.size(), 2);
    EXPECT_TRUE(defs[0].primary);
    EXPECT_EQ(defs[0].fields.join(';'), "CodCli;CodFunc");
    EXPECT_EQ(defs[1].name, "CodCliNome");
    EXPECT_TRUE(defs[1].caseInsensitive);
    insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {1, 2, "ANA"});
    insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {1, 1, "BIA"});
    tb.Open();
    EXPECT_EQ(column(tb, "Nome"), QStringList({"BIA", "ANA"}));
    tb.SetIndexName("CodCliNome");
    EXPECT_EQ(column(tb, "Nome"), QStringList({"ANA", "BIA"}));
    tb.Last();
    tb.SetIndexFieldNames("CodCli;CodFunc");  // a new order keeps the row
    EXPECT_EQ(tb["Nome"].AsString(), "BIA");
    EXPECT_THROW(tb.SetIndexName("Nenhum"), EngineError);
    EXPECT_EQ(tb.IndexFieldNames(), "CodCli;CodFunc");
}

TEST_F(SearchTest, AnEditedKeyMovesTheRowInTheOrder) {
    for (int i = 1; i <= 5; ++i)
        insert("CLIENTES", {"CodCli", "Nome"}, {i, QString(QChar('A' + i))});
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.SetIndexName("Nome");
    tb.Open();
    ASSERT_TRUE(tb.FindKey({"C"}));
    EXPECT_EQ(tb.RecNo(), 2);
    tb.Edit();
    tb["Nome"] = "Z";
    tb.Post();
    EXPECT_EQ(tb["CodCli"].AsInteger(), 2);
    EXPECT_EQ(tb.RecNo(), 5);
    tb.Prior();
    EXPECT_EQ(tb["Nome"].AsString(), "F");
    tb.Insert();  // a new row takes its place in the order when posted
    tb["CodCli"] = 9;
    tb["Nome"] = "A";
    tb.Post();
    EXPECT_EQ(tb.RecNo(), 1);
    EXPECT_EQ(column(tb, "Nome"), QStringList({"A", "B", "D", "E", "F", "Z"}));
}

// A Locate on an indexed field other than the order's gives the first match in the dataset's order whether
// one row matches or several (however the index orders them), and none when nothing matches; the same under
// the index's own order, with exact comparison, and under a range.
TEST_F(SearchTest, IndexedLocateFindsTheFirstMatchInTheOrderWhetherOneOrSeveralMatch) {
    // Inserted against the key order: the index holds the later codes first among equal names.
    const struct {
        int cod;
        const char* nome;
    } rows[] = {{9, "Maria"}, {7, "MARIA"}, {5, "João"}, {3, "maría"}, {1, "Zé"}, {8, "Ana"}};
    for (const auto& r : rows)
        insert("CLIENTES", {"CodCli", "Nome"}, {r.cod, r.nome});
    struct Case {
        const char* order;
        const char* value;
        LocateOptions options;
        bool ranged;  // codes 4 to 9 only
        int expected;  // 0: not found
    };
    const Case cases[] = {
        {"", "MARIA", loCaseInsensitive, false, 3},  // three matches: the key order's first
        {"", "joao", loCaseInsensitive, false, 5},   // one match
        {"", "jo", loCaseInsensitive | loPartialKey, false, 5},
        {"", "Maria", 0, false, 9},                  // exact: one match
        {"", "MARIA", 0, false, 7},                  // exact: case and accents count, in any order
        {"Nome", "MARIA", 0, false, 7},
        {"Nome", "Maria", 0, false, 9},
        {"Nome", "maría", 0, false, 3},
        {"Nome", "MARÍA", 0, false, 0},
        {"", "maría", 0, true, 0},
        {"", "Pedro", loCaseInsensitive, false, 0},
        {"Nome", "maria", loCaseInsensitive, false, 9},  // the index's own order: its first
        {"", "maria", loCaseInsensitive, true, 7},   // under a range: the range's first
        {"", "ZE", loCaseInsensitive, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.order, c.value).toStdString());
        Table tb(conn);
        searchAbreClientes(tb, c.order);
        if (c.ranged)
            tb.SetRange({4}, {9});
        ASSERT_TRUE(tb.Locate("CodCli", {8}));
        EXPECT_EQ(tb.Locate("Nome", {c.value}, c.options), c.expected != 0);
        EXPECT_EQ(tb["CodCli"].AsInteger(), c.expected != 0 ? c.expected : 8);  // not found: stays
        if (c.expected != 0 && c.order[0] == '\0') {  // moving on from the row found goes on in the order
            tb.Next();
            if (!tb.Eof()) {
                EXPECT_GT(tb["CodCli"].AsInteger(), c.expected);
            }
        }
    }
}

// A new order over the same rows may keep the figure counted under the old one, never past a write in between
// nor from a range that selected other rows.
TEST_F(SearchTest, AnOrderSwitchCountsAgainOnlyWhenTheRowsMayDiffer) {
    for (int i = 1; i <= 5; ++i)
        insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {1 + i % 2, i, QString(QChar('A' + i))});
    Table tb(conn);
    tb.SetTableName("FUNCIONA");
    tb.Open();
    ASSERT_EQ(tb.RecordCount(), 5);
    tb.SetIndexName("CodCliNome");
    EXPECT_EQ(tb.RecordCount(), 5);
    insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {2, 6, "G"});
    tb.SetIndexFieldNames("CodCli;CodFunc");
    EXPECT_EQ(tb.RecordCount(), 6);
    tb.SetRange({2}, {2});
    EXPECT_EQ(tb.RecordCount(), 4);
    tb.CancelRange();
    tb.SetIndexName("CodCliNome");
    EXPECT_EQ(tb.RecordCount(), 6);
}

// The row number the grid asks after every move stays right without counting the rows before the current
// one: the last row's number is the count, and a Post that leaves the row in its place keeps its number.
#include "DataSetFixture.h"

namespace {

class RowNumber : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        const char* names[] = {"Ávila", "carlos", "Édson", "joão", "MARIA", "Ação"};
        for (int i = 1; i <= 60; ++i)
            insert("CLIENTES", {"CodCli", "Nome"}, {i, QString("%1 %2").arg(names[i % 6]).arg(i, 3, 10, QChar('0'))});
    }
    // The number counted the slow way: rows before the current one in the order.
    static int counted(db::DataSet& t) {
        const qint64 id = t.FieldByName("CodCli").AsInteger();
        int n = 0;
        t.DisableControls();
        t.First();
        while (!t.Eof()) {
            ++n;
            if (t.FieldByName("CodCli").AsInteger() == id)
                break;
            t.Next();
        }
        t.EnableControls();
        return n;
    }
};

TEST_F(RowNumber, LastRowAndPostsKeepTheRightNumber) {
    for (const char* index : {"", "Nome"}) {
        SCOPED_TRACE(index);
        db::Table t(conn);
        t.SetTableName("CLIENTES");
        t.SetIndexName(index);
        t.Open();
        t.Last();
        EXPECT_EQ(t.RecNo(), 60);
        EXPECT_EQ(t.RecordCount(), 60);
        t.Prior();
        EXPECT_EQ(t.RecNo(), 59);
        // A Post that leaves the row where it was keeps its number; one that moves it gets its new one.
        t.Edit();
        t["Status"].SetAsString("X");
        t.Post();
        EXPECT_EQ(t.RecNo(), 59);
        t.Edit();
        t["Nome"].SetAsString("AAAA primeiro");
        t.Post();
        const int after = t.RecNo();
        EXPECT_EQ(after, counted(t));
        t.Last();
        EXPECT_EQ(t.RecNo(), 60);
        t.Append();
        t["CodCli"].SetAsInteger(100 + (index[0] ? 1 : 0));
        t["Nome"].SetAsString("zzz último");
        t.Post();
        t.Last();
        EXPECT_EQ(t.RecNo(), 61);
        t.Delete();
        t.Last();
        EXPECT_EQ(t.RecNo(), 60);
        t.Close();
    }
}

}  // namespace

namespace {

// Under a filter that keeps most rows the number is counted as all rows before minus those the filter leaves
// out; rows the filter neither keeps nor refuses (a null compared) count as left out.
TEST_F(RowNumber, UnderAFilterEveryRowHasItsPlaceInTheFilteredOrder) {
    insert("CLIENTES", {"CodCli"}, {61});  // no name: the filter on names says neither yes nor no
    for (const char* filter : {"CodCli > 3", "CodCli < 5", "Nome <> 'MARIA 030'"}) {
        SCOPED_TRACE(filter);
        db::Table t(conn);
        t.SetTableName("CLIENTES");
        t.SetIndexName("Nome");
        t.SetFilter(filter);
        t.SetFiltered(true);
        t.Open();
        int expected = 0;
        for (t.First(); !t.Eof(); t.Next())
            EXPECT_EQ(t.RecNo(), ++expected) << t.FieldByName("CodCli").AsInteger();
        EXPECT_EQ(t.RecordCount(), expected);
        // Jumping to a row by key gives the same number as walking to it.
        for (int cod : {4, 17, 44}) {
            if (!t.Locate("CodCli", {cod}))
                continue;
            EXPECT_EQ(t.RecNo(), counted(t)) << cod;
        }
    }
}

// Numbers asked one after another (an incremental search) are counted from the last one; whatever the order
// of the jumps, and after this session's or another workstation's writes, each is the row's place.
TEST_F(RowNumber, NumbersAskedOneAfterAnotherStayExactAcrossWrites) {
    db::Table t(conn);
    t.SetTableName("CLIENTES");
    t.SetIndexName("Nome");
    t.Open();
    const auto place = [&](int cod) {  // walked on a second table
        db::Table walk(conn);
        walk.SetTableName("CLIENTES");
        walk.SetIndexName("Nome");
        walk.Open();
        int n = 0;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            ++n;
            if (walk.FieldByName("CodCli").AsInteger() == cod)
                return n;
        }
        return 0;
    };
    auto other = db::Database::open({folders.data(), &schema, "outra"});
    const auto jumpAndCheck = [&](int cod) {
        SCOPED_TRACE(cod);
        ASSERT_TRUE(t.Locate("CodCli", {cod}));
        EXPECT_EQ(t.RecNo(), place(cod));
    };
    for (int cod : {1, 7, 13, 12, 60, 59, 2, 30, 30, 31})
        jumpAndCheck(cod);
    insert("CLIENTES", {"CodCli", "Nome"}, {200, "AAA novo"});  // this session, before every row
    jumpAndCheck(40);
    jumpAndCheck(45);
    other->exec("INSERT INTO CLIENTES(CodCli, Nome) VALUES(201, 'AAB de outra estação')");
    jumpAndCheck(46);
    other->exec("DELETE FROM CLIENTES WHERE CodCli = 201");
    jumpAndCheck(47);
}

// Refreshed on its first row, a grid keeps that row: numbered 1 while it still comes first, numbered after the
// rows another workstation wrote before it otherwise, and the rows after it follow in order.
TEST_F(RowNumber, ARefreshOnTheFirstRowKeepsItAndItsRightNumber) {
    db::Table t(conn);
    t.SetTableName("CLIENTES");
    t.SetIndexName("Nome");
    t.Open();
    const QString first = t.FieldByName("Nome").AsString();
    t.Next();
    const QString second = t.FieldByName("Nome").AsString();
    t.First();

    t.Refresh();
    EXPECT_EQ(t.FieldByName("Nome").AsString(), first);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.ApproxRecNo(), 1);
    t.Next();
    EXPECT_EQ(t.FieldByName("Nome").AsString(), second);
    EXPECT_EQ(t.RecNo(), 2);

    t.First();
    auto other = db::Database::open({folders.data(), &schema, "outra"});
    other->exec("INSERT INTO CLIENTES(CodCli, Nome) VALUES(201, 'AAA de outra estação')");
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Nome").AsString(), first);
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.RecNo(), counted(t));
    t.Prior();
    EXPECT_EQ(t.FieldByName("Nome").AsString(), QString("AAA de outra estação"));
    EXPECT_EQ(t.RecNo(), 1);

    // The first row gone, the grid stands on the row that takes its place.
    t.Next();
    other->exec("DELETE FROM CLIENTES WHERE CodCli = ?", {t.FieldByName("CodCli").AsInteger()});
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Nome").AsString(), second);
    EXPECT_EQ(t.RecNo(), counted(t));
}

// A grid under a filter no index answers takes its row number from an estimate: exact near either end (no
// blank rows above the first, none left out below the last), moving with the row, never RecNo's business.
TEST_F(RowNumber, UnderAFilterTheViewsNumberIsExactNearTheEndsAndMovesWithTheRow) {
    for (int i = 0; i < 1000; ++i)
        insert("CLIENTES", {"CodCli", "Nome"}, {100 + i, QString("N%1").arg(i, 4, 10, QChar('0'))});
    db::Table t(conn);
    t.SetTableName("CLIENTES");
    t.SetIndexName("Nome");
    t.SetFilter("CodCli > 80");
    t.SetFiltered(true);
    t.Open();
    const int count = t.RecordCount();
    ASSERT_EQ(count, 1000);
    struct Case {
        int name;  // N0000 .. N0999: the row's place in the filtered order, from 0
        bool exact;
    };
    for (const Case c : {Case{0, true}, Case{150, true}, Case{500, false}, Case{850, true}, Case{999, true}}) {
        SCOPED_TRACE(c.name);
        t.FindKey({QString("N%1").arg(c.name, 4, 10, QChar('0'))});
        const int view = t.ApproxRecNo();
        if (c.exact) {
            EXPECT_EQ(view, c.name + 1);
        } else {
            EXPECT_GT(view, 200);
            EXPECT_LE(view, count - 200);
            EXPECT_NEAR(view, c.name + 1, count / 10);
            t.Next();
            EXPECT_EQ(t.ApproxRecNo(), view + 1);
            t.MoveBy(-3);
            EXPECT_EQ(t.ApproxRecNo(), view - 2);
        }
        EXPECT_EQ(t.RecNo(), counted(t));  // the exact number is still the count
    }
    // Without a filter the view's number is the exact one.
    t.SetFiltered(false);
    t.FindKey({QString("N0500")});
    EXPECT_EQ(t.ApproxRecNo(), t.RecNo());
}

}  // namespace

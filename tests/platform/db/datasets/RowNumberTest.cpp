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

}  // namespace

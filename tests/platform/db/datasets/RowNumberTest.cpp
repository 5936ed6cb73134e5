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

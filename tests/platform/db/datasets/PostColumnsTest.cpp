// Post writes the columns the edit changed, and only those: a column changed meanwhile by something else
// keeps its value, a key is checked only when it changes, and a Post that changed nothing writes nothing.
#include "DataSetFixture.h"

namespace {

class PostColumns : public DataSetFixture {
protected:
    QVariant stored(const QString& column, int cod) {
        return database->select(QString("SELECT %1 FROM CLIENTES WHERE CodCli = ?").arg(column), {cod}).rows.first().first();
    }
};

TEST_F(PostColumns, OnlyTheChangedColumnsAreWritten) {
    insert("CLIENTES", {"CodCli", "Nome", "Status"}, {1, "ACME", "A"});
    db::Table t(conn);
    t.SetTableName("CLIENTES");
    t.Open();
    t.Edit();
    t["Nome"].SetAsString("ACME LTDA");
    // Meanwhile a statement of this session changes a column the edit leaves alone.
    database->exec("UPDATE CLIENTES SET Status = 'B' WHERE CodCli = 1");
    t.Post();
    EXPECT_EQ(stored("Nome", 1).toString(), "ACME LTDA");
    EXPECT_EQ(stored("Status", 1).toString(), "B") << "a column the edit did not change is not written back";
}

TEST_F(PostColumns, AKeyIsCheckedOnlyWhenItChanges) {
    insert("CLIENTES", {"CodCli", "Nome"}, {1, "A"});
    insert("CLIENTES", {"CodCli", "Nome"}, {2, "B"});
    db::Table t(conn);
    t.SetTableName("CLIENTES");
    t.Open();
    t.FindKey({2});
    t.Edit();
    t["CodCli"].SetAsInteger(1);
    EXPECT_THROW(t.Post(), db::EngineError);
    t.Cancel();
    t.Edit();
    t["Nome"].SetAsString("B2");
    t.Post();
    EXPECT_EQ(stored("Nome", 2).toString(), "B2");
    // Nothing changed: nothing written, and the edit's lock is released.
    t.Edit();
    t.Post();
    auto other = db::Database::open({folders.data(), &schema, "outra"});
    other->lockRow("CLIENTES", database->select("SELECT rowid FROM CLIENTES WHERE CodCli = 2").rows[0][0].toLongLong());
}

}  // namespace

// Protected tables open only in a session given their password; the data folder keeps a salted hash of it.
#include <QDir>
#include <QFile>

#include "EngineFixture.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"

namespace {

class TablePasswords : public EngineFixture {
protected:
    std::unique_ptr<db::Database> session(QHash<QString, QString> passwords) {
        db::Database::Options o{folders.data(), &schema, "test", {}};
        o.tablePasswords = std::move(passwords);
        return db::Database::open(o);
    }
    // Opens the table by the program's spelling on the session's main connection; the engine's message when
    // it is refused, empty when it opened.
    static QString openTable(db::Database& on, const QString& name) {
        db::Table t(&on.connection("ConecDBVesk"));
        t.SetTableName(name);
        try {
            t.Open();
        } catch (const db::EngineError& e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(TablePasswords, AProtectedTableOpensOnlyWithItsPassword) {
    database.reset();
    {
        auto first = session({{"Clientes.DB", "K-secret"}});  // protects the table
        EXPECT_EQ(openTable(*first, "CLIENTES.DB"), "");
    }
    struct Case {
        const char* what;
        QHash<QString, QString> passwords;
        bool opens;
    };
    const Case cases[] = {
        {"same password, other spelling of the name", {{"clientes", "K-secret"}}, true},
        {"no password given", {}, false},
        {"wrong password", {{"CLIENTES.DB", "k-secret"}}, false},
        {"password for another table only", {{"PostoTra.DB", "K-secret"}}, false},
    };
    for (const Case& c : cases) {
        auto s = session(c.passwords);
        const QString refusal = openTable(*s, "Clientes.db");
        EXPECT_EQ(refusal.isEmpty(), c.opens) << c.what;
        if (!c.opens) {
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8("A tabela CLIENTES é protegida por senha"))) << c.what;
        }
        EXPECT_EQ(openTable(*s, "PostoTra.DB"), "") << "unprotected tables open in every session: " << c.what;
    }
}

TEST_F(TablePasswords, AFolderCreatedWithoutPasswordsIsProtectedAtItsFirstOpenWithThem) {
    EXPECT_EQ(openTable(*database, "CLIENTES"), "");
    database.reset();
    { auto upgraded = session({{"CLIENTES", "K-secret"}}); }
    auto without = session({});
    EXPECT_FALSE(openTable(*without, "CLIENTES").isEmpty());
}

// A table with rows answers the check in the statement that reads its first page; an empty one by a read
// of its own. Either way every open asks again, so a table another workstation protects meanwhile is
// refused at this session's next open.
TEST_F(TablePasswords, ATableProtectedByAnotherWorkstationIsRefusedAtTheNextOpen) {
    for (const bool withRows : {false, true}) {
        SCOPED_TRACE(withRows ? "table with rows" : "empty table");
        if (withRows)
            addClient(7, "ANA");
        ASSERT_EQ(openTable(*database, "CLIENTES"), "");
        { auto other = session({{"CLIENTES", "K-secret"}}); }
        EXPECT_TRUE(openTable(*database, "CLIENTES").startsWith(QString::fromUtf8("A tabela CLIENTES é protegida")));
        EXPECT_EQ(openTable(*database, "PostoTra"), "");
        auto wrong = session({{"CLIENTES", "K-Secret"}});
        EXPECT_FALSE(openTable(*wrong, "CLIENTES").isEmpty());
        auto right = session({{"CLIENTES", "K-secret"}});
        db::Table t(&right->connection("ConecDBVesk"));
        t.SetTableName("CLIENTES");
        t.SetIndexName("Nome");
        ASSERT_NO_THROW(t.Open());
        EXPECT_EQ(t.FieldByName("Nome").AsString(), withRows ? "ANA" : "");
        t.Close();
        wrong.reset();
        right.reset();
        // Unprotected again for the second round, as a folder that never had the password.
        database->exec("DELETE FROM _meta WHERE key LIKE 'password:%'");
    }
}

TEST_F(TablePasswords, ThePasswordItselfIsNeverWrittenToTheDataFolder) {
    database.reset();
    { auto s = session({{"CLIENTES", "K-secret-3096"}}); }
    for (const QString& name : QDir(folders.data()).entryList({"DBVesk2008*"}, QDir::Files)) {
        QFile file(folders.data() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("K-secret-3096")) << name.toStdString();
    }
}

}  // namespace

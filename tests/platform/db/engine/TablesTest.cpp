#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"

class Tables : public EngineFixture {};

TEST_F(Tables, FreshFolderGetsEveryDeclaredTableAndFirstRowsOnce) {
    EXPECT_TRUE(database->tableExists("CLIENTES.DB"));
    EXPECT_TRUE(database->tableExists("clientes"));
    EXPECT_TRUE(database->tableExists("PostoTra"));
    EXPECT_FALSE(database->tableExists("ct_"));  // work tables are made at run time
    EXPECT_EQ(count("NroSeq"), 2);
    QStringList names = database->tableNames();
    names.sort();
    EXPECT_EQ(names, QStringList({"CLIENTES", "Lancto", "NroSeq", "PostoTra"}));
    database->exec("UPDATE NroSeq SET Codigo = 5");
    database.reset();
    database = openSession();
    EXPECT_EQ(count("NroSeq WHERE Codigo = 5"), 2);  // first rows are not written again
    ASSERT_NE(database->table("clientes.db"), nullptr);
    EXPECT_EQ(database->table("clientes.db")->name(), "CLIENTES");
}

TEST_F(Tables, KeysRefuseDuplicatesWithBlankPartsEqual) {
    addClient(1, "A");
    try {
        addClient(1, "B");
        FAIL() << "duplicate accepted";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::KeyViolation);
        EXPECT_EQ(e.message(), "Chave duplicada na tabela CLIENTES.");
    }
    database->insertRow("PostoTra", {"CodCli", "Nome"}, {1, "sem posto"});
    EXPECT_THROW(database->insertRow("PostoTra", {"CodCli"}, {1}), db::EngineError);
    const qint64 r = database->insertRow("PostoTra", {"CodCli", "CodPosto"}, {1, 2});
    EXPECT_THROW(database->updateRow("PostoTra", r, {"CodPosto"}, {QVariant()}), db::EngineError);
    database->updateRow("PostoTra", r, {"CodPosto", "Nome"}, {2, "mesma chave"});  // its own key is no duplicate
    EXPECT_EQ(count("PostoTra"), 2);

    // Statements (bulk copies) meet the same key: an insert or a key change onto another row is refused.
    EXPECT_THROW(database->exec("INSERT INTO PostoTra(CodCli, CodPosto) VALUES(1, 2)"), db::EngineError);
    EXPECT_THROW(database->exec("INSERT INTO PostoTra(CodCli, Nome) VALUES(1, 'outro sem posto')"), db::EngineError);
    database->exec("INSERT INTO PostoTra(CodCli, CodPosto) VALUES(1, 3)");
    try {
        database->exec("UPDATE PostoTra SET CodPosto = 2 WHERE CodPosto = 3");
        FAIL() << "key change onto another row accepted";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::KeyViolation);
        EXPECT_EQ(e.message(), "Chave duplicada na tabela PostoTra.");
    }
    database->exec("UPDATE PostoTra SET Nome = 'x' WHERE CodCli = 1");  // no key change: fine
    EXPECT_EQ(count("PostoTra"), 3);
}

TEST_F(Tables, UpdateAndDeleteOfAMissingRowSayNotFound) {
    const qint64 r = addClient(1, "A");
    database->deleteRow("CLIENTES", r);
    try {
        database->updateRow("CLIENTES", r, {"Nome"}, {"B"});
        FAIL();
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::NotFound);
    }
    EXPECT_THROW(database->deleteRow("CLIENTES", r), db::EngineError);
}

TEST_F(Tables, WorkTablesArePerUserAndStationAndSurviveARestart) {
    EXPECT_EQ(db::workTableName("ct_", 7, "Recepção-1.local"), "ct_7_recepcao_1_local");
    EXPECT_NE(db::workTableName("tf_", 7, "estacao1"), db::workTableName("tf_", 7, "estacao2"));
    const QString name = db::workTableName("ct_", 7, "estacao1");
    database->createTable(schema.workTableFor(name)->renamed(name));
    database->insertRow(name, {"CodCli", "Nome"}, {1, "A"});
    EXPECT_THROW(database->insertRow(name, {"CodCli", "Nome"}, {1, "B"}), db::EngineError);
    database.reset();
    database = openSession();
    ASSERT_TRUE(database->tableExists(name));
    ASSERT_NE(database->table(name), nullptr);
    EXPECT_THROW(database->insertRow(name, {"CodCli", "Nome"}, {1, "B"}), db::EngineError);  // its key still holds
    database->createTable(schema.workTableFor(name)->renamed(name));                        // a rebuild replaces it
    EXPECT_EQ(count(name), 0);
    database->dropTable(name);
    EXPECT_FALSE(database->tableExists(name));
}

TEST_F(Tables, NewDeclarationsAddColumnsAndKeepRows) {
    addClient(1, "A");
    database.reset();
    db::Schema v2 = enginetest::schema(2);
    db::Schema upgraded;
    for (const auto& t : v2.tables())
        upgraded.add(t.name() == "CLIENTES" ? db::TableDef(t).text("Email", 80) : t);
    upgraded.add(db::TableDef("CBO").text("CodCBO", 10).text("Descricao", 80).key({"CodCBO"}));
    upgraded.setVersion(2);
    database = openSession(&upgraded);
    EXPECT_EQ(nameOf(1), "A");
    database->exec("UPDATE CLIENTES SET Email = 'a@b.com' WHERE CodCli = 1");
    EXPECT_TRUE(database->tableExists("CBO"));
    EXPECT_EQ(database->select("SELECT value FROM _meta WHERE key = 'schema_version'").rows.first().first().toInt(), 2);
    // The journal copies the new column too.
    db::Connection& c = database->connection("ConecDBVesk");
    c.StartTransaction();
    database->exec("UPDATE CLIENTES SET Email = 'x@y.com'", {}, c.transaction());
    c.Rollback();
    EXPECT_EQ(database->select("SELECT Email FROM CLIENTES").rows.first().first().toString(), "a@b.com");
}

// A table that gets several new columns at once, whether made again with them (a few rows) or given them one by one
// (more rows than copying them aside and back is worth): every row stays under its number with its values, the new
// columns empty; a newest number deleted before is not handed out again; its key, its indexes and its journal copy
// (the new columns too) work as before; and another workstation, of the declarations before, with a change of a row
// still open across the raise, keeps its hold on the row and undoes its change whole.
struct CasoNovasColunas {
    const char* nome;
    int linhas;
};

class NovasColunas : public EngineFixture, public ::testing::WithParamInterface<CasoNovasColunas> {};

TEST_P(NovasColunas, ATableGettingSeveralColumnsKeepsItsRowsNumbersKeyIndexesAndJournal) {
    const int n = GetParam().linhas;
    database->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO CLIENTES(CodCli, Nome, Cidade) SELECT i, 'CLIENTE ' || i, 'SANTOS' FROM n",
                   {n});
    addClient(n + 1, "A MAIS NOVA");
    database->exec("DELETE FROM CLIENTES WHERE CodCli = ?", {n + 1});
    const auto numeros = [&] {
        return database->select("SELECT count(*), sum(rowid), max(rowid), count(Cidade) FROM CLIENTES").rows.first();
    };
    const QVariantList antes = numeros();
    const qint64 primeira = rowOf(1);
    database.reset();

    // Bia's workstation, of the declarations before, changes the first client and leaves its change open.
    auto bia = openSession();
    db::Connection& dela = bia->connection("ConecDBVesk");
    dela.StartTransaction();
    bia->exec("UPDATE CLIENTES SET Nome = 'MUDADO NA OUTRA' WHERE CodCli = 1", {}, dela.transaction());

    db::Schema novas;
    for (const auto& t : schema.tables())
        novas.add(t.name() == "CLIENTES" ? db::TableDef(t).text("Email", 80).money("VlrLimite").date("DtaVisita") : t);
    novas.addRows(schema.firstRows());
    novas.setVersion(schema.version());
    database = openSession(&novas);

    EXPECT_EQ(numeros(), antes);
    EXPECT_EQ(rowOf(1), primeira);
    EXPECT_EQ(nameOf(2), "CLIENTE 2");
    EXPECT_EQ(database
                  ->select("SELECT count(*) FROM CLIENTES WHERE Email IS NULL AND VlrLimite IS NULL AND "
                           "DtaVisita IS NULL")
                  .rows.first()
                  .first()
                  .toInt(),
              n);
    EXPECT_TRUE(database->indexExists("CLIENTES", "Nome"));
    EXPECT_GT(addClient(n + 2, "DEPOIS"), antes.value(2).toLongLong() + 1) << "the deleted newest number stays unused";
    try {
        addClient(2, "REPETIDA");
        ADD_FAILURE() << "a duplicate key was stored";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::KeyViolation) << e.what();
    }
    try {
        database->exec("UPDATE CLIENTES SET Email = 'a@b.com' WHERE CodCli = 1");
        ADD_FAILURE() << "a row another workstation's open change holds was changed";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked) << e.what();
    }
    dela.Rollback();
    EXPECT_EQ(nameOf(1), "CLIENTE 1");

    db::Connection& c = database->connection("ConecDBVesk");
    database->exec("UPDATE CLIENTES SET Email = 'a@b.com', VlrLimite = 10 WHERE CodCli = 1");
    c.StartTransaction();
    database->exec("UPDATE CLIENTES SET Email = 'x@y.com', VlrLimite = 99, Nome = 'OUTRO' WHERE CodCli = 1", {},
                   c.transaction());
    c.Rollback();
    EXPECT_EQ(database->select("SELECT count(*) FROM CLIENTES WHERE CodCli = 1 AND Nome = 'CLIENTE 1' AND "
                               "Email = 'a@b.com' AND VlrLimite = 10")
                  .rows.first().first().toInt(),
              1)
        << "the journal's copy holds the new columns";
}

// 3 columns: a table of up to 60,000 rows is made again with them, a larger one gets them one by one.
INSTANTIATE_TEST_SUITE_P(Tables, NovasColunas,
                         ::testing::Values(CasoNovasColunas{"a_few_rows", 3},
                                           CasoNovasColunas{"more_rows_than_worth_copying", 61000}),
                         [](const ::testing::TestParamInfo<CasoNovasColunas>& i) { return std::string(i.param.nome); });

TEST_F(Tables, ADatabaseOfANewerSchemaIsNeverOpenedByAnOlderProgram) {
    database.reset();
    db::Schema newer = enginetest::schema();
    newer.setVersion(schema.version() + 1);
    newer.add(db::TableDef("Novidade").integer("Cod").key({"Cod"}));
    database = openSession(&newer);
    database.reset();
    try {
        openSession();  // the older declarations
        FAIL() << "opened";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::Damaged);
        EXPECT_TRUE(e.message().contains("versão mais nova do sistema")) << e.message().toStdString();
    }
    database = openSession(&newer);  // the newer program still opens it
    EXPECT_TRUE(database->tableExists("Novidade"));
}

// An index kept for the engine's statements is made in a fresh folder and added to an older one like any
// other, and is never listed among the orders a user picks.
TEST_F(Tables, StorageOnlyIndexesAreMadeButNeverOfferedAsOrders) {
    const auto declared = [](int version) {
        const db::Schema base = enginetest::schema(version);
        db::Schema s;
        for (const auto& t : base.tables())
            s.add(t.name() == "CLIENTES" ? db::TableDef(t).index("Contagem", {"Cidade", "Ativo"}, db::TableDef::StorageOnly)
                                         : t);
        s.setVersion(version);
        return s;
    };
    addClient(1, "A");
    EXPECT_FALSE(database->indexExists("CLIENTES", "Contagem"));
    database.reset();
    const db::Schema older = declared(1);
    database = openSession(&older);
    EXPECT_TRUE(database->indexExists("CLIENTES", "Contagem"));
    EXPECT_EQ(nameOf(1), "A");

    TempFolders fresh;
    const auto novo = db::Database::open({fresh.data(), &older, "test"});
    EXPECT_TRUE(novo->indexExists("CLIENTES.DB", "Contagem"));
    EXPECT_TRUE(novo->indexExists("CLIENTES", "Nome"));

    db::Table tabela(&database->connection("ConecDBVesk"));
    tabela.SetTableName("CLIENTES");
    QStringList orders;
    for (const db::IndexDef& i : tabela.IndexDefs())
        orders << (i.primary ? QStringLiteral("<key>") : i.name);
    EXPECT_EQ(orders, QStringList({"<key>", "Nome"}));
    tabela.Open();
    EXPECT_THROW(tabela.SetIndexName("Contagem"), db::EngineError);
    EXPECT_EQ(tabela.IndexName(), QString());
}

// Queries with named parameters (also from a master), statements, and client datasets that cache edits
// over a join and apply them to one table.
#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

using namespace db;

class QueryTest : public DataSetFixture {
protected:
    // User 7 gets two price lines (exams 1 and 2) and user 8 one (exam 3); the tests below count
    // on this split.
    void fill() {
        insert("EXAMES", {"CodExame", "Descricao"}, {1, "AUDIOMETRIA"});
        insert("EXAMES", {"CodExame", "Descricao"}, {2, "ACUIDADE"});
        insert("EXAMES", {"CodExame", "Descricao"}, {3, "CLINICO"});
        insert("USUPGTO", {"CodUsuario", "CodExame", "VlrInterno", "VlrExterno", "DtaCad"},
               {7, 1, QVariant::fromValue(Currency::fromString("10,50")), 20, QDate(2024, 1, 2)});
        insert("USUPGTO", {"CodUsuario", "CodExame", "VlrInterno", "VlrExterno"}, {7, 2, 5, 6});
        insert("USUPGTO", {"CodUsuario", "CodExame", "VlrInterno", "VlrExterno"}, {8, 3, 1, 1});
    }
    // The join returns one row per price line of the :CODUSUARIO user, ordered by exam
    // description, so user 7 gives ACUIDADE (exam 2) before AUDIOMETRIA (exam 1).
    void priceList(Query& q) {
        q.SQL << "select USUPGTO.CodUsuario, USUPGTO.CodExame, USUPGTO.VlrInterno, USUPGTO.VlrExterno,"
              << "  USUPGTO.DtaCad, EXAMES.DESCRICAO"
              << "from USUPGTO join EXAMES on EXAMES.CodExame = USUPGTO.CodExame"
              << "where USUPGTO.CODUSUARIO = :CODUSUARIO order by EXAMES.DESCRICAO";
    }
};

TEST_F(QueryTest, NamedParametersAndTypesFromTheTables) {
    fill();
    Query q(conn);
    priceList(q);
    // The parameter is found whatever the case of its name: "codusuario" reaches :CODUSUARIO.
    q.ParamByName("codusuario").SetAsInteger(7);
    q.Open();
    EXPECT_EQ(column(q, "DESCRICAO"), QStringList({"ACUIDADE", "AUDIOMETRIA"}));
    // The last row by description is AUDIOMETRIA, exam 1, the only line of user 7 with a money
    // value of 10,50 and a registration date.
    q.Last();
    EXPECT_EQ(q["VlrInterno"].DataType(), FieldType::Money);
    EXPECT_EQ(q["VlrInterno"].AsCurrency(), Currency::fromString("10,50"));
    EXPECT_EQ(q["DtaCad"].AsDate(), QDate(2024, 1, 2));
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_THROW(q.ParamByName("NADA"), EngineError);
    EXPECT_THROW(q.Edit(), EngineError);  // query results are read-only

    Query upd(conn);
    // The ":y" inside the quoted literal is not a parameter, so only D and C must be set; exams 2
    // and 3 match CodExame >= 2, hence two rows.
    upd.SQL << "update EXAMES set Descricao = :D where CodExame >= :C and Descricao <> 'x:y'";
    upd.ParamByName("D").SetAsString("O'BRIEN");
    upd.ParamByName("C").SetAsInteger(2);
    upd.ExecSQL();
    EXPECT_EQ(upd.RowsAffected(), 2);
    // The apostrophe goes through the parameter untouched; only this literal check has to double
    // it.
    EXPECT_EQ(database->select("SELECT count(*) FROM EXAMES WHERE Descricao = 'O''BRIEN'").rows[0][0].toInt(), 2);
}

TEST_F(QueryTest, ParametersFollowAMasterDataSource) {
    fill();
    Query users(conn);
    users.SQL << "select distinct CodUsuario from USUPGTO order by CodUsuario";
    DataSource src(&users);
    Query q(conn);
    priceList(q);
    // q's :CODUSUARIO comes from the current row of users through src, so moving users reopens q
    // for the next user.
    q.SetDataSource(&src);
    users.Open();
    q.Open();
    // User 7's exams ordered by description: 2 (ACUIDADE), then 1 (AUDIOMETRIA).
    EXPECT_EQ(column(q, "CodExame"), QStringList({"2", "1"}));
    users.Next();
    EXPECT_EQ(column(q, "CodExame"), QStringList({"3"}));
}

TEST_F(QueryTest, ClientDataSetAppliesToTheBaseTableAndKeepsEverythingOnError) {
    fill();
    Query q(conn);
    priceList(q);
    q.ParamByName("CODUSUARIO").SetAsInteger(7);
    // The client dataset copies q's rows and keeps each edit, append and delete as a pending
    // change until applied or cancelled.
    ClientDataSet cds;
    cds.SetSource(&q);
    cds.Open();
    ASSERT_EQ(cds.RecordCount(), 2);
    ASSERT_TRUE(cds.Locate("CodExame", {1}));
    cds.Edit();
    cds["VlrInterno"].SetAsCurrency(Currency::fromString("99,90"));
    cds.Post();
    cds.Append();
    cds["CodUsuario"] = 8;
    cds["CodExame"] = 3;  // already in the base table (another doctor's line): the apply must fail
    cds["VlrInterno"] = 1;
    cds.Post();
    ASSERT_TRUE(cds.Locate("CodExame;VlrInterno", {2, 5}));
    cds.Delete();
    // One edit, one append and one delete make three pending changes.
    EXPECT_EQ(cds.ChangeCount(), 3);

    // The fields named after the table form the key each cached change is matched on; the appended
    // key (8,3) already exists, so the apply throws.
    EXPECT_THROW(cds.ApplyUpdates("UsuPgto.db", "CodUsuario;CodExame"), EngineError);
    EXPECT_EQ(cds.ChangeCount(), 3);  // nothing dropped
    const auto base = [&] {
        QStringList out;
        for (const auto& r : database->select("SELECT CodExame, VlrInterno FROM USUPGTO WHERE CodUsuario = 7 ORDER BY CodExame").rows)
            out << r[0].toString() + "=" + r[1].toString();
        return out;
    };
    // Neither the new value of exam 1 nor the delete of exam 2 reached the table.
    EXPECT_EQ(base(), QStringList({"1=10.5", "2=5"}));  // the base table is as it was

    EXPECT_EQ(database->select("SELECT count(*) FROM USUPGTO").rows[0][0].toInt(), 3);

    // Inside the connection's own transaction the conflict is found before anything is written.
    conn->StartTransaction();
    // Under the connection's open transaction the apply still throws and leaves the table as it
    // was.
    EXPECT_THROW(cds.ApplyUpdates("UsuPgto.db", "CodUsuario;CodExame"), EngineError);
    EXPECT_EQ(base(), QStringList({"1=10.5", "2=5"}));
    conn->Rollback();
    EXPECT_EQ(cds.ChangeCount(), 3);

    // Fix the conflicting line and apply again: all three changes land.
    ASSERT_TRUE(cds.Locate("CodUsuario;CodExame", {8, 3}));
    cds.Edit();
    cds["CodUsuario"] = 7;
    cds.Post();
    // After the fix the three changes give exam 1 = 99.9, exam 2 deleted and (7,3) inserted with
    // 1.
    cds.ApplyUpdates("UsuPgto.db", "CodUsuario;CodExame");
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(base(), QStringList({"1=99.9", "3=1"}));

    cds.Edit();
    cds["VlrInterno"] = 0;
    cds.Post();
    // Cancelling drops the one pending edit; the cache keeps its two rows, exams 1 and 3.
    cds.CancelUpdates();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(cds.RecordCount(), 2);
}

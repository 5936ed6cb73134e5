// The statement helpers on the main window's QryAux, the engine helpers and the per-user work tables.
#include <QSysInfo>

#include "PrincFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "common/EngineHelpers.h"
#include "common/SqlHelpers.h"

namespace {

using namespace common;

// Each case's got is computed when the array is built, and the loop only compares it.
TEST(SqlLiterals, WriteEveryValueSafely) {
    struct Case {
        QString got, want;
    };
    const Case cases[] = {
        {TextoSQL("  "), "NULL"},
        {TextoSQL(" a "), "' a '"},
        {TextoSQL("D'Ávila"), "'D''Ávila'"},  // a quote can no longer end the literal
        {NumeroSQL(""), "NULL"},
        {NumeroSQL("12,5"), "12.5"},
        {RetiraAspas("D'Ávila `Ltda`"), "DÁvila Ltda"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_THROW(NumeroSQL("1.234,56"), db::EngineError) << "grouped numbers are refused, not spliced";
    EXPECT_THROW(NumeroSQL("1; DELETE FROM Usuarios"), db::EngineError);

    db::MemDataSet m;
    m.AddField("Dta", db::FieldType::Date);
    m.CreateDataSet();
    m.Append();
    // DataSQL gives NULL for an empty date and an ISO date in quotes once set, both with "1". With
    // "2" it gives an empty string.
    EXPECT_EQ(DataSQL(m["Dta"], "1"), "NULL");
    m["Dta"].SetAsDate(QDate(2008, 3, 5));
    EXPECT_EQ(DataSQL(m["Dta"], "1"), "'2008-03-05'");
    EXPECT_EQ(DataSQL(m["Dta"], "2"), "");
}

class SqlHelpers : public PrincFixture {
protected:
    // The contact kinds serve as the scratch table: they start empty here, without the kinds a fresh folder gets.
    void SetUp() override {
        PrincFixture::SetUp();
        // The table starts empty, so contatos() counts only this test's rows.
        sessao->Banco().exec("DELETE FROM Tcontato");
    }
    int contatos() {
        return sessao->Banco().select("SELECT count(*) FROM Tcontato").rows.first().first().toInt();
    }
    // At rest, QryAux is closed, points at DBVesk2008 and has no SQL left.
    void expectQryAuxAtRest() {
        EXPECT_FALSE(sessao->QryAux.Active());
        EXPECT_EQ(sessao->QryAux.DatabaseName(), &sessao->DBVesk2008);
        EXPECT_TRUE(sessao->QryAux.SQL.isEmpty());
    }
};

TEST_F(SqlHelpers, ExecutaSQLRunsInTheTablesTransactionAndAlwaysPutsQryAuxBack) {
    // The transaction is opened on the table's connection. The Rollback below undoes the insert,
    // which proves ExecutaSQL ran inside it.
    sessao->DBConecDBVesk.StartTransaction();
    ExecutaSQL(*sessao, "INSERT INTO Tcontato (Tcontato, Descricao) VALUES (:COD, :DSC)", sessao->TbTcontato,
               {{"COD", 1}, {"DSC", "x'); DELETE FROM Tcontato; --"}});
    expectQryAuxAtRest();
    EXPECT_EQ(contatos(), 1);
    EXPECT_EQ(sessao->Banco().select("SELECT Descricao FROM Tcontato").rows.first().first().toString(),
              "x'); DELETE FROM Tcontato; --") << "a bound value is data, never SQL";
    sessao->DBConecDBVesk.Rollback();
    EXPECT_EQ(contatos(), 0) << "the statement ran inside the connection's transaction";

    // A failing statement throws, yet still leaves QryAux at rest.
    EXPECT_THROW(ExecutaSQL(*sessao, "UPDATE NoSuchTable SET x = 1", sessao->TbTcontato), db::EngineError);
    expectQryAuxAtRest();
}

TEST_F(SqlHelpers, ExisteSQLAnswersOrEndsTheOperationWithItsMessage) {
    const QString sql = "SELECT 1 FROM Tcontato WHERE Tcontato = :COD";
    // With no row the answer is false and nothing is shown, even though a message is given.
    EXPECT_FALSE(ExisteSQL(*sessao, sql, "ainda existe", {{"COD", 7}}));
    ExecutaSQL(*sessao, "INSERT INTO Tcontato (Tcontato, Descricao) VALUES (7, 'FONE')", sessao->TbTcontato);
    // An empty message with a matching row just answers true.
    EXPECT_TRUE(ExisteSQL(*sessao, sql, "", {{"COD", 7}}));
    addUser(7, "RECEPCAO", "", "U");
    logAs("RECEPCAO");
    messages.expectInfo("RECEPCAO, operação abortada. Ainda existem Empresas com este Agente.");
    // With a row and a message, the message is shown as info after the user's name, and the
    // operation aborts.
    EXPECT_THROW(ExisteSQL(*sessao, sql, "operação abortada. Ainda existem Empresas com este Agente.", {{"COD", 7}}),
                 ui::Abort);
    EXPECT_EQ(messages.pending(), 0);
    expectQryAuxAtRest();
}

TEST_F(SqlHelpers, AbreSQLAndReabreSQLReadTheCurrentRows) {
    db::Query q(&sessao->DBConecDBVesk);
    // The parameter is bound when the query opens. ReabreSQL runs the same statement again and
    // sees the row inserted since.
    AbreSQL(q, "SELECT * FROM Tcontato WHERE Tcontato >= :DE", {{"DE", 0}});
    EXPECT_EQ(q.RecordCount(), 0);
    ExecutaSQL(*sessao, "INSERT INTO Tcontato (Tcontato, Descricao) VALUES (3, 'EMAIL')", sessao->TbTcontato);
    ReabreSQL(q);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q["Descricao"].AsString(), "EMAIL");
}

TEST_F(SqlHelpers, WorkTablesAreNamedPerUserAndWorkstationAndLeaveNothingBehind) {
    addUser(7, "RECEPCAO", "", "U");
    addUser(8, "MEDICO", "", "U");
    logAs("RECEPCAO");
    // The expected name is built from the prefix, the user's code 7 and the host name.
    const QString host = db::workTableName("tf_", 7, QSysInfo::machineHostName());
    EXPECT_EQ(NomeTabelaTemporaria(*sessao, "tf_"), host);
    EXPECT_TRUE(host.startsWith("tf_7_"));

    db::Table tf;
    QString nome;
    ApagaTabelaTemporaria(tf, nome);  // never built: nothing to drop, nothing thrown
    nome = CriaTabelaTemporaria(*sessao, tf, "tf_");
    tf.Open();
    tf.Append();
    tf["CodCli"].SetAsInteger(1);
    tf["CodFunc"].SetAsInteger(2);
    tf.Post();
    // A table left behind by an earlier run is replaced, empty.
    nome = CriaTabelaTemporaria(*sessao, tf, "tf_");
    tf.Open();
    EXPECT_EQ(tf.RecordCount(), 0);

    logAs("MEDICO");
    db::Table outro;
    QString nomeOutro = CriaTabelaTemporaria(*sessao, outro, "tf_");
    // The work table name includes the logged-in user, so MEDICO gets a different one.
    EXPECT_NE(nomeOutro, nome) << "two users never share a work table";

    ApagaTabelaTemporaria(tf, nome);
    ApagaTabelaTemporaria(outro, nomeOutro);
    // Dropping a work table also clears the caller's name for it.
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_FALSE(sessao->Banco().tableExists(host));
    // An unknown prefix is refused with an engine error.
    EXPECT_THROW(CriaTabelaTemporaria(*sessao, tf, "zz_"), db::EngineError);
}

TEST_F(SqlHelpers, EngineHelpers) {
    // The alias directory is the data folder with a trailing slash.
    EXPECT_EQ(DiretorioAlias(*sessao), temp.data() + "/");
    sessao->TbTcontato.Open();
    // LANGDRIVER is accepted and the table stays open; BLOCKSIZE returns false.
    EXPECT_TRUE(AlteraOpcaoTabela(sessao->TbTcontato, "LANGDRIVER", "intl850"));
    EXPECT_TRUE(sessao->TbTcontato.Active());
    EXPECT_FALSE(AlteraOpcaoTabela(sessao->TbTcontato, "BLOCKSIZE", "4096"));
}

}  // namespace

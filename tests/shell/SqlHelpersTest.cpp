// The statement helpers on the main window's QryAux, the engine helpers and the per-user work tables.
#include <QSysInfo>

#include "PrincFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "shell/EngineHelpers.h"
#include "shell/SqlHelpers.h"

namespace {

using namespace shell;

// Each helper's output is compared with the exact text it must put into a statement. Blank text
// and a blank number both become NULL, surrounding spaces inside text are kept, a decimal comma
// becomes a point, and a single quote inside text is doubled. RetiraAspas drops single quotes and
// backquotes instead.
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
    // A refusal throws db::EngineError instead of returning text. So a grouped number such as
    // "1.234,56", or text that carries a second statement, can never reach a statement at all.
    EXPECT_THROW(NumeroSQL("1.234,56"), db::EngineError) << "grouped numbers are refused, not spliced";
    EXPECT_THROW(NumeroSQL("1; DELETE FROM Usuarios"), db::EngineError);

    // A one-field in-memory data set gives DataSQL a real date field. Its appended row starts
    // without a date, which with "1" comes out as NULL.
    db::MemDataSet m;
    m.AddField("Dta", db::FieldType::Date);
    m.CreateDataSet();
    m.Append();
    EXPECT_EQ(DataSQL(m["Dta"], "1"), "NULL");
    m["Dta"].SetAsDate(QDate(2008, 3, 5));
    // With "1", the date 5 March 2008 comes out quoted as year-month-day, '2008-03-05'. With "2",
    // the same date gives empty text.
    EXPECT_EQ(DataSQL(m["Dta"], "1"), "'2008-03-05'");
    EXPECT_EQ(DataSQL(m["Dta"], "2"), "");
}

// contatos counts Tcontato rows through the window's database directly, not through QryAux, so
// counting never disturbs the query whose state is being checked.
class SqlHelpers : public PrincFixture {
protected:
    int contatos() {
        return frm->Banco().select("SELECT count(*) FROM Tcontato").rows.first().first().toInt();
    }
    // This is the state every helper must leave QryAux in, after success and after failure alike:
    // closed, attached to DBVesk2008 again, and holding no statement text.
    void expectQryAuxAtRest() {
        EXPECT_FALSE(frm->QryAux.Active());
        EXPECT_EQ(frm->QryAux.DatabaseName(), &frm->DBVesk2008);
        EXPECT_TRUE(frm->QryAux.SQL.isEmpty());
    }
};

TEST_F(SqlHelpers, ExecutaSQLRunsInTheTablesTransactionAndAlwaysPutsQryAuxBack) {
    // The transaction is opened on DBConecDBVesk before the insert. The rollback further down then
    // removes the row only if ExecutaSQL really ran inside that connection's transaction, which
    // TbTcontato ties it to.
    frm->DBConecDBVesk.StartTransaction();
    ExecutaSQL(*frm, "INSERT INTO Tcontato (Tcontato, Descricao) VALUES (:COD, :DSC)", frm->TbTcontato,
               {{"COD", 1}, {"DSC", "x'); DELETE FROM Tcontato; --"}});
    expectQryAuxAtRest();
    EXPECT_EQ(contatos(), 1);
    EXPECT_EQ(frm->Banco().select("SELECT Descricao FROM Tcontato").rows.first().first().toString(),
              "x'); DELETE FROM Tcontato; --") << "a bound value is data, never SQL";
    frm->DBConecDBVesk.Rollback();
    EXPECT_EQ(contatos(), 0) << "the statement ran inside the connection's transaction";

    // A statement the engine rejects propagates as EngineError, and QryAux must still be put back
    // at rest.
    EXPECT_THROW(ExecutaSQL(*frm, "UPDATE NoSuchTable SET x = 1", frm->TbTcontato), db::EngineError);
    expectQryAuxAtRest();
}

TEST_F(SqlHelpers, ExisteSQLAnswersOrEndsTheOperationWithItsMessage) {
    const QString sql = "SELECT 1 FROM Tcontato WHERE Tcontato = :COD";
    // With no matching row, ExisteSQL returns false and shows nothing, whatever message it is
    // given.
    EXPECT_FALSE(ExisteSQL(*frm, sql, "ainda existe", {{"COD", 7}}));
    ExecutaSQL(*frm, "INSERT INTO Tcontato (Tcontato, Descricao) VALUES (7, 'FONE')", frm->TbTcontato);
    // With a match and an empty message, it simply returns true.
    EXPECT_TRUE(ExisteSQL(*frm, sql, "", {{"COD", 7}}));
    addUser(7, "RECEPCAO", "", "U");
    logAs("RECEPCAO");
    // With a match, a message and a logged user, the box reads the user's name, ", ", then the
    // message. After the box, ui::Abort ends the operation.
    messages.expectInfo("RECEPCAO, operação abortada. Ainda existem Empresas com este Agente.");
    EXPECT_THROW(ExisteSQL(*frm, sql, "operação abortada. Ainda existem Empresas com este Agente.", {{"COD", 7}}),
                 ui::Abort);
    EXPECT_EQ(messages.pending(), 0);
    expectQryAuxAtRest();
}

TEST_F(SqlHelpers, AbreSQLAndReabreSQLReadTheCurrentRows) {
    db::Query q(&frm->DBConecDBVesk);
    // AbreSQL opens a separate db::Query on the connection with its bound parameter. ReabreSQL
    // reruns the same statement and values, so a row inserted in between shows up.
    AbreSQL(q, "SELECT * FROM Tcontato WHERE Tcontato >= :DE", {{"DE", 0}});
    EXPECT_EQ(q.RecordCount(), 0);
    ExecutaSQL(*frm, "INSERT INTO Tcontato (Tcontato, Descricao) VALUES (3, 'EMAIL')", frm->TbTcontato);
    ReabreSQL(q);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q["Descricao"].AsString(), "EMAIL");
}

TEST_F(SqlHelpers, WorkTablesAreNamedPerUserAndWorkstationAndLeaveNothingBehind) {
    addUser(7, "RECEPCAO", "", "U");
    addUser(8, "MEDICO", "", "U");
    logAs("RECEPCAO");
    // The expected name is built from the prefix, the logged user's code 7 and this machine's host
    // name, so the check holds on any machine. It starts "tf_7_".
    const QString host = db::workTableName("tf_", 7, QSysInfo::machineHostName());
    EXPECT_EQ(NomeTabelaTemporaria(*frm, "tf_"), host);
    EXPECT_TRUE(host.startsWith("tf_7_"));

    db::Table tf;
    QString nome;
    // Dropping with an empty name and a table that was never created is a no-op.
    ApagaTabelaTemporaria(tf, nome);  // never built: nothing to drop, nothing thrown
    nome = CriaTabelaTemporaria(*frm, tf, "tf_");
    tf.Open();
    tf.Append();
    tf["CodCli"].SetAsInteger(1);
    tf["CodFunc"].SetAsInteger(2);
    tf.Post();
    // A table left behind by an earlier run is replaced, empty.
    nome = CriaTabelaTemporaria(*frm, tf, "tf_");
    tf.Open();
    EXPECT_EQ(tf.RecordCount(), 0);

    logAs("MEDICO");
    db::Table outro;
    // MEDICO has code 8, so the same prefix yields a different table.
    QString nomeOutro = CriaTabelaTemporaria(*frm, outro, "tf_");
    EXPECT_NE(nomeOutro, nome) << "two users never share a work table";

    // Dropping also clears the name variable it was given, and afterwards the table is gone from
    // the database.
    ApagaTabelaTemporaria(tf, nome);
    ApagaTabelaTemporaria(outro, nomeOutro);
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_FALSE(frm->Banco().tableExists(host));
    // The "zz_" prefix, unlike "tf_", is refused with EngineError rather than producing a table.
    EXPECT_THROW(CriaTabelaTemporaria(*frm, tf, "zz_"), db::EngineError);
}

TEST_F(SqlHelpers, EngineHelpers) {
    // DiretorioAlias is the data folder with a trailing slash.
    EXPECT_EQ(DiretorioAlias(*frm), temp.data() + "/");
    frm->TbTcontato.Open();
    // Changing LANGDRIVER succeeds and leaves the table open. BLOCKSIZE is refused with false, not
    // with an exception.
    EXPECT_TRUE(AlteraOpcaoTabela(frm->TbTcontato, "LANGDRIVER", "intl850"));
    EXPECT_TRUE(frm->TbTcontato.Active());
    EXPECT_FALSE(AlteraOpcaoTabela(frm->TbTcontato, "BLOCKSIZE", "4096"));
}

}  // namespace

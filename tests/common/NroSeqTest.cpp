// Record numbers drawn from the counter table: consecutive numbers, the retry question on a locked counter
// (and on another session's edit of it), giving up, a failed attempt that must read the counter again,
// numbers kept through the caller's rollback, and two processes drawing at once.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "RecusaEscrita.h"
#include "RespostasComGancho.h"
#include "TempFolders.h"
#include "common/CommonTables.h"
#include "common/Mensagens.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ScriptedMessages.h"
#include "common/NroSeq.h"
#include "programa/ProgramSchema.h"

namespace {

void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }

const QString Retry = QStringLiteral("ANA, Não foi possível gerar o Nº do registro. Tenta Novamente ?");
const QString RetryTake = QStringLiteral("ANA, Não foi possível gerar o Nº do registro. Tenta novamente ?");
const QString Missing = QStringLiteral("ANA, Operação Abortada. Não foi possível gerar o Nº do registro. Verifique !");

// Answers Yes to every retry question after a short pause, as a patient user would.
class SempreSim : public ui::Messages {
public:
    void info(const QString&, const QString& text) override { fail(QStringLiteral("unexpected box: ") + text); }
    void error(const QString&, const QString& text) override { fail(QStringLiteral("unexpected error: ") + text); }
    bool question(const QString&, const QString&) override {
        QThread::msleep(2);
        return true;
    }
};

class NroSeq : public ::testing::Test {
protected:
    void SetUp() override {
        schema.setVersion(programa::VersaoEsquema);
        schema.add(common::tables());
        schema.addRows(common::firstRows());
        database = open("test");
        TbNroSeq = std::make_unique<db::Table>(&database->connection(QStringLiteral("DBVesk2008")));
        TbNroSeq->Name = QStringLiteral("TbNroSeq");
        TbNroSeq->SetTableName(QStringLiteral("NroSeq.db"));
        // A new user row stands for any caller's row being inserted.
        usuarios = std::make_unique<db::Table>(&database->connection(QStringLiteral("ConecDBVesk")));
        usuarios->SetTableName(QStringLiteral("Usuarios.db"));
        usuarios->Open();
    }
    void TearDown() override {
        usuarios.reset();
        TbNroSeq.reset();
        database->closeAll();
    }
    std::unique_ptr<db::Database> open(const QString& label) {
        return db::Database::open({folders.data(), &schema, label});
    }
    int stored(const QString& campo) {
        return database->select("SELECT Codigo FROM NroSeq WHERE Campo = ?", {campo}).rows.first().first().toInt();
    }
    qint64 rowOf(const QString& campo) {
        return database->select("SELECT rowid FROM NroSeq WHERE Campo = ?", {campo}).rows.first().first().toLongLong();
    }
    common::Contadores contadores() { return {*TbNroSeq, msg}; }

    TempFolders folders;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> TbNroSeq;
    std::unique_ptr<db::Table> usuarios;
    ui::ScriptedMessages scripted{&fail};
    RespostasComGancho messages{scripted};
    common::Mensagens msg{messages, [] { return QStringLiteral("ANA"); }};
};

}  // namespace

TEST_F(NroSeq, DrawsConsecutiveNumbersIntoTheRowAndShowsTheNextWithoutTakingIt) {
    usuarios->Append();
    EXPECT_TRUE(common::GeraNroSeq(contadores(), *usuarios, QStringLiteral("CodUsuario")));
    EXPECT_EQ((*usuarios)["CodUsuario"].AsInteger(), 1);
    usuarios->Cancel();  // the number stays taken: a gap, never a repeat
    EXPECT_EQ(stored("CodUsuario"), 1);

    // Shown twice, the next number is the same and nothing is reserved.
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodUsuario"), false), 2);
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodUsuario"), false), 2);
    EXPECT_EQ(stored("CodUsuario"), 1);
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodUsuario"), true), 2);
    EXPECT_EQ(stored("CodUsuario"), 2);
    // Counters start where the first rows of their catalogs end.
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodRisco"), false), 6);
    // The shown number follows numbers another workstation took meanwhile.
    auto other = open("other");
    other->exec("UPDATE NroSeq SET Codigo = 9 WHERE Campo = 'CodUsuario'");
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodUsuario"), false), 10);
    EXPECT_EQ(scripted.boxes().size(), 0);
}

TEST_F(NroSeq, MissingCounterEndsTheSaveAndNeverHandsOutZero) {
    usuarios->Append();
    // A field of the row that no counter numbers.
    scripted.expectInfo(Missing);
    EXPECT_THROW(common::GeraNroSeq(contadores(), *usuarios, QStringLiteral("CodCredenciada")), ui::Abort);
    EXPECT_TRUE((*usuarios)["CodCredenciada"].IsNull());
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodNada"), false), 0);
    scripted.expectInfo(Missing);
    EXPECT_THROW(common::NroSeqAtual(contadores(), QStringLiteral("CodNada"), true), ui::Abort);
    // A misspelt target field costs no number.
    EXPECT_THROW(common::GeraNroSeq(contadores(), *usuarios, QStringLiteral("CodUsuarioX")), db::EngineError);
    EXPECT_EQ(stored("CodUsuario"), 0);
    EXPECT_EQ(scripted.pending(), 0);
}

TEST_F(NroSeq, LockedCounterAsksAgainUntilFreeAndGivingUpAbortsWithoutANumber) {
    auto other = open("other");
    other->lockRow("NroSeq", rowOf("CodUsuario"));

    // Given up: the caller's row gets no code and the counter does not move.
    usuarios->Append();
    scripted.expectQuestion(false, Retry);
    EXPECT_THROW(common::GeraNroSeq(contadores(), *usuarios, QStringLiteral("CodUsuario")), ui::Abort);
    EXPECT_TRUE((*usuarios)["CodUsuario"].IsNull());
    scripted.expectQuestion(false, RetryTake);
    EXPECT_THROW(common::NroSeqAtual(contadores(), QStringLiteral("CodUsuario"), true), ui::Abort);
    EXPECT_EQ(stored("CodUsuario"), 0);
    EXPECT_NE(TbNroSeq->State(), db::dsEdit);

    // Asked twice while the other workstation holds it; it lets go during the second box.
    int asked = 0;
    messages.antesDaPergunta = [&](const QString&) {
        if (++asked == 2)
            other->releaseRow("NroSeq", rowOf("CodUsuario"));
    };
    scripted.expectQuestion(true, Retry).expectQuestion(true, Retry);
    EXPECT_TRUE(common::GeraNroSeq(contadores(), *usuarios, QStringLiteral("CodUsuario")));
    EXPECT_EQ((*usuarios)["CodUsuario"].AsInteger(), 1);
    EXPECT_EQ(stored("CodUsuario"), 1);
    EXPECT_EQ(scripted.pending(), 0);
}

TEST_F(NroSeq, ARepeatedAttemptReadsTheCounterAgainInsteadOfAddingToTheFailedOne) {
    // The first attempt is refused by the engine; meanwhile the counter on disk moved on (another
    // workstation's numbers). Adding 1 to the refused attempt's value would hand out 1 again, or 2, numbers
    // already taken; the retry starts from the row as stored and gives 41.
    database->exec("UPDATE NroSeq SET Codigo = 0 WHERE Campo = 'CodCli'");
    teste::RecusaEscrita(*database, "recusa_contador", "BEFORE UPDATE", "NroSeq", "write failed");
    messages.antesDaPergunta = [&](const QString&) {
        teste::RemoveRecusa(*database, "recusa_contador");
        database->exec("UPDATE NroSeq SET Codigo = 40 WHERE Campo = 'CodCli'");
    };
    scripted.expectQuestion(true, RetryTake);
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodCli"), true), 41);
    EXPECT_EQ(stored("CodCli"), 41);
    EXPECT_NE(TbNroSeq->State(), db::dsEdit);
    EXPECT_EQ(scripted.pending(), 0);
}

TEST_F(NroSeq, ANumberStaysTakenWhenTheCallersTransactionRollsBack) {
    db::Connection& conec = database->connection(QStringLiteral("ConecDBVesk"));
    for (const bool retira : {false, true}) {
        SCOPED_TRACE(retira ? "NroSeqAtual" : "GeraNroSeq");
        const int antes = stored("CodUsuario");
        conec.StartTransaction();
        usuarios->Append();
        const int numero = retira ? common::NroSeqAtual(contadores(), QStringLiteral("CodUsuario"), true)
                                  : (common::GeraNroSeq(contadores(), *usuarios, QStringLiteral("CodUsuario")),
                                     (*usuarios)["CodUsuario"].AsInteger());
        EXPECT_EQ(numero, antes + 1);
        usuarios->Cancel();
        conec.Rollback();
        // A gap, never a repeat: the counter is outside the connection's transaction.
        EXPECT_EQ(stored("CodUsuario"), antes + 1);
        EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodUsuario"), false), antes + 2);
    }
    EXPECT_EQ(scripted.boxes().size(), 0);
}

TEST_F(NroSeq, AnEditOfTheCounterInAnotherSessionHoldsTheDrawUntilItIsPosted) {
    // Another workstation's parameters form has the last invoice number in edit; its user types 500.
    auto other = open("other");
    db::Table parametros(&other->connection(QStringLiteral("DBVesk2008")));
    parametros.SetTableName(QStringLiteral("NroSeq.db"));
    parametros.Open();
    ASSERT_TRUE(parametros.FindKey({QStringLiteral("CodNF")}));
    parametros.Edit();
    parametros["Codigo"].SetAsInteger(500);

    // Asked once while the row is held; the other posts during the box, and the retry starts from 500.
    messages.antesDaPergunta = [&](const QString&) { parametros.Post(); };
    scripted.expectQuestion(true, RetryTake);
    EXPECT_EQ(common::NroSeqAtual(contadores(), QStringLiteral("CodNF"), true), 501);
    EXPECT_EQ(stored("CodNF"), 501);
    EXPECT_EQ(scripted.pending(), 0);
    parametros.Close();
}

TEST_F(NroSeq, TwoProcessesDrawingAtOnceNeverShareANumber) {
    const QString out = folders.root() + "/worker.txt";
    const QString asked = folders.root() + "/asked";
    const int each = 30;

    // This workstation holds the counter while the other starts, so the other meets the lock and its
    // retry question at least once.
    TbNroSeq->Open();
    ASSERT_TRUE(TbNroSeq->FindKey({QStringLiteral("CodCli")}));
    TbNroSeq->Edit();
    QProcess worker;
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.start(QStringLiteral(NROSEQ_WORKER), {folders.data(), QString::number(each), out, asked});
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(asked) && worker.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(asked)) << "the other process never met the locked counter";
    TbNroSeq->Cancel();

    // Both draw now; this one also answers Yes to every retry question, as often as the race asks it.
    SempreSim sim;
    common::Mensagens msgSim(sim, [] { return QStringLiteral("ANA"); });
    const common::Contadores meus{*TbNroSeq, msgSim};
    QList<int> mine;
    for (int i = 0; i < each; ++i)
        mine << common::NroSeqAtual(meus, QStringLiteral("CodCli"), true);
    ASSERT_TRUE(worker.waitForFinished(60000));
    ASSERT_EQ(worker.exitCode(), 0);

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<int> theirs;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty())
            theirs << line.toInt();
    ASSERT_EQ(theirs.size(), each);
    QSet<int> all;
    for (int n : mine + theirs)
        all.insert(n);
    EXPECT_EQ(all.size(), 2 * each) << "a number was handed out twice";
    for (int n = 1; n <= 2 * each; ++n)
        EXPECT_TRUE(all.contains(n)) << n << " missing";
    EXPECT_EQ(stored("CodCli"), 2 * each);
}

// A disk that fills in the middle of an action (a worker process stands for that workstation): its commit, or one
// of its writes and then its rollback, is refused. Nothing of the action may be saved afterwards, nor any later save
// be lost: once there is room, what another workstation reads holds the later save and nothing of the failed action,
// and nothing stays held; meanwhile every write of that workstation is refused with the disk's words. The same for a
// server that refuses the commit, or ends the connection at it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <memory>

#include "DiscoCheio.h"
#include "EngineFixture.h"
#include "QStringPrinter.h"
#include "WorkerProcess.h"
#include "platform/db/Errors.h"

namespace {

// How the disk refuses. Cheio: a full disk (on the file, this worker's files may not grow; on a server, its disk
// full); Pequeno: the data folder on a small file system of its own, filled to the last byte (where this process
// may mount one); RecusaNoCommit: a server refusing the commit itself (a check at the commit); Encerrada: a server
// ending the connection at the commit.
enum class Disco { Cheio, Pequeno, RecusaNoCommit, Encerrada };

struct CasoDisco {
    const char* nome;
    Disco disco;
    const char* onde;    // "commit" or "write"
    const char* depois;  // "save", "close", "retry", "idle", "closefull"; "none": the session ends at the commit
};

void PrintTo(const CasoDisco& c, std::ostream* os) { *os << c.nome; }

class FullDisk : public EngineFixture, public ::testing::WithParamInterface<CasoDisco> {
protected:
    void SetUp() override {
        const Disco d = GetParam().disco;
        if (!onServer() && (d == Disco::RecusaNoCommit || d == Disco::Encerrada))
            GTEST_SKIP() << "the file engine has no check that runs at the commit, nor a connection to end";
        // A full disk on the file engine is the worker's own (its files may not grow), except on a small file system.
        disco_ = std::make_unique<teste::DiscoCheio>(
            d == Disco::Pequeno ? teste::DiscoCheio::Modo::Pequeno : teste::DiscoCheio::Modo::Limite, folders.data());
        if (const std::string porque = disco_->Indisponivel(); !porque.empty())
            GTEST_SKIP() << porque;
        database = db::Database::open({folders.data(), &schema, "outra@estacao"});
        addClient(1, "ANTES");
        addClient(2, "SEGUNDO");
        if (d == Disco::Cheio)
            disco_->PreparaServidor(*database, {"CLIENTES"});
        else if (d != Disco::Pequeno)
            recusaNoCommit(d);
    }
    void TearDown() override {
        if (disco_)
            disco_->Libera();
        database.reset();
        disco_.reset();
    }

    // A server's check at the commit of the layer's transactions, switched by one row: it refuses the commit, or
    // ends the connection there.
    void recusaNoCommit(Disco d) {
        database->exec("CREATE TABLE vesk_recusa(ativa integer)");
        database->exec("INSERT INTO vesk_recusa(ativa) VALUES(0)");
        const QString acao = d == Disco::Encerrada ? "PERFORM pg_terminate_backend(pg_backend_pid());"
                                                   : "RAISE EXCEPTION 'recusado no commit';";
        database->exec(QString("CREATE FUNCTION vesk_recusa_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "IF (SELECT ativa FROM vesk_recusa) = 1 THEN %1 END IF; RETURN NULL; END $$")
                           .arg(acao));
        database->exec("CREATE CONSTRAINT TRIGGER vesk_recusa AFTER DELETE ON _tx DEFERRABLE INITIALLY DEFERRED "
                       "FOR EACH ROW EXECUTE FUNCTION vesk_recusa_f()");
    }

    // The worker limits its own files; the test fills or frees the rest.
    bool limite() const { return GetParam().disco == Disco::Cheio && !onServer(); }
    void enche() {
        if (GetParam().disco == Disco::RecusaNoCommit || GetParam().disco == Disco::Encerrada)
            database->exec("UPDATE vesk_recusa SET ativa = 1");
        else if (!limite())
            disco_->Enche();
    }
    void libera() {
        if (GetParam().disco == Disco::RecusaNoCommit || GetParam().disco == Disco::Encerrada)
            database->exec("UPDATE vesk_recusa SET ativa = 0");
        else if (!limite())
            disco_->Libera();
    }

    QString sinal(const QString& nome) const { return folders.root() + "/" + nome; }
    bool aguarda(Worker& w, const QString& nome) { return w.waitFor(sinal(nome)); }
    QHash<QString, QString> recusas() {
        QFile f(sinal("recusas"));
        f.open(QIODevice::ReadOnly);
        QHash<QString, QString> out;
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (const int i = linha.indexOf('='); i > 0)
                out.insert(QString::fromUtf8(linha.left(i)), QString::fromUtf8(linha.mid(i + 1)));
        return out;
    }

    // The refusal of this disk: a full one's (the engine's words), or the server's at the commit.
    void esperaRecusaDoDisco(const QString& recusa) {
        if (GetParam().disco == Disco::Cheio || GetParam().disco == Disco::Pequeno)
            EXPECT_TRUE(disco_->Recusa(recusa)) << recusa.toStdString();
        else
            EXPECT_FALSE(recusa.isEmpty());
    }

    // Nothing of the failed action, the later save, and nothing held: another workstation changes the rows at once.
    void esperaSoOQueFoiGravado() {
        const QString depois = GetParam().depois;
        const bool refeita = depois == "retry";
        const bool salvou = depois == "save" || depois == "close";
        EXPECT_EQ(nameOf(10), refeita ? "FALHOU" : "<none>");
        EXPECT_EQ(count("CLIENTES WHERE CodCli = 10"), refeita ? 1 : 0);
        EXPECT_EQ(nameOf(1), refeita ? "ALTERADO" : "ANTES");
        EXPECT_EQ(nameOf(2), refeita ? "<none>" : "SEGUNDO");
        EXPECT_EQ(nameOf(20), salvou ? "DEPOIS" : "<none>");
        EXPECT_EQ(count("_tx"), 0);
        EXPECT_EQ(count("_journal"), 0);
        EXPECT_EQ(count("_locks"), 0);
        EXPECT_EQ(count("_recovery"), 0);
        try {
            database->lockRow("CLIENTES", rowOf(1));
            database->updateRow("CLIENTES", rowOf(1), {"Cidade"}, {"LIVRE"});
            if (!refeita)
                database->deleteRow("CLIENTES", rowOf(2));
        } catch (const db::EngineError& e) {
            ADD_FAILURE() << "held: " << e.message().toStdString();
        }
    }

    std::unique_ptr<teste::DiscoCheio> disco_;
};

TEST_P(FullDisk, NothingOfTheRefusedActionIsEverSavedAndNoLaterSaveIsLost) {
    const CasoDisco& caso = GetParam();
    Worker w(QStringLiteral(FULL_DISK_WORKER),
             {folders.data(), folders.root(), limite() ? "limit" : "outside", caso.onde, caso.depois});
    ASSERT_TRUE(aguarda(w, "acao"));
    const qint64 pid = w.pid();
    enche();
    writeFile(sinal("cheio"), "ok");
    ASSERT_TRUE(aguarda(w, "recusado"));
    const QHash<QString, QString> r = recusas();

    if (caso.disco == Disco::Encerrada) {
        // The session ended with its transaction: whoever meets its rows undoes it, as for a workstation that died.
        QFile perdida(sinal("recusas"));
        ASSERT_TRUE(perdida.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(perdida.readAll()), "perdida emTransacao=0") << "a connection the server ended claims no transaction";
        EXPECT_TRUE(w.finish());
        Worker::waitForServerToSeeItGone(pid);
        libera();
        database->recoverDeadSessions();
        esperaSoOQueFoiGravado();
        return;
    }
    esperaRecusaDoDisco(r.value("recusa"));
    if (QString(caso.onde) == "write")
        esperaRecusaDoDisco(r.value("desfazer"));
    EXPECT_EQ(r.value("emTransacao"), "0") << "a transaction whose end was refused is never carried on";
    // While the disk has no room every write of that workstation is refused, in the same words.
    EXPECT_EQ(r.value("depois"), r.value("recusa"));
    EXPECT_EQ(r.value("inicio"), r.value("recusa"));

    if (QString(caso.depois) == "closefull") {
        EXPECT_TRUE(w.finish());
        libera();
        database->recoverDeadSessions();  // the next start, or the first workstation to meet the rows
        esperaSoOQueFoiGravado();
        return;
    }
    libera();
    writeFile(sinal("livre"), "ok");
    if (QString(caso.depois) == "idle") {
        // No one asks anything of that workstation: its rows are free all the same once there is room.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000 && (nameOf(10) != "<none>" || count("_tx") > 0))
            QThread::msleep(20);
        esperaSoOQueFoiGravado();
        writeFile(sinal("fim"), "ok");
        EXPECT_TRUE(w.finish());
        return;
    }
    ASSERT_TRUE(aguarda(w, "feito"));
    if (QString(caso.depois) == "close") {
        EXPECT_TRUE(w.finish());  // the program closed: what it reported saved stays
        esperaSoOQueFoiGravado();
        return;
    }
    esperaSoOQueFoiGravado();
    writeFile(sinal("fim"), "ok");
    EXPECT_TRUE(w.finish());
}

// A commit the disk takes, followed by a checkpoint it refuses (the database file cannot grow): the commit is done,
// and is told so; its caller would otherwise undo it, or tell a user it was not saved.
class FullDiskAfterCommit : public EngineFixture {};

TEST_F(FullDiskAfterCommit, ACheckpointTheDiskRefusesAfterACommitLeavesTheCommitDoneAndTold) {
    if (onServer())
        GTEST_SKIP() << "the file engine's own checkpoint";
    database->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) "
                   "INSERT INTO Lancto(CodLanc, Valor, Taxa, Peso) SELECT i, i, i * 3, i * 7 FROM n");
    database.reset();  // the last session's close writes its log into the file
    Worker w(QStringLiteral(FULL_DISK_WORKER), {folders.data(), folders.root(), "checkpoint"});
    EXPECT_TRUE(w.finish());
    QFile saida(path("checkpoint"));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saida.readAll()), "ok");
    database = openSession();
    EXPECT_EQ(count("CLIENTES WHERE CodCli > 1000"), 30000);
    EXPECT_EQ(count("_tx"), 0);
    EXPECT_EQ(count("_journal"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Disk, FullDisk,
    ::testing::Values(CasoDisco{"CommitRefusedThenAnotherSave", Disco::Cheio, "commit", "save"},
                      CasoDisco{"CommitRefusedThenASaveAndTheClose", Disco::Cheio, "commit", "close"},
                      CasoDisco{"CommitRefusedThenTheActionAgain", Disco::Cheio, "commit", "retry"},
                      CasoDisco{"CommitRefusedThenNothing", Disco::Cheio, "commit", "idle"},
                      CasoDisco{"CommitRefusedThenTheCloseStillFull", Disco::Cheio, "commit", "closefull"},
                      CasoDisco{"WriteAndRollbackRefusedThenAnotherSave", Disco::Cheio, "write", "save"},
                      CasoDisco{"WriteAndRollbackRefusedThenASaveAndTheClose", Disco::Cheio, "write", "close"},
                      CasoDisco{"SmallDiskCommitRefusedThenASaveAndTheClose", Disco::Pequeno, "commit", "close"},
                      CasoDisco{"SmallDiskWriteRefusedThenTheActionAgain", Disco::Pequeno, "write", "retry"},
                      CasoDisco{"ServerRefusesTheCommitThenAnotherSave", Disco::RecusaNoCommit, "commit", "save"},
                      CasoDisco{"ServerRefusesTheCommitThenTheActionAgain", Disco::RecusaNoCommit, "commit", "retry"},
                      CasoDisco{"ServerEndsTheConnectionAtTheCommit", Disco::Encerrada, "commit", "none"}),
    [](const ::testing::TestParamInfo<CasoDisco>& info) { return std::string(info.param.nome); });

}  // namespace

// A workstation whose disk fills in the middle of an action, for the full-disk tests:
//   full_disk_worker <folder> <signals> <disk> <where> <after>
// <disk>  "limit": this process's files may not grow (RLIMIT_FSIZE), set and lifted here when the test says the disk
//         is full or has room again; "outside": the test fills and frees the disk itself (a small file system, the
//         server's disk, a server refusing the commit or ending the connection at it).
// <where> "commit": the action's writes go through and its commit is refused; "write": one of its writes is refused,
//         then its rollback.
// <after> what the clerk does once there is room: "save" another record; "close" after saving one; "retry" the same
//         action; "idle" nothing while the event loop runs; "closefull" closes while the disk is still full.
// The action, in a transaction on ConecDBVesk: client 10 "FALHOU" added, client 1 renamed "ALTERADO", client 2
// deleted. Each step waits for or leaves a file in <signals>: "acao" (the action written) -> the test's "cheio" ->
// the refusals, written to "recusas" -> "recusado" -> the test's "livre" -> the clerk's step -> "feito" -> the test's
// "fim". A connection the server ended writes "perdida" and whether it still claims a transaction to "recusas", and
// ends.
//   full_disk_worker <folder> <signals> checkpoint
// commits a large transaction (its log past the point where a commit checkpoints) while the database file may not
// grow: the commit goes through, the checkpoint after it cannot; writes "ok", or the commit's refusal, to
// "checkpoint".
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/resource.h>

#include "EngineTestSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace {

QString sinais;
bool limitado = false;

// No file of this process grows past `bytes`: past the first byte, every write of the engine is refused as on a
// full disk. SIGXFSZ ignored, a write past the bound fails instead of killing the process.
void limitaEm(rlim_t bytes) {
    rlimit limite{};
    ::getrlimit(RLIMIT_FSIZE, &limite);
    limite.rlim_cur = std::min(bytes, limite.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limite);
}
void limita(bool cheio) { limitaEm(cheio ? 1 : RLIM_INFINITY); }

// The signal files are written with room, whatever the disk of the data folder says.
void escreve(const QString& nome, const QByteArray& texto) {
    if (limitado)
        limita(false);
    QFile f(sinais + "/" + nome + ".tmp");
    f.open(QIODevice::WriteOnly);
    f.write(texto);
    f.close();
    QFile::rename(sinais + "/" + nome + ".tmp", sinais + "/" + nome);
    if (limitado)
        limita(true);
}

void espera(const QString& nome) {
    while (!QFile::exists(sinais + "/" + nome))
        QThread::msleep(5);
}

// The refusal's words, or empty when the statement went through.
template <class F>
QByteArray recusa(F&& passo) {
    try {
        passo();
        return {};
    } catch (const db::EngineError& e) {
        return e.message().toUtf8();
    }
}

void acao(db::Database& banco, db::Connection& c) {
    c.StartTransaction();
    banco.insertRow("CLIENTES", {"CodCli", "Nome"}, {10, "FALHOU"}, c.transaction());
    const qint64 um = banco.select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong();
    banco.lockRow("CLIENTES", um, c.transaction());
    banco.updateRow("CLIENTES", um, {"Nome"}, {"ALTERADO"}, c.transaction());
    const qint64 dois = banco.select("SELECT rowid FROM CLIENTES WHERE CodCli = 2").rows.first().first().toLongLong();
    banco.lockRow("CLIENTES", dois, c.transaction());
    banco.deleteRow("CLIENTES", dois, c.transaction());
}

// Another record saved as a dataset on the connection would: under whatever transaction it has.
void outroRegistro(db::Database& banco, db::Connection& c) {
    banco.insertRow("CLIENTES", {"CodCli", "Nome"}, {20, "DEPOIS"}, c.transaction());
}

int commitSemCheckpoint(const QString& pasta) {
    const db::Schema schema = enginetest::schema();
    auto banco = db::Database::open({pasta, &schema, "estacao@cheia"});
    db::Connection& c = banco->connection("ConecDBVesk");
    c.StartTransaction();
    banco->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                "INSERT INTO CLIENTES(CodCli, Nome) SELECT 1000 + i, 'CLIENTE NUMERO ' || i || ' DE UMA CARGA GRANDE' FROM n",
                {}, c.transaction());
    const qint64 arquivo = QFileInfo(banco->databaseFile()).size();
    const qint64 log = QFileInfo(banco->databaseFile() + "-wal").size();
    if (log * 3 / 2 >= arquivo) {
        escreve("checkpoint", "o log (" + QByteArray::number(log) + ") não cabe no arquivo (" + QByteArray::number(arquivo) + ")");
        return 3;
    }
    limitaEm(rlim_t(arquivo));
    const QByteArray r = recusa([&] { c.Commit(); });
    limita(false);
    escreve("checkpoint", r.isEmpty() ? QByteArray("ok") : r);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    sinais = args.at(2);
    ::signal(SIGXFSZ, SIG_IGN);
    if (args.at(3) == "checkpoint")
        return commitSemCheckpoint(args.at(1));
    if (args.size() < 6)
        return 2;
    const bool limite = args.at(3) == "limit";
    const QString onde = args.at(4), depois = args.at(5);
    const db::Schema schema = enginetest::schema();
    try {
        auto banco = db::Database::open({args.at(1), &schema, "estacao@cheia"});
        db::Connection& c = banco->connection("ConecDBVesk");
        acao(*banco, c);
        escreve("acao", "ok");
        espera("cheio");
        if (limite) {
            limitado = true;
            limita(true);
        }
        QByteArray recusas;
        try {
            if (onde == "commit") {
                recusas += "recusa=" + recusa([&] { c.Commit(); }) + '\n';
            } else {
                recusas += "recusa=" + recusa([&] { banco->insertRow("CLIENTES", {"CodCli", "Nome"}, {11, "X"}, c.transaction()); }) + '\n';
                recusas += "desfazer=" + recusa([&] { c.Rollback(); }) + '\n';
            }
        } catch (const db::ConnectionLost&) {
            escreve("recusas", "perdida emTransacao=" + QByteArray(c.InTransaction() ? "1" : "0"));
            escreve("recusado", "ok");
            return 0;
        }
        recusas += "emTransacao=" + QByteArray(c.InTransaction() ? "1" : "0") + '\n';
        recusas += "depois=" + recusa([&] { outroRegistro(*banco, c); }) + '\n';
        recusas += "inicio=" + recusa([&] { c.StartTransaction(); }) + '\n';
        escreve("recusas", recusas);
        if (depois == "closefull") {
            banco.reset();  // the program closed while the disk is still full
            escreve("recusado", "ok");
            return 0;
        }
        escreve("recusado", "ok");
        espera("livre");
        if (limite) {
            limitado = false;
            limita(false);
        }
        if (depois == "idle") {
            // Nothing is asked of the data: only the event loop runs, until the test has seen what it waits for.
            QTimer fim;
            QObject::connect(&fim, &QTimer::timeout, [&] {
                if (QFile::exists(sinais + "/fim"))
                    app.quit();
            });
            fim.start(20);
            app.exec();
            return 0;
        }
        if (depois == "retry") {
            acao(*banco, c);
            c.Commit();
        } else {
            outroRegistro(*banco, c);
        }
        if (depois == "close") {
            banco.reset();
            escreve("feito", "ok");
            return 0;
        }
        escreve("feito", "ok");
        espera("fim");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "full_disk_worker: %s\n", e.what());
        return 1;
    }
    return 0;
}

// Another workstation starting on the same data folder:
//   cadeia_worker <folder> <go> [<workstation> <log> [<n> <resume>]]
// opens the folder as the program does (its session named <workstation>, by default "OUTRA ESTACAO"), waits for the
// file <go> (so that several start together), then writes what a session's start writes of the billing chain
// (finance::LeCobrancasAnteriores) and ends. <log> gets a line as the start goes: "waiting for: <workstation>" when the
// workstation whose reading it waits for changes, "reading" at its own reading's first company, "paused" and "read";
// with <n>, its reading holds inside its unit the first time its count of done reaches n, until the file <resume> exists (or the
// process is ended outright there).
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <exception>

#include "finance/regras/RegistroCadeia.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "programa/ProgramSchema.h"

namespace {

void relata(const QString& arquivo, const QString& linha) {
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((linha + '\n').toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString estacao = args.value(3, QStringLiteral("OUTRA ESTACAO"));
    const QString relato = args.value(4);
    bool comPausa = false;
    const int pausa = args.value(5).toInt(&comPausa);
    const QString continua = args.value(6);
    try {
        const db::Schema schema = programa::ProgramSchema();
        auto database = db::Database::open({args.at(1), &schema, estacao});
        db::Connection& conexao = database->connection(QStringLiteral("ConecDBVesk"));
        conexao.open();
        for (int i = 0; i < 6000 && !QFile::exists(args.at(2)); ++i)
            QThread::msleep(5);
        QString aguardada;
        bool lendo = false;
        finance::LeituraNaAbertura leitura;
        leitura.progresso = [&](int feitas, int total) {
            if (!lendo)
                relata(relato, QStringLiteral("reading"));
            lendo = true;
            if (comPausa && feitas >= pausa && feitas < total) {
                comPausa = false;
                relata(relato, QStringLiteral("paused"));
                while (!QFile::exists(continua))
                    QThread::msleep(20);
            }
        };
        leitura.aguardando = [&](const QString& outra) {
            if (outra != aguardada)
                relata(relato, QStringLiteral("waiting for: ") + outra);
            aguardada = outra;
            return true;
        };
        finance::LeCobrancasAnteriores(conexao, leitura);
        if (lendo)
            relata(relato, QStringLiteral("read"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

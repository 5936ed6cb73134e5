// Another workstation starting on the same data folder:
//   cadeia_worker <folder> <go>
// opens the folder as the program does, waits for the file <go> (so that several start together), then writes
// what a session's start writes of the billing chain (finance::GuardaCadeiasAnteriores) and ends.
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <exception>

#include "finance/regras/RegistroCadeia.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    try {
        const db::Schema schema = programa::ProgramSchema();
        auto database = db::Database::open({args.at(1), &schema, "OUTRA ESTACAO"});
        db::Connection& conexao = database->connection(QStringLiteral("ConecDBVesk"));
        conexao.open();
        for (int i = 0; i < 6000 && !QFile::exists(args.at(2)); ++i)
            QThread::msleep(5);
        finance::GuardaCadeiasAnteriores(conexao);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

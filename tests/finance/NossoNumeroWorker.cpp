// A second workstation taking slip numbers from the same data folder:
//   nosso_numero_worker <folder> <count> <out> <started>
// takes <count> times the next nosso número of account 3, one per line in <out>, trying again after a short
// pause while the other process holds the account; <started> is left behind once it met the lock.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>

#include "finance/regras/ContadoresBanco.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    try {
        const db::Schema schema = programa::ProgramSchema();
        auto database = db::Database::open({args.at(1), &schema, "worker"});
        db::Table conta(&database->connection(QStringLiteral("DBVesk2008")));
        conta.SetTableName(QStringLiteral("CtaBanco.DB"));
        conta.Open();
        if (!conta.Locate(QStringLiteral("CodCtaInt"), {3}))
            return 3;
        QFile out(args.at(3));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
            return 4;
        QTextStream s(&out);
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i) {
            for (;;) {
                try {
                    s << finance::TomaNossoNumero(conta) << '\n';
                    break;
                } catch (const db::EngineError& e) {
                    if (e.kind() != db::EngineError::Kind::RecordLocked)
                        throw;
                    if (!QFile::exists(args.at(4))) {
                        QFile f(args.at(4));
                        f.open(QIODevice::WriteOnly);
                    }
                    QThread::msleep(1);
                }
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker: %s\n", e.what());
        return 1;
    }
}

// Another workstation editing a company on the same data folder:
//   edicao_empresa_worker <folder> <ready>
// puts company 1 in edit (its record lock) inside a transaction, leaves the file <ready> behind and holds the
// edit until its standard input closes; then cancels and rolls back.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    try {
        const db::Schema schema = programa::ProgramSchema();
        auto database = db::Database::open({args.at(1), &schema, "OUTRA ESTACAO"});
        db::Connection& v2 = database->connection(QStringLiteral("ConecDBVesk2"));
        db::Table clientes(&v2);
        clientes.SetTableName(QStringLiteral("CLIENTES.DB"));
        clientes.Open();
        if (!clientes.Locate(QStringLiteral("CodCli"), {1}))
            return 3;
        clientes.Edit();
        v2.StartTransaction();
        QFile pronto(args.at(2));
        if (!pronto.open(QIODevice::WriteOnly))
            return 4;
        pronto.close();
        std::string linha;
        while (std::getline(std::cin, linha)) {
        }
        clientes.Cancel();
        v2.Rollback();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

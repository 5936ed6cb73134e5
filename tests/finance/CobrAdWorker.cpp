// Another workstation editing a company's additional charge on the same data folder:
//   cobrad_worker <folder> <ready> <codcli>
// puts the company's first charge in edit (its record lock), leaves the file <ready> behind and holds the edit
// until its standard input closes; then cancels.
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
    if (args.size() < 4)
        return 2;
    try {
        const db::Schema schema = programa::ProgramSchema();
        auto database = db::Database::open({args.at(1), &schema, "OUTRA ESTACAO"});
        db::Table adicional(&database->connection(QStringLiteral("ConecDBVesk2")));
        adicional.SetTableName(QStringLiteral("CobrAd.DB"));
        adicional.Open();
        if (!adicional.Locate(QStringLiteral("CodCli"), {args.at(3).toInt()}))
            return 3;
        adicional.Edit();
        QFile pronto(args.at(2));
        if (!pronto.open(QIODevice::WriteOnly))
            return 4;
        pronto.close();
        std::string linha;
        while (std::getline(std::cin, linha)) {
        }
        adicional.Cancel();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

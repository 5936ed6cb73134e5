#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "QStringPrinter.h"
#include "SchemaTemplate.h"
#include "TempFolders.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"

// Readable failures: GoogleTest prints texts as they are.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

// A fresh data folder per test with a few tables shaped like the program's: companies, employees
// (compound key), exams (negative codes for services), a seven-part key and a price list.
inline db::Schema datasetSchema() {
    using db::TableDef;
    db::Schema s;
    s.add(TableDef("CLIENTES")
              .integer("CodCli")
              .text("Nome", 60)
              .text("Status", 1)
              .date("DtaCad")
              .money("VlrContrato")
              .key({"CodCli"})
              .index("Nome", {"Nome"}, TableDef::CaseInsensitive));
    s.add(TableDef("FUNCIONA")
              .integer("CodCli")
              .integer("CodFunc")
              .text("Nome", 60)
              .key({"CodCli", "CodFunc"})
              .index("CodCliNome", {"CodCli", "Nome"}, TableDef::CaseInsensitive));
    s.add(TableDef("EXAMES")
              .integer("CodExame")
              .text("Descricao", 60)
              .key({"CodExame"})
              .index("Descricao", {"Descricao"}, TableDef::CaseInsensitive));
    s.add(TableDef("CHAVE7")
              .text("K1", 10).text("K2", 10).text("K3", 10).text("K4", 10).text("K5", 10).text("K6", 10).text("K7", 10)
              .text("Obs", 20)
              .key({"K1", "K2", "K3", "K4", "K5", "K6", "K7"}));
    s.add(TableDef("USUPGTO")
              .smallint("CodUsuario")
              .integer("CodExame")
              .money("VlrInterno")
              .money("VlrExterno")
              .date("DtaCad")
              .key({"CodUsuario", "CodExame"}));
    return s;
}

class DataSetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        database = openFromSchemaTemplate({folders.data(), &schema, "test"}, QStringLiteral("datasets"));
        conn = &database->connection("ConecDBVesk");
    }
    void TearDown() override {
        if (database)  // a test that ended the session itself
            database->closeAll();
    }

    qint64 insert(const QString& table, const QStringList& fields, const QVariantList& values) {
        return database->insertRow(table, fields, values);
    }
    // The values of one field over the dataset, from its first row.
    static QStringList column(db::DataSet& ds, const QString& field) {
        QStringList out;
        ds.First();
        while (!ds.Eof()) {
            out << ds.FieldByName(field).AsString();
            ds.Next();
        }
        return out;
    }

    TempFolders folders;
    db::Schema schema = datasetSchema();
    std::unique_ptr<db::Database> database;
    db::Connection* conn = nullptr;
};

#include "platform/db/Collation.h"

inline int comparePtBrForTest(const QString& a, const QString& b) { return db::comparePtBr(a, b); }

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "EngineTestSchema.h"
#include "TempFolders.h"
#include "platform/db/Database.h"

// The refusal a user reads when the workstation `label` holds the row.
inline QString lockedBy(const char* label) {
    return QString::fromUtf8("Registro bloqueado por outro usuário (%1). Tente novamente em instantes.").arg(QLatin1String(label));
}

// A fresh data folder per test and a session (Database) opened on it; more sessions on the same folder
// stand for other workstations.
class EngineFixture : public ::testing::Test {
protected:
    std::unique_ptr<db::Database> openSession(const db::Schema* s = nullptr) {
        return db::Database::open({folders.data(), s ? s : &schema, "test"});
    }
    void SetUp() override { database = openSession(); }

    qint64 addClient(int cod, const QString& nome, db::TxId tx = 0, db::Database* on = nullptr) {
        return (on ? on : database.get())->insertRow("CLIENTES", {"CodCli", "Nome"}, {cod, nome}, tx);
    }
    QString nameOf(int cod, db::Database* on = nullptr) {
        const auto rs = (on ? on : database.get())->select("SELECT Nome FROM CLIENTES WHERE CodCli = ?", {cod});
        return rs.rows.isEmpty() ? QString("<none>") : rs.rows.first().first().toString();
    }
    // The row number of client `cod` (-1: none).
    qint64 rowOf(int cod) {
        const auto rs = database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod});
        return rs.rows.isEmpty() ? -1 : rs.rows.first().first().toLongLong();
    }
    // A file of the test's own folder (a worker's signals).
    QString path(const QString& name) const { return folders.root() + "/" + name; }
    int count(const QString& table, db::Database* on = nullptr) {
        return (on ? on : database.get())->select("SELECT count(*) FROM " + table).rows.first().first().toInt();
    }

    // The tests run on SQLite, and on a PostgreSQL server when scripts/test.sh names one.
    static bool onServer() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

    TempFolders folders;
    db::Schema schema = enginetest::schema();
    std::unique_ptr<db::Database> database;
};

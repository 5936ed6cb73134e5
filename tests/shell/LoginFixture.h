/*
 * Gives login tests a throwaway data folder whose database is built from the common tables and
 * first rows at the program's schema version, with a table object open on the users file. SetUp
 * must run before makeUser, which appends one row through that table and returns the code it gave.
 * TearDown drops the table before closing the database's connections. The credential checker is
 * built with a callback that records each delay it asks for in `waits` instead of sleeping, so
 * tests can assert the sequence of delays.
 */
#pragma once

#include <QDateTime>
#include <QHash>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <vector>

#include "QStringPrinter.h"
#include "FastPasswordHash.h"
#include "TempFolders.h"
#include "common/CommonTables.h"
#include "common/Credenciais.h"
#include "common/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "programa/ProgramSchema.h"

// A fresh data folder with the users table, users added through the dataset API with hashed passwords.
class UsersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        schema.setVersion(programa::VersaoEsquema);
        schema.add(common::tables());
        schema.addRows(common::firstRows());
        database = db::Database::open({folders.data(), &schema, "test"});
        TbUsuarioConect = std::make_unique<db::Table>(&database->connection(QStringLiteral("ConecDBVesk")));
        TbUsuarioConect->Name = QStringLiteral("TbUsuarioConect");
        TbUsuarioConect->SetTableName(QStringLiteral("Usuarios.db"));
        TbUsuarioConect->Open();
    }
    void TearDown() override {
        // Reset first, because the table was built on a connection owned by the database that
        // closeAll shuts.
        TbUsuarioConect.reset();
        database->closeAll();
    }

    static QString hashOf(const QString& senha) { return fastPasswordHash(senha); }

    // `senhaGravada` is what the Senha column holds: a hash, or (for the hand-written row) a clear text.
    int makeUser(const QString& usuario, const QString& senhaGravada, const QString& status = QStringLiteral("N")) {
        db::Table& t = *TbUsuarioConect;
        t.Append();
        // Pre-increment from 100, so the first user gets code 101 and each later one the next
        // number; the same value is returned to the caller.
        t[QStringLiteral("CodUsuario")].SetAsInteger(++lastCode);
        t[QStringLiteral("Usuario")].SetAsString(usuario);
        t[QStringLiteral("Senha")].SetAsString(senhaGravada);
        t[QStringLiteral("Nome")].SetAsString(QStringLiteral("Nome de ") + usuario);
        t[QStringLiteral("Status")].SetAsString(status);
        t[QStringLiteral("TipoUsuario")].SetAsString(QStringLiteral("U"));
        t.Post();
        return lastCode;
    }
    int makeUserWithPassword(const QString& usuario, const QString& senha, const QString& status = QStringLiteral("N")) {
        return makeUser(usuario, hashOf(senha), status);
    }
    QString currentUser() const { return (*TbUsuarioConect)[QStringLiteral("Usuario")].AsString(); }

    TempFolders folders;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> TbUsuarioConect;
    int lastCode = 100;

    // The waits the credential check asked for; nothing really sleeps.
    std::vector<std::chrono::milliseconds> waits;
    common::Credenciais credenciais{[this](std::chrono::milliseconds ms) { waits.push_back(ms); }};
};

#pragma once

#include <QString>

#include <memory>

#include "platform/db/Database.h"

// Opens a fixture's data folder as Database::open does. On the test server (VESK_TEST_PGHOST, scripts/test.sh)
// setting up a schema on an empty database takes hundreds of statements, so a fixture that opens the same
// schema for every test of a program opens it through here: the first test sets the schema up once on a
// database kept as a template (named after the program's build and `name`), and every folder's database is a
// copy of it. A test that opens further folders itself still starts those empty. On SQLite, a plain open.
std::unique_ptr<db::Database> openFromSchemaTemplate(const db::Database::Options& options, const QString& name);

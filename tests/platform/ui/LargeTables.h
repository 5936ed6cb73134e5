#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Table.h"

// The employees' table the large-grid tests browse.
namespace large_table {

inline QString nameAt(int k) { return QStringLiteral("NOME %1").arg(100000 + k); }

inline bool onServer() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

// FUNCIONA with `rows` employees: codes 1 to rows, the names (in lower case, indexed ignoring case) in another
// order than the codes, 7919 being prime to the row count.
inline void fill(db::Database& database, db::Table& tb, int rows) {
    tb.SetTableName(QStringLiteral("FUNCIONA"));
    tb.CreateTable(db::TableDef(QStringLiteral("FUNCIONA"))
                       .text(QStringLiteral("Nome"), 20)
                       .integer(QStringLiteral("CodFunc"))
                       .key({QStringLiteral("CodFunc")})
                       .index(QStringLiteral("Nome"), {QStringLiteral("Nome")}, db::TableDef::CaseInsensitive));
    database.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO FUNCIONA (CodFunc, Nome) SELECT i, 'nome ' || CAST(100000 + (i * 7919) % %1 AS TEXT) FROM n")
                      .arg(rows));
    // A server estimates from statistics, which its autovacuum gathers in time; here at once.
    if (onServer())
        database.exec(QStringLiteral("ANALYZE FUNCIONA"));
}

}  // namespace large_table

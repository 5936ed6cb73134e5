#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// The statements of the layer and of the program are written once, in the small SQLite dialect that
// docs/architecture.md allows above the layer. The PostgreSQL engine turns each into the server's dialect
// here, before it is prepared:
//   ?                           -> $1, $2, ... in order
//   x COLLATE PTBR / NOCASE     -> (vesk_fold(x)) COLLATE "C"; the other side of a comparison is folded too
//   a LIKE b [ESCAPE e]         -> vesk_fold(a) LIKE vesk_fold(b) ESCAPE e (ESCAPE '' when none: SQLite has
//                                  no escape character by default, PostgreSQL has '\')
//   a IS ?  / a IS NOT ?        -> null-safe equality that still uses an index on a
//   a IS b (b not NULL)         -> a IS NOT DISTINCT FROM b
//   ==                          -> =
//   ifnull(                     -> coalesce(
//   substr(                     -> vesk_substr( (SQLite's negative starts)
//   CAST(x AS REAL)             -> CAST(x AS double precision)
//   INSERT OR IGNORE INTO t ... -> INSERT INTO t ... ON CONFLICT DO NOTHING
//   INSERT OR REPLACE INTO t(c) -> INSERT INTO t(c) ... ON CONFLICT (key of t) DO UPDATE SET c=EXCLUDED.c
// Everything else passes unchanged: identifiers, strings and the rest of the statement are never rewritten.
struct PgStatement {
    QString sql;
    int parameters = 0;     // how many ? the statement had
    QString insertTable;    // the table of an INSERT (for RETURNING the row id), empty otherwise
    bool writes = false;    // INSERT, UPDATE or DELETE
};

// The key columns of a table, for INSERT OR REPLACE (asked of the server once per table).
using PgKeyColumns = std::function<QStringList(const QString& table)>;

PgStatement translateToPostgres(const QString& sqliteSql, const PgKeyColumns& keyColumns = {});

}  // namespace db

#pragma once

// A data folder as the release before row numbers were kept left it, made from a folder of this version: every
// table without its own number column (its next new row takes the highest number + 1, a deleted newest row's number
// included), each with its rows under their numbers, its indexes and triggers, and the folder's schema version and
// signature those of that release. For the tests and the benchmark of an older folder's first open.
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

#include "platform/db/SqliteFunctions.h"

namespace previouslayout {

inline void check(sqlite3* h, int rc, const QString& what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(h))).toStdString());
}

inline void run(sqlite3* h, const QString& sql) { check(h, sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), sql); }

inline QList<QStringList> rows(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    check(h, sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr), sql);
    QList<QStringList> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        out << row;
    }
    sqlite3_finalize(st);
    check(h, rc, sql);
    return out;
}

inline QString quoted(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

// The tables of the folder's file `file` (closed: no program has it open) as the previous release made them, but
// those named in `keep`.
inline void makePreviousLayout(const QString& file, const QStringList& keep = {}) {
    sqlite3* h = nullptr;
    check(h, sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), file);
    db::SqliteFunctionState state;
    db::registerSqliteFunctions(h, &state);
    try {
        run(h, "BEGIN IMMEDIATE");
        for (const QStringList& t : rows(h, "SELECT name FROM sqlite_master WHERE type='table' AND substr(name,1,1)<>'_' "
                                            "AND name NOT LIKE 'sqlite%' ORDER BY name")) {
            const QString table = t.first();
            if (keep.contains(table, Qt::CaseInsensitive))
                continue;
            QStringList definitions, names;
            bool numbered = false;
            for (const QStringList& c : rows(h, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(QString(table).replace('\'', "''")))) {
                if (c.at(0).compare("rowid", Qt::CaseInsensitive) == 0) {
                    numbered = true;
                    continue;
                }
                definitions << (quoted(c.at(0)) + ' ' + c.at(1)).trimmed();
                names << quoted(c.at(0));
            }
            if (!numbered)
                continue;
            const QList<QStringList> made =
                rows(h, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name='%1' AND type IN ('index','trigger') "
                                       "AND sql IS NOT NULL ORDER BY type, name").arg(QString(table).replace('\'', "''")));
            const QString cols = names.join(',');
            run(h, QStringLiteral("CREATE TEMP TABLE _anterior AS SELECT rowid AS _n, %1 FROM %2").arg(cols, quoted(table)));
            run(h, QStringLiteral("DROP TABLE %1").arg(quoted(table)));
            run(h, QStringLiteral("CREATE TABLE %1(%2)").arg(quoted(table), definitions.join(',')));
            run(h, QStringLiteral("INSERT INTO %1(rowid,%2) SELECT _n,%2 FROM temp._anterior ORDER BY _n").arg(quoted(table), cols));
            run(h, "DROP TABLE temp._anterior");
            for (const QStringList& m : made)
                run(h, m.first());
        }
        run(h, "INSERT OR REPLACE INTO _meta(key,value) VALUES('schema_version','2')");
        run(h, "INSERT OR REPLACE INTO _meta(key,value) VALUES('schema_signature','release-2')");
        run(h, "DELETE FROM _meta WHERE key='rownumbers_pending'");
        run(h, "COMMIT");
        run(h, "PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (...) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        throw;
    }
    sqlite3_close(h);
}

}  // namespace previouslayout

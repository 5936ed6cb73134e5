#pragma once

#include <QList>
#include <QString>

#include "platform/db/TableDef.h"

namespace db {

// All table declarations of the program (each subsystem adds its own), the rows a fresh data folder starts
// with, and the schema version. Opening a data folder creates missing tables, indexes and columns and
// writes the first rows of tables it creates; existing rows are never lost.
class Schema {
public:
    void add(const TableDef& table);  // a second declaration of one name is a programming error (throws)
    void add(const QList<TableDef>& tables);
    void addRows(const QList<SeedRow>& rows);

    const TableDef* table(const QString& name) const;  // case-insensitive; ".DB" suffix ignored
    const QList<TableDef>& tables() const { return tables_; }
    const QList<SeedRow>& firstRows() const { return rows_; }
    // Work-table declaration by prefix ("tf_"), for names such as "tf_7".
    const TableDef* workTableFor(const QString& name) const;

    int version() const { return version_; }
    void setVersion(int v) { version_ = v; }

private:
    QList<TableDef> tables_;
    QList<SeedRow> rows_;
    int version_ = 1;
};

// Strips a ".db" suffix (any case) and folder from a table name as the program spells it.
QString baseTableName(const QString& name);

// The name of a per-user work table: prefix + user code + "_" + workstation, e.g. "tf_7_recepcao1". The
// workstation keeps one user logged in on two machines from sharing a table; the name is the same from run
// to run, so a table left behind is found (and replaced or reused) by the next run. Only letters, digits and
// "_" survive, so the name is always a plain identifier.
QString workTableName(const QString& prefix, int userCode, const QString& workstation);

}  // namespace db

#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {

class Database;

// Rows written in bulk to a work table of this run (Database::runTableName, made by createTable from a
// work-table declaration). The rows are not journalled, as no write outside a logical transaction is, and
// the table's key triggers are left out where the engine can leave them out: they guard shared tables against
// statements that slip past a key, while this table is this run's alone and whoever fills it keeps its keys
// unique (a sequence, one row per key).
class WorkTableRows {
public:
    // `table` as it was made (not quoted); `columns`: the values each row gives, in order.
    WorkTableRows(Database& database, QString table, QStringList columns);

    // One row kept, a value per column (storage form or C++ values, as Database::exec takes them).
    void add(const QVariantList& row);
    qsizetype kept() const { return kept_; }
    // Writes the rows kept in one engine transaction, all or none, through one multi-row INSERT prepared
    // once and run again and again with the values bound straight; forgets them. The rows written.
    int write();
    // The rows of `select` (its columns in the order of `columns`), in one statement. The rows written.
    int insertSelect(const QString& select, const QVariantList& params = {});

private:
    QString storedName() const;
    QString insertInto() const;
    // Rows to a statement: a few hundred values, well inside any engine's bound on parameters.
    qsizetype rowsPerStatement() const;
    Database& database_;
    QString table_;
    QStringList columns_;
    // The values kept, in pages of whole statements each made to size once: a run keeps hundreds of thousands
    // of values, and one growing list copies them over and over as it grows and again to split off its tail.
    std::vector<QVariantList> pages_;
    qsizetype kept_ = 0;
};

}  // namespace db

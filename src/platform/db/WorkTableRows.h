#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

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
    qsizetype kept() const { return values_.size() / columns_.size(); }
    // Writes the rows kept in one engine transaction, all or none, through one multi-row INSERT prepared
    // once and run again and again with the values bound straight; forgets them. The rows written.
    int write();
    // The rows of `select` (its columns in the order of `columns`), in one statement. The rows written.
    int insertSelect(const QString& select, const QVariantList& params = {});

private:
    QString storedName() const;
    QString insertInto() const;
    Database& database_;
    QString table_;
    QStringList columns_;
    QVariantList values_;
};

}  // namespace db

#pragma once

#include <QString>

#include <optional>

#include "platform/db/DataSet.h"
#include "platform/db/TableDef.h"

namespace db {

class Connection;

// A stored table read through a key-seeking cursor: opening, scrolling and searching stay fast on large
// tables because only a page of rows around the current one is read. The name may be a bare name or a full
// path, with or without ".DB", in any case ("C:\\Dados\\tf_7.db" is table tf_7).
//
// Edit takes the row's record lock and re-reads it; Post writes through the connection's current
// transaction; Cancel releases the lock; Delete locks, then deletes.
//
//     db::Table TbClientes(&conec);
//     TbClientes.SetTableName("CLIENTES.DB");
//     TbClientes.SetIndexFieldNames("Nome");
//     TbClientes.Open();
class Table : public DataSet {
public:
    explicit Table(Connection* connection = nullptr);
    ~Table() override;

    Connection* DatabaseName() const { return connection_; }
    void SetDatabaseName(Connection* connection);  // only while closed
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& name);  // only while closed
    bool ReadOnly = false;

    QList<IndexDef> IndexDefs() const override;
    bool CanModify() const override;
    bool Exists() const;
    // Creates (or replaces) the table named TableName with the given fields and indexes; work tables of a
    // form are made this way. DeleteTable drops it; EmptyTable deletes every row.
    void CreateTable(const TableDef& definition);
    void DeleteTable();
    void EmptyTable();

    const TableDef* definition() const;  // while open, or when the connection knows the table

protected:
    std::unique_ptr<Cursor> makeCursor() override;
    void beforeOpenCursor() override;
    void afterCloseCursor() override;

private:
    void requireConnection() const;

    Connection* connection_;
    QString tableName_;
    std::optional<TableDef> def_;  // while open
};

}  // namespace db

/*
 * Table is a DataSet bound to a Connection and a table name, and every catalog lookup uses the
 * name reduced by baseTableName. On open, beforeOpenCursor checks the connection and name, opens
 * the connection, copies the table's definition into def_ and attaches the dataset; makeCursor
 * then builds a TableCursor from that copy, and afterCloseCursor drops the copy and detaches.
 * Creating, dropping and emptying the table go straight to the connection's database.
 */
#include "platform/db/Table.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSetPrivate.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "platform/db/TableCursor.h"

namespace db {

// The connection may be null; each operation that needs it calls requireConnection first.
Table::Table(Connection* connection) : connection_(connection) {}

// Closing here also detaches the dataset from its connection through afterCloseCursor.
Table::~Table() { Close(); }

void Table::requireConnection() const {
    if (!connection_)
        throw EngineError(QStringLiteral("%1: Missing DatabaseName property").arg(Name));
}

void Table::SetDatabaseName(Connection* connection) {
    // The definition copy and the cursor were built from the current connection, so a change is
    // refused while open.
    if (Active())
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(Name));
    connection_ = connection;
}

void Table::SetTableName(const QString& name) {
    if (Active())
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(Name));
    tableName_ = name;
}

// While open the copy taken at open is returned; otherwise the catalog is asked again on every
// call, and null comes back without a connection or a name.
const TableDef* Table::definition() const {
    if (def_)
        return &*def_;
    if (!connection_ || tableName_.isEmpty())
        return nullptr;
    return connection_->database().table(baseTableName(tableName_));
}

QList<IndexDef> Table::IndexDefs() const {
    const TableDef* def = definition();
    QList<IndexDef> out = def ? def->indexes() : QList<IndexDef>();
    // Indexes marked storageOnly are left out of the list callers see.
    out.removeIf([](const IndexDef& i) { return i.storageOnly; });
    return out;
}

bool Table::CanModify() const { return !ReadOnly && DataSet::CanModify(); }

bool Table::Exists() const {
    requireConnection();
    return connection_->database().tableExists(baseTableName(tableName_));
}

void Table::CreateTable(const TableDef& definition) {
    requireConnection();
    if (Active())
        Close();
    // Unlike DeleteTable, this opens the connection before it asks the database.
    connection_->open();
    connection_->database().createTable(definition.renamed(baseTableName(tableName_)));
}

void Table::DeleteTable() {
    requireConnection();
    if (Active())
        Close();
    connection_->database().dropTable(baseTableName(tableName_));
}

void Table::EmptyTable() {
    requireConnection();
    const TableDef* def = definition();
    if (!def)
        throw EngineError(messages::noSuchTable(tableName_), EngineError::Kind::NotFound);
    const QString name = def->name();
    // Double quotes in the name are doubled, so a"b becomes "a""b"; the delete runs in the
    // connection's current transaction.
    connection_->database().exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))),
                                 {}, connection_->transaction());
    // An open dataset is refreshed so it shows the emptied table.
    if (Active())
        Refresh();
}

void Table::beforeOpenCursor() {
    requireConnection();
    // A name of only whitespace is refused here, before the connection is opened.
    if (tableName_.trimmed().isEmpty())
        throw EngineError(QStringLiteral("%1: Missing TableName property").arg(Name));
    connection_->open();
    const TableDef* def = connection_->database().table(baseTableName(tableName_));
    if (!def)
        throw EngineError(messages::noSuchTable(tableName_), EngineError::Kind::NotFound);
    // makeCursor dereferences def_, so it must be set before the cursor is made.
    def_ = *def;
    // Attached only after the table is found, so a failed open leaves the connection without this
    // dataset.
    connection_->attach(this);
}

void Table::afterCloseCursor() {
    // Once it is cleared, definition() falls back to asking the catalog.
    def_.reset();
    if (connection_)
        connection_->detach(this);
}

std::unique_ptr<Cursor> Table::makeCursor() {
    auto cursor = std::make_unique<TableCursor>(*connection_, *def_, cursorSpec());
    // Every open checks the table's password, with the first page it reads (DataSet::Open reads it at once).
    if (!Active())
        cursor->checkPasswordOnFirstRead();
    return cursor;
}

}  // namespace db

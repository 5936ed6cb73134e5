#pragma once

#include <QString>

#include "platform/db/MemDataSet.h"

namespace db {

class Query;

// Caches a query's rows (often a join) in memory, keeps every edit, insert and delete in a change log and
// writes them to one base table with ApplyUpdates, in one engine transaction. Only the fields that the base
// table has are written; rows are found there by the key fields' original values. When the apply fails,
// EngineError is thrown, the base table is left as it was and every cached change is kept (retry or
// CancelUpdates).
//
//     CdsUsuPgto.SetSource(&QryUsuPgto);
//     CdsUsuPgto.Open();                    // opens the query and reads its rows
//     ...edit, post...
//     CdsUsuPgto.ApplyUpdates("UsuPgto", "CodUsuario;CodExame");
class ClientDataSet : public MemDataSet {
public:
    ClientDataSet();
    ~ClientDataSet() override;

    void SetSource(Query* query) { source_ = query; }
    Query* Source() const { return source_; }
    // The base table and key used by ApplyUpdates() without arguments.
    QString UpdateTable;
    QString UpdateKeyFields;

    int ChangeCount() const;
    void ApplyUpdates();
    void ApplyUpdates(const QString& baseTable, const QString& keyFields);
    void CancelUpdates();  // back to the rows as read

protected:
    void beforeOpenCursor() override;

private:
    Query* source_ = nullptr;
};

}  // namespace db

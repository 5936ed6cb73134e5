#pragma once

#include <QList>
#include <QVariant>

#include <memory>

#include "platform/db/DataSet.h"

namespace db {

class MemStore;

// Rows held in memory: declare the fields with AddField, then CreateDataSet (or Open). Orders, ranges,
// filters, searches and master-detail links behave as on a table (the same comparison rules: nulls first,
// blank texts equal to null, case-insensitive indexes fold case and accents the Portuguese way).
//
//     db::MemDataSet itens;
//     itens.AddField("CodExame", FieldType::Integer);
//     itens.AddField("Descricao", FieldType::Text, 60);
//     itens.AddIndex("PorDescricao", "Descricao", TableDef::CaseInsensitive);
//     itens.CreateDataSet();
class MemDataSet : public DataSet {
public:
    MemDataSet();
    ~MemDataSet() override;

    void CreateDataSet() { Open(); }
    void EmptyDataSet();  // removes every row (stays open)
    void AddIndex(const QString& name, const QString& fields, int options = TableDef::Plain);
    void DeleteIndex(const QString& name);
    QList<IndexDef> IndexDefs() const override;
    // Copies the rows and field list of another dataset (from its first row); replaces the content.
    void CopyFrom(DataSet& source);

protected:
    std::unique_ptr<Cursor> makeCursor() override;
    void beforeOpenCursor() override;
    void afterCloseCursor() override;
    MemStore& store();

private:
    QList<IndexDef> indexes_;
    std::shared_ptr<MemStore> store_;
};

}  // namespace db

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/TableDef.h"

namespace db {

class Cursor;
struct CursorSpec;
class DataSource;
struct DataSetPrivate;

enum DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = int;

// A position that survives other moves (not edits of the key): GetBookmark / GotoBookmark.
struct Bookmark {
    QVariantList key;  // the row's values of the current order's fields
    qint64 id = -1;    // row id (tables) or row number of the memory store
    bool isNull() const { return id < 0; }
};

// The dataset life every form relies on: states, navigation, editing with events, fields (data,
// calculated, lookup), order by index, ranges, filters, searches and master-detail links. Rows come from a
// Cursor that the subclass makes (Table, Query, MemDataSet, ClientDataSet).
//
// Events run in the order of the classic component library; an exception thrown by a Before* handler (or
// OnNewRecord, or a field's OnValidate) stops the operation, leaves the state as it was and propagates.
// Engine failures reach the caller as EngineError.
//
// Multi-field arguments are written as the original did: "CodCli;CodFunc" with values {1, 25}.
class DataSet {
public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Life.
    void Open();
    void Close();
    bool Active() const;
    void SetActive(bool active);
    DataSetState State() const;
    void Refresh();  // re-reads the rows, staying on the current row when it still exists
    // Refresh for a caller that decides on the record shown: while the current row is still there (among the
    // rows the range, filter and link select) the rows are read again as Refresh does and it answers true. A row
    // gone moves nothing: the dataset stays on it as last read and answers false, where Refresh would show a
    // neighbour in its place. Only for rows named by their row numbers (tables, memory stores), never a query's.
    bool RefreshRow();

    // Navigation. RecNo is 1-based (0 with no row); counting may read the whole result, so it happens only
    // when RecNo or RecordCount are asked.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // returns how far it moved
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecNo() const;
    // While inserting, the place (0-based, among the stored rows) the new row is shown at; -1 otherwise.
    int InsertPosition() const;
    // The current row's number for a view (a grid's row and scroll bar): RecNo, or where counting it would
    // take a pass over many rows (a filter no index answers), an estimate that moves with the row and is
    // exact near either end.
    int ApproxRecNo() const;
    // Moves to row number `recNo`. Far from both ends of a selection whose rows the engine estimates (a large
    // table on a server) the row is placed by the estimate, as a view dragged there needs: ApproxRecNo then
    // gives `recNo`, RecNo stays the exact count.
    void SetRecNo(int recNo);
    int RecordCount() const;
    // The rows for a view (a grid's size and scroll bar): RecordCount once counted, else the engine's estimate
    // where counting takes a pass over many rows (a large table on a server). Exact once an end is reached.
    int ApproxRecordCount() const;
    Bookmark GetBookmark() const;
    bool GotoBookmark(const Bookmark& bookmark);  // false when the row is gone

    // Editing.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a pending edit or insert
    bool Modified() const;
    virtual bool CanModify() const;

    // Fields. Fields added before Open replace the row source's own list of data fields; calculated and
    // lookup fields are added to it. Without added data fields, every column becomes a field at Open.
    Field& FieldByName(const QString& name) const;  // EngineError when missing
    Field* FindField(const QString& name) const;    // nullptr when missing
    Field& operator[](const QString& name) const { return FieldByName(name); }
    QList<Field*> Fields() const;
    int FieldCount() const;
    Field& AddField(const QString& name, FieldType type, int size = 0);
    Field& AddCalcField(const QString& name, FieldType type, int size = 0);
    Field& AddLookupField(const QString& name, FieldType type, int size, DataSet& lookupDataSet,
                          const QString& keyFields, const QString& lookupKeyFields,
                          const QString& lookupResultField);
    void RemoveField(const QString& name);  // only while closed

    // Order. IndexDefs lists the primary key first, then the named indexes a user can order by (for order
    // combos); indexes kept only for the engine's statements are not among them.
    virtual QList<IndexDef> IndexDefs() const;
    QString IndexName() const;
    void SetIndexName(const QString& name);  // "" = primary key
    QString IndexFieldNames() const;
    void SetIndexFieldNames(const QString& fields);  // "CodCli;Nome"; an index starting with them is chosen

    // Searches on the current order's fields (FindKey, FindNearest, SetRange) or on any fields.
    bool FindKey(const QVariantList& keyValues);
    void FindNearest(const QVariantList& keyValues);
    bool Locate(const QString& keyFields, const QVariantList& keyValues, LocateOptions options = 0);
    QVariant Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields);
    void SetRange(const QVariantList& startValues, const QVariantList& endValues);
    void CancelRange();

    // Filters: "CodExame >= '0' and (Status = '1' or DtaVencimento < '01/02/2024') and not Obs is null".
    QString Filter() const;
    void SetFilter(const QString& expression);
    bool Filtered() const;
    void SetFiltered(bool filtered);

    // Master-detail: the rows whose MasterFields... ("CodCli;CodFunc") equal the master's current row's
    // fields of the same names. A detail whose master is closed shows all rows.
    DataSource* MasterSource() const;
    void SetMasterSource(DataSource* source);
    QString MasterFields() const;
    void SetMasterFields(const QString& fields);

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;
    // For grids: puts the rows from `offset` rows away from the current one (negative: above), at most
    // `count` of them, one at a time into the fields and calls visit(offset of that row); the current row,
    // state and events are untouched. Returns how many rows were visited.
    int VisitRows(int offset, int count, const std::function<void(int offset)>& visit);

    QString Name;  // component name, used in messages
    int Tag = 0;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord, OnCalcFields;

protected:
    // Subclass hooks. makeCursor opens the rows with the current order, range, filter and link applied.
    virtual std::unique_ptr<Cursor> makeCursor() = 0;
    virtual void beforeOpenCursor() {}
    virtual void afterCloseCursor() {}
    // Memory datasets order by any fields; stored tables only by their indexes.
    virtual bool anyOrder() const { return false; }
    Cursor* cursor() const;
    std::unique_ptr<Cursor> makeCursorFor();  // makeCursor, reachable from the order switch
    CursorSpec cursorSpec() const;            // what makeCursor must honour
    // The data fields as they will be read (after Open: with columns bound); subclasses use it in makeCursor.
    QList<Field*> dataFields() const;
    void reopenCursor();  // after a change of order, range, filter or link; keeps the row when possible

private:
    bool rereadRows(bool keepGone);

    friend class Field;
    friend class DataSource;
    friend struct DataSetPrivate;
    std::unique_ptr<DataSetPrivate> d;
};

}  // namespace db

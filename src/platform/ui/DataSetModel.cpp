#include "platform/ui/DataSetModel.h"

#include <QFont>

#include <utility>

#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace ui {

namespace {

bool numeric(const db::Field& f) {
    switch (f.DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::AutoInc:
    case db::FieldType::Money:
    case db::FieldType::Float: return true;
    default: return false;
    }
}

}  // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::SetDataSource(db::DataSource* source) {
    source_ = source;
    rebuildColumns();
    refresh();
}

db::DataSet* DataSetModel::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

void DataSetModel::SetColumns(const QList<GridColumn>& columns) {
    given_ = columns;
    rebuildColumns();
}

void DataSetModel::rebuildColumns() {
    beginResetModel();
    columns_ = given_;
    db::DataSet* ds = DataSet();
    if (columns_.isEmpty() && ds && ds->Active()) {
        for (db::Field* f : ds->Fields()) {
            if (f->Visible())
                columns_.append({f->FieldName(), f->DisplayLabel()});
        }
    }
    pages_.clear();
    // The rows too, within the same reset: the view lays itself out once, not again for the rows.
    const auto [current, count] = position();
    count_ = count;
    current_ = current;
    if (windowed_ != (count >= WindowFrom)) {
        windowed_ = !windowed_;
        top_ = 0;
    }
    shown_ = windowed_ ? qMin(window_, count_ - qMin(top_, count_)) : 0;
    endResetModel();
}

std::pair<int, int> DataSetModel::position() const {
    db::DataSet* ds = DataSet();
    const bool open = ds && ds->Active();
    // The row's number first: at an end it counts the rows, and the size below is then exact.
    int current = open && !ds->IsEmpty() ? ds->ApproxRecNo() - 1 : -1;
    int count = open ? ds->ApproxRecordCount() : 0;
    // A row being inserted shows in its place among the stored ones.
    if (open && ds->State() == db::dsInsert) {
        current = ds->InsertPosition();
        ++count;
    }
    return {current, count};
}

bool DataSetModel::MoveColumnToFront(const QString& title) {
    for (int i = 0; i < columns_.size(); ++i) {
        if (Title(i) == title) {
            if (i > 0) {
                // A reset, not a column move: the view lays out its sections, widths and scroll range
                // afresh, so its headers cannot drift from the cells of a moved column.
                beginResetModel();
                columns_.move(i, 0);
                pages_.clear();
                endResetModel();
            }
            return true;
        }
    }
    return false;
}

QString DataSetModel::Title(int column) const {
    if (column < 0 || column >= columns_.size())
        return {};
    const GridColumn& c = columns_[column];
    if (!c.title.isEmpty())
        return c.title;
    db::DataSet* ds = DataSet();
    db::Field* f = ds ? ds->FindField(c.field) : nullptr;
    return f ? f->DisplayLabel() : c.field;
}

QList<db::Field*> DataSetModel::columnFields() const {
    QList<db::Field*> fields;
    db::DataSet* ds = DataSet();
    for (const GridColumn& c : columns_)
        fields.append(ds ? ds->FindField(c.field) : nullptr);
    return fields;
}

void DataSetModel::refresh() {
    db::DataSet* ds = DataSet();
    const bool open = ds && ds->Active();
    if (open && given_.isEmpty() && columns_.isEmpty())
        rebuildColumns();
    const auto [current, count] = position();
    pages_.clear();
    if ((count >= WindowFrom) != windowed_) {
        // Into or out of the window: the view's rows are laid out afresh; its owner places the window.
        beginResetModel();
        windowed_ = !windowed_;
        count_ = count;
        current_ = current;
        top_ = 0;
        shown_ = windowed_ ? qMin(window_, count_) : 0;
        endResetModel();
    } else if (windowed_) {
        current_ = current;
        setTotal(count);
        if (shown_ > 0 && !columns_.isEmpty())
            emit dataChanged(index(0, 0), index(shown_ - 1, columns_.size() - 1));
    } else if (count > count_ && count_ > 0 && !columns_.isEmpty()) {
        // More rows (a query read further as the view went down): added at the end with the view left where
        // it is, the rows already shown read again.
        beginInsertRows({}, count_, count - 1);
        count_ = count;
        current_ = current;
        endInsertRows();
        emit dataChanged(index(0, 0), index(count_ - 1, columns_.size() - 1));
    } else if (count != count_) {
        beginResetModel();
        count_ = count;
        current_ = current;
        endResetModel();
    } else {
        current_ = current;
        if (count_ > 0 && !columns_.isEmpty())
            emit dataChanged(index(0, 0), index(count_ - 1, columns_.size() - 1));
    }
    emit currentRowChanged(current_);
}

void DataSetModel::setWindow(int top, int rows) {
    if (!windowed_)
        return;
    top = qBound(0, top, qMax(0, count_ - 1));
    const bool moved = top != top_;
    top_ = top;
    // The rows read are kept by the window's size: another size reads them afresh.
    if (qMax(1, rows) != window_)
        pages_.clear();
    window_ = qMax(1, rows);
    showRows(qMin(window_, count_ - top_));
    if (moved && shown_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(shown_ - 1, columns_.size() - 1));
}

void DataSetModel::setTotal(int count) {
    if (count == count_)
        return;
    count_ = count;
    top_ = qBound(0, top_, qMax(0, count_ - 1));
    showRows(qMin(window_, count_ - top_));
    emit totalChanged();
}

// The window's rows come or go at its end; the rows kept are the same model rows.
void DataSetModel::showRows(int rows) {
    if (rows > shown_) {
        beginInsertRows({}, shown_, rows - 1);
        shown_ = rows;
        endInsertRows();
    } else if (rows < shown_) {
        beginRemoveRows({}, rows, shown_ - 1);
        shown_ = rows;
        endRemoveRows();
    }
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : windowed_ ? shown_ : count_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

void DataSetModel::loadPage(int first, int size) const {
    auto& rows = pages_[first];
    rows.clear();
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active() || current_ < 0)
        return;
    const QList<db::Field*> fields = columnFields();
    // Painting cannot stop to report: rows the server no longer gives (the session ended) stay blank, and the
    // session, told by its engine, ends the run.
    try {
        ds->VisitRows(first - current_, size, [&](int) {
            std::vector<Cell> cells;
            cells.reserve(fields.size());
            const RowStyle estilo = rowStyle ? rowStyle() : RowStyle{};
            for (db::Field* f : fields) {
                Cell cell;
                cell.background = estilo.background;
                cell.bold = estilo.bold;
                if (f) {
                    cell.text = f->DisplayText();
                    cell.right = numeric(*f);
                    if (fontColor)
                        cell.color = fontColor(f);
                }
                cells.push_back(std::move(cell));
            }
            rows.push_back(std::move(cells));
        });
        // A page at the end, read past what the dataset had read (a query is read as it is shown): its figure
        // may have moved, and once painting is over the rows at the end come or go with it, the view in place.
        if (first + size >= count_ && ds->ApproxRecordCount() != count_) {
            auto* self = const_cast<DataSetModel*>(this);
            QMetaObject::invokeMethod(
                self,
                [self] {
                    db::DataSet* d = self->DataSet();
                    if (!d || !d->Active() || d->State() == db::dsInsert || self->current_ < 0)
                        return;
                    const int count = d->ApproxRecordCount();
                    if ((count >= WindowFrom) != self->windowed_) {
                        self->refresh();
                    } else if (self->windowed_) {
                        self->setTotal(count);
                    } else if (count > self->count_) {
                        self->beginInsertRows({}, self->count_, count - 1);
                        self->count_ = count;
                        self->endInsertRows();
                    } else if (count < self->count_) {
                        self->beginRemoveRows({}, count, self->count_ - 1);
                        self->count_ = count;
                        self->pages_.clear();
                        self->endRemoveRows();
                    }
                },
                Qt::QueuedConnection);
        }
    } catch (const db::ConnectionLost&) {
        rows.clear();
    } catch (...) {
        rows.clear();
        if (readError_)
            return;
        readError_ = std::current_exception();
        auto* self = const_cast<DataSetModel*>(this);
        QMetaObject::invokeMethod(
            self, [self] { emit self->readFailed(std::exchange(self->readError_, nullptr)); }, Qt::QueuedConnection);
    }
}

const std::vector<DataSetModel::Cell>* DataSetModel::row(int r) const {
    if (r < 0 || r >= count_)
        return nullptr;
    // Windowed, the rows read are the window's, from its top: no more than are shown.
    const int size = windowed_ ? window_ : PageSize;
    const int first = windowed_ ? top_ + (r - top_) / size * size : r / PageSize * PageSize;
    auto it = pages_.find(first);
    if (it == pages_.end()) {
        if (pages_.size() > 64)
            pages_.clear();
        loadPage(first, size);
        it = pages_.find(first);
    }
    const int offset = r - first;
    return offset < static_cast<int>(it->size()) ? &(*it)[offset] : nullptr;
}

const DataSetModel::Cell* DataSetModel::cellAt(const QModelIndex& index) const {
    if (!index.isValid() || index.column() >= columns_.size())
        return nullptr;
    const std::vector<Cell>* cells = row(top_ + index.row());
    if (!cells || index.column() >= static_cast<int>(cells->size()))
        return nullptr;
    return &(*cells)[index.column()];
}

QVariant DataSetModel::value(const Cell& cell, const GridColumn& column, int role) {
    switch (role) {
    case Qt::DisplayRole:
        return column.checkBox ? QVariant() : QVariant(cell.text);
    case Qt::EditRole:
        return cell.text;
    case Qt::CheckStateRole:
        if (column.checkBox)
            return cell.text == column.valueChecked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(int((cell.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        return cell.color.isValid() ? QVariant(cell.color) : QVariant();
    case Qt::BackgroundRole:
        return cell.background.isValid() ? QVariant(cell.background) : QVariant();
    case Qt::FontRole: {
        if (!cell.bold)
            return {};
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    default:
        return {};
    }
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    const Cell* cell = cellAt(index);
    return cell ? value(*cell, columns_[index.column()], role) : QVariant();
}

// A painted cell asks for all its roles at once: the row is found once, not once per role.
void DataSetModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
    const Cell* cell = cellAt(index);
    for (QModelRoleData& roleData : roleDataSpan)
        roleData.setData(cell ? value(*cell, columns_[index.column()], roleData.role()) : QVariant());
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return Title(section);
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || readOnly || columns_[index.column()].readOnly)
        return f;
    db::DataSet* ds = DataSet();
    db::Field* field = ds ? ds->FindField(columns_[index.column()].field) : nullptr;
    if (!field || field->ReadOnly() || !ds->CanModify())
        return f;
    return columns_[index.column()].checkBox ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    db::DataSet* ds = DataSet();
    if (!ds || !index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn& column = columns_[index.column()];
    QString text;
    if (role == Qt::CheckStateRole && column.checkBox)
        text = value.value<Qt::CheckState>() == Qt::Checked ? column.valueChecked : column.valueUnchecked;
    else if (role == Qt::EditRole && !column.checkBox)
        text = value.toString();
    else
        return false;
    auto write = [&] {
        // The edited row becomes the current one, as in any grid over a dataset.
        // (The row being inserted is the model's current one: it has no record number yet.)
        if (const int at = top_ + index.row(); at != current_)
            ds->MoveBy(at - current_);
        if (ds->State() != db::dsEdit && ds->State() != db::dsInsert)
            ds->Edit();
        ds->FieldByName(column.field).SetText(text);
    };
    return run ? run(write) : (write(), true);
}

}  // namespace ui

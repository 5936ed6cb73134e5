#include "platform/ui/DBGrid.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <utility>

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/Form.h"

namespace ui {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {
    model_.run = [this](const std::function<void()>& action) { return runInForm(this, action); };
    setModel(&model_);
    setItemDelegate(&cells_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    setAlternatingRowColors(false);
    // The lines between cells are drawn by paintEvent; the cells keep the room the view's own lines had.
    setShowGrid(false);
    cells_.SetGridLines(true);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBGrid::viewRowChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DBGrid::scrolled);
    // A page that could not be read shows blank; its error goes to the user through the form's guard.
    connect(&model_, &DataSetModel::readFailed, this,
            [this](std::exception_ptr error) { runInForm(this, [error] { std::rethrow_exception(error); }); });
    connect(&model_, &DataSetModel::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        if (model_.windowed()) {
            // A click's selection is still to be drawn on the line clicked: the window moves once it is.
            if (pressing_)
                placeWindow(model_.top());
            else
                showCurrentRow();
            return;
        }
        syncing_ = true;
        const QModelIndex at = model_.index(row, qMax(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(
            at, multiSelect_ ? QItemSelectionModel::NoUpdate
                             : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(at);
        syncing_ = false;
    });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        selected_.clear();
        if (!settingColumns_)
            sizeColumns();
    });
    connect(&model_, &DataSetModel::totalChanged, this, [this] { placeWindow(model_.top()); });
}

DBGrid::DBGrid(db::DataSource* source, QWidget* parent) : DBGrid(parent) {
    SetDataSource(source);
}

void DBGrid::SetDataSource(db::DataSource* source) {
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ << connect(source, &db::DataSource::dataChanged, this, &DBGrid::schedule);
        connections_ << connect(source, &db::DataSource::recordChanged, this, &DBGrid::schedule);
        connections_ << connect(source, &db::DataSource::stateChanged, this, &DBGrid::schedule);
    }
    wasActive_ = source && source->DataSet() && source->DataSet()->Active();
    model_.SetDataSource(source);
    sizeColumns();
}

void DBGrid::SetColumns(const QList<GridColumn>& columns) {
    // The columns are laid out over the dataset as it is now: the open seen afterwards lays them out no
    // second time (a model reset walks every row's header section, a million on a large table).
    if (!columns.isEmpty()) {
        const db::DataSet* ds = model_.DataSet();
        wasActive_ = ds && ds->Active();
    }
    settingColumns_ = true;  // sized once, below
    model_.SetColumns(columns);
    model_.refresh();
    settingColumns_ = false;
    sizeColumns();
}

bool DBGrid::MoveColumnToFront(const QString& title) {
    if (!model_.MoveColumnToFront(title))
        return false;
    // The column the rows are now ordered by is the first one, on screen from the grid's left edge;
    // the current row stays where it was.
    model_.refresh();
    horizontalScrollBar()->setValue(0);
    return true;
}

void DBGrid::SetReadOnly(bool readOnly) {
    model_.readOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

void DBGrid::SetMultiSelect(bool on) {
    multiSelect_ = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    ClearSelection();
}

void DBGrid::SetOnDrawDataCell(std::function<QColor(db::Field*)> handler) {
    model_.fontColor = std::move(handler);
    model_.refresh();
}

void DBGrid::SetOnDrawRow(std::function<DataSetModel::RowStyle()> handler) {
    model_.rowStyle = std::move(handler);
    model_.refresh();
}

void DBGrid::schedule() {
    if (syncing_ || pending_)
        return;
    // Loops over the dataset change it many times within one event: the grid follows once, after.
    pending_ = true;
    QMetaObject::invokeMethod(this, &DBGrid::Sync, Qt::QueuedConnection);
}

void DBGrid::Sync() {
    pending_ = false;
    // Run from the event loop, outside the handler that changed the dataset: a read failing here (a lost
    // server connection) goes through the form's guard like any handler's.
    runInForm(this, [this] { datasetChanged(); });
}

void DBGrid::datasetChanged() {
    db::DataSet* ds = model_.DataSet();
    const bool active = ds && ds->Active();
    if (active && !wasActive_) {
        model_.rebuildColumns();
        sizeColumns();
    }
    wasActive_ = active;
    if (ds && ds->ControlsDisabled())
        return;
    model_.refresh();
}

namespace {

constexpr int CellPadding = 12;  // the cell's margins and grid line around its text

// The digit the font draws widest.
QChar widestDigit(const QFontMetrics& metrics) {
    QChar widest = u'0';
    for (QChar d = u'1'; d <= u'9'; d = QChar(d.unicode() + 1)) {
        if (metrics.horizontalAdvance(d) > metrics.horizontalAdvance(widest))
            widest = d;
    }
    return widest;
}

// The widest text a date, time or date-time field shows (empty for other fields): its display format, or
// the plain form, over a late date and time written with the font's widest digit.
QString widestMoment(const db::Field& field, const QFontMetrics& metrics, QChar& widest) {
    QString text;
    // In UTC: only its digits matter, and a local time would ask the system's time zone on every sizing.
    const QDateTime sample(QDate(2000, 12, 28), QTime(23, 58, 58), Qt::UTC);
    switch (field.DataType()) {
    case db::FieldType::Date:
        text = field.DisplayFormat().isEmpty() ? sample.toString(QStringLiteral("dd/MM/yyyy"))
                                               : db::formatDateTime(field.DisplayFormat(), sample.date());
        break;
    case db::FieldType::DateTime:
        text = field.DisplayFormat().isEmpty() ? sample.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                               : db::formatDateTime(field.DisplayFormat(), sample);
        break;
    case db::FieldType::Time:
        text = field.DisplayFormat().isEmpty() ? sample.toString(QStringLiteral("hh:mm:ss"))
                                               : db::formatDateTime(field.DisplayFormat(), sample.time());
        break;
    default: return {};
    }
    if (widest.isNull())
        widest = widestDigit(metrics);
    for (QChar& c : text) {
        if (c.isDigit())
            c = widest;
    }
    return text;
}

}  // namespace

void DBGrid::sizeColumns() {
    db::DataSet* ds = model_.DataSet();
    const QList<GridColumn>& columns = model_.Columns();
    const QFontMetrics metrics = fontMetrics();
    const int charWidth = metrics.averageCharWidth();
    QChar widest;  // found at the first date
    for (int i = 0; i < columns.size(); ++i) {
        db::Field* f = ds ? ds->FindField(columns[i].field) : nullptr;
        int width = columns[i].width;
        if (width <= 0) {
            const int chars = f && f->Size() > 0 ? qMin(f->Size(), 40) : 10;
            width = qMax(chars * charWidth, metrics.horizontalAdvance(model_.Title(i))) + CellPadding;
        }
        // A date is never cut ("15/03/1…"), whatever width the column was given.
        if (const QString moment = f ? widestMoment(*f, metrics, widest) : QString(); !moment.isEmpty())
            width = qMax(width, metrics.horizontalAdvance(moment) + CellPadding);
        setColumnWidth(i, width);
    }
}

void DBGrid::moveDataSetTo(int row) {
    db::DataSet* ds = model_.DataSet();
    if (!ds || !ds->Active() || row < 0)
        return;
    syncing_ = true;
    const bool ok = runInForm(this, [&] {
        const int current = model_.currentRow();  // where the grid shows it, an estimate under a filter
        if (row == current)
            return;
        if (row == 0)
            ds->First();
        else if (row == model_.total() - 1 && row != current + 1)  // one step down is one row, not the end
            ds->Last();
        else if (qAbs(row - current) > 100)
            ds->SetRecNo(row + 1);
        else
            ds->MoveBy(row - current);
    });
    syncing_ = false;
    Q_UNUSED(ok);
    // The dataset may have refused or moved elsewhere (a before-scroll check): show where it is.
    model_.refresh();
}

void DBGrid::viewRowChanged(const QModelIndex& current, const QModelIndex&) {
    if (syncing_ || !current.isValid())
        return;
    if (const int row = model_.top() + current.row(); row != model_.currentRow())
        moveDataSetTo(row);
}

void DBGrid::scrolled() {
    if (syncing_ || placingBar_ || model_.rowCount() == 0)
        return;
    // The view's own rows from the window's top (0 when not windowed): its vertical offset stays 0 then.
    const int top = model_.top();
    int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (first < 0)
        return;
    if (last < 0)
        last = model_.rowCount() - 1;
    // Windowed, the last row wholly shown: a row carried into the part shown would move the window again.
    if (model_.windowed())
        last = qMin(last, fullRows() - 1);
    first += top;
    last += top;
    const int current = model_.currentRow();
    if (current >= first && current <= last)
        return;
    int target = current < first ? first : last;
    // Dragged to the very end: the last row, whose reading makes a figure that was only an estimate (a query
    // not read to its end) the true one, so the scroll bar reaches the end.
    if (verticalScrollBar()->value() == verticalScrollBar()->maximum() && last == model_.total() - 1)
        target = last;
    syncing_ = true;
    selectionModel()->setCurrentIndex(model_.index(target - top, qMax(0, currentIndex().column())),
                                      multiSelect_ ? QItemSelectionModel::NoUpdate
                                                   : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
    moveDataSetTo(target);
}

void DBGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (!multiSelect_ || syncing_)
        return;
    // Kept by the dataset's row, so that a windowed grid's choices outlast the window's moves.
    const int top = model_.top();
    QList<int> removed;
    for (const QModelIndex& i : deselected.indexes())
        removed.append(top + i.row());
    selected_.removeIf([&](const auto& entry) { return removed.contains(entry.first); });

    QList<int> added;
    for (const QItemSelectionRange& range : selected) {
        for (int r = top + range.top(); r <= top + range.bottom(); ++r) {
            if (!added.contains(r))
                added.append(r);
        }
    }
    std::sort(added.begin(), added.end());
    db::DataSet* ds = model_.DataSet();
    if (!ds || added.isEmpty())
        return;
    // A bookmark is taken on the row itself: rows other than the current one are visited briefly.
    syncing_ = true;
    runInForm(this, [&] {
        // Rows are reached from where the grid shows the current one (an estimate under a filter).
        const int home = model_.currentRow();
        int at = home;
        for (int r : added) {
            const bool known = std::any_of(selected_.begin(), selected_.end(),
                                           [r](const auto& entry) { return entry.first == r; });
            if (known)
                continue;
            at += ds->MoveBy(r - at);
            selected_.append({r, ds->GetBookmark()});
        }
        ds->MoveBy(home - at);
    });
    syncing_ = false;
}

QList<db::Bookmark> DBGrid::SelectedRows() const {
    QList<db::Bookmark> rows;
    for (const auto& entry : selected_)
        rows.append(entry.second);
    return rows;
}

void DBGrid::ClearSelection() {
    syncing_ = true;
    clearSelection();
    syncing_ = false;
    selected_.clear();
}

QRect DBGrid::visualRect(const QModelIndex& index) const {
    // A cell without the line at its right and bottom, as with the view's own lines: editors and the selection
    // keep their place.
    QRect r = QTableView::visualRect(index);
    if (r.isValid())
        r.adjust(0, 0, -1, -1);
    return r;
}

void DBGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The same lines the view draws for its grid, in the style's colour, as one-pixel fills: a browse repaints
    // them at every move, and the view's line drawing costs more than all its cells' backgrounds.
    const QHeaderView* across = horizontalHeader();
    const QHeaderView* down = verticalHeader();
    if (across->count() == 0 || down->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    const int lastX = across->length() - across->offset() - (rightToLeft ? 0 : 1);
    const int lastY = down->length() - down->offset() - 1;
    // The shown sections of a header between two positions of the area, by their logical index.
    const auto eachShown = [](const QHeaderView* header, int from, int to, const auto& line) {
        int last = header->visualIndexAt(to);
        if (last < 0)
            last = header->count() - 1;
        for (int v = qMax(header->visualIndexAt(from), 0); v <= last; ++v)
            if (const int section = header->logicalIndex(v); !header->isSectionHidden(section))
                line(section);
    };
    QPainter painter(viewport());
    for (QRect area : event->region()) {
        area.setBottom(qMin(area.bottom(), lastY));
        if (rightToLeft)
            area.setLeft(qMax(area.left(), viewport()->width() - lastX));
        else
            area.setRight(qMin(area.right(), lastX));
        if (!area.isValid())
            continue;
        eachShown(down, area.top(), area.bottom(), [&](int row) {
            painter.fillRect(QRect(area.left(), rowViewportPosition(row) + rowHeight(row) - 1, area.width(), 1), colour);
        });
        eachShown(across, rightToLeft ? area.right() : area.left(), rightToLeft ? area.left() : area.right(), [&](int column) {
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(QRect(x, area.top(), 1, area.height()), colour);
        });
    }
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Home / Ctrl+End go to the first and last rows, as in the old grids.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_End) {
            moveDataSetTo(model_.total() - 1);
            return;
        }
        if (event->key() == Qt::Key_Home) {
            moveDataSetTo(0);
            return;
        }
    }
    if (model_.windowed() && moveByKey(event))
        return;
    QTableView::keyPressEvent(event);
}

// Windowed, the view holds no row beyond the screen to move to: a row or a page up or down moves the dataset,
// and the window follows the current row. A multi-selection becomes the row reached, as the keys make it.
bool DBGrid::moveByKey(const QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int page = fullRows();
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_PageUp: step = -page; break;
    case Qt::Key_PageDown: step = page; break;
    default: return false;
    }
    const int current = model_.currentRow();
    if (current < 0)
        return true;
    const int target = qBound(0, current + step, model_.total() - 1);
    if (multiSelect_)
        ClearSelection();
    moveDataSetTo(target);
    if (multiSelect_ && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

// The window follows the current row: it stays where it is while the row is wholly on screen, and moves by as
// little as shows it otherwise.
void DBGrid::showCurrentRow() {
    const int row = model_.currentRow();
    const int top = model_.top();
    const int full = fullRows();
    placeWindow(row < 0 ? top : row < top ? row : row >= top + full ? row - full + 1 : top);
}

void DBGrid::mousePressEvent(QMouseEvent* event) {
    const bool was = std::exchange(pressing_, true);
    QTableView::mousePressEvent(event);
    pressing_ = was;
    if (model_.windowed())
        showCurrentRow();
}

int DBGrid::FirstShownRow() const {
    return model_.top() + qMax(0, rowAt(0));
}

int DBGrid::fullRows() const {
    return qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()));
}

// The rows wholly or partly on screen.
int DBGrid::shownRows() const {
    const int height = qMax(1, verticalHeader()->defaultSectionSize());
    return qMax(1, (viewport()->height() + height - 1) / height);
}

// Windowed: the rows from `top` (kept within the dataset's) become the view's, with the scroll bar at that row
// and the current row and multi-selection drawn where they now fall.
void DBGrid::placeWindow(int top) {
    if (!model_.windowed())
        return;
    const bool wasSyncing = std::exchange(syncing_, true);
    const bool wasPlacing = std::exchange(placingWindow_, true);
    model_.setWindow(qBound(0, top, qMax(0, model_.total() - fullRows())), shownRows());
    setScrollBar();
    showCurrentAndSelection();
    placingWindow_ = wasPlacing;
    syncing_ = wasSyncing;
}

void DBGrid::setScrollBar() {
    const bool was = std::exchange(placingBar_, true);
    QScrollBar* bar = verticalScrollBar();
    const int full = fullRows();
    bar->setRange(0, qMax(0, model_.total() - full));
    bar->setPageStep(full);
    bar->setSingleStep(1);
    bar->setValue(model_.top());
    // The view never scrolls its own rows: the window moves instead.
    verticalHeader()->setOffset(0);
    placingBar_ = was;
}

void DBGrid::showCurrentAndSelection() {
    const int row = model_.currentRow() - model_.top();
    const int column = qMax(0, currentIndex().column());
    if (row < 0 || row >= model_.rowCount()) {
        // Off screen until the scroll that moved the window carries it along.
        selectionModel()->clearCurrentIndex();
        if (!multiSelect_)
            selectionModel()->clearSelection();
    } else if (!multiSelect_) {
        selectionModel()->setCurrentIndex(model_.index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->setCurrentIndex(model_.index(row, column), QItemSelectionModel::NoUpdate);
    }
    if (!multiSelect_)
        return;
    QItemSelection chosen;
    const int last = model_.columnCount() - 1;
    for (const auto& entry : selected_) {
        const int r = entry.first - model_.top();
        if (r >= 0 && r < model_.rowCount() && last >= 0)
            chosen.select(model_.index(r, 0), model_.index(r, last));
    }
    selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
}

void DBGrid::updateGeometries() {
    // The window holds the rows the viewport has room for, the last one perhaps shown in part.
    if (!model_.windowed())
        return QTableView::updateGeometries();
    model_.setWindow(model_.top(), shownRows());
    const bool was = std::exchange(placingBar_, true);
    QTableView::updateGeometries();
    placingBar_ = was;
    placeWindow(model_.top());
}

void DBGrid::scrollContentsBy(int dx, int dy) {
    if (!model_.windowed())
        return QTableView::scrollContentsBy(dx, dy);
    if (dx != 0)
        QTableView::scrollContentsBy(dx, 0);
    // The scroll bar moved by the user (a drag, the wheel, a click on its track) moves the window.
    if (dy != 0 && !placingBar_)
        placeWindow(verticalScrollBar()->value());
}

void DBGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!model_.windowed())
        return QTableView::scrollTo(index, hint);
    // The window placed around the current row: its column is where it was.
    if (placingWindow_)
        return;
    // Only sideways: the view's rows are the window's, which moves with the current row instead.
    const bool was = std::exchange(placingBar_, true);
    const int value = verticalScrollBar()->value();
    QTableView::scrollTo(index, EnsureVisible);
    verticalScrollBar()->setValue(value);
    verticalHeader()->setOffset(0);
    placingBar_ = was;
}

}  // namespace ui

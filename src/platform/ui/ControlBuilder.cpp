/*
 * Lays form controls onto a grid layout as a flow that runs left to right in rows. The add methods
 * create a data-bound or plain widget and return a handle; settle gives each new Placement its
 * row, span, optional buddy label and the first column free of taller controls from the rows
 * above, then chains the tab order and lays it. Placement setters then move, resize, relabel or
 * pack the control into the cell of the control before it; each re-lays it, and moved() advances
 * the flow cursor only when the item is the latest added. Misuse, such as a missing field, a label
 * with no column left or repositioning a packed control, throws std::logic_error.
 */
#include "platform/ui/ControlBuilder.h"

#include <QAbstractScrollArea>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include <stdexcept>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/UpperCaseValidator.h"

namespace ui {

namespace {

// When freeColumn and end() work out where later controls may go, a span of -1 counts as this many
// columns, so nothing else fits after it on that row.
constexpr int ToRowEnd = 1000;  // column advance of a control spanning to the row's end
constexpr int MaxTextChars = 60;  // wider text fields still get an edit of this width
constexpr int PhoneChars = 15;     // "(19)98765-4321"

// Example: with a 7-pixel average character width, 11 characters give 7 * 11 + 14 = 91 pixels.
int pixelsFor(const QWidget* control, int chars) {
    return control->fontMetrics().averageCharWidth() * chars + 14;
}

// A masked edit is as wide as the text its mask shows ("99.999.999/9999-99"), whatever the stored digits.
int maskChars(const QString& mask) { return mask.isEmpty() ? 0 : int(EditMask(mask).positions().size()) + 1; }

// Width in characters by kind, with one to spare for text: a 30-character field gets 31, a
// 200-character one is capped at 61, an unsized one gets 20. Lookups, logicals and memos get 0,
// which means no fixed width.
int defaultChars(ControlKind kind, const db::Field& field) {
    switch (kind) {
    case ControlKind::Text: return field.Size() > 0 ? qMin(field.Size(), MaxTextChars) + 1 : 20;
    case ControlKind::Integer: return 8;
    case ControlKind::Money: return 14;
    case ControlKind::Date: return 11;
    case ControlKind::Time: return 9;
    default: return 0;
    }
}

// Used only to name a control in error messages, where the control may be null.
std::string nameOf(const QWidget* control) {
    return control ? control->objectName().toStdString() : std::string("a deleted control");
}

// Controls taller than a line: their label stands at their top.
bool tall(const QWidget* control) {
    return qobject_cast<const QAbstractScrollArea*>(control) || qobject_cast<const QGroupBox*>(control);
}

}  // namespace

// Auto-default is off, so the button does not become the dialog's default when it takes focus.
QPushButton* namedButton(const QString& caption, const QString& controlName, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(controlName);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* displayEdit(const QString& controlName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(controlName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    showStartWhenIdle(edit);
    return edit;
}

// A lookup field gets a lookup combo whatever its data type; a Blob field has no edit control and
// throws.
ControlKind controlKindOf(const db::Field& field) {
    if (field.FieldKind() == db::fkLookup)
        return ControlKind::Lookup;
    switch (field.DataType()) {
    case db::FieldType::Text: return ControlKind::Text;
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::AutoInc: return ControlKind::Integer;
    case db::FieldType::Money:
    case db::FieldType::Float: return ControlKind::Money;
    case db::FieldType::Date:
    case db::FieldType::DateTime: return ControlKind::Date;
    case db::FieldType::Time: return ControlKind::Time;
    case db::FieldType::Logical: return ControlKind::Logical;
    case db::FieldType::Memo: return ControlKind::Memo;
    case db::FieldType::Blob: break;
    }
    throw std::logic_error("no edit control for the picture field " + field.FieldName().toStdString());
}

// ---- Placement ----

int ControlBuilder::Placement::controlColumn() const {
    // A Flow anchor always leaves a column before the control for a label; Column and Beside
    // anchors leave one only when there is a label. Example: anchor 2 without a label puts the
    // control at 3 under Flow and at 2 under Column.
    if (anchor_ == Anchor::Flow)
        return anchorColumn_ + 1;
    return anchorColumn_ + (label_ ? 1 : 0);
}

// A packed control reports its host's whole cell, so neighbours are placed against the shared cell
// and not against its own slot.
int ControlBuilder::Placement::start() const {
    if (host_)
        return host_->start();
    return controlColumn() - (label_ ? 1 : 0);
}

// One column past the control's last column. Example: a control at column 3 with span 2 ends at 5;
// with span -1 it ends at 1003.
int ControlBuilder::Placement::end() const {
    if (host_)
        return host_->end();
    return controlColumn() + (span_ < 0 ? ToRowEnd : span_);
}

// A packed control follows its host's cell, so setting its own span, column, rows, alignment or
// place is refused.
void ControlBuilder::Placement::refuseWhenPacked(const char* what) const {
    if (host_)
        throw std::logic_error("ControlBuilder: " + nameOf(control_) + " shares the cell of " +
                               nameOf(host_->control_) + ": " + what + " is that control's");
}

// Each widget is removed before it is added again, so repeated calls move the label and the
// control (or its packing box) instead of adding them twice. The label goes in the column just
// before the control.
void ControlBuilder::Placement::lay() {
    if (!control_)
        return;
    if (host_) {  // it sits in its host's cell
        builder_.moved(*this);
        return;
    }
    QGridLayout* grid = builder_.grid_;
    const int column = controlColumn();
    if (label_) {
        // A labelled control anchored at column 0 leaves no column for its label.
        if (column < 1)
            throw std::logic_error("ControlBuilder: no column left of " + nameOf(control_) + " for its label");
        grid->removeWidget(label_);
        grid->addWidget(label_, row_, column - 1, labelAlignment_);
    }
    if (box_) {
        grid->removeItem(box_);
        grid->addLayout(box_, row_, column, rows_, span_, alignment_);
    } else {
        grid->removeWidget(control_);
        grid->addWidget(control_, row_, column, rows_, span_, alignment_);
    }
    builder_.moved(*this);
}

// Check boxes and group boxes take the text themselves. Any other control gets a buddy QLabel on
// the first call, inserted just before it in the host's box when packed and laid in the grid
// otherwise; later calls only change the text.
void ControlBuilder::Placement::setLabel(const QString& text, const QString& name) {
    if (!label_) {
        if (auto* box = qobject_cast<QCheckBox*>(control_.data())) {
            box->setText(text);
            return;
        }
        if (auto* group = qobject_cast<QGroupBox*>(control_.data())) {
            group->setTitle(text);
            return;
        }
        if (!control_)
            return;
        label_ = new QLabel(builder_.parentWidget());
        label_->setBuddy(control_);
        if (host_)
            host_->box_->insertWidget(host_->box_->indexOf(control_), label_);
        else
            lay();
    }
    label_->setText(text);
    if (!name.isEmpty())
        label_->setObjectName(name);
}

void ControlBuilder::Placement::setWidth(int chars) {
    if (control_)
        control_->setFixedWidth(pixelsFor(control_, chars));
}

// Only DBEdit and MaskEdit take a mask. The width is set only when the control's maximum is below
// what the mask needs, so a control without a fixed width is left alone and a narrower fixed one
// is widened.
void ControlBuilder::Placement::setMask(const QString& mask) {
    if (auto* bound = qobject_cast<DBEdit*>(control_.data()))
        bound->SetControlMask(mask);
    else if (auto* edit = qobject_cast<MaskEdit*>(control_.data()))
        edit->SetEditMask(mask);
    else
        return;
    if (const int wide = pixelsFor(control_, maskChars(mask)); control_->maximumWidth() < wide)
        control_->setFixedWidth(wide);
}

void ControlBuilder::Placement::setHint(const QString& text) {
    if (control_)
        control_->setToolTip(text);
}

void ControlBuilder::Placement::setSpan(int columns) {
    refuseWhenPacked("the span");
    span_ = columns;
    lay();
}

void ControlBuilder::Placement::setMaxLength(int chars) {
    if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
        edit->setMaxLength(chars);
}

// DBEdit upper-cases through its own flag; a plain line edit gets a validator parented to it
// instead.
void ControlBuilder::Placement::setUpperCase() {
    if (auto* bound = qobject_cast<DBEdit*>(control_.data()))
        bound->UpperCase = true;
    else if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
        edit->setValidator(new UpperCaseValidator(edit));
}

void ControlBuilder::Placement::setPassword() {
    if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
        edit->setEchoMode(QLineEdit::Password);
}

// A grid handles read-only itself and keeps its focus policy. Other read-only controls leave the
// tab chain, except memos, which keep click focus. A control with no read-only state throws.
void ControlBuilder::Placement::setReadOnly(bool readOnly) {
    QWidget* control = control_.data();
    if (auto* grid = qobject_cast<DBGrid*>(control)) {
        grid->SetReadOnly(readOnly);
        return;
    }
    Qt::FocusPolicy focus = readOnly ? Qt::NoFocus : Qt::StrongFocus;
    if (auto* bound = qobject_cast<DBEdit*>(control)) {
        bound->SetReadOnly(readOnly);
    } else if (auto* memo = qobject_cast<DBMemo*>(control)) {
        memo->SetReadOnly(readOnly);
        if (readOnly)
            focus = Qt::ClickFocus;  // a long text can still be scrolled and copied
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setReadOnly(readOnly);
    } else {
        throw std::logic_error("ControlBuilder: " + nameOf(control) + " has no read-only state");
    }
    control->setFocusPolicy(focus);
}

// With a label, the label takes the given column and the control the next one.
void ControlBuilder::Placement::placeAt(int column) {
    refuseWhenPacked("the column");
    anchor_ = Anchor::Column;
    anchorColumn_ = column;
    lay();
}

// Uses the row of the control added just before this one and starts at its end column, which is
// its host's cell end when that control was packed.
void ControlBuilder::Placement::placeBeside() {
    refuseWhenPacked("the place");
    if (!previous_)
        throw std::logic_error("ControlBuilder: nothing added before " + nameOf(control_) + " to be beside");
    anchor_ = Anchor::Beside;
    row_ = previous_->row_;
    anchorColumn_ = previous_->end();
    lay();
}

// If the previous control is itself packed, its host is joined instead, so a run of packed
// controls shares one box.
void ControlBuilder::Placement::placePacked() {
    if (!previous_ || !previous_->control_)
        throw std::logic_error("ControlBuilder: nothing added before " + nameOf(control_) + " to share a cell with");
    if (host_ || box_)
        throw std::logic_error("ControlBuilder: " + nameOf(control_) + " already shares a cell");
    Placement* host = previous_->host_ ? previous_->host_ : previous_;
    QGridLayout* grid = builder_.grid_;
    if (!host->box_) {
        // The host's cell becomes a box: the controls at their natural width from its left, the spare width
        // after them (an edit that grows shares it).
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        grid->removeWidget(host->control_);
        box->addWidget(host->control_);
        box->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        host->box_ = box;
        host->lay();
    }
    // The spacer is always last, so each new control goes just before it, and its label, inserted
    // at the same index afterwards, lands just before the control.
    const int beforeSpare = host->box_->count() - 1;
    grid->removeWidget(control_);
    host->box_->insertWidget(beforeSpare, control_);
    if (label_) {
        grid->removeWidget(label_);
        host->box_->insertWidget(beforeSpare, label_);
    }
    host_ = host;
    row_ = host->row_;
    builder_.moved(*this);
}

// At least one row; freeColumn keeps later controls on the rows below the first out of the cells
// this one holds.
void ControlBuilder::Placement::setRows(int rows) {
    refuseWhenPacked("the rows");
    rows_ = qMax(1, rows);
    lay();
}

void ControlBuilder::Placement::setAlignment(Qt::Alignment alignment) {
    refuseWhenPacked("the alignment");
    alignment_ = alignment;
    lay();
}

// Sets the stretch of the whole grid row the control starts on, not of the control alone.
void ControlBuilder::Placement::setStretch(int factor) {
    builder_.grid_->setRowStretch(row_, factor);
}

// ---- ControlBuilder ----

namespace {

// Reuses the widget's grid or creates one when it has no layout; any other kind of layout is
// refused.
QGridLayout* gridOf(QWidget* parent) {
    if (auto* grid = qobject_cast<QGridLayout*>(parent->layout()))
        return grid;
    if (parent->layout())
        throw std::logic_error("ControlBuilder: the widget already has a layout that is not a grid");
    return new QGridLayout(parent);
}

}  // namespace

ControlBuilder::ControlBuilder(QWidget* parent, db::DataSource* source)
    : ControlBuilder(gridOf(parent), source, 0) {}

ControlBuilder::ControlBuilder(QGridLayout* grid, db::DataSource* source, int firstRow)
    : grid_(grid), source_(source), row_(firstRow) {}

QWidget* ControlBuilder::parentWidget() const {
    return grid_->parentWidget();
}

// Starts a new flow row at column 0; settle still skips the cells that taller controls from the
// rows above hold.
void ControlBuilder::row() {
    ++row_;
    column_ = 0;
}

// Moves the start past every earlier control whose rows cover this row below its own first row and
// whose columns overlap the range from `from` to `from + width`. It repeats until nothing
// overlaps, since each move can run into another control. Example: a control spanning rows 0 to 2
// and columns 1 to 3 (end 4) pushes a 2-wide request at column 2 on row 1 to column 4.
int ControlBuilder::freeColumn(int row, int from, int width) const {
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& item : items_) {
            const bool below = row > item->row_ && row < item->row_ + item->rows_;
            if (below && from < item->end() && from + width > item->start()) {
                from = item->end();
                moved = true;
            }
        }
    }
    return from;
}

void ControlBuilder::moved(const Placement& item) {
    // The flow goes on after the latest control, wherever it was put.
    if (items_.empty() || items_.back().get() != &item)
        return;
    row_ = item.row_;
    column_ = item.end();
}

void ControlBuilder::chainTabOrder(QWidget* control) {
    // The tab order is the order the controls were added in; a control that takes no focus (a group) hands
    // its place to the last of its own that does.
    if (control->focusPolicy() != Qt::NoFocus) {
        // Controls in different windows are not chained; the new control still becomes last_.
        if (last_ && last_->window() == control->window())
            QWidget::setTabOrder(last_, control);
        last_ = control;
        return;
    }
    // Of a focusless container's children with tab focus, the last one findChildren returns
    // becomes the link for the next control.
    for (QWidget* child : control->findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::TabFocus)
            last_ = child;
    }
}

// The item must be in items_ before lay(), so that moved() sees it as the latest and moves the
// flow cursor past it.
void ControlBuilder::settle(std::unique_ptr<Placement> item, const QString& labelText, int span) {
    QWidget* control = item->control_;
    item->previous_ = items_.empty() ? nullptr : items_.back().get();
    item->row_ = row_;
    item->span_ = span;
    if (tall(control))
        item->labelAlignment_ = Qt::AlignTop;
    // A null text means no label, while an empty text still makes an empty label.
    if (!labelText.isNull()) {
        item->label_ = new QLabel(labelText, parentWidget());
        item->label_->setBuddy(control);
    }
    // A label and the control, past the cells the taller controls of the rows above hold.
    column_ = freeColumn(row_, column_, 1 + (span < 0 ? ToRowEnd : span));
    item->anchorColumn_ = column_;
    items_.push_back(std::move(item));
    chainTabOrder(control);
    items_.back()->lay();
}

// Picks the control from the field's kind, labels it with the field's display label, and fixes its
// width from the field's size or its edit mask, whichever is wider. Throws when the source, its
// dataset or the field cannot be found.
ControlBuilder::Item& ControlBuilder::field(const QString& fieldName, const QString& controlName) {
    db::DataSet* ds = source_ ? source_->DataSet() : nullptr;
    db::Field* f = ds ? ds->FindField(fieldName) : nullptr;
    if (!f)
        throw std::logic_error("ControlBuilder: no field " + fieldName.toStdString() + " for " +
                               controlName.toStdString());
    const ControlKind kind = controlKindOf(*f);
    QWidget* parent = parentWidget();
    QWidget* control = nullptr;
    QString labelText = f->DisplayLabel();
    int span = 1;
    switch (kind) {
    // The combo is bound through the field's key fields and lists the lookup dataset through a
    // data source of its own.
    case ControlKind::Lookup: {
        auto* combo = new DBLookupComboBox(parent);
        auto* list = new db::DataSource(f->LookupDataSet(), combo);
        combo->SetDataSource(source_);
        combo->SetDataField(f->KeyFields());
        combo->SetListSource(list, f->LookupKeyFields(), f->LookupResultField());
        control = combo;
        break;
    }
    // The check box shows the label as its own text, so no separate label is made.
    case ControlKind::Logical:
        control = new DBCheckBox(labelText, source_, fieldName, QString(), QString(), parent);
        labelText = QString();
        break;
    // A memo is at least four lines tall and spans to the row's end.
    case ControlKind::Memo: {
        auto* memo = new DBMemo(source_, fieldName, parent);
        memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
        control = memo;
        span = -1;
        break;
    }
    default: {
        auto* edit = new DBEdit(source_, fieldName, parent);
        // Numbers are right-aligned; money shows its display text and uses a decimal comma.
        if (kind == ControlKind::Integer || kind == ControlKind::Money)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (kind == ControlKind::Money) {
            edit->SetShowDisplayText(true);
            edit->DecimalComma = true;
        }
        control = edit;
        break;
    }
    }
    control->setObjectName(controlName);
    // Example: a 10-character text field with an 8-position mask gets max(11, 9) = 11 characters.
    // The mask counts only for DBEdit controls.
    if (const int chars = qMax(defaultChars(kind, *f), qobject_cast<DBEdit*>(control) ? maskChars(f->EditMask()) : 0); chars > 0)
        control->setFixedWidth(pixelsFor(control, chars));
    return put(control, labelText.isNull() ? QString() : labelText, span);
}

namespace {

// The label of a control for a field of the source: the field's display label, its name while the
// dataset is closed.
QString labelFor(db::DataSource* source, const QString& fieldName) {
    db::DataSet* ds = source ? source->DataSet() : nullptr;
    db::Field* f = ds ? ds->FindField(fieldName) : nullptr;
    return f ? f->DisplayLabel() : fieldName;
}

}  // namespace

// Binds to the list source given here instead of the field's lookup definition; the label falls
// back to the field name when the field is not found.
ControlBuilder::Control<DBLookupComboBox>& ControlBuilder::lookup(const QString& fieldName, const QString& controlName,
                                                                  db::DataSource* listSource, const QString& keyField,
                                                                  const QString& listField) {
    auto* combo = new DBLookupComboBox(parentWidget());
    combo->setObjectName(controlName);
    combo->SetDataSource(source_);
    combo->SetDataField(fieldName);
    combo->SetListSource(listSource, keyField, listField);
    return put(combo, labelFor(source_, fieldName));
}

// The caption is the check box's own text, so it gets no grid label.
ControlBuilder::Control<DBCheckBox>& ControlBuilder::check(const QString& fieldName, const QString& controlName,
                                                           const QString& caption, const QString& checked,
                                                           const QString& unchecked) {
    auto* box = new DBCheckBox(caption, source_, fieldName, checked, unchecked, parentWidget());
    box->setObjectName(controlName);
    return put(box, QString());
}

ControlBuilder::Control<DBComboBox>& ControlBuilder::combo(const QString& fieldName, const QString& controlName,
                                                           const QStringList& items, const QStringList& values) {
    auto* combo = new DBComboBox(parentWidget());
    combo->setObjectName(controlName);
    combo->Values = values;
    combo->SetItems(items);
    combo->SetDataSource(source_);
    combo->SetDataField(fieldName);
    return put(combo, labelFor(source_, fieldName));
}

// Passes the items and an index base to the constructor instead of a separate values list.
ControlBuilder::Control<DBComboBox>& ControlBuilder::combo(const QString& fieldName, const QString& controlName,
                                                           const QStringList& items, int indexBase) {
    auto* combo = new DBComboBox(source_, fieldName, items, indexBase, parentWidget());
    combo->setObjectName(controlName);
    return put(combo, labelFor(source_, fieldName));
}

ControlBuilder::Control<DBRadioGroup>& ControlBuilder::radio(const QString& fieldName, const QString& controlName,
                                                             const QString& caption, const QStringList& items,
                                                             const QStringList& values) {
    auto* group = new DBRadioGroup(caption, parentWidget());
    group->setObjectName(controlName);
    group->SetItems(items, values);
    group->SetDataSource(source_);
    group->SetDataField(fieldName);
    return put(group, QString());
}

// A phone edit gets a fixed width of 15 characters instead of one derived from a mask.
ControlBuilder::Control<DBEdit>& ControlBuilder::phone(const QString& fieldName, const QString& controlName) {
    auto* edit = new DBEdit(source_, fieldName, parentWidget());
    edit->setObjectName(controlName);
    edit->SetPhone(true);
    edit->setFixedWidth(pixelsFor(edit, PhoneChars));
    return put(edit, labelFor(source_, fieldName));
}

// Grids start read-only, take no label and span to the row's end; their source may differ from the
// builder's.
ControlBuilder::Control<DBGrid>& ControlBuilder::dataGrid(const QString& controlName, db::DataSource* source,
                                                          const QList<GridColumn>& columns) {
    auto* grid = new DBGrid(source, parentWidget());
    grid->setObjectName(controlName);
    grid->SetColumns(columns);
    grid->SetReadOnly(true);
    return put(grid, QString(), -1);
}

// An unbound masked edit whose label is the text given.
ControlBuilder::Control<MaskEdit>& ControlBuilder::edit(const QString& controlName, const QString& label) {
    auto* edit = new MaskEdit(parentWidget());
    edit->setObjectName(controlName);
    return put(edit, label);
}

ControlBuilder::Control<QPushButton>& ControlBuilder::button(const QString& caption, const QString& controlName) {
    return put(namedButton(caption, controlName, parentWidget()), QString());
}

// A read-only edit that takes no focus, labelled with the text given.
ControlBuilder::Control<QLineEdit>& ControlBuilder::display(const QString& controlName, const QString& label) {
    return put(displayEdit(controlName, parentWidget()), label);
}

// A static text that gets no buddy label of its own.
ControlBuilder::Control<QLabel>& ControlBuilder::text(const QString& controlName, const QString& caption) {
    auto* label = new QLabel(caption, parentWidget());
    label->setObjectName(controlName);
    return put(label, QString());
}

}  // namespace ui

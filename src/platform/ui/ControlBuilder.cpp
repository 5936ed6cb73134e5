#include "platform/ui/ControlBuilder.h"

#include <QGridLayout>
#include <QLabel>

#include <stdexcept>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/UpperCaseValidator.h"

namespace ui {

namespace {

constexpr int ToRowEnd = 1000;  // column advance of a control spanning to the row's end
constexpr int MaxTextChars = 60;  // wider text fields still get an edit of this width

int pixelsFor(const QWidget* control, int chars) {
    return control->fontMetrics().averageCharWidth() * chars + 14;
}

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

}  // namespace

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

// ---- Item ----

ControlBuilder::Item& ControlBuilder::Item::label(const QString& text, const QString& name) {
    if (label_) {
        label_->setText(text);
        if (!name.isEmpty())
            label_->setObjectName(name);
    } else if (auto* box = qobject_cast<QCheckBox*>(control_.data())) {
        box->setText(text);
    }
    return *this;
}

ControlBuilder::Item& ControlBuilder::Item::width(int chars) {
    if (control_)
        control_->setFixedWidth(pixelsFor(control_, chars));
    return *this;
}

ControlBuilder::Item& ControlBuilder::Item::mask(const QString& mask) {
    if (auto* bound = qobject_cast<DBEdit*>(control_.data()))
        bound->SetControlMask(mask);
    else if (auto* edit = qobject_cast<MaskEdit*>(control_.data()))
        edit->SetEditMask(mask);
    return *this;
}

ControlBuilder::Item& ControlBuilder::Item::hint(const QString& text) {
    if (control_)
        control_->setToolTip(text);
    return *this;
}

ControlBuilder::Item& ControlBuilder::Item::span(int columns) {
    if (!control_)
        return *this;
    QGridLayout* grid = builder_.grid_;
    grid->removeWidget(control_);
    grid->addWidget(control_, row_, column_, 1, columns);
    if (builder_.row_ == row_)
        builder_.column_ = column_ + (columns < 0 ? ToRowEnd : columns);
    return *this;
}

ControlBuilder::Item& ControlBuilder::Item::maxLength(int chars) {
    if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
        edit->setMaxLength(chars);
    return *this;
}

ControlBuilder::Item& ControlBuilder::Item::upperCase() {
    if (auto* bound = qobject_cast<DBEdit*>(control_.data()))
        bound->UpperCase = true;
    else if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
        edit->setValidator(new UpperCaseValidator(edit));
    return *this;
}

ControlBuilder::Item& ControlBuilder::Item::password() {
    if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
        edit->setEchoMode(QLineEdit::Password);
    return *this;
}

// ---- ControlBuilder ----

namespace {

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

void ControlBuilder::row() {
    ++row_;
    column_ = 0;
}

ControlBuilder::Item& ControlBuilder::place(QWidget* control, const QString& labelText, int span) {
    QLabel* label = nullptr;
    if (!labelText.isNull()) {
        label = new QLabel(labelText, parentWidget());
        label->setBuddy(control);
        grid_->addWidget(label, row_, column_);
    }
    const int controlColumn = column_ + 1;
    grid_->addWidget(control, row_, controlColumn, 1, span);
    if (last_ && last_->window() == control->window())
        QWidget::setTabOrder(last_, control);
    last_ = control;
    column_ = controlColumn + (span < 0 ? ToRowEnd : span);
    items_.push_back(std::unique_ptr<Item>(new Item(*this, control, label, row_, controlColumn)));
    return *items_.back();
}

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
    case ControlKind::Lookup: {
        auto* combo = new DBLookupComboBox(parent);
        auto* list = new db::DataSource(f->LookupDataSet(), combo);
        combo->SetDataSource(source_);
        combo->SetDataField(f->KeyFields());
        combo->SetListSource(list, f->LookupKeyFields(), f->LookupResultField());
        control = combo;
        break;
    }
    case ControlKind::Logical:
        control = new DBCheckBox(labelText, source_, fieldName, QString(), QString(), parent);
        labelText = QString();
        break;
    case ControlKind::Memo: {
        auto* memo = new DBMemo(source_, fieldName, parent);
        memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
        control = memo;
        span = -1;
        break;
    }
    default: {
        auto* edit = new DBEdit(source_, fieldName, parent);
        if (kind == ControlKind::Date && f->EditMask().isEmpty())
            edit->SetControlMask(QStringLiteral("99/99/9999;1; "));
        else if (kind == ControlKind::Time && f->EditMask().isEmpty())
            edit->SetControlMask(QStringLiteral("99:99:99;1; "));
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
    if (const int chars = defaultChars(kind, *f); chars > 0)
        control->setFixedWidth(pixelsFor(control, chars));
    return place(control, labelText.isNull() ? QString() : labelText, span);
}

ControlBuilder::Item& ControlBuilder::lookup(const QString& fieldName, const QString& controlName,
                                             db::DataSource* listSource, const QString& keyField,
                                             const QString& listField) {
    db::DataSet* ds = source_ ? source_->DataSet() : nullptr;
    db::Field* f = ds ? ds->FindField(fieldName) : nullptr;
    auto* combo = new DBLookupComboBox(parentWidget());
    combo->setObjectName(controlName);
    combo->SetDataSource(source_);
    combo->SetDataField(fieldName);
    combo->SetListSource(listSource, keyField, listField);
    return place(combo, f ? f->DisplayLabel() : fieldName);
}

ControlBuilder::Item& ControlBuilder::check(const QString& fieldName, const QString& controlName,
                                            const QString& caption, const QString& checked,
                                            const QString& unchecked) {
    auto* box = new DBCheckBox(caption, source_, fieldName, checked, unchecked, parentWidget());
    box->setObjectName(controlName);
    return place(box, QString());
}

ControlBuilder::Item& ControlBuilder::edit(const QString& controlName, const QString& label) {
    auto* edit = new MaskEdit(parentWidget());
    edit->setObjectName(controlName);
    return place(edit, label);
}

}  // namespace ui

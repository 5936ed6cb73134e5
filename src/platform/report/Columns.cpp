/*
 * Turns one list of column declarations into heading labels in a header band and cell controls in
 * the detail band, and records them so a caller can fetch each control by its cell name. Add makes
 * two passes. The first pushes one entry per column, in order, with a heading only when the column
 * has a caption. The second fills the same entries, by index, with cells. Lookups throw
 * logic_error for an unknown name, a column without a cell, or a cell of the other kind.
 */
#include "platform/report/Columns.h"

#include <stdexcept>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"

namespace report {

const ColumnControls::Made& ColumnControls::find(const QString& cell) const {
    for (const Made& m : made_)
        if (m.name == cell)
            return m;
    throw std::logic_error("no column " + cell.toStdString());
}

Label* ColumnControls::heading(const QString& cell) const {
    return find(cell).heading;
}

TextControl& ColumnControls::cell(const QString& cell) const {
    TextControl* c = find(cell).cell;
    if (!c)
        throw std::logic_error("column without a cell: " + cell.toStdString());
    return *c;
}

Label& ColumnControls::label(const QString& cell) const {
    // dynamic_cast tells a label cell from a field cell; a FormattedField derives from DBText, so
    // field() returns it too.
    auto* l = dynamic_cast<Label*>(&this->cell(cell));
    if (!l)
        throw std::logic_error("column cell is not a label: " + cell.toStdString());
    return *l;
}

DBText& ColumnControls::field(const QString& cell) const {
    auto* f = dynamic_cast<DBText*>(&this->cell(cell));
    if (!f)
        throw std::logic_error("column cell is not a field: " + cell.toStdString());
    return *f;
}

namespace {

// A field shown through the column's format.
class FormattedField : public DBText {
public:
    FormattedField(QString name, QRectF box, db::DataSet* dataSet, QString field,
                   std::function<QString(const db::Field&)> format)
        : DBText(std::move(name), box, dataSet, std::move(field)), format_(std::move(format)) {}

protected:
    // Reads the current row's field at print time and prints the column's format of it instead of
    // the field's display text.
    QString value(const EmitContext&) const override { return format_(DataSet->FieldByName(DataField)); }

private:
    std::function<QString(const db::Field&)> format_;
};

}  // namespace

Columns::Columns(std::vector<Column> columns, TextFont headingFont, double height)
    : columns_(std::move(columns)), headingFont_(std::move(headingFont)), height_(height) {}

const Column& Columns::operator[](const QString& cell) const {
    for (const Column& c : columns_)
        if (c.name == cell)
            return c;
    throw std::logic_error("no column " + cell.toStdString());
}

ColumnControls Columns::Add(Band& header, double top, Band& detail, db::DataSet& dataSet) const {
    ColumnControls made;
    for (const Column& c : columns_) {
        ColumnControls::Made m{c.name};
        if (!c.caption.isEmpty()) {
            const Heading& h = c.heading;
            // A column named Valor with no heading name gets a label named ValorTitulo; left,
            // width and alignment fall back to the cell's.
            m.heading = &header.AddLabel(h.name.isEmpty() ? c.name + QStringLiteral("Titulo") : h.name,
                                         {h.left.value_or(c.left), top, h.width.value_or(c.width), height_}, c.caption);
            m.heading->Font = headingFont_;
            m.heading->Alignment = h.alignment.value_or(c.alignment);
        }
        made.made_.push_back(m);
    }
    // Index i matches made_[i] because the first pass pushed an entry for every column, unnamed
    // ones included.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        // An unnamed column keeps its heading but gets no cell, so cell() on it throws.
        if (c.name.isEmpty())
            continue;
        const QRectF box(c.left, 0, c.width, height_);
        TextControl* cell;
        if (c.field.isEmpty()) {
            Label& l = detail.AddLabel(c.name, box, QString());
            if (c.value)
                l.OnPrint = [value = c.value](TextControl&, QString& text) { text = value(); };
            cell = &l;
        } else if (c.format) {
            cell = &detail.Add<FormattedField>(c.name, box, &dataSet, c.field, c.format);
        } else {
            cell = &detail.AddField(c.name, box, dataSet, c.field);
        }
        cell->Alignment = c.alignment;
        // A value wider than its column prints in smaller type, and one too wide even so goes on over more
        // lines, growing its row, instead of being cut at the column's edge.
        cell->ShrinkBeforeWrap = cell->AutoStretch = true;
        made.made_[i].cell = cell;
    }
    return made;
}

}  // namespace report

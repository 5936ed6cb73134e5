#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "platform/report/Controls.h"

namespace db {
class DataSet;
class Field;
}

namespace report {

class Band;

// Where a column's heading differs from its cell: a heading over several cells, or aligned otherwise.
struct Heading {
    std::optional<double> left = {};
    std::optional<double> width = {};
    std::optional<Qt::Alignment> alignment = {};
    QString name = {};  // empty: the cell's name + "Titulo"
};

// One column of a list, declared once: its heading and the cell each row prints under it.
//   - `field` set: the cell shows that field of the list's dataset, through `format` when given (else as
//     the dataset displays it);
//   - no field: the cell is a label, printing `value()` when given, else the caption the band's event sets;
//   - no `caption`: the cell sits under the heading before it (no heading of its own);
//   - no `name`: a heading with no cell (a column one mode of the list leaves empty).
struct Column {
    QString caption = {};
    QString name = {};
    QString field = {};
    double left = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;  // the cell's, and its heading's unless `heading` says otherwise
    std::function<QString(const db::Field&)> format = {};
    std::function<QString()> value = {};
    report::Heading heading = {};
};

// The controls one declaration made, found by the column's cell name.
class ColumnControls {
public:
    Label* heading(const QString& cell) const;  // nullptr: the column has no heading
    TextControl& cell(const QString& cell) const;
    Label& label(const QString& cell) const;   // a cell made as a label
    DBText& field(const QString& cell) const;  // a cell made as a field

private:
    friend class Columns;
    struct Made {
        QString name;
        Label* heading = nullptr;
        TextControl* cell = nullptr;
    };
    const Made& find(const QString& cell) const;
    std::vector<Made> made_;
};

// The columns of a list. Both bands are made from the one declaration, so a heading cannot drift from its
// cells: the headings go into a header band (page header, column header or group header) at `top`, the
// cells into the detail band at its top, each `height` mm tall, in declared order. A cell's value too wide
// for its column shrinks, then wraps and makes its row taller (a line drawn under the cells follows when the
// detail band pushes down).
class Columns {
public:
    Columns(std::vector<Column> columns, TextFont headingFont, double height = 5);

    ColumnControls Add(Band& header, double top, Band& detail, db::DataSet& dataSet) const;
    const Column& operator[](const QString& cell) const;  // a cell's box for the totals under it
    const std::vector<Column>& All() const { return columns_; }

private:
    std::vector<Column> columns_;
    TextFont headingFont_;
    double height_;
};

}  // namespace report

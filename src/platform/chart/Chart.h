#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace chart {

// A chart is a plain value: callers describe what to show (axes, series, legend) and `chart::paint` draws
// it on any painter, so a form and a printed report show the same picture. Sizes (fonts, pens, marks) are
// in points; positions are values on the axes. The layer knows no meaning of the values: units, names and
// labels all come from the caller.

// A labelled position on an axis.
struct Tick {
    double value = 0;
    QString label;
};

struct Axis {
    double minimum = 0;
    double maximum = 1;
    // Not inverted, values grow to the right (x) and upwards (y); inverted, the minimum is at the right (x)
    // or at the top (y).
    bool inverted = false;
    bool opposite = false;  // labels on the far side: x on top, y on the right
    bool visible = true;    // labels and title; the plot's frame is drawn either way
    bool grid = true;       // a dotted line across the plot at each labelled tick
    // Labelled positions. Empty: numbers every `step` (0: a round step giving about ten of them).
    // Labels that would overlap the one drawn before them are left out, with their grid lines.
    std::vector<Tick> ticks;
    double step = 0;
    QString title;
};

enum class Mark { None, Circle, Square, Diamond, Triangle, Cross, DiagonalCross };

// How a line series treats a point without a value: the line stops there and starts again at the next
// value (Break), or joins the values on either side (Bridge). Either way nothing is drawn for the point.
enum class Gaps { Break, Bridge };

struct LinePoint {
    double x = 0;
    std::optional<double> y;  // empty (or NaN): no value at x
};

struct LineSeries {
    QString name;  // legend text; a series without a name has no legend entry
    QColor color = Qt::black;
    Qt::PenStyle penStyle = Qt::SolidLine;
    double penWidth = 1;  // points
    Mark mark = Mark::None;
    double markSize = 7;    // points, the mark's width
    bool markFilled = true;  // filled with the colour, else with white
    Gaps gaps = Gaps::Break;
    std::vector<LinePoint> points;
};

// One bar: on the row at `row` of the category axis, from `from` to `to` on the value axis, with `text`
// printed at its end (empty: none).
struct Bar {
    double row = 0;
    double from = 0;
    double to = 0;
    QString text;
};

struct BarSeries {
    QString name;              // legend text, as for lines
    QColor color = Qt::blue;   // outline and text
    QColor fill;               // invalid: the colour
    bool horizontal = true;    // bars run along x and rows along y; false: bars upright, rows along x
    double thickness = 0.7;    // share of one row unit
    std::vector<Bar> bars;
};

struct Legend {
    enum Position { Bottom, Top, Right };
    bool visible = false;
    Position position = Bottom;
};

struct Chart {
    QString title;  // empty: no title
    Axis x;
    Axis y;
    std::vector<BarSeries> bars;    // painted first
    std::vector<LineSeries> lines;  // over the bars, in order
    chart::Legend legend;
    QColor background = Qt::white;  // invalid: transparent
    QColor gradientEnd;             // valid: the background fades into it from top to bottom
    QColor plotBackground;          // invalid: the background shows through the plot
    QColor frameColor = Qt::black;  // the plot's frame and tick marks
    QColor gridColor = Qt::gray;
    QColor textColor = Qt::black;
    QString fontFamily = QStringLiteral("Arial");  // printed with its metric twin, as reports print it
    double fontSize = 8;                           // points; the title is one point larger and bold
};

}  // namespace chart

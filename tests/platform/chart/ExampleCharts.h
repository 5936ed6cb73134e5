/*
 * Builds sample chart values for the chart tests and the preview tool. thresholds turns a list of
 * optional values into one line series whose x is each value's index; audiogram puts an air and a
 * bone series of that kind on eight labelled positions with an inverted y from -20 to 120.
 * rightEar and leftEar fill audiogram with fixed readings. schedule splits planned rows into a
 * planned and a done bar series on a twelve-month axis, and exampleSchedule calls it with fixed
 * rows.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/chart/Chart.h"

// Charts shaped as the program's two users of the layer shape theirs: an audiogram (thresholds in dB over
// eight frequencies, the axis inverted) and a twelve-month schedule of horizontal bars.
namespace examples {

using Values = std::vector<std::optional<double>>;

// Point i gets x = i, so it sits on audiogram tick i. An empty optional still takes its index, so
// the list's length sets which positions are covered: rightEar's bone list has six entries and
// reaches only indices 0 to 5.
inline chart::LineSeries thresholds(const Values& values, QColor color, chart::Mark mark, Qt::PenStyle style) {
    chart::LineSeries s;
    s.color = color;
    s.mark = mark;
    s.penStyle = style;
    for (size_t i = 0; i < values.size(); ++i)
        s.points.push_back({static_cast<double>(i), values[i]});
    return s;
}

// The x range of -0.5 to 7.5 leaves half a step beyond the first and last ticks (0 and 7). The
// bone series always uses a diamond and a solid line, whatever airMark and airStyle are.
inline chart::Chart audiogram(const Values& air, const Values& bone, QColor color, chart::Mark airMark,
                              Qt::PenStyle airStyle = Qt::SolidLine) {
    chart::Chart c;
    const QStringList hz = {"250", "500", "1k", "2k", "3k", "4k", "6k", "8k"};
    c.x.minimum = -0.5;
    c.x.maximum = 7.5;
    for (int i = 0; i < hz.size(); ++i)
        c.x.ticks.push_back({static_cast<double>(i), hz[i]});
    c.y.minimum = -20;
    c.y.maximum = 120;
    c.y.inverted = true;
    c.y.step = 10;
    c.lines.push_back(thresholds(air, color, airMark, airStyle));
    c.lines.push_back(thresholds(bone, color, chart::Mark::Diamond, Qt::SolidLine));
    return c;
}

inline chart::Chart rightEar() {
    return audiogram({10, 15, 20, 25, 40, 55, 50, 35}, {std::nullopt, 10, 15, std::nullopt, 30, 45}, Qt::red,
                     chart::Mark::Circle);
}

inline chart::Chart leftEar() {
    return audiogram({5, 10, 10, 20, std::nullopt, 45, 40, 30}, {0, 5, 10, 15, 25, 40, 0, 0}, Qt::blue,
                     chart::Mark::DiagonalCross, Qt::DashLine);
}

struct Planned {
    QString description;
    int month;  // 1-12
    bool done;
};

// Rows from the top, one bar per row from the start of the year to its month, month names over the bars' ends.
inline chart::Chart schedule(const std::vector<Planned>& rows, const QStringList& months) {
    chart::Chart c;
    c.x.minimum = 0;
    c.x.maximum = 12;
    c.x.opposite = true;
    for (int m = 0; m < months.size(); ++m)
        c.x.ticks.push_back({m + 1.0, months[m]});
    c.y.minimum = -0.5;
    // Each row gets a band of height one centred on its index; five rows give -0.5 to 4.5.
    c.y.maximum = static_cast<double>(rows.size()) - 0.5;
    c.y.inverted = true;
    c.y.grid = false;
    chart::BarSeries planned, done;
    planned.name = QStringLiteral("Previsto");
    planned.color = Qt::red;
    done.name = QStringLiteral("Concluído");
    done.color = Qt::blue;
    done.fill = Qt::white;
    for (size_t i = 0; i < rows.size(); ++i) {
        c.y.ticks.push_back({static_cast<double>(i), rows[i].description});
        // A bar spans row i from 0 to its month. Only done rows carry a label, which is their
        // month number, and each row lands in exactly one of the two series according to its flag.
        const chart::Bar bar{static_cast<double>(i), 0, static_cast<double>(rows[i].month),
                             rows[i].done ? QString::number(rows[i].month) : QString()};
        (rows[i].done ? done : planned).bars.push_back(bar);
    }
    // Planned comes first in the list, done second.
    c.bars = {planned, done};
    c.legend.visible = true;
    c.gradientEnd = QColor(0, 128, 192);
    return c;
}

// Two rows are done, so the done series holds two bars labelled "3" and "2", and the planned
// series holds the other three.
inline chart::Chart exampleSchedule() {
    return schedule({{"Instalar enclausuramento acústico do compressor", 3, true},
                     {"Treinamento sobre uso de EPI", 5, false},
                     {"Substituir solvente por produto à base de água", 7, false},
                     {"Medição de ruído no setor de prensas", 2, true},
                     {"Sinalização de segurança", 11, false}},
                    {"mai", "jun", "jul", "ago", "set", "out", "nov", "dez", "jan", "fev", "mar", "abr"});
}

}  // namespace examples

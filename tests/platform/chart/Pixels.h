#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>

#include <functional>

#include "platform/chart/Chart.h"
#include "platform/chart/Paint.h"

// Pictures of charts and the pixels of one colour in them.
namespace pixels {

// `chart` painted into `rect` of a white image of `size` at `dpi`.
inline QImage render(const chart::Chart& chart, QSize size, QRectF rect, double dpi = 96) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart::paint(painter, rect, chart);
    return image;
}

inline bool red(QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }
inline bool blue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 90 && qGreen(p) < 90; }

struct Found {
    int count = 0;
    QPointF centre;  // mean position of the pixels' centres
    QRect bounds;
};

// The pixels of `image` within `area` (all of it when empty) that `match`.
inline Found find(const QImage& image, const std::function<bool(QRgb)>& match, QRect area = {}) {
    if (area.isEmpty())
        area = image.rect();
    area &= image.rect();
    Found f;
    double sx = 0, sy = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixel(x, y))) {
                ++f.count;
                sx += x + 0.5;
                sy += y + 0.5;
                f.bounds |= QRect(x, y, 1, 1);
            }
    if (f.count)
        f.centre = QPointF(sx / f.count, sy / f.count);
    return f;
}

// Where a value lands on a plot, as the axis describes it: the minimum at the left (x) or the bottom (y),
// at the right or the top when inverted.
inline double xAt(const QRectF& plot, const chart::Axis& axis, double value) {
    const double share = (value - axis.minimum) / (axis.maximum - axis.minimum);
    return axis.inverted ? plot.right() - share * plot.width() : plot.left() + share * plot.width();
}
inline double yAt(const QRectF& plot, const chart::Axis& axis, double value) {
    const double share = (value - axis.minimum) / (axis.maximum - axis.minimum);
    return axis.inverted ? plot.top() + share * plot.height() : plot.bottom() - share * plot.height();
}

}  // namespace pixels

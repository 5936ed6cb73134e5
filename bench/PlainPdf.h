#pragma once
// The benches' plain way of printing a list: rows drawn straight into a QPdfWriter (A4, 600 dpi), positions in
// millimetres from a 10 mm margin, the report library's printed font family.
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/report/Fonts.h"

class PlainPdfWriter {
public:
    explicit PlainPdfWriter(const QString& file) : writer(file) {
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(600);
        painter.begin(&writer);
        dpmm = writer.resolution() / 25.4;
    }

    QFont font(double points, bool bold) const {
        QFont f(report::printedFamily("Arial"));
        f.setPixelSize(qRound(points * 25.4 / 72.0 * dpmm));
        f.setBold(bold);
        return f;
    }

    void text(double x, double y, double width, const QString& s, bool right = false) {
        painter.drawText(QRectF((10 + x) * dpmm, y * dpmm, width * dpmm, 6 * dpmm),
                         (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, s);
    }

    QPdfWriter writer;
    QPainter painter;
    double dpmm = 0;
};

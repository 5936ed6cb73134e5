/*
 * Paints laid-out report pages through QPainter. PagePainter makes one QFont per declared font,
 * sized in hundredths of a millimetre. paint then scales the painter from those units to the
 * device and draws each item of a page by its kind: text, filled rectangle, frame sides, line,
 * picture or recorded vector drawing. Consecutive text items reuse the painter's font and pen.
 * paintPage paints one page with a fresh PagePainter, and renderPage rasterises one page onto a
 * white image at a given dpi.
 */
#include "platform/report/Render.h"

#include <QPainter>
#include <QPicture>

#include <vector>

#include "platform/report/Fonts.h"
#include "platform/report/Pages.h"

namespace report {

namespace {

// Pages are painted in units of 0.01 mm, so fonts get a pixel size precise to 0.3% and every device
// scales the same outlines.
constexpr double kUnitsPerMm = 100.0;

QRectF unitRect(const Item& item) {
    // Items are in mm, so x = 12.5 becomes 1250 units.
    return QRectF(item.x * kUnitsPerMm, item.y * kUnitsPerMm, item.w * kUnitsPerMm, item.h * kUnitsPerMm);
}

Qt::Alignment alignmentOf(quint8 flags) {
    // Any alignment value other than centre or right is drawn left-aligned.
    switch (flags & ItemFlag::AlignMask) {
    case ItemFlag::AlignCenter: return Qt::AlignHCenter;
    case ItemFlag::AlignRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

QPen penOf(const Item& item) {
    QPen pen(QColor::fromRgba(item.color));
    // Widths under 0.01 mm are raised to 1 unit, so a 0 width never turns into Qt's cosmetic
    // one-pixel pen; a 0.3 mm pen is 30 units. Square caps extend each side by half the width, so
    // frame sides meet at the corners.
    pen.setWidthF(std::max(0.01, static_cast<double>(item.pen)) * kUnitsPerMm);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

}  // namespace

PagePainter::PagePainter(const Pages& pages) : pages_(pages) {
    fonts_.reserve(static_cast<size_t>(pages.fontCount()));
    for (int i = 0; i < pages.fontCount(); ++i) {
        const TextFont& declared = pages.font(static_cast<quint16>(i));
        QFont font = toQFont(declared);
        // Points become units: 10 pt is 10 x 25.4 / 72 = 3.528 mm, which is 352.8 units, rounded
        // to a pixel size of 353, and never less than 1.
        font.setPixelSize(qMax(1, qRound(declared.pointSize * 25.4 / 72.0 * kUnitsPerMm)));
        fonts_.push_back(font);
    }
}

void PagePainter::paint(QPainter& painter, int index, double pixelsPerMm, QPointF origin) {
    const Page page = pages_.page(index);
    // The caller's transform, hints, pen and font are saved here and restored at the end, so
    // painting a page leaves the painter as it was.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(origin);
    // After this scale one unit maps to pixelsPerMm / 100 device pixels, so at 1200 dpi (47.24
    // px/mm) one unit is about 0.47 pixels.
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    // Texts in a row mostly share their font and colour; other items set their own pen.
    int textFont = -1;
    QRgb textColor = 0;
    bool textPen = false;
    for (const Item& item : page.items) {
        const QRectF r = unitRect(item);
        if (item.kind != ItemKind::Text)
            textPen = false;
        switch (item.kind) {
        case ItemKind::Text: {
            if (item.font != textFont) {
                // fonts_.at throws std::out_of_range for a font index past the declared fonts.
                painter.setFont(fonts_.at(item.font));
                textFont = item.font;
            }
            if (!textPen || item.color != textColor) {
                painter.setPen(QColor::fromRgba(item.color));
                textColor = item.color;
                textPen = true;
            }
            // TextDontClip lets text run past r; only the Clip flag confines it, and that branch
            // saves and restores so the clip does not reach later items.
            const int flags = static_cast<int>(alignmentOf(item.flags)) | Qt::AlignTop | Qt::TextSingleLine
                              | Qt::TextDontClip;
            if (item.flags & ItemFlag::Clip) {
                painter.save();
                painter.setClipRect(r);
                painter.drawText(r, flags, page.text(item));
                painter.restore();
            } else {
                painter.drawText(r, flags, page.text(item));
            }
            break;
        }
        case ItemKind::Fill:
            painter.fillRect(r, QColor::fromRgba(item.color));
            break;
        case ItemKind::Frame: {
            painter.setPen(penOf(item));
            painter.setBrush(Qt::NoBrush);
            if (item.flags & ItemFlag::SideLeft)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (item.flags & ItemFlag::SideTop)
                painter.drawLine(r.topLeft(), r.topRight());
            if (item.flags & ItemFlag::SideRight)
                painter.drawLine(r.topRight(), r.bottomRight());
            if (item.flags & ItemFlag::SideBottom)
                painter.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        }
        case ItemKind::Line:
            painter.setPen(penOf(item));
            // The line runs from the top-left by the item's width and height, so a negative w or h
            // draws up or to the left.
            painter.drawLine(r.topLeft(), r.topLeft() + QPointF(r.width(), r.height()));
            break;
        case ItemKind::Picture: {
            const QImage& image = pages_.picture(item.ref);
            QRectF target = r;
            // KeepAspect fits the image inside r and centres it; a 200 x 100 image in a 1000 x
            // 1000-unit rect is drawn 1000 x 500, 250 units down.
            if (item.flags & ItemFlag::KeepAspect) {
                QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                                size.width(), size.height());
            }
            painter.drawImage(target, image);
            break;
        }
        case ItemKind::Painted: {
            QPicture picture;
            const QByteArray& data = page.vectors.at(static_cast<size_t>(item.ref));
            picture.setData(data.constData(), static_cast<uint>(data.size()));
            painter.save();
            painter.translate(r.topLeft());
            // Scaling by 100 makes the recording's mm coordinates land as mm on the page.
            painter.scale(kUnitsPerMm, kUnitsPerMm);
            // A QPicture replayed on a device of another resolution than it was recorded at is enlarged by
            // the ratio; the vectors are already in mm, so that ratio is taken back out.
            if (const QPaintDevice* device = painter.device(); device && device->logicalDpiX() > 0)
                painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                              double(picture.logicalDpiY()) / device->logicalDpiY());
            // With no device, or one reporting 0 dpi, the picture is replayed without the
            // resolution correction.
            painter.drawPicture(0, 0, picture);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

void paintPage(QPainter& painter, const Pages& pages, int index, double pixelsPerMm, QPointF origin) {
    // A new PagePainter is built on each call, so the fonts are made again for every page; sharing
    // them across a job takes one PagePainter.
    PagePainter(pages).paint(painter, index, pixelsPerMm, origin);
}

QImage renderPage(const Pages& pages, int index, double dpi) {
    const QSizeF mm = pages.page(index).sizeMm;
    const double pxPerMm = dpi / 25.4;
    // Both sides round up. A4 at 150 dpi (5.906 px/mm) is 1240.16 -> 1241 by 1753.94 -> 1754
    // pixels.
    QImage image(qCeil(mm.width() * pxPerMm), qCeil(mm.height() * pxPerMm), QImage::Format_ARGB32_Premultiplied);
    // 150 dpi gives 5906 dots per metre; this sets the image's logical dpi, which Painted items
    // use to correct their scale.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // White is filled first because paint draws no background of its own.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, pages, index, pxPerMm);
    return image;
}

}  // namespace report

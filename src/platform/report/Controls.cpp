#include "platform/report/Controls.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QTextDocument>

#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/report/Fonts.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "platform/report/TextWrap.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Image.h"

namespace report {

namespace {

// No text prints smaller than this, however little room it has.
constexpr double kSmallestPoints = 6.0;

quint8 alignFlag(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return ItemFlag::AlignCenter;
    if (alignment & Qt::AlignRight)
        return ItemFlag::AlignRight;
    return ItemFlag::AlignLeft;
}

void setIfValid(QColor& target, const QString& text) {
    const QColor c = ui::Colors::fromText(text);
    if (c.isValid())
        target = c;
}

Item shapeItem(ItemKind kind, const QRectF& box, QRgb color, double pen) {
    Item item;
    item.kind = kind;
    item.color = color;
    item.x = static_cast<float>(box.x());
    item.y = static_cast<float>(box.y());
    item.w = static_cast<float>(box.width());
    item.h = static_cast<float>(box.height());
    item.pen = static_cast<float>(pen);
    return item;
}

}  // namespace

// ---- text controls -----------------------------------------------------------------------------------

void TextControl::SetColorText(const QString& text) { setIfValid(Color, text); }
void TextControl::SetBackgroundText(const QString& text) { setIfValid(Background, text); }

void TextControl::produce(EmitContext& context) {
    QString text = value(context);
    if (OnPrint)
        OnPrint(*this, text);
    if (!fontKnown_ || !(Font == fontOf_)) {
        fontOf_ = Font;
        printed_ = printedFont(Font);
        lineHeight_ = context.metrics.lineHeightMm(printed_);
        fontKnown_ = true;
    }
    TextFont printed = printed_;
    double lineHeight = lineHeight_;
    // The id is checked against the job being laid out, which may not be the one it came from.
    if (fontId_ >= context.pages.fontCount() || !(context.pages.font(fontId_) == printed))
        fontId_ = context.pages.fontId(printed);
    quint16 fontId = fontId_;
    const double drawn = printed.pointSize;
    const auto useSize = [&](double size) {
        printed.pointSize = size;
        lineHeight = context.metrics.lineHeightMm(printed);
        fontId = context.pages.fontId(printed);
    };
    const auto fitsWidth = [&](const QString& line, double size) {
        TextFont f = printed;
        f.pointSize = size;
        return context.metrics.widthMm(line, f) <= Box.width() + 1e-6;
    };
    // The smallest size a one-line text shrinks to: two thirds of the size drawn, never below 6 pt.
    const double floor = std::max(kSmallestPoints, drawn * 2.0 / 3.0);
    // The largest size, half a point at a time from the size drawn down to `least`, at which a one-line text
    // fits its box; 0 when none does.
    const auto largestOneLine = [&](const QString& line, double least) {
        for (double size = drawn - 0.5; size >= least - 1e-9; size -= 0.5)
            if (fitsWidth(line, size))
                return size;
        return 0.0;
    };
    QStringList lines;
    double height = Box.height();
    bool clip = false;     // the one line is drawn cut at the box's edge
    bool cutEnd = false;   // the last line holds the rest of a text the box cannot hold, cut at its edge
    const bool oneLine = !text.contains(QLatin1Char('\n'));
    const bool wide = oneLine && !fitsWidth(text, drawn);
    const auto shrunk = [&](double size) {
        useSize(size);
        lines << text;
    };
    if (AutoStretch && ShrinkBeforeWrap && wide) {
        // A text that may grow shrinks, but a text that would need the smallest size wraps at its own size
        // instead, so it is not read in small type beside larger captions and rows.
        const double size = largestOneLine(text, floor + 0.5);
        if (size > 0) {
            shrunk(size);
            height = std::max(height, lineHeight);
        } else {
            lines = context.metrics.wrap(text, printed, Box.width());
            height = std::max(height, lines.size() * lineHeight);
        }
    } else if (WordWrap && !AutoStretch && ShrinkBeforeWrap) {
        // A box of a fixed size (a label on a sheet of labels): the text shrinks down to the smallest size,
        // then wraps within the box at the largest size whose lines it holds (never below 6 pt); a text the
        // box cannot hold even so keeps the lines that fit, the last one cut at the box's edge.
        const double room = std::max(Box.height(), lineHeight);
        const double size = oneLine && wide ? largestOneLine(text, floor) : 0.0;
        if (oneLine && !wide) {
            lines << text;  // as drawn, spaces and all
        } else if (size > 0) {
            shrunk(size);
        } else {
            bool held = false;
            for (double s = drawn; s >= kSmallestPoints - 1e-9 && !held; s -= 0.5) {
                TextFont f = printed;
                f.pointSize = s;
                const QStringList wrapped = context.metrics.wrap(text, f, Box.width());
                if (wrapped.size() * context.metrics.lineHeightMm(f) <= room + 1e-6) {
                    useSize(s);
                    lines = wrapped;
                    held = true;
                }
            }
            if (!held) {
                useSize(std::min(drawn, kSmallestPoints));
                lines = context.metrics.wrap(text, printed, Box.width());
                const auto fit = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(room / lineHeight + 1e-6)));
                if (lines.size() > fit) {
                    const QString rest = lines.mid(fit - 1).join(QLatin1Char(' '));
                    lines = lines.mid(0, fit - 1);
                    lines << rest;
                    cutEnd = true;
                }
            }
        }
    } else if (WordWrap || AutoStretch) {
        lines = context.metrics.wrap(text, printed, Box.width());
        if (AutoStretch) {
            height = std::max(height, lines.size() * lineHeight);
        } else {
            // A fixed box clips: only the lines that fit whole (at least the first) print.
            const auto fit = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(height / lineHeight + 1e-6)));
            if (lines.size() > fit)
                lines = lines.mid(0, fit);
        }
    } else {
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        lines << text;
        clip = context.metrics.widthMm(text, printed) > Box.width() + 1e-6;
        if (clip && ShrinkToFit) {
            // The largest size, never below two thirds of the size drawn (nor 6 pt), at which it fits; past
            // that, clipped.
            const double size = largestOneLine(text, floor);
            if (size > 0) {
                useSize(size);
                clip = false;
            }
        }
    }
    const QRectF area(Box.x(), Box.y(), Box.width(), height);
    if (Background.isValid()) {
        Emitted fill{shapeItem(ItemKind::Fill, area, Background.rgba(), 0), {}, {}, false, false};
        context.out.push_back(std::move(fill));
    }
    Item line;
    line.font = fontId;
    line.color = Color.rgba();
    line.flags = alignFlag(Alignment) | (clip ? ItemFlag::Clip : 0);
    line.x = static_cast<float>(Box.x());
    line.w = static_cast<float>(Box.width());
    line.h = static_cast<float>(clip ? std::min(lineHeight, Box.height()) : lineHeight);
    double y = Box.y();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        line.y = static_cast<float>(y);
        if (cutEnd && i == lines.size() - 1)
            line.flags |= ItemFlag::Clip;
        if (!l.isEmpty())
            context.out.push_back(Emitted{line, l, {}, false, AutoStretch});
        y += lineHeight;
    }
    if (Frame.any()) {
        Item frame = shapeItem(ItemKind::Frame, area, Frame.Color.rgba(), Frame.WidthMm);
        frame.flags = (Frame.Left ? ItemFlag::SideLeft : 0) | (Frame.Top ? ItemFlag::SideTop : 0)
                      | (Frame.Right ? ItemFlag::SideRight : 0) | (Frame.Bottom ? ItemFlag::SideBottom : 0);
        context.out.push_back(Emitted{frame, {}, {}, false, false});
    }
}

QString DBText::value(const EmitContext&) const {
    return DataSet->FieldByName(DataField).DisplayText();
}

Memo::Memo(QString name, QRectF boxMm, QString lines) : TextControl(std::move(name), boxMm), Lines(std::move(lines)) {
    WordWrap = true;
    AutoStretch = true;
}

Memo::Memo(QString name, QRectF boxMm, db::DataSet* dataSet, QString dataField)
    : Memo(std::move(name), boxMm) {
    DataSet = dataSet;
    DataField = std::move(dataField);
}

QString Memo::value(const EmitContext&) const {
    return DataSet ? DataSet->FieldByName(DataField).AsString() : Lines;
}

QString RichText::value(const EmitContext& context) const {
    QTextDocument document;
    document.setPlainText(Memo::value(context));
    return document.toPlainText();
}

QString SysData::value(const EmitContext& context) const {
    const os::Clock& clock = context.report.clock();
    switch (Data) {
    case Date:
        return Text + clock.today().toString(QStringLiteral("dd/MM/yyyy"));
    case Time:
        return Text + clock.now().toString(QStringLiteral("HH:mm:ss"));
    case DateTime:
        return Text + clock.now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case PageNumber:
        return Text + QString::number(context.report.PageNumber()).rightJustified(Digits, QLatin1Char('0'));
    }
    return Text;
}

// ---- shapes ------------------------------------------------------------------------------------------

void Shape::SetPenColorText(const QString& text) { setIfValid(PenColor, text); }
void Shape::SetBrushColorText(const QString& text) { setIfValid(BrushColor, text); }

void Shape::produce(EmitContext& context) {
    switch (ShapeKind) {
    case HorizontalLine: {
        const QRectF line(Box.x(), Box.center().y(), Box.width(), 0);
        context.out.push_back(Emitted{shapeItem(ItemKind::Line, line, PenColor.rgba(), PenWidthMm), {}, {}, false});
        break;
    }
    case VerticalLine: {
        const QRectF line(Box.center().x(), Box.y(), 0, Box.height());
        context.out.push_back(
            Emitted{shapeItem(ItemKind::Line, line, PenColor.rgba(), PenWidthMm), {}, {}, StretchWithBand});
        break;
    }
    case Rectangle: {
        if (BrushColor.isValid())
            context.out.push_back(
                Emitted{shapeItem(ItemKind::Fill, Box, BrushColor.rgba(), 0), {}, {}, StretchWithBand});
        Item frame = shapeItem(ItemKind::Frame, Box, PenColor.rgba(), PenWidthMm);
        frame.flags = ItemFlag::AllSides;
        context.out.push_back(Emitted{frame, {}, {}, StretchWithBand});
        break;
    }
    }
}

// ---- pictures ----------------------------------------------------------------------------------------

void Picture::produce(EmitContext& context) {
    QByteArray bytes;
    QString sourceTag;
    if (DataSet) {
        bytes = DataSet->FieldByName(DataField).AsBytes();
        sourceTag = QStringLiteral("blob");
    } else if (!FileName.isEmpty()) {
        QFile file(FileName);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        sourceTag = QStringLiteral("file");
    }
    QImage image;
    QByteArray key;
    if (DataSet || !FileName.isEmpty()) {
        if (bytes.isEmpty())
            return;
        if (bytes != lastBytes_) {
            lastBytes_ = bytes;
            lastImage_ = ui::decodePicture(bytes);
            lastKey_ = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        }
        image = lastImage_;
        key = lastKey_;
    } else {
        image = Image;
        key = "image:" + QByteArray::number(Image.cacheKey());
    }
    if (image.isNull())
        return;  // metafiles and undecodable pictures print nothing
    Item item = shapeItem(ItemKind::Picture, Box, 0, 0);
    item.flags = Stretch ? 0 : ItemFlag::KeepAspect;
    item.ref = context.pages.pictureId(image, key);
    context.out.push_back(Emitted{item, {}, {}, false});
}

// ---- painted controls --------------------------------------------------------------------------------

void Painted::produce(EmitContext& context) {
    if (!OnPaint)
        return;
    QPicture picture;
    {
        QPainter painter(&picture);
        OnPaint(painter, QRectF(0, 0, Box.width(), Box.height()));
    }
    Item item = shapeItem(ItemKind::Painted, Box, 0, 0);
    context.out.push_back(Emitted{item, {}, QByteArray(picture.data(), picture.size()), false});
}

}  // namespace report

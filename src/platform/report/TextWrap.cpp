#include "platform/report/TextWrap.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <deque>

#include "platform/report/Fonts.h"

namespace report {

namespace {

// Metrics are taken at 1200 dots per inch: far above any screen, so hinting and rounding of the
// device do not move a break.
constexpr double kDpi = 1200.0;
constexpr double kMmPerDot = 25.4 / kDpi;

const QImage& metricsDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(kDpi / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return device;
}

QFont metricsFont(const TextFont& declared) {
    QFont font = toQFont(declared);
    font.setPixelSize(qMax(1, qRound(declared.pointSize * kDpi / 72.0)));
    return font;
}

}  // namespace

struct TextMetrics::Measured {
    TextFont font;
    QFont qfont;
    QFontMetricsF metrics;
    std::array<double, 256> latin{};  // advances of the Latin-1 characters, in dots
};

TextMetrics::TextMetrics() = default;
TextMetrics::~TextMetrics() = default;

const TextMetrics::Measured& TextMetrics::measured(const TextFont& font) {
    for (const Measured& entry : fonts_)
        if (entry.font == font)
            return entry;
    const QFont qfont = metricsFont(font);
    Measured& m = fonts_.emplace_back(Measured{font, qfont, QFontMetricsF(qfont, &metricsDevice()), {}});
    for (int c = 0; c < 256; ++c)
        m.latin[static_cast<size_t>(c)] = m.metrics.horizontalAdvance(QChar(c));
    return m;
}

double TextMetrics::lineHeightMm(const TextFont& font) {
    return measured(font).metrics.height() * kMmPerDot;
}

double TextMetrics::widthMm(const QString& text, const TextFont& font) {
    // Latin-1 texts add up their characters' advances (kerning is off, so that is the line's width)
    // without shaping them; others are shaped.
    const Measured& m = measured(font);
    double width = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return m.metrics.horizontalAdvance(text) * kMmPerDot;
        width += m.latin[c.unicode()];
    }
    return width * kMmPerDot;
}

QStringList TextMetrics::wrap(const QString& text, const TextFont& font, double widthMm) {
    const Measured& m = measured(font);
    const QFont& f = m.qfont;
    const double width = qMax(0.0, widthMm) / kMmPerDot;
    // A paragraph of printable Latin-1 characters whose advances add up to clearly less than the width is
    // one line, as the layout would find after shaping it; the margin of a dot leaves any doubt to the layout.
    const auto fitsOnOneLine = [&m, width](const QString& paragraph) {
        double advance = 0;
        for (const QChar c : paragraph) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad || u > 0xff)
                return false;
            advance += m.latin[u];
        }
        return advance < width - 1.0;
    };
    QStringList lines;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        if (fitsOnOneLine(paragraph)) {
            QString piece = paragraph;
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
            continue;
        }
        QTextLayout layout(paragraph, f, &metricsDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

QStringList wrapText(const QString& text, const TextFont& font, double widthMm) {
    return TextMetrics().wrap(text, font, widthMm);
}

double lineHeightMm(const TextFont& font) { return TextMetrics().lineHeightMm(font); }

double textWidthMm(const QString& text, const TextFont& font) { return TextMetrics().widthMm(text, font); }

}  // namespace report

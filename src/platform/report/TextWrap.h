#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

#include "platform/report/PageModel.h"

namespace report {

// Line breaking done once, on unhinted font metrics in millimetres, so that preview, printer, PDF and the
// text dump break the same lines. A word wider than the width breaks inside it; line breaks in the text
// are kept; an empty text is one empty line. An object keeps the metrics of the fonts it measured (a layout
// holds one for its run); the free functions measure afresh, for reports that count printed lines.
class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    QStringList wrap(const QString& text, const TextFont& font, double widthMm);
    double lineHeightMm(const TextFont& font);  // the height of one line
    double widthMm(const QString& text, const TextFont& font);  // the advance of a one-line text

private:
    struct Measured;
    const Measured& measured(const TextFont& font);
    std::deque<Measured> fonts_;
};

QStringList wrapText(const QString& text, const TextFont& font, double widthMm);
double lineHeightMm(const TextFont& font);
double textWidthMm(const QString& text, const TextFont& font);

}  // namespace report

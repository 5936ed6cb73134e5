#pragma once

#include <QString>
#include <QStringList>

#include "platform/report/PageModel.h"

namespace report {

// Line breaking done once, on unhinted font metrics in millimetres, so that preview, printer, PDF and the
// text dump break the same lines. Public for reports that count printed lines. A word wider than the
// width breaks inside it; line breaks in the text are kept; an empty text is one empty line.
QStringList wrapText(const QString& text, const TextFont& font, double widthMm);
// The height of one line of the font, in mm.
double lineHeightMm(const TextFont& font);
// The advance width of a one-line text, in mm.
double textWidthMm(const QString& text, const TextFont& font);

}  // namespace report

#pragma once

#include <QFont>
#include <QString>

#include "platform/report/PageModel.h"

namespace report {

// Reports are declared with the fonts of the old printed forms (Arial, Arial Black, Times New Roman,
// Courier New). The layer prints them with the metric-compatible Liberation fonts, loaded from their files
// when present and substituted by name, so a machine whose font configuration prefers another family still
// breaks lines where every other machine does. Safe to call more than once.
void installFonts();

// The family a declared family prints with, and whether it forces bold (Arial Black).
QString printedFamily(const QString& declaredFamily, bool* forcesBold = nullptr);

// The declared font with its printed family, unhinted (outlines scale the same on every device).
// Its size is in points; callers that paint in other units set the pixel size themselves.
QFont toQFont(const TextFont& declared);
// The declared font as the page model keeps it: printed family, bold forced for Arial Black.
TextFont printedFont(const TextFont& declared);

}  // namespace report

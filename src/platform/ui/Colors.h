#pragma once

#include <QColor>
#include <QString>

namespace ui {

// The colour values stored by the old program and in its tables: integers in blue-green-red order
// (0x00BBGGRR), with the high byte 0x80 marking a system colour by index; named colours ("clRed",
// "clBtnFace"); and texts holding either of them in hexadecimal ("$00FF0000" is blue-green-red,
// "#RRGGBB" is the usual red-green-blue) or in decimal. Everything unknown gives an invalid QColor.
namespace Colors {

QColor fromVcl(qint64 bgr);
QColor fromName(const QString& name);
QColor fromText(const QString& text);
// The blue-green-red integer of a colour (for writing it back to a table).
qint64 toVcl(const QColor& color);
// The text stored for a colour: "$00BBGGRR" (what fromText reads back).
QString toText(const QColor& color);

}  // namespace Colors

}  // namespace ui

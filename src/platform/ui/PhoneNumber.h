#pragma once

#include <QString>

namespace ui {

// Brazilian telephone numbers, stored as digits only: the two digits of the area code, then eight for a
// fixed line or nine for a mobile ("1932320000", "19987654321").
inline constexpr int PhoneDigits = 11;

// The digits of a typed or stored text, in order.
QString phoneDigits(const QString& text);

// The number as screens, letterheads and reports show it: "(19)3232-0000" for ten digits,
// "(19)98765-4321" for eleven, and as far as they go for fewer ("(19)3232-0" while it is typed).
// A text holding anything but digits and blanks, or more than eleven digits, was not stored by this
// program's edits: it is shown as it is.
QString formatPhone(const QString& stored);

}  // namespace ui

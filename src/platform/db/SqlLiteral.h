#pragma once

#include <QDate>
#include <QString>

#include "platform/db/Currency.h"

namespace db {

// The one writer of values into statement text. Prefer bound parameters; these exist for the statements
// that the program builds as text. Every form is safe: a text literal doubles its quotes, numbers use a
// decimal point without grouping, dates are 'yyyy-mm-dd' (the engine's date form; a month-first literal
// would match nothing). Empty values give NULL, as empty texts and dates are stored as null.

// 'text' with every ' doubled; NULL when the text is empty or only blanks (blanks are otherwise kept).
QString sqlText(const QString& text);
// A number typed as text ("12,5" or "12.5"): the decimal comma becomes a point; NULL when empty. Anything
// that is not a plain number (e.g. "1.234,56" with grouping, or letters) is refused with NULL's opposite:
// it throws EngineError, so no caller's text is ever spliced into a statement.
QString sqlNumber(const QString& number);
QString sqlNumber(double value);
QString sqlNumber(qint64 value);
inline QString sqlNumber(int value) { return sqlNumber(qint64(value)); }
QString sqlNumber(const Currency& value, int decimals = 4);
// 'yyyy-mm-dd'; NULL for a null or invalid date.
QString sqlDate(const QDate& date);

}  // namespace db

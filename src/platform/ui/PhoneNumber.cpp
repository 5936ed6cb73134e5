#include "platform/ui/PhoneNumber.h"

namespace ui {

QString phoneDigits(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

QString formatPhone(const QString& stored) {
    const QString digits = stored.trimmed();
    if (digits.isEmpty() || digits.size() > PhoneDigits || phoneDigits(digits) != digits)
        return stored;
    // The number's hyphen sits before its last four digits once it is whole; a ten-digit number (and
    // one still being typed) keeps it after the fourth digit of the number.
    const qsizetype first = digits.size() == PhoneDigits ? 5 : 4;
    QString out = QStringLiteral("(") + digits.left(2);
    if (digits.size() > 2)
        out += QStringLiteral(")") + digits.mid(2, first);
    if (digits.size() > 2 + first)
        out += QStringLiteral("-") + digits.mid(2 + first);
    return out;
}

}  // namespace ui

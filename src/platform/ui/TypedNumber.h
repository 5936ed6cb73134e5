#pragma once

#include <QString>

namespace ui {

// A decimal number as a user types it into a decimal edit, read when the edit is left. Users type amounts as the
// program shows them ("1.500,50") or with a point for the comma ("2.5"), so:
//  - with a comma, the last comma is the decimal one and points group the whole digits in threes ("1.234.567,89");
//  - with no comma, one point is the decimal comma ("2.5" is 2,5) and several group thousands ("1.234.567");
//  - in a money edit, one point before exactly three digits ("1.500") could be either: it is refused, asking for
//    the amount written out, rather than stored as 1,50 or 1.500,00 on a guess;
//  - any other text (bad grouping, two commas, letters) is refused quoting what was typed.
// An empty text is an empty value. Only typing is read this way: values in files and in the data are not.
struct TypedNumber {
    bool ok = false;
    // Read: the number as the fields' parsers take it, a sign, the whole digits, a comma and the decimals ("1500,50",
    // "-2,5"), or empty. Refused: the message for the user.
    QString text;
    QString refusal;
};

TypedNumber readTypedNumber(const QString& typed, bool money);

}  // namespace ui

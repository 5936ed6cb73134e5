#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace db {

// Portuguese text rules for matching and ordering: letters compare without case and without accents
// ("ação" = "AÇÃO" = "acao"), everything else by its code point. The engine registers them as the
// collation PTBR and the LIKE operator; they must never change for a stored index, since an index built
// under one rule and searched under another finds the wrong rows.

// The folded form of one character: upper case without its accent (ç -> C, ã -> A); other characters as
// they are.
QChar foldChar(QChar c);
QString foldText(QStringView text);
// Orders by the folded forms; equal folded forms are equal (an index then keeps them in insertion order).
int comparePtBr(QStringView a, QStringView b);
// LIKE with % and _ (and an optional escape character), folding case and accents.
bool likePtBr(QStringView pattern, QStringView text, QChar escape = QChar());

}  // namespace db

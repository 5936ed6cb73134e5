#pragma once

#include <QChar>
#include <QString>

namespace banking {

// A field of a bank file: the text in upper case, trimmed, reduced to the characters every bank reads
// (unaccented letters, digits, blank and 31 signs; accented capitals lose their accents, anything else is
// a blank), cut or filled to exactly `largura` characters. Left-aligned keeps the first characters and
// fills at the right; right-aligned keeps the last ones and fills at the left. A fill that is not a digit
// or an unaccented letter (or none) is a blank. Works per code point: one character in, one out, so an
// emoji or a "ß" never takes two places.
QString FormatarCampo(const QString& texto, int largura, bool alinharEsquerda, QChar preenchimento = QChar());

// The value laid into an edit mask ("!000\.000\.000\-00;0; " for a CPF, "00000-000;0; " for a CEP).
QString FormatarMascara(const QString& mascara, const QString& valor);

}  // namespace banking

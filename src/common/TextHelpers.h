#pragma once

#include <QChar>
#include <QString>

namespace common {

// Keeps only the digits 0-9 ("12.345.678/0001-90" -> "12345678000190").
QString SoNumeros(const QString& text);

// Replaces the accented letters of Portuguese (and Ñ) by their plain letters; the length is kept and every
// other character passes unchanged ("AÇÃO" -> "ACAO").
QString RetiraAcentos(const QString& text);

// Key filter of numeric edits: backspace, digits and "," pass; "." becomes ","; any other key is dropped
// (returned as the null character).
QChar FiltraTeclaValor(QChar key);

// Check digits of the Brazilian taxpayer numbers (mod 11). The texts are digits only, without punctuation.
// A letter anywhere, or the wrong length, makes the number invalid.
bool CNPJValido(const QString& digits);
bool CPFValido(const QString& digits);

// A CID-10 code as shown and printed: codes are stored without their point, which goes after the category's
// three characters ("H833" -> "H83.3"); a bare category prints as stored ("J45").
QString CID10Mostrado(const QString& stored);

}  // namespace common

#pragma once

#include <QDate>
#include <QString>

namespace banking {

// The due-date factor of the barcode: days since 1997-10-07. The four digits ran out on 2025-02-22, when the
// banks restarted the count at 1000 (and will again every 9000 days). A slip without a due date has the
// factor "0000".
QString FatorVencimento(const QDate& vencimento);

// Check digits over a text of digits ("0" to "9" only); anything else raises an error naming the text.
// Modulo 10: weights 2, 1, 2, ... from the right, the digits of each product added.
QString Modulo10(const QString& digitos);
// Modulo 11: weights 2 up to `pesoMaximo` from the right, repeating. In remainder mode the remainder itself
// ("0" to "10"); else 11 minus it, with 10 and 11 giving "0".
QString Modulo11(const QString& digitos, int pesoMaximo = 9, bool modoResto = false);

// Whether the text is made of the ASCII digits only (an empty text is).
bool SoDigitos(const QString& texto);

}  // namespace banking

#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

namespace banking {

// The 44-digit code of a slip, its Interleaved 2 of 5 bars and its typeable line.
class TcbCobCodBar {
public:
    QString CodigoBarra;

    // Narrow ("0") and wide ("1") elements, bars and spaces alternating from a bar: start "0000", the digit
    // pairs interleaved, stop "100" (227 elements for 44 digits); "Erro" when the code holds a non-digit.
    QString GetBarras() const;
    // The bars at one pixel per narrow and three per wide module, 50 pixels high (405 x 50 for 44 digits),
    // black on white. A code that is not all digits gives an image without bars (width 0).
    QImage GetImagem() const;
    // AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE: three fields with their modulo-10 digits,
    // the general check digit, factor and amount. A short code gives a short line, never a read past it.
    QString GetLinhaDigitavel() const;
};

// The width of a pattern in narrow modules (1 per "0", 3 per "1"); 0 for "Erro".
int LarguraEmModulos(const QString& barras);

// Paints the pattern into `area` with exact bar edges: the modules are spread evenly over the area's width
// without smoothing, so printed bars keep the 1:3 ratio a scanner needs. "Erro" is painted as that text.
void DesenharBarras(QPainter& pintor, const QRectF& area, const QString& barras);

}  // namespace banking

/*
 * Turns the slip's digit code into an Interleaved 2 of 5 element pattern, draws that pattern as a
 * bitmap or through a QPainter, and builds the typeable line from fixed positions of the same
 * code. GetBarras is the only source of the pattern: GetImagem and DesenharBarras just walk its
 * characters, painting even positions as bars and leaving odd ones white, and both size themselves
 * with LarguraEmModulos. "Erro" is the shared failure signal; its width is 0, which gives an empty
 * image or the painted word.
 */
#include "banking/CodigoBarra.h"

#include <QPainter>
#include <QRectF>

#include <array>

#include "banking/Digitos.h"

namespace banking {

namespace {

// Indexed by the digit's value. Each pattern has five elements, exactly two of them wide, so every
// digit pair covers 6×1 + 4×3 = 18 modules.
constexpr std::array<const char*, 10> Padroes = {"00110", "10001", "01001", "11000", "00101",
                                                  "10100", "01100", "00011", "10010", "01010"};

const QString TextoDeErro = QStringLiteral("Erro");

// Up to `n` characters from 1-based position `de`; whatever of them the code has.
QString trecho(const QString& codigo, int de, int n) { return codigo.mid(de - 1, n); }

// A field with its modulo-10 digit, a full stop after the first five characters.
QString campoComDigito(const QString& digitos) {
    const QString campo = digitos + Modulo10(digitos);
    return campo.left(5) + QStringLiteral(".") + campo.mid(5);
}

}  // namespace

QString TcbCobCodBar::GetBarras() const {
    if (!SoDigitos(CodigoBarra))
        return TextoDeErro;
    QString digitos = CodigoBarra;
    // Digits are taken in pairs, so an odd-length code gets a leading zero: "123" becomes "0123".
    if (digitos.size() % 2 != 0)
        digitos.prepend(u'0');
    QString out;
    out.reserve(7 + digitos.size() * 5);
    out += QStringLiteral("0000");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        // The first digit of a pair sets the widths of five bars, the second the widths of the
        // five spaces between them.
        const char* barras = Padroes[digitos[i].unicode() - '0'];
        const char* espacos = Padroes[digitos[i + 1].unicode() - '0'];
        for (int k = 0; k < 5; ++k) {
            out += QLatin1Char(barras[k]);
            out += QLatin1Char(espacos[k]);
        }
    }
    out += QStringLiteral("100");
    return out;
}

int LarguraEmModulos(const QString& barras) {
    if (barras == TextoDeErro)
        return 0;
    int largura = 0;
    for (QChar c : barras)
        largura += c == u'0' ? 1 : 3;
    return largura;
}

QImage TcbCobCodBar::GetImagem() const {
    const QString barras = GetBarras();
    const int largura = LarguraEmModulos(barras);
    if (largura == 0)
        return QImage();
    QImage imagem(largura, 50, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    int x = 0;
    for (qsizetype i = 0; i < barras.size(); ++i) {
        const int w = barras[i] == u'0' ? 1 : 3;
        // Even positions are bars because the pattern starts with one; odd positions only move x
        // forward, leaving white.
        if (i % 2 == 0) {
            for (int y = 0; y < 50; ++y) {
                auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
                for (int k = 0; k < w; ++k)
                    linha[x + k] = qRgb(0, 0, 0);
            }
        }
        x += w;
    }
    return imagem;
}

QString TcbCobCodBar::GetLinhaDigitavel() const {
    const QString& c = CodigoBarra;
    // Field 1 takes code positions 1-4 and 20-24, field 2 positions 25-34 and field 3 positions
    // 35-44.
    const QString campo1 = campoComDigito(trecho(c, 1, 4) + trecho(c, 20, 5));
    const QString campo2 = campoComDigito(trecho(c, 25, 10));
    const QString campo3 = campoComDigito(trecho(c, 35, 10));
    return campo1 + u' ' + campo2 + u' ' + campo3 + u' ' + trecho(c, 5, 1) + u' ' + trecho(c, 6, 14);
}

void DesenharBarras(QPainter& pintor, const QRectF& area, const QString& barras) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, false);
    const int modulos = LarguraEmModulos(barras);
    if (modulos == 0) {
        pintor.setPen(Qt::black);
        pintor.drawText(area, Qt::AlignLeft | Qt::AlignTop, TextoDeErro);
        // Restored here as well, so the early return leaves the painter as it was given.
        pintor.restore();
        return;
    }
    // A module can be a fractional width. Each bar's edge is x whole modules times that width, so
    // rounding never builds up along the code.
    const qreal modulo = area.width() / modulos;
    int x = 0;
    for (qsizetype i = 0; i < barras.size(); ++i) {
        const int w = barras[i] == u'0' ? 1 : 3;
        if (i % 2 == 0)
            pintor.fillRect(QRectF(area.left() + x * modulo, area.top(), w * modulo, area.height()), Qt::black);
        x += w;
    }
    pintor.restore();
}

}  // namespace banking

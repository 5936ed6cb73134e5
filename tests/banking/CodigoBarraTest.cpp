/*
 * Tests for how a TcbTitulo turns into a barcode: the 44-digit code and the typed line against
 * hand-worked values, the due-date factor, the limits on the value, the interleaved 2 of 5
 * pattern, its image and its drawing into scaled boxes. Each test starts from a fresh TcbTitulo
 * filled by preencherCodigoBarra and changes one field, or sets CodigoBarra on a bare
 * TcbCobCodBar. The pattern from GetBarras is compared pixel by pixel with GetImagem and
 * DesenharBarras, reading each '0' as one module and each other character as three.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "banking/CodigoBarra.h"
#include "banking/Erro.h"
#include "banking/Titulo.h"

using namespace banking;

namespace {

// Bank 999 (stand-in), carteira 109, nosso número 12345678, agency 0057, account 12345, due 2025-03-01
// (10007 days after 1997-10-07: factor 1007 after the restart), R$ 1.234,50.
//   free field 109 00012345678 0057 0012345; the 43 digits 9999 1007 0000123450 + free field
//   give remainder 5 under modulo 11, so the general digit is 6.
//   field 1: 9999 10900 -> modulo 10 = 3; field 2: 0123456780 -> 6; field 3: 0570012345 -> 7.
const QString CodigoTrabalhado = QStringLiteral("99996100700001234501090001234567800570012345");
// Fields 1 to 3 each end in their modulo 10 digit (3, 6, 7), then come the general digit 6 and the
// factor with the value, 1007 and 0000123450.
const QString LinhaTrabalhada = QStringLiteral("99991.09003 01234.567806 05700.123457 6 10070000123450");

// This is the baseline every título test relies on; a test that needs another value overrides one
// field after the call.
void preencherCodigoBarra(TcbTitulo& t) {
    t.Cedente.ContaBancaria.Banco.SetCodigo("999");
    t.Cedente.ContaBancaria.CodigoAgencia = "0057";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.DataVencimento = QDate(2025, 3, 1);
    t.ValorDocumento = db::Currency::fromString("1234,50");
}

TEST(CodigoBarraTest, CodigoELinhaTrabalhadosAMao) {
    TcbTitulo t;
    preencherCodigoBarra(t);
    const auto codigo = t.GetCodigoBarra();
    EXPECT_EQ(codigo->CodigoBarra, CodigoTrabalhado);
    EXPECT_EQ(codigo->GetLinhaDigitavel(), LinhaTrabalhada);
}

// Going from 1234,50 to 1234,52 makes the modulo 11 remainder 0, and the fifth digit comes out as
// 1 rather than 0.
TEST(CodigoBarraTest, DigitoGeralZeroViraUm) {
    TcbTitulo t;
    preencherCodigoBarra(t);
    t.ValorDocumento = db::Currency::fromString("1234,52");  // remainder 0
    EXPECT_EQ(t.GetCodigoBarra()->CodigoBarra, QStringLiteral("99991100700001234521090001234567800570012345"));
}

// mid(5, 4) is the factor. 2025-02-21 is the last day at 9999, and the next day starts again at
// 1000. 2000-07-03 is 1000 days after 1997-10-07 (1096 days to 2000-10-07, less 96), so it also
// reads 1000. An invalid date gives 0000.
TEST(CodigoBarraTest, FatorPelosRecomecosESemVencimento) {
    const std::pair<QDate, QString> casos[] = {{QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
                                               {QDate(2000, 7, 3), "1000"},  {QDate(), "0000"}};
    for (const auto& [vencimento, fator] : casos) {
        TcbTitulo t;
        preencherCodigoBarra(t);
        t.DataVencimento = vencimento;
        EXPECT_EQ(t.GetCodigoBarra()->CodigoBarra.mid(5, 4), fator) << qPrintable(vencimento.toString(Qt::ISODate));
    }
}

// Each refusal must throw Erro, and the message must name ValorDocumento and give the reason.
// 100000000,00 is 10000000000 cents, which is 11 digits.
TEST(CodigoBarraTest, CentavosNegativosOuLongosDemaisRecusados) {
    const std::pair<const char*, const char*> casos[] = {{"-0,01", "negativo"},
                                                         {"100000000,00", "10 dígitos"}};
    for (const auto& [valor, motivo] : casos) {
        TcbTitulo t;
        preencherCodigoBarra(t);
        t.ValorDocumento = db::Currency::fromString(valor);
        try {
            t.GetCodigoBarra();
            ADD_FAILURE() << valor;
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().contains("ValorDocumento")) << qPrintable(e.mensagem());
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(motivo))) << qPrintable(e.mensagem());
        }
    }
    TcbTitulo t;
    preencherCodigoBarra(t);
    // 9999999999 cents fill the ten digits after the factor exactly.
    t.ValorDocumento = db::Currency::fromString("99999999,99");  // the largest that fits
    EXPECT_EQ(t.GetCodigoBarra()->CodigoBarra.mid(9, 10), "9999999999");
}

// The start is "0000" and the stop is "100". Digits go in pairs: the first digit of a pair sets
// the bars and the second the spaces, taken in turn. A non-digit, or a leading space, gives
// "Erro".
TEST(CodigoBarraTest, PadraoIntercalado2de5) {
    const std::pair<QString, QString> casos[] = {
        {"12", "0000" "1001000011" "100"},  // 1 = 10001 bars, 2 = 01001 spaces
        {"1", "0000" "0100101001" "100"},   // odd: a 0 in front
        {"", "0000100"},
        {"12a", "Erro"},
        {" 12", "Erro"}};
    for (const auto& [codigo, barras] : casos) {
        TcbCobCodBar c;
        c.CodigoBarra = codigo;
        EXPECT_EQ(c.GetBarras(), barras) << qPrintable(codigo);
    }
    TcbCobCodBar c;
    c.CodigoBarra = CodigoTrabalhado;
    const QString barras = c.GetBarras();
    // 44 digits make 22 pairs of 10 elements, so 220 + 4 + 3 = 227 elements. Each pair has 4 wide
    // elements, so it is 6 + 12 = 18 modules: 22 × 18 + 4 + 5 = 405 modules.
    EXPECT_EQ(barras.size(), 227);
    EXPECT_TRUE(barras.startsWith("0000"));
    EXPECT_TRUE(barras.endsWith("100"));
    EXPECT_EQ(LarguraEmModulos(barras), 405);
}

TEST(CodigoBarraTest, ImagemDeBarrasExatas) {
    TcbCobCodBar c;
    c.CodigoBarra = CodigoTrabalhado;
    const QImage img = c.GetImagem();
    // One pixel per module and 50 rows. Even elements must be black and odd ones white, checked at
    // the top, middle and bottom rows.
    ASSERT_EQ(img.size(), QSize(405, 50));
    const QString barras = c.GetBarras();
    int x = 0;
    for (qsizetype i = 0; i < barras.size(); ++i) {
        const int w = barras[i] == u'0' ? 1 : 3;
        const QRgb esperado = i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int k = 0; k < w; ++k) {
            for (int y : {0, 25, 49})
                ASSERT_EQ(img.pixel(x + k, y), esperado) << "elemento " << i << " coluna " << x + k;
        }
        x += w;
    }
    c.CodigoBarra = "12x";
    EXPECT_TRUE(c.GetImagem().isNull());
}

// The slip's box scales the modules evenly; at a whole number of pixels per module every edge is exact.
TEST(CodigoBarraTest, DesenhoNaCaixaEmEscala) {
    TcbCobCodBar c;
    c.CodigoBarra = CodigoTrabalhado;
    const QString barras = c.GetBarras();
    // At scale 3 every module is 3 pixels, so the drawn row must match the reference image
    // stretched to the same width, column by column.
    for (int escala : {1, 3}) {
        QImage img(405 * escala, 49, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, true);  // the routine turns it off itself
            DesenharBarras(p, QRectF(0, 0, img.width(), img.height()), barras);
        }
        const QImage referencia = c.GetImagem().scaled(405 * escala, 50);
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, 20), referencia.pixel(x, 20)) << "escala " << escala << " coluna " << x;
    }
}

// The slip's 389 x 49 box (103 x 13 mm) printed at 300 dpi is about 1216 pixels wide: at 1215 pixels every
// module is 3 pixels, so each bar and space must be exactly 3 or 9 pixels, in the pattern's order.
TEST(CodigoBarraTest, CaixaDoBoletoNaResolucaoDeImpressao) {
    TcbCobCodBar c;
    c.CodigoBarra = CodigoTrabalhado;
    const QString barras = c.GetBarras();
    QImage img(1215, 147, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // 405 modules in the 389-unit box stretched to 1215 pixels give exactly 3 pixels per
        // module.
        p.scale(1215.0 / 389.0, 147.0 / 49.0);
        DesenharBarras(p, QRectF(0, 0, 389, 49), barras);
    }
    QList<int> corridas;
    int x = 0;
    // Counts runs of equal colour along row 70. A grey, blended column would add runs, so the run
    // count must equal the element count.
    while (x < img.width()) {
        const QRgb cor = img.pixel(x, 70);
        int n = 0;
        while (x < img.width() && img.pixel(x, 70) == cor) {
            ++x;
            ++n;
        }
        corridas << n;
    }
    ASSERT_EQ(corridas.size(), barras.size());
    for (qsizetype i = 0; i < barras.size(); ++i)
        ASSERT_EQ(corridas[i], barras[i] == u'0' ? 3 : 9) << "elemento " << i;
}

TEST(CodigoBarraTest, LinhaDigitavelNuncaLeForaDoCodigo) {
    // Every length from 0 to 50 must give a line of at most 54 characters. Only length 44 has its
    // dots and spaces checked, at the 1-based positions listed.
    for (int n = 0; n <= 50; ++n) {
        TcbCobCodBar c;
        c.CodigoBarra = QString(n, u'7');
        const QString linha = c.GetLinhaDigitavel();
        if (n == 44) {
            ASSERT_EQ(linha.size(), 54);
            for (int p : {6, 18, 31})
                EXPECT_EQ(linha[p - 1], u'.') << p;
            for (int p : {12, 25, 38, 40})
                EXPECT_EQ(linha[p - 1], u' ') << p;
        }
        EXPECT_LE(linha.size(), 54) << n;
    }
    TcbCobCodBar letras;
    letras.CodigoBarra = "9999A100700001234501090001234567800570012345";  // position 5 is not checked
    EXPECT_NO_THROW(letras.GetLinhaDigitavel());
    // An 'X' near the end, in a position that is checked, must throw Erro.
    letras.CodigoBarra = "999961007000012345010900012345678005700123X5";
    EXPECT_THROW(letras.GetLinhaDigitavel(), Erro);
}

}  // namespace

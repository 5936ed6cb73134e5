// How a text longer than its box prints: in a box the paper fixes (a label) it shrinks, then wraps within the
// box, and is cut only at its end; in a band that grows it shrinks a little, but wraps at its own size rather
// than print in the smallest type beside larger captions.
#include <gtest/gtest.h>

#include <cmath>

#include "ReportTestSupport.h"
#include "platform/report/Report.h"
#include "platform/report/TextWrap.h"

using report::Band;
using report::BandType;
using report::Report;

namespace {

const report::TextFont kNegrito10{QStringLiteral("Arial"), 10, true};

struct Linha {
    QString texto;
    double pontos;
    double x, y, h;
    bool cortada;
};

// The lines a text control printed in a title band at the page's top-left margin (10, 10).
std::vector<Linha> linhas(const report::Pages& pages) {
    std::vector<Linha> r;
    const report::Page p = pages.page(0);
    for (const report::Item& item : p.items)
        if (item.kind == report::ItemKind::Text)
            r.push_back({p.text(item), pages.font(item.font).pointSize, item.x - 10.0, item.y - 10.0, item.h,
                         (item.flags & report::ItemFlag::Clip) != 0});
    return r;
}

// A text at least `minimo` wide at 10 pt bold: words repeated.
QString texto(const QString& palavras, double minimo) {
    QString t = palavras;
    while (report::textWidthMm(t, kNegrito10) < minimo)
        t += QLatin1Char(' ') + palavras;
    return t;
}

struct CasoCaixa {
    const char* caso;
    QString texto;
    int linhas;         // lines printed
    bool menor;         // smaller than drawn
    bool cortada;       // the last line cut at the box's edge
};

class CaixaFixa : public testing::TestWithParam<CasoCaixa> {
protected:
    std::unique_ptr<os::Clock> clock = fixedClock();
};

// A name on a card (a 78 x 6 mm box, 10 pt bold): whole on one line as drawn, or smaller on one line, or on two
// lines within the box; a text the box cannot hold even at 6 pt keeps the lines that fit, the last cut at the
// edge. Never below 6 pt, never past the box's foot, every line starting at its left edge.
TEST_P(CaixaFixa, ATextKeepsToItsBoxShrinkingThenWrapping) {
    const CasoCaixa& c = GetParam();
    Report r(*clock);
    Band& band = r.AddBand(BandType::Title, "Cartao", 20);
    auto& nome = band.AddLabel("QRLbNome", QRectF(0, 0, 78, 6), c.texto);
    nome.Font = kNegrito10;
    nome.WordWrap = nome.ShrinkBeforeWrap = true;
    band.AddLabel("QRLbAbaixo", QRectF(0, 6, 78, 5), "abaixo");
    const report::Pages pages = r.Prepare();
    std::vector<Linha> l = linhas(pages);
    ASSERT_FALSE(l.empty());
    ASSERT_EQ(l.back().texto, "abaixo");
    EXPECT_NEAR(l.back().y, 6.0, 1e-3);  // nothing moved
    l.pop_back();
    ASSERT_EQ(static_cast<int>(l.size()), c.linhas);
    QStringList juntas;
    for (size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(l[i].texto.toStdString());
        EXPECT_GE(l[i].pontos, 6.0);
        EXPECT_NEAR(l[i].x, 0.0, 1e-3);
        EXPECT_LE(l[i].y + l[i].h, 6.0 + 1e-3);
        EXPECT_EQ(l[i].pontos < 10, c.menor);
        EXPECT_EQ(l[i].cortada, c.cortada && i + 1 == l.size());
        juntas << l[i].texto;
    }
    if (!c.cortada) {
        EXPECT_EQ(juntas.join(' '), c.texto);  // every word, in order
    } else {
        EXPECT_TRUE(c.texto.startsWith(juntas.join(' ').left(40)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cartao, CaixaFixa,
    testing::Values(CasoCaixa{"AsDrawn", QStringLiteral("ANA SOUZA"), 1, false, false},
                    CasoCaixa{"SmallerOnOneLine", QStringLiteral("ANTÔNIO MARCOS RODRIGUES DE OLIVEIRA"), 1, true, false},
                    CasoCaixa{"TwoLinesInTheBox", texto(QStringLiteral("TRANSPORTADORA RODOVIÁRIA"), 130), 2, true, false},
                    CasoCaixa{"CutAtItsEnd", texto(QStringLiteral("METALÚRGICA BOA VISTA"), 400), 2, true, true}),
    [](const auto& info) { return std::string(info.param.caso); });

class TextoQueCresce : public testing::Test {
protected:
    std::unique_ptr<os::Clock> clock = fixedClock();
    report::TextMetrics metrics;

    std::vector<Linha> imprime(const QString& t, double largura) {
        Report r(*clock);
        Band& band = r.AddBand(BandType::Title, "Tit", 5);
        auto& l = band.AddLabel("QRLbTexto", QRectF(0, 0, largura, 5), t);
        l.Font = kNegrito10;
        l.AutoStretch = l.ShrinkBeforeWrap = true;
        return linhas(r.Prepare());
    }
    double largura(const QString& t, double pontos) {
        report::TextFont f = kNegrito10;
        f.pointSize = pontos;
        return metrics.widthMm(t, f);
    }
};

// A text that fits at a size above the smallest prints on one line; one that would need the smallest size (7 pt
// for 10 pt) wraps at its own size instead, level with its caption.
TEST_F(TextoQueCresce, ItShrinksALittleButWrapsRatherThanTakeTheSmallestSize) {
    const QString t = QStringLiteral("Função: OPERADOR DE EMPILHADEIRA E PONTE ROLANTE");
    const std::vector<Linha> pouco = imprime(t, largura(t, 8) + 0.01);
    ASSERT_EQ(pouco.size(), 1u);
    EXPECT_EQ(pouco[0].pontos, 8);

    const double soNoMenor = (largura(t, 7) + largura(t, 7.5)) / 2;  // fits at 7 pt only
    const std::vector<Linha> muito = imprime(t, soNoMenor);
    ASSERT_GE(muito.size(), 2u);
    QStringList juntas;
    for (const Linha& l : muito) {
        EXPECT_EQ(l.pontos, 10);
        juntas << l.texto;
    }
    EXPECT_EQ(juntas.join(' '), t);
    EXPECT_NEAR(muito[0].y, 0.0, 1e-3);  // at its own size, on its caption's line
}

}  // namespace

// The audiometry's rules without a window: the exam result its ears give, and the audiogram's shape (axis,
// frequencies, each ear's series with their colours, lines and marks).
#include <gtest/gtest.h>

#include "care/regras/Audiometria.h"

namespace {

using care::Orelha;

// Every pair of ears (normal, a loss, nothing chosen) over every earlier result.
TEST(ResultadoAudiometria, EitherEarWithALossAltersTheExam) {
    const int itens[] = {0, 4, -1};
    for (int od : itens) {
        for (int oe : itens) {
            for (const char* antes : {"N", "O", "A"}) {
                SCOPED_TRACE(testing::Message() << "OD " << od << ", OE " << oe << ", before " << antes);
                const bool perda = od != 0 || oe != 0;
                const QString anterior = QString::fromLatin1(antes);
                // A loss makes it "A"; two normal ears turn an "A" into "O" and leave "N" and "O" alone.
                const QString esperado = perda ? QStringLiteral("A") : anterior == "A" ? QStringLiteral("O") : anterior;
                EXPECT_EQ(care::ResultadoExameAudiometria(od, oe, anterior), esperado);
            }
        }
    }
}

std::vector<std::optional<double>> pontos(const chart::LineSeries& s, std::vector<double>* xs = nullptr) {
    std::vector<std::optional<double>> ys;
    for (const chart::LinePoint& p : s.points) {
        ys.push_back(p.y);
        if (xs)
            xs->push_back(p.x);
    }
    return ys;
}

TEST(Audiograma, AxisRunsFromMinus20DownTo120UnderTheFrequencies) {
    const chart::Chart c = care::Audiograma({}, Orelha::Direita);
    EXPECT_EQ(c.y.minimum, -20);
    EXPECT_EQ(c.y.maximum, 120);
    EXPECT_TRUE(c.y.inverted);
    EXPECT_EQ(c.y.step, 10);
    EXPECT_FALSE(c.legend.visible);
    EXPECT_TRUE(c.x.opposite);
    QStringList rotulos;
    std::vector<double> posicoes;
    for (const chart::Tick& t : c.x.ticks) {
        rotulos << t.label;
        posicoes.push_back(t.value);
    }
    EXPECT_EQ(rotulos, QStringList({"250", "500", "1k", "2k", "3k", "4k", "6k", "8k"}));
    EXPECT_EQ(posicoes, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_LT(c.x.minimum, 0);
    EXPECT_GT(c.x.maximum, 7);
}

TEST(Audiograma, EachEarHasItsAirAndBoneSeries) {
    care::LimiaresOrelha l;
    l.aereo = {10, 15, 20, 25, 40, 55, 50, 35};
    l.osseo = {std::nullopt, 5, 10, std::nullopt, 30, 45, std::nullopt, std::nullopt};
    const struct {
        Orelha orelha;
        QColor cor;
        chart::Mark marcaAereo;
        Qt::PenStyle tracoAereo;
    } casos[] = {{Orelha::Direita, Qt::red, chart::Mark::Circle, Qt::SolidLine},
                 {Orelha::Esquerda, Qt::blue, chart::Mark::DiagonalCross, Qt::DashLine}};
    for (const auto& c : casos) {
        SCOPED_TRACE(care::PrefixoOrelha(c.orelha).toStdString());
        const chart::Chart g = care::Audiograma(l, c.orelha);
        ASSERT_EQ(g.lines.size(), 2u);
        const chart::LineSeries& aereo = g.lines[0];
        const chart::LineSeries& osseo = g.lines[1];
        EXPECT_EQ(aereo.color, c.cor);
        EXPECT_EQ(aereo.mark, c.marcaAereo);
        EXPECT_EQ(aereo.penStyle, c.tracoAereo);
        EXPECT_EQ(osseo.color, c.cor);
        EXPECT_EQ(osseo.mark, chart::Mark::Diamond);
        EXPECT_EQ(osseo.penStyle, Qt::SolidLine);
        std::vector<double> xs;
        EXPECT_EQ(pontos(aereo, &xs), std::vector<std::optional<double>>(l.aereo.begin(), l.aereo.end()));
        EXPECT_EQ(xs, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
        // A missing value draws nothing and breaks the line there.
        EXPECT_EQ(pontos(osseo), std::vector<std::optional<double>>(l.osseo.begin(), l.osseo.end()));
        EXPECT_EQ(osseo.gaps, chart::Gaps::Break);
    }
}

}  // namespace

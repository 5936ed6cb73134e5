/*
 * Turns an audiometry row into per-ear threshold arrays, and those arrays into chart values. It
 * also derives the exam result from the two ears' result items. LeLimiares reads fields named by
 * PrefixoOrelha, then VA or VO, then a label from FrequenciasAudiograma. The same eight labels
 * therefore index the arrays, the stored fields and the chart's x ticks. Audiograma maps each
 * array position to its tick through serieLimiares. The functions share no state beyond the static
 * frequency list.
 */
#include "care/regras/Audiometria.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace care {

namespace {

// Positions of the audiogram holding a stored bone threshold (500 to 4000 Hz).
constexpr int kPrimeiroOsseo = 1;
constexpr int kUltimoOsseo = 5;

// Each array position becomes one point at x equal to its index, so position 2 (1k) sits on tick
// 2. An empty optional stays a point without value, and Gaps::Break makes the line stop there and
// restart at the next known value instead of joining across it.
chart::LineSeries serieLimiares(const std::array<std::optional<double>, 8>& valores, const QColor& cor,
                                chart::Mark marca, Qt::PenStyle traco) {
    chart::LineSeries s;
    s.color = cor;
    s.mark = marca;
    s.penStyle = traco;
    s.gaps = chart::Gaps::Break;
    for (size_t i = 0; i < valores.size(); ++i)
        s.points.push_back({static_cast<double>(i), valores[i]});
    return s;
}

}  // namespace

QString PrefixoOrelha(Orelha orelha) {
    return orelha == Orelha::Direita ? QStringLiteral("OD") : QStringLiteral("OE");
}

const QStringList& FrequenciasAudiograma() {
    static const QStringList frequencias = {QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("1k"),
                                            QStringLiteral("2k"),  QStringLiteral("3k"),  QStringLiteral("4k"),
                                            QStringLiteral("6k"),  QStringLiteral("8k")};
    return frequencias;
}

LimiaresOrelha LeLimiares(const db::DataSet& funcAudi, Orelha orelha) {
    const QString prefixo = PrefixoOrelha(orelha);
    const QStringList& hz = FrequenciasAudiograma();
    const auto valor = [&](const QString& campo) -> std::optional<double> {
        const db::Field& f = funcAudi[campo];
        if (f.IsNull())
            return std::nullopt;
        return f.AsFloat();
    };
    LimiaresOrelha l;
    for (int i = 0; i < hz.size(); ++i) {
        // For the right ear, position 2 reads ODVA1k. Positions 1 to 5 also read ODVO500 to
        // ODVO4k, which are the only bone fields the audiometry table defines. A null field yields
        // an empty value, not 0.
        l.aereo[i] = valor(prefixo + QStringLiteral("VA") + hz[i]);
        // Only what was measured: a calculated 0 at 250, 6k or 8k Hz would show normal bone hearing there.
        if (i >= kPrimeiroOsseo && i <= kUltimoOsseo)
            l.osseo[i] = valor(prefixo + QStringLiteral("VO") + hz[i]);
    }
    return l;
}

chart::Chart Audiograma(const LimiaresOrelha& limiares, Orelha orelha) {
    chart::Chart c;
    const QStringList& hz = FrequenciasAudiograma();
    // Half a step beyond the first and last index keeps the 250 and 8k points off the plot's
    // edges: with eight labels the axis runs from -0.5 to 7.5.
    c.x.minimum = -0.5;
    c.x.maximum = hz.size() - 0.5;
    c.x.opposite = true;
    for (int i = 0; i < hz.size(); ++i)
        c.x.ticks.push_back({static_cast<double>(i), hz[i]});
    c.y.minimum = -20;
    c.y.maximum = 120;
    c.y.inverted = true;  // better hearing upwards
    c.y.step = 10;
    c.legend.visible = false;
    const bool direita = orelha == Orelha::Direita;
    const QColor cor = direita ? QColor(Qt::red) : QColor(Qt::blue);
    c.lines.push_back(serieLimiares(limiares.aereo, cor, direita ? chart::Mark::Circle : chart::Mark::DiagonalCross,
                                    direita ? Qt::SolidLine : Qt::DashLine));
    c.lines.push_back(serieLimiares(limiares.osseo, cor, chart::Mark::Diamond, Qt::SolidLine));
    return c;
}

// Any item other than 0 counts as a loss, -1 included. OD 0 and OE 3 with "O" gives "A". OD 0 and
// OE 0 with "A" gives "O". OD 0 and OE 0 with "N" stays "N".
QString ResultadoExameAudiometria(int resultadoOD, int resultadoOE, const QString& atual) {
    const bool perda = resultadoOD != 0 || resultadoOE != 0;
    if (perda && atual != QLatin1String("A"))
        return QStringLiteral("A");
    if (!perda && atual == QLatin1String("A"))
        return QStringLiteral("O");
    return atual;
}

}  // namespace care

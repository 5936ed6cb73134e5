#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "platform/chart/Chart.h"

namespace db {
class DataSet;
}

// The audiometry's rules that need no window: the audiogram of each ear as a chart value (the form and the
// audiometry report draw the same one), the exam result its findings give and the degree rule.
namespace care {

enum class Orelha { Direita, Esquerda };

// The ear's prefix in the audiometry row's field names ("OD", "OE").
QString PrefixoOrelha(Orelha orelha);

// The eight frequencies of an audiogram, as its fields and its axis name them.
const QStringList& FrequenciasAudiograma();

// One ear's thresholds in dB, one per frequency of FrequenciasAudiograma(); empty where nothing is known.
// Bone conduction is measured from 500 to 4000 Hz only: its 250, 6k and 8k stay empty.
struct LimiaresOrelha {
    std::array<std::optional<double>, 8> aereo;
    std::array<std::optional<double>, 8> osseo;
};

// The thresholds of `orelha` in an audiometry row (FuncAudi).
LimiaresOrelha LeLimiares(const db::DataSet& funcAudi, Orelha orelha);

// The ear's audiogram: dB from -20 at the top to 120 at the bottom, the frequencies over the plot, no legend.
// Right ear red, air with circles, bone with diamonds; left ear blue, air dashed with diagonal crosses, bone
// with diamonds. A missing threshold draws nothing and breaks its line.
chart::Chart Audiograma(const LimiaresOrelha& limiares, Orelha orelha);

// The exam's result (ResultExame) once the audiometry is confirmed, from the two ears' result items (0
// "Normal", -1 none chosen): a loss in either ear makes it altered ("A"); two normal ears turn an altered exam
// back to normal ("O"); anything else, a not-done "N" included, stays as it was.
QString ResultadoExameAudiometria(int resultadoOD, int resultadoOE, const QString& atual);

// The degree of loss applies only to an ear whose result item shows a loss.
inline bool GrauPerdaAplicavel(int resultado) { return resultado > 0; }

}  // namespace care

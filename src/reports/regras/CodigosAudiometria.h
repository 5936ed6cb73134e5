#pragma once

#include <QString>

#include <optional>

#include "care/regras/Audiometria.h"

namespace reports {

// How the audiometry report prints a code of the audiometry row: the text and its colour. A code the
// report's table does not know leaves the label at its design text.
enum class CorAudio { Preto, Vermelho, Azul };
struct TextoAudio {
    QString texto;
    CorAudio cor = CorAudio::Preto;
    bool operator==(const TextoAudio&) const = default;
};

// The fields of one ear that print by code (the OD / OE prefix left out) and the row's own ones.
enum class CampoAudio {
    Audio1, Audio2, Audio3, Audio4, Audio5,
    Audio6Caixa, Audio6Valor,  // ear canal obstruction: the box and its value
    Audio7Caixa, Audio7Valor,  // tympanic membrane: the box and its value
    Resultado, GrauPerda, Mascaramento, UsoEPIAuricular, UsoEPIRecomendado, Encaminhado,
};

// The label's design text (a blank box or a blank line).
QString DesenhoAudio(CampoAudio campo);
// The printed text for `codigo`; nullopt keeps the design text.
std::optional<TextoAudio> TextoCodigoAudio(CampoAudio campo, const QString& codigo);
// The first line of an ear printed without the anamnesis.
QString SemAnamneseAudio();

// A threshold as the tables print it: no trailing zeros ("25", "27,5"); empty when none was recorded.
QString LimiarAudio(const std::optional<double>& valor);

// The report's audiogram of one ear: the air conduction only, drawn as the audiometry form draws it; the bone
// thresholds are read in the table under it.
chart::Chart AudiogramaAudio(const care::LimiaresOrelha& limiares, care::Orelha orelha);

}  // namespace reports

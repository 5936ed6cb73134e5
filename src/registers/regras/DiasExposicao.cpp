/*
 * Finds the stretches of a period that the stated exposure lines leave uncovered, and picks the
 * date exposure starts from.
 */
#include "registers/regras/DiasExposicao.h"

#include <algorithm>

namespace registers {

// A period with no start, or one ending before it starts, yields nothing. For example, with a
// period of Jan 1–31 and lines Jan 5–10 and Jan 8–15, the result is Jan 1–4 and Jan 16–31.
QList<DiasExposicao> DiasDescobertos(const DiasExposicao& periodo, QList<DiasExposicao> linhas) {
    QList<DiasExposicao> descobertos;
    if (!periodo.inicio.isValid() || (periodo.fim.isValid() && periodo.fim < periodo.inicio))
        return descobertos;
    std::sort(linhas.begin(), linhas.end(),
              [](const DiasExposicao& a, const DiasExposicao& b) { return a.inicio < b.inicio; });
    QDate proximo = periodo.inicio;  // the first day not yet stated
    for (const DiasExposicao& l : linhas) {
        if (!l.inicio.isValid())
            continue;
        if (periodo.fim.isValid() && l.inicio > periodo.fim)
            break;
        const bool semFim = !l.fim.isValid();
        // A line ending before its own start is treated as covering only its start day.
        const QDate ate = semFim ? QDate() : std::max(l.inicio, l.fim);
        if (!semFim && ate < proximo)
            continue;
        if (l.inicio > proximo)
            descobertos.append({proximo, l.inicio.addDays(-1)});
        // A line with no end covers everything after it, so no trailing gap is added.
        if (semFim)
            return descobertos;
        proximo = ate.addDays(1);
        if (periodo.fim.isValid() && proximo > periodo.fim)
            return descobertos;
    }
    // When the period has no end, the last gap is open-ended too.
    descobertos.append({proximo, periodo.fim});
    return descobertos;
}

// Returns the later of the two dates. An invalid survey date falls back to the period's start.
QDate InicioExposicao(const QDate& inicioPeriodo, const QDate& levantamento) {
    return levantamento.isValid() && levantamento > inicioPeriodo ? levantamento : inicioPeriodo;
}

// Only a period with an end produces rows to record.
QList<DiasExposicao> DiasAGravar(const DiasExposicao& periodo, const QList<DiasExposicao>& linhas) {
    if (!periodo.fim.isValid())
        return {};
    return DiasDescobertos(periodo, linhas);
}

}  // namespace registers

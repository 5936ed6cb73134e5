#pragma once

#include <QDate>
#include <QList>

// The days of an employee's exposure to one agent in one occupation or stay. The PPP states each of them once: a
// history row (HFUNSTFC) stands for the days from its start to its end, whoever wrote it and with whatever values
// (an engineer's row typed for part of a period, a removal's, a leaving's); a write of the history adds only the days
// no row of that agent in that period covers yet, and the planned agent the PPP prints shows only those days too.
namespace registers {

// From `inicio` to `fim`, both days counted; `fim` invalid: with no end yet.
struct DiasExposicao {
    QDate inicio;
    QDate fim;
    bool operator==(const DiasExposicao&) const = default;
};

// The pieces of `periodo` that none of `linhas` covers, in date order: none when a row covers it all; two when a row
// covers its middle (before and after the row, so that no day is stated twice and none is lost). A row covers its
// start to its end; with no end, every day from its start; with an end before its start (nothing the program or the
// exposure dialog writes), its start alone. A row with no start covers nothing, and so does a period with none.
QList<DiasExposicao> DiasDescobertos(const DiasExposicao& periodo, QList<DiasExposicao> linhas);

// Where an agent's exposure in a period starts: the later of the period's start and the agent's survey
// (`levantamento`; none: the period's start).
QDate InicioExposicao(const QDate& inicioPeriodo, const QDate& levantamento);

// The rows the PPP history's one writer adds for an exposure from `periodo.inicio` (InicioExposicao) to
// `periodo.fim` beside the rows there (`linhas`): the stretches none of them states, a single day among them (the
// day a leaving ends right after a row, which no other row states). Whatever must tell what that writer would add
// (an undo deciding whether a row is the planning's own) asks this.
QList<DiasExposicao> DiasAGravar(const DiasExposicao& periodo, const QList<DiasExposicao>& linhas);

}  // namespace registers

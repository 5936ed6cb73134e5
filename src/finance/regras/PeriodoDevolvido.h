#pragma once

#include <QDate>
#include <QStringList>

#include "finance/regras/CobrancaDatas.h"

namespace finance {

// What a generated receivable's delete gave back of one company it billed, kept for that month
// (CtaPeriodoDevolvido) until the month is billed for the company again. Its neighbours' runs leave those days:
// a month deleted and not yet billed again is no month never billed, whose days go to the next title.
struct PeriodoDevolvido {
    int titular = 0;  // the title's own company: a branch billed alone, or the head office whose document carried it
    QDate vencimento{};
    PeriodoCobranca periodo{};  // no end: an earlier version's title, which kept none (it billed up to its due date)
    QDate ciclo{};              // the cycle of a periodic contract that fell due on it
    QDate inicioCiclo{};        // the first day that cycle counted from

    bool semPeriodo() const { return !periodo.fim.isValid(); }
};

// The period a month given back is billed for again, from the one its chain gives today (`calculado`, made from
// `fimAnterior` and `inicioSeguinte` as PeriodoEncadeado makes it): it starts after what was billed before it (its
// own start, with nothing billed before), and ends where its own period ended (an earlier version's title: at its
// due date), never inside a later month's period; with no later month billed, at the end worked out today when that
// is later (a run made before the due date gave back only the days before it).
PeriodoCobranca PeriodoDoMesDevolvido(const PeriodoCobranca& calculado, const PeriodoDevolvido& devolvido,
                                      const QDate& fimAnterior, const QDate& inicioSeguinte, int diaFechamento);

// The statements a generated receivable's delete runs first (binding :CodDoctoInt), while its period rows and
// cycles are still there: for every company the title billed (its own, each with a period row or lines on it), the
// period and cycle it gives back, in place of any kept for that company and month before.
QStringList DevolvePeriodos();

}  // namespace finance

#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "care/regras/OcupacaoFuncionario.h"
#include "registers/regras/DiasExposicao.h"

// Which stored lines of an employee's working life the PPP prints, and up to when: the exposure history to the
// periods it belongs to, the activities of an occupation still taking them from the planning.
namespace reports {

// A period of the employee's working life an exposure history row belongs to: an occupation at the head office or a
// stay at a workplace, by the key the history row carries (workplace, sector, function, start); `fim` invalid while
// it runs.
using PeriodoPPP = care::PeriodoFuncionario;

// The end of the period with that key: invalid while one of that key runs, or when the employee has none (a row of a
// period deleted since keeps its own end).
QDate FimPeriodoPPP(const std::vector<PeriodoPPP>& periodos, int posto, int setor, int funcao, const QDate& inicio);

// How far an exposure history row prints: to the earliest of its own end, its period's end, for a dismissed
// employee (`Status` "1") his dismissal, and the final date typed for the PPP (`fimManual`, invalid when none). A
// leaving writes history only for the agents planned that day, and an agent removed with its history usually gets
// the PPRA's validity as its end, a date in the future: without these limits the row would state exposure after he
// left, or past the date the PPP is issued to, where item 13 and the planned agents already end. Nothing stored
// changes, so an undone leaving finds the row as it was. nullopt when the row starts after that end (no exposure to
// print); an invalid date when the row has no end and nothing ends it.
std::optional<QDate> FimExposicaoPPP(const QDate& inicioAg, const QDate& dtaFinal, const QDate& fimPeriodo,
                                     const QString& status, const QDate& dtaDem, const QDate& fimManual);

// Whether a line of item 15 from `inicio` to `fim` (invalid: no end) lies outside the PPP's dates: it starts after
// the final date typed for the PPP (`fimManual`, invalid when none) or ends before the PPP's start, as items 13 and
// 14 leave out what ended before it. A line across either date prints as it is.
bool ForaDoPPP(const QDate& inicio, const QDate& fim, const QDate& inicioPPP, const QDate& fimManual);

// What an agent planned for an active employee's position prints on item 15: from `inicio` (the later of its survey
// and his occupation's start) to the typed final date, less the days the history rows of that agent in his
// occupation (`linhas`, as stored) state, so that each day prints once: a stretch per line, in date order, those
// outside the PPP's dates left out. nullopt when the agent's own line is outside them (ForaDoPPP): it is not among the
// position's agents this PPP states.
std::optional<QList<registers::DiasExposicao>> PeriodosPlanejadosPPP(const QDate& inicio, const QDate& fimManual,
                                                                     const QDate& inicioPPP,
                                                                     const QList<registers::DiasExposicao>& linhas);

// Whether item 14 prints the planning's description of the employee's position for his last occupation, in place of
// a line stored for it: while he is active and that occupation is open and takes its activities from the planning
// (`PreenchCBO` other than "0"), they are the planning's until a leaving stores them. A blank planned text replaces
// nothing.
bool AtividadePlanejadaPPP(const QString& status, bool ultimaAberta, const QString& preenchCBO,
                           const QString& atividadePlanejada);

}  // namespace reports

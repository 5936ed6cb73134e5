#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "finance/regras/CobrancaDatas.h"

namespace finance {

struct ContratoCobranca;

// The parts of a company's bill whose days are kept, each going on from the last day it was billed whatever the
// cycle, the monthly boxes or the program were then: the document's period (its PPP admissions, and the period the
// title shows), the contract value, the occupational exams, the complementary exams and the employee count of a
// PPRA or PPP billed per employee.
enum class Passo { Periodo, Valor, ExOcup, ExComp, Funcionarios };
inline constexpr int kPassos = 5;
inline constexpr std::array<Passo, kPassos> kTodosPassos{Passo::Periodo, Passo::Valor, Passo::ExOcup, Passo::ExComp,
                                                         Passo::Funcionarios};

// The later of two dates, an empty one counting as none.
QDate MaisTarde(const QDate& a, const QDate& b);

// What follows "DtaIni" and "DtaFim" in the columns that keep a step's days ("Periodo", "Valor", "ExOcup", "ExComp",
// "Func").
QString SufixoPasso(Passo p);

// The days of each step on one bill. The period is always there (a run with no day left keeps it ending the day
// before it starts); a step has none when it was not billed on it, or had no day to bill.
struct DiasPorPasso {
    std::array<std::optional<PeriodoCobranca>, kPassos> dias;

    std::optional<PeriodoCobranca>& operator[](Passo p) { return dias[static_cast<int>(p)]; }
    const std::optional<PeriodoCobranca>& operator[](Passo p) const { return dias[static_cast<int>(p)]; }
    bool operator==(const DiasPorPasso&) const = default;
};

// Where a company's bills have reached (CtaCadeia): the last day each step was billed on any title, waived on the
// billing review, or held by a month given back; the last cycle of its periodic contract billed; the last billing date
// an acceptance wrote in "Última cobrança"; and the day before which none of its bills goes (`fimAnterior`: a date
// typed in "Última cobrança" before its first bill, kept with its first record). `inicioValor`, kept by no record of
// its own: the first day of its contract value any bill holds, read from its bills' days where the contract's start
// could cut the month's fees (none: nothing to cut, or no value billed).
struct PassosGuardados {
    std::array<QDate, kPassos> fim{};
    QDate ultimoCiclo;
    QDate ultimaAceita;
    QDate fimAnterior;
    QDate inicioValor;

    QDate& operator[](Passo p) { return fim[static_cast<int>(p)]; }
    const QDate& operator[](Passo p) const { return fim[static_cast<int>(p)]; }
    bool operator==(const PassosGuardados& o) const { return fim == o.fim && ultimoCiclo == o.ultimoCiclo; }
};

// What a delete gave back of one company for a month (or, for a gap an earlier program left, for a span of months):
// the days of each step, and the cycle that fell due on it.
struct MesDevolvido {
    int anoMes = 0;     // year * 100 + month; a span's first
    int anoMesAte = 0;  // a span's last; 0 for a month deleted here
    int titular = 0;    // the title's own company: a branch billed alone, or the head office whose document carried it
    QDate vencimento;
    DiasPorPasso dias;
    QDate ciclo;
};

// A company's first bill that does not start on its month's period: the day its earliest step starts, and whether
// that came from "Última cobrança" (else from the contract's start).
struct InicioAntigo {
    QDate inicio;
    bool digitada = false;
};

// The exams a company's first bill leaves before its exam steps' first days, which no title holds: how many, and the
// days of the first and the last.
struct ExamesAntes {
    int quantidade = 0;
    QDate primeiro, ultimo;
};

// What a run works out for one company of a document, kept with the document for its acceptance.
struct PassosDaEmpresa {
    int codCli = 0;
    DiasPorPasso dias;
    PassosGuardados antes;  // as the run read them: the acceptance bills only if they are still so
    int devolvido = 0;      // the month given back it bills again (a span's first); 0: none
    bool vence = false;     // a periodic contract that falls due: its cycle is billed
    // A company's first bill that starts after a date typed in "Última cobrança": that date, kept with its first
    // record.
    QDate fimAnterior;
    std::optional<InicioAntigo> inicioAntigo;
    std::optional<ExamesAntes> examesAntes;  // a first bill not started after a typed date: the exams before it
};

// Whether the date in "Última cobrança" was typed since the last acceptance that wrote one.
inline bool UltimaDigitada(const QDate& ultimaCobranca, const PassosGuardados& g) {
    return ultimaCobranca.isValid() && ultimaCobranca != g.ultimaAceita;
}

// The last billing date a periodic contract's cycle counts from: the last cycle billed (a month given back keeps its
// place), or a later date in "Última cobrança" before the due date; never billed, the contract's start.
QDate UltimaDoCiclo(const PassosGuardados& g, const QDate& ultimaCobranca, const QDate& vencimento,
                    const QDate& inicioContrato);

// Whether a step is billed in a month of contract `c` (`vence`: a periodic contract falls due). A monthly contract
// and a cycle falling due bill every step; off the cycle only those the contract bills apart every month, never the
// contract value. The period always.
bool PassoCobrado(const ContratoCobranca& c, bool vence, Passo p);

// Whether a step puts lines on the bill of contract `c`: the value of a contract per employee or of a fixed amount,
// the exam kinds it bills apart, the employee count of a PPRA or PPP per employee; the period always. A step that
// bills nothing still keeps its days.
bool PassoFaturado(const ContratoCobranca& c, Passo p);

// The contract value and the employee count are fees of a period: each bills its days once, whichever month bills
// them. The exams and the period go on from their own last billed day instead.
inline bool PassoDeTaxa(Passo p) { return p == Passo::Valor || p == Passo::Funcionarios; }

// What a month's bill is measured against, as if nothing were billed before: its billing period (`periodo`, which
// the exams and the document's period take) and the period its contract value and employee counts cover (`valor`,
// PeriodoDoValor).
struct DiasDoMesProprios {
    PeriodoCobranca periodo;
    PeriodoCobranca valor;
};

// The days of each step of a company's bill other bills hold: those of each of its titles, of each month given back
// other than the one being billed, and of each month waived on the billing review.
struct DiasOcupados {
    std::array<std::vector<PeriodoCobranca>, kPassos> dias;

    const std::vector<PeriodoCobranca>& operator[](Passo p) const { return dias[static_cast<int>(p)]; }
    std::vector<PeriodoCobranca>& operator[](Passo p) { return dias[static_cast<int>(p)]; }
};

// The days of `dias` no span of `ocupados` holds, from the first such day to the last; none when every day is held.
std::optional<PeriodoCobranca> DiasLivres(const PeriodoCobranca& dias, const std::vector<PeriodoCobranca>& ocupados);

// The first run of days of `dias` no span of `ocupados` holds, up to the first day one holds after it; none when every
// day is held. Exams are billed by their days: a fee's "first free day to the last" would bill the days between twice.
std::optional<PeriodoCobranca> PrimeirosDiasLivres(const PeriodoCobranca& dias,
                                                   const std::vector<PeriodoCobranca>& ocupados);

// The last cycle of `dias` (a periodic contract's cycle, a month for any other), ending where they end: an employee
// count over a cycle that reached back further (a first cycle from a contract's start, a span an earlier program's
// deletes left) counts the employees dismissed within one cycle only.
PeriodoCobranca UmCiclo(const PeriodoCobranca& dias, const QString& tipoVencimento);

// The days each step of a company's bill covers in a month. A month given back bills exactly the days it gave back
// (a step billed nowhere after them up to the month's end as worked out now).
// Any other month:
// - the period goes on from its own last day, else it is the month's own (`proprios.periodo`);
// - each exam step starts the day after its last billed day; never billed: for a company never billed, the day after a
//   date typed in "Última cobrança", else the earlier of the contract's start and the month's period; for a company
//   billed before (a box ticked, a first cycle after titles of charges alone), the earlier of those two, whatever was
//   typed. It ends where the month's period ends;
// - a month whose own days (`proprios.valor`) the chain has passed (run after a later month, or before the company's
//   first bill) takes for its period and each exam step the first of those days no other bill holds (`ocupados`);
// - the contract value covers the month's own days (`proprios.valor`) no other bill holds (`ocupados`), one fee, none
//   when every day is held; a cycle falling due, from the day after the last value billed (else the cycle's start:
//   the day after its last cycle or a date typed for a company never billed, else the contract's start) to the
//   month's value end. The contract's start cuts the days before it, but for a company billed a value before only
//   those before the first value billed (`g.inicioValor`; unknown: none);
// - the employee count counts over the value's days, at most one cycle, on a cycle billing it with the value; else,
//   billed every month, over the month's own days no other bill holds, as the value.
// No step goes before the day after `g.fimAnterior`, nor, on a company's first bill, after a date typed for it. A step not billed this month, or with no day left, has none. A
// company never billed whose first bill starts elsewhere than on its month's period (from a typed date or the
// contract's start) is told in `inicioAntigo`.
DiasPorPasso DiasDoMes(const ContratoCobranca& c, bool vence, const PassosGuardados& g, const QDate& ultimaCobranca,
                       const DiasDoMesProprios& proprios, const DiasOcupados& ocupados,
                       const std::optional<MesDevolvido>& devolvido, std::optional<InicioAntigo>* inicioAntigo = nullptr);

// Where a company's bills reach once `dias` are billed (or waived) after `g`, and its cycle when it fell due on
// `ciclo`; on the company's first record, the date typed in "Última cobrança" its first bill started after
// (`fimAnterior`).
PassosGuardados PassosDepois(PassosGuardados g, const DiasPorPasso& dias, const QDate& ciclo,
                             const QDate& fimAnterior = {});

// The companies of a document as the text kept with it, one a line, and back.
QString TextoDosPassos(const std::vector<PassosDaEmpresa>& empresas);
std::vector<PassosDaEmpresa> PassosDoTexto(const QString& texto);

}  // namespace finance

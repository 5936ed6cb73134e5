#pragma once

#include <QDate>
#include <QSet>

#include <memory>
#include <optional>

#include "finance/regras/CobrancaDatas.h"

namespace db {
class Connection;
class DataSet;
class Query;
}  // namespace db

namespace finance {

// A company's billing chain around one billing month, as its generated titles (open or settled) keep it,
// found by the title's company (which no form changes, unlike the title's number): each title keeps the
// period it billed, and the cycles of periodic contracts that fell due on it (CtaCiclo). A title deleted to
// be billed again takes its period and its cycles back with it. Titles an earlier version wrote keep no
// period, whether or not they kept their month: each counts as having billed every day up to its due date,
// before and after the month being billed.
struct TitulosDaCadeia {
    QDate fimAnterior{};           // end of the last period billed in an earlier month
    QDate inicioSeguinte{};        // start of the first period billed in a later month
    QDate vencimentoSemPeriodo{};  // the latest due date among titles without a period, of any month
    QDate ultimaCiclo{};           // due date of the last cycle billed on a title of an earlier month
    QDate fimCiclo{};              // end of the period that title billed
    QDate inicioCicloSeguinte{};   // the first day the first cycle billed on a later month's title counted from
    QDate cicloAvulso{};           // the last cycle kept without a title (CtaCicloAvulso) before the month
    QDate fimCicloAvulso{};        // end of the period it closed, when known

    // The company has a generated title of another month: the titles decide its periods.
    bool comTitulo() const { return fimAnterior.isValid() || inicioSeguinte.isValid() || vencimentoSemPeriodo.isValid(); }
};

// What is kept of the chain outside the titles. The registry extras (CliAdReg), as acceptances and the
// company form ("Última cobrança") leave them; and what this program kept at its first acceptance for the
// company (CtaCadeia): the end CliAdReg held before it, and the last billing date the acceptances since wrote
// there for a cycle billed on a title (its title speaks for it, and deleted takes it back).
struct CadeiaGuardada {
    QDate DtaFimCobranca{};
    QDate DtaUltCobranca{};
    QDate DtaFimCiclo{};
    bool guardada = false;  // the company has its CtaCadeia row
    QDate DtaFimAnterior{};
    QDate DtaUltTitulo{};
};

// The columns and joins that read it beside a company `c` (CLIENTES), and the row read.
QString ColunasCadeiaGuardada();
QString JuncoesCadeiaGuardada();
CadeiaGuardada LeCadeiaGuardada(const db::DataSet& empresa);

// The chain a run of billing month (due date `vencimento`) follows.
struct CadeiaCobranca {
    QDate fimAnterior;     // the period starts the day after; empty: nothing billed before is known
    QDate inicioSeguinte;  // the period ends before it; empty: no later month billed
    QDate ultimaCiclo;     // last billing date of a periodic contract; empty: never billed
    QDate fimCiclo;        // end of the period that billing billed; empty: unknown
    QDate inicioCicloSeguinte;  // a cycle billed again ends before it; empty: none later, or not known
};

// The titles decide: the period starts after the latest end among the earlier titles and the titles without
// a period. Only a company with no title of another month goes on from the end kept before this program's
// first acceptance for it (or CliAdReg's own, never accepted here). The last cycle is the latest before the
// month among the titles' cycles, the cycles kept without a title (a document emptied by hand, a date typed
// in "Última cobrança" that an acceptance replaced) and CliAdReg's last billing date, which counts before this
// month's due date unless an acceptance wrote it for a title.
CadeiaCobranca CombinaCadeia(const TitulosDaCadeia& titulos, const CadeiaGuardada& guardada, const QDate& vencimento,
                             int diaFechamento);

// Reads a company's chain from its generated titles, in both families, for a billing month (year * 100 +
// month; 0 makes every title a later one) with due date `vencimento`. `matriz`: the head office whose
// documents may carry the company's lines (a branch billed with it); 0 for none. A few index seeks per
// company, whatever the length of its history.
class LeituraCadeia {
public:
    explicit LeituraCadeia(db::Connection& conexao);
    ~LeituraCadeia();
    LeituraCadeia(const LeituraCadeia&) = delete;
    LeituraCadeia& operator=(const LeituraCadeia&) = delete;

    TitulosDaCadeia Le(int codCli, int matriz, int anoMes, const QDate& vencimento);
    CadeiaCobranca Le(int codCli, int matriz, int anoMes, const CadeiaGuardada& guardada, const QDate& vencimento,
                      int diaFechamento) {
        return CombinaCadeia(Le(codCli, matriz, anoMes, vencimento), guardada, vencimento, diaFechamento);
    }

    // The period of an accepted title of the company (as above) that shares a day with `p`; a title without a
    // period as running up to its end (FimSemPeriodo), from `p`'s start. None when `p` bills no day.
    std::optional<PeriodoCobranca> JaCobrado(int codCli, int matriz, const PeriodoCobranca& p, int diaFechamento);

private:
    db::Connection& conexao_;
    std::unique_ptr<db::Query> propria_, comMatriz_, sobrepostoProprio_, sobrepostoMatriz_;
};

// The companies billed for a month (year * 100 + month) by a generated title, open or settled: the title's own
// company and every company with lines on it (a branch billed in its head office's document). Reads only that
// month's titles.
QSet<int> EmpresasCobradasNoMes(db::Connection& conexao, int anoMes);

}  // namespace finance

#pragma once

#include <QDate>
#include <QSet>

#include <memory>
#include <optional>

#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/PeriodoDevolvido.h"

namespace db {
class Connection;
class DataSet;
class Query;
}  // namespace db

namespace finance {

// A company's billing chain around one billing month, as its generated titles (open or settled) keep it,
// found by the title's company (which no form changes, unlike the title's number) and by the period each title
// kept for every company it billed (CtaPeriodo: a branch on its head office's title, whoever its head office is
// now): each title keeps the period it billed, and the cycles of periodic contracts that fell due on it
// (CtaCiclo). A title deleted to be billed again gives its period and its cycles back to its month
// (CtaPeriodoDevolvido), which keeps them until that month is billed again. Titles an earlier version wrote keep
// no period, whether or not they kept their month: each counts as having billed every day up to its due date,
// before and after the month being billed; one deleted gives its month the days up to its due date.
struct TitulosDaCadeia {
    QDate fimAnterior{};           // end of the last period billed in an earlier month
    QDate inicioSeguinte{};        // start of the first period billed in a later month
    QDate vencimentoSemPeriodo{};  // the latest due date among titles without a period, of any month
    QDate ultimaCiclo{};           // due date of the last cycle billed on a title of an earlier month
    QDate fimCiclo{};              // end of the period that title billed
    QDate inicioCicloSeguinte{};   // the first day the first cycle billed on a later month's title counted from
    QDate cicloAvulso{};           // the last cycle kept without a title (CtaCicloAvulso) before the month
    QDate fimCicloAvulso{};        // end of the period it closed, when known
    QDate devolvidoSemPeriodo{};   // the latest due date an earlier version's title of an earlier month gave back
    QDate fimDevolvido{};          // end of the latest period an earlier month given back holds
    QDate fimMensal{};             // end of the last title of an earlier month that billed the items a cycle holds
    QDate fimForaDoCiclo{};        // end of the last title of an earlier month billed off a periodic contract's cycle
    std::optional<PeriodoDevolvido> devolvido{};  // what the month's own title, deleted, gave back

    // The company has a generated title of another month, or another month given back: they decide its periods.
    bool comTitulo() const {
        return fimAnterior.isValid() || inicioSeguinte.isValid() || vencimentoSemPeriodo.isValid() ||
               devolvidoSemPeriodo.isValid();
    }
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
    QDate fimDevolvido;         // the days up to it are held by an earlier month given back; empty: none
    // The items a periodic contract bills at its cycle (the contract value, and the exams, PPRA and PPP it does not
    // bill apart every month) were last billed up to `fimMensal`, on a title of a monthly contract or of a cycle;
    // `fimForaDoCiclo` is the end of the last title that billed the company without them, off a cycle. A title
    // tells which by its lines, read against the contract as it is now.
    QDate fimMensal;
    QDate fimForaDoCiclo;
    std::optional<PeriodoDevolvido> devolvido;  // the month deleted and not yet billed again: what it gave back
};

// The titles decide: the period starts after the latest end among the earlier titles and the titles without
// a period. Only a company with no title of another month goes on from the end kept before this program's
// first acceptance for it (or CliAdReg's own, never accepted here). The last cycle is the latest before the
// month among the titles' cycles, the cycles kept without a title (a document emptied by hand, a date typed
// in "Última cobrança" that an acceptance replaced) and CliAdReg's last billing date, which counts before this
// month's due date unless an acceptance wrote it for a title.
CadeiaCobranca CombinaCadeia(const TitulosDaCadeia& titulos, const CadeiaGuardada& guardada, const QDate& vencimento,
                             int diaFechamento);

// Where a periodic contract stands in the month its chain was read for: its last billing date, whether it falls
// due, the first day its cycle counts from and the first day of a cycle a later month billed already. A cycle the
// month's own title gave back falls due again, whatever was typed in "Última cobrança" since.
struct CicloDoMes {
    QDate ultima;
    bool vence = true;
    QDate inicioCiclo;
    QDate inicioCicloSeguinte;
};
CicloDoMes CicloDaCadeia(const CadeiaCobranca& k, const QString& tipoVencimento, const QDate& inicioContrato,
                         int diaFechamento, const QDate& vencimento, int mes, int ano);

// The first day a periodic contract's cycle counts from (InicioDoCiclo), never inside what a title of a monthly
// contract billed before it: the first cycle after monthly titles starts the day after them.
QDate InicioDoCicloNaCadeia(const CadeiaCobranca& k, const QDate& inicioContrato, int diaFechamento);

// For a monthly contract, the first day of the cycle a periodic contract left open: the days since its cycle's items
// were last billed (InicioDoCicloNaCadeia), when titles billed off the cycle came after that bill, never inside a
// month given back; the month's own, when it was a cycle deleted: where that cycle counted from. Empty: none open,
// or nothing says where it began.
QDate InicioDoCicloAberto(const CadeiaCobranca& k, const QDate& inicioContrato, int diaFechamento);

// The period a company is billed for in the month: `calculado` (from the chain's ends), or, for a month deleted
// and not yet billed again, the period it gave back (PeriodoDoMesDevolvido).
PeriodoCobranca PeriodoDoMes(const PeriodoCobranca& calculado, const CadeiaCobranca& k, int diaFechamento);

// Reads a company's chain from its generated titles, in both families, and the months given back, for a billing
// month (year * 100 + month; 0 makes every title a later one) with due date `vencimento`. `matriz`: the head
// office whose documents may carry the company's lines (a branch billed with it), for its titles an earlier
// program accepted without the branch's period row; 0 for none. A few index seeks per company, whatever the
// length of its history.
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

    // What the company's title of the month (year * 100 + month), deleted, gave back; none when the month was not
    // given back, or was billed again since.
    std::optional<PeriodoDevolvido> Devolvido(int codCli, int anoMes);

private:
    db::Connection& conexao_;
    std::unique_ptr<db::Query> propria_, comMatriz_, sobrepostoProprio_, sobrepostoMatriz_, devolvido_;
};

// The companies billed for a month (year * 100 + month) by a generated title, open or settled: the title's own
// company and every company with lines on it (a branch billed in its head office's document). Reads only that
// month's titles.
QSet<int> EmpresasCobradasNoMes(db::Connection& conexao, int anoMes);

}  // namespace finance

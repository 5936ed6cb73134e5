#pragma once

#include <QDate>
#include <QSet>

#include <memory>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace finance {

// A company's billing chain around one billing month, as its generated titles (open or settled) keep it: each
// title keeps the period it billed, and the cycles of periodic contracts that fell due on it (CtaCiclo). A title
// deleted to be billed again takes its period and its cycles back with it.
struct TitulosDaCadeia {
    QDate fimAnterior;      // end of the last period billed in an earlier month
    QDate inicioSeguinte;   // start of the first period billed in a later month
    QDate ultimaCiclo;      // due date of the last cycle billed in an earlier month
    QDate fimCiclo;         // end of the period that cycle billed
    bool comPeriodo = false;  // a title of an earlier or later month keeps its period
};

// What the company's registry extras keep of the chain (CliAdReg), moved by every acceptance: the only record
// of months billed before titles kept their periods, and of a cycle whose document was emptied by hand.
struct CadeiaGuardada {
    QDate DtaFimCobranca;
    QDate DtaUltCobranca;
    QDate DtaFimCiclo;
};

// The chain a run of billing month (due date `vencimento`) follows.
struct CadeiaCobranca {
    QDate fimAnterior;     // the period starts the day after; empty: nothing billed before is known
    QDate inicioSeguinte;  // the period ends before it; empty: no later month billed
    QDate ultimaCiclo;     // last billing date of a periodic contract; empty: never billed
    QDate fimCiclo;        // end of the period that billing billed; empty: unknown
};

// The titles decide. The stored end counts only for a company none of whose titles keeps a period (data of
// an older version). The stored last billing date counts where it is later than the titles' last cycle and
// before this month's due date: a document emptied by hand moves the cycle without leaving a title, while a
// date written by this month's own acceptance (its receivable since deleted) or a later one's does not count.
CadeiaCobranca CombinaCadeia(const TitulosDaCadeia& titulos, const CadeiaGuardada& guardada, const QDate& vencimento);

// Reads a company's chain from its generated titles, in both families, for a billing month (year * 100 +
// month). `matriz`: the head office whose documents may carry the company's lines (a branch billed with
// it); 0 for none. A few index seeks per company, whatever the length of its history.
class LeituraCadeia {
public:
    explicit LeituraCadeia(db::Connection& conexao);
    ~LeituraCadeia();
    LeituraCadeia(const LeituraCadeia&) = delete;
    LeituraCadeia& operator=(const LeituraCadeia&) = delete;

    TitulosDaCadeia Le(int codCli, int matriz, int anoMes);
    CadeiaCobranca Le(int codCli, int matriz, int anoMes, const CadeiaGuardada& guardada, const QDate& vencimento) {
        return CombinaCadeia(Le(codCli, matriz, anoMes), guardada, vencimento);
    }

private:
    db::Connection& conexao_;
    std::unique_ptr<db::Query> propria_, comMatriz_;
};

// The companies billed for a month (year * 100 + month) by a generated title, open or settled: the title's own
// company and every company with lines on it (a branch billed in its head office's document). Reads only that
// month's titles.
QSet<int> EmpresasCobradasNoMes(db::Connection& conexao, int anoMes);

}  // namespace finance

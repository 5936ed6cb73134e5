#pragma once

#include <QDate>
#include <QHash>
#include <QSet>

#include <optional>

#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/PassosCobranca.h"

namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace finance {

// What a run reads of a company's chain with its contract: where its steps have reached and the day before which
// none of its bills goes (CtaCadeia), and the date in its registry extras' "Última cobrança" (CliAdReg). One row
// beside the company's, whatever the length of its history.
struct CadeiaGuardada {
    PassosGuardados passos;
    QDate ultimaCobranca;
};

// The columns and joins that read it beside a company `c` (CLIENTES), and the row read.
QString ColunasCadeiaGuardada();
QString JuncoesCadeiaGuardada();
CadeiaGuardada LeCadeiaGuardada(const db::DataSet& empresa);

// The companies billed for a month (year * 100 + month) by a generated title, open or settled: the title's own
// company and every company with lines on it (a branch billed in its head office's document). Reads only that
// month's titles.
QSet<int> EmpresasCobradasNoMes(db::Connection& conexao, int anoMes);

// The companies whose month (year * 100 + month) the clerk waived: a generated document of it emptied on the billing
// review and accepted so (CtaPeriodoDispensado).
QSet<int> EmpresasDispensadasNoMes(db::Connection& conexao, int anoMes);

// What other bills hold of each step of each company's bill (DiasOcupados) that reaches past `desde`, for a run of
// month `anoMes` (year * 100 + month): every title's, every month given back but the one the run bills (a span an
// earlier program's deletes left holding it included), every month waived on the billing review.
QHash<int, DiasOcupados> LeDiasOcupados(db::Connection& conexao, int anoMes, const QDate& desde);

// The first day of the company's contract value any of its bills holds (a title, a month given back, a month waived);
// none when none does.
QDate PrimeiroValorCobrado(db::Connection& conexao, int codCli);

// The period of a generated title, other than month `anoMes`'s, that billed the company some of `dias` already (the
// first of those whose period or any step reaches into them); none when none did.
std::optional<PeriodoCobranca> TituloQueCobrou(db::Connection& conexao, int codCli, int anoMes, const DiasPorPasso& dias);

}  // namespace finance

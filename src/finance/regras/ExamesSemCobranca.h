#pragma once

#include <QString>

#include <optional>

#include "finance/regras/PassosCobranca.h"

namespace db {
class Connection;
}

namespace finance {

struct ContratoCobranca;

// The exams of company `c` its first bill leaves before the first day of each exam step it bills (`dias`): those the
// contract bills apart, as the run counts them (the occupational exams of the kinds it bills, the complementary ones
// charged apart, without those not done when the contract leaves them out). No title holds them: the company was never
// billed. None when there is none, or the bill has no exam step.
std::optional<ExamesAntes> ExamesAntesDaPrimeira(db::Connection& conexao, const ContratoCobranca& c,
                                                const DiasPorPasso& dias);

// The notice of them on the review page, by the company's name, their days, and the month whose run bills the first of
// them (year * 100 + month): "A empresa X tem N exames de dd/mm/aaaa a dd/mm/aaaa que nenhuma cobrança cobrou: gere
// antes a cobrança de MM/AAAA, ou informe a Última cobrança."
QString AvisoExamesAntes(const QString& nome, const ExamesAntes& exames, int anoMes);

}  // namespace finance

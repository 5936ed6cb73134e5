#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace finance {

// The notice a run gives of the months given back and not billed again (CtaPeriodoDevolvido) of each company it
// bills for a later month: their days wait for that month's own run, which no later month takes. One line a month,
// by the company's name and the month: "A empresa X tem a cobrança de 12/2025 excluída e ainda não gerada de novo.".
// `tabelaItens`: the run's items work table (its companies are those it bills); `anoMes`: year * 100 + month.
QStringList AvisosDevolvidos(db::Connection& conexao, const QString& tabelaItens, int anoMes);

}  // namespace finance

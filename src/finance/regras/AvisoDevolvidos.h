#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace finance {

struct InicioAntigo;

// The notice a run gives of the days given back and not billed again (CtaPeriodoDevolvido) of each company it bills for
// a later month: they wait for their month's own run, which no later month takes. One line a month, by the company's
// name and the month: "A empresa X tem a cobrança de 12/2025 excluída e ainda não gerada de novo."; a gap an earlier
// program's deletes left, by its days and its months, billed by whichever of them is run first.
// `tabelaItens`: the run's items work table (its companies are those it bills); `anoMes`: year * 100 + month.
QStringList AvisosDevolvidos(db::Connection& conexao, const QString& tabelaItens, int anoMes);

// The notice of a company's first bill that starts elsewhere than on its month's period: the day it starts from, and
// where that day came from ("Última cobrança", or the contract's start).
QString AvisoInicioAntigo(const QString& nome, const InicioAntigo& inicio);

}  // namespace finance

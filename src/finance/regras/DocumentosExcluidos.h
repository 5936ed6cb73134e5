#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "finance/regras/PassosCobranca.h"

namespace common {
class Sessao;
}
namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace finance {

struct ContratoCobranca;

// A generated document the billing review deleted whole ("E&xcluir" of the documents). Its companies' days are no
// longer on the page, yet they must not reach the next month's run: the run's table of them ("cx_", this running
// copy's) keeps them until the acceptance gives them back to the run's month (CtaPeriodoDevolvido), as a deleted title
// does. That month, generated again for the company, bills them; no other month does.
struct DocumentoExcluido {
    int codCliTitulo = 0;  // the company the document billed (a head office carrying its branches)
    QDate vencimento;
    std::vector<PassosDaEmpresa> passos;
};

// This running copy's table of them, as TabelasCobranca makes it.
QString NomeDocumentosExcluidos(common::Sessao& sessao);

// Keeps `documento` (the review's current row, still there) in `tabela`, through `conexao`, as its delete goes. A
// document added by hand bills no step and keeps nothing.
void GuardaDocumentoExcluido(db::Connection& conexao, const QString& tabela, const db::DataSet& documento);

// The documents this copy's run kept so, in the run's order; none when it kept none.
std::vector<DocumentoExcluido> LeDocumentosExcluidos(common::Sessao& sessao, db::Connection& conexao);

// The question the review asks before deleting `documento` of month `mes`/`ano` of company `nomeEmpresa`: the usual
// one, and for a generated document what its delete leaves unbilled and how it is billed still, for each company it
// bills (its own, then each branch billed on it, whose names and contracts are read through `conexao`).
QString PerguntaExclusaoDocumento(db::Connection& conexao, const QString& nomeEmpresa, const db::DataSet& documento,
                                  int mes, int ano);

// What that question names of one company of contract `c` whose steps on the document hold `dias`: "Os dias de A a B e
// o valor" when its exams and its value cover the same days; else each of the days apart ("Os exames de A a B e o valor
// de C a D", each exam kind apart when theirs differ: "Os exames ocupacionais de A a B, os exames complementares de C a
// D e o valor de E a F"); empty when it bills none of those days (its value alone). Only the exam kinds the contract
// bills; its value's days, else its employee count's.
QString DiasDaPergunta(const ContratoCobranca& c, const DiasPorPasso& dias);

}  // namespace finance

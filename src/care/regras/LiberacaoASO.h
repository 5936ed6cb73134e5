#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Database;
class Table;
}  // namespace db

namespace common {
class PassoDesfazivel;
class Sessao;
}  // namespace common

// The ASO release of an attendance and the employee's leaving date: the checks of the results before a release
// or a print, and what a date confirmed (or removed) does to the attendance, the employee and his occupation
// records (occupations, sub-locations, PPP exposure history).
namespace care {

// What the exams' results hold: a result not entered ("N"), an altered one ("A").
struct ResultadosExames {
    bool faltando = false;
    bool alterados = false;
};
// Scans the results (ResultExame) of the attendance's exams as written.
ResultadosExames VerificaResultadosExames(db::Database& banco, int codCli, int codFunc, int codAtend);

// Whether the settings let the ASO be released ("Liberar") or printed ("Imprimir") with those results
// (`LiberaASOExFalt`, `LiberaASOExAlt`: "0" neither, "1" print only, "2" both); the refusal's message when not.
// Missing results are judged before altered ones.
std::optional<QString> RecusaLiberacaoASO(const ResultadosExames& resultados, const QString& liberaExFalt,
                                          const QString& liberaExAlt, const QString& acao);

// The rows a date of the attendance works on: the attendance (in edit), its complement, the employee (in edit,
// its transaction open). Every write goes into the employee's transaction and every value is set through
// `passo`, so that the caller undoes the whole of it when anything fails.
struct DatasASO {
    common::Sessao& sessao;
    db::Table& atendimento;
    db::Table& complemento;
    db::Table& funcionario;
    common::PassoDesfazivel& passo;
};

// Date `d` confirmed in the date dialog: `desligamento` false for the release date (`resultado` the chosen
// result, 0 to 3), true for the leaving date. On an attendance holding that date already, its removal.
// A refusal shows its message and aborts; a "No" aborts silently.
void ConfirmaDataASO(const DatasASO& dados, const QDate& d, int resultado, bool desligamento);

}  // namespace care

#pragma once

#include <QString>

namespace report {
class Band;
class Report;
}  // namespace report

namespace reports {

// The heading of the sheets after the first of an employee's document, under its page header: `titulo` (when
// given) and the employee's name and RG over a rule. A sheet that goes on to be signed and names no one could
// be filed under someone else.
report::Band& AdicionaContinuacao(report::Report& rel, report::Band& cabecalho, const QString& titulo,
                                  const QString& nome, const QString& rotuloRG, const QString& rg);

}  // namespace reports

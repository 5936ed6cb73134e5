#pragma once

#include <QStringList>

#include <functional>

#include "common/Premissa.h"

namespace db {
class DataSet;
}

// The registers' records as a button decides on them (common::Premissa), each named as the clerk knows it.
namespace registers {

// A workplace (`CodCli;CodPosto`), by its name. Refused, it says what changed: the final date (and what it is
// now), the workplace closed or reopened, or anything else the press decided on.
common::Premissa PremissaPosto(const db::DataSet& posto, const QStringList& campos, std::function<void()> aoSumir);
// An occupation of an employee (its whole key), by its start ("A Ocupação de 01/01/2025").
common::Premissa PremissaOcupacao(const db::DataSet& ocupacao, const QStringList& campos, std::function<void()> aoSumir);
// An employee (`CodCli;CodFunc`), by his name.
common::Premissa PremissaFuncionario(const db::DataSet& funcionario, const QStringList& campos,
                                     std::function<void()> aoSumir);

}  // namespace registers

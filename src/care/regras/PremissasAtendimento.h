#pragma once

#include <QStringList>

#include <functional>

#include "common/Premissa.h"

namespace db {
class DataSet;
}

// The medical care's records as a button decides on them (common::Premissa), each named as the clerk knows it.
namespace care {

// An attendance (`CodAtend`), by its number; `campos`: what the press read of it.
common::Premissa PremissaAtendimento(const db::DataSet& atendimento, const QStringList& campos,
                                     std::function<void()> aoSumir);
// A work-accident report (`CodCATInt`), by its code.
common::Premissa PremissaCAT(const db::DataSet& cat, const QStringList& campos, std::function<void()> aoSumir);
// An absence (`CodAbsenteismo`), by its leaving date.
common::Premissa PremissaAusencia(const db::DataSet& ausencia, const QStringList& campos,
                                  std::function<void()> aoSumir);

}  // namespace care

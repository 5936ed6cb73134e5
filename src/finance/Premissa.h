#pragma once

#include <QStringList>

#include <functional>

#include "common/Premissa.h"

namespace db {
class DataSet;
}

namespace finance {

// The mechanism is the program's (common::Premissa); finance names its records here.
using common::Premissa;

// The decisions of the finance forms' buttons, each naming its record as the clerk knows it.
// A payable, receivable or settled title (`CodDoctoInt`), by its number.
Premissa PremissaTitulo(const db::DataSet& titulo, const QStringList& campos, std::function<void()> aoSumir);
// A cheque (`CodChequeInt`), by its number; refused, it says its status and value now.
Premissa PremissaCheque(const db::DataSet& cheque, const QStringList& campos, std::function<void()> aoSumir);
// An invoice (`CodNFInt`) not cancelled, by its number.
Premissa PremissaNota(const db::DataSet& nota, std::function<void()> aoSumir);

}  // namespace finance

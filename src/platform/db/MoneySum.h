#pragma once

struct sqlite3;

namespace db {

// sum(), total() and avg() in place of SQLite's own, so that statements summing money (totals, "paid =
// due") are exact. Money is stored as the binary number nearest to its decimal value (4 decimals at most),
// and SQLite's own sum adds those binary errors up: a million rows of 0,01 come to 10000.000000171856. Here
// every value that is a decimal of up to 4 places (within the binary rounding of one value, as stored money
// and the difference or product of two stored amounts are) is added exactly as an integer of 1/10000 units,
// and the result is the binary number nearest to the exact decimal total: `sum(Valor) = 10000` holds, and two
// totals of the same amounts are equal. Other values (measures, rates) are added with a compensated sum.
// Types follow SQLite's: integers only give an integer (overflow is an error), any real gives a real, sum of
// nothing is NULL, total of nothing is 0.0. They work as window functions too.
void registerMoneySums(sqlite3* handle);  // throws EngineError when SQLite refuses

}  // namespace db

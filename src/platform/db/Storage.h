#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/db/Currency.h"
#include "platform/db/TableDef.h"

namespace db {

// How each FieldType is kept in the engine, and the conversions between C++ values and that form.
//
//   FieldType          column type   stored as                          read back as
//   Text, Memo         TEXT          the text; "" -> null               QString
//   Integer, SmallInt  INTEGER       integer; "" -> null                int
//   AutoInc            INTEGER       integer (numbered on insert)        int
//   Money              REAL          Currency rounded to the field's     Currency
//                                    decimals (size, 2 when 0); bound
//                                    exactly by each engine
//   Float              REAL          double                              double
//   Date               TEXT          'yyyy-mm-dd'                        QDate
//   Time               TEXT          'hh:mm:ss.zzz'                      QTime
//   DateTime           TEXT          'yyyy-mm-dd hh:mm:ss.zzz'           QDateTime (local time)
//   Logical            INTEGER       1 / 0                               bool
//   Blob               BLOB          bytes; empty -> null                QByteArray
//
// Money is REAL so that SUM, comparisons and decimal literals in statements behave as numbers; every write
// rounds to the field's scale and every read rounds back to a Currency, so the binary fraction never shows.
// A null stays an invalid QVariant both ways. toStorage accepts values already in storage form (a date text,
// a double or a Currency for money, 0/1 for logical) and gives that form back, so it may be applied twice.
QVariant toStorage(const QVariant& value, const FieldDef& field);
QVariant fromStorage(const QVariant& value, const FieldDef& field);

// A date or a time in the form it is stored in ('yyyy-mm-dd' at the start of the text; exactly
// 'hh:mm:ss.zzz'), read from the engine's bytes without a parse of formats; invalid for any other text.
QDate storedDate(const char* text, int bytes);
QTime storedTime(const char* text, int bytes);

// The column type a field is created with.
QString sqlColumnType(FieldType type);

// Decimals a money field keeps (its size, 2 when unset).
int moneyDecimals(const FieldDef& field);

}  // namespace db

#pragma once

#include <QDate>
#include <QVariant>

#include "platform/db/TableDef.h"

namespace db {

// Comparison of values in field form as the engine orders them: nulls first, an empty text equal to null,
// texts by code point or, for case-insensitive indexes, folded the Portuguese way.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);
bool isBlank(const QVariant& v);

// Converts a value given by a program or a user (text as typed, or any QVariant) to the field form of a type:
// QString, int, Currency, double, QDate, QTime, QDateTime, bool or QByteArray; blank gives an invalid QVariant.
// Throws EngineError when the text is not a value of the type.
QVariant toFieldForm(const QVariant& value, FieldType type, int size = 0);
// The date of toFieldForm(value, DateTime), read without making a local date-time: each of those asks the C
// library for the zone again, and a run reads dates by the hundred thousand.
QDate dateOf(const QVariant& value);

}  // namespace db

#pragma once

#include <QString>
#include <QVariant>

namespace db {

// Display formats as the forms write them, always with pt_BR separators whatever the machine's locale:
// numbers "#,##0.00" / "0.0" (with literal prefix or suffix), dates "dd/mm/yyyy" / "hh:nn".
QString formatNumber(const QString& format, double value);
QString formatDateTime(const QString& format, const QVariant& value);  // QDate, QTime or QDateTime
// Applies an edit mask ("99.999.999/9999-99;0;_") to a value stored without the mask's literals.
QString formatMaskText(const QString& mask, const QString& value);
// Decimal comma text of a number, no grouping, no trailing zeros ("12,5").
QString plainNumber(double value);

}  // namespace db

#include "care/regras/CareTables.h"

#include "care/regras/CareTableGroups.h"

namespace care {

QList<db::TableDef> tables() {
    return attendanceTables() + clinicalRecordTables() + audiometryTables() + accidentAndAbsenceTables() +
           ntepTables() + careWorkTables();
}

// Attendances, records and reports exist only once the desk opens them: no row is there from the start.
QList<db::SeedRow> firstRows() { return {}; }

void addNumberedFlags(db::TableDef& t, const QString& prefix, int first, int last) {
    for (int n = first; n <= last; ++n)
        t.text(prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), 1);
}

}  // namespace care

#pragma once

#include <QList>

#include "platform/db/TableDef.h"

// The reference catalogs, one group per file; CatalogTables.cpp gathers them.
namespace catalogs {

// Indexes that fold case and accents, as the catalogs' description searches expect.
inline constexpr auto Folded = db::TableDef::CaseInsensitive;

QList<db::TableDef> codeTables();       // code-and-description tables, the three CAT code tables
QList<db::TableDef> plainCatalogs();    // functions, prescriptions, specialists, units, techniques, ...
QList<db::TableDef> riskExamTables();   // actions and goals, risks with their measures, exams and services
QList<db::TableDef> equipmentTables();  // protective equipment, audiometers and their calibrations
QList<db::TableDef> officialTables();   // CBO, CNAE and CID-10 with their details

QList<db::SeedRow> codeFirstRows();      // the payment forms the finance forms name by code
QList<db::SeedRow> riskExamFirstRows();  // the fixed risks, the fixed exams, the reserved billing services

}  // namespace catalogs

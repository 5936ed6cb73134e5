#pragma once

#include <QList>

#include "platform/db/TableDef.h"

// The register tables in groups of related tables, one file each; RegisterTables.cpp joins them.
namespace registers::detail {

// Client companies: the company row, its companion rows, contract, billing, prices, responsibles,
// technical reports and the history of its PPRA/PCMSO cycles.
QList<db::TableDef> clientTables();
// Workplaces of a company, their notes and their responsibles for the environmental records.
QList<db::TableDef> workplaceTables();
// Employees, their companion rows, occupation history, sub-locations, PPP exposure history, transfers.
QList<db::TableDef> employeeTables();
// Providers and credentialed clinics, their price tables and attendance configuration.
QList<db::TableDef> providerTables();
// Provider 1's attendance configuration: the physical-exam flags' captions.
QList<db::SeedRow> providerFirstRows();
// Provider 1's attendance configuration: the clinical record's questions.
QList<db::SeedRow> anamneseFirstRows();
// Suppliers and laboratories, their professionals and price tables.
QList<db::TableDef> supplierTables();
// Per-user selection tables of the company form, made at run time.
QList<db::TableDef> selectionTables();

}  // namespace registers::detail

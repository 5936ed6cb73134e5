#pragma once

#include <QList>

#include "platform/db/TableDef.h"

// The finance tables, one group per file; FinanceTables.cpp gathers them.
namespace finance {

QList<db::TableDef> titleTables();        // payables, receivables, movements with their items and notes
QList<db::TableDef> invoiceTables();      // invoices with their items and notes
QList<db::TableDef> chequeTables();       // cheques, the titles they pay, their notes
QList<db::TableDef> bankTables();         // bank accounts, slip parameters per bank, return occurrences
QList<db::TableDef> accountTables();      // chart of accounts: groups and sub-accounts
QList<db::TableDef> workTables();         // per-user billing, remittance and return tables

QList<db::SeedRow> bankFirstRows();  // slip parameters of the supported banks and their return occurrences

}  // namespace finance

#pragma once

#include <QList>

#include "platform/db/TableDef.h"

// The planning tables in their groups; PlanningTables.cpp joins them.
namespace planning {

// Agent catalog with its sources, media, routes, damages, proposed measures and exam parameters.
QList<db::TableDef> agentCatalogTables();
// Planning of a company or workplace: sector -> function -> risk -> agent, exams, measures and actions.
QList<db::TableDef> workplacePlanningTables();
// Global sector register and its templates (functions, agents, notes, measures).
QList<db::TableDef> sectorTemplateTables();
// Per-user work tables built at run time.
QList<db::TableDef> planningWorkTables();

// Adds the periodicity rule of an exam (age bands or time in the function), the same columns in the agent's
// exam parameters and in the exams planned for a function, so that the planning can copy one into the other.
void addPeriodicityColumns(db::TableDef& t);

}  // namespace planning

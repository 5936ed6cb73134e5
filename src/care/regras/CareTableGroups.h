#pragma once

#include <QList>

#include "platform/db/TableDef.h"

// The medical-care tables in their groups; CareTables.cpp joins them.
namespace care {

// Attendances with their exams, complement, diseases, ASO agents, notes and prescription.
QList<db::TableDef> attendanceTables();
// Clinical record (anamnesis) of an attendance and its question pages.
QList<db::TableDef> clinicalRecordTables();
// Audiometry of an exam and its notes.
QList<db::TableDef> audiometryTables();
// Work-accident reports (CAT) and absences.
QList<db::TableDef> accidentAndAbsenceTables();
// NTEP reference ranges (CID-10 ranges per CNAE class and their chapters).
QList<db::TableDef> ntepTables();
// Per-user work tables of the convocation and the annual report.
QList<db::TableDef> careWorkTables();

// Appends `prefix` + each number in [first, last] written with two digits ("Exam01") as a one-character
// flag, the way the question and finding boxes are numbered.
void addNumberedFlags(db::TableDef& t, const QString& prefix, int first, int last);

}  // namespace care

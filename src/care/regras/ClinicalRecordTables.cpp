/*
 * Defines the clinical record (FCLINICA), numbered per company and employee and linked to an
 * attendance, together with its pages. Each page table is keyed by CodFClinica alone, so each page
 * row belongs to exactly one record. The question pages are runs of numbered one-character flags.
 * Memo tables hold the free-text answers and notes.
 */
#include "care/regras/CareTableGroups.h"

namespace care {

namespace {

db::TableDef records() {
    return db::TableDef("FCLINICA")
        .integer("CodCli")
        .integer("CodFunc")
        .integer("CodFClinica")
        .text("Cor", 1)
        .text("Local", 2)
        .text("Emprego1", 30)
        .text("Emprego2", 30)
        .text("Emprego3", 30)
        .text("Funcao1", 20)
        .text("Funcao2", 20)
        .text("Funcao3", 20)
        .text("Tempo1", 6)
        .text("Tempo2", 6)
        .text("Tempo3", 6)
        .text("Uso1EPI", 1)
        .text("Uso2EPI", 1)
        .text("Uso3EPI", 1)
        .date("DtaCad")
        .integer("CodUsuario")
        .integer("CodAtend")
        .key({"CodCli", "CodFunc", "CodFClinica"})
        // The attendance form reaches its record through the attendance.
        .index("CodCli_CodFunc_CodAtend", {"CodCli", "CodFunc", "CodAtend"});
}

// Eight disease flags (Fam01 to Fam08), then 64 relative boxes, then twelve occupational flags
// (Ocup01 to Ocup12): 84 flag columns after the key. A box such as Fam03P5 marks disease 3 for
// relative 5.
db::TableDef familyAntecedents() {
    db::TableDef t("Antecede");
    t.integer("CodFClinica");
    addNumberedFlags(t, "Fam", 1, 8);
    // For each disease, which of the eight relatives has it: Fam01P1 ... Fam08P8.
    for (int disease = 1; disease <= 8; ++disease)
        for (int relative = 1; relative <= 8; ++relative)
            t.text(QStringLiteral("Fam%1P%2").arg(disease, 2, 10, QLatin1Char('0')).arg(relative), 1);
    addNumberedFlags(t, "Ocup", 1, 12);
    return t.key({"CodFClinica"});
}

db::TableDef anamnesis() {
    db::TableDef t("Anamnese");
    t.integer("CodFClinica");
    // Fifty-two anamnesis questions, Anam01 to Anam52.
    addNumberedFlags(t, "Anam", 1, 52);
    return t.key({"CodFClinica"});
}

db::TableDef entAnamnesis() {
    db::TableDef t("AnamnOto");
    t.integer("CodFClinica");
    // Sixteen ENT questions, Otor01 to Otor16, followed by the work-environment flag.
    addNumberedFlags(t, "Otor", 1, 16);
    return t.text("AmbTrabalho", 1).key({"CodFClinica"});
}

db::TableDef entNotes() {
    db::TableDef t("OtorrObs");
    t.integer("CodFClinica");
    // Numbers 11 to 16 need no padding, so these memos carry the same names as the AnamnOto flags
    // for questions 11 to 16.
    for (int n = 11; n <= 16; ++n)
        t.memo(QStringLiteral("Otor%1").arg(n));
    return t.memo("AnamClinica").memo("AnamOcup").memo("Otoscopia").memo("Obs").key({"CodFClinica"});
}

}  // namespace

QList<db::TableDef> clinicalRecordTables() {
    return {
        records(),
        familyAntecedents(),
        anamnesis(),
        db::TableDef("FCLIObs").integer("CodFClinica").memo("AnamObs").memo("OcupObs").key({"CodFClinica"}),
        entAnamnesis(),
        entNotes(),
    };
}

}  // namespace care

/*
 * Defines the audiometry table, one row per exam of an attendance, and its notes table with the
 * same four-column key. Per-ear fields are built by prefix, OD then OE. The threshold names are
 * therefore the ones LeLimiares composes from the ear prefix, VA or VO, and the frequency label.
 */
#include "care/regras/CareTableGroups.h"

namespace care {

namespace {

const QStringList kAirFrequencies = {"250", "500", "1k", "2k", "3k", "4k", "6k", "8k"};
// Bone conduction is stored from 500 to 4000 Hz only; the outer points of the audiogram are calculated.
const QStringList kBoneFrequencies = {"500", "1k", "2k", "3k", "4k"};

// Thirteen fields per ear: eight air thresholds (ODVA250 to ODVA8k) and five bone thresholds
// (ODVO500 to ODVO4k).
void addThresholds(db::TableDef& t, const QString& ear) {
    for (const QString& f : kAirFrequencies)
        t.floating(ear + "VA" + f);
    for (const QString& f : kBoneFrequencies)
        t.floating(ear + "VO" + f);
}

// Seven one-character otoscopy items per ear, named ODAudio1 to ODAudio7 and OEAudio1 to OEAudio7.
void addOtoscopy(db::TableDef& t, const QString& ear) {
    for (int n = 1; n <= 7; ++n)
        t.text(ear + QStringLiteral("Audio%1").arg(n), 1);
}

db::TableDef audiometries() {
    db::TableDef t("FuncAudi");
    t.integer("CodCli")
        .integer("CodFunc")
        .integer("CodAtend")
        .integer("CodExame")
        .integer("CodFonoaudiologo")
        .integer("CodAudiomentro");
    addThresholds(t, "OD");
    addThresholds(t, "OE");
    t.text("ODMascaramento", 1).text("OEMascaramento", 1);
    addOtoscopy(t, "OD");
    addOtoscopy(t, "OE");
    return t.text("UsoEPI", 1)
        .text("Encaminhado", 1)
        .text("ODResultado", 1)
        .text("OEResultado", 1)
        .text("ODGrauPerda", 1)
        .text("OEGrauPerda", 1)
        .text("Repouso", 2)
        .text("Status", 1)
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodCli", "CodFunc", "CodAtend", "CodExame"});
}

}  // namespace

QList<db::TableDef> audiometryTables() {
    return {
        audiometries(),
        db::TableDef("AudioObs")
            .integer("CodCli")
            .integer("CodFunc")
            .integer("CodAtend")
            .integer("CodExame")
            .text("ODMascaramento", 30)
            .text("OEMascaramento", 30)
            .memo("ObsOD")
            .memo("ObsOE")
            .memo("ObsConclusao")
            .key({"CodCli", "CodFunc", "CodAtend", "CodExame"}),
    };
}

}  // namespace care

#include "care/regras/CareTableGroups.h"

namespace care {

namespace {

db::TableDef attendances() {
    db::TableDef t("ExameCli");
    t.integer("CodCli")
        .integer("CodFunc")
        .integer("CodAtend")
        .text("Exame", 1)
        .text("TipoExVovezedezir", 1)
        .integer("CodCredenciada")
        .integer("CodPosto")
        .integer("CodSetor")
        .integer("CodFuncao")
        .date("DtaInicio")
        .integer("CodMedExam")
        .date("DtaDUM")
        .smallint("PAD")
        .smallint("PAS")
        .smallint("Pulso")
        .floating("Peso")
        .floating("Altura");
    // Twenty physical-exam findings: organs 01-10 and signs 21-30; there is no 11-20.
    addNumberedFlags(t, "Exam", 1, 10);
    addNumberedFlags(t, "Exam", 21, 30);
    t.text("Apto", 1)
        .date("DtaAtestado")
        .date("DtaAtestado2")
        .text("Status", 1)
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodCli", "CodFunc", "CodAtend"})
        // An employee's attendances by release date: the unreleased ones (empty date) first.
        .index("Index_01", {"CodCli", "CodFunc", "DtaAtestado"}, db::TableDef::CaseInsensitive)
        // The reception's result search by attendance date, over every company; the exam rows found by their
        // date reach their attendance through its number.
        .index("DtaCad", {"DtaCad"})
        .index("CodAtend", {"CodAtend"});
    return t;
}

db::TableDef exams() {
    return db::TableDef("EXAMEASO")
        .integer("CodCli")
        .integer("CodFunc")
        .integer("CodAtend")
        .integer("CodExame")
        .integer("CodPosto")
        .text("TipoExVovezedezir", 1)
        .floating("Leitura")
        .text("ResultExame", 1)
        .text("Agravamento", 1)
        .text("Vovezedezir", 1)
        .integer("CodLaboratorio")
        .integer("CodEspecialista")
        .text("DeveLaudo", 1)
        .date("DtaExame")
        .money("VlrExame", 2)
        .text("ExCoberto", 1)
        .text("Realizacao", 1)
        .text("RealizadoInterno", 1)
        .text("PPP", 1)
        .text("RelAnual", 1)
        .smallint("Validade")
        .integer("CodUsuario")
        .key({"CodCli", "CodFunc", "CodAtend", "CodExame"})
        .index("Index_01", {"CodFunc", "CodExame", "DtaExame"}, db::TableDef::CaseInsensitive)
        .index("Index_02", {"CodCli", "CodFunc", "DtaExame"}, db::TableDef::CaseInsensitive)
        // The reception's result search: by exam date, and joined to its attendance.
        .index("DtaExame", {"DtaExame"})
        .index("CodAtend", {"CodAtend"});
}

db::TableDef complement() {
    return db::TableDef("ExClinAd")
        .integer("CodAtend")
        .integer("CodPostoSub")
        .integer("CodSetorSub")
        .integer("CodFuncaoSub")
        .text("Sublocacao", 1)
        .text("OcupASO", 1)
        .smallint("DiasAfastado")
        .text("UsoEPI", 30)
        .integer("CodAtendente")
        .integer("CodUsuarioASO")
        .integer("CodPostoFin")
        .text("SublocacaoFin", 1)
        .date("DtaFinal")
        .datetime("DtaAlt")
        .key({"CodAtend"});
}

db::TableDef asoAgents() {
    // One row per agent of the attendance; agent codes are unique across risks but the risk keeps its place.
    return db::TableDef("RISCOASO")
        .integer("CodCli")
        .integer("CodFunc")
        .integer("CodAtend")
        .integer("CodRisco")
        .integer("CodAgRisco")
        .integer("CodPosto")
        .key({"CodCli", "CodFunc", "CodAtend", "CodRisco", "CodAgRisco"});
}

}  // namespace

QList<db::TableDef> attendanceTables() {
    return {
        attendances(),
        exams(),
        complement(),
        db::TableDef("EXAMECID")
            .integer("CodAtend")
            .text("CID10", 5)
            .text("Nexo", 1)
            .integer("CodUsuario")
            .key({"CodAtend", "CID10"}),
        asoAgents(),
        db::TableDef("OBSEXAMC").integer("CodAtend").memo("ObsMedica").memo("ObsASO").key({"CodAtend"}),
        db::TableDef("RECEITUA").integer("CodAtend").memo("Receituario").key({"CodAtend"}),
    };
}

}  // namespace care

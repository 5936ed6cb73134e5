/*
 * Defines the tables of a company's or workplace's planning, built level by level from helper
 * builders so each table repeats the key of the level above. The levels are sectors, functions,
 * risks, planned agents with their details, exams and control measures. Each builder adds its own
 * columns, primary key and indexes. workplacePlanningTables lists them, with the per-level notes
 * and name tables, for PlanningTables.cpp to join.
 */
#include "planning/regras/PlanningTableGroups.h"

namespace planning {

namespace {

// The planning hierarchy keys: company (CodPosto 0 = the company itself, a real key value) -> sector ->
// function -> risk -> agent. Each level's table starts with the key of the level above.
db::TableDef sectorRow(const QString& name) {
    return db::TableDef(name).integer("CodCli").integer("CodPosto").integer("CodSetor");
}
// Example: functionRow("FUNCAOST") starts with CodCli, CodPosto, CodSetor and CodFuncao, in that
// order, before any column of its own.
db::TableDef functionRow(const QString& name) { return sectorRow(name).integer("CodFuncao"); }
db::TableDef riskRow(const QString& name) { return functionRow(name).integer("CodRisco"); }
db::TableDef agentRow(const QString& name) { return riskRow(name).integer("CodAgRisco"); }

// Control measures of every level, and the company's actions and goals, share one seven-field key whose
// levels below the owner stay empty (TipoAcoesMet tells the level).
db::TableDef measureRow(const QString& name) { return agentRow(name).integer("CodAcoesMet"); }

// Index_01 lets a place's sectors be read in Ordem order, while Ordem stays outside the key.
db::TableDef plannedSectors() {
    return sectorRow("SETORTRA")
        .smallint("Ordem")
        .text("PPRA", 1)
        .text("AnoPPRA", 4)
        .text("ImprPCMSO", 1)
        .text("ImprObs", 1)
        .text("Convocacao", 1)
        .text("Status", 1)
        .key({"CodCli", "CodPosto", "CodSetor"})
        .index("Index_01", {"CodCli", "CodPosto", "Ordem"}, db::TableDef::CaseInsensitive);
}

// The key stops at CodFuncao, so a function appears once per sector and place.
db::TableDef functions() {
    return functionRow("FUNCAOST")
        .integer("CodSetorReg")
        .integer("CodFuncaoReg")
        .text("CodCBO", 6)
        .text("PPRA", 1)
        .smallint("QtdeFunc")
        .text("AtividadePPRA", 1)
        .text("TempoExposicao", 4)
        .text("ImprPCMSO", 1)
        .text("Convocacao", 1)
        .text("Status", 1)
        .key({"CodCli", "CodPosto", "CodSetor", "CodFuncao"});
}

db::TableDef risks() {
    return riskRow("TRISCOP")
        .text("PPRA", 1)
        .text("ImprPCMSO", 1)
        .text("ASO", 1)
        .text("Status", 1)
        .key({"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco"});
}

// The key is shared by AGRISCOP and AgConclu, so a planned agent has at most one conclusion row.
const std::initializer_list<QString> kAgentKey = {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco",
                                                  "CodAgRisco"};

// The extra index runs by function and then DtaInicio, giving a function's agents in start-date
// order across all its risks.
db::TableDef plannedAgents() {
    return agentRow("AGRISCOP")
        .date("DtaInicio")
        .floating("Intensidade1")
        .floating("Intensidade2")
        .integer("CodTec")
        .integer("CodEquipamento")
        .text("TipoMedicao", 1)
        .text("TipoExposicao", 1)
        .text("TempoExposicao", 4)
        .text("GrauRisco", 1)
        .integer("CodEPC")
        .text("EficazEPC", 1)
        .text("Nocivo", 1)
        .text("PPRA", 1)
        .text("ImprPCMSO", 1)
        .text("ASO", 1)
        .text("Status", 1)
        .key(kAgentKey)
        .index("CodCli_CodPosto_CodSetor_CodFuncao_DtaInicio",
               {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"});
}

// A detail of a planned agent: the agent key plus the detail's own code, unique together.
db::TableDef plannedAgentDetail(const QString& name, const QString& code) {
    // Example: CLIFONTG keys on the six agent fields plus CodFontGera, so each source appears once
    // per planned agent.
    return agentRow(name).integer(code).key(
        {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", code});
}

db::TableDef exams() {
    // The table is built in steps instead of one chain because addPeriodicityColumns returns
    // nothing; its columns land between the exam-type flags and the validity columns.
    db::TableDef t = functionRow("PEREXAMP");
    t.integer("CodExame")
        .text("Admissional", 1)
        .text("Demissional", 1)
        .text("MudFuncao", 1)
        .text("Periodico", 1)
        .text("RetTrabalho", 1);
    addPeriodicityColumns(t);
    // Index_01 on CodCli and CodExame finds every planned use of an exam across a company's places
    // and functions.
    t.text("ValidExD", 1)
        .smallint("ValidadeExD")
        .text("TipoValidadeExD", 1)
        .text("PPP", 1)
        .text("ImprPCMSO", 1)
        .datetime("DtaAlt")
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame"})
        .index("Index_01", {"CodCli", "CodExame"});
    return t;
}

// The key is shared by CLIACMET and CliAcObs, so each measure has at most one observation row.
const std::initializer_list<QString> kMeasureKey = {"CodCli",   "CodPosto",   "CodSetor",   "CodFuncao",
                                                    "CodRisco", "CodAgRisco", "CodAcoesMet"};

db::TableDef measures() {
    return measureRow("CLIACMET")
        .text("TipoAcoesMet", 1)
        .text("Prioridade", 2)
        .date("DtaExecucao")
        .integer("CodAcoesEmp")
        .text("Cronograma", 1)
        .date("DtaCad")
        .integer("CodUsuario")
        .key(kMeasureKey);
}

}  // namespace

// FuncaoNo allows 60 characters against SetorTNo's 50. Both tables key on the name, so the same
// other name cannot be stored twice for one sector or function.
QList<db::TableDef> workplacePlanningTables() {
    return {
        plannedSectors(),
        sectorRow("STObs").memo("ObsAmbiente").memo("ObsMedica").key({"CodCli", "CodPosto", "CodSetor"}),
        // Other names of a sector: several per sector, each name once.
        sectorRow("SetorTNo").text("Descricao", 50).key({"CodCli", "CodPosto", "CodSetor", "Descricao"}),
        functions(),
        functionRow("FuncaoNo").text("Descricao", 60).key(
            {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Descricao"}),
        functionRow("STFCObs")
            .memo("AtividadePPRA")
            .memo("AtividadeCBO")
            .key({"CodCli", "CodPosto", "CodSetor", "CodFuncao"}),
        // Kept only as a per-function table whose pending edits the wizard cancels; no other field is used.
        functionRow("LtcaSTFC").key({"CodCli", "CodPosto", "CodSetor", "CodFuncao"}),
        risks(),
        plannedAgents(),
        plannedAgentDetail("CLIFONTG", "CodFontGera"),
        plannedAgentDetail("CLIMEIOP", "CodMeioProp"),
        plannedAgentDetail("CLIVIAPE", "CodViaPenet"),
        plannedAgentDetail("EPIAG", "CodEPI").text("EficazEPI", 1),
        agentRow("AgConclu").memo("Conclusao").key(kAgentKey),
        exams(),
        measures(),
        measureRow("CliAcObs").memo("Obs").key(kMeasureKey),
    };
}

}  // namespace planning

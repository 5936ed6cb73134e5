/*
 * Defines the global sector register, keyed by CodSetor alone, and the templates hung from it:
 * observations, functions, agents, and measures per sector and per function. Unlike the workplace
 * planning tables, none of these tables carries CodCli or CodPosto. sectorTemplateTables returns
 * them for PlanningTables.cpp to join.
 */
#include "planning/regras/PlanningTableGroups.h"

namespace planning {

namespace {

db::TableDef templateSectors() {
    // The browse grid of the sector register opens ordered by name, so the name needs its own index.
    return db::TableDef("SETORES")
        .integer("CodSetor")
        .text("Descricao", 50)
        .date("DtaCad")
        .integer("CodUsuario")
        .text("Status", 1)
        .key({"CodSetor"})
        .index("Descricao", {"Descricao"}, db::TableDef::CaseInsensitive);
}

// This is a template function of a register sector, and CodFuncao is unique only within its
// CodSetor.
db::TableDef templateFunctions() {
    return db::TableDef("SetorSet")
        .integer("CodSetor")
        .integer("CodFuncao")
        .text("CodCBO", 6)
        .text("TempoExposicao", 4)
        .memo("AtividadePPRA")
        .key({"CodSetor", "CodFuncao"});
}

db::TableDef sectorMeasures() {
    return db::TableDef("SETMEDCO")
        .integer("CodSetor")
        .integer("CodAcoesMet")
        .text("Prioridade", 2)
        .memo("Obs")
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodSetor", "CodAcoesMet"});
}

// It has the same columns as SETMEDCO with CodFuncao added to the key, so a measure's priority and
// notes can differ per function.
db::TableDef functionMeasures() {
    return db::TableDef("FUNMEDCO")
        .integer("CodSetor")
        .integer("CodFuncao")
        .integer("CodAcoesMet")
        .text("Prioridade", 2)
        .memo("Obs")
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodSetor", "CodFuncao", "CodAcoesMet"});
}

}  // namespace

// SetorRi lists agents per sector and FuncoSet lists them per sector function, with each risk and
// agent pair at most once.
QList<db::TableDef> sectorTemplateTables() {
    return {
        templateSectors(),
        db::TableDef("SetorObs").integer("CodSetor").memo("ObsAmbiente").memo("ObsMedica").key({"CodSetor"}),
        templateFunctions(),
        db::TableDef("SetorRi")
            .integer("CodSetor")
            .integer("CodRisco")
            .integer("CodAgRisco")
            .key({"CodSetor", "CodRisco", "CodAgRisco"}),
        db::TableDef("FuncoSet")
            .integer("CodSetor")
            .integer("CodFuncao")
            .integer("CodRisco")
            .integer("CodAgRisco")
            .key({"CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"}),
        sectorMeasures(),
        functionMeasures(),
    };
}

}  // namespace planning

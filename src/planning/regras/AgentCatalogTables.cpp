/*
 * Builds the table definitions of the agent catalog. The agent table AGRISCOS is keyed by risk and
 * agent code. Each of its detail tables starts from catalogAgentDetail and adds its own columns
 * and key. agentCatalogTables returns them with the agents first, then sources, media, routes,
 * damages, proposed measures and exam parameters.
 */
#include "planning/regras/PlanningTableGroups.h"

namespace planning {

namespace {

// Every detail of a catalog agent starts with the agent's key. Agent codes come from one counter, so they
// are unique across risks, but the risk stays first in every key as the planning copies rely on it.
db::TableDef catalogAgentDetail(const QString& name) {
    // Only the two key columns. Each caller adds its own columns and its full key.
    return db::TableDef(name).integer("CodRisco").integer("CodAgRisco");
}

}  // namespace

// Kept outside the anonymous namespace so other table groups can add the same periodicity columns.
// TConvocacao is one character and the rest are smallints. IncluiExamesAgente copies these columns
// from EXAMAGRI by name, so renaming one breaks that copy.
void addPeriodicityColumns(db::TableDef& t) {
    t.text("TConvocacao", 1)
        .smallint("LimInfIdade")
        .smallint("RepLimInfMeses")
        .smallint("LimInterIdade")
        .smallint("RepInterMeses")
        .smallint("LimSupIdade")
        .smallint("RepSupMeses")
        .smallint("RepAposAdmissao")
        .smallint("LimTempFuncao")
        .smallint("RepLimInfTempFuncaoM")
        .smallint("RepLimSupTempFuncaoM");
}

namespace {

// The agent's description has a case-insensitive index for lookups by name.
db::TableDef catalogAgents() {
    return db::TableDef("AGRISCOS")
        .integer("CodRisco")
        .integer("CodAgRisco")
        .text("Descricao", 50)
        .text("TipoLimite", 1)
        .floating("Limite")
        .floating("LimiteMgM3")
        .integer("CodUnid")
        .text("GrauInsalubridade", 1)
        .floating("Intensidade1")
        .floating("Intensidade2")
        .text("TipoExposicao", 1)
        .text("TempoExposicao", 4)
        .text("GrauRisco", 1)
        .text("TipoMedicao", 1)
        .integer("CodTec")
        .integer("CodEquipamento")
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodRisco", "CodAgRisco"})
        .index("Descricao", {"Descricao"}, db::TableDef::CaseInsensitive);
}

// The key spans the code and both category columns, so each code and each range gets one row per
// agent.
db::TableDef damages() {
    // A damage is either one CID-10 code or a range of categories; the other part stays empty.
    return catalogAgentDetail("AgRisCID")
        .text("CID10", 5)
        .text("CAT1", 3)
        .text("CAT2", 3)
        .text("Tipo", 1)
        .memo("Obs")
        .integer("CodUsuario")
        .date("DtaCad")
        .key({"CodRisco", "CodAgRisco", "CID10", "CAT1", "CAT2"});
}

// One row per agent and measure, with one risk-grade column per letter and a two-character
// priority.
db::TableDef proposedMeasures() {
    return catalogAgentDetail("AGRMEDCO")
        .integer("CodAcoesMet")
        .text("GrauRiscoT", 1)
        .text("GrauRiscoB", 1)
        .text("GrauRiscoM", 1)
        .text("GrauRiscoA", 1)
        .text("GrauRiscoI", 1)
        .text("Prioridade", 2)
        .memo("Obs")
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodRisco", "CodAgRisco", "CodAcoesMet"});
}

// Built in a variable because addPeriodicityColumns takes the definition by reference and returns
// nothing. Its columns fall between the exam-type flags and DtaAlt.
db::TableDef examParameters() {
    db::TableDef t = catalogAgentDetail("EXAMAGRI");
    t.integer("CodExame")
        .floating("VR")
        .floating("IBMP")
        .integer("CodUnid")
        .integer("CodTec")
        .text("ComLimite", 1)
        .text("Admissional", 1)
        .text("Periodico", 1)
        .text("MudFuncao", 1)
        .text("RetTrabalho", 1)
        .text("Demissional", 1);
    addPeriodicityColumns(t);
    t.datetime("DtaAlt").date("DtaCad").integer("CodUsuario").key({"CodRisco", "CodAgRisco", "CodExame"});
    return t;
}

}  // namespace

// The three inline details have the same shape: the agent key plus one code in the key. They are
// the origins that CopiaCatalogoAgente copies into the company's tables.
QList<db::TableDef> agentCatalogTables() {
    return {
        catalogAgents(),
        catalogAgentDetail("AgRFontG").integer("CodFontGera").key({"CodRisco", "CodAgRisco", "CodFontGera"}),
        catalogAgentDetail("AgRMeioP").integer("CodMeioProp").key({"CodRisco", "CodAgRisco", "CodMeioProp"}),
        catalogAgentDetail("AGRVIAPE").integer("CodViaPenet").key({"CodRisco", "CodAgRisco", "CodViaPenet"}),
        damages(),
        proposedMeasures(),
        examParameters(),
    };
}

}  // namespace planning

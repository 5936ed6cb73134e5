#include "catalogs/regras/CatalogTableGroups.h"

namespace catalogs {

namespace {

// A code and a description. Every one of these is picked from a search ordered by its description, typed
// in upper case, so the description index folds case and accents.
db::TableDef codeTable(const QString& name, const QString& codeField, int width,
                       const QString& descriptionIndex = QStringLiteral("Descricao")) {
    db::TableDef t(name);
    t.integer(codeField).text("Descricao", width);
    t.key({codeField}).index(descriptionIndex, {"Descricao"}, db::TableDef::CaseInsensitive);
    return t;
}

// The work-accident report's coded tables: nine typed digits stored without the dots of "99.99.99.999".
db::TableDef catTable(const QString& name, const QString& codeField) {
    db::TableDef t(name);
    t.text(codeField, 9).text("Descricao", 100).memo("Obs");
    return t;
}

}  // namespace

QList<db::TableDef> codeTables() {
    auto costCentres = codeTable("CentCust", "CodCentroCusto", 50, "Index_01");
    costCentres.text("Status", 1);  // "0" active, "1" deactivated

    auto bodyParts = catTable("CATPCorp", "CodParteCorpo");
    bodyParts.text("Partebilateral", 1)
        .key({"CodParteCorpo"})
        .index("Descricao", {"Descricao"}, db::TableDef::CaseInsensitive);

    // One table serves two lists of the accident report: "0" in a flag puts the row in that list.
    auto agentsAndSituations = catTable("CATTab", "CodTabela");
    agentsAndSituations.text("AgenteCausador", 1)
        .text("SituacaoGeradora", 1)
        .key({"CodTabela"})
        .index("Descricao", {"Descricao"}, db::TableDef::CaseInsensitive);

    auto injuries = catTable("CATNLESA", "CodNaturezaLesao");
    injuries.key({"CodNaturezaLesao"}).index("Descricao", {"Descricao"}, db::TableDef::CaseInsensitive);

    return {
        codeTable("TipoEPI", "CodTipoEPI", 90),
        codeTable("EPC", "CodEPC", 40),
        codeTable("MatBiolo", "CodMatBiologico", 30),
        codeTable("FabriEPI", "CodFabricEPI", 50),
        codeTable("ViaPenet", "CodViaPenet", 30),
        codeTable("MotivCan", "CodMotivCanc", 40),
        codeTable("RamoAtiv", "CodRamoAtiv", 50),
        codeTable("AbseTipo", "CodTipoAbsenteismo", 40),
        codeTable("CATEAcid", "CodEspecificAcidente", 50),
        codeTable("FormPgto", "CodPgto", 50),
        costCentres,
        codeTable("HistCheq", "CodHistCheq", 50),
        bodyParts,
        agentsAndSituations,
        injuries,
    };
}

QList<db::SeedRow> codeFirstRows() {
    // Finance writes these payment forms by code: 1 on a new payable, 2 once a cheque pays it, 3 on the
    // receivables of a billing run (collected by bank slip).
    return {
        db::SeedRow{"FormPgto", {{"CodPgto", 1}, {"Descricao", "Dinheiro"}}},
        db::SeedRow{"FormPgto", {{"CodPgto", 2}, {"Descricao", "Cheque"}}},
        db::SeedRow{"FormPgto", {{"CodPgto", 3}, {"Descricao", "Boleto Bancário"}}},
    };
}

}  // namespace catalogs

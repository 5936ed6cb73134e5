#include "catalogs/regras/CatalogTableGroups.h"

namespace catalogs {

namespace {

// The disease classification and its chapters share one shape. The program only reads them.
db::TableDef diseaseTable(const QString& name) {
    return db::TableDef(name)
        .text("CID10", 4)
        .text("OPC", 1)
        .text("CAP", 5)
        .text("CAT", 1)
        .text("SUBCAT", 1)
        .text("DESCR", 50)
        .text("RESTRSEXO", 1)
        .key({"CID10"})
        .index("Index_01", {"DESCR"}, Folded);
}

}  // namespace

QList<db::TableDef> officialTables() {
    // Occupations; codes are six digits without the dash. Searches list them by name.
    auto occupations = db::TableDef("CBO")
                           .text("CodCBO", 6)
                           .text("Nom_Ocup", 150)
                           .text("Sgl_Ocup", 3)
                           .text("Cod_GH", 3)
                           .text("Cod_Gp_Base_CIUO88", 4)
                           .text("CodFamilia", 4)
                           .key({"CodCBO"})
                           .index("Nom_Ocup", {"Nom_Ocup"}, Folded);

    // At most one row of texts per occupation.
    auto occupationTexts = db::TableDef("CBOObs")
                               .text("CodCBO", 6)
                               .memo("Descr_Familia")
                               .memo("Form_Exp")
                               .memo("Cond_Exerc")
                               .key({"CodCBO"});

    // Activity classes; codes are five digits without the dash.
    auto activities = db::TableDef("CNAE")
                          .text("CodCNAE", 5)
                          .text("Descricao", 100)
                          .text("GrauRisco", 1)
                          .floating("PctSAT")
                          .date("DtaCad")
                          .integer("CodUsuario")
                          .key({"CodCNAE"})
                          .index("Descricao", {"Descricao"}, Folded);

    auto activitySubclasses = db::TableDef("CNAESub")
                                  .text("CodCNAE", 5)
                                  .text("CodSubCla", 2)
                                  .text("Descricao", 100)
                                  .key({"CodCNAE", "CodSubCla"});

    return {occupations, occupationTexts, activities, activitySubclasses, diseaseTable("CID10"),
            diseaseTable("CID10CAP")};
}

}  // namespace catalogs

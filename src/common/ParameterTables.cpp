#include "common/CommonTableGroups.h"

namespace common {

QList<db::TableDef> parameterTables() {
    // One row: the parameters of the installation, keyed by the provider that owns it. Check-box flags hold
    // "0" for ticked and "1" for not ticked unless a field says otherwise.
    auto system = db::TableDef("psystem")
                      .integer("CodPrestadora")
                      .floating("PctIR")
                      .money("VlrIR")
                      .floating("PctISS")
                      .floating("PctContribSoc")
                      .floating("PctPIS")
                      .floating("PctCofins")
                      .text("ImpostoRecibo", 1)
                      .text("CodServico", 6)
                      .text("NFe", 1)
                      .text("TipoNotaFiscal", 1)
                      .text("CodContaGrupo", 2)
                      .text("CodContaSub", 4)
                      .integer("CodCentroCusto")
                      .text("ChequeBaixa", 1)
                      .floating("PctReajuste")
                      .text("BloqPlanejVencido", 1)
                      .date("DtaObrigPPP")
                      .text("ConfirmSenhaPlanej", 1)
                      .smallint("PrxMaxAltAtend")
                      .smallint("ValidDemissional")
                      .text("MedCredenciada", 1)
                      .text("ExSublocacao", 1)
                      .text("LiberaASOExAlt", 1)
                      .text("LiberaASOExFalt", 1)
                      .text("ImprExSemResult", 1)
                      .blob("LgAntFam")
                      .blob("LgAntPes")
                      .blob("LgAntOcup")
                      .blob("UltEmpr")
                      .blob("ImgExFisico")
                      .blob("Logo")
                      .blob("Logop")
                      .blob("LogoEmpresaA")
                      .blob("LogoEmpresaP")
                      .blob("ImgCabeca")
                      .blob("ImgTorax")
                      .blob("ImgGenUrin")
                      .blob("ImgPescoco")
                      .blob("ImgAbdomem")
                      .blob("ImgMembros")
                      .blob("ImgPeleMuc")
                      .date("DtaCad")
                      .key({"CodPrestadora"});

    // Least number of employees per risk grade for the annual report.
    auto annualReport = db::TableDef("Parriemp")
                            .text("GrauRisco", 1)
                            .smallint("QtdeMinFuncRelAnual")
                            .key({"GrauRisco"});

    // Validity of the occupational exams per exam kind and risk grade.
    auto examValidity = db::TableDef("PAREXAOC")
                            .text("TipoExVovezedezir", 1)
                            .text("GrauRisco", 1)
                            .text("TipoValidade", 1)
                            .smallint("ValidExVovezedezir")
                            .key({"TipoExVovezedezir", "GrauRisco"});

    return {system, annualReport, examValidity};
}

QList<db::SeedRow> parameterFirstRows() {
    // A fresh installation belongs to provider 1. Amounts and percentages start at zero (the parameters
    // form asks for the required ones); flags start at the value an untouched row behaves as, except the
    // invoice kind, which starts electronic ("0").
    return {db::SeedRow{"psystem",
                        {{"CodPrestadora", 1},
                         {"PctIR", 0.0},
                         {"VlrIR", 0},
                         {"PctISS", 0.0},
                         {"PctContribSoc", 0.0},
                         {"PctPIS", 0.0},
                         {"PctCofins", 0.0},
                         {"ImpostoRecibo", "1"},
                         {"NFe", "0"},
                         {"ChequeBaixa", "0"},
                         {"PctReajuste", 0.0},
                         {"BloqPlanejVencido", "1"},
                         {"ConfirmSenhaPlanej", "1"},
                         {"PrxMaxAltAtend", 0},
                         {"ValidDemissional", 0},
                         {"MedCredenciada", "1"},
                         {"ExSublocacao", "1"},
                         {"LiberaASOExAlt", "0"},
                         {"LiberaASOExFalt", "0"},
                         {"ImprExSemResult", "1"}}},
            // One row per risk grade (1 to 4): the parameters form edits them and the annual report looks its
            // company's grade up, refusing a grade without a row.
            db::SeedRow{"Parriemp", {{"GrauRisco", "1"}, {"QtdeMinFuncRelAnual", 0}}},
            db::SeedRow{"Parriemp", {{"GrauRisco", "2"}, {"QtdeMinFuncRelAnual", 0}}},
            db::SeedRow{"Parriemp", {{"GrauRisco", "3"}, {"QtdeMinFuncRelAnual", 0}}},
            db::SeedRow{"Parriemp", {{"GrauRisco", "4"}, {"QtdeMinFuncRelAnual", 0}}}};
}

}  // namespace common

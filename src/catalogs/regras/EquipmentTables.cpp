/*
 * Defines the protective-equipment, equipment and calibration tables.
 */
#include "catalogs/regras/CatalogTableGroups.h"

namespace catalogs {

QList<db::TableDef> equipmentTables() {
    // Personal protective equipment. The ten attenuation columns are 125, 250, 500, 1000, 2000, 3150, 4000,
    // 6300 and 8000 Hz and the NRR; the register is browsed by its approval certificate (`CA`).
    db::TableDef epi("EPI");
    epi.integer("CodEPI")
        .text("CA", 10)
        .text("NroProcesso", 18)
        .date("DtaEmissao")
        .date("DtaValidade")
        .text("Natureza", 1)
        .integer("CodTipoEPI")
        .integer("CodFabricEPI")
        .memo("Descricao");
    // i runs from 1 to 10, so At_dB1 is 125 Hz and At_dB10 the NRR. The ten Desv_Pd floats are
    // then added as a separate run after them.
    for (int i = 1; i <= 10; ++i)
        epi.floating(QStringLiteral("At_dB%1").arg(i));
    for (int i = 1; i <= 10; ++i)
        epi.floating(QStringLiteral("Desv_Pd%1").arg(i));
    // The CA index folds case and accents, so a CA typed in any case finds the register.
    epi.text("Protecao", 1).date("DtaCad").key({"CodEPI"}).index("CA", {"CA"}, Folded);

    // Audiometers and evaluation equipment, with one row per calibration date.
    auto equipment = db::TableDef("Equipame")
                         .integer("CodEquipamento")
                         .text("Descricao", 50)
                         .text("Fabricante", 40)
                         .text("Modelo", 40)
                         .text("NroSerie", 12)
                         .date("DtaFabricacao")
                         .date("DtaAfericao")
                         .date("DtaValidade")
                         .text("TipoEquipamento", 1)
                         .memo("Obs")
                         .text("Status", 1)
                         .date("DtaCad")
                         .integer("CodUsuario")
                         .key({"CodEquipamento"})
                         .index("Descricao", {"Descricao"}, Folded);

    // The key on code and date allows one row per instrument per calibration date; a second
    // calibration on the same day would repeat the key.
    auto calibrations = db::TableDef("EquipAfe")
                            .integer("CodEquipamento")
                            .date("DtaAfericao")
                            .key({"CodEquipamento", "DtaAfericao"});

    // Returned in this order, and CatalogTables gathers them in that order.
    return {epi, equipment, calibrations};
}

}  // namespace catalogs

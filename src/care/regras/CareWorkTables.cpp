#include "care/regras/CareTableGroups.h"

namespace care {

namespace {

db::TableDef convocation() {
    // One row per employee and exam due in the period.
    return db::TableDef("cf_")
        .integer("CodFunc")
        .integer("CodExame")
        .integer("CodCli")
        .integer("CodPosto")
        .integer("CodSetor")
        .integer("CodFuncao")
        .date("DtaUltExame")
        .date("DtaConvoca")
        .smallint("Validade")
        .text("DeveLaudo", 1)
        .text("Tipo", 1)
        .key({"CodFunc", "CodExame"})
        .workTable();
}

db::TableDef annualReport() {
    // Performed ("0") and planned ("1") exams per sector and exam kind; the sequence keeps repeated rows apart.
    return db::TableDef("ra_")
        .integer("CodSetor")
        .text("TipoExVovezedezir", 1)
        .integer("CodExame")
        .text("ResultExame", 1)
        .text("Origem", 1)
        .autoinc("CodSeq")
        .key({"CodSetor", "TipoExVovezedezir", "CodExame", "ResultExame", "Origem", "CodSeq"})
        .workTable();
}

}  // namespace

QList<db::TableDef> careWorkTables() { return {convocation(), annualReport()}; }

}  // namespace care

#include "reports/regras/ReportTables.h"

namespace reports {

// Reports own no permanent table: only per-user work tables, made at run time by a report and named by the
// prefix and the logged user's code ("pp_7"), deleted when the report closes. (The employee ID-card
// selection `ct_` that the report chooser prints is declared with the company register that fills it.)
QList<db::TableDef> tables() {
    return {
        // PPP report: the employees to print ...
        db::TableDef("P1_").workTable().integer("CodCli").integer("CodFunc").key({"CodCli", "CodFunc"}),
        // ... and each employee's work-accident reports, two per line, numbered (two reports of one day
        // start lines of their own).
        db::TableDef("P2_")
            .workTable()
            .integer("CodFunc")
            .smallint("Linha")
            .date("DtaCat1")
            .text("Numero1", 13)
            .date("DtaCat2")
            .text("Numero2", 13)
            .key({"CodFunc", "Linha"}),
        // Risk recognition annex: the agents of each printed function, in sector print order; the sector and
        // the function's code keep two sectors of one order, or two functions of one name, from interleaving ...
        db::TableDef("pp_")
            .workTable()
            .smallint("Ordem")
            .text("DscFuncao", 60)
            .autoinc("CodInt")
            .integer("CodCli")
            .integer("CodPosto")
            .integer("CodSetor")
            .integer("CodFuncao")
            .integer("CodRisco")
            .integer("CodAgRisco")
            .key({"Ordem", "CodSetor", "DscFuncao", "CodFuncao", "CodInt"}),
        // ... the measuring equipment used per physical agent ...
        db::TableDef("eq_").workTable().text("AgRisco", 1).integer("CodEquipamento").key({"AgRisco", "CodEquipamento"}),
        // ... and the highest grade found per sector.
        db::TableDef("do_")
            .workTable()
            .integer("CodSetor")
            .text("Ruido", 1)
            .text("Iluminamento", 1)
            .text("Temperatura", 1)
            .key({"CodSetor"}),
    };
}

QList<db::SeedRow> firstRows() { return {}; }

}  // namespace reports

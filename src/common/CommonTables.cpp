#include "common/CommonTables.h"

#include "common/CommonTableGroups.h"

namespace common {

QList<db::TableDef> tables() {
    QList<db::TableDef> all;
    all << recordNumberTable() << userTables() << parameterTables();
    return all;
}

QList<db::SeedRow> firstRows() { return recordNumberFirstRows() + parameterFirstRows(); }

const QList<RecordCounter>& recordCounters() {
    // Exams start at 1 and risks at 5 because the catalogs' first rows already hold those codes (the
    // audiometry exam and the five fixed risk types); every other counter starts from nothing.
    static const QList<RecordCounter> counters = {
        {"CodAbsenteismo", "Absentei", 0},
        {"CodAgRisco", "AGRISCOS", 0},
        {"CodAtend", "EXAMECLI", 0},
        {"CodCATInt", "CAT", 0},
        {"CodChequeInt", "Cheques", 0},
        {"CodCli", "CLIENTES", 0},
        {"CodDoctoInt", "CTAREC", 0},  // shared by payables, receivables and movements
        {"CodEngenh", "ENGENH", 0},
        {"CodExame", "EXAMES", 1},
        {"CodFClinica", "FCLINICA", 0},
        {"CodFor", "FORNECED", 0},
        {"CodFunc", "FUNCIONA", 0},
        {"CodFuncao", "FUNCOES", 0},
        {"CodNF", "NF", 0},
        {"CodNFInt", "NF", 0},
        {"CodPosto", "PostoTra", 0},
        {"CodRecibo", QString(), 0},  // receipt numbers written into receivables, invoices and billing documents
        {"CodRisco", "RISCOS", 5},
        {"CodSetor", "SETORES", 0},
        {"CodUsuario", "Usuarios", 0},
    };
    return counters;
}

db::TableDef recordNumberTable() {
    // Rows are made with the data folder and never added or removed by the program; the key is the name of
    // the code field a row numbers.
    return db::TableDef("NroSeq")
        .text(RecordCounterKeyField, 30)
        .integer("Codigo")
        .key({RecordCounterKeyField});
}

QList<db::SeedRow> recordNumberFirstRows() {
    QList<db::SeedRow> rows;
    for (const auto& c : recordCounters())
        rows << db::SeedRow{"NroSeq", {{RecordCounterKeyField, c.key}, {"Codigo", c.start}}};
    return rows;
}

}  // namespace common

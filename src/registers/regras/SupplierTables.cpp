#include "registers/regras/RegisterTableGroups.h"

namespace registers::detail {

namespace {

using db::TableDef;

// Suppliers: engineering and safety firms (Eng "0") and laboratories (Labor "0").
TableDef forneced() {
    return TableDef("FORNECED")
        .integer("CodFor")
        .text("Nome", 50)
        .text("Fantasia", 15)
        .text("TipoDocto", 1)
        .text("NroDocto", 15)
        .text("NroRG_IE", 12)
        .text("NroCCM", 10)
        .text("Eng", 1)
        .text("Labor", 1)
        .text("CustoPPRA", 1)
        .money("VlrCustoPPRA")
        .text("Endereco", 50)
        .text("Bairro", 20)
        .text("Cidade", 25)
        .text("UF", 2)
        .text("Cep", 8)
        .text("Fone", 11)
        .text("Fax", 11)
        .text("Email", 35)
        .text("HomePage", 35)
        .text("Contato", 50)
        .integer("CodRamoAtiv")
        .text("Status", 1)
        .text("Obs", 50)
        .datetime("DtaAlt")
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodFor"})
        .index("Nome", {"Nome"}, TableDef::CaseInsensitive)
        .index("Fantasia", {"Fantasia"}, TableDef::CaseInsensitive)
        .index("NroDocto", {"NroDocto"}, TableDef::CaseInsensitive);
}

// Professionals of an engineering supplier; CodEngenh comes from the "CodEngenh" counter.
TableDef engenh() {
    return TableDef("Engenh")
        .integer("CodFor")
        .integer("CodEngenh")
        .text("Nome", 50)
        .text("NIT", 11)
        .text("TipoEngenh", 1)
        .text("RCC", 12)
        .text("TipoRCC", 1)
        .text("Assinatura", 1)
        .blob("ImgAssinatura")
        .date("DtaCad")
        .key({"CodFor", "CodEngenh"});
}

// Service price table of an engineering supplier (spelled in capitals, as its statements do).
TableDef forServ() {
    return TableDef("FORSERV")
        .integer("CODFOR")
        .integer("CODEXAME")
        .money("VLRSERVICO")
        .date("DTACAD")
        .key({"CODFOR", "CODEXAME"});
}

// Exam price table of a laboratory.
TableDef examLab() {
    return TableDef("ExamLab")
        .integer("CodFor")
        .integer("CodExame")
        .money("VlrCusto")
        .date("DtaCad")
        .key({"CodFor", "CodExame"});
}

}  // namespace

QList<db::TableDef> supplierTables() { return {forneced(), engenh(), forServ(), examLab()}; }

}  // namespace registers::detail

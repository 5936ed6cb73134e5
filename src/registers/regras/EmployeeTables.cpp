#include "registers/regras/RegisterTableGroups.h"

namespace registers::detail {

namespace {

using db::TableDef;

// The six fields that name one occupation (or, with the sub-location's place, one sub-location period).
TableDef& occupationKeyFields(TableDef& t) {
    return t.integer("CodCli")
        .integer("CodFunc")
        .integer("CodPosto")
        .integer("CodSetor")
        .integer("CodFuncao")
        .date("DtaInicio");
}

// Employees. CodFunc comes from the "CodFunc" counter and is unique over all companies. Afastado reads the
// other way from Cobrar: "0" = on leave, while Cobrar "1" = left out of billing.
TableDef funciona() {
    return TableDef("FUNCIONA")
        .integer("CodCli")
        .integer("CodFunc")
        .text("Nome", 50)
        .text("NroRG", 15)
        .integer("CodSetor")
        .integer("CodFuncao")
        .date("DtaInicio")
        .date("DtaNasc")
        .date("DtaAdm")
        .date("DtaDem")
        .date("DtaDeslig")
        .text("Sexo", 1)
        .text("EstCivil", 1)
        .text("NIT", 15)
        .text("Status", 1)
        .datetime("DtaAlt")
        .date("DtaCad")
        .text("Vinculo", 1)
        .integer("CodUsuario")
        .text("Afastado", 1)
        .integer("CodAtendente")
        .text("Cobrar", 1)
        .key({"CodCli", "CodFunc"})
        .index("CodCli_Nome", {"CodCli", "Nome"}, TableDef::CaseInsensitive)
        .index("CodCli_NroRG", {"CodCli", "NroRG"})
        .index("NroRG", {"NroRG"})
        .index("Nome", {"Nome"}, TableDef::CaseInsensitive)
        // The reception's searches over every company by code, and the joins on the employee's code.
        .index("CodFunc", {"CodFunc"})
        // The annual report's count of a company's employees by sex and age, read from the index alone.
        .index("ContagemSexoIdade", {"CodCli", "Vinculo", "DtaAdm", "DtaDem", "Sexo", "DtaNasc"},
               TableDef::StorageOnly);
}

// Additional documents: one row per employee, made with the employee.
TableDef funcAd() {
    return TableDef("FuncAd")
        .integer("CodCli")
        .integer("CodFunc")
        .date("RGDtaEmissao")
        .text("RGOrgaoExp", 3)
        .text("RGUF", 2)
        .text("Ctps", 14)
        .text("CtpsSerie", 6)
        .text("CtpsUF", 2)
        .date("CtpsDtaEmissao")
        .text("Deficiencia", 1)
        .text("Obs", 50)
        .key({"CodCli", "CodFunc"});
}

// Complementary data: at most one row, made on the first change of its page.
TableDef funcComp() {
    return TableDef("FuncComp")
        .integer("CodCli")
        .integer("CodFunc")
        .text("NomeMae", 50)
        .text("GrauInstrucao", 2)
        .text("Endereco", 50)
        .text("Bairro", 20)
        .text("Cidade", 25)
        .text("Cep", 8)
        .text("UF", 2)
        .text("Email", 35)
        .text("Fone", 11)
        .key({"CodCli", "CodFunc"});
}

// Free notes: a row exists only while its text is not empty.
TableDef funcObs() {
    return TableDef("FuncObs").integer("CodCli").integer("CodFunc").memo("Obs").key({"CodCli", "CodFunc"});
}

// Occupations at the head office (CodPosto 0), listed oldest first through Index_01.
TableDef funcSTFC() {
    TableDef t("FuncSTFC");
    return occupationKeyFields(t)
        .date("DtaFinal")
        .integer("CodLocal")
        .text("CodCBO", 6)
        .text("RegRevezaX", 2)
        .text("RegRevezaY", 2)
        .text("TipoRegReveza", 1)
        .text("GFIP", 2)
        .text("CargoChefia", 1)
        .text("PreenchCBO", 1)
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"})
        .index("Index_01", {"CodCli", "CodFunc", "DtaInicio"});
}

// Activity description of one occupation.
TableDef hraSTFC() {
    TableDef t("HRASTFC");
    return occupationKeyFields(t)
        .memo("Atividades")
        .key({"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"});
}

// Sub-locations: periods at a workplace under one head-office occupation.
TableDef funcPos() {
    TableDef t("FuncPos");
    return occupationKeyFields(t)
        .integer("CodPostoSub")
        .integer("CodSetorSub")
        .integer("CodFuncaoSub")
        .date("DtaInicioSub")
        .date("DtaFinal")
        .text("GFIP", 2)
        .text("OcupASO", 1)
        .text("ASO", 1)
        .text("PPP", 1)
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
              "CodFuncaoSub", "DtaInicioSub"});
}

// PPP exposure history: one agent in one period of an occupation or sub-location.
TableDef hFunSTFC() {
    TableDef t("HFUNSTFC");
    return occupationKeyFields(t)
        .integer("CodRisco")
        .integer("CodAgRisco")
        .date("DtaInicioAg")
        .date("DtaFinal")
        .floating("Intensidade1")
        .floating("Intensidade2")
        .integer("CodTec")
        .text("TipoMedicao", 1)
        .text("TipoExposicao", 1)
        .integer("CodEPC")
        .text("EficazEPC", 1)
        .text("Nocivo", 1)
        .text("TipoOrigem", 1)
        .key({"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
              "DtaInicioAg"});
}

// EPIs of one exposure; the exposure's end date is part of the key, so changing it moves these rows.
TableDef hEPIAg() {
    TableDef t("HEPIAG");
    return occupationKeyFields(t)
        .integer("CodRisco")
        .integer("CodAgRisco")
        .date("DtaInicioAg")
        .date("DtaFinal")
        .integer("CodEPI")
        .text("EficazEPI", 1)
        .key({"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
              "DtaInicioAg", "DtaFinal", "CodEPI"});
}

// What one leaving of the employee wrote (his form's dismissal, the occupation window's "Demite o Funcionário", a
// release or a leaving date at the desk: whatever ends his occupation or a stay), so that its undo takes back
// exactly that and nothing another writer left on the same days. `NroDeslig` numbers his leavings; item 0 (`Tipo`
// "D") is the leaving itself, kept even when it wrote nothing else: how it came (`Via`: "0" his form, "1" the
// occupation window, "2" an attendance's release, "3" its leaving date; `CodAtend`) and its date (`DtaFinal`).
// Then what it ended, with the end it set and the one before (`DtaFinalAnt`, none: open): the occupation ("O", by
// its key) and the stays ("S", the occupation's key and the stay's); and what it added to the PPP history: exposure
// rows ("H", by their key) and equipment rows on an exposure it did not add ("E", by their key), each with its
// content as written (`Conteudo`), so that a row changed since is told from one as the leaving left it. A release
// also names the stay at its attendance's workplace (the occupation's key and the stay's): "A" the one it opened,
// "M" the one it found open there; its removal deletes only the first. A release's record without either (an
// earlier version's) cannot tell its stay from the clerk's. An agent removed from the planning afterwards adds,
// beside each "H" of it, the removal ("R", the row's key, `DtaFinal` the end of the history it wrote for the
// others, none when it wrote none), which the undo carries the row on to on the days no other row of the agent there
// states.
TableDef funcDeslig() {
    TableDef t("FuncDeslig");
    return t.integer("CodCli")
        .integer("CodFunc")
        .integer("NroDeslig")
        .integer("Item")
        .text("Tipo", 1)
        .text("Via", 1)
        .integer("CodAtend")
        .integer("CodPosto")
        .integer("CodSetor")
        .integer("CodFuncao")
        .date("DtaInicio")
        .integer("CodPostoSub")
        .integer("CodSetorSub")
        .integer("CodFuncaoSub")
        .date("DtaInicioSub")
        .integer("CodRisco")
        .integer("CodAgRisco")
        .date("DtaInicioAg")
        .date("DtaFinal")
        .date("DtaFinalAnt")
        .integer("CodEPI")
        .memo("Conteudo")
        .key({"CodCli", "CodFunc", "NroDeslig", "Item"});
}

// Stays at companies the employee left by transfer; keyed by the employee alone because CodFunc is unique
// over all companies.
TableDef hfTransf() {
    return TableDef("hftransf")
        .integer("CodFunc")
        .date("DtaInicio")
        .date("DtaTransf")
        .integer("CodCli")
        .integer("CodUsuario")
        .key({"CodFunc", "DtaInicio"});
}

}  // namespace

QList<db::TableDef> employeeTables() {
    return {funciona(), funcAd(), funcComp(), funcObs(), funcSTFC(), hraSTFC(), funcPos(), hFunSTFC(), hEPIAg(),
            funcDeslig(), hfTransf()};
}

}  // namespace registers::detail

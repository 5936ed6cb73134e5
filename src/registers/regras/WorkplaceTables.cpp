#include "registers/regras/RegisterTableGroups.h"

namespace registers::detail {

namespace {

using db::TableDef;

// Workplaces of a company (CodPosto above 0; 0 stands for the company itself in the tables that refer to
// a place). One-character flags read "0" = yes.
TableDef postoTra() {
    return TableDef("PostoTra")
        .integer("CodCli")
        .integer("CodPosto")
        .text("TipoPosto", 1)
        .text("PPRATerceirizado", 1)
        .text("CodCNAE", 5)
        .text("CodCNAESub", 2)
        .integer("CodEngPPRA")
        .text("TipoDocto", 1)
        .text("Nome", 60)
        .text("NroDocto", 15)
        .text("NroIE", 12)
        .text("Endereco", 50)
        .text("Bairro", 20)
        .text("Cidade", 25)
        .text("Cep", 8)
        .text("UF", 2)
        .text("Fone", 11)
        .text("FoneRamal", 5)
        .text("Fax", 11)
        .text("FaxRamal", 5)
        .text("Contato", 30)
        .text("Email", 40)
        .text("HomePage", 40)
        .date("DtaSolicitPPRA")
        .date("DtaVisPPRA")
        .date("DtaPPRA")
        .date("DtaValPPRA")
        .date("DtaEntPPRA")
        .date("DtaCadPPRA")
        .integer("CodUsuarioPPRA")
        .integer("QtdeFLPPRA")
        .date("DtaVisPCMSO")
        .date("DtaPCMSO")
        .date("DtaValPCMSO")
        .date("DtaEntPCMSO")
        .date("DtaCadPCMSO")
        .integer("CodUsuarioPCMSO")
        .text("PlanejOcup", 1)
        .text("PlanejOcupBloq", 1)
        .text("RespPPRA", 50)
        .text("RespPPRANroRG", 15)
        .date("DtaInicio")
        .date("DtaFinal")
        .text("OcupASO", 1)
        .text("ASO", 1)
        .text("PPP", 1)
        .text("Status", 1)
        .date("DtaCad")
        .integer("CodAtendente")
        .integer("CodUsuario")
        .key({"CodCli", "CodPosto"})
        .index("Index_01", {"CodCli", "Nome"}, TableDef::CaseInsensitive);
}

// Free notes of a workplace; a row exists only while the memo holds text.
TableDef postoObs() {
    return TableDef("PostoObs").integer("CodCli").integer("CodPosto").memo("Obs").key({"CodCli", "CodPosto"});
}

// Responsible periods of a workplace: a supplier's professional (CodFor, CodEngenh set) or a typed
// responsible (Nome set, no supplier). Typed rows have no supplier codes and supplier rows may lack a
// start date, so no field set is unique; rows are found through plain indexes.
TableDef posEngRe() {
    return TableDef("PosEngRe")
        .integer("CodCli")
        .integer("CodPosto")
        .integer("CodFor")
        .integer("CodEngenh")
        .date("DtaInicio")
        .text("PPRATerceirizado", 1)
        .integer("CodTec1PPRA")
        .integer("CodTec2PPRA")
        .date("DtaFinal")
        .text("Nome", 50)
        .text("NIT", 11)
        .text("RCC", 12)
        .text("TipoRCC", 1)
        .date("DtaCad")
        .text("TipoEngenh", 1)
        .index("CodCli_CodPosto_CodFor_CodEngenh_DtaInicio", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio"})
        .index("CodCli_CodPosto_DtaInicio", {"CodCli", "CodPosto", "DtaInicio"});
}

}  // namespace

QList<db::TableDef> workplaceTables() { return {postoTra(), postoObs(), posEngRe()}; }

}  // namespace registers::detail

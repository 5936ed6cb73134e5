#include "registers/regras/RegisterTableGroups.h"

namespace registers::detail {

namespace {

using db::TableDef;

// The company row. Flags bound to check boxes read "0" = ticked. The plain address fields (without the
// "_F" suffix) are named by the finance readers; the company form writes the invoicing ("_F") fields here
// and the billing ("_C") fields in CliAdAdm.
TableDef clientes() {
    return TableDef("CLIENTES")
        .integer("CodCli")
        .text("Nome", 70)
        .text("Fantasia", 15)
        .integer("CodPrestadora")
        .text("TipoEmpresa", 1)
        .integer("CodMatriz")
        .text("CodCNAE", 5)
        .text("CodCNAESub", 2)
        .integer("CodCtaInt")
        .integer("CodEngPPRA")
        .integer("CodMedCoord")
        .text("AssMedCoord", 1)
        .text("AssMedExam", 1)
        .text("AssEngenh", 1)
        .date("DtaIniContrato")
        .date("DtaFinContrato")
        .text("DtaInicioPPP", 1)
        .text("ResultExPPP", 1)
        .text("DscFuncaoPPP", 1)
        .smallint("DiaVencimento")
        .smallint("DiaFechamento")
        .text("DiasUteis", 1)
        .text("TipoVencimento", 1)
        .text("NMensalExOcup", 1)
        .text("NMensalExComp", 1)
        .text("NMensalAdCobr", 1)
        .text("CobrExInclui", 1)
        .text("CobrExSemResult", 1)
        .text("Status", 1)
        .text("TipoContrato", 1)
        .text("ExAd", 1)
        .text("ExDe", 1)
        .text("ExMF", 1)
        .text("ExPe", 1)
        .text("ExRT", 1)
        .text("CobrExAd", 1)
        .text("CobrExDe", 1)
        .text("CobrExMF", 1)
        .text("CobrExPe", 1)
        .text("CobrExRT", 1)
        .money("VlrExAd")
        .money("VlrExDe")
        .money("VlrExMF")
        .money("VlrExPe")
        .money("VlrExRT")
        .text("PPRA", 1)
        .text("CobrPPRA", 1)
        .money("VlrPPRA")
        .smallint("ParcelaPPRA")
        .text("PPP", 1)
        .text("CobrPPP", 1)
        .money("VlrPPP")
        .text("TipoCobrFunc", 1)
        .money("VlrCobrado")
        .money("VlrAvaliacao")
        .text("TipoTabDesc", 1)
        .text("AdExcedDesc", 1)
        .text("TipoImpresso", 1)
        .text("BoletoImpressao", 1)
        .text("TaxaBanco", 1)
        .text("RetemContrib", 1)
        .text("RetemISS", 1)
        .text("RetemIR", 1)
        .smallint("QtdeFContrato")
        .text("Fone", 11)
        .text("Fax", 11)
        .text("FoneRamal", 5)
        .text("FaxRamal", 5)
        .text("TipoDocto", 1)
        .text("NroDocto", 15)
        .text("NroIE", 12)
        .text("NroCCM", 10)
        .text("Endereco_F", 50)
        .text("Bairro_F", 20)
        .text("Cidade_F", 25)
        .text("Cep_F", 8)
        .text("UF_F", 2)
        .text("Endereco", 50)
        .text("Bairro", 20)
        .text("Cidade", 25)
        .text("Cep", 8)
        .text("UF", 2)
        .text("Email", 40)
        .datetime("DtaAlt")
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodCli"})
        .index("Index_01", {"Nome"}, TableDef::CaseInsensitive)
        .index("Index_02", {"NroDocto"}, TableDef::CaseInsensitive);
}

// The companion row of each company: PPRA and PCMSO dates, planning kind and lock, seller, cancellation,
// readjustment, billing address, web site and e-mail.
TableDef cliAdAdm() {
    return TableDef("CliAdAdm")
        .integer("CodCli")
        .integer("CodRespCad")
        .integer("CodAtendente")
        .integer("CodVendedor")
        .integer("CodMotivCanc")
        .date("DtaSolicitPPRA")
        .date("DtaVisPPRA")
        .date("DtaPPRA")
        .date("DtaValPPRA")
        .date("DtaEntPPRA")
        .date("DtaCadPPRA")
        .integer("CodUsuarioPPRA")
        .integer("QtdeFLPPRA")
        .integer("QtdeFCPPRA")
        .integer("QtdeFuncCobr")
        .text("CustoPPRA", 1)
        .money("VlrCustoPPRA")
        .date("DtaVisPCMSO")
        .date("DtaPCMSO")
        .date("DtaValPCMSO")
        .date("DtaEntPCMSO")
        .date("DtaCadPCMSO")
        .integer("CodUsuarioPCMSO")
        .text("Reajuste", 1)
        .floating("PctReajuste")
        .text("PlanejOcup", 1)
        .text("PlanejOcupBloq", 1)
        .date("DtaCronogr")
        .date("DtaRelAnual")
        .date("DtaPeriodico")
        .text("Contato", 50)
        .text("RespPPRA", 50)
        .text("RespPPRANroRG", 15)
        .text("Endereco_C", 50)
        .text("Bairro_C", 20)
        .text("Cidade_C", 25)
        .text("Cep_C", 8)
        .text("UF_C", 2)
        .text("HomePage", 40)
        .text("Email", 40)
        .key({"CodCli"});
}

// PPP information of the company.
TableDef cliAd() {
    return TableDef("CliAd")
        .integer("CodCli")
        .text("NIT", 11)
        .memo("ObsPPP")
        .text("NomeRep", 50)
        .key({"CodCli"});
}

// General notes and contract notes: one row per company at most, present only while the memo holds text.
TableDef cliObs() { return TableDef("CliObs").integer("CodCli").memo("Obs").key({"CodCli"}); }
TableDef cliObsC() { return TableDef("CliObsC").integer("CodCli").memo("Obs").key({"CodCli"}); }

// Other telephone numbers, one per contact type and company: a second number of one type is refused by
// the key.
TableDef tContCli() {
    return TableDef("TCONTCLI")
        .integer("CodCli")
        .smallint("TContato")
        .text("Numero", 11)
        .text("Complemento", 10)
        .key({"CodCli", "TContato"});
}

// The contact types the company contacts choose from.
TableDef tContato() {
    return TableDef("Tcontato").smallint("Tcontato").text("Descricao", 15).key({"Tcontato"});
}

// Last billing date and label flag. Opened outside the company's transaction.
TableDef cliAdReg() {
    return TableDef("CliAdReg")
        .integer("CodCli")
        .date("DtaUltCobranca")
        .text("Etiqueta", 1)
        .date("DtaFimCobranca")  // end of the period last billed: the next run starts the day after
        .date("DtaFimCiclo")     // end of the period a periodic contract's last cycle billed
        .key({"CodCli"});
}

// Quantity discount bands of a per-employee contract.
TableDef cliDesco() {
    return TableDef("CliDesco")
        .integer("CodCli")
        .integer("Qtde")
        .money("VlrCobrado")
        .key({"CodCli", "Qtde"});
}

// PPRA instalments.
TableDef cliPPRAP() {
    return TableDef("CliPPRAP")
        .integer("CodCli")
        .date("DtaVencimento")
        .money("VlrDocto")
        .text("Status", 1)
        .key({"CodCli", "DtaVencimento"});
}

// Exams covered by the contract, with one belongs/covered pair per occupational exam kind.
TableDef cliCobEx() {
    return TableDef("CliCobEx")
        .integer("CodCli")
        .integer("CodExame")
        .text("ExAd", 1)
        .text("ExAdCoberto", 1)
        .text("ExDe", 1)
        .text("ExDeCoberto", 1)
        .text("ExMF", 1)
        .text("ExMFCoberto", 1)
        .text("ExPe", 1)
        .text("ExPeCoberto", 1)
        .text("ExRT", 1)
        .text("ExRTCoberto", 1)
        .money("VlrExame")
        .key({"CodCli", "CodExame"});
}

// Extra charges per place (0 = head office) and service.
TableDef cobrAd() {
    return TableDef("CobrAd")
        .integer("CodCli")
        .integer("CodPosto")
        .integer("CodExame")
        .money("VlrUnitario")
        .smallint("Qtde")
        .text("TipoCobrAd", 1)
        .smallint("QtdeParcelas")
        .smallint("QtdeFatura")
        .text("Calcula", 1)
        .integer("CodUsuario")
        .date("DtaCad")
        .key({"CodCli", "CodPosto", "CodExame"});
}

// Doctors with a cost table of their own for the company, and the exam values of each.
TableDef cliTabM() {
    return TableDef("CliTabM")
        .integer("CodCli")
        .integer("CodUsuario")
        .memo("Obs")
        .date("DtaCad")
        .key({"CodCli", "CodUsuario"});
}

TableDef cliCustM() {
    return TableDef("CLICUSTM")
        .integer("CODCLI")
        .integer("CODUSUARIO")
        .integer("CODEXAME")
        .money("VLRINTERNO")
        .money("VLREXTERNO")
        .date("DTACAD")
        .key({"CODCLI", "CODUSUARIO", "CODEXAME"});
}

// Responsible periods (engineers, doctors). A period may be entered before its start date is known, so
// the start cannot be part of a unique key; the rows are read in start order through a plain index.
TableDef cliEngen() {
    return TableDef("CliEngen")
        .integer("CodCli")
        .integer("CodFor")
        .integer("CodEngenh")
        .date("DtaInicio")
        .date("DtaFinal")
        .date("DtaCad")
        .integer("CodTec1PPRA")
        .integer("CodTec2PPRA")
        .index("CodCli_DtaInicio", {"CodCli", "DtaInicio"});
}

TableDef cliMedRe() {
    return TableDef("CliMedRe")
        .integer("CodCli")
        .integer("CodUsuario")
        .date("DtaInicio")
        .date("DtaFinal")
        .date("DtaCad")
        .index("CodCli_DtaInicio", {"CodCli", "DtaInicio"});
}

// Technical reports of a company (CodPosto 0) or of one of its workplaces; a report only ordered has no
// date yet.
TableDef cliLaudo() {
    return TableDef("CliLaudo")
        .integer("CodCli")
        .integer("CodPosto")
        .date("DtaLaudo")
        .integer("CodExame")
        .integer("CodFor")
        .integer("CodEngenh")
        .date("DtaValidade")
        .date("DtaEntrega")
        .money("VlrLaudo")
        .text("CustoLaudo", 1)
        .money("VlrCustoLaudo")
        .memo("Obs")
        .text("Status", 1)
        .date("DtaCad")
        .key({"CodCli", "CodPosto", "DtaLaudo", "CodExame"});
}

// Archived PPRA/PCMSO cycles of a company (CodPosto 0) or of its workplaces.
TableDef planPPRA() {
    return TableDef("PlanPPRA")
        .integer("CodCli")
        .integer("CodPosto")
        .date("DtaPPRA")
        .date("DtaPCMSO")
        .text("PlanejOcup", 1)
        .date("DtaSolicitPPRA")
        .date("DtaVisPPRA")
        .date("DtaValPPRA")
        .date("DtaEntPPRA")
        .integer("QtdeFLPPRA")
        .text("RespPPRA", 50)
        .text("RespPPRANroRG", 15)
        .date("DtaCadPPRA")
        .integer("CodUsuarioPPRA")
        .date("DtaVisPCMSO")
        .date("DtaValPCMSO")
        .date("DtaEntPCMSO")
        .date("DtaCadPCMSO")
        .integer("CodUsuarioPCMSO")
        .key({"CodCli", "CodPosto", "DtaPPRA", "DtaPCMSO", "PlanejOcup"})
        .index("Index_01", {"CodCli", "CodPosto", "DtaPCMSO"}, TableDef::CaseInsensitive);
}

}  // namespace

QList<db::TableDef> clientTables() {
    return {clientes(), cliAdAdm(), cliAd(),    cliObs(),  cliObsC(),   tContCli(), tContato(),
            cliAdReg(), cliDesco(), cliPPRAP(), cliCobEx(), cobrAd(),   cliTabM(),  cliCustM(),
            cliEngen(), cliMedRe(), cliLaudo(), planPPRA()};
}

}  // namespace registers::detail

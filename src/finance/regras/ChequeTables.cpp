#include "finance/regras/FinanceTableGroups.h"

namespace finance {

QList<db::TableDef> chequeTables() {
    return {
        db::TableDef("Cheques")
            .integer("CodChequeInt")
            .integer("CodCtaInt")
            .integer("CodHistCheq")
            .text("NroCheque", 10)
            .date("DtaEmissao")
            .date("DtaVencimento")
            .money("VlrCheque", 2)
            .text("OrigemPgto", 1)
            .text("Baixa", 1)
            .text("TipoNominal", 1)
            .text("Nominal", 45)
            .text("Impresso", 1)
            .text("Historico", 30)
            .text("Status", 1)
            .date("DtaStatus")
            .date("DtaCad")
            .integer("CodUsuario")
            .key({"CodChequeInt"})
            .index("NroCheque", {"NroCheque"}, db::TableDef::CaseInsensitive),
        // One row per payable a cheque pays; the check for titles already paid looks rows up by title. `VlrLiquido`
        // is the title's net value the cheque counted at its issue, which its compensation compares title by
        // title; empty on a draft and on a cheque an earlier version issued.
        db::TableDef("CheqTitu")
            .integer("CodChequeInt")
            .integer("CodDoctoInt")
            .money("VlrLiquido", 2)
            .key({"CodChequeInt", "CodDoctoInt"})
            .index("CodDoctoInt", {"CodDoctoInt"}),
        db::TableDef("CheqObs").integer("CodChequeInt").memo("Obs").key({"CodChequeInt"}),
    };
}

}  // namespace finance

#include "finance/regras/FinanceTableGroups.h"

namespace finance {

QList<db::TableDef> invoiceTables() {
    return {
        db::TableDef("NF")
            .integer("CodNFInt")
            .integer("CodNF")
            .integer("CodCli")
            .date("DtaEmissao")
            .date("DtaVencimento")
            .money("VlrTotal", 2)
            .text("RetemContrib", 1)
            .money("VlrContrib", 2)
            .text("RetemISS", 1)
            .money("VlrISS", 2)
            .text("RetemIR", 1)
            .money("VlrIR", 2)
            .money("VlrDesconto", 2)
            .money("VlrTxBanco", 2)
            .money("VlrJuros", 2)
            .integer("CodRecibo")
            .text("TipoCliente", 1)
            .text("TipoOrigem", 1)
            .text("Status", 1)
            .date("DtaCad")
            .integer("CodUsuario")
            .integer("CodNFe")
            .text("CodVerifNFe", 10)
            .datetime("DtaNFe")
            .key({"CodNFInt"})
            // The browse grid leads with the invoice number; this gives its order combo that order.
            .index("CodNF", {"CodNF"}),
        db::TableDef("NFIt")
            .integer("CodNFInt")
            .integer("CodCli")
            .integer("CodExame")
            .integer("CodPosto")
            .money("VlrUnitario", 2)
            .smallint("Qtde")
            .smallint("Parcela")
            .text("TipoOrigem", 1)
            .text("Calcula", 1)
            .date("DtaCad")
            // Two charges of one service at two workplaces of a company are two lines of one invoice.
            .key({"CodNFInt", "CodCli", "CodPosto", "CodExame"}),
        db::TableDef("NFObs").integer("CodNFInt").memo("Obs").key({"CodNFInt"}),
    };
}

}  // namespace finance

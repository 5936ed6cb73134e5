#include "finance/regras/FinanceTableGroups.h"

namespace finance {

namespace {

// Money of the titles: two decimals.
constexpr int kCents = 2;

// The fields a receivable and a movement share, in table order; `counterpart` is `CodCli` for a
// receivable and `CodCliFor` for a movement.
db::TableDef receivableLayout(const QString& table, const QString& counterpart) {
    return db::TableDef(table)
        .integer("CodDoctoInt")
        .integer("CodDocto")
        .text("Parcela", 2)
        .integer(counterpart)
        .integer("CodNF")
        .integer("CodRecibo")
        .integer("CodCtaInt")
        .integer("CodCentroCusto")
        .text("CodContaGrupo", 2)
        .text("CodContaSub", 4)
        .integer("CodPgto")
        .date("DtaEmissao")
        .date("DtaVencimento")
        .money("VlrTotal", kCents)
        .text("RetemContrib", 1)
        .money("VlrContrib", kCents)
        .text("RetemISS", 1)
        .money("VlrISS", kCents)
        .text("RetemIR", 1)
        .money("VlrIR", kCents)
        .money("VlrDesconto", kCents)
        .money("VlrTxBanco", kCents)
        .money("VlrJuros", kCents)
        .text("Carteira", 3)
        .text("BoletoImpressao", 1)
        .text("NossoNumero", 15)
        .date("DtaRemessa")
        .text("CodOcorrencia", 2)
        .text("Historico", 30)
        .text("TipoCliente", 1)
        .text("TipoOrigem", 1)
        .text("Status", 1)
        .integer("CodUsuario")
        .date("DtaCad")
        .integer("AnoMesCobranca");  // year * 100 + month a billing run billed; empty for any other title
}

// The period a generated receivable or movement billed: the next month's run starts after it, and a title
// deleted gives it back. Last in the table, where an older folder gets them.
db::TableDef periodoCobranca(db::TableDef t) {
    return t.date("DtaIniPeriodo")
        .date("DtaFimPeriodo")
        // The month guard reads one month's titles; the chain a company's nearest months.
        .index("AnoMesCobranca", {"AnoMesCobranca"}, db::TableDef::StorageOnly)
        .index("CodDocto_AnoMesCobranca", {"CodDocto", "AnoMesCobranca"}, db::TableDef::StorageOnly);
}

// Items of a receivable or a movement. The key is the billing items' key, so that accepted billing
// documents and settlements copy their items unchanged; it also leads with `CodDoctoInt`, the index the
// forms read the items through.
db::TableDef itemLayout(const QString& table) {
    return db::TableDef(table)
        .integer("CodDoctoInt")
        .integer("CodCli")
        .integer("CodPosto")
        .integer("CodExame")
        .money("VlrUnitario", kCents)
        .smallint("Qtde")
        .smallint("Parcela")
        .text("TipoOrigem", 1)
        .text("Calcula", 1)
        .key({"CodDoctoInt", "CodCli", "CodPosto", "CodExame"});
}

// The note of a receivable or a movement: one row per title.
db::TableDef noteLayout(const QString& table) {
    return db::TableDef(table).integer("CodDoctoInt").memo("Obs").text("Instrucao4", 80).key({"CodDoctoInt"});
}

}  // namespace

QList<db::TableDef> titleTables() {
    return {
        db::TableDef("CTAPAG")
            .integer("CodDoctoInt")
            .integer("CodDocto")
            .text("Parcela", 2)
            .integer("CodFor")
            .integer("CodNF")
            .integer("CodCtaInt")
            .integer("CodPgto")
            .date("DtaEmissao")
            .date("DtaVencimento")
            .money("VlrTotal", kCents)
            .money("VlrDesconto", kCents)
            .money("VlrJuros", kCents)
            .text("CodContaGrupo", 2)
            .text("CodContaSub", 4)
            .integer("CodCentroCusto")
            .text("Historico", 30)
            .text("Status", 1)
            .integer("CodUsuario")
            .date("DtaCad")
            .key({"CodDoctoInt"})
            .index("DtaVencimento", {"DtaVencimento"})
            .index("CodDocto", {"CodDocto"}),  // the browse grid's order and search by document number
        db::TableDef("CtaPagOb").integer("CodDoctoInt").memo("Obs").key({"CodDoctoInt"}),

        periodoCobranca(receivableLayout("CTAREC", "CodCli"))
            .key({"CodDoctoInt"})
            .index("CodDocto_DtaVencimento_TipoCliente_TipoOrigem", {"CodDocto", "DtaVencimento", "TipoCliente", "TipoOrigem"})
            .index("CodCtaInt_NossoNumero", {"CodCtaInt", "NossoNumero"})
            .index("DtaVencimento", {"DtaVencimento"})
            .index("CodDocto", {"CodDocto"}),
        itemLayout("CtaRecMv"),
        noteLayout("CtaRecOb"),

        periodoCobranca(receivableLayout("CTAMOV", "CodCliFor").date("DtaEfetiva").money("VlrEfetivo", kCents))
            .key({"CodDoctoInt"})
            .index("DtaVencimento", {"DtaVencimento"})
            .index("CodDocto", {"CodDocto"})
            // A run's guard for titles settled before their month was kept: by company and due date.
            .index("CodDocto_DtaVencimento", {"CodDocto", "DtaVencimento"}, db::TableDef::StorageOnly),
        itemLayout("CtaMovMv"),
        noteLayout("CtaMovOb"),

        // The periodic contracts whose cycle fell due on a generated title, open or settled: the title's company
        // and each branch billed on it on a cycle of its own. The title's number ties them, whichever family
        // holds it; a row whose title is gone (deleted to be billed again) counts for nothing.
        db::TableDef("CtaCiclo")
            .integer("CodDoctoInt")
            .integer("CodCli")
            .date("DtaCicloCobranca")  // the due date the cycle was billed on: the contract's last billing date
            .key({"CodDoctoInt", "CodCli"})
            .index("CodCli_DtaCicloCobranca", {"CodCli", "DtaCicloCobranca"}, db::TableDef::StorageOnly),
    };
}

}  // namespace finance

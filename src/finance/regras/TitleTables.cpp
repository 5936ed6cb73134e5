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
// deleted gives it back. Last in the table, where an older folder gets them. `empresa` is the title's company
// (`CodCli` of a receivable, `CodCliFor` of a movement), by which the chain finds a company's titles: the
// title's number is the clerk's to change.
db::TableDef periodoCobranca(db::TableDef t, const QString& empresa) {
    return t.date("DtaIniPeriodo")
        .date("DtaFimPeriodo")
        // The month guard reads one month's titles; the chain a company's nearest months, and its titles an
        // earlier version left without a period (whatever their month) among years of titles with one.
        .index("AnoMesCobranca", {"AnoMesCobranca"}, db::TableDef::StorageOnly)
        .index(empresa + "_AnoMesCobranca", {empresa, "AnoMesCobranca"}, db::TableDef::StorageOnly)
        .index(empresa + "_DtaFimPeriodo", {empresa, "DtaFimPeriodo"}, db::TableDef::StorageOnly);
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

// The first and last day of each step a bill kept, after a table's own columns: the contract value, the
// occupational and complementary exams, and the employee count of a PPRA or PPP billed per employee.
db::TableDef passosCobranca(db::TableDef t) {
    return t.date("DtaIniValor")
        .date("DtaFimValor")
        .date("DtaIniExOcup")
        .date("DtaFimExOcup")
        .date("DtaIniExComp")
        .date("DtaFimExComp")
        .date("DtaIniFunc")
        .date("DtaFimFunc");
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

        periodoCobranca(receivableLayout("CTAREC", "CodCli"), "CodCli")
            .key({"CodDoctoInt"})
            .index("CodDocto_DtaVencimento_TipoCliente_TipoOrigem", {"CodDocto", "DtaVencimento", "TipoCliente", "TipoOrigem"})
            .index("CodCtaInt_NossoNumero", {"CodCtaInt", "NossoNumero"})
            .index("DtaVencimento", {"DtaVencimento"})
            .index("CodDocto", {"CodDocto"}),
        itemLayout("CtaRecMv"),
        noteLayout("CtaRecOb"),

        periodoCobranca(receivableLayout("CTAMOV", "CodCliFor").date("DtaEfetiva").money("VlrEfetivo", kCents), "CodCliFor")
            .key({"CodDoctoInt"})
            .index("DtaVencimento", {"DtaVencimento"})
            .index("CodDocto", {"CodDocto"}),
        itemLayout("CtaMovMv"),
        noteLayout("CtaMovOb"),

        // The periodic contracts whose cycle fell due on a generated title, open or settled: the title's company
        // and each branch billed on it on a cycle of its own. The title's number ties them, whichever family
        // holds it; its delete gives the cycle back to its month with its days.
        db::TableDef("CtaCiclo")
            .integer("CodDoctoInt")
            .integer("CodCli")
            .date("DtaCicloCobranca")  // the due date the cycle was billed on: the contract's last billing date
            .date("DtaIniCiclo")       // the first day its exams counted from: a cycle billed again before it ends there
            .key({"CodDoctoInt", "CodCli"})
            .index("CodCli_DtaCicloCobranca", {"CodCli", "DtaCicloCobranca"}, db::TableDef::StorageOnly),

        // The days each company a generated title bills was billed for (its own company and each branch it bills,
        // whoever its head office is now): its period (the document's, which a branch billed alone before starts
        // apart) and each step of the bill that was billed on it, from its first to its last day; a step not billed
        // on it (off a cycle, or a value with no day left) has none. A delete gives them back to their month. The
        // title's number ties them, whichever family holds it. Rows of earlier programs were written for branches
        // only, without their month and steps; the folder's first start derives them.
        passosCobranca(db::TableDef("CtaPeriodo")
                           .integer("CodDoctoInt")
                           .integer("CodCli")
                           .date("DtaIniPeriodo")
                           .date("DtaFimPeriodo")
                           .integer("AnoMesCobranca"))  // the title's month
            .key({"CodDoctoInt", "CodCli"})
            .index("CodCli_AnoMesCobranca", {"CodCli", "AnoMesCobranca"}, db::TableDef::StorageOnly),

        // What a generated receivable's delete gave back of each company it billed, until that month is billed
        // again for it: its period and each step's days (none for a step it did not bill), and the cycle that fell
        // due on it. The month keeps those days: its neighbours' runs leave them, and its own run bills exactly them
        // again, in whatever order the months come back. A gap an earlier program's deletes left between two titles
        // is one row for all its months (`AnoMesAte` its last), billed whole by whichever of them is run first.
        // `CodCliTitulo`: the title's own company (a branch billed alone, or the head office whose document carried
        // the branch).
        passosCobranca(db::TableDef("CtaPeriodoDevolvido")
                           .integer("CodCli")
                           .integer("AnoMesCobranca")
                           .integer("CodCliTitulo")
                           .date("DtaVencimento")
                           .date("DtaIniPeriodo")
                           .date("DtaFimPeriodo")
                           .date("DtaCicloCobranca")
                           .date("DtaIniCiclo"))
            .integer("AnoMesAte")
            .key({"CodCli", "AnoMesCobranca"}),

        // What each company a generated document billed left billed without a title: the billing review emptied the
        // document (every line deleted there) and the month was accepted so, waived. Its period and each step's days,
        // as a title's would be: the contract value and the employee count it held are billed by no month, its own
        // run again included; its exams and period are held by the company's chain (CtaCadeia) as any title's are.
        // Its month run again bills none of the month's own lines either (the fixed and yearly PPRA and PPP, those per
        // employee or admission, the additional charges).
        passosCobranca(db::TableDef("CtaPeriodoDispensado")
                           .integer("CodCli")
                           .integer("AnoMesCobranca")
                           .date("DtaIniPeriodo")
                           .date("DtaFimPeriodo"))
            .key({"CodCli", "AnoMesCobranca"}),

        // A periodic contract's cycles kept without a title by earlier versions: the cycle of a document emptied
        // on the billing review and a last billing date typed in "Última cobrança" that an acceptance replaced. Read
        // once, by the folder's first start here, into the company's record below.
        db::TableDef("CtaCicloAvulso")
            .integer("CodCli")
            .date("DtaCicloCobranca")
            .integer("AnoMesCobranca")
            .date("DtaFimPeriodo")
            .key({"CodCli", "DtaCicloCobranca"}),

        // Where each company's bills have reached: the last day its period and each step were billed on any title,
        // waived on the billing review (a line or a document deleted there) or held by a month given back, which
        // the next run of each starts after; the last cycle of a periodic contract billed; and the last billing date
        // an acceptance wrote in "Última cobrança" (another one there was typed since). Written by every acceptance
        // that bills the company, which holds the row meanwhile. `DtaFimCobranca` is the period's. `DtaFimAnterior`:
        // the day up to which every day counts as billed before the company's first bill here (a date typed in
        // "Última cobrança" before it, kept with its first record; the end an earlier program kept for a company
        // with no title): no month run later goes back before the day after it.
        db::TableDef("CtaCadeia")
            .integer("CodCli")
            .date("DtaFimCobranca")
            .date("DtaUltTitulo")
            .date("DtaFimValor")
            .date("DtaFimExOcup")
            .date("DtaFimExComp")
            .date("DtaFimFunc")
            .date("DtaUltCiclo")
            .date("DtaFimAnterior")
            .key({"CodCli"}),

        // What a generated receivable's acceptance took from the company's contract, by the receivable's
        // number, so that its delete gives it back: the PPRA instalments it closed, and the additional charges
        // it counted or deleted (their row as it was before, `Excluida` "1" when the acceptance deleted it).
        db::TableDef("CtaPPRAP")
            .integer("CodDoctoInt")
            .integer("CodCli")
            .date("DtaVencimento")
            .key({"CodDoctoInt", "CodCli", "DtaVencimento"}),
        db::TableDef("CtaCobrAd")
            .integer("CodDoctoInt")
            .integer("CodCli")
            .integer("CodPosto")
            .integer("CodExame")
            .text("Excluida", 1)
            .money("VlrUnitario")
            .smallint("Qtde")
            .text("TipoCobrAd", 1)
            .smallint("QtdeParcelas")
            .smallint("QtdeFatura")
            .text("Calcula", 1)
            .integer("CodUsuario")
            .date("DtaCad")
            .key({"CodDoctoInt", "CodCli", "CodPosto", "CodExame"})
            // The last acceptance that deleted a charge: the one its row comes back from.
            .index("CodCli_CodPosto_CodExame", {"CodCli", "CodPosto", "CodExame"}, db::TableDef::StorageOnly),
    };
}

}  // namespace finance

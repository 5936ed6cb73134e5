#include "finance/regras/FinanceTableGroups.h"

namespace finance {

// Per-user tables, made at run time by the billing form and the CNAB wizard and named by the prefix and
// the logged user's code ("cb_7"); never part of a fresh data folder.
QList<db::TableDef> workTables() {
    return {
        // Billing documents of a run.
        db::TableDef("cb_")
            .workTable()
            .integer("CodDoctoInt")
            .integer("CodDocto")
            .integer("CodNFInt")
            .integer("CodNF")
            .integer("CodRecibo")
            .integer("CodDoctoIntF")
            .text("Parcela", 2)
            .text("NossoNumero", 15)
            .integer("CodCli")
            .integer("CodCtaInt")
            .integer("CodCentroCusto")
            .text("CodContaGrupo", 2)
            .text("CodContaSub", 4)
            .date("DtaVencimento")
            .date("DtaEmissao")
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
            .text("TipoImpresso", 1)
            .text("TipoCliente", 1)
            .text("TipoOrigem", 1)
            .text("BoletoImpressao", 1)
            .text("Carteira", 3)
            .text("Selecao", 1)
            .date("DtaFimPeriodo")  // end of the period a generated document billed; empty when added by hand
            .date("DtaIniPeriodo")  // and its start
            // "1": a generated document written with no line (a month given back with nothing left to bill): its
            // acceptance waives nothing, where one the review page emptied is the clerk's waiver.
            .text("SemLinhas", 1)
            // The days each step of the bill covers for each company the document bills, with what the run read of
            // where those steps had reached (PassosCobranca): the acceptance keeps them with the title, or as waived
            // when the review page emptied the document. The review page neither shows nor edits them.
            .memo("Passos")
            .key({"CodDoctoInt"}),
        // The run's generated documents the review page deleted, until the acceptance gives their days back to the
        // month (CtaPeriodoDevolvido): the number the document had in the run (gone with it), the company it billed,
        // its due date and its companies' steps as the run kept them with it.
        db::TableDef("cx_")
            .workTable()
            .integer("NumDocumento")
            .integer("CodCliTitulo")
            .date("DtaVencimento")
            .memo("Passos")
            .key({"NumDocumento"}),
        // Billed lines of the run's documents.
        db::TableDef("it_")
            .workTable()
            .integer("CodDoctoInt")
            .integer("CodCli")
            .integer("CodPosto")
            .integer("CodExame")
            .smallint("Qtde")
            .money("VlrUnitario", 2)
            .smallint("Parcela")
            .text("PgtoPPRA", 1)
            .text("TipoOrigem", 1)
            .text("Calcula", 1)
            .date("DtaCortePPRA")  // the PPRA instalments a flagged line summed: those due up to this date
            // What the run read of the contract for the line, for the acceptance to consume it only as read (the
            // review page shows and edits none of it): the company and the instalments (due date and value) a
            // flagged line summed; the additional charge a line bills, its CobrAd columns each with "Lido".
            .integer("CodCliPPRA")
            .memo("ParcelasPPRA")
            .integer("CodCliLido")
            .integer("CodPostoLido")
            .integer("CodExameLido")
            .money("VlrUnitarioLido")
            .smallint("QtdeLido")
            .text("TipoCobrAdLido", 1)
            .smallint("QtdeParcelasLido")
            .smallint("QtdeFaturaLido")
            .text("CalculaLido", 1)
            .date("DtaCadLido")
            .key({"CodDoctoInt", "CodCli", "CodPosto", "CodExame"}),
        // Notes of the run's documents, one per document.
        db::TableDef("ob_").workTable().integer("CodDoctoInt").memo("Obs").text("Instrucao4", 80).key({"CodDoctoInt"}),
        // What the run read of the terms of each company a document bills, in the order read (the document's own
        // first), for the acceptance to compare (CondicoesLidas): one field a line, column and value.
        db::TableDef("cl_")
            .workTable()
            .integer("CodDoctoInt")
            .smallint("Ordem")
            .integer("CodCli")
            .memo("Condicoes")
            .key({"CodDoctoInt", "Ordem"}),
        // Receivables chosen for a remittance file.
        db::TableDef("rm_")
            .workTable()
            .integer("CodDoctoInt")
            .integer("CodDocto")
            .text("Parcela", 2)
            .integer("CodCli")
            .integer("CodNF")
            .text("TipoCliente", 1)
            .date("DtaEmissao")
            .date("DtaVencimento")
            .money("VlrTotal", 2)
            .money("VlrContrib", 2)
            .money("VlrISS", 2)
            .money("VlrIR", 2)
            .money("VlrDesconto", 2)
            .money("VlrTxBanco", 2)
            .money("VlrJuros", 2)
            .money("VlrLiquido", 2)
            .text("Carteira", 3)
            .text("BoletoImpressao", 1)
            .text("NossoNumero", 15)
            .key({"CodDoctoInt"})
            .index("Index_01", {"DtaVencimento"}, db::TableDef::CaseInsensitive),
        // Titles read from a return file, in reading order.
        db::TableDef("rt_")
            .workTable()
            .autoinc("CodInt")
            .integer("CodDoctoInt")
            .text("CodDocto", 10)
            .text("NossoNumero", 15)
            .integer("CodCli")
            .date("DtaVencimento")
            .date("DtaEfetiva")
            .money("VlrDocto", 2)
            .money("VlrRecebido", 2)
            .text("CodOcorrencia", 2)
            .text("Carteira", 3)
            .text("TipoCliente", 1)
            .text("MotivoRejeicao", 100)
            .smallint("Status")
            .key({"CodInt"})
            .index("Index_01", {"Status", "CodDocto"}, db::TableDef::CaseInsensitive)
            .index("Index_02", {"DtaVencimento"}, db::TableDef::CaseInsensitive),
    };
}

}  // namespace finance

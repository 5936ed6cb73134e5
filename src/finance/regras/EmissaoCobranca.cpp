/*
 * Turns the run's documents into invoices, receipts and bank numbers, with each pass running in
 * one unit from unidadeEmissao: a transaction of its own, or a mark in the form's transaction when
 * the session says the connection is inside a unit. Invoice emission inserts NF rows and copies
 * items and notes from the run's tables, then stamps the title. Receipt emission stamps titles,
 * and optionally their invoices, with one receipt number per document. Boleto numbering fills
 * blank NossoNumero values from the bank account's counter. Each pass writes its codes back onto
 * the document row, so a later call skips those rows, and on a failure the work is undone and the
 * documents are refreshed.
 */
#include "finance/regras/EmissaoCobranca.h"

#include <QStringList>

#include <functional>

#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/ContadoresBanco.h"
#include "finance/regras/TabelasCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

// The unit's work undone (after a refused commit, its owed undo made now where the engine lets it).
void desfazEmissao(db::Table& docs, db::Connection& conexao, bool propria, db::Connection::Mark marca) {
    // The cancel comes first, so the refresh after the undo does not meet a row still being
    // edited; its failure is logged and swallowed so the undo is still tried.
    try {
        if (docs.State() == db::dsEdit || docs.State() == db::dsInsert)
            docs.Cancel();
    } catch (const db::EngineError&) {
        os::logSwallowed("cancelling a document left in edit by a failed emission");
    }
    // An own transaction is rolled back whole, while inside a form only the work after the mark is
    // undone; the refresh reloads the rows so codes posted by this unit disappear from them.
    try {
        if (propria)
            conexao.Rollback();
        else
            conexao.RollbackToMark(marca);
        docs.Refresh();
    } catch (const db::EngineError&) {
        os::logSwallowed("undoing a failed emission");
    }
}

// One unit on the documents' connection: inside a form's unit (the session says so, never an open transaction)
// a mark in that form's transaction, which the form keeps or undoes; otherwise a transaction of its own, committed
// here. A failure undoes the unit's work and says so; an undo the engine refuses as well (a full disk) is owed
// by the connection, made before anything else is written, and the failure's own words are told.
void unidadeEmissao(common::Sessao& sessao, db::Table& docs, const std::function<void()>& trabalho) {
    db::Connection& conexao = *docs.DatabaseName();
    // Whether the unit is its own is decided by the session, never by whether a transaction is
    // already open.
    const bool propria = !sessao.EmUnidade(conexao);
    db::Connection::Mark marca{};
    if (propria)
        conexao.StartTransaction();
    else
        marca = conexao.SetMark();
    // Commit sits inside the try, so a refused commit undoes the work like any other failure;
    // engine errors are rethrown as AlteracoesDescartadas, and anything else is rethrown
    // unchanged.
    try {
        trabalho();
        if (propria)
            conexao.Commit();
    } catch (const db::EngineError& e) {
        desfazEmissao(docs, conexao, propria, marca);
        throw common::AlteracoesDescartadas(e);
    } catch (...) {
        desfazEmissao(docs, conexao, propria, marca);
        throw;
    }
}

void executaEmissao(db::Query& q, const QVariantMap& valores) {
    // Each map key is used as a parameter name of `q`, so every key must match a parameter in its
    // SQL.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.ParamByName(it.key()) = it.value();
    q.ExecSQL();
}

// Null stays a null QVariant; money keeps its currency type and dates their date type, while every
// other field is passed as text.
QVariant valorEmissao(const db::Field& f) {
    if (f.IsNull())
        return QVariant();
    if (f.DataType() == db::FieldType::Money)
        return QVariant::fromValue(f.AsCurrency());
    if (f.DataType() == db::FieldType::Date)
        return f.AsDate();
    return f.AsString();
}

}  // namespace

std::vector<int> EmiteNotasCobranca(common::Sessao& sessao, TabelasCobranca& tabelas) {
    db::Table& docs = tabelas.TbCobr;
    db::Connection& conexao = *docs.DatabaseName();
    std::vector<int> notas;
    unidadeEmissao(sessao, docs, [&] {
        // Each statement is prepared once and rebound for every document.
        db::Query nota(&conexao), itens(&conexao), obs(&conexao), titulo(&conexao);
        nota.SQL = QStringList{QStringLiteral(
            "insert into NF (CodNFInt, CodNF, CodCli, VlrTotal, RetemContrib, VlrContrib, RetemISS, VlrISS, RetemIR, "
            "VlrIR, VlrDesconto, VlrTxBanco, DtaVencimento, TipoCliente, TipoOrigem, Status, CodUsuario, DtaEmissao, "
            "DtaCad) values (:NFINT, :NF, :CODCLI, :TOTAL, :RETEMCONTRIB, :CONTRIB, :RETEMISS, :ISS, :RETEMIR, :IR, "
            ":DESCONTO, :TAXA, :VENC, :TIPOCLIENTE, :TIPOORIGEM, '0', :USUARIO, :EMISSAO, :DTACAD)")};
        itens.SQL = QStringList{
            QStringLiteral("insert into NFIt (CodNFInt, CodCli, CodPosto, CodExame, VlrUnitario, Qtde, Parcela, TipoOrigem, "
                           "Calcula) select :NFINT, CodCli, CodPosto, CodExame, VlrUnitario, Qtde, Parcela, TipoOrigem, "
                           "Calcula from %1 where CodDoctoInt = :DOC")
                .arg(tabelas.NomeItCobr())};
        obs.SQL = QStringList{QStringLiteral("insert into NFObs (CodNFInt, Obs) select :NFINT, Obs from %1 "
                                             "where CodDoctoInt = :DOC")
                                  .arg(tabelas.NomeCobrObs())};
        titulo.SQL = QStringList{QStringLiteral("update CTAREC set CodNF = :NF where CodDoctoInt = :TITULO")};
        // Today from the session's clock is used for DtaCad and for a document with no emission
        // date.
        const QDate hoje = sessao.Relogio().today();
        for (docs.First(); !docs.Eof(); docs.Next()) {
            const auto f = [&docs](const char* n) -> db::Field& { return docs[QString::fromLatin1(n)]; };
            // Only documents with TipoImpresso "0" that carry a title (CodDoctoIntF) get an
            // invoice.
            if (f("TipoImpresso").AsString() != QLatin1String("0") || f("CodDoctoIntF").IsNull())
                continue;
            // An invoice that already exists is returned but not emitted again, so a repeated call
            // returns the same codes.
            if (!f("CodNFInt").IsNull()) {
                notas.push_back(f("CodNFInt").AsInteger());
                continue;
            }
            // CodNF is the invoice number that is written onto the title; CodNFInt is the key that
            // links NF, NFIt and NFObs.
            const int codNF = common::NroSeqAtual(sessao, QStringLiteral("CodNF"), true);
            const int codNFInt = common::NroSeqAtual(sessao, QStringLiteral("CodNFInt"), true);
            executaEmissao(nota, {{QStringLiteral("NFINT"), codNFInt},
                                  {QStringLiteral("NF"), codNF},
                                  {QStringLiteral("CODCLI"), f("CodCli").AsInteger()},
                                  {QStringLiteral("TOTAL"), valorEmissao(f("VlrTotal"))},
                                  {QStringLiteral("RETEMCONTRIB"), valorEmissao(f("RetemContrib"))},
                                  {QStringLiteral("CONTRIB"), valorEmissao(f("VlrContrib"))},
                                  {QStringLiteral("RETEMISS"), valorEmissao(f("RetemISS"))},
                                  {QStringLiteral("ISS"), valorEmissao(f("VlrISS"))},
                                  {QStringLiteral("RETEMIR"), valorEmissao(f("RetemIR"))},
                                  {QStringLiteral("IR"), valorEmissao(f("VlrIR"))},
                                  {QStringLiteral("DESCONTO"), valorEmissao(f("VlrDesconto"))},
                                  {QStringLiteral("TAXA"), valorEmissao(f("VlrTxBanco"))},
                                  {QStringLiteral("VENC"), valorEmissao(f("DtaVencimento"))},
                                  {QStringLiteral("TIPOCLIENTE"), valorEmissao(f("TipoCliente"))},
                                  {QStringLiteral("TIPOORIGEM"), valorEmissao(f("TipoOrigem"))},
                                  {QStringLiteral("USUARIO"), sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger()},
                                  {QStringLiteral("EMISSAO"), f("DtaEmissao").IsNull() ? hoje : f("DtaEmissao").AsDate()},
                                  {QStringLiteral("DTACAD"), hoje}});
            const int doc = f("CodDoctoInt").AsInteger();
            executaEmissao(itens, {{QStringLiteral("NFINT"), codNFInt}, {QStringLiteral("DOC"), doc}});
            executaEmissao(obs, {{QStringLiteral("NFINT"), codNFInt}, {QStringLiteral("DOC"), doc}});
            executaEmissao(titulo, {{QStringLiteral("NF"), codNF}, {QStringLiteral("TITULO"), f("CodDoctoIntF").AsInteger()}});
            // Writing the codes back to the row is what makes a later pass skip this document; a
            // failed unit's refresh drops them again.
            docs.Edit();
            f("CodNFInt").SetAsInteger(codNFInt);
            f("CodNF").SetAsInteger(codNF);
            docs.Post();
            notas.push_back(codNFInt);
        }
    });
    // The loop leaves the cursor at Eof, so it is moved back to the first document.
    docs.First();
    return notas;
}

// With soSelecionados, only rows whose Selecao is "1" are handled; with comNotas, the row's
// invoice also gets the receipt number.
std::vector<int> EmiteRecibosCobranca(common::Sessao& sessao, TabelasCobranca& tabelas, bool soSelecionados,
                                      bool comNotas) {
    db::Table& docs = tabelas.TbCobr;
    db::Connection& conexao = *docs.DatabaseName();
    std::vector<int> titulos;
    unidadeEmissao(sessao, docs, [&] {
        db::Query titulo(&conexao), nota(&conexao);
        titulo.SQL = QStringList{QStringLiteral("update CTAREC set CodRecibo = :RECIBO where CodDoctoInt = :TITULO")};
        nota.SQL = QStringList{QStringLiteral("update NF set CodRecibo = :RECIBO where CodNFInt = :NFINT")};
        for (docs.First(); !docs.Eof(); docs.Next()) {
            const auto f = [&docs](const char* n) -> db::Field& { return docs[QString::fromLatin1(n)]; };
            if (f("CodDoctoIntF").IsNull())
                continue;
            if (soSelecionados && f("Selecao").AsString() != QLatin1String("1"))
                continue;
            // The title is listed before the existing-receipt check, so the result also holds
            // titles that already had a receipt.
            titulos.push_back(f("CodDoctoIntF").AsInteger());
            if (!f("CodRecibo").IsNull())
                continue;
            // One number is taken per document and shared by its title and, when comNotas is set,
            // its invoice.
            const int recibo = common::NroSeqAtual(sessao, QStringLiteral("CodRecibo"), true);
            executaEmissao(titulo, {{QStringLiteral("RECIBO"), recibo}, {QStringLiteral("TITULO"), f("CodDoctoIntF").AsInteger()}});
            if (comNotas && !f("CodNFInt").IsNull())
                executaEmissao(nota, {{QStringLiteral("RECIBO"), recibo}, {QStringLiteral("NFINT"), f("CodNFInt").AsInteger()}});
            docs.Edit();
            f("CodRecibo").SetAsInteger(recibo);
            docs.Post();
        }
    });
    docs.First();
    return titulos;
}

void NumeraBoletosCobranca(common::Sessao& sessao, TabelasCobranca& tabelas, int codCtaInt,
                           const std::vector<int>& titulos) {
    db::Table& docs = tabelas.TbCobr;
    db::Connection& conexao = *docs.DatabaseName();
    std::vector<int> faltam;
    {
        // A title counts as missing only when its CTAREC row exists and its NossoNumero is blank
        // after trimming; titles with no row are skipped.
        db::Query q(&conexao);
        q.SQL = QStringList{QStringLiteral("select NossoNumero from CTAREC where CodDoctoInt = :COD")};
        for (int titulo : titulos) {
            q.Close();
            q.ParamByName(QStringLiteral("COD")) = titulo;
            q.Open();
            if (!q.Eof() && q[QStringLiteral("NossoNumero")].AsString().trimmed().isEmpty())
                faltam.push_back(titulo);
        }
        q.Close();
    }
    // With nothing to number, no account is read and no unit is opened.
    if (faltam.empty())
        return;
    const QString semNumero = common::u("operação abortada. Falta informar o próximo Nosso Número na Conta Bancária.");
    db::Table conta(&conexao);
    conta.SetTableName(QStringLiteral("CtaBanco"));
    conta.Open();
    // The account must exist and its counter must be above zero before any number is taken.
    if (!conta.Locate(QStringLiteral("CodCtaInt"), {codCtaInt}) || !(conta[QStringLiteral("NossoNumero")].AsFloat() > 0))
        sessao.Msg().MsgAbortaUsuario(semNumero);
    // The current document is remembered because each Locate below moves the cursor; it is
    // restored at the end.
    const QVariant atual = docs[QStringLiteral("CodDoctoInt")].Value();
    unidadeEmissao(sessao, docs, [&] {
        db::Query grava(&conexao);
        grava.SQL = QStringList{QStringLiteral("update CTAREC set NossoNumero = :N where CodDoctoInt = :COD")};
        for (int titulo : faltam) {
            const QString numero = TomaNossoNumero(conta);
            // Another workstation may have cleared the counter since the check.
            if (numero.isEmpty())
                sessao.Msg().MsgAbortaUsuario(semNumero);
            executaEmissao(grava, {{QStringLiteral("N"), numero}, {QStringLiteral("COD"), titulo}});
            // Only a run row that carries the title is updated on the page; the CTAREC update
            // above runs either way.
            if (docs.Locate(QStringLiteral("CodDoctoIntF"), {titulo})) {
                docs.Edit();
                docs[QStringLiteral("NossoNumero")].SetAsString(numero);
                docs.Post();
            }
        }
    });
    docs.Locate(QStringLiteral("CodDoctoInt"), {atual});
}

}  // namespace finance

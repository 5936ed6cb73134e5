/*
 * Moves a title between the payable, receivable and movement tables, each kind of move following a
 * fixed rule that lists the target fields and how each one gets its value from the source row, the
 * user, or the settlement's date and amount. `regraDe` picks the rule and `CamposDoTitulo` builds
 * the target row from it. `EscreveDestino` inserts that row, copies the items and note through
 * `CopiaDetalhes`, and then deletes the source items and note; `TransfereTitulo` also deletes the
 * source title. Every statement runs on the caller's connection with bound values, and the details
 * must be copied before their source rows are deleted.
 */
#include "finance/regras/Transferencias.h"

#include <QStringList>
#include <QVariant>

#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// How one target field gets its value.
enum class Modo {
    Copia,          // the source value as it is (null stays null)
    SeDefinido,     // only a value that is set: an empty text or a null stays out
    SePositivo,     // only a number above 0 (invoice and receipt numbers)
    ZeroSeVazio,    // the source value, 0 when it has none
    Fixo,           // a code of the move itself
    Usuario,        // the user who moves the title
    DataEfetiva,    // the date the money moved
    ValorEfetivo,   // the amount typed in the settlement
    LiquidoPagar,   // a payable's net value: VlrTotal + VlrJuros - VlrDesconto
};

// One target field. When `origem` is null the value is read from a source column of the same name;
// otherwise it is read from `origem`, so `{"CodCliFor", Modo::Copia, "CodCli"}` copies `CodCli`
// into `CodCliFor`. `fixo` is read only in `Modo::Fixo`.
struct Campo {
    const char* destino;
    Modo modo;
    const char* origem = nullptr;  // the target's own name when null
    const char* fixo = nullptr;
};

// A move's rule. Items are copied only when both `itensOrigem` and `itensDestino` are set, while
// both note tables are always read and written.
struct Regra {
    const char* origem;
    const char* destino;
    std::vector<Campo> campos;
    const char* itensOrigem;   // null: the source family has no items
    const char* itensDestino;  // null: the target keeps no items
    const char* notaOrigem;
    const char* notaDestino;
    bool instrucao4;           // the note's slip line travels too (receivables and movements)
};

// Shorthands for fields that keep the same name on both sides.
Campo copia(const char* f) { return {f, Modo::Copia}; }
Campo seDefinido(const char* f) { return {f, Modo::SeDefinido}; }

// The rules are built once, on the first call. Both `MovimentoParaPagar` and any value not listed
// in the switch reach the return after it.
const Regra& regraDe(Transferencia t) {
    static const Regra receberParaMovimento{
        "CTAREC", "CTAMOV",
        {copia("CodDoctoInt"), copia("CodDocto"), copia("Parcela"), {"CodCliFor", Modo::Copia, "CodCli"},
         {"CodNF", Modo::SePositivo}, {"CodRecibo", Modo::SePositivo},
         seDefinido("CodCtaInt"), seDefinido("CodContaGrupo"), seDefinido("CodContaSub"),
         seDefinido("CodCentroCusto"), seDefinido("CodPgto"), seDefinido("Historico"),
         copia("DtaVencimento"), copia("VlrTotal"), copia("RetemContrib"), copia("VlrContrib"), copia("RetemISS"),
         copia("VlrISS"), copia("RetemIR"), copia("VlrIR"), copia("VlrDesconto"), copia("VlrJuros"),
         copia("VlrTxBanco"), seDefinido("DtaRemessa"), seDefinido("DtaEmissao"), copia("NossoNumero"),
         copia("Carteira"), copia("CodOcorrencia"), copia("TipoCliente"), copia("BoletoImpressao"),
         copia("TipoOrigem"), {"Status", Modo::Fixo, nullptr, "0"}, copia("DtaCad"), {"CodUsuario", Modo::Usuario},
         {"DtaEfetiva", Modo::DataEfetiva}, {"VlrEfetivo", Modo::ValorEfetivo}, copia("AnoMesCobranca"),
         copia("DtaIniPeriodo"), copia("DtaFimPeriodo")},
        "CtaRecMv", "CtaMovMv", "CtaRecOb", "CtaMovOb", true};
    // A manual payable settlement takes no items, stores `CodPgto` as 0 when it is null, and fixes
    // the three `Retem` flags at "1".
    static const Regra pagarParaMovimento{
        "CTAPAG", "CTAMOV",
        {copia("CodDoctoInt"), copia("CodDocto"), copia("Parcela"), {"CodCliFor", Modo::Copia, "CodFor"},
         {"CodNF", Modo::SePositivo}, seDefinido("CodCtaInt"), seDefinido("CodContaGrupo"),
         seDefinido("CodContaSub"), seDefinido("CodCentroCusto"), seDefinido("Historico"),
         {"CodPgto", Modo::ZeroSeVazio}, copia("DtaVencimento"), copia("VlrTotal"), copia("VlrDesconto"),
         copia("VlrJuros"), seDefinido("DtaEmissao"), {"RetemContrib", Modo::Fixo, nullptr, "1"},
         {"RetemISS", Modo::Fixo, nullptr, "1"}, {"RetemIR", Modo::Fixo, nullptr, "1"},
         {"TipoOrigem", Modo::Fixo, nullptr, "2"}, {"Status", Modo::Fixo, nullptr, "1"}, copia("DtaCad"),
         {"CodUsuario", Modo::Usuario}, {"DtaEfetiva", Modo::DataEfetiva}, {"VlrEfetivo", Modo::ValorEfetivo}},
        nullptr, nullptr, "CtaPagOb", "CtaMovOb", false};
    // Fields are copied as they are, with none of the blank filtering of the manual rule.
    // `VlrEfetivo` is the net value rather than a typed amount: VlrTotal 100, VlrJuros 5 and
    // VlrDesconto 10 give 95.
    static const Regra pagarParaMovimentoCheque{
        "CTAPAG", "CTAMOV",
        {copia("CodDoctoInt"), copia("CodDocto"), copia("Parcela"), {"CodCliFor", Modo::Copia, "CodFor"},
         copia("CodNF"), copia("CodCtaInt"), copia("CodCentroCusto"), copia("CodContaGrupo"), copia("CodContaSub"),
         copia("CodPgto"), copia("DtaVencimento"), copia("VlrTotal"), copia("VlrDesconto"), copia("VlrJuros"),
         copia("DtaEmissao"), copia("Historico"), {"DtaEfetiva", Modo::DataEfetiva},
         {"VlrEfetivo", Modo::LiquidoPagar}, {"TipoOrigem", Modo::Fixo, nullptr, "2"},
         {"Status", Modo::Fixo, nullptr, "1"}, {"CodUsuario", Modo::Usuario}, copia("DtaCad")},
        nullptr, nullptr, "CtaPagOb", "CtaMovOb", false};
    // A reversal brings every stored field back and reopens the title with `Status` "0".
    static const Regra movimentoParaReceber{
        "CTAMOV", "CTAREC",
        {copia("CodDoctoInt"), copia("CodDocto"), copia("Parcela"), {"CodCli", Modo::Copia, "CodCliFor"},
         copia("CodNF"), copia("CodRecibo"), copia("CodCtaInt"), copia("CodCentroCusto"), copia("CodContaGrupo"),
         copia("CodContaSub"), copia("CodPgto"), copia("DtaEmissao"), copia("DtaVencimento"), copia("VlrTotal"),
         copia("RetemContrib"), copia("VlrContrib"), copia("RetemISS"), copia("VlrISS"), copia("RetemIR"),
         copia("VlrIR"), copia("VlrDesconto"), copia("VlrTxBanco"), copia("VlrJuros"), copia("Carteira"),
         copia("BoletoImpressao"), copia("NossoNumero"), copia("DtaRemessa"), copia("CodOcorrencia"),
         copia("Historico"), copia("TipoCliente"), copia("TipoOrigem"), {"Status", Modo::Fixo, nullptr, "0"},
         {"CodUsuario", Modo::Usuario}, copia("DtaCad"), copia("AnoMesCobranca"), copia("DtaIniPeriodo"),
         copia("DtaFimPeriodo")},
        "CtaMovMv", "CtaRecMv", "CtaMovOb", "CtaRecOb", true};
    // A paid movement came from a payable, which has no items: any item rows go with the movement.
    static const Regra movimentoParaPagar{
        "CTAMOV", "CTAPAG",
        {copia("CodDoctoInt"), copia("CodDocto"), copia("Parcela"), {"CodFor", Modo::Copia, "CodCliFor"},
         copia("CodNF"), copia("CodCtaInt"), copia("CodCentroCusto"), copia("CodContaGrupo"), copia("CodContaSub"),
         copia("CodPgto"), copia("DtaVencimento"), copia("VlrTotal"), copia("VlrDesconto"), copia("VlrJuros"),
         copia("DtaEmissao"), copia("Historico"), {"Status", Modo::Fixo, nullptr, "0"},
         {"CodUsuario", Modo::Usuario}, copia("DtaCad")},
        "CtaMovMv", nullptr, "CtaMovOb", "CtaPagOb", false};
    switch (t) {
    case Transferencia::ReceberParaMovimento: return receberParaMovimento;
    case Transferencia::PagarParaMovimento: return pagarParaMovimento;
    case Transferencia::PagarParaMovimentoCheque: return pagarParaMovimentoCheque;
    case Transferencia::MovimentoParaReceber: return movimentoParaReceber;
    case Transferencia::MovimentoParaPagar: break;
    }
    return movimentoParaPagar;
}

// Returns an empty QVariant for a value that stays out. The caller still inserts that field, so
// the column is written with that empty value.
QVariant valorDe(const Campo& c, const db::DataSet& fonte, int codUsuario, const Efetivacao& e) {
    const QString origem = QString::fromLatin1(c.origem ? c.origem : c.destino);
    switch (c.modo) {
    case Modo::Copia: return fonte[origem].Value();
    case Modo::SeDefinido: {
        const db::Field& f = fonte[origem];
        // The check reads the field as text and trims it, so a value made only of spaces counts as
        // unset.
        if (f.IsNull() || f.AsString().trimmed().isEmpty())
            return {};
        return f.Value();
    }
    case Modo::SePositivo: {
        const db::Field& f = fonte[origem];
        // A `CodNF` of 0 or -1, or a null one, gives an empty value.
        return !f.IsNull() && f.AsInteger() > 0 ? f.Value() : QVariant();
    }
    case Modo::ZeroSeVazio: return fonte[origem].IsNull() ? QVariant(0) : fonte[origem].Value();
    // Every fixed value is text, including `Status`.
    case Modo::Fixo: return QString::fromLatin1(c.fixo);
    case Modo::Usuario: return codUsuario;
    // The default `Efetivacao` holds an invalid date, so `DtaEfetiva` stays empty unless the
    // caller gives one.
    case Modo::DataEfetiva: return e.data.isValid() ? QVariant(e.data) : QVariant();
    case Modo::ValorEfetivo: return QVariant::fromValue(e.valor);
    // The net value is read from these column names no matter what `c.origem` holds.
    case Modo::LiquidoPagar:
        return QVariant::fromValue(fonte["VlrTotal"].AsCurrency() + fonte["VlrJuros"].AsCurrency() -
                                   fonte["VlrDesconto"].AsCurrency());
    }
    return {};
}

// Each call opens its own query and binds one parameter for each key of `params`.
void executa(db::Connection& conexao, const QString& sql, const QVariantMap& params) {
    db::Query q(&conexao);
    q.SQL << sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()) = it.value();
    q.ExecSQL();
}

// Inserts one row of `campos` (program names only; every value bound).
void insere(db::Connection& conexao, const QString& tabela, const QVariantMap& campos) {
    QStringList nomes, marcas;
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        nomes << it.key();
        marcas << ':' + it.key();
    }
    executa(conexao, "insert into " + tabela + " (" + nomes.join(", ") + ") values (" + marcas.join(", ") + ")",
            campos);
}

void abre(db::Query& q, const QString& tabela, int codDoctoInt) {
    q.SQL << "select * from " + tabela + " where CodDoctoInt = :CodDoctoInt";
    q.ParamByName(QStringLiteral("CodDoctoInt")) = codDoctoInt;
    q.Open();
}

// The item columns copied, which carry the same names in both item tables.
const char* const kItem[] = {"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "VlrUnitario",
                             "Qtde", "Parcela", "TipoOrigem", "Calcula"};

}  // namespace

QString TabelaOrigem(Transferencia regra) { return QString::fromLatin1(regraDe(regra).origem); }
QString TabelaDestino(Transferencia regra) { return QString::fromLatin1(regraDe(regra).destino); }

// The row is keyed by target name. A target named twice in a rule would keep only its last value,
// since `insert` replaces.
QVariantMap CamposDoTitulo(Transferencia t, const db::DataSet& fonte, int codUsuario, const Efetivacao& efetivacao) {
    QVariantMap linha;
    for (const Campo& c : regraDe(t).campos)
        linha.insert(QString::fromLatin1(c.destino), valorDe(c, fonte, codUsuario, efetivacao));
    return linha;
}

// The move `MovimentoParaPagar` names items at its source but not at its target, so its items are
// not copied here, and `EscreveDestino` deletes them.
void CopiaDetalhes(db::Connection& conexao, Transferencia t, int codDoctoInt) {
    const Regra& r = regraDe(t);
    if (r.itensOrigem && r.itensDestino) {
        db::Query itens(&conexao);
        abre(itens, QString::fromLatin1(r.itensOrigem), codDoctoInt);
        for (itens.First(); !itens.Eof(); itens.Next()) {
            QVariantMap item;
            for (const char* f : kItem)
                item.insert(QString::fromLatin1(f), itens[QString::fromLatin1(f)].Value());
            insere(conexao, QString::fromLatin1(r.itensDestino), item);
        }
    }
    db::Query nota(&conexao);
    abre(nota, QString::fromLatin1(r.notaOrigem), codDoctoInt);
    // Only the note's current row is copied, as one row for each document. `Instrucao4` goes along
    // only for the receivable and movement rules.
    if (!nota.IsEmpty()) {
        QVariantMap obs{{QStringLiteral("CodDoctoInt"), codDoctoInt}, {QStringLiteral("Obs"), nota["Obs"].Value()}};
        if (r.instrucao4)
            obs.insert(QStringLiteral("Instrucao4"), nota["Instrucao4"].Value());
        insere(conexao, QString::fromLatin1(r.notaDestino), obs);
    }
}

// Nothing is written when the source title is missing, because the error is thrown before the
// first insert. The source title row itself is left in place.
void EscreveDestino(db::Connection& conexao, Transferencia t, int codDoctoInt, int codUsuario,
                    const Efetivacao& efetivacao) {
    const Regra& r = regraDe(t);
    {
        db::Query titulo(&conexao);
        abre(titulo, QString::fromLatin1(r.origem), codDoctoInt);
        if (titulo.IsEmpty())
            throw db::EngineError(QStringLiteral("operação abortada. O Título %1 não foi encontrado.").arg(codDoctoInt),
                                  db::EngineError::Kind::NotFound);
        insere(conexao, QString::fromLatin1(r.destino), CamposDoTitulo(t, titulo, codUsuario, efetivacao));
    }
    CopiaDetalhes(conexao, t, codDoctoInt);
    const QVariantMap chave{{QStringLiteral("CodDoctoInt"), codDoctoInt}};
    // The payable rules have no item table, so a null name is skipped.
    for (const char* tabela : {r.itensOrigem, r.notaOrigem}) {
        if (tabela)
            executa(conexao, "delete from " + QString::fromLatin1(tabela) + " where CodDoctoInt = :CodDoctoInt", chave);
    }
}

void TransfereTitulo(db::Connection& conexao, Transferencia t, int codDoctoInt, int codUsuario,
                     const Efetivacao& efetivacao) {
    // The source title is deleted only after the target row and its details exist, and after the
    // source details are gone.
    EscreveDestino(conexao, t, codDoctoInt, codUsuario, efetivacao);
    executa(conexao, "delete from " + TabelaOrigem(t) + " where CodDoctoInt = :CodDoctoInt",
            {{QStringLiteral("CodDoctoInt"), codDoctoInt}});
}

}  // namespace finance

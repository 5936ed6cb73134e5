/*
 * Decides whether a cheque may settle its accounts-payable titles and words the refusals. Each
 * query joins the cheque links (CHEQTITU) to CHEQUES, to the open titles (CTAPAG) or to the
 * settled ones (CTAMOV). `TitulosDoCheque` lists a cheque's titles, and `TituloNaoPagavel` gives
 * the reason one cannot be paid. `RecusaCompensacaoDoCheque` gathers both into
 * `RecusaCompensacao`, which builds the message. Across these functions an empty string means no
 * objection.
 */
#include "finance/regras/TitulosCheque.h"

#include <QDate>

#include "common/PrincCalculos.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

using common::u;

// The first row `sql` answers (its one column as text), or empty.
QString primeiroTitulosCheque(db::Connection& conexao, const QString& sql, const QVariantMap& parametros) {
    // Each entry of `parametros` is bound by name; the result is the first column of the first
    // row, or empty when no row comes back.
    db::Query q(&conexao);
    q.SQL << sql;
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        q.ParamByName(p.key()) = p.value();
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields().value(0)->AsString();
}

// "o Título "<number> Venc.<due date>"", as the cheque's messages name a title.
QString nomeTitulo(const db::DataSet& titulo) { return u("o Título ") + TituloCitado(titulo); }

// A reason of `TituloNaoPagavel` as a sentence of a longer message.
QString frase(const QString& motivo) {
    // Capitalises and closes a reason, e.g. "o título x já foi baixado" becomes "O título x já foi
    // baixado."
    QString f = motivo.trimmed();
    if (!f.isEmpty())
        f[0] = f[0].toUpper();
    return f.endsWith(QLatin1Char('.')) ? f : f + QLatin1Char('.');
}

// The first cheque linking the title whose status and settlement answer `condicao`.
QString chequeQueLiquida(db::Connection& conexao, int codDoctoInt, const QString& condicao) {
    // `condicao` goes into the where clause in parentheses; ordering by cheque number returns the
    // lowest number among the matches.
    return primeiroTitulosCheque(
        conexao,
        QStringLiteral("select CHEQUES.NROCHEQUE from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = "
                       "CHEQTITU.CODCHEQUEINT where CHEQTITU.CODDOCTOINT = :TITULO and (%1) "
                       "order by CHEQUES.NROCHEQUE")
            .arg(condicao),
        {{QStringLiteral("TITULO"), codDoctoInt}});
}

// The value the cheque counted for a title, in the `VLRLIQUIDO` column of `q`'s current row, when it kept one.
std::optional<db::Currency> contadoNaLinha(const db::DataSet& q) {
    // A null `VLRLIQUIDO` gives nullopt, meaning the link kept no counted value.
    const db::Field& f = q[QStringLiteral("VLRLIQUIDO")];
    return f.IsNull() ? std::nullopt : std::optional(f.AsCurrency());
}

// "<amount> a mais" / "<amount> a menos": how far `valor` is from `referencia`.
QString aMaisOuMenos(db::Currency valor, db::Currency referencia) {
    // Equal values fall into the "a menos" branch, but callers here only pass values that differ;
    // e.g. 120 against 100 gives "20 a mais", written with two decimals.
    return valor > referencia ? u("%1 a mais").arg((valor - referencia).toString(2))
                              : u("%1 a menos").arg((referencia - valor).toString(2));
}

// Besides its `Baixa` "0", what makes the cheque of the current row of CHEQUES settle its titles at its compensation.
// An issue by this program leaves "0" only on a cheque issued to settle then (BaixaDoChequeEmitido) and keeps the
// value it counted with each link, so for such a cheque "0" alone decides: a setting changed after the issue moves
// nothing. A cheque of an earlier version kept neither, and still follows the folder's setting as it is now.
const char* const kNaCompensacaoAlemDaBaixa =
    "(exists (select 1 from CHEQTITU CONTADO where CONTADO.CODCHEQUEINT = CHEQUES.CODCHEQUEINT and "
    "CONTADO.VLRLIQUIDO is not null) or exists (select 1 from PSYSTEM where CHEQUEBAIXA = '2'))";

// An issued cheque that settles its titles at its compensation.
QString liquidaNaCompensacao() {
    // Issued (`STATUS` '1'), `BAIXA` '0', and the extra condition shared with
    // `LiquidaNaCompensacao`.
    return QStringLiteral("CHEQUES.STATUS = '1' and CHEQUES.BAIXA = '0' and %1")
        .arg(QLatin1String(kNaCompensacaoAlemDaBaixa));
}

}  // namespace

QString ChequeQueImpedeBaixaManual(db::Connection& conexao, int codDoctoInt) {
    // A cheque with `STATUS` '0', or one that will settle at compensation, blocks a manual
    // settlement; its number comes back, or empty when there is none.
    return chequeQueLiquida(conexao, codDoctoInt,
                            QStringLiteral("CHEQUES.STATUS = '0' or (%1)").arg(liquidaNaCompensacao()));
}

QString BaixaDoChequeEmitido(const QString& baixa, const QString& chequeBaixa) {
    // Gives "0" only when `baixa` is "0" and the setting is "2"; e.g. "0" with "1" gives "1".
    return baixa == QLatin1String("0") && chequeBaixa == QLatin1String("2") ? QStringLiteral("0")
                                                                           : QStringLiteral("1");
}

bool LiquidaNaCompensacao(db::Connection& conexao, int codChequeInt, const QString& baixa) {
    // Any `baixa` other than "0" never settles; otherwise a row returned for this cheque means the
    // extra condition holds.
    if (baixa != QLatin1String("0"))
        return false;
    return !primeiroTitulosCheque(conexao,
                                  QStringLiteral("select CHEQUES.CODCHEQUEINT from CHEQUES where CHEQUES.CODCHEQUEINT = "
                                                 ":CHEQUE and %1")
                                      .arg(QLatin1String(kNaCompensacaoAlemDaBaixa)),
                                  {{QStringLiteral("CHEQUE"), codChequeInt}})
                .isEmpty();
}

std::optional<ChequeDoTitulo> ChequeQueLiquidaNaCompensacao(db::Connection& conexao, int codDoctoInt) {
    db::Query q(&conexao);
    // Takes the lowest-numbered cheque among those that settle at compensation, with the value its
    // link counted, if any.
    q.SQL << QStringLiteral("select CHEQUES.CODCHEQUEINT, CHEQUES.NROCHEQUE, CHEQUES.VLRCHEQUE, CHEQTITU.VLRLIQUIDO "
                            "from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = CHEQTITU.CODCHEQUEINT where "
                            "CHEQTITU.CODDOCTOINT = :TITULO and (%1) order by CHEQUES.NROCHEQUE")
                 .arg(liquidaNaCompensacao());
    q.ParamByName(QStringLiteral("TITULO")) = codDoctoInt;
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return ChequeDoTitulo{q[QStringLiteral("CODCHEQUEINT")].AsInteger(), q[QStringLiteral("NROCHEQUE")].AsString(),
                          q[QStringLiteral("VLRCHEQUE")].AsCurrency(), contadoNaLinha(q)};
}

bool VoltaAoContado(db::Currency contado, db::Currency antes, db::Currency depois) {
    // True only on a change back to the counted value: counted 100, 90 before and 100 after gives
    // true; 100 before gives false.
    return antes != contado && depois == contado;
}

bool AproximaDoCheque(db::Currency valorCheque, db::Currency totalTitulos, db::Currency antes, db::Currency depois) {
    // Compares the total's distance from the cheque after `antes` is swapped for `depois`: cheque
    // 500, total 480, 80 becoming 100 gives 500, distance 0 < 20, so true.
    const auto distancia = [valorCheque](db::Currency total) {
        return total > valorCheque ? total - valorCheque : valorCheque - total;
    };
    return distancia(totalTitulos - antes + depois) < distancia(totalTitulos);
}

QString RecusaCompensacao(db::Currency valorCheque, const QList<TituloAberto>& abertos, const QStringList& fora,
                          bool outroCheque) {
    // With no open title and no other cheque, no refusal is returned, whatever `fora` holds.
    if (abertos.isEmpty() && !outroCheque)
        return {};
    db::Currency total(0);
    QStringList valores;
    QStringList alterados;
    // Stays true only while every open title kept a counted value; an empty list leaves it true.
    bool contados = true;
    for (const TituloAberto& t : abertos) {
        total += t.liquido;
        valores << t.nome + QLatin1Char(' ') + t.liquido.toString(2);
        contados = contados && t.contado.has_value();
        if (t.contado && *t.contado != t.liquido)
            alterados << u("O valor líquido do Título %1 passou de %2, o que o cheque pagou, a %3: %4.")
                             .arg(t.nome, t.contado->toString(2), t.liquido.toString(2),
                                  aMaisOuMenos(t.liquido, *t.contado));
    }
    // Title by title where the cheque kept what it counted; its total alone where it did not (an earlier version's).
    if (!contados)
        alterados.clear();
    // No reason, no changed title and a matching total: no refusal.
    if (fora.isEmpty() && alterados.isEmpty() && total == valorCheque)
        return {};
    QStringList partes{
        u("operação abortada. O cheque de %1 não pode baixar os seus Títulos.").arg(valorCheque.toString(2))};
    for (const QString& motivo : fora)
        partes << frase(motivo);
    partes << alterados;
    // Without what each title counted, or with every one as counted and still another total, only the total tells.
    if (total != valorCheque && (!contados || (fora.isEmpty() && alterados.isEmpty())))
        partes << u("Os Títulos em aberto somam %1, %2 que o cheque: %3.")
                      .arg(total.toString(2), aMaisOuMenos(total, valorCheque), valores.join(QStringLiteral("; ")));
    // The closing advice follows the first case that applies: a title already out of the open
    // titles, then several changed titles, then one.
    if (!fora.isEmpty())
        partes << u("Estorne em Movimento Financeiro o Título já baixado, ou cancele o cheque.");
    else if (alterados.size() > 1)
        partes << u("Volte em Contas a Pagar o valor de cada Título alterado ao que o cheque pagou, ou cancele o "
                    "cheque.");
    else
        partes << u("Volte em Contas a Pagar o valor do Título alterado ao que o cheque pagou, ou cancele o cheque.");
    return partes.join(QLatin1Char(' '));
}

QString RecusaCompensacaoDoCheque(db::Connection& conexao, int codChequeInt, db::Currency valorCheque) {
    QList<TituloAberto> abertos;
    QStringList fora;
    // One query serves every title: `CHEQUE` is bound once, and `TITULO` is rebound between
    // `Close` and `Open`.
    db::Query titulo(&conexao);
    titulo.SQL << QStringLiteral("select P.CODDOCTO, P.DTAVENCIMENTO, P.VLRTOTAL, P.VLRJUROS, P.VLRDESCONTO, "
                                 "C.VLRLIQUIDO from CTAPAG P join CHEQTITU C on C.CODDOCTOINT = P.CODDOCTOINT and "
                                 "C.CODCHEQUEINT = :CHEQUE where P.CODDOCTOINT = :TITULO");
    titulo.ParamByName(QStringLiteral("CHEQUE")) = codChequeInt;
    bool outroCheque = false;
    // Titles come in `TitulosDoCheque` order; one with a reason goes to `fora`, and if it is also
    // linked to another issued cheque it sets `outroCheque`; an open one is read with the value
    // its link counted.
    for (const int cod : TitulosDoCheque(conexao, codChequeInt)) {
        const QString motivo = TituloNaoPagavel(conexao, codChequeInt, cod);
        if (!motivo.isEmpty()) {
            fora << motivo;
            outroCheque = outroCheque || !OutroChequeDoTitulo(conexao, codChequeInt, cod).isEmpty();
            continue;
        }
        titulo.Close();
        titulo.ParamByName(QStringLiteral("TITULO")) = cod;
        titulo.Open();
        abertos << TituloAberto{TituloCitado(titulo), LiquidoPagar(titulo), contadoNaLinha(titulo)};
    }
    return RecusaCompensacao(valorCheque, abertos, fora, outroCheque);
}

std::optional<db::Currency> LiquidoContado(db::Connection& conexao, int codChequeInt, int codDoctoInt) {
    db::Query q(&conexao);
    q.SQL << QStringLiteral("select VLRLIQUIDO from CHEQTITU where CODCHEQUEINT = :CHEQUE and CODDOCTOINT = :TITULO");
    q.ParamByName(QStringLiteral("CHEQUE")) = codChequeInt;
    q.ParamByName(QStringLiteral("TITULO")) = codDoctoInt;
    q.Open();
    // nullopt covers both a missing link and a link with no counted value.
    return q.IsEmpty() ? std::nullopt : contadoNaLinha(q);
}

QString TituloCitado(const db::DataSet& titulo) {
    // E.g. `"<CODDOCTO> Venc.<dd/MM/yyyy>"`, quotes included.
    return u("\"") + titulo[QStringLiteral("CODDOCTO")].AsString() + u(" Venc.") +
           titulo[QStringLiteral("DTAVENCIMENTO")].AsDate().toString(QStringLiteral("dd/MM/yyyy")) + u("\"");
}

QString DiferencaValorCheque(db::Currency valorCheque, db::Currency totalTitulos) {
    // Empty when the values match; otherwise the message shows both with two decimals.
    if (valorCheque == totalTitulos)
        return {};
    return u("operação abortada. O valor do cheque (%1) difere do total dos títulos (%2): selecione os títulos "
             "novamente.")
        .arg(valorCheque.toString(2), totalTitulos.toString(2));
}

db::Currency LiquidoPagar(const db::DataSet& titulo) {
    // The net is worked out by `common::ValorLiquidoPagar` from the total, interest and discount.
    return common::ValorLiquidoPagar(titulo[QStringLiteral("VLRTOTAL")].AsCurrency(),
                                     titulo[QStringLiteral("VLRJUROS")].AsCurrency(),
                                     titulo[QStringLiteral("VLRDESCONTO")].AsCurrency());
}

db::Currency TotalTitulosAbertosDoCheque(db::Connection& conexao, int codChequeInt) {
    db::Query q(&conexao);
    // The join keeps only links whose title is still in CTAPAG, so settled or missing titles add
    // nothing; no link gives zero.
    q.SQL << QStringLiteral(
        "select P.VLRTOTAL, P.VLRJUROS, P.VLRDESCONTO from CHEQTITU C join CTAPAG P on P.CODDOCTOINT = C.CODDOCTOINT "
        "where C.CODCHEQUEINT = :CHEQUE");
    q.ParamByName(QStringLiteral("CHEQUE")) = codChequeInt;
    q.Open();
    db::Currency total(0);
    for (q.First(); !q.Eof(); q.Next())
        total += LiquidoPagar(q);
    return total;
}

int TitulosBaixadosDoCheque(db::Connection& conexao, int codChequeInt) {
    // `count(*)` always returns one row, so this is the number of linked titles found in CTAMOV,
    // zero included.
    return primeiroTitulosCheque(conexao,
                                 QStringLiteral("select count(*) from CHEQTITU join CTAMOV on CTAMOV.CODDOCTOINT = "
                                                "CHEQTITU.CODDOCTOINT where CHEQTITU.CODCHEQUEINT = :CHEQUE"),
                                 {{QStringLiteral("CHEQUE"), codChequeInt}})
        .toInt();
}

QString OutroChequeDoTitulo(db::Connection& conexao, int codChequeInt, int codDoctoInt) {
    // Only cheques with `STATUS` '1' or '4' other than this one count; the lowest internal
    // number's cheque number is returned.
    return primeiroTitulosCheque(
        conexao,
        QStringLiteral("select CHEQUES.NROCHEQUE from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = "
                       "CHEQTITU.CODCHEQUEINT where CHEQTITU.CODDOCTOINT = :TITULO and CHEQUES.STATUS in ('1', '4') "
                       "and CHEQUES.CODCHEQUEINT <> :CHEQUE order by CHEQUES.CODCHEQUEINT"),
        {{QStringLiteral("TITULO"), codDoctoInt}, {QStringLiteral("CHEQUE"), codChequeInt}});
}

QString TituloNaoPagavel(db::Connection& conexao, int codChequeInt, int codDoctoInt) {
    // The checks run in order: missing from both tables, paid by another cheque, then settled.
    // Sorting by `ABERTO` desc reads a title present in both tables as open.
    const QString outro = OutroChequeDoTitulo(conexao, codChequeInt, codDoctoInt);
    db::Query titulo(&conexao);
    titulo.SQL << QStringLiteral(
        "select CODDOCTO, DTAVENCIMENTO, 1 as ABERTO from CTAPAG where CODDOCTOINT = :TITULO "
        "union all select CODDOCTO, DTAVENCIMENTO, 0 as ABERTO from CTAMOV where CODDOCTOINT = :TITULO "
        "order by ABERTO desc");
    titulo.ParamByName(QStringLiteral("TITULO")) = codDoctoInt;
    titulo.Open();
    if (titulo.IsEmpty())
        return u("o Título de número interno %1 não existe mais no Contas a Pagar.").arg(codDoctoInt);
    if (!outro.isEmpty())
        return nomeTitulo(titulo) + u(" já foi pago com o Cheque Número ") + outro;
    if (titulo[QStringLiteral("ABERTO")].AsInteger() == 0)
        return nomeTitulo(titulo) + u(" já foi baixado.");
    return {};
}

QList<int> TitulosDoCheque(db::Connection& conexao, int codChequeInt) {
    db::Query q(&conexao);
    // `FORA` is 1 for a link whose title is in neither table, so those come last; the rest are
    // sorted by due date, CTAPAG's first through coalesce, then by internal number.
    q.SQL << QStringLiteral(
        "select C.CODDOCTOINT, coalesce(P.DTAVENCIMENTO, M.DTAVENCIMENTO) as VENCIMENTO, "
        "case when P.CODDOCTOINT is null and M.CODDOCTOINT is null then 1 else 0 end as FORA "
        "from CHEQTITU C left join CTAPAG P on P.CODDOCTOINT = C.CODDOCTOINT "
        "left join CTAMOV M on M.CODDOCTOINT = C.CODDOCTOINT "
        "where C.CODCHEQUEINT = :CHEQUE order by FORA, VENCIMENTO, C.CODDOCTOINT");
    q.ParamByName(QStringLiteral("CHEQUE")) = codChequeInt;
    q.Open();
    QList<int> titulos;
    for (q.First(); !q.Eof(); q.Next())
        titulos << q[QStringLiteral("CODDOCTOINT")].AsInteger();
    return titulos;
}

QStringList TitulosNaoPagaveis(db::Connection& conexao, int codChequeInt) {
    // Reasons come in `TitulosDoCheque` order; the list is empty when every title can be paid.
    QStringList motivos;
    for (const int titulo : TitulosDoCheque(conexao, codChequeInt)) {
        const QString motivo = TituloNaoPagavel(conexao, codChequeInt, titulo);
        if (!motivo.isEmpty())
            motivos << motivo;
    }
    return motivos;
}

}  // namespace finance

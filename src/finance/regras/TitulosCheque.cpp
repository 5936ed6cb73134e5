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
    db::Query q(&conexao);
    q.SQL << sql;
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        q.ParamByName(p.key()) = p.value();
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields().value(0)->AsString();
}

// "o Título "<number> Venc.<due date>"", as the cheque's messages name a title.
QString nomeTitulo(const db::DataSet& titulo) {
    return u("o Título \"") + titulo[QStringLiteral("CODDOCTO")].AsString() + u(" Venc.") +
           titulo[QStringLiteral("DTAVENCIMENTO")].AsDate().toString(QStringLiteral("dd/MM/yyyy")) + u("\"");
}

// The first cheque linking the title whose status and settlement answer `condicao`.
QString chequeQueLiquida(db::Connection& conexao, int codDoctoInt, const QString& condicao) {
    return primeiroTitulosCheque(
        conexao,
        QStringLiteral("select CHEQUES.NROCHEQUE from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = "
                       "CHEQTITU.CODCHEQUEINT where CHEQTITU.CODDOCTOINT = :TITULO and (%1) "
                       "order by CHEQUES.NROCHEQUE")
            .arg(condicao),
        {{QStringLiteral("TITULO"), codDoctoInt}});
}

// An issued cheque that settles its titles at its compensation, as the folder is set now.
const char* const kLiquidaNaCompensacao =
    "CHEQUES.STATUS = '1' and CHEQUES.BAIXA = '0' and exists (select 1 from PSYSTEM where CHEQUEBAIXA = '2')";

}  // namespace

QString ChequeQueImpedeBaixaManual(db::Connection& conexao, int codDoctoInt) {
    return chequeQueLiquida(conexao, codDoctoInt,
                            QStringLiteral("CHEQUES.STATUS = '0' or (%1)").arg(QLatin1String(kLiquidaNaCompensacao)));
}

QString ChequeQueLiquidaNaCompensacao(db::Connection& conexao, int codDoctoInt) {
    return chequeQueLiquida(conexao, codDoctoInt, QLatin1String(kLiquidaNaCompensacao));
}

QString DiferencaValorCheque(db::Currency valorCheque, db::Currency totalTitulos) {
    if (valorCheque == totalTitulos)
        return {};
    return u("operação abortada. O valor do cheque (%1) difere do total dos títulos (%2): selecione os títulos "
             "novamente.")
        .arg(valorCheque.toString(2), totalTitulos.toString(2));
}

db::Currency LiquidoPagar(const db::DataSet& titulo) {
    return common::ValorLiquidoPagar(titulo[QStringLiteral("VLRTOTAL")].AsCurrency(),
                                     titulo[QStringLiteral("VLRJUROS")].AsCurrency(),
                                     titulo[QStringLiteral("VLRDESCONTO")].AsCurrency());
}

db::Currency TotalTitulosAbertosDoCheque(db::Connection& conexao, int codChequeInt) {
    db::Query q(&conexao);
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
    return primeiroTitulosCheque(conexao,
                                 QStringLiteral("select count(*) from CHEQTITU join CTAMOV on CTAMOV.CODDOCTOINT = "
                                                "CHEQTITU.CODDOCTOINT where CHEQTITU.CODCHEQUEINT = :CHEQUE"),
                                 {{QStringLiteral("CHEQUE"), codChequeInt}})
        .toInt();
}

QString TituloNaoPagavel(db::Connection& conexao, int codChequeInt, int codDoctoInt) {
    const QString outro = primeiroTitulosCheque(
        conexao,
        QStringLiteral("select CHEQUES.NROCHEQUE from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = "
                       "CHEQTITU.CODCHEQUEINT where CHEQTITU.CODDOCTOINT = :TITULO and CHEQUES.STATUS in ('1', '4') "
                       "and CHEQUES.CODCHEQUEINT <> :CHEQUE order by CHEQUES.CODCHEQUEINT"),
        {{QStringLiteral("TITULO"), codDoctoInt}, {QStringLiteral("CHEQUE"), codChequeInt}});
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
    QStringList motivos;
    for (const int titulo : TitulosDoCheque(conexao, codChequeInt)) {
        const QString motivo = TituloNaoPagavel(conexao, codChequeInt, titulo);
        if (!motivo.isEmpty())
            motivos << motivo;
    }
    return motivos;
}

}  // namespace finance

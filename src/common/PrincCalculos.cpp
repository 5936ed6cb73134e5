/*
 * Holds the fixed code-to-name lists and the arithmetic and text rules behind the main tables'
 * calculated fields. Each function depends only on its arguments or on static lists built once.
 */
#include "common/PrincCalculos.h"

namespace common {

namespace {

// Code "n" names the item at n - base; anything else names nothing.
QString nomeDaLista(const QStringList& lista, const QString& codigo, int base) {
    // The code is trimmed and must be an integer whose position n - base falls inside the list.
    // With base 0, cheque status "2" gives "Cancelado". With base 1, exam type "1" gives
    // "Admissional". Exam type "7", "abc" or an empty code gives an empty string.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok || n - base < 0 || n - base >= lista.size())
        return {};
    return lista.at(n - base);
}

}  // namespace

const QStringList& TiposExameOcupacional() {
    // A function-local static is built on its first call. The index of each name is its code minus
    // the caller's base.
    static const QStringList nomes = {
        QStringLiteral("Admissional"),         QStringLiteral("Demissional"),
        QString::fromUtf8("Mudança de Função"), QString::fromUtf8("Periódico"),
        QStringLiteral("Retorno ao Trabalho"), QString::fromUtf8("Avaliação Médica"),
    };
    return nomes;
}

const QStringList& StatusCheque() {
    static const QStringList nomes = {
        QString::fromUtf8("Não Emitido"), QStringLiteral("Emitido"),   QStringLiteral("Cancelado"),
        QStringLiteral("Sustado"),        QStringLiteral("Compensado"),
    };
    return nomes;
}

db::Currency ValorLiquidoReceber(db::Currency total, db::Currency taxaBanco, db::Currency juros,
                                 db::Currency contribuicao, db::Currency iss, db::Currency ir,
                                 db::Currency desconto) {
    // For example, total 100, bank fee 2, interest 3, contribution 1, ISS 5, IR 1.5 and discount 0
    // give 105 - 7.5 = 97.5.
    return total + taxaBanco + juros - (contribuicao + iss + ir + desconto);
}

db::Currency ValorLiquidoPagar(db::Currency total, db::Currency juros, db::Currency desconto) {
    // For example, total 100, interest 3 and discount 10 give 93.
    return total + juros - desconto;
}

QString DescricaoStatusMovimento(const QString& status) {
    // Only the exact text "0" matches; " 0" or an empty status reads as debit.
    return status == QLatin1String("0") ? QString::fromUtf8("Crédito") : QString::fromUtf8("Débito ");
}

QString DescricaoContaBanco(const QString& bancoNome, const QString& agencia, const QString& agenciaDigito,
                            const QString& conta, const QString& contaDigito) {
    // For example, ("BANCO X", "1234", "", "998", "7") gives "BANCO X Ag.: 1234 Cta.: 998-7".
    QString texto = bancoNome + QStringLiteral(" Ag.: ") + agencia;
    if (!agenciaDigito.isEmpty())
        texto += QLatin1Char('-') + agenciaDigito;
    texto += QStringLiteral(" Cta.: ") + conta;
    if (!contaDigito.isEmpty())
        texto += QLatin1Char('-') + contaDigito;
    return texto;
}

QString DescricaoStatusCheque(const QString& status) { return nomeDaLista(StatusCheque(), status, 0); }

QString DescricaoTipoExame(const QString& tipo) { return nomeDaLista(TiposExameOcupacional(), tipo, 1); }

QString DescricaoSexoCID(const QString& restricao) {
    // The match is exact, so an empty or unknown restriction falls to "Homens".
    if (restricao == QLatin1String("5"))
        return QStringLiteral("Ambos");
    if (restricao == QLatin1String("3"))
        return QStringLiteral("Mulheres");
    return QStringLiteral("Homens");
}

QString DescricaoTipoAbsenteismo(const QString& tipo) {
    // The comparison is exact, so an empty or any other code gives "Assistencial".
    return tipo == QLatin1String("0") ? QStringLiteral("Vovezedezir") : QStringLiteral("Assistencial");
}

}  // namespace common

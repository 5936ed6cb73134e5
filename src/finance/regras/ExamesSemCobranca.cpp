/*
 * Counts the exams a never-billed company has from before the first day of each exam step its
 * first bill covers. It uses the contract rules the run uses to choose which exams it bills, and
 * phrases the review-page notice about them. Each step's query adds its count to one shared result
 * and widens its earliest and latest dates. A step without days, or one the contract does not
 * bill, adds nothing.
 */
#include "finance/regras/ExamesSemCobranca.h"

#include <QVariantList>

#include "common/Utf8.h"
#include "finance/regras/ContratoCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace finance {

namespace {

// The occupational exam kinds (TipoExVovezedezir) the contract bills, as the run's occupational lines take them: each
// of "1" to "5" when the contract bills per exam or its box says so, the medical evaluations ("6") when priced.
QStringList tiposOcupacionaisCobrados(const ContratoCobranca& c) {
    // With TipoContrato "1" every occupational kind is billed. Otherwise each box holding "0"
    // bills its kind: box i maps to kind i+1, so CobrExAd gives "1" and CobrExRT gives "5".
    const bool porExame = c.TipoContrato == QLatin1String("1");
    const QString* caixas[] = {&c.CobrExAd, &c.CobrExDe, &c.CobrExMF, &c.CobrExPe, &c.CobrExRT};
    QStringList r;
    for (int i = 0; i < 5; ++i)
        if (porExame || *caixas[i] == QLatin1String("0"))
            r << QString::number(i + 1);
    // Kind "6" joins only when VlrAvaliacao exceeds a default-constructed Currency.
    if (db::Currency() < c.VlrAvaliacao)
        r << QStringLiteral("6");
    return r;
}

// min and max over no rows are NULL; they become invalid dates, which the merge skips.
QDate dataContada(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

}  // namespace

std::optional<ExamesAntes> ExamesAntesDaPrimeira(db::Connection& conexao, const ContratoCobranca& c,
                                                const DiasPorPasso& dias) {
    ExamesAntes r;
    // Each query answers one row: the count, then the earliest and latest day. A count of zero or
    // less returns before touching `r`, so an empty step never sets dates.
    const auto soma = [&](const QString& sql, const QVariantList& params) {
        conexao.open();
        const QVariantList l = conexao.database().select(sql, params).rows.value(0);
        const int n = l.value(0).toInt();
        if (n <= 0)
            return;
        r.quantidade += n;
        const QDate primeiro = dataContada(l.value(1)), ultimo = dataContada(l.value(2));
        // Merging example: a first step with 10/02 to 15/03 and a second with 05/01 to 20/02 give
        // 05/01 to 15/03.
        if (primeiro.isValid() && (!r.primeiro.isValid() || primeiro < r.primeiro))
            r.primeiro = primeiro;
        if (ultimo.isValid() && (!r.ultimo.isValid() || r.ultimo < ultimo))
            r.ultimo = ultimo;
    };
    const auto& ocup = dias[Passo::ExOcup];
    if (ocup && PassoFaturado(c, Passo::ExOcup)) {
        const QStringList tipos = tiposOcupacionaisCobrados(c);
        if (!tipos.isEmpty()) {
            // One placeholder per kind, e.g. three kinds give "in (?, ?, ?)". The parameters
            // follow the same order: CodCli, then the kinds, then the step's first day.
            QString sql = QStringLiteral("select count(*), min(DtaExame), max(DtaExame) from ExameAso where CodCli = ? "
                                         "and CodExame = 0 and TipoExVovezedezir in (%1)")
                              .arg(QStringList(tipos.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            // Here only "1" drops exams whose result is 'N'; the complementary query below drops
            // them for any value but "0".
            if (c.CobrExSemResult == QLatin1String("1"))
                sql += QStringLiteral(" and coalesce(ResultExame, '') <> 'N'");
            sql += QStringLiteral(" and DtaExame < ?");
            QVariantList params{c.CodCli};
            for (const QString& t : tipos)
                params << t;
            params << ocup->inicio;
            soma(sql, params);
        }
    }
    const auto& comp = dias[Passo::ExComp];
    if (comp && PassoFaturado(c, Passo::ExComp)) {
        QString sql = QStringLiteral("select count(*), min(DtaExame), max(DtaExame) from ExameAso where CodCli = ? and "
                                     "CodExame <> 0 and ExCoberto = '1'");
        if (c.CobrExSemResult != QLatin1String("0"))
            sql += QStringLiteral(" and coalesce(ResultExame, '') <> 'N'");
        sql += QStringLiteral(" and DtaExame < ?");
        soma(sql, {c.CodCli, comp->inicio});
    }
    // A zero total, including when neither step ran, answers no notice.
    if (r.quantidade <= 0)
        return std::nullopt;
    return r;
}

QString AvisoExamesAntes(const QString& nome, const ExamesAntes& exames, int anoMes) {
    const QString dia = QStringLiteral("dd/MM/yyyy");
    // For example, anoMes 202403 gives "03/2024": the last two digits are the zero-padded month
    // and the rest is the year.
    const QString mes = QStringLiteral("%1/%2").arg(anoMes % 100, 2, 10, QLatin1Char('0')).arg(anoMes / 100);
    // One arg() for all: a name holding "%2" stays as typed.
    return common::u("A empresa %1 tem %2 exames de %3 a %4 que nenhuma cobrança cobrou: gere antes a cobrança de "
                     "%5, ou informe a Última cobrança.")
        .arg(nome, QString::number(exames.quantidade), exames.primeiro.toString(dia), exames.ultimo.toString(dia), mes);
}

}  // namespace finance

/*
 * Builds the SQL that reads and writes the days a deleted bill gives back, kept in
 * CtaPeriodoDevolvido per company and billing month. ColunasDevolvido and JuncaoDevolvido go into
 * a query over companies aliased `c` with an :ANOMES parameter, and LeDevolvido turns each
 * resulting row into a MesDevolvido. DevolvePeriodos returns two statements, to be run in the
 * order returned for one :CodDoctoInt.
 */
#include "finance/regras/PeriodoDevolvido.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace finance {

namespace {

// Every column that keeps the days of a step, "DtaIni<step>, DtaFim<step>, ...", each prefixed by `tabela`.
QString colunasDosPassos(const QString& tabela) {
    QStringList c;
    // Steps come in kTodosPassos order, so the bare and the "p."-prefixed lists pair column for
    // column in the insert.
    for (Passo p : kTodosPassos)
        c << tabela + QStringLiteral("DtaIni") + SufixoPasso(p) << tabela + QStringLiteral("DtaFim") + SufixoPasso(p);
    return c.join(QStringLiteral(", "));
}

// A null column becomes an invalid QDate, which the steps read as no day.
QDate dataDevolvida(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

}  // namespace

QString ColunasDevolvido() {
    // The "Dev" aliases keep the given-back columns apart from the company's own; Passo::Valor,
    // for instance, adds "d.DtaIniValor as DevIniValor".
    QStringList c{QStringLiteral("d.AnoMesCobranca as DevAnoMes"), QStringLiteral("d.AnoMesAte as DevAnoMesAte"),
                  QStringLiteral("d.CodCliTitulo as DevTitular"), QStringLiteral("d.DtaVencimento as DevVencimento"),
                  QStringLiteral("d.DtaCicloCobranca as DevCiclo")};
    for (Passo p : kTodosPassos)
        for (const char* ponta : {"Ini", "Fim"})
            c << QStringLiteral("d.Dta%1%2 as Dev%1%2").arg(QLatin1String(ponta), SufixoPasso(p));
    return c.join(QStringLiteral(", "));
}

QString JuncaoDevolvido() {
    // A single month (AnoMesAte null) matches only itself; a span from 202301 to 202303 matches an
    // :ANOMES of 202302.
    return QStringLiteral("left join CtaPeriodoDevolvido d on d.CodCli = c.CodCli and d.AnoMesCobranca <= :ANOMES and "
                          "coalesce(d.AnoMesAte, d.AnoMesCobranca) >= :ANOMES");
}

std::optional<MesDevolvido> LeDevolvido(const db::DataSet& e) {
    const db::Field& anoMes = e[QStringLiteral("DevAnoMes")];
    // With no matching row the left join leaves every Dev column null.
    if (anoMes.IsNull())
        return std::nullopt;
    MesDevolvido d;
    d.anoMes = anoMes.AsInteger();
    d.anoMesAte = e[QStringLiteral("DevAnoMesAte")].IsNull() ? 0 : e[QStringLiteral("DevAnoMesAte")].AsInteger();
    d.titular = e[QStringLiteral("DevTitular")].AsInteger();
    d.vencimento = dataDevolvida(e[QStringLiteral("DevVencimento")]);
    d.ciclo = dataDevolvida(e[QStringLiteral("DevCiclo")]);
    for (Passo p : kTodosPassos) {
        const QDate inicio = dataDevolvida(e[QStringLiteral("DevIni") + SufixoPasso(p)]);
        const QDate fim = dataDevolvida(e[QStringLiteral("DevFim") + SufixoPasso(p)]);
        // A step counts only when it has an end day; its start may still be invalid.
        if (fim.isValid())
            d.dias[p] = PeriodoCobranca{inicio, fim};
    }
    return d;
}

QStringList DevolvePeriodos() {
    const QString titulo = QStringLiteral("t.CodDoctoInt = :CodDoctoInt and t.TipoCliente = '1' and t.TipoOrigem = '0'");
    // The delete removes rows for the same company and month that the insert writes again.
    return {
        QStringLiteral("delete from CtaPeriodoDevolvido where exists (select 1 from CtaPeriodo p join CTAREC t on "
                       "t.CodDoctoInt = p.CodDoctoInt where p.CodDoctoInt = :CodDoctoInt and p.CodCli = "
                       "CtaPeriodoDevolvido.CodCli and p.AnoMesCobranca = CtaPeriodoDevolvido.AnoMesCobranca and %1)")
            .arg(titulo),
        QStringLiteral("insert into CtaPeriodoDevolvido (CodCli, AnoMesCobranca, CodCliTitulo, DtaVencimento, "
                       "DtaCicloCobranca, DtaIniCiclo, %1) select p.CodCli, p.AnoMesCobranca, t.CodCli, t.DtaVencimento, "
                       "k.DtaCicloCobranca, k.DtaIniCiclo, %2 from CTAREC t join CtaPeriodo p on p.CodDoctoInt = "
                       "t.CodDoctoInt left join CtaCiclo k on k.CodDoctoInt = t.CodDoctoInt and k.CodCli = p.CodCli where "
                       "%3 and p.AnoMesCobranca is not null")
            .arg(colunasDosPassos(QString()), colunasDosPassos(QStringLiteral("p.")), titulo),
    };
}

}  // namespace finance

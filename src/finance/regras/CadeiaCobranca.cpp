/*
 * Reads what earlier bills already hold of each company's billing chain. It covers the stored
 * chain row, the companies billed or waived in a month, the spans each step's bills occupy, the
 * first contract-value day billed, and an earlier title overlapping given days.
 * ColunasCadeiaGuardada and JuncoesCadeiaGuardada go into the same select so that LeCadeiaGuardada
 * finds its aliased columns on the row. Every other function opens, reads and closes its own
 * statement on the connection it is given.
 */
#include "finance/regras/CadeiaCobranca.h"

#include <QStringList>

#include <array>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// The two families a generated title lives in, with their lines and the column of the title's company.
struct FamiliaCadeia {
    const char* tabela;
    const char* itens;
    const char* empresa;
};
// Receivables name the company in CodCli and movements in CodCliFor; each family's lines table
// joins to its title on CodDoctoInt.
constexpr FamiliaCadeia kFamiliasCadeia[] = {{"CTAREC", "CtaRecMv", "CodCli"}, {"CTAMOV", "CtaMovMv", "CodCliFor"}};

// A null column becomes an invalid QDate, so callers test isValid() instead of the field.
QDate dataDaCadeia(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

}  // namespace

QString ColunasCadeiaGuardada() {
    QStringList c{QStringLiteral("r.DtaUltCobranca"), QStringLiteral("k.DtaUltTitulo as CadeiaUltAceita"),
                  QStringLiteral("k.DtaUltCiclo as CadeiaUltCiclo"),
                  QStringLiteral("k.DtaFimAnterior as CadeiaFimAnterior")};
    for (Passo p : kTodosPassos) {
        // The period step keeps its end in DtaFimCobranca, the others in DtaFim plus their suffix.
        // All are aliased CadeiaFim plus the suffix, the names LeCadeiaGuardada reads back.
        const QString coluna = p == Passo::Periodo ? QStringLiteral("DtaFimCobranca") : QStringLiteral("DtaFim") + SufixoPasso(p);
        c << QStringLiteral("k.%1 as CadeiaFim%2").arg(coluna, SufixoPasso(p));
    }
    return c.join(QStringLiteral(", "));
}

QString JuncoesCadeiaGuardada() {
    // Left joins keep a company that has no CliAdReg or CtaCadeia row; its chain columns come back
    // null and read as invalid dates.
    return QStringLiteral("left join CliAdReg r on r.CodCli = c.CodCli left join CtaCadeia k on k.CodCli = c.CodCli");
}

CadeiaGuardada LeCadeiaGuardada(const db::DataSet& e) {
    const auto data = [&e](const QString& nome) { return dataDaCadeia(e[nome]); };
    CadeiaGuardada g;
    g.ultimaCobranca = data(QStringLiteral("DtaUltCobranca"));
    g.passos.ultimaAceita = data(QStringLiteral("CadeiaUltAceita"));
    g.passos.ultimoCiclo = data(QStringLiteral("CadeiaUltCiclo"));
    g.passos.fimAnterior = data(QStringLiteral("CadeiaFimAnterior"));
    for (Passo p : kTodosPassos)
        g.passos[p] = data(QStringLiteral("CadeiaFim") + SufixoPasso(p));
    return g;
}

QSet<int> EmpresasCobradasNoMes(db::Connection& conexao, int anoMes) {
    QStringList partes;
    for (const FamiliaCadeia& f : kFamiliasCadeia) {
        const QString titulos = QStringLiteral("t.AnoMesCobranca = :M and t.TipoCliente = '1' and t.TipoOrigem = '0'");
        // Two selects per family: the title's own company, and the company of each of its lines.
        // The union and the set both drop repeats.
        partes << QStringLiteral("select t.%1 as CodCli from %2 t where %3")
                      .arg(QLatin1String(f.empresa), QLatin1String(f.tabela), titulos)
               << QStringLiteral("select m.CodCli from %1 t join %2 m on m.CodDoctoInt = t.CodDoctoInt where %3")
                      .arg(QLatin1String(f.tabela), QLatin1String(f.itens), titulos);
    }
    db::Query q(&conexao);
    q.SQL = QStringList{partes.join(QStringLiteral(" union "))};
    q.ParamByName(QStringLiteral("M")) = anoMes;
    q.Open();
    QSet<int> r;
    // The field is looked up once and stays bound to its column while the cursor moves; null codes
    // are skipped.
    for (const db::Field& c = q[QStringLiteral("CodCli")]; !q.Eof(); q.Next())
        if (!c.IsNull())
            r.insert(c.AsInteger());
    q.Close();
    return r;
}

QSet<int> EmpresasDispensadasNoMes(db::Connection& conexao, int anoMes) {
    QSet<int> r;
    for (const QVariantList& l :
         conexao.database()
             .select(QStringLiteral("select CodCli from CtaPeriodoDispensado where AnoMesCobranca = ?"), {anoMes})
             .rows)
        r.insert(l.value(0).toInt());
    return r;
}

QHash<int, DiasOcupados> LeDiasOcupados(db::Connection& conexao, int anoMes, const QDate& desde) {
    QStringList colunas{QStringLiteral("CodCli")}, alcanca;
    for (Passo p : kTodosPassos) {
        colunas << QStringLiteral("DtaIni") + SufixoPasso(p) << QStringLiteral("DtaFim") + SufixoPasso(p);
        // A row is read when any one step ends on or after `desde`.
        alcanca << QStringLiteral("DtaFim%1 >= :DESDE").arg(SufixoPasso(p));
    }
    const QString lista = colunas.join(QStringLiteral(", "));
    const QString alcancaDesde = QStringLiteral("(") + alcanca.join(QStringLiteral(" or ")) + QStringLiteral(")");
    db::Query q(&conexao);
    // Months given back are dropped when their range covers the run's month. For anoMes 202405, a
    // row of 202403 with AnoMesAte 202406 is dropped, while a row of 202402 with no AnoMesAte
    // (coalesced to 202402, below 202405) is kept.
    q.SQL = QStringList{QStringLiteral("select %1 from CtaPeriodo where %2 union all select %1 from CtaPeriodoDevolvido "
                                       "where (AnoMesCobranca > :M or coalesce(AnoMesAte, AnoMesCobranca) < :M) and %2 "
                                       "union all select %1 from CtaPeriodoDispensado where %2")
                            .arg(lista, alcancaDesde)};
    q.ParamByName(QStringLiteral("M")) = anoMes;
    q.ParamByName(QStringLiteral("DESDE")) = desde;
    q.Open();
    QHash<int, DiasOcupados> r;
    const db::Field& codCli = q[QStringLiteral("CodCli")];
    // Each step's two fields are looked up once and indexed by the step's integer value, which
    // must stay below kPassos.
    std::array<std::pair<const db::Field*, const db::Field*>, kPassos> campos;
    for (Passo p : kTodosPassos)
        campos[static_cast<int>(p)] = {&q[QStringLiteral("DtaIni") + SufixoPasso(p)],
                                       &q[QStringLiteral("DtaFim") + SufixoPasso(p)]};
    for (; !q.Eof(); q.Next()) {
        // A company gets an entry even when none of its steps has both dates.
        DiasOcupados& o = r[codCli.AsInteger()];
        for (Passo p : kTodosPassos) {
            const auto& [ini, fim] = campos[static_cast<int>(p)];
            // A span is kept only when both ends are set. One company collects spans from every
            // matching row of all three tables.
            if (!ini->IsNull() && !fim->IsNull())
                o[p].push_back({ini->AsDate(), fim->AsDate()});
        }
    }
    q.Close();
    return r;
}

QDate PrimeiroValorCobrado(db::Connection& conexao, int codCli) {
    QDate primeiro;
    for (const char* tabela : {"CtaPeriodo", "CtaPeriodoDevolvido", "CtaPeriodoDispensado"}) {
        const db::ResultSet r = conexao.database().select(
            QStringLiteral("select min(DtaIniValor) from %1 where CodCli = ? and DtaIniValor is not null")
                .arg(QLatin1String(tabela)),
            {codCli});
        const QDate d = db::dateOf(r.rows.value(0).value(0));
        // Keeps the earliest valid minimum across the three tables; a table with no dated row
        // gives an invalid date and is ignored.
        if (d.isValid() && (!primeiro.isValid() || d < primeiro))
            primeiro = d;
    }
    return primeiro;
}

std::optional<PeriodoCobranca> TituloQueCobrou(db::Connection& conexao, int codCli, int anoMes, const DiasPorPasso& dias) {
    QStringList alcanca;
    db::Query q(&conexao);
    QVariantMap inicios;
    for (Passo p : kTodosPassos) {
        const auto& d = dias[p];
        // Steps with no days or a reversed range are left out; when none is left, nothing is
        // queried.
        if (!d || d->fim < d->inicio)
            continue;
        const QString s = SufixoPasso(p);
        // Closed ranges overlap: days 10 to 20 against a title step of 15 to 25 match, because 25
        // >= 10 and 15 <= 20.
        alcanca << QStringLiteral("(p.DtaFim%1 >= :INI%1 and p.DtaIni%1 <= :FIM%1)").arg(s);
        inicios.insert(QStringLiteral("INI") + s, d->inicio);
        inicios.insert(QStringLiteral("FIM") + s, d->fim);
    }
    if (alcanca.isEmpty())
        return std::nullopt;
    // A title with no month reads as 0, so it is excluded only when anoMes is 0. Ordering by month
    // makes the first row the earliest such title.
    q.SQL = QStringList{QStringLiteral("select p.DtaIniPeriodo, p.DtaFimPeriodo from CtaPeriodo p where p.CodCli = :C and "
                                       "coalesce(p.AnoMesCobranca, 0) <> :M and (%1) order by p.AnoMesCobranca")
                            .arg(alcanca.join(QStringLiteral(" or ")))};
    q.ParamByName(QStringLiteral("C")) = codCli;
    q.ParamByName(QStringLiteral("M")) = anoMes;
    // Each INI and FIM parameter was named with the same suffix as its placeholder.
    for (auto it = inicios.cbegin(); it != inicios.cend(); ++it)
        q.ParamByName(it.key()) = it.value();
    q.Open();
    std::optional<PeriodoCobranca> r;
    // Only the first row is read.
    if (!q.Eof())
        r = PeriodoCobranca{dataDaCadeia(q[QStringLiteral("DtaIniPeriodo")]), dataDaCadeia(q[QStringLiteral("DtaFimPeriodo")])};
    q.Close();
    return r;
}

}  // namespace finance

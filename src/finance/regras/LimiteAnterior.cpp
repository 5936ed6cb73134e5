/*
 * Works out, for each company whose chain keeps no DtaFimAnterior yet, the day before which its
 * bills never go, and writes that day. GuardaLimitesAnteriores first reads each step's earliest
 * start day from the three period tables. It folds those into an earliest exam day and an earliest
 * day overall. It then pairs them with the company's DtaUltCobranca through LimiteDaPastaAnterior
 * and updates only chains still null. The pending-mark table and its one seed row are declared
 * here too.
 */
#include "finance/regras/LimiteAnterior.h"

#include <QHash>
#include <QStringList>

#include "finance/regras/PassosCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// A null field becomes an invalid date, which MaisCedo then ignores.
QDate dataDoLimite(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

// An invalid date never wins; when both are invalid the result is invalid.
QDate MaisCedo(const QDate& a, const QDate& b) {
    if (!a.isValid())
        return b;
    return b.isValid() && b < a ? b : a;
}

struct PrimeirosDias {
    QDate exame, dia;
};

}  // namespace

QList<db::TableDef> limiteTables() { return {db::TableDef("CtaLimitePendente").text("Pendente", 1).key({"Pendente"})}; }

QList<db::SeedRow> limiteFirstRows() {
    return {db::SeedRow{QStringLiteral("CtaLimitePendente"), {{QStringLiteral("Pendente"), QStringLiteral("1")}}}};
}

// Example: last bill typed on the 10th and first exam on the 20th gives the 10th. Last bill on the
// 25th and first day billed the 1st gives the day before the 1st. With no exam day, the first day
// of any step stands in for it.
QDate LimiteDaPastaAnterior(const QDate& ultimaCobranca, const QDate& primeiroExame, const QDate& primeiroDia) {
    if (!primeiroDia.isValid() || !ultimaCobranca.isValid())
        return {};
    const QDate primeiro = primeiroExame.isValid() ? primeiroExame : primeiroDia;
    if (ultimaCobranca < primeiro)
        return ultimaCobranca;
    return primeiroDia.addDays(-1);
}

void GuardaLimitesAnteriores(db::Connection& conexao) {
    // The first day each step of a company's bills holds: its titles', its months given back (billed once, billed
    // again when run), its months waived.
    QHash<int, PrimeirosDias> primeiros;
    db::Query q(&conexao);
    // A company found in several tables keeps the earliest day across all of them, since each
    // table's minimums are folded into the same entry.
    for (const char* tabela : {"CtaPeriodo", "CtaPeriodoDevolvido", "CtaPeriodoDispensado"}) {
        QStringList colunas;
        for (Passo p : {Passo::ExOcup, Passo::ExComp, Passo::Valor, Passo::Funcionarios})
            colunas << QStringLiteral("min(DtaIni%1) as Ini%1").arg(SufixoPasso(p));
        q.SQL = QStringList{QStringLiteral("select CodCli, %1 from %2 group by CodCli")
                                .arg(colunas.join(QStringLiteral(", ")), QLatin1String(tabela))};
        q.Open();
        for (; !q.Eof(); q.Next()) {
            PrimeirosDias& d = primeiros[q[QStringLiteral("CodCli")].AsInteger()];
            for (Passo p : {Passo::ExOcup, Passo::ExComp, Passo::Valor, Passo::Funcionarios}) {
                const QDate ini = dataDoLimite(q[QStringLiteral("Ini") + SufixoPasso(p)]);
                // Only the two exam steps feed the exam day; every step feeds the overall day.
                if (p == Passo::ExOcup || p == Passo::ExComp)
                    d.exame = MaisCedo(d.exame, ini);
                d.dia = MaisCedo(d.dia, ini);
            }
        }
        q.Close();
    }
    struct Limite {
        int codCli;
        QDate dia;
    };
    // Limits are collected first and written after the read closes, because the same query object
    // runs the updates.
    QList<Limite> limites;
    // The left join keeps companies without registry extras; their null date yields no limit.
    q.SQL = QStringList{QStringLiteral("select k.CodCli, r.DtaUltCobranca from CtaCadeia k left join CliAdReg r on "
                                       "r.CodCli = k.CodCli where k.DtaFimAnterior is null")};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const int codCli = q[QStringLiteral("CodCli")].AsInteger();
        const auto d = primeiros.constFind(codCli);
        // A company that no bill holds is skipped.
        if (d == primeiros.constEnd())
            continue;
        const QDate limite = LimiteDaPastaAnterior(dataDoLimite(q[QStringLiteral("DtaUltCobranca")]), d->exame, d->dia);
        if (limite.isValid())
            limites.append({codCli, limite});
    }
    q.Close();
    // The null guard keeps any limit already written.
    q.SQL = QStringList{QStringLiteral("update CtaCadeia set DtaFimAnterior = :LIMITE where CodCli = :CODCLI and "
                                       "DtaFimAnterior is null")};
    for (const Limite& l : limites) {
        q.ParamByName(QStringLiteral("LIMITE")) = l.dia;
        q.ParamByName(QStringLiteral("CODCLI")) = l.codCli;
        q.ExecSQL();
    }
}

}  // namespace finance

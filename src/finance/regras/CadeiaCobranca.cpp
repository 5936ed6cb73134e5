#include "finance/regras/CadeiaCobranca.h"

#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// The two families a generated title lives in, with their lines and the column of the title's company.
struct FamiliaCadeia {
    const char* tabela;
    const char* itens;
    const char* empresa;
};
constexpr FamiliaCadeia kFamiliasCadeia[] = {{"CTAREC", "CtaRecMv", "CodCli"}, {"CTAMOV", "CtaMovMv", "CodCliFor"}};

// A title's period, as billed for the company being read: its own titles' is the title's; a head office's
// title (`daMatriz`) keeps the period of each branch billed on it apart (CtaPeriodo), which may differ from its
// own (a branch billed alone before goes on from its own title), and a title written before that was kept
// answers its own.
QString inicioDaCadeia(bool daMatriz) {
    return daMatriz ? QStringLiteral("coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo)") : QStringLiteral("t.DtaIniPeriodo");
}
QString fimDaCadeia(bool daMatriz) {
    return daMatriz ? QStringLiteral("coalesce(p.DtaFimPeriodo, t.DtaFimPeriodo)") : QStringLiteral("t.DtaFimPeriodo");
}
// A period that bills no day (kept ending the day before it starts) holds no place in the chain: its end was the
// end of the title before it, which may be gone since.
QString periodoComDias(bool daMatriz) {
    return QStringLiteral("%1 is not null and %2 <= %1").arg(fimDaCadeia(daMatriz), inicioDaCadeia(daMatriz));
}

// One fact of the chain: the first generated title of a family, in `ordem`, among the company's own (`:C`) or,
// `daMatriz`, its head office's (`:H`) with lines of it. `colunas` are the fact's dates in the order every
// fact gives them; `doPeriodo`: they or `condicao` read the period the title billed for the company (p). An
// index seek on (company, AnoMesCobranca).
QString fatoDaCadeia(int n, char fato, const FamiliaCadeia& f, bool daMatriz, const QString& colunas,
                     const QString& condicao, const QString& ordem, bool doPeriodo = false) {
    const QString linhas = daMatriz ? QStringLiteral(" and exists (select 1 from %1 m where m.CodDoctoInt = t.CodDoctoInt "
                                                     "and m.CodCli = :C)").arg(QLatin1String(f.itens))
                                    : QString();
    const QString periodo = daMatriz && doPeriodo ? QStringLiteral(" left join CtaPeriodo p on p.CodDoctoInt = "
                                                                   "t.CodDoctoInt and p.CodCli = :C")
                                                  : QString();
    return QStringLiteral("select * from (select '%1' as Fato, %2 from %3 t%10 where t.%4 = %5 and t.TipoCliente = '1' "
                          "and t.TipoOrigem = '0' and %6%7 order by %8 limit 1) c%9")
        .arg(QString(QChar::fromLatin1(fato)), colunas, QLatin1String(f.tabela), QLatin1String(f.empresa),
             daMatriz ? QStringLiteral(":H") : QStringLiteral(":C"), condicao, linhas, ordem)
        .arg(n)
        .arg(periodo);
}

QString colunasPeriodo(bool daMatriz) {
    return QStringLiteral("%1 as DtaIniPeriodo, %2 as DtaFimPeriodo, cast(null as date) as DtaCicloCobranca")
        .arg(inicioDaCadeia(daMatriz), fimDaCadeia(daMatriz));
}
// A title an earlier version accepted keeps no period, whether or not it kept its month: it counts as having
// billed every day up to its due date, before and after any month being billed.
QString semPeriodo() { return QStringLiteral("t.DtaFimPeriodo is null"); }

// A title without a period answers its due date as its end.
const QString& colunasSemPeriodo() {
    static const QString c = QStringLiteral("cast(null as date) as DtaIniPeriodo, t.DtaVencimento as DtaFimPeriodo, "
                                            "cast(null as date) as DtaCicloCobranca");
    return c;
}

// The company's last cycle billed on a title of an earlier month that the family still holds, with the period
// that title billed for the company. An index seek on (CodCli, DtaCicloCobranca).
QString cicloDaCadeia(int n, const FamiliaCadeia& f) {
    return QStringLiteral("select * from (select 'C' as Fato, coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo) as "
                          "DtaIniPeriodo, coalesce(p.DtaFimPeriodo, t.DtaFimPeriodo) as DtaFimPeriodo, "
                          "k.DtaCicloCobranca from CtaCiclo k join %1 t on t.CodDoctoInt = k.CodDoctoInt left join "
                          "CtaPeriodo p on p.CodDoctoInt = k.CodDoctoInt and p.CodCli = k.CodCli where k.CodCli = :C "
                          "and t.AnoMesCobranca < :M order by k.DtaCicloCobranca desc limit 1) c%2")
        .arg(QLatin1String(f.tabela))
        .arg(n);
}

// The company's first cycle billed on a title of a later month, with the first day its exams counted from.
QString cicloSeguinteDaCadeia(int n, const FamiliaCadeia& f) {
    return QStringLiteral("select * from (select 'K' as Fato, k.DtaIniCiclo as DtaIniPeriodo, cast(null as date) as "
                          "DtaFimPeriodo, k.DtaCicloCobranca from CtaCiclo k join %1 t on t.CodDoctoInt = k.CodDoctoInt "
                          "where k.CodCli = :C and t.AnoMesCobranca > :M order by k.DtaCicloCobranca asc limit 1) c%2")
        .arg(QLatin1String(f.tabela))
        .arg(n);
}

// The last cycle kept without a title before the month: one emptied in an earlier month's run, or a date
// before this month's due date that was typed by hand.
QString cicloAvulsoDaCadeia(int n) {
    return QStringLiteral("select * from (select 'V' as Fato, cast(null as date) as DtaIniPeriodo, a.DtaFimPeriodo, "
                          "a.DtaCicloCobranca from CtaCicloAvulso a where a.CodCli = :C and ((a.AnoMesCobranca is not "
                          "null and a.AnoMesCobranca < :M) or (a.AnoMesCobranca is null and a.DtaCicloCobranca < :V)) "
                          "order by a.DtaCicloCobranca desc limit 1) c%1")
        .arg(n);
}

QString sqlDaCadeia(bool comMatriz) {
    QStringList partes;
    const auto fato = [&partes](char f, const FamiliaCadeia& familia, bool daMatriz, const QString& colunas,
                                const QString& condicao, const QString& ordem) {
        partes << fatoDaCadeia(partes.size(), f, familia, daMatriz, colunas, condicao, ordem, f != 'P');
    };
    for (const FamiliaCadeia& f : kFamiliasCadeia) {
        for (bool daMatriz : {false, true}) {
            if (daMatriz && !comMatriz)
                continue;
            fato('F', f, daMatriz, colunasPeriodo(daMatriz),
                 QStringLiteral("t.AnoMesCobranca < :M and ") + periodoComDias(daMatriz),
                 QStringLiteral("t.AnoMesCobranca desc"));
            fato('I', f, daMatriz, colunasPeriodo(daMatriz),
                 QStringLiteral("t.AnoMesCobranca > :M and ") + periodoComDias(daMatriz),
                 QStringLiteral("t.AnoMesCobranca asc"));
            fato('P', f, daMatriz, colunasSemPeriodo(), semPeriodo(), QStringLiteral("t.DtaVencimento desc"));
        }
        partes << cicloDaCadeia(partes.size(), f) << cicloSeguinteDaCadeia(partes.size() + 1, f);
    }
    partes << cicloAvulsoDaCadeia(partes.size());
    return partes.join(QStringLiteral(" union all "));
}

// An accepted title whose period for the company shares a day with [:INI, :FIM] (a period that bills no day is
// stored ending before it starts), and the latest title without a period.
QString sqlSobreposto(bool comMatriz) {
    QStringList partes;
    for (const FamiliaCadeia& f : kFamiliasCadeia)
        for (bool daMatriz : {false, true}) {
            if (daMatriz && !comMatriz)
                continue;
            partes << fatoDaCadeia(partes.size(), 'S', f, daMatriz, colunasPeriodo(daMatriz),
                                   QStringLiteral("t.AnoMesCobranca is not null and %1 <= :FIM and %2 >= :INI and ")
                                           .arg(inicioDaCadeia(daMatriz), fimDaCadeia(daMatriz)) +
                                       periodoComDias(daMatriz),
                                   QStringLiteral("t.AnoMesCobranca"), true);
            partes << fatoDaCadeia(partes.size(), 'P', f, daMatriz, colunasSemPeriodo(), semPeriodo(),
                                   QStringLiteral("t.DtaVencimento desc"));
        }
    return partes.join(QStringLiteral(" union all "));
}

QDate dataDaCadeia(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

void dataParametro(db::Query& q, const char* nome, const QDate& d) {
    db::Param& p = q.ParamByName(QString::fromLatin1(nome));
    if (d.isValid())
        p = d;
    else
        p.Clear();
}

QDate maisTarde(const QDate& a, const QDate& b) {
    if (!a.isValid())
        return b;
    return b.isValid() && a < b ? b : a;
}

}  // namespace

QString ColunasCadeiaGuardada() {
    return QStringLiteral("r.DtaUltCobranca, r.DtaFimCobranca, r.DtaFimCiclo, k.CodCli as CadeiaCodCli, "
                          "k.DtaFimCobranca as CadeiaFimCobranca, k.DtaUltTitulo as CadeiaUltTitulo");
}

QString JuncoesCadeiaGuardada() {
    return QStringLiteral("left join CliAdReg r on r.CodCli = c.CodCli left join CtaCadeia k on k.CodCli = c.CodCli");
}

CadeiaGuardada LeCadeiaGuardada(const db::DataSet& e) {
    const auto data = [&e](const char* nome) {
        const db::Field& f = e[QString::fromLatin1(nome)];
        return f.IsNull() ? QDate() : f.AsDate();
    };
    CadeiaGuardada g;
    g.DtaUltCobranca = data("DtaUltCobranca");
    g.DtaFimCobranca = data("DtaFimCobranca");
    g.DtaFimCiclo = data("DtaFimCiclo");
    g.guardada = !e[QStringLiteral("CadeiaCodCli")].IsNull();
    g.DtaFimAnterior = data("CadeiaFimCobranca");
    g.DtaUltTitulo = data("CadeiaUltTitulo");
    return g;
}

CadeiaCobranca CombinaCadeia(const TitulosDaCadeia& t, const CadeiaGuardada& g, const QDate& vencimento,
                             int diaFechamento) {
    CadeiaCobranca c;
    if (t.comTitulo()) {
        const QDate semPeriodo =
            t.vencimentoSemPeriodo.isValid() ? FimSemPeriodo(t.vencimentoSemPeriodo, diaFechamento) : QDate();
        c.fimAnterior = maisTarde(t.fimAnterior, semPeriodo);
    } else {
        c.fimAnterior = g.guardada ? g.DtaFimAnterior : g.DtaFimCobranca;
    }
    c.inicioSeguinte = t.inicioSeguinte;
    c.inicioCicloSeguinte = t.inicioCicloSeguinte;

    // The latest cycle wins; of two on the same date, the one whose period end is known.
    const auto ciclo = [&c](const QDate& data, const QDate& fim) {
        if (!data.isValid())
            return;
        if (!c.ultimaCiclo.isValid() || c.ultimaCiclo < data || (c.ultimaCiclo == data && !c.fimCiclo.isValid())) {
            c.ultimaCiclo = data;
            c.fimCiclo = fim;
        }
    };
    ciclo(t.ultimaCiclo, t.fimCiclo);
    ciclo(t.cicloAvulso, t.fimCicloAvulso);
    // Never accepted here: the stored date and its period end are an earlier version's (or typed). Accepted:
    // a date no acceptance wrote for a title was typed in "Última cobrança" since, with no period of its own.
    if (g.DtaUltCobranca.isValid() && g.DtaUltCobranca < vencimento && (!g.guardada || g.DtaUltCobranca != g.DtaUltTitulo))
        ciclo(g.DtaUltCobranca, g.guardada ? QDate() : g.DtaFimCiclo);
    return c;
}

LeituraCadeia::LeituraCadeia(db::Connection& conexao)
    : conexao_(conexao), propria_(std::make_unique<db::Query>(&conexao)),
      comMatriz_(std::make_unique<db::Query>(&conexao)), sobrepostoProprio_(std::make_unique<db::Query>(&conexao)),
      sobrepostoMatriz_(std::make_unique<db::Query>(&conexao)) {
    propria_->SQL = QStringList{sqlDaCadeia(false)};
    comMatriz_->SQL = QStringList{sqlDaCadeia(true)};
    sobrepostoProprio_->SQL = QStringList{sqlSobreposto(false)};
    sobrepostoMatriz_->SQL = QStringList{sqlSobreposto(true)};
}

LeituraCadeia::~LeituraCadeia() = default;

TitulosDaCadeia LeituraCadeia::Le(int codCli, int matriz, int anoMes, const QDate& vencimento) {
    const bool daMatriz = matriz > 0 && matriz != codCli;
    db::Query& q = daMatriz ? *comMatriz_ : *propria_;
    q.Close();
    q.ParamByName(QStringLiteral("C")) = codCli;
    q.ParamByName(QStringLiteral("M")) = anoMes;
    dataParametro(q, "V", vencimento);
    if (daMatriz)
        q.ParamByName(QStringLiteral("H")) = matriz;
    q.Open();
    TitulosDaCadeia t;
    const db::Field& fato = q[QStringLiteral("Fato")];
    const db::Field& inicio = q[QStringLiteral("DtaIniPeriodo")];
    const db::Field& fim = q[QStringLiteral("DtaFimPeriodo")];
    const db::Field& ciclo = q[QStringLiteral("DtaCicloCobranca")];
    for (; !q.Eof(); q.Next()) {
        const QString texto = fato.AsString();
        const QChar f = texto.isEmpty() ? QChar() : texto.at(0);
        if (f == QLatin1Char('F')) {
            t.fimAnterior = maisTarde(t.fimAnterior, dataDaCadeia(fim));
        } else if (f == QLatin1Char('I')) {
            const QDate d = dataDaCadeia(inicio);
            if (!t.inicioSeguinte.isValid() || d < t.inicioSeguinte)
                t.inicioSeguinte = d;
        } else if (f == QLatin1Char('P')) {
            t.vencimentoSemPeriodo = maisTarde(t.vencimentoSemPeriodo, dataDaCadeia(fim));
        } else if (f == QLatin1Char('K')) {
            const QDate d = dataDaCadeia(inicio);
            if (d.isValid() && (!t.inicioCicloSeguinte.isValid() || d < t.inicioCicloSeguinte))
                t.inicioCicloSeguinte = d;
        } else if (f == QLatin1Char('V')) {
            t.cicloAvulso = dataDaCadeia(ciclo);
            t.fimCicloAvulso = dataDaCadeia(fim);
        } else {
            const QDate d = dataDaCadeia(ciclo);
            if (!t.ultimaCiclo.isValid() || t.ultimaCiclo < d) {
                t.ultimaCiclo = d;
                t.fimCiclo = dataDaCadeia(fim);
            }
        }
    }
    q.Close();
    return t;
}

std::optional<PeriodoCobranca> LeituraCadeia::JaCobrado(int codCli, int matriz, const PeriodoCobranca& p,
                                                        int diaFechamento) {
    if (!p.inicio.isValid() || !p.fim.isValid() || p.fim < p.inicio)
        return std::nullopt;
    const bool daMatriz = matriz > 0 && matriz != codCli;
    db::Query& q = daMatriz ? *sobrepostoMatriz_ : *sobrepostoProprio_;
    q.Close();
    q.ParamByName(QStringLiteral("C")) = codCli;
    q.ParamByName(QStringLiteral("INI")) = p.inicio;
    q.ParamByName(QStringLiteral("FIM")) = p.fim;
    if (daMatriz)
        q.ParamByName(QStringLiteral("H")) = matriz;
    q.Open();
    std::optional<PeriodoCobranca> r;
    const db::Field& fato = q[QStringLiteral("Fato")];
    const db::Field& inicio = q[QStringLiteral("DtaIniPeriodo")];
    const db::Field& fim = q[QStringLiteral("DtaFimPeriodo")];
    for (; !q.Eof() && !r; q.Next()) {
        if (fato.AsString() == QLatin1String("S")) {
            r = PeriodoCobranca{dataDaCadeia(inicio), dataDaCadeia(fim)};
        } else if (!fim.IsNull()) {
            const QDate ate = FimSemPeriodo(fim.AsDate(), diaFechamento);
            if (p.inicio <= ate)
                r = PeriodoCobranca{p.inicio, ate};
        }
    }
    q.Close();
    return r;
}

QSet<int> EmpresasCobradasNoMes(db::Connection& conexao, int anoMes) {
    QStringList partes;
    for (const FamiliaCadeia& f : kFamiliasCadeia) {
        const QString titulos = QStringLiteral("t.AnoMesCobranca = :M and t.TipoCliente = '1' and t.TipoOrigem = '0'");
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
    for (const db::Field& c = q[QStringLiteral("CodCli")]; !q.Eof(); q.Next())
        if (!c.IsNull())
            r.insert(c.AsInteger());
    q.Close();
    return r;
}

}  // namespace finance

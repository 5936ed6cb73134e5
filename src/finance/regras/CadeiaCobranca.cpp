#include "finance/regras/CadeiaCobranca.h"

#include <QStringList>

#include <vector>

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

// Where a fact looks for the titles that billed the company: its own (`:C`); its head office's (`:H`) with lines
// of it, for those accepted before a period row was kept for each branch (as billed for the company being read:
// each branch billed on it keeps its period apart, CtaPeriodo, which may differ from the title's own; a title
// written before that was kept answers its own); or, in one family, those whose period row for it an earlier
// program wrote without the title's month (a branch made a company of its own since).
enum class RotaCadeia { Propria, Matriz, LinhaSemMes };

QString inicioDaCadeia(RotaCadeia r) {
    return r == RotaCadeia::Propria ? QStringLiteral("t.DtaIniPeriodo")
                                    : QStringLiteral("coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo)");
}
QString fimDaCadeia(RotaCadeia r) {
    return r == RotaCadeia::Propria ? QStringLiteral("t.DtaFimPeriodo")
                                    : QStringLiteral("coalesce(p.DtaFimPeriodo, t.DtaFimPeriodo)");
}
// A period that bills no day (kept ending the day before it starts) holds no place in the chain: its end was the
// end of the title before it, which may be gone since.
QString periodoComDias(const QString& inicio, const QString& fim) {
    return QStringLiteral("%1 is not null and %2 <= %1").arg(fim, inicio);
}
QString periodoComDias(RotaCadeia r) { return periodoComDias(inicioDaCadeia(r), fimDaCadeia(r)); }

// One fact of the chain: the first generated title of a family, in `ordem`, among those of `rota`. `colunas` are
// the fact's dates in the order every fact gives them; `doPeriodo`: they or `condicao` read the period the title
// billed for the company (p). An index seek on (company, AnoMesCobranca).
QString fatoDaCadeia(int n, char fato, const FamiliaCadeia& f, RotaCadeia rota, const QString& colunas,
                     const QString& condicao, const QString& ordem, bool doPeriodo = false) {
    QString empresa, juncao, linhas;
    if (rota == RotaCadeia::Propria) {
        empresa = QStringLiteral("t.%1 = :C and ").arg(QLatin1String(f.empresa));
    } else if (rota == RotaCadeia::Matriz) {
        empresa = QStringLiteral("t.%1 = :H and ").arg(QLatin1String(f.empresa));
        linhas = QStringLiteral(" and exists (select 1 from %1 m where m.CodDoctoInt = t.CodDoctoInt and m.CodCli = "
                                ":C)").arg(QLatin1String(f.itens));
        if (doPeriodo)
            juncao = QStringLiteral(" left join CtaPeriodo p on p.CodDoctoInt = t.CodDoctoInt and p.CodCli = :C");
    } else {
        juncao = QStringLiteral(" join CtaPeriodo p on p.CodDoctoInt = t.CodDoctoInt and p.CodCli = :C and "
                                "p.AnoMesCobranca is null");
    }
    return QStringLiteral("select * from (select '%1' as Fato, %2 from %3 t%4 where %5t.TipoCliente = '1' and "
                          "t.TipoOrigem = '0' and %6%7 order by %8 limit 1) c%9")
        .arg(QString(QChar::fromLatin1(fato)), colunas, QLatin1String(f.tabela), juncao, empresa, condicao, linhas,
             ordem)
        .arg(n);
}

// One fact of the period rows this program keeps with their month for every company a title bills: the first,
// in `ordem`, whichever family holds its title and whoever the title's company is. An index seek on (company,
// month).
QString fatoDasLinhas(int n, char fato, const QString& condicao, const QString& ordem) {
    return QStringLiteral("select * from (select '%1' as Fato, p.DtaIniPeriodo as DtaIniPeriodo, p.DtaFimPeriodo as "
                          "DtaFimPeriodo, cast(null as date) as DtaCicloCobranca from CtaPeriodo p where p.CodCli = :C and "
                          "p.AnoMesCobranca is not null and %2 and %3 and (exists (select 1 from CTAREC t where "
                          "t.CodDoctoInt = p.CodDoctoInt) or exists (select 1 from CTAMOV t where t.CodDoctoInt = "
                          "p.CodDoctoInt)) order by %4 limit 1) c%5")
        .arg(QString(QChar::fromLatin1(fato)), condicao,
             periodoComDias(QStringLiteral("p.DtaIniPeriodo"), QStringLiteral("p.DtaFimPeriodo")), ordem)
        .arg(n);
}

// One fact of the months given back (CtaPeriodoDevolvido) other than the one being billed, the first in `ordem`:
// their periods and cycles hold their place as their titles did. An index seek on (company, month).
QString fatoDevolvido(int n, char fato, const QString& colunas, const QString& condicao, const QString& ordem) {
    return QStringLiteral("select * from (select '%1' as Fato, %2 from CtaPeriodoDevolvido d where d.CodCli = :C and %3 "
                          "order by %4 limit 1) c%5")
        .arg(QString(QChar::fromLatin1(fato)), colunas, condicao, ordem)
        .arg(n);
}

// A line of the company read (m, its contract e) that only a bill of what a periodic contract holds for its cycle
// carries, the contract as it is now: the contract value, and the exams, PPRA and PPP that its months off the cycle
// do not bill apart. A title with one billed those items up to its end (a monthly contract's, or a cycle's); a title
// of the company with none was billed off the cycle.
QString linhaDoCiclo(const QString& itens, const QString& titulo) {
    return QStringLiteral("exists (select 1 from %1 m join CLIENTES e on e.CodCli = m.CodCli where m.CodDoctoInt = %2 "
                          "and m.CodCli = :C and m.TipoOrigem = '0' and (m.CodExame in (-10, -11) or (m.CodExame "
                          "between -6 and -1 and coalesce(e.NMensalExOcup, '') <> '0') or (m.CodExame > 0 and "
                          "coalesce(e.NMensalExComp, '') <> '0') or (m.CodExame in (-20, -30) and "
                          "coalesce(e.NMensalAdCobr, '') <> '0')))")
        .arg(itens, titulo);
}
QString linhaDaEmpresa(const QString& itens, const QString& titulo) {
    return QStringLiteral("exists (select 1 from %1 m where m.CodDoctoInt = %2 and m.CodCli = :C)").arg(itens, titulo);
}
// The same of a title of either family.
QString linhaDoCicloEmQualquer(const QString& titulo) {
    return QStringLiteral("(%1 or %2)").arg(linhaDoCiclo(QStringLiteral("CtaRecMv"), titulo),
                                            linhaDoCiclo(QStringLiteral("CtaMovMv"), titulo));
}

// The end of the company's last title before the month, when that title billed it off a cycle (none of its lines
// is of the items a cycle holds): `ultimo` selects that title (its number as Titulo, its period), `itens` its lines'
// table (empty: either family's). Only the last is looked at: a title off the cycle counts only after the last bill
// of the cycle's items, which then is no later title.
QString foraDoCiclo(int n, const QString& ultimo, const QString& itens) {
    const QString c = QStringLiteral("c%1").arg(n);
    const QString titulo = c + QStringLiteral(".Titulo");
    const QString comItens = itens.isEmpty() ? linhaDoCicloEmQualquer(titulo) : linhaDoCiclo(itens, titulo);
    return QStringLiteral("select ") + c + QStringLiteral(".Fato, ") + c + QStringLiteral(".DtaIniPeriodo, ") + c +
           QStringLiteral(".DtaFimPeriodo, ") + c + QStringLiteral(".DtaCicloCobranca from (") + ultimo +
           QStringLiteral(") ") + c + QStringLiteral(" where not ") + comItens;
}

QString colunasPeriodo(RotaCadeia r) {
    return QStringLiteral("%1 as DtaIniPeriodo, %2 as DtaFimPeriodo, cast(null as date) as DtaCicloCobranca")
        .arg(inicioDaCadeia(r), fimDaCadeia(r));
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

// The routes a company's chain reads titles by.
std::vector<RotaCadeia> rotasDaCadeia(bool comMatriz) {
    if (comMatriz)
        return {RotaCadeia::Propria, RotaCadeia::Matriz, RotaCadeia::LinhaSemMes};
    return {RotaCadeia::Propria, RotaCadeia::LinhaSemMes};
}

QString sqlDaCadeia(bool comMatriz) {
    QStringList partes;
    const auto fato = [&partes](char f, const FamiliaCadeia& familia, RotaCadeia rota, const QString& colunas,
                                const QString& condicao, const QString& ordem) {
        partes << fatoDaCadeia(partes.size(), f, familia, rota, colunas, condicao, ordem, f != 'P');
    };
    for (const FamiliaCadeia& f : kFamiliasCadeia) {
        for (RotaCadeia rota : rotasDaCadeia(comMatriz)) {
            const QString comDias = periodoComDias(rota);
            fato('F', f, rota, colunasPeriodo(rota), QStringLiteral("t.AnoMesCobranca < :M and ") + comDias,
                 QStringLiteral("t.AnoMesCobranca desc"));
            fato('I', f, rota, colunasPeriodo(rota), QStringLiteral("t.AnoMesCobranca > :M and ") + comDias,
                 QStringLiteral("t.AnoMesCobranca asc"));
            // Only its own titles and its head office's predate the period rows.
            if (rota != RotaCadeia::LinhaSemMes)
                fato('P', f, rota, colunasSemPeriodo(), semPeriodo(), QStringLiteral("t.DtaVencimento desc"));
        }
        partes << cicloDaCadeia(partes.size(), f) << cicloSeguinteDaCadeia(partes.size() + 1, f);
        // The company's own titles (an earlier program kept no period row for them): the last that billed the
        // items of a cycle, and the last billed off the cycle.
        const RotaCadeia propria = RotaCadeia::Propria;
        const QString itens = QLatin1String(f.itens);
        const QString antes = QStringLiteral("t.AnoMesCobranca < :M and ") + periodoComDias(propria) +
                              QStringLiteral(" and ");
        fato('M', f, propria, colunasPeriodo(propria), antes + linhaDoCiclo(itens, QStringLiteral("t.CodDoctoInt")),
             QStringLiteral("t.AnoMesCobranca desc"));
        partes << foraDoCiclo(partes.size(),
                              QStringLiteral("select 'O' as Fato, ") + colunasPeriodo(propria) +
                                  QStringLiteral(", t.CodDoctoInt as Titulo from ") + QLatin1String(f.tabela) +
                                  QStringLiteral(" t where t.") + QLatin1String(f.empresa) +
                                  QStringLiteral(" = :C and t.TipoCliente = '1' and t.TipoOrigem = '0' and ") + antes +
                                  linhaDaEmpresa(itens, QStringLiteral("t.CodDoctoInt")) +
                                  QStringLiteral(" order by t.AnoMesCobranca desc limit 1"),
                              itens);
    }
    partes << fatoDasLinhas(partes.size(), 'F', QStringLiteral("p.AnoMesCobranca < :M"),
                            QStringLiteral("p.AnoMesCobranca desc"));
    partes << fatoDasLinhas(partes.size(), 'I', QStringLiteral("p.AnoMesCobranca > :M"),
                            QStringLiteral("p.AnoMesCobranca asc"));
    partes << fatoDasLinhas(partes.size(), 'M',
                            QStringLiteral("p.AnoMesCobranca < :M and ") +
                                linhaDoCicloEmQualquer(QStringLiteral("p.CodDoctoInt")),
                            QStringLiteral("p.AnoMesCobranca desc"));
    partes << foraDoCiclo(partes.size(),
                          QStringLiteral("select 'O' as Fato, p.DtaIniPeriodo as DtaIniPeriodo, p.DtaFimPeriodo as "
                                         "DtaFimPeriodo, cast(null as date) as DtaCicloCobranca, p.CodDoctoInt as Titulo "
                                         "from CtaPeriodo p where p.CodCli = :C and p.AnoMesCobranca is not null and "
                                         "p.AnoMesCobranca < :M and ") +
                              periodoComDias(QStringLiteral("p.DtaIniPeriodo"), QStringLiteral("p.DtaFimPeriodo")) +
                              QStringLiteral(" and (exists (select 1 from CTAREC t where t.CodDoctoInt = p.CodDoctoInt) "
                                             "or exists (select 1 from CTAMOV t where t.CodDoctoInt = p.CodDoctoInt)) "
                                             "order by p.AnoMesCobranca desc limit 1"),
                          QString());
    partes << cicloAvulsoDaCadeia(partes.size());
    // The months given back: a period as an earlier or later title's; an earlier version's title, without one, up to
    // its due date for the months after it; a cycle as a title's.
    const QString periodo = QStringLiteral("d.DtaIniPeriodo as DtaIniPeriodo, d.DtaFimPeriodo as DtaFimPeriodo, "
                                           "cast(null as date) as DtaCicloCobranca");
    const QString comDias = periodoComDias(QStringLiteral("d.DtaIniPeriodo"), QStringLiteral("d.DtaFimPeriodo"));
    partes << fatoDevolvido(partes.size(), 'D', periodo, QStringLiteral("d.AnoMesCobranca < :M and ") + comDias,
                            QStringLiteral("d.AnoMesCobranca desc"));
    partes << fatoDevolvido(partes.size(), 'I', periodo, QStringLiteral("d.AnoMesCobranca > :M and ") + comDias,
                            QStringLiteral("d.AnoMesCobranca asc"));
    partes << fatoDevolvido(partes.size(), 'A',
                            QStringLiteral("cast(null as date) as DtaIniPeriodo, d.DtaVencimento as DtaFimPeriodo, "
                                           "cast(null as date) as DtaCicloCobranca"),
                            QStringLiteral("d.AnoMesCobranca < :M and d.DtaFimPeriodo is null"),
                            QStringLiteral("d.AnoMesCobranca desc"));
    partes << fatoDevolvido(partes.size(), 'C',
                            QStringLiteral("d.DtaIniPeriodo as DtaIniPeriodo, d.DtaFimPeriodo as DtaFimPeriodo, "
                                           "d.DtaCicloCobranca as DtaCicloCobranca"),
                            QStringLiteral("d.AnoMesCobranca < :M and d.DtaCicloCobranca is not null"),
                            QStringLiteral("d.DtaCicloCobranca desc"));
    partes << fatoDevolvido(partes.size(), 'K',
                            QStringLiteral("d.DtaIniCiclo as DtaIniPeriodo, cast(null as date) as DtaFimPeriodo, "
                                           "d.DtaCicloCobranca as DtaCicloCobranca"),
                            QStringLiteral("d.AnoMesCobranca > :M and d.DtaCicloCobranca is not null"),
                            QStringLiteral("d.DtaCicloCobranca asc"));
    return partes.join(QStringLiteral(" union all "));
}

// An accepted title whose period for the company shares a day with [:INI, :FIM] (a period that bills no day is
// stored ending before it starts), and the latest title without a period.
QString sqlSobreposto(bool comMatriz) {
    QStringList partes;
    for (const FamiliaCadeia& f : kFamiliasCadeia)
        for (RotaCadeia rota : rotasDaCadeia(comMatriz)) {
            partes << fatoDaCadeia(partes.size(), 'S', f, rota, colunasPeriodo(rota),
                                   QStringLiteral("t.AnoMesCobranca is not null and %1 <= :FIM and %2 >= :INI and ")
                                           .arg(inicioDaCadeia(rota), fimDaCadeia(rota)) +
                                       periodoComDias(rota),
                                   QStringLiteral("t.AnoMesCobranca"), true);
            if (rota != RotaCadeia::LinhaSemMes)
                partes << fatoDaCadeia(partes.size(), 'P', f, rota, colunasSemPeriodo(), semPeriodo(),
                                       QStringLiteral("t.DtaVencimento desc"));
        }
    partes << fatoDasLinhas(partes.size(), 'S', QStringLiteral("p.DtaIniPeriodo <= :FIM and p.DtaFimPeriodo >= :INI"),
                            QStringLiteral("p.AnoMesCobranca"));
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
        const auto ate = [diaFechamento](const QDate& vencimento) {
            return vencimento.isValid() ? FimSemPeriodo(vencimento, diaFechamento) : QDate();
        };
        c.fimAnterior = maisTarde(maisTarde(t.fimAnterior, ate(t.vencimentoSemPeriodo)), ate(t.devolvidoSemPeriodo));
    } else {
        c.fimAnterior = g.guardada ? g.DtaFimAnterior : g.DtaFimCobranca;
    }
    c.inicioSeguinte = t.inicioSeguinte;
    c.inicioCicloSeguinte = t.inicioCicloSeguinte;
    c.fimDevolvido = t.fimDevolvido;
    c.fimMensal = t.fimMensal;
    c.fimForaDoCiclo = t.fimForaDoCiclo;
    c.devolvido = t.devolvido;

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

CicloDoMes CicloDaCadeia(const CadeiaCobranca& k, const QString& tipoVencimento, const QDate& inicioContrato,
                         int diaFechamento, const QDate& vencimento, int mes, int ano) {
    CicloDoMes r;
    r.ultima = k.ultimaCiclo.isValid() ? k.ultimaCiclo : inicioContrato;
    r.vence = VenceNoMes(r.ultima, tipoVencimento, vencimento, mes, ano) ||
              (k.devolvido && k.devolvido->ciclo.isValid());
    r.inicioCiclo = InicioDoCicloNaCadeia(k, inicioContrato, diaFechamento);
    r.inicioCicloSeguinte = k.inicioCicloSeguinte;
    return r;
}

QDate InicioDoCicloNaCadeia(const CadeiaCobranca& k, const QDate& inicioContrato, int diaFechamento) {
    const QDate inicio = InicioDoCiclo(k.fimCiclo, k.ultimaCiclo, inicioContrato, diaFechamento);
    // A contract billed monthly before it became periodic: its monthly titles billed those days already.
    return k.fimMensal.isValid() && inicio <= k.fimMensal ? k.fimMensal.addDays(1) : inicio;
}

QDate InicioDoCicloAberto(const CadeiaCobranca& k, const QDate& inicioContrato, int diaFechamento) {
    if (k.devolvido && k.devolvido->ciclo.isValid() && k.devolvido->inicioCiclo.isValid())
        return k.devolvido->inicioCiclo;
    if (!k.fimForaDoCiclo.isValid() || (k.fimMensal.isValid() && k.fimForaDoCiclo <= k.fimMensal))
        return {};
    if (!k.fimCiclo.isValid() && !k.ultimaCiclo.isValid() && !k.fimMensal.isValid() && !inicioContrato.isValid())
        return {};
    const QDate inicio = InicioDoCicloNaCadeia(k, inicioContrato, diaFechamento);
    return k.fimDevolvido.isValid() && inicio <= k.fimDevolvido ? k.fimDevolvido.addDays(1) : inicio;
}

PeriodoCobranca PeriodoDoMes(const PeriodoCobranca& calculado, const CadeiaCobranca& k, int diaFechamento) {
    if (!k.devolvido)
        return calculado;
    return PeriodoDoMesDevolvido(calculado, *k.devolvido, k.fimAnterior, k.inicioSeguinte, diaFechamento);
}

LeituraCadeia::LeituraCadeia(db::Connection& conexao)
    : conexao_(conexao), propria_(std::make_unique<db::Query>(&conexao)),
      comMatriz_(std::make_unique<db::Query>(&conexao)), sobrepostoProprio_(std::make_unique<db::Query>(&conexao)),
      sobrepostoMatriz_(std::make_unique<db::Query>(&conexao)), devolvido_(std::make_unique<db::Query>(&conexao)) {
    propria_->SQL = QStringList{sqlDaCadeia(false)};
    devolvido_->SQL = QStringList{QStringLiteral(
        "select CodCliTitulo, DtaVencimento, DtaIniPeriodo, DtaFimPeriodo, DtaCicloCobranca, DtaIniCiclo from "
        "CtaPeriodoDevolvido where CodCli = :C and AnoMesCobranca = :M")};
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
        } else if (f == QLatin1Char('D')) {
            t.fimAnterior = maisTarde(t.fimAnterior, dataDaCadeia(fim));
            t.fimDevolvido = maisTarde(t.fimDevolvido, dataDaCadeia(fim));
        } else if (f == QLatin1Char('M')) {
            t.fimMensal = maisTarde(t.fimMensal, dataDaCadeia(fim));
        } else if (f == QLatin1Char('O')) {
            t.fimForaDoCiclo = maisTarde(t.fimForaDoCiclo, dataDaCadeia(fim));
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
        } else if (f == QLatin1Char('A')) {
            t.devolvidoSemPeriodo = maisTarde(t.devolvidoSemPeriodo, dataDaCadeia(fim));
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
    if (anoMes > 0)
        t.devolvido = Devolvido(codCli, anoMes);
    return t;
}

std::optional<PeriodoDevolvido> LeituraCadeia::Devolvido(int codCli, int anoMes) {
    db::Query& q = *devolvido_;
    q.Close();
    q.ParamByName(QStringLiteral("C")) = codCli;
    q.ParamByName(QStringLiteral("M")) = anoMes;
    q.Open();
    std::optional<PeriodoDevolvido> d;
    if (!q.Eof()) {
        const auto data = [&q](const char* nome) { return dataDaCadeia(q[QString::fromLatin1(nome)]); };
        d = PeriodoDevolvido{q[QStringLiteral("CodCliTitulo")].AsInteger(), data("DtaVencimento"),
                             {data("DtaIniPeriodo"), data("DtaFimPeriodo")}, data("DtaCicloCobranca"),
                             data("DtaIniCiclo")};
    }
    q.Close();
    return d;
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

#include "finance/regras/CadeiaCobranca.h"

#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// The two families a generated title lives in, with their lines.
constexpr const char* kFamiliasCadeia[][2] = {{"CTAREC", "CtaRecMv"}, {"CTAMOV", "CtaMovMv"}};

// The one title of a family nearest the month on one side that keeps its period: `fato` "F" the last before
// it (its end), "I" the first after it (its start). An index seek on (CodDocto, AnoMesCobranca).
QString periodoDaCadeia(int n, char fato, const char* tabela, const char* itens, bool daMatriz) {
    const QString linhas = daMatriz ? QStringLiteral(" and exists (select 1 from %1 m where m.CodDoctoInt = t.CodDoctoInt "
                                                     "and m.CodCli = :C)").arg(QLatin1String(itens))
                                    : QString();
    return QStringLiteral("select * from (select '%1' as Fato, t.DtaIniPeriodo, t.DtaFimPeriodo, cast(null as date) as "
                          "DtaCicloCobranca from %2 t where t.CodDocto = %3 and t.TipoCliente = '1' and t.TipoOrigem = '0' "
                          "and %4%5 order by t.AnoMesCobranca %6 limit 1) c%7")
        .arg(QString(QChar::fromLatin1(fato)), QLatin1String(tabela), daMatriz ? QStringLiteral(":H") : QStringLiteral(":C"),
             fato == 'F' ? QStringLiteral("t.AnoMesCobranca < :M and t.DtaFimPeriodo is not null")
                         : QStringLiteral("t.AnoMesCobranca > :M and t.DtaIniPeriodo is not null"),
             linhas, fato == 'F' ? QStringLiteral("desc") : QStringLiteral("asc"))
        .arg(n);
}

// The company's last cycle billed on a title of an earlier month that the family still holds, with that
// title's period. An index seek on (CodCli, DtaCicloCobranca).
QString cicloDaCadeia(int n, const char* tabela) {
    return QStringLiteral("select * from (select 'C' as Fato, t.DtaIniPeriodo, t.DtaFimPeriodo, k.DtaCicloCobranca from "
                          "CtaCiclo k join %1 t on t.CodDoctoInt = k.CodDoctoInt where k.CodCli = :C and "
                          "t.AnoMesCobranca < :M order by k.DtaCicloCobranca desc limit 1) c%2")
        .arg(QLatin1String(tabela))
        .arg(n);
}

QString sqlDaCadeia(bool comMatriz) {
    QStringList partes;
    for (const auto& familia : kFamiliasCadeia) {
        for (char fato : {'F', 'I'}) {
            partes << periodoDaCadeia(partes.size(), fato, familia[0], familia[1], false);
            if (comMatriz)
                partes << periodoDaCadeia(partes.size(), fato, familia[0], familia[1], true);
        }
        partes << cicloDaCadeia(partes.size(), familia[0]);
    }
    return partes.join(QStringLiteral(" union all "));
}

QDate dataDaCadeia(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

}  // namespace

CadeiaCobranca CombinaCadeia(const TitulosDaCadeia& t, const CadeiaGuardada& g, const QDate& vencimento) {
    CadeiaCobranca c;
    c.fimAnterior = t.fimAnterior.isValid() || t.comPeriodo ? t.fimAnterior : g.DtaFimCobranca;
    c.inicioSeguinte = t.inicioSeguinte;
    c.ultimaCiclo = t.ultimaCiclo;
    c.fimCiclo = t.fimCiclo;
    if (g.DtaUltCobranca.isValid() && g.DtaUltCobranca < vencimento &&
        (!t.ultimaCiclo.isValid() || t.ultimaCiclo < g.DtaUltCobranca)) {
        c.ultimaCiclo = g.DtaUltCobranca;
        c.fimCiclo = g.DtaFimCiclo;
    }
    return c;
}

LeituraCadeia::LeituraCadeia(db::Connection& conexao)
    : conexao_(conexao), propria_(std::make_unique<db::Query>(&conexao)),
      comMatriz_(std::make_unique<db::Query>(&conexao)) {
    propria_->SQL = QStringList{sqlDaCadeia(false)};
    comMatriz_->SQL = QStringList{sqlDaCadeia(true)};
}

LeituraCadeia::~LeituraCadeia() = default;

TitulosDaCadeia LeituraCadeia::Le(int codCli, int matriz, int anoMes) {
    db::Query& q = matriz > 0 && matriz != codCli ? *comMatriz_ : *propria_;
    q.Close();
    q.ParamByName(QStringLiteral("C")) = codCli;
    q.ParamByName(QStringLiteral("M")) = anoMes;
    if (&q == comMatriz_.get())
        q.ParamByName(QStringLiteral("H")) = matriz;
    q.Open();
    TitulosDaCadeia t;
    const db::Field& fato = q[QStringLiteral("Fato")];
    const db::Field& inicio = q[QStringLiteral("DtaIniPeriodo")];
    const db::Field& fim = q[QStringLiteral("DtaFimPeriodo")];
    const db::Field& ciclo = q[QStringLiteral("DtaCicloCobranca")];
    for (; !q.Eof(); q.Next()) {
        const QString f = fato.AsString();
        if (f == QLatin1String("F")) {
            t.comPeriodo = true;
            const QDate d = dataDaCadeia(fim);
            if (!t.fimAnterior.isValid() || t.fimAnterior < d)
                t.fimAnterior = d;
        } else if (f == QLatin1String("I")) {
            t.comPeriodo = true;
            const QDate d = dataDaCadeia(inicio);
            if (!t.inicioSeguinte.isValid() || d < t.inicioSeguinte)
                t.inicioSeguinte = d;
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

QSet<int> EmpresasCobradasNoMes(db::Connection& conexao, int anoMes) {
    QStringList partes;
    for (const auto& familia : kFamiliasCadeia) {
        const QString titulos = QStringLiteral("t.AnoMesCobranca = :M and t.TipoCliente = '1' and t.TipoOrigem = '0'");
        partes << QStringLiteral("select t.CodDocto as CodCli from %1 t where %2").arg(QLatin1String(familia[0]), titulos)
               << QStringLiteral("select m.CodCli from %1 t join %2 m on m.CodDoctoInt = t.CodDoctoInt where %3")
                      .arg(QLatin1String(familia[0]), QLatin1String(familia[1]), titulos);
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

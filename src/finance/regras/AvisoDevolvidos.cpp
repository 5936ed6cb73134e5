/*
 * Builds the text notices a billing run shows. AvisosDevolvidos reads the given-back periods
 * (CtaPeriodoDevolvido) of the companies in the run's items table whose last month comes before
 * the run's month, and words one line per row in one of three phrasings. AvisoInicioAntigo words
 * the day a company's first bill starts from and where that day came from. The two helpers format
 * a year * 100 + month value and a nullable date for those lines.
 */
#include "finance/regras/AvisoDevolvidos.h"

#include "common/Utf8.h"
#include "finance/regras/PassosCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// The remainder by 100 is the month, padded to two digits (month 3 prints as 03), and the quotient
// is the year.
QString textoMes(int anoMes) {
    return QStringLiteral("%1/%2").arg(anoMes % 100, 2, 10, QLatin1Char('0')).arg(anoMes / 100);
}

// A null date prints as an empty string, so a row without its period days leaves that place in the
// notice blank.
QString textoData(const db::Field& f) { return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QStringList AvisosDevolvidos(db::Connection& conexao, const QString& tabelaItens, int anoMes) {
    db::Query q(&conexao);
    // coalesce takes the row's last month, or its only month when AnoMesAte is null. A row is
    // listed only when that month is before the run's month. The items table's name is put into
    // the text of the query, while the month is bound as :M.
    q.SQL = QStringList{QStringLiteral("select c.Nome, d.AnoMesCobranca, d.AnoMesAte, d.DtaIniPeriodo, d.DtaFimPeriodo "
                                       "from CtaPeriodoDevolvido d join CLIENTES c on c.CodCli = d.CodCli where "
                                       "coalesce(d.AnoMesAte, d.AnoMesCobranca) < :M and d.CodCli in (select i.CodCli "
                                       "from %1 i) order by c.Nome, d.CodCli, d.AnoMesCobranca")
                            .arg(tabelaItens)};
    q.ParamByName(QStringLiteral("M")) = anoMes;
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
        const QString nome = q[QStringLiteral("Nome")].AsString();
        const int mes = q[QStringLiteral("AnoMesCobranca")].AsInteger();
        const db::Field& ate = q[QStringLiteral("AnoMesAte")];
        // One arg() for all: a name holding "%2" stays as typed.
        if (ate.IsNull()) {
            r << common::u("A empresa %1 tem a cobrança de %2 excluída e ainda não gerada de novo.").arg(nome, textoMes(mes));
        } else if (ate.AsInteger() == mes) {
            r << common::u("A empresa %1 tem os dias de %2 a %3, da cobrança de %4, excluídos e ainda não cobrados de "
                           "novo.")
                     .arg(nome, textoData(q[QStringLiteral("DtaIniPeriodo")]), textoData(q[QStringLiteral("DtaFimPeriodo")]),
                          textoMes(mes));
        } else {
            r << common::u("A empresa %1 tem os dias de %2 a %3, das cobranças de %4 a %5, excluídos e ainda não "
                           "cobrados de novo: a primeira destas gerada os cobra.")
                     .arg(nome, textoData(q[QStringLiteral("DtaIniPeriodo")]), textoData(q[QStringLiteral("DtaFimPeriodo")]),
                          textoMes(mes), textoMes(ate.AsInteger()));
        }
    }
    q.Close();
    return r;
}

QString AvisoInicioAntigo(const QString& nome, const InicioAntigo& inicio) {
    return common::u("A empresa %1 tem a sua primeira cobrança desde %2 (%3).")
        .arg(nome, inicio.inicio.toString(QStringLiteral("dd/MM/yyyy")),
             inicio.digitada ? common::u("dia seguinte à Última cobrança") : common::u("Início do contrato"));
}

}  // namespace finance

#include "finance/regras/AvisoDevolvidos.h"

#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

QStringList AvisosDevolvidos(db::Connection& conexao, const QString& tabelaItens, int anoMes) {
    db::Query q(&conexao);
    q.SQL = QStringList{QStringLiteral("select c.Nome, d.AnoMesCobranca from CtaPeriodoDevolvido d join CLIENTES c on "
                                       "c.CodCli = d.CodCli where d.AnoMesCobranca < :M and d.CodCli in (select "
                                       "i.CodCli from %1 i) order by c.Nome, d.CodCli, d.AnoMesCobranca")
                            .arg(tabelaItens)};
    q.ParamByName(QStringLiteral("M")) = anoMes;
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
        const int mes = q[QStringLiteral("AnoMesCobranca")].AsInteger();
        // One arg() for all: a name holding "%2" stays as typed.
        r << common::u("A empresa %1 tem a cobrança de %2/%3 excluída e ainda não gerada de novo.")
                 .arg(q[QStringLiteral("Nome")].AsString(), QStringLiteral("%1").arg(mes % 100, 2, 10, QLatin1Char('0')),
                      QString::number(mes / 100));
    }
    q.Close();
    return r;
}

}  // namespace finance

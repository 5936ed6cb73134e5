/*
 * Answers whether a SELECT with positional "?" values returns any row, running it on the
 * connection of the table it is asked about.
 */
#include "planning/SetorSql.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace planning {

namespace {

// Each "?" becomes a numbered name in order of appearance, so "A = ? AND B = ?" becomes ":P0" and
// ":P1", and valores[0] and valores[1] are bound to them.
void preparaConsultaSetor(db::Query& q, const QString& sql, const QVariantList& valores) {
    QString texto;
    int n = 0;
    for (const QChar c : sql) {
        if (c == u'?')
            texto += QStringLiteral(":P%1").arg(n++);
        else
            texto += c;
    }
    q.SQL = QStringList{texto};
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i)).Value = valores.at(i);
}

}  // namespace

bool ExisteNoSetor(const db::Table& tabela, const QString& sql, const QVariantList& valores) {
    db::Query q(tabela.DatabaseName());
    preparaConsultaSetor(q, sql, valores);
    q.Open();
    // The query is closed before returning; only emptiness is read.
    const bool existe = !q.IsEmpty();
    q.Close();
    return existe;
}

}  // namespace planning

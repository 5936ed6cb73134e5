/*
 * Looks up the CID-10 ranges stored for the first four characters of a CNAE and checks whether any
 * of them holds the disease's three-character category. On the first range that holds it, the user
 * is asked before the disease is let through.
 */
#include "care/regras/NexoNTEP.h"

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/ui/Abort.h"

namespace care {

QString VerificaNexoNTEP(common::Sessao& sessao, const QString& cid10Mostrado, const QString& cnae, OrigemNexo origem) {
    const QString c = cnae.trimmed().left(4);
    if (c.isEmpty())
        return QStringLiteral("1");
    const QString k = cid10Mostrado.trimmed().left(3);
    const auto faixas =
        sessao.Banco()
            .select(QStringLiteral("SELECT CAT1, CAT2 FROM CIDCNAE WHERE CNAE = ? ORDER BY CAT1, CAT2"), {c})
            .rows;
    for (const QVariantList& f : faixas) {
        const QString cat1 = f.value(0).toString().trimmed(), cat2 = f.value(1).toString().trimmed();
        // Both ends of the range count as inside. With CAT1 "M40" and CAT2 "M54", category "M54"
        // passes, while "M55" sorts after CAT2 and is skipped.
        if (QString::compare(cat1, k, Qt::CaseSensitive) > 0 || QString::compare(k, cat2, Qt::CaseSensitive) > 0)
            continue;
        const QString de = origem == OrigemNexo::Empregador ? common::u(") tem Nexo Causal com o CNAE do Empregador (")
                                                             : common::u(") tem Nexo Causal com o CNAE da Empresa (");
        // Only the first matching range, in CAT1 order, is asked about, and its answer ends the
        // scan.
        if (!sessao.Msg().PerguntaUsuario(common::u("ATENÇÂO. Essa Doença (") + cid10Mostrado + de + c +
                                          common::u("), conforme o intervalo da CID-10 (") + cat1 + QStringLiteral(" - ") +
                                          cat2 + common::u(") do NTEP. Deseja realmente prosseguir?")))
            throw ui::Abort();
        return QStringLiteral("0");
    }
    return QStringLiteral("1");
}

}  // namespace care

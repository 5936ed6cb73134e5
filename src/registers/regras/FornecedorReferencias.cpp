/*
 * Answers one existence question with a single query for each case. A supplier alone is matched on
 * CodFor, while a given professional is also matched on the engineer or technician columns.
 */
#include "registers/regras/FornecedorReferencias.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace registers {

bool ProfissionalReferenciado(common::Sessao& sessao, int codFor, std::optional<int> codEngenh) {
    db::Database& banco = sessao.Banco();
    const auto existe = [&](const QString& sql, const QVariantList& valores) {
        return !banco.select(sql, valores).rows.isEmpty();
    };
    // With no professional, any row of the supplier in the three tables counts. LIMIT 1 closes the
    // whole UNION ALL, so at most one row comes back, and existe only tests whether there is any.
    if (!codEngenh)
        return existe(QStringLiteral("SELECT 1 FROM CliEngen WHERE CodFor = ? UNION ALL SELECT 1 FROM PosEngRe WHERE "
                                     "CodFor = ? UNION ALL SELECT 1 FROM CliLaudo WHERE CodFor = ? LIMIT 1"),
                      {codFor, codFor, codFor});
    const int e = *codEngenh;
    // The ten bound values follow the ten placeholders in order. CliLaudo is matched on CodEngenh
    // alone, because only the two responsible-period tables are searched for the technicians.
    return existe(QStringLiteral("SELECT 1 FROM CliEngen WHERE CodFor = ? AND (CodEngenh = ? OR CodTec1PPRA = ? OR "
                                 "CodTec2PPRA = ?) UNION ALL SELECT 1 FROM PosEngRe WHERE CodFor = ? AND (CodEngenh = ? "
                                 "OR CodTec1PPRA = ? OR CodTec2PPRA = ?) UNION ALL SELECT 1 FROM CliLaudo WHERE "
                                 "CodFor = ? AND CodEngenh = ? LIMIT 1"),
                  {codFor, e, e, e, codFor, e, e, e, codFor, e});
}

}  // namespace registers

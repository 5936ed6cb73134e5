/*
 * Reads BancoLogo from the bank's Bancopar row. No row gives nullopt, while a row without a
 * picture still returns its bytes, which may be empty.
 */
#include "finance/LogoBanco.h"

#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

std::optional<QByteArray> LogoBanco(common::Sessao& sessao, const QString& bancoCodigo) {
    db::Query par(&sessao.DBConecDBVesk);
    common::AbreSQL(par, QStringLiteral("select BancoLogo from Bancopar where BancoCodigo = :BANCO"),
                    {{QStringLiteral("BANCO"), bancoCodigo}});
    if (par.IsEmpty())
        return std::nullopt;
    return par[QStringLiteral("BancoLogo")].AsBytes();
}

}  // namespace finance

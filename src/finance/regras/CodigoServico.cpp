/*
 * Hands out negative catalog codes for new services and posts a new service row. When another
 * workstation has saved the same code first, the row is retried with a fresh code.
 * ProximoCodigoServico reads the lowest code in EXAMES, and PostComCodigoServico calls it after
 * each key violation on an insert.
 */
#include "finance/regras/CodigoServico.h"

#include <algorithm>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace finance {

int ProximoCodigoServico(common::Sessao& sessao) {
    db::Query q(&sessao.DBVesk2008);
    q.SQL << QStringLiteral("select min(CodExame) as Menor from EXAMES");
    q.Open();
    // An empty catalog or a null minimum counts as 0, which gives min(-1, -32) = -32. A lowest
    // code of -40 gives -41; a lowest code of 5 still gives -32.
    const int menor = q.IsEmpty() || q[QStringLiteral("Menor")].IsNull() ? 0 : q[QStringLiteral("Menor")].AsInteger();
    return std::min(menor - 1, kUltimoServicoReservado - 1);
}

void PostComCodigoServico(common::Sessao& sessao, db::Table& catalogo) {
    db::Field& codigo = catalogo.FieldByName(QStringLiteral("CodExame"));
    // The code the user saw is kept so that a change can be reported after the post.
    const int mostrado = codigo.AsInteger();
    for (;;) {
        try {
            catalogo.Post();
            break;
        } catch (const db::EngineError& e) {
            // Only a key violation on an insert is retried; any other error, or a violation while
            // editing, propagates unchanged.
            if (e.kind() != db::EngineError::Kind::KeyViolation || catalogo.State() != db::dsInsert)
                throw;
            const int proximo = ProximoCodigoServico(sessao);
            // The lowest code is not the one refused: the clash is on another key.
            if (proximo >= codigo.AsInteger())
                throw;
            // Each retry lowers the code strictly, so the loop ends either with a successful Post
            // or with a rethrow.
            codigo.SetAsInteger(proximo);
        }
    }
    // The user is told only when the saved code differs from the one shown.
    if (codigo.AsInteger() != mostrado)
        sessao.Msg().MsgUsuario(QStringLiteral("o código %1 foi gravado por outra estação enquanto este registro era "
                                               "preenchido. O registro foi gravado com o código %2.")
                                    .arg(mostrado)
                                    .arg(codigo.AsInteger()));
}

}  // namespace finance

// The end-of-test check itself: what it finds of a session's work left behind, a session unit among it.
#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "platform/db/Connection.h"

namespace {

class SessaoLimpaVerifica : public PrincFixture {};

// A nested register's unit its owner never closed is named, besides the transaction it sits in; closed and
// rolled back, nothing is left to name.
TEST_F(SessaoLimpaVerifica, ASessionUnitLeftOpenIsFound) {
    db::Connection& v2 = sessao->DBConecDBVesk2;
    v2.StartTransaction();
    sessao->AbreUnidade(v2);
    const QStringList achados = PendenciasDaSessao(*sessao);
    EXPECT_TRUE(achados.contains(QStringLiteral("a session unit left open on %1").arg(v2.name())))
        << achados.join("; ").toStdString();
    sessao->FechaUnidade(v2);
    v2.Rollback();
    EXPECT_TRUE(PendenciasDaSessao(*sessao).isEmpty());
}

}  // namespace

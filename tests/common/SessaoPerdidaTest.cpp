// The session on a server that ended its connection: a statement met in code that drops every failure (a
// cleanup, a control outside any form) still ends the run, with one message, at the next turn of the event loop;
// code that sets engine errors aside (a keystroke in a search box) lets the lost connection out to its guard.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <libpq-fe.h>

#include "PrincFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/OrdemBusca.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"

namespace {

void encerraConexoesDaEstacao() {
    const QByteArray servidor = QStringLiteral("host='%1' port=%2 user='%3' dbname=postgres")
                                    .arg(qEnvironmentVariable("VESK_TEST_PGHOST"))
                                    .arg(qEnvironmentVariableIntValue("VESK_TEST_PGPORT"))
                                    .arg(qEnvironmentVariable("VESK_TEST_PGUSER"))
                                    .toUtf8();
    PGconn* admin = PQconnectdb(servidor.constData());
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK) << PQerrorMessage(admin);
    const QByteArray nome = "vesk " + QByteArray::number(QCoreApplication::applicationPid());
    const char* valores[] = {nome.constData()};
    PQclear(PQexecParams(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1", 1,
                         nullptr, valores, nullptr, nullptr, 0));
    QElapsedTimer espera;
    espera.start();
    for (bool foram = false; !foram && espera.elapsed() < 5000;) {
        PGresult* r = PQexecParams(admin, "SELECT count(*) FROM pg_stat_activity WHERE application_name = $1", 1, nullptr,
                                   valores, nullptr, nullptr, 0);
        foram = QByteArray(PQgetvalue(r, 0, 0)) == "0";
        PQclear(r);
        if (!foram)
            QThread::msleep(20);
    }
    PQfinish(admin);
}

class SessaoPerdida : public PrincFixture {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
            GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
        PrincFixture::SetUp();
    }
    void TearDown() override {
        PrincFixture::TearDown();
        qApp->setProperty("vesk.sessionLost", QVariant());
    }
    void descartaFalha() {
        try {
            sessao->Banco().select(QStringLiteral("SELECT count(*) FROM CBO"));
        } catch (...) {
        }
    }
};

TEST_F(SessaoPerdida, ALostConnectionDroppedOnTheWayStillEndsTheRunOnce) {
    encerraConexoesDaEstacao();
    descartaFalha();
    EXPECT_FALSE(ui::sessionLost());
    EXPECT_TRUE(messages.boxes().isEmpty());
    messages.expectError();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ui::sessionLost());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.startsWith(QString::fromUtf8("A conexão com o servidor de banco de dados")))
        << messages.boxes().first().text.toStdString();
    EXPECT_TRUE(messages.boxes().first().text.contains(QString::fromUtf8("As alterações pendentes foram descartadas")));
    // Later statements are refused without a word more; the session closes without failing.
    descartaFalha();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(messages.boxes().size(), 1);
}

// A keystroke in a search box (the browse, the desk, CID-10, the search dialog) that meets the lost connection
// does not set it aside as an engine error: it reaches the handler's guard, which ends the session.
TEST_F(SessaoPerdida, AnIncrementalSearchLetsALostConnectionOut) {
    db::Table& cbo = sessao->Catalogos().TbCBO;
    cbo.Open();
    encerraConexoesDaEstacao();
    EXPECT_THROW(common::BuscaIncremental(cbo, QString(), QStringLiteral("7825")), db::ConnectionLost);
    messages.expectError();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ui::sessionLost());
}

}  // namespace

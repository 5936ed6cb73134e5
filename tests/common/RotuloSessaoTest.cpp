// The label another workstation reads in a lock message names this session's login and host.
#include <QSysInfo>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "platform/db/Database.h"

namespace {

class RotuloSessao : public PrincFixture {
protected:
    // The session of the fixture is opened again with the environment the case gives.
    QString rotulo() {
        sessao.reset();
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        db::Database& b = sessao->Banco();
        return b.select(QStringLiteral("SELECT label FROM _sessions WHERE session = ?"), {b.sessionId()})
            .rows.value(0)
            .value(0)
            .toString();
    }
};

// Without $USER (a session started by a service or with an empty environment) the label still names the
// login, never a bare "@host".
TEST_F(RotuloSessao, NamesTheLoginEvenWithoutUserInTheEnvironment) {
    const QByteArray user = qgetenv("USER"), logname = qgetenv("LOGNAME");
    const QString comUser = rotulo();
    qunsetenv("USER");
    qunsetenv("LOGNAME");
    const QString semNada = rotulo();
    qputenv("LOGNAME", "maria");
    const QString comLogname = rotulo();
    qunsetenv("LOGNAME");
    if (!user.isNull())
        qputenv("USER", user);
    if (!logname.isNull())
        qputenv("LOGNAME", logname);

    const QString host = QLatin1Char('@') + QSysInfo::machineHostName();
    EXPECT_TRUE(comUser.endsWith(host)) << comUser.toStdString();
    EXPECT_TRUE(semNada.endsWith(host)) << semNada.toStdString();
    EXPECT_FALSE(semNada.startsWith(QLatin1Char('@'))) << semNada.toStdString();
    EXPECT_EQ(comLogname, QStringLiteral("maria") + host);
}

}  // namespace

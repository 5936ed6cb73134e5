// The slip's nosso número taken from the bank account: the number the counter held, the counter moved past it
// under the row's lock; none from a counter at 0; never the same number to two processes.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <memory>

#include "../common/PrincFixture.h"
#include "finance/regras/ContadoresBanco.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"

namespace {

class NossoNumero : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        insere("CtaBanco", {{"CodCtaInt", 3}, {"BancoCodigo", "341"}, {"NossoNumero", 41.0}});
        conta_ = std::make_unique<db::Table>(&sessao->DBVesk2008);
        conta_->SetTableName("CtaBanco");
        conta_->Open();
        ASSERT_TRUE(conta_->Locate("CodCtaInt", {3}));
    }
    double guardado() {
        return sessao->Banco().select("SELECT NossoNumero FROM CtaBanco").rows.value(0).value(0).toDouble();
    }
    std::unique_ptr<db::Table> conta_;
};

TEST_F(NossoNumero, TheNumberTakenIsTheOneTheCounterHeldAsStored) {
    EXPECT_EQ(finance::TomaNossoNumero(*conta_), "41");
    EXPECT_EQ(guardado(), 42.0);
    // Another workstation moved it meanwhile: the stored value counts, not the shown one.
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 90");
    EXPECT_EQ(finance::TomaNossoNumero(*conta_), "90");
    EXPECT_EQ(guardado(), 91.0);
    EXPECT_EQ(conta_->State(), db::dsBrowse);
}

TEST_F(NossoNumero, ACounterNotAboveZeroGivesNoneAndStays) {
    for (double v : {0.0, -3.0}) {
        sessao->Banco().exec(QString("UPDATE CtaBanco SET NossoNumero = %1").arg(v));
        EXPECT_EQ(finance::TomaNossoNumero(*conta_), "") << v;
        EXPECT_EQ(guardado(), v);
        EXPECT_EQ(conta_->State(), db::dsBrowse);
    }
}

TEST_F(NossoNumero, TwoProcessesNeverTakeTheSameNumber) {
    const QString saida = temp.root() + "/worker.txt";
    const QString travado = temp.root() + "/locked";
    const int cada = 25;
    // This side holds the account while the other starts, so the other meets the lock at least once.
    conta_->Edit();
    QProcess worker;
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.start(QStringLiteral(NOSSO_NUMERO_WORKER), {folders.dataFolder, QString::number(cada), saida, travado});
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(travado) && worker.state() != QProcess::NotRunning && relogio.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(travado)) << "the other process never met the locked account";
    conta_->Cancel();

    QList<int> numeros;
    for (int i = 0; i < cada; ++i) {
        for (;;) {
            try {
                numeros << finance::TomaNossoNumero(*conta_).toInt();
                break;
            } catch (const db::EngineError& e) {
                ASSERT_EQ(e.kind(), db::EngineError::Kind::RecordLocked) << e.what();
                QThread::msleep(1);
            }
        }
    }
    ASSERT_TRUE(worker.waitForFinished(60000));
    ASSERT_EQ(worker.exitCode(), 0);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty())
            numeros << l.toInt();
    ASSERT_EQ(numeros.size(), 2 * cada);
    const QSet<int> unicos(numeros.begin(), numeros.end());
    EXPECT_EQ(unicos.size(), 2 * cada) << "a nosso número was handed out twice";
    for (int i = 0; i < 2 * cada; ++i)
        EXPECT_TRUE(unicos.contains(41 + i)) << 41 + i << " missing";
    EXPECT_EQ(guardado(), 41.0 + 2 * cada);
}

}  // namespace

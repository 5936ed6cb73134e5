#include "AtualizacaoDaPasta.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <exception>
#include <memory>

#include "common/ServidorConfigurado.h"
#include "finance/regras/RegistroCadeia.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "platform/os/LoginName.h"
#include "platform/os/Settings.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/NumeracaoPosto.h"
#include "shell/UAbertur.h"

namespace {

// Test seam of the whole-program tests, inert unless the variable is set: VESK_TEST_UPGRADE_PAUSE="<table>:<file>"
// holds the upgrade inside its write, once it has copied rows of that table, until the file exists (the event log
// says "upgrade paused"), so that a test starts another workstation at a known point of the upgrade.
void pausaDeTeste(db::Database::Options& opcoes, TFrmAbertura& abertura,
                  const std::function<void(const QString&)>& evento) {
    const QString pausa = qEnvironmentVariable("VESK_TEST_UPGRADE_PAUSE");
    if (pausa.isEmpty())
        return;
    opcoes.onUpgradeProgress = [&abertura, &evento, tabela = pausa.section(QLatin1Char(':'), 0, 0),
                                arquivo = pausa.section(QLatin1Char(':'), 1), pausou = false](
                                   const QString& t, qint64 copiadas, qint64) mutable {
        if (pausou || copiadas == 0 || t.compare(tabela, Qt::CaseInsensitive) != 0)
            return;
        pausou = true;
        // Through the splash's thread, after what the upgrade told it before.
        QMetaObject::invokeMethod(&abertura, [&evento] { evento(QStringLiteral("upgrade paused")); }, Qt::QueuedConnection);
        while (!QFile::exists(arquivo))
            QThread::msleep(20);
    };
}

// Test seam of the whole-program tests, inert unless the variable is set: VESK_TEST_READING_PAUSE="<n>:<file>" holds
// the reading of the billing titles inside its unit, the first time its count of done reaches n, until the file exists
// (the event log says "reading paused"), so that a test starts another workstation beside it, or ends this one
// outright there.
// `mostra` puts the figure on the splash first.
std::function<void(int, int)> pausaDaLeitura(TFrmAbertura& abertura, const std::function<void(const QString&)>& evento,
                                             const std::function<void(int, int)>& mostra) {
    const QString pausa = qEnvironmentVariable("VESK_TEST_READING_PAUSE");
    if (pausa.isEmpty())
        return {};
    return [&abertura, &evento, mostra, ate = pausa.section(QLatin1Char(':'), 0, 0).toInt(),
            arquivo = pausa.section(QLatin1Char(':'), 1), parou = false](int feitas, int total) mutable {
        if (parou || feitas < ate)
            return;
        parou = true;
        mostra(feitas, total);
        QMetaObject::invokeMethod(
            &abertura, [&evento] { evento(QStringLiteral("reading paused")); }, Qt::QueuedConnection);
        while (!QFile::exists(arquivo))
            QThread::msleep(20);
    };
}

}  // namespace

bool AtualizaPastaDeDados(TFrmAbertura& abertura, const os::Folders& pastas,
                          const std::function<void(const QString&)>& evento) {
    const db::Schema schema = programa::ProgramSchema();
    // What the opening thread reports is shown on this one, in the order it came; "Encerrar" goes back the same way.
    std::atomic<bool> desistiu{false};
    bool atualizou = false, esperou = false;
    QStringList anterioresDitas;
    db::Database::Options opcoes;
    opcoes.folder = pastas.dataFolder;
    opcoes.schema = &schema;
    opcoes.sessionLabel = os::loginName() + "@" + QSysInfo::machineHostName();
    opcoes.errorLog = os::Settings::errorLogPath();
    // A server's database is raised to this version as a folder is, after the same wait for the workstations of an
    // earlier version that have it open.
    common::UsaServidorConfigurado(opcoes);
    opcoes.onUpgrade = [&](const db::UpgradeProgress& p) {
        QMetaObject::invokeMethod(&abertura, [&, p] {
            if (!atualizou)
                evento(QStringLiteral("upgrading"));
            atualizou = true;
            abertura.MostraAtualizacao(p);
        }, Qt::QueuedConnection);
    };
    opcoes.onWaiting = [&](const QStringList& anteriores) {
        QMetaObject::invokeMethod(&abertura, [&, anteriores] {
            if (anteriores.isEmpty() ? !esperou : anteriores != anterioresDitas)
                evento(anteriores.isEmpty() ? QStringLiteral("waiting for an upgrade")
                                            : QStringLiteral("waiting for: %1").arg(anteriores.join(QStringLiteral("; "))));
            esperou = esperou || anteriores.isEmpty();
            if (!anteriores.isEmpty())
                anterioresDitas = anteriores;
            abertura.MostraEspera(anteriores);
            desistiu = abertura.EncerrarPedido();
        }, Qt::QueuedConnection);
        return !desistiu.load();
    };
    pausaDeTeste(opcoes, abertura, evento);

    // The billing titles an earlier program left are read before any session can bill the folder, with the splash
    // saying how far this workstation's reading has gone, or whose reading it waits for.
    bool lendo = false;
    QString estacaoDita;
    const auto mostraLeitura = [&](int feitas, int total) {
        QMetaObject::invokeMethod(&abertura, [&, feitas, total] {
            if (!lendo)
                evento(QStringLiteral("reading"));
            lendo = true;
            abertura.MostraLeitura(feitas, total);
        }, Qt::QueuedConnection);
    };
    const std::function<void(int, int)> pausaLeitura = pausaDaLeitura(abertura, evento, mostraLeitura);
    int centesimoMostrado = -1;
    finance::LeituraNaAbertura leitura;
    leitura.progresso = [&](int feitas, int total) {
        if (total <= 0)
            return;
        // A folder billed for years has thousands of companies: the splash is told when the figure moves by a
        // hundredth, and at the end.
        const int centesimo = int(qint64(feitas) * 100 / total);
        if (centesimo != centesimoMostrado || feitas >= total)
            mostraLeitura(feitas, total);
        centesimoMostrado = centesimo;
        if (pausaLeitura)
            pausaLeitura(feitas, total);
    };
    leitura.aguardando = [&](const QString& estacao) {
        QMetaObject::invokeMethod(&abertura, [&, estacao] {
            if (estacao != estacaoDita)
                evento(QStringLiteral("waiting for a reading: %1").arg(estacao));
            estacaoDita = estacao;
            abertura.MostraEsperaLeitura(estacao);
            desistiu = abertura.EncerrarPedido();
        }, Qt::QueuedConnection);
        return !desistiu.load();
    };
    bool leu = false;

    std::exception_ptr falha;
    const std::unique_ptr<QThread> abre(QThread::create([&] {
        try {
            // Closed again at the end: the main window opens the folder up to date.
            const std::unique_ptr<db::Database> banco = db::Database::open(opcoes);
            // Workplaces an earlier version stored under their provisional code take their number now, with every
            // row that names them: no list would ever show them otherwise.
            registers::NumeraPostosProvisorios(*banco);
            QMetaObject::invokeMethod(&abertura, [&] {
                if (atualizou)
                    evento(QStringLiteral("upgraded"));
            }, Qt::QueuedConnection);
            db::Connection& conexao = banco->connection(QStringLiteral("ConecDBVesk"));
            conexao.open();
            leu = finance::LeCobrancasAnteriores(conexao, leitura);
        } catch (...) {
            falha = std::current_exception();
        }
    }));
    QEventLoop laco;
    QObject::connect(abre.get(), &QThread::finished, &laco, &QEventLoop::quit);
    abre->start();
    laco.exec();
    abre->wait();
    // What the thread posted last is shown before the locals it names go.
    QCoreApplication::sendPostedEvents(&abertura, QEvent::MetaCall);
    if (falha) {
        if (desistiu)
            return false;
        std::rethrow_exception(falha);
    }
    if (!leu)
        return false;  // the user gave up waiting for another workstation's reading
    if (lendo)
        evento(QStringLiteral("read"));
    return true;
}

// A data folder of the previous release (the program's own schema, every table without its own number column) opened
// by this version, as a clinic installs the update over its folder: the first start makes every table again in one
// write, the splash saying so; a second workstation started meanwhile waits for it and then opens the folder up to
// date, or gives up waiting; of two started together one makes the tables again; a workstation of the earlier version
// still open is named, and the start waits for it to close. The SQLite file's own matter: a server's tables are never
// made again. Data of the release before whose tables this version keeps (a folder, or a server's database) are waited
// for the same way before their version is raised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <optional>

#include "PreviousLayout.h"
#include "ProgramUser.h"
#include "QStringPrinter.h"
#include "TempFolders.h"
#include "app/Programa.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PostgresEngine.h"
#include "platform/db/Schema.h"
#include "platform/db/SessionLock.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "shell/UAbertur.h"

namespace {

using apptest::User;
using apptest::waitFor;

class PastaAnterior : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
            GTEST_SKIP() << "an older folder is a SQLite file";
    }
    QString file() const { return ana.dataFolder() + "/" + db::Database::FileName; }
    // Ana's first start makes the folder (and the first supervisor); `employees` rows go into FUNCIONA; then the folder
    // is turned into the previous release's layout. Bia's program opens Ana's folder.
    void makeOlderFolder(qint64 employees) {
        auto first = ana.start("first", 300);
        ASSERT_TRUE(first->waitForFinished(60000));
        ASSERT_TRUE(ana.events("first").contains("logged in"));
        if (employees > 0)
            onFile("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QString::number(employees) +
                   ") INSERT INTO FUNCIONA(CodCli, CodFunc, Nome, NroRG, Sexo, DtaAdm) SELECT i / 50 + 1, i, "
                   "'FUNCIONÁRIO ' || i, printf('%09d', i * 7919), 'F', '2020-03-01' FROM n");
        previouslayout::makePreviousLayout(file());
        ASSERT_EQ(tablesReusingNumbers().isEmpty(), false);
        bia.useDataFolder(ana.dataFolder());
    }
    void onFile(const QString& sql) const {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        db::SqliteFunctionState state;
        db::registerSqliteFunctions(h, &state);
        previouslayout::run(h, "BEGIN IMMEDIATE");
        previouslayout::run(h, sql);
        previouslayout::run(h, "COMMIT");
        sqlite3_close(h);
    }
    QStringList query(const QString& sql) const {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file()).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        QStringList out;
        for (const QStringList& r : previouslayout::rows(h, sql))
            out << r.join(':');
        sqlite3_close(h);
        return out;
    }
    // The program's tables still without their number column, read off the file.
    QStringList tablesReusingNumbers() const {
        return query("SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND substr(m.name, 1, 1) <> '_' AND "
                     "m.name NOT LIKE 'sqlite%' AND NOT EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'rowid')");
    }
    // Bia's program of the previous release has the folder open: her session on it, alive (its lock file held).
    std::unique_ptr<db::SessionLock> olderProgramOpen() {
        const QString session = "vs-0123456789abcdef";
        QDir().mkpath(ana.dataFolder() + "/sessions");
        auto open = std::make_unique<db::SessionLock>(db::SessionLock::acquire(ana.dataFolder() + "/sessions/" + session + ".LCK"));
        onFile(QString::fromUtf8("INSERT INTO _sessions(session, label, pid, started) VALUES('%1', 'BIA, estação CAIXA', 1, "
                                 "'2026-03-05T08:00:00')").arg(session));
        return open;
    }
    // Carla's program of this version, run in this process so that the test reads her splash: "Encerrar" is pressed as
    // soon as the splash offers it, and the text beside it is given back (empty when it is not offered within 20 s;
    // `unblock` then lets her start go on). Her start ends quietly before the login, `tag` naming its event log.
    QString carlaGivesUp(const QString& tag, const std::function<void()>& unblock) {
        carla.useDataFolder(ana.dataFolder());
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (carla.root() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (carla.root() + "/share").toUtf8());
        qputenv("VESK_EVENT_LOG", carla.eventLog(tag).toUtf8());
        const auto fail = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        ui::ScriptedMessages messages{fail};
        ui::ScriptedModal modal{fail};
        QString shown;
        bool unblocked = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* splash = qobject_cast<TFrmAbertura*>(w);
                if (!splash || !splash->isVisible() || !splash->BtnEncerrar->isVisible() || !shown.isEmpty())
                    continue;
                shown = splash->LbAtualizacao->text();
                ui::press(splash->BtnEncerrar);
                return;
            }
            if (shown.isEmpty() && !unblocked && waited.elapsed() > 20000) {
                ADD_FAILURE() << "\"Encerrar\" was never offered while waiting (" << tag.toStdString() << ")";
                unblocked = true;
                unblock();
            }
        });
        poll.start(20);
        const int status = ExecutaPrograma(*qApp, messages, &modal);
        poll.stop();
        qputenv("XDG_CONFIG_HOME", configHome);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("VESK_EVENT_LOG");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(messages.pending(), 0);
        return shown;
    }
    static void stop(QProcess& p) {
        p.kill();
        p.waitForFinished(5000);
    }

    TempFolders folders;
    User ana{folders, "ana"};
    User bia{folders, "bia"};
    User carla{folders, "carla"};
};

// Ana's start makes the tables again, a large employee table among them, saying so from before the first table; Bia,
// started while Ana's write is in the middle of that table, waits for it past the time one write waits for another
// (her first write would give up then) and then logs in on the folder up to date. Ana's upgrade is held there until
// Bia has waited that long.
TEST_F(PastaAnterior, ASecondProgramStartedDuringTheUpgradeWaitsAndOpensTheFolderUpToDate) {
    makeOlderFolder(400000);
    const QString resume = folders.root() + "/continua";
    QProcessEnvironment pause;
    pause.insert("VESK_TEST_UPGRADE_PAUSE", "FUNCIONA:" + resume);
    auto first = ana.start("upgrade", 120000, pause);
    ASSERT_TRUE(waitFor([&] { return ana.events("upgrade").contains("upgrade paused"); }));
    auto second = bia.start("during", 120000);
    ASSERT_TRUE(waitFor([&] { return bia.events("during").contains("waiting for an upgrade"); }));
    QThread::msleep(5500);
    EXPECT_EQ(bia.events("during"), (QStringList{"splash", "waiting for an upgrade"}));
    EXPECT_FALSE(tablesReusingNumbers().isEmpty()) << "nothing of Ana's write is seen before it commits";
    QFile go(resume);
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(ana.startedOk("upgrade"));
    ASSERT_TRUE(bia.startedOk("during"));
    EXPECT_EQ(ana.events("upgrade"), (QStringList{"splash", "upgrading", "upgrade paused", "upgraded", "started", "logged in"}));
    EXPECT_EQ(bia.events("during"), (QStringList{"splash", "waiting for an upgrade", "started", "logged in"}));
    EXPECT_TRUE(ana.boxes("upgrade").isEmpty());
    EXPECT_TRUE(bia.boxes("during").isEmpty());
    EXPECT_EQ(tablesReusingNumbers(), QStringList());
    EXPECT_EQ(query("SELECT count(*), sum(rowid), sum(CodFunc) FROM FUNCIONA"),
              QStringList{QString("400000:%1:%1").arg(400000LL * 400001 / 2)});
    stop(*first);
    stop(*second);
}

// Ana and Bia start at the same moment on the older folder: one makes the tables again, the other waits; both log in.
TEST_F(PastaAnterior, OfTwoProgramsStartedTogetherOneMakesTheTablesAgain) {
    makeOlderFolder(0);
    auto first = ana.start("together", 120000);
    auto second = bia.start("together", 120000);
    ASSERT_TRUE(ana.startedOk("together"));
    ASSERT_TRUE(bia.startedOk("together"));
    const bool anaUpgraded = ana.events("together").contains("upgrading");
    const bool biaUpgraded = bia.events("together").contains("upgrading");
    EXPECT_NE(anaUpgraded, biaUpgraded) << "exactly one makes the tables again";
    EXPECT_EQ(tablesReusingNumbers(), QStringList());
    stop(*first);
    stop(*second);
}

// Bia's program of the previous release still has the folder open (her session on it, alive). Ana's start names her
// workstation and waits, changing nothing; once Bia closes, Ana's start makes the tables again and logs in.
TEST_F(PastaAnterior, AWorkstationOfTheEarlierVersionIsNamedAndWaitedFor) {
    makeOlderFolder(0);
    auto biaOpen = olderProgramOpen();
    const QStringList before = tablesReusingNumbers();

    auto p = ana.start("held", 120000);
    ASSERT_TRUE(waitFor([&] { return ana.events("held").contains(QString::fromUtf8("waiting for: BIA, estação CAIXA")); }));
    QThread::msleep(500);
    EXPECT_EQ(ana.events("held"), (QStringList{"splash", QString::fromUtf8("waiting for: BIA, estação CAIXA")}));
    EXPECT_EQ(tablesReusingNumbers(), before);

    biaOpen.reset();  // Bia closes her program (or it ends without a word: the same to Ana)
    ASSERT_TRUE(ana.startedOk("held"));
    EXPECT_EQ(ana.events("held"), (QStringList{"splash", QString::fromUtf8("waiting for: BIA, estação CAIXA"), "upgrading",
                                               "upgraded", "started", "logged in"}));
    EXPECT_TRUE(ana.boxes("held").isEmpty());
    EXPECT_EQ(tablesReusingNumbers(), QStringList());
    stop(*p);
}

// While a start waits, whether for the workstations of an earlier version or behind another's upgrade (which may
// itself be waiting for them), its splash says why and offers "Encerrar". Carla's start faces Bia's program of the
// earlier version, then Ana's upgrade waiting for it; each time Carla gives up: her start ends quietly before the
// login, the folder as it was (behind Ana's upgrade, not even her session written; a session left by the first wait
// is a dead one, which Ana's start clears and never names). Once Bia closes, Ana's upgrade runs and she logs in.
TEST_F(PastaAnterior, EitherWaitCanBeGivenUpWithEncerrar) {
    makeOlderFolder(0);
    auto biaOpen = olderProgramOpen();
    const auto biaCloses = [&] { biaOpen.reset(); };
    const QStringList before = tablesReusingNumbers();
    const auto sessions = [&] { return query("SELECT session FROM _sessions ORDER BY session"); };

    EXPECT_EQ(carlaGivesUp("older", biaCloses),
              QString::fromUtf8("O banco de dados precisa ser atualizado para esta versão, mas está aberto por uma versão "
                                "anterior do sistema em: BIA, estação CAIXA. Feche o sistema nessas estações: a atualização "
                                "começa assim que todas fecharem."));
    EXPECT_EQ(carla.events("older"), (QStringList{"splash", QString::fromUtf8("waiting for: BIA, estação CAIXA"), "ended before login"}));
    EXPECT_EQ(tablesReusingNumbers(), before);

    auto p = ana.start("held", 120000);
    ASSERT_TRUE(waitFor([&] { return ana.events("held").contains(QString::fromUtf8("waiting for: BIA, estação CAIXA")); }));
    const QStringList withAna = sessions();
    EXPECT_EQ(carlaGivesUp("upgrade", biaCloses),
              QString::fromUtf8("Aguardando a atualização do banco de dados que outra estação está fazendo. O sistema abre "
                                "assim que ela terminar."));
    EXPECT_EQ(carla.events("upgrade"), (QStringList{"splash", "waiting for an upgrade", "ended before login"}));
    EXPECT_EQ(sessions(), withAna) << "nothing of Carla's start was written";
    EXPECT_EQ(tablesReusingNumbers(), before);

    biaCloses();
    ASSERT_TRUE(ana.startedOk("held"));
    EXPECT_EQ(ana.events("held"), (QStringList{"splash", QString::fromUtf8("waiting for: BIA, estação CAIXA"), "upgrading",
                                               "upgraded", "started", "logged in"}));
    EXPECT_EQ(tablesReusingNumbers(), QStringList());
    stop(*p);
}

// The release before, whose tables this version keeps as they are, on a folder or on the server's database that every
// workstation's settings name (on a test server, the route of a site's workstations).
class VersaoAnterior : public PastaAnterior {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
            return;
        QDir().mkpath(ana.dataFolder());  // the test server keeps a database while its folder exists
        servidor = db::testServerFor(ana.dataFolder());
        for (const User* u : {&ana, &bia, &carla}) {
            QDir().mkpath(u->root() + "/config/Vesk");
            QSettings ini(u->root() + "/config/Vesk/vesk.ini", QSettings::IniFormat);
            ini.setValue("Database/Engine", "postgresql");
            ini.setValue("Database/Host", servidor->host);
            ini.setValue("Database/Port", servidor->port);
            ini.setValue("Database/Name", servidor->name);
            ini.setValue("Database/User", servidor->user);
        }
    }
    // A session on Ana's data by a program with these declarations (none: the data as they are, nothing upgraded).
    std::unique_ptr<db::Database> abre(const db::Schema* schema, const QString& label) const {
        db::Database::Options opcoes{ana.dataFolder(), schema, label};
        if (servidor)
            opcoes.server = *servidor;
        return db::Database::open(opcoes);
    }
    static QString versao(db::Database& banco) {
        return banco.select("SELECT value FROM _meta WHERE key = 'schema_version'").rows.value(0).value(0).toString();
    }
    // Ana's first start makes the data of this version; then they are as the release before left them: its version,
    // and its declarations' signature, which its program writes when it opens them.
    void dadosDaVersaoAnterior() {
        auto first = ana.start("first", 300);
        ASSERT_TRUE(first->waitForFinished(60000));
        ASSERT_TRUE(ana.events("first").contains("logged in"));
        abre(nullptr, "preparo")->exec("UPDATE _meta SET value = ? WHERE key = 'schema_version'",
                                       {QString::number(programa::VersaoEsquema - 1)});
        anterior.setVersion(programa::VersaoEsquema - 1);
        abre(&anterior, "anterior");
        bia.useDataFolder(ana.dataFolder());
    }

    std::optional<db::ServerSettings> servidor;
    db::Schema anterior = programa::ProgramSchema();
};

// Bia's program of the release before still has the data open. Carla's start names her workstation and gives up with
// "Encerrar", the data as they were; Ana's start names her and waits, nothing raised under her, while Bia saves a
// company; Bia closes: Ana's start raises the version and logs in, and Bia's program is refused the data from then on.
// Carla's start of this version beside Ana's program opens without waiting.
TEST_F(VersaoAnterior, AWorkstationOfTheVersionBeforeIsNamedAndWaitedForThenTheVersionIsRaised) {
    dadosDaVersaoAnterior();
    auto biaOpen = abre(&anterior, QString::fromUtf8("BIA, estação CAIXA"));
    biaOpen->insertRow("CLIENTES", {"CodCli", "Nome"}, {7, QString("EMPRESA DE ANTES")});
    const QString anteriorVersion = QString::number(programa::VersaoEsquema - 1);
    const QString waiting = QString::fromUtf8("waiting for: BIA, estação CAIXA");

    EXPECT_EQ(carlaGivesUp("earlier", [&] { biaOpen.reset(); }),
              QString::fromUtf8("O banco de dados precisa ser atualizado para esta versão, mas está aberto por uma versão "
                                "anterior do sistema em: BIA, estação CAIXA. Feche o sistema nessas estações: a atualização "
                                "começa assim que todas fecharem."));
    EXPECT_EQ(carla.events("earlier"), (QStringList{"splash", waiting, "ended before login"}));
    ASSERT_TRUE(biaOpen);
    EXPECT_EQ(versao(*biaOpen), anteriorVersion);

    auto p = ana.start("held", 120000);
    ASSERT_TRUE(waitFor([&] { return ana.events("held").contains(waiting); }));
    biaOpen->exec("UPDATE CLIENTES SET Nome = 'EMPRESA SALVA NA ESPERA' WHERE CodCli = 7");
    QThread::msleep(500);
    EXPECT_EQ(ana.events("held"), (QStringList{"splash", waiting}));
    EXPECT_EQ(versao(*biaOpen), anteriorVersion);

    biaOpen.reset();  // Bia closes her program
    ASSERT_TRUE(ana.startedOk("held"));
    EXPECT_EQ(ana.events("held"), (QStringList{"splash", waiting, "started", "logged in"}));
    EXPECT_TRUE(ana.boxes("held").isEmpty());
    {
        const auto depois = abre(nullptr, "leitura");
        EXPECT_EQ(versao(*depois), QString::number(programa::VersaoEsquema));
        EXPECT_EQ(depois->select("SELECT Nome FROM CLIENTES WHERE CodCli = 7").rows.value(0).value(0).toString(),
                  "EMPRESA SALVA NA ESPERA");
    }
    EXPECT_THROW(abre(&anterior, QString::fromUtf8("BIA, estação CAIXA")), db::EngineError);

    carla.useDataFolder(ana.dataFolder());
    auto q = carla.start("beside", 120000);
    ASSERT_TRUE(carla.startedOk("beside"));
    EXPECT_EQ(carla.events("beside"), (QStringList{"splash", "started", "logged in"}));
    stop(*p);
    stop(*q);
}

}  // namespace

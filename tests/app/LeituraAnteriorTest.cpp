// A data folder whose billing titles an earlier program left, not read yet by this one (the mark the upgrade leaves),
// opened by the program as a clinic's workstations start it: the first start reads the titles before anyone logs in,
// the splash saying how far it has gone; a start beside it waits for it, naming its workstation, and reads the folder
// itself when that one is ended outright in the middle; the wait can be given up with "Encerrar". On both engines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "ProgramUser.h"
#include "QStringPrinter.h"
#include "TempFolders.h"
#include "app/Programa.h"
#include "platform/db/Database.h"
#include "platform/os/LoginName.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "shell/UAbertur.h"
#include "shell/UPedSen.h"

namespace {

using apptest::User;
using apptest::waitFor;

constexpr int kEmpresas = 300;

class LeituraAnterior : public ::testing::Test {
protected:
    // Ana's first start makes the folder (and the first supervisor) and reads it; then an earlier program's billing is
    // written into it: 300 companies whose registry extras kept the end of their billing, and the mark of a folder not
    // read yet. Bia's and Carla's programs open Ana's folder.
    void SetUp() override {
        auto first = ana.start("first", 300);
        ASSERT_TRUE(first->waitForFinished(60000));
        ASSERT_TRUE(ana.events("first").contains("logged in"));
        {
            auto anterior = abre("anterior");
            for (int i = 1; i <= kEmpresas; ++i) {
                anterior->insertRow("CLIENTES", {"CodCli", "Nome", "Status"}, {i, QString("EMPRESA %1").arg(i), "0"});
                anterior->insertRow("CliAdReg", {"CodCli", "DtaFimCobranca"}, {i, QDate(2026, 3, 10)});
            }
            anterior->insertRow("CtaPassoAnterior", {"Pendente"}, {"1"});
        }
        bia.useDataFolder(ana.dataFolder());
        carla.useDataFolder(ana.dataFolder());
        // Carla's program runs from this test's folder, without the defaults installed beside the program: her settings
        // hold the protected tables' passwords Ana's folder was made with.
        QSettings padroes(QStringLiteral(VESK_ASSETS) + "/vesk-defaults.ini", QSettings::IniFormat);
        QSettings dela(carla.root() + "/config/Vesk/vesk.ini", QSettings::IniFormat);
        padroes.beginGroup("TablePasswords");
        for (const QString& tabela : padroes.childKeys())
            dela.setValue("TablePasswords/" + tabela, padroes.value(tabela));
    }
    std::unique_ptr<db::Database> abre(const QString& label) const {
        return db::Database::open({ana.dataFolder(), &schema, label});
    }
    // How many rows `sql` (a count) finds, read by another session.
    int conta(const char* sql) const { return abre("leitura")->select(sql).rows.value(0).value(0).toInt(); }
    // Each company's one record of where its billing reached, and the mark gone.
    void lidaUmaVez() const {
        EXPECT_EQ(conta("SELECT count(*) FROM CtaCadeia WHERE DtaFimCobranca = '2026-03-10'"), kEmpresas);
        EXPECT_EQ(conta("SELECT count(*) FROM CtaCadeia"), kEmpresas);
        EXPECT_EQ(conta("SELECT count(*) FROM CtaPassoAnterior"), 0);
    }
    // A start, as the program's session names it while it opens the folder.
    static QString estacao() { return os::loginName() + "@" + QSysInfo::machineHostName(); }
    // The reading of a start, held once `empresas` companies are read (the folder has no title) until the file
    // `continua` exists.
    QProcessEnvironment pausa(int empresas, const QString& continua) const {
        QProcessEnvironment env;
        env.insert("VESK_TEST_READING_PAUSE", QString("%1:%2").arg(empresas).arg(continua));
        return env;
    }
    // Carla's program, run in this process so that the test reads her splash: `naTela`, when given, is called with the
    // splash every 20 ms until it answers true; with `login`, the login is asked for and cancelled. `env` holds test
    // variables for her run only.
    int carlaStarts(const QString& tag, bool login, const std::function<bool(TFrmAbertura&)>& naTela,
                    const QList<std::pair<QByteArray, QByteArray>>& env = {}) {
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (carla.root() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (carla.root() + "/share").toUtf8());
        qputenv("VESK_EVENT_LOG", carla.eventLog(tag).toUtf8());
        for (const auto& [name, value] : env)
            qputenv(name.constData(), value);
        const auto fail = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        ui::ScriptedMessages messages{fail};
        ui::ScriptedModal modal{fail};
        if (login)
            modal.expect("FrmPedSenha",
                         [](ui::Form& form) { ui::press(static_cast<TFrmPedSenha&>(form).BtnCancelar); });
        bool visto = !naTela;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* splash = qobject_cast<TFrmAbertura*>(w); splash && splash->isVisible() && !visto)
                    visto = naTela(*splash);
        });
        poll.start(20);
        const int status = ExecutaPrograma(*qApp, messages, &modal);
        poll.stop();
        qputenv("XDG_CONFIG_HOME", configHome);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("VESK_EVENT_LOG");
        for (const auto& [name, value] : env)
            qunsetenv(name.constData());
        EXPECT_TRUE(visto) << tag.toStdString();
        EXPECT_EQ(messages.pending(), 0);
        return status;
    }
    static void stop(QProcess& p) {
        p.kill();
        p.waitForFinished(5000);
    }

    const db::Schema schema = programa::ProgramSchema();
    TempFolders folders;
    User ana{folders, "ana"};
    User bia{folders, "bia"};
    User carla{folders, "carla"};
};

// Ana's start holds inside its reading, 100 companies read; Bia's, started beside it, waits, naming Ana's workstation,
// and does not log in. Ana's program is ended outright there: Bia's start reads the folder itself and logs in. Each
// company has its one record, the mark gone.
TEST_F(LeituraAnterior, AStartBesideAReadingWaitsNamingItAndReadsTheFolderItselfWhenTheOtherIsEndedOutright) {
    auto first = ana.start("reading", 120000, pausa(100, folders.root() + "/nunca"));
    ASSERT_TRUE(waitFor([&] { return ana.events("reading").contains("reading paused"); }));
    const QString waiting = "waiting for a reading: " + estacao();
    auto second = bia.start("beside", 120000);
    ASSERT_TRUE(waitFor([&] { return bia.events("beside").contains(waiting); }));
    QThread::msleep(500);
    EXPECT_EQ(bia.events("beside"), (QStringList{"splash", waiting}));
    EXPECT_EQ(conta("SELECT count(*) FROM CtaPassoAnterior"), 1) << "the mark, held by Ana's reading";

    first->kill();
    ASSERT_TRUE(first->waitForFinished(10000));
    EXPECT_EQ(ana.events("reading"), (QStringList{"splash", "reading", "reading paused"}));
    ASSERT_TRUE(bia.startedOk("beside"));
    EXPECT_EQ(bia.events("beside"), (QStringList{"splash", waiting, "reading", "read", "started", "logged in"}));
    EXPECT_TRUE(bia.boxes("beside").isEmpty());
    lidaUmaVez();
    stop(*second);
}

// Carla's start reads the folder: its splash says how much of the reading is done (a third, its 300 companies with no
// title read one by one), and once all is, that the reading is being kept; then she is asked to log in. A later start
// reads nothing.
struct CasoNaTela {
    const char* nome;
    int empresas;  // companies read when the splash is looked at
    const char* dito;
};

class LeituraNaTela : public LeituraAnterior, public ::testing::WithParamInterface<CasoNaTela> {};

TEST_P(LeituraNaTela, TheSplashSaysHowFarTheReadingHasGone) {
    const QString continua = folders.root() + "/continua";
    QString dito;
    carlaStarts(
        "reading", true,
        [&](TFrmAbertura& splash) {
            if (!carla.events("reading").contains("reading paused"))
                return false;
            dito = splash.LbAtualizacao->text();
            QFile(continua).open(QIODevice::WriteOnly);
            return true;
        },
        {{"VESK_TEST_READING_PAUSE", QString("%1:%2").arg(GetParam().empresas).arg(continua).toUtf8()}});
    EXPECT_EQ(dito, QString::fromUtf8(GetParam().dito));
    EXPECT_EQ(carla.events("reading"),
              (QStringList{"splash", "reading", "reading paused", "read", "started", "ended before login"}));
    lidaUmaVez();

    carlaStarts("again", true, {});
    EXPECT_EQ(carla.events("again"), (QStringList{"splash", "started", "ended before login"}));
}

INSTANTIATE_TEST_SUITE_P(
    LeituraAnterior, LeituraNaTela,
    ::testing::Values(CasoNaTela{"companies_read", 100,
                                 "Lendo as cobranças geradas pelas versões anteriores do sistema: 33% concluído...\n"
                                 "Não feche o sistema: a leitura é feita uma só vez."},
                      CasoNaTela{"all_read_being_kept", kEmpresas,
                                 "Lendo as cobranças geradas pelas versões anteriores do sistema: 100% concluído, "
                                 "gravando...\nNão feche o sistema: a leitura é feita uma só vez."}),
    [](const ::testing::TestParamInfo<CasoNaTela>& i) { return std::string(i.param.nome); });

// Carla's start, beside Ana's reading, says whose reading it waits for and offers "Encerrar": pressed, her start ends
// quietly before the login. Ana's reading then goes on and she logs in on the folder read once.
TEST_F(LeituraAnterior, AStartWaitingForAReadingCanBeGivenUpWithEncerrar) {
    const QString continua = folders.root() + "/continua";
    auto first = ana.start("reading", 120000, pausa(100, continua));
    ASSERT_TRUE(waitFor([&] { return ana.events("reading").contains("reading paused"); }));
    QString dito;
    EXPECT_EQ(carlaStarts("waiting", false,
                          [&](TFrmAbertura& splash) {
                              if (!splash.BtnEncerrar->isVisible())
                                  return false;
                              dito = splash.LbAtualizacao->text();
                              ui::press(splash.BtnEncerrar);
                              return true;
                          }),
              0);
    EXPECT_EQ(dito, QString::fromUtf8("Aguardando a leitura das cobranças geradas pelas versões anteriores do sistema, "
                                      "que a estação %1 está fazendo. O sistema abre assim que ela terminar.")
                        .arg(estacao()));
    EXPECT_EQ(carla.events("waiting"),
              (QStringList{"splash", "waiting for a reading: " + estacao(), "ended before login"}));
    EXPECT_EQ(conta("SELECT count(*) FROM CtaPassoAnterior"), 1);

    QFile(continua).open(QIODevice::WriteOnly);
    ASSERT_TRUE(ana.startedOk("reading"));
    EXPECT_EQ(ana.events("reading"),
              (QStringList{"splash", "reading", "reading paused", "read", "started", "logged in"}));
    lidaUmaVez();
    stop(*first);
}

}  // namespace

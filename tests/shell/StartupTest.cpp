// The main window's start-up on a fresh data folder, driven the way a user would: the first supervisor is
// named, the login succeeds, the background panel shows the provider; F10 logs in again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QSysInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "PrimeiroAcesso.h"
#include "TempFolders.h"
#include "catalogs/UCID10.h"
#include "common/ControlesBusca.h"
#include "common/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinkLabel.h"
#include "shell/UAbertur.h"
#include "shell/UPedSen.h"
#include "shell/UPrimeiroUsuario.h"
#include "shell/UPrinc.h"

namespace {

// Each test gets fresh temporary folders, scripted message boxes and modal forms, and a clock
// frozen at 10:00 on 5 March 2008. The scripted boxes and forms report any unexpected box or form
// through fail as a test failure.
struct Startup : ::testing::Test {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    TempFolders temp;
    // messages and modal are declared before context because context is built from them, and
    // members are constructed in declaration order.
    ui::ScriptedMessages messages{&Startup::fail};
    ui::ScriptedModal modal{&Startup::fail};
    ui::Context context{messages, &modal};
    os::Clock clock{[] { return QDateTime(QDate(2008, 3, 5), QTime(10, 0)); }};
    // The program, data and documents folders all sit under temp, each ending in a slash. Helpers
    // such as escreveReferencia append file names to them directly.
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};

    void firstUser(const QString& user, const QString& password, const QString& trade) {
        // This is called before TFrmPrinc is built and shown, because showing the window on a
        // fresh folder is the step that asks for the first supervisor.
        primeiro_acesso::primeiroUsuario(modal, user, password, trade);
    }
    // A file of the documents folder's "referencia", as the installation copies it.
    void escreveReferencia(const char* nome, const QByteArray& bytes) {
        const QDir referencia(folders.documentsFolder + "referencia");
        // mkpath also creates a missing documents folder. An ASSERT inside this void helper
        // returns only from the helper, so the test itself goes on.
        ASSERT_TRUE(QDir().mkpath(referencia.path()));
        QFile f(referencia.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void login(const QString& user, const QString& password, const QString& date = "05/03/2008") {
        // The default date equals the frozen clock's day. A test that passes another date moves
        // the working date, as the first test shows.
        primeiro_acesso::login(modal, user, password, date);
    }
    // A user row as the users' register saves one; `mais` sets the columns a test is about before the post.
    static void novoUsuario(db::Table& u, int codigo, const QString& usuario, const QString& senha, const QString& tipo,
                            const std::function<void(db::Table&)>& mais = {}) {
        u.Append();
        u["CodUsuario"].SetAsInteger(codigo);
        u["Usuario"].SetAsString(usuario);
        // The password is stored through HashSenha, so the login's ConfereSenha can match the
        // typed text against it.
        u["Senha"].SetAsString(common::HashSenha(senha));
        u["TipoUsuario"].SetAsString(tipo);
        u["Status"].SetAsString("N");
        // mais runs after the defaults and before Post, so it can add columns or override any
        // default.
        if (mais)
            mais(u);
        u.Post();
    }
};

TEST_F(Startup, FreshFolderAsksTheFirstSupervisorThenLogsIn) {
    firstUser("SUPER", "ABC123", "CLINICA VIDA");
    // The login date 04/03/2008 differs from the clock's 5 March, so the checks below can tell
    // that the typed date, not the clock, became the working date.
    login("SUPER", "ABC123", "04/03/2008");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
    EXPECT_EQ(w.Sessao().NomeUsuarioLogado(), "SUPER");
    EXPECT_EQ(w.LbUsuario->text(), " SUPER: ");
    EXPECT_EQ(w.LbEmpresa->text(), "CLINICA VIDA ");
    EXPECT_EQ(w.LbMedCoord->text(), QString::fromUtf8("Nome do Médico"));
    EXPECT_EQ(w.LbGloba3->text(), "04/03/2008");  // the working date the login took
    EXPECT_EQ(clock.today(), QDate(2008, 3, 4));   // the typed date is the working date now
    EXPECT_TRUE(w.Sessao().TbNroSeq.Active());
    // The supervisor holds every right and a hashed password.
    EXPECT_EQ(w.Sessao().TbUsuarioConect["TipoUsuario"].AsString(), "S");
    EXPECT_EQ(w.Sessao().TbUsuarioConect["CClientes"].AsString(), "4");
    // What is stored is not the plain password, yet ConfereSenha still accepts the original.
    EXPECT_NE(w.Sessao().TbUsuarioConect["Senha"].AsString(), "ABC123");
    EXPECT_TRUE(common::ConfereSenha("ABC123", w.Sessao().TbUsuarioConect["Senha"].AsString()));
    // Nothing pending means every scripted form was opened and used.
    EXPECT_EQ(modal.pending(), 0);
}

// A fresh folder whose documents folder holds the four public CID-10 files, copied as published (Latin-1,
// semicolons; the categories without subcategories also listed in the subcategory file as three-character rows
// with their own sex restriction), finds diseases in the CID-10 lookup of the main window by code and by name.
TEST_F(Startup, AFreshFolderTakesTheClassificationFromThePublicFiles) {
    // The files are written as raw Latin-1 bytes with CRLF line ends and a header line. A09 and
    // A34 have no subcategories, so they appear here as three-character rows, and A34 carries its
    // own "F" restriction.
    escreveReferencia("CID-10-SUBCATEGORIAS.CSV",
                      "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
                      "A09;;;;Diarr\xe9ia e gastroenterite de origem infecciosa presum\xedvel;A09   Diarreia e "
                      "gastroenterite orig infecc presum;;;\r\n"
                      "A34;;F;;T\xe9tano obst\xe9trico;A34   Tetano obstetrico;;;\r\n"
                      "M545;;;;Dor lombar baixa;M54.5 Dor lombar baixa;;;\r\n"
                      "M546;;;;Dor na coluna tor\xe1\x63ica;M54.6 Dor na coluna toracica;;;\r\n");
    escreveReferencia("CID-10-CATEGORIAS.CSV", "CAT;CLASSIF;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
                                               "A09;;Diarr\xe9ia e gastroenterite de origem infecciosa presum\xedvel;A09   "
                                               "Diarreia e gastroenterite orig infecc presum;;;\r\n"
                                               "A34;;T\xe9tano obst\xe9trico;A34   Tetano obstetrico;;;\r\n"
                                               "M54;;Dorsalgia;M54   Dorsalgia;;;\r\n");
    escreveReferencia("CID-10-CAPITULOS.CSV",
                      "NUMCAP;CATINIC;CATFIM;DESCRICAO;DESCRABREV;\r\n"
                      "1;A00;B99;Cap\xedtulo I - Algumas doen\xe7\x61s infecciosas e parasit\xe1rias;I.   Algumas "
                      "doencas infecciosas e parasitarias;\r\n"
                      "13;M00;M99;Cap\xedtulo XIII - Doen\xe7\x61s do sistema osteomuscular e do tecido conjuntivo;"
                      "XIII.Doenc sist osteomuscular e tec conjuntivo;\r\n");
    escreveReferencia("CID-10-GRUPOS.CSV", "CATINIC;CATFIM;DESCRICAO;DESCRABREV;\r\n"
                                           "A00;A09;Doen\xe7\x61s infecciosas intestinais;Doencas infecciosas "
                                           "intestinais;\r\n"
                                           "M40;M54;Dorsopatias;Dorsopatias;\r\n");
    firstUser("SUPER", "ABC123", "CLINICA");
    login("SUPER", "ABC123");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());  // no box: every file loads
    QStringList achados;
    // The handler runs when the main window opens FrmCID10, which the click emitted further down
    // triggers. Each search retypes EditBusca and then reads the session's TbCID10, so the lookup
    // must move that table's current row.
    modal.expect("FrmCID10", [&](ui::Form& form) {
        auto& f = dynamic_cast<catalogs::TFrmCID10&>(form);
        db::Table& cid = w.Sessao().TbCID10;
        const auto busca = [&](const QString& texto) {
            f.EditBusca->clear();
            QTest::keyClicks(f.EditBusca, texto);
            achados << cid["CID10"].DisplayText() + " " + cid["DESCR"].AsString() + " " + cid["DscSexo"].AsString();
        };
        // The stored code "M545" is expected back displayed as "M54.5".
        busca("M545");
        busca("A09");
        busca("A34");
        // By name, the long description taken from its abbreviation sorts under its words, not its code.
        const int porNome = f.ComboBoxOrdem->findText(QString::fromUtf8("Descrição"));
        ASSERT_GE(porNome, 0);
        f.ComboBoxOrdem->setCurrentIndex(porNome);
        // activated is emitted by hand because setCurrentIndex alone does not emit it, and the
        // lookup must switch its order.
        emit f.ComboBoxOrdem->activated(porNome);
        busca("DIARR");
        // Cancelling closes the lookup, so the emitted click returns.
        ui::press(f.BtnCancelar);
    });
    emit w.LbCID10->clicked();
    // There is one entry per search, in order. The fourth repeats the A09 row, this time found by
    // name. Only A34 carries "Mulheres" from its F restriction; the others read "Ambos".
    EXPECT_EQ(achados, QStringList({"M54.5 Dor lombar baixa Ambos", "A09 Diarreia e gastroenterite orig infecc presum Ambos",
                                    QString::fromUtf8("A34 Tétano obstétrico Mulheres"),
                                    "A09 Diarreia e gastroenterite orig infecc presum Ambos"}));
    EXPECT_EQ(modal.pending(), 0);
}

// What the start says before anyone logs in (a recovery's leftovers, a reference file refused) is addressed to
// no one: no ", " before it.
TEST_F(Startup, NoticesBeforeTheLoginAreAddressedToNoOne) {
    {
        // A separate database, opened as "anterior" in its own block, leaves a recovery row
        // behind. It is closed at the block's end, before the main window opens the same folder.
        const db::Schema schema = programa::ProgramSchema();
        auto banco = db::Database::open({temp.data(), &schema, "anterior"});
        banco->exec("INSERT INTO _recovery(tbl, rid, op, image, message, at) VALUES(?, ?, ?, ?, ?, ?)",
                    {"CLIENTES", 1, "U", "{}", "recusado", "2008-03-04T18:00:00"});
    }
    escreveReferencia("CID-10-SUBCATEGORIAS.CSV", "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
                                                  "M545;;;;Dor lombar baixa;M54.5 Dor lombar baixa;;;\r\n"
                                                  "M54X;;;;Outra;M54.X Outra;;;\r\n");
    // Exactly two info boxes are expected: the recovery notice first, then the refused reference
    // file.
    messages.expectInfo().expectInfo();
    firstUser("SUPER", "ABC123", "CLINICA");
    login("SUPER", "ABC123");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
    ASSERT_EQ(messages.boxes().size(), 2);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith(QString::fromUtf8("A recuperação de uma sessão interrompida")))
        << messages.boxes()[0].text.toStdString();
    EXPECT_TRUE(messages.boxes()[1].text.startsWith(
        QString::fromUtf8("O arquivo de referência CID-10-SUBCATEGORIAS.CSV não foi carregado (linha 3: ")))
        << messages.boxes()[1].text.toStdString();
}

TEST_F(Startup, CancellingTheFirstUserOrTheLoginEndsTheProgram) {
    // On a fresh folder, cancelling the first-supervisor form makes FormShow return false. The
    // block destroys that window before the next one is built.
    modal.expect("FrmPrimeiroUsuario", [](ui::Form& form) {
        ui::press(static_cast<TFrmPrimeiroUsuario&>(form).BtnCancelar);
    });
    {
        TFrmPrinc w(context, clock, folders);
        EXPECT_FALSE(w.FormShow());
    }
    firstUser("SUPER", "ABC123", "CLINICA");
    // Once a supervisor exists, the login form comes next, and cancelling it also ends the start.
    // The user row has already been read, but TbNroSeq is never opened.
    modal.expect("FrmPedSenha", [](ui::Form& form) { ui::press(static_cast<TFrmPedSenha&>(form).BtnCancelar); });
    TFrmPrinc w(context, clock, folders);
    EXPECT_FALSE(w.FormShow());
    EXPECT_EQ(w.Sessao().NomeUsuarioLogado(), "SUPER");  // the row is current but nothing else was reached
    EXPECT_FALSE(w.Sessao().TbNroSeq.Active());
}

TEST_F(Startup, CoordinatingDoctorLineAndReloginOnF10) {
    firstUser("SUPER", "ABC123", "CLINICA");
    login("SUPER", "ABC123");
    {
        TFrmPrinc w(context, clock, folders);
        ASSERT_TRUE(w.FormShow());
        // MEDICO is saved as coordinating doctor from a first window. The block closes that window
        // so a second, fresh start has to read the doctor back.
        novoUsuario(w.Sessao().TbUsuarioConect, 2, "MEDICO", "XYZ", "M", [](db::Table& u) {
            u["Nome"].SetAsString("Ana Souza");
            u["Tratamento"].SetAsString("Dra.");
            u["MedCoord"].SetAsString("S");
            u["RCC"].SetAsString("12345");
            u["RCC2"].SetAsString("678");
            u["CClientes"].SetAsString("1");
        });
    }
    // Each FormShow uses one scripted login, so the second window needs its own.
    login("SUPER", "ABC123");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
    // The line joins Tratamento, Nome, RCC and RCC2 around fixed words.
    EXPECT_EQ(w.LbMedCoord->text(),
              QString::fromUtf8("Dra. Ana Souza - CRM Nº: 12345 - Médico do Trabalho - CRM Nº 678"));
    // F10: a login as another user makes that user current at once.
    login("MEDICO", "XYZ");
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&w, &f10);
    EXPECT_EQ(w.Sessao().NomeUsuarioLogado(), "MEDICO");
    EXPECT_EQ(w.LbUsuario->text(), " MEDICO: ");
    EXPECT_EQ(w.Sessao().TbUsuarioConect["CClientes"].AsString(), "1");
}

// Another workstation's lock refusal names the program user who holds the record and the workstation, from the
// login on (a relogin on F10 included), not the operating system's account.
TEST_F(Startup, ALockRefusalNamesTheLoggedUserAndTheWorkstation) {
    firstUser("SUPER", "ABC123", "CLINICA");
    login("SUPER", "ABC123");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
    novoUsuario(w.Sessao().TbUsuarioConect, 2, "ANA", "XYZ", "S");
    // Adding ANA moved the table's current row, so SUPER is located again to be the logged row.
    w.Sessao().TbUsuarioConect.Locate("Usuario", {"SUPER"});
    w.Sessao().Banco().insertRow("CLIENTES", {"CodCli", "Nome"}, {1, "ACME"});
    // The session's second connection opens CLIENTES and holds Edit on the ACME row, keeping it
    // locked.
    db::Table daqui(&w.Sessao().DBConecDBVesk2);
    daqui.SetTableName("CLIENTES.DB");
    daqui.Open();
    daqui.Edit();

    // A second Database on the same data folder, named "outra@estacao", acts as the other
    // workstation. recusa returns that workstation's refusal message, or "granted" when the edit
    // gets through.
    const std::unique_ptr<db::Database> outra = db::Database::open({folders.dataFolder, w.Sessao().Banco().schema(), "outra@estacao"});
    const auto recusa = [&]() -> QString {
        db::Table dali(&outra->connection("ConecDBVesk2"));
        dali.SetTableName("CLIENTES.DB");
        dali.Open();
        try {
            dali.Edit();
        } catch (const db::EngineError& e) {
            return e.message();
        }
        return QStringLiteral("granted");
    };
    const QString estacao = QSysInfo::machineHostName();
    // The refusal names SUPER and this machine's host name.
    EXPECT_EQ(recusa(), QString::fromUtf8("Registro bloqueado por outro usuário (SUPER, estação %1). Tente novamente em instantes.").arg(estacao));
    login("ANA", "XYZ");
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&w, &f10);
    ASSERT_EQ(w.Sessao().NomeUsuarioLogado(), "ANA");
    EXPECT_EQ(recusa(), QString::fromUtf8("Registro bloqueado por outro usuário (ANA, estação %1). Tente novamente em instantes.").arg(estacao));
    // Cancel ends this side's edit, releasing the row.
    daqui.Cancel();
}

// Every table each subsystem declares exists in a fresh data folder with its key, no per-user work table
// does, and the first rows are there.
TEST(ProgramSchema, FreshDataFolderHasEveryTableAndItsFirstRows) {
    TempFolders temp;
    const db::Schema schema = programa::ProgramSchema();
    auto database = db::Database::open({temp.data(), &schema, "test"});
    int tables = 0;
    for (const db::TableDef& t : schema.tables()) {
        // Per-user work tables are created on demand, so a fresh folder must not have them.
        if (t.isWorkTable()) {
            EXPECT_FALSE(database->tableExists(t.name())) << t.name().toStdString();
            continue;
        }
        ++tables;
        EXPECT_TRUE(database->tableExists(t.name())) << t.name().toStdString();
        if (const db::IndexDef* key = t.primaryKey()) {
            // With limit 0 only the columns are read, so the check proves each key field exists
            // even in an empty table.
            const db::ResultSet rs = database->select(
                QString("select %1 from \"%2\" limit 0").arg(key->fields.join(','), t.name()));
            EXPECT_EQ(rs.columns.size(), key->fields.size()) << t.name().toStdString();
        }
    }
    // More than 150 permanent tables must have been counted.
    EXPECT_GT(tables, 150);
    const auto count = [&](const QString& sql) { return database->select(sql).rows.first().first().toInt(); };
    EXPECT_EQ(count("select count(*) from psystem"), 1);
    EXPECT_EQ(count("select count(*) from PRESTADO where CodPrestadora = 1"), 1);
    EXPECT_EQ(count("select count(*) from EXAMES where CodExame = 0"), 1);
    // Ten seeded exam rows carry negative codes, besides the row with code 0.
    EXPECT_EQ(count("select count(*) from EXAMES where CodExame in (-1,-2,-3,-4,-5,-6,-10,-11,-20,-30)"), 10);
    EXPECT_GT(count("select count(*) from NroSeq"), 10);
    // No user is seeded; the first one always comes from the first-supervisor form.
    EXPECT_EQ(count("select count(*) from Usuarios"), 0);  // the first user is asked for, never built in
}

}  // namespace

namespace {

TEST(Splash, ShowsTheEntryPictureWhenTheProgramFolderHasIt) {
    TempFolders temp;
    const QString programa = temp.root() + "/program/";
    {
        TFrmAbertura semFigura(programa);
        // Without an img folder, the splash keeps an empty image and its fixed 561 by 205 size.
        EXPECT_TRUE(semFigura.ImageImg_Entr->Empty()) << "no img folder: the lettering alone, nothing reported";
        EXPECT_EQ(semFigura.size(), QSize(561, 205));
    }
    QDir().mkpath(programa + "img");
    QImage figura(20, 10, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    // A 20 by 10 picture saved as img/img_entr.jpg is enough for the splash to load an image.
    ASSERT_TRUE(figura.save(programa + "img/img_entr.jpg", "JPG"));
    TFrmAbertura comFigura(programa);
    EXPECT_FALSE(comFigura.ImageImg_Entr->Empty());
}

}  // namespace

// The main window's start-up on a fresh data folder, driven the way a user would: the first supervisor is
// named, the login succeeds, the background panel shows the provider; F10 logs in again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "TempFolders.h"
#include "catalogs/UCID10.h"
#include "common/ControlesBusca.h"
#include "common/PasswordHash.h"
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

struct Startup : ::testing::Test {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    TempFolders temp;
    ui::ScriptedMessages messages{&Startup::fail};
    ui::ScriptedModal modal{&Startup::fail};
    ui::Context context{messages, &modal};
    os::Clock clock{[] { return QDateTime(QDate(2008, 3, 5), QTime(10, 0)); }};
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};

    void firstUser(const QString& user, const QString& password, const QString& trade) {
        modal.expect("FrmPrimeiroUsuario", [=](ui::Form& form) {
            auto& f = static_cast<TFrmPrimeiroUsuario&>(form);
            f.EditUsuario->setText(user);
            f.EditSenha->setText(password);
            f.EditConfirma->setText(password);
            f.EditFantasia->setText(trade);
            ui::press(f.BtnOk);
        });
    }
    void login(const QString& user, const QString& password, const QString& date = "05/03/2008") {
        modal.expect("FrmPedSenha", [=](ui::Form& form) {
            auto& f = static_cast<TFrmPedSenha&>(form);
            f.EditUsuario->setText(user);
            f.EditSenha->setText(password);
            f.MaskEdData->setText(date);
            ui::press(f.BtnOk);
        });
    }
};

TEST_F(Startup, FreshFolderAsksTheFirstSupervisorThenLogsIn) {
    firstUser("SUPER", "ABC123", "CLINICA VIDA");
    login("SUPER", "ABC123", "04/03/2008");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
    EXPECT_EQ(w.Sessao().NomeUsuarioLogado(), "SUPER");
    EXPECT_EQ(w.LbUsuario->text(), " SUPER: ");
    EXPECT_EQ(w.LbEmpresa->text(), "CLINICA VIDA ");
    EXPECT_EQ(w.LbMedCoord->text(), QString::fromUtf8("Nome do Médico"));
    EXPECT_EQ(w.LbGloba3->text(), "05/03/2008");  // the date before the login
    EXPECT_EQ(clock.today(), QDate(2008, 3, 4));   // the typed date is the working date now
    EXPECT_TRUE(w.Sessao().TbNroSeq.Active());
    // The supervisor holds every right and a hashed password.
    EXPECT_EQ(w.Sessao().TbUsuarioConect["TipoUsuario"].AsString(), "S");
    EXPECT_EQ(w.Sessao().TbUsuarioConect["CClientes"].AsString(), "4");
    EXPECT_NE(w.Sessao().TbUsuarioConect["Senha"].AsString(), "ABC123");
    EXPECT_TRUE(common::ConfereSenha("ABC123", w.Sessao().TbUsuarioConect["Senha"].AsString()));
    EXPECT_EQ(modal.pending(), 0);
}

// A fresh folder whose documents folder holds the public CID-10 files (as published: Latin-1, semicolons)
// finds a disease in the CID-10 lookup of the main window.
TEST_F(Startup, AFreshFolderTakesTheClassificationFromThePublicFiles) {
    const QDir referencia(folders.documentsFolder + "referencia");
    ASSERT_TRUE(QDir().mkpath(referencia.path()));
    const auto escreve = [&](const char* nome, const QByteArray& bytes) {
        QFile f(referencia.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    escreve("CID-10-SUBCATEGORIAS.CSV", "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
                                        "M545;;;;Dor lombar baixa;M54.5 Dor lombar baixa;;;\r\n"
                                        "M546;;;;Dor na coluna tor\xe1\x63ica;M54.6 Dor na coluna toracica;;;\r\n");
    escreve("CID-10-CATEGORIAS.CSV", "CAT;CLASSIF;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
                                     "M54;;Dorsalgia;M54   Dorsalgia;;;\r\n");
    firstUser("SUPER", "ABC123", "CLINICA");
    login("SUPER", "ABC123");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
    QString achado;
    modal.expect("FrmCID10", [&](ui::Form& form) {
        auto& f = dynamic_cast<catalogs::TFrmCID10&>(form);
        QTest::keyClicks(f.EditBusca, "M545");
        achado = w.Sessao().TbCID10["CID10"].DisplayText() + " " + w.Sessao().TbCID10["DESCR"].AsString();
        ui::press(f.BtnCancelar);
    });
    emit w.LbCID10->clicked();
    EXPECT_EQ(achado, "M54.5 Dor lombar baixa");
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(Startup, CancellingTheFirstUserOrTheLoginEndsTheProgram) {
    modal.expect("FrmPrimeiroUsuario", [](ui::Form& form) {
        ui::press(static_cast<TFrmPrimeiroUsuario&>(form).BtnCancelar);
    });
    {
        TFrmPrinc w(context, clock, folders);
        EXPECT_FALSE(w.FormShow());
    }
    firstUser("SUPER", "ABC123", "CLINICA");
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
        db::Table& u = w.Sessao().TbUsuarioConect;
        u.Append();
        u["CodUsuario"].SetAsInteger(2);
        u["Usuario"].SetAsString("MEDICO");
        u["Senha"].SetAsString(common::HashSenha("XYZ"));
        u["Nome"].SetAsString("Ana Souza");
        u["Tratamento"].SetAsString("Dra.");
        u["TipoUsuario"].SetAsString("M");
        u["MedCoord"].SetAsString("S");
        u["RCC"].SetAsString("12345");
        u["RCC2"].SetAsString("678");
        u["Status"].SetAsString("N");
        u["CClientes"].SetAsString("1");
        u.Post();
    }
    login("SUPER", "ABC123");
    TFrmPrinc w(context, clock, folders);
    ASSERT_TRUE(w.FormShow());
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

// Every table each subsystem declares exists in a fresh data folder with its key, no per-user work table
// does, and the first rows are there.
TEST(ProgramSchema, FreshDataFolderHasEveryTableAndItsFirstRows) {
    TempFolders temp;
    const db::Schema schema = programa::ProgramSchema();
    auto database = db::Database::open({temp.data(), &schema, "test"});
    int tables = 0;
    for (const db::TableDef& t : schema.tables()) {
        if (t.isWorkTable()) {
            EXPECT_FALSE(database->tableExists(t.name())) << t.name().toStdString();
            continue;
        }
        ++tables;
        EXPECT_TRUE(database->tableExists(t.name())) << t.name().toStdString();
        if (const db::IndexDef* key = t.primaryKey()) {
            const db::ResultSet rs = database->select(
                QString("select %1 from \"%2\" limit 0").arg(key->fields.join(','), t.name()));
            EXPECT_EQ(rs.columns.size(), key->fields.size()) << t.name().toStdString();
        }
    }
    EXPECT_GT(tables, 150);
    const auto count = [&](const QString& sql) { return database->select(sql).rows.first().first().toInt(); };
    EXPECT_EQ(count("select count(*) from psystem"), 1);
    EXPECT_EQ(count("select count(*) from PRESTADO where CodPrestadora = 1"), 1);
    EXPECT_EQ(count("select count(*) from EXAMES where CodExame = 0"), 1);
    EXPECT_EQ(count("select count(*) from EXAMES where CodExame in (-1,-2,-3,-4,-5,-6,-10,-11,-20,-30)"), 10);
    EXPECT_GT(count("select count(*) from NroSeq"), 10);
    EXPECT_EQ(count("select count(*) from Usuarios"), 0);  // the first user is asked for, never built in
}

}  // namespace

namespace {

TEST(Splash, ShowsTheEntryPictureWhenTheProgramFolderHasIt) {
    TempFolders temp;
    const QString programa = temp.root() + "/program/";
    {
        TFrmAbertura semFigura(programa);
        EXPECT_TRUE(semFigura.ImageImg_Entr->Empty()) << "no img folder: the lettering alone, nothing reported";
        EXPECT_EQ(semFigura.size(), QSize(561, 205));
    }
    QDir().mkpath(programa + "img");
    QImage figura(20, 10, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    ASSERT_TRUE(figura.save(programa + "img/img_entr.jpg", "JPG"));
    TFrmAbertura comFigura(programa);
    EXPECT_FALSE(comFigura.ImageImg_Entr->Empty());
}

}  // namespace

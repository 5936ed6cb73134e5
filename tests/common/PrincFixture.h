#pragma once

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <stdexcept>

#include <memory>

#include "QStringPrinter.h"
#include "Construtores.h"
#include "FastPasswordHash.h"
#include "SessaoLimpa.h"
#include "TempFolders.h"
#include "common/Sessao.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"

// The main window on a fresh data folder, without the start-up dialogs: the helpers under test reach its
// datasets as every form does. Boxes and modal forms are scripted.
class PrincFixture : public ::testing::Test {
protected:
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }

    void SetUp() override { sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa()); }
    void TearDown() override {
        // Every form of the test is closed and gone by now: the session must hold nothing of them.
        if (sessao && !::testing::Test::HasFatalFailure()) {
            EXPECT_TRUE(SessaoLimpa(*sessao));
        }
        sessao.reset();
    }

    static QString hashOf(const QString& senha) { return fastPasswordHash(senha); }
    // A user row; `direitos` sets rights columns ("CClientes" -> "3").
    int addUser(int cod, const QString& usuario, const QString& senha, const QString& tipo,
                const QHash<QString, QString>& direitos = {}, const QString& status = QStringLiteral("N")) {
        QStringList fields{"CodUsuario", "Usuario", "Senha", "TipoUsuario", "Status"};
        QVariantList values{cod, usuario, senha.isEmpty() ? QString() : hashOf(senha), tipo, status};
        for (auto it = direitos.begin(); it != direitos.end(); ++it) {
            fields << it.key();
            values << it.value();
        }
        sessao->Banco().insertRow(QStringLiteral("Usuarios"), fields, values);
        return cod;
    }
    // One row exactly as given (the builders of Construtores.h fill what a test leaves out).
    void insere(const QString& tabela, const construtores::Campos& campos) {
        construtores::insere(sessao->Banco(), tabela, campos);
    }
    // The logged user, as the login leaves it: TbUsuarioConect on its row.
    void logAs(const QString& usuario) {
        sessao->TbUsuarioConect.Close();
        sessao->TbUsuarioConect.Open();
        ASSERT_TRUE(sessao->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {usuario}));
    }

    TempFolders temp;
    ui::ScriptedMessages messages{&PrincFixture::fail};
    ui::ScriptedModal modal{&PrincFixture::fail};
    ui::Context context{messages, &modal};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};
    std::unique_ptr<common::Sessao> sessao;
};

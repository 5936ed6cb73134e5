#pragma once
// Workstations starting on a billing fixture's folder an earlier program or version left: one start of this
// process (a session of its own, opened and closed), or four at once, three of them other processes (cadeia_worker)
// that write what a session's start writes.
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CobrancaFixture.h"
#include "common/Sessao.h"
#include "programa/ProgramSchema.h"

class EstacoesIniciando : public CobrancaFixture {
protected:
    // A workstation starting: a session of its own on the folder.
    void iniciaOutra() { std::make_unique<common::Sessao>(context, clock, folders, programa::Programa()).reset(); }
    // Four workstations starting together: three other processes wait for a file that appears as this one starts;
    // each of them ends well.
    void iniciamJuntas() {
        const QString largada = temp.root() + "/largada";
        std::vector<std::unique_ptr<QProcess>> outras;
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QStringLiteral(CADEIA_WORKER), {folders.dataFolder, largada});
            ASSERT_TRUE(p->waitForStarted());
            outras.push_back(std::move(p));
        }
        QFile(largada).open(QIODevice::WriteOnly);
        iniciaOutra();
        for (auto& p : outras) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        }
    }
};

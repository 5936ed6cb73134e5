#pragma once

#include <QFile>
#include <QImage>

#include "../common/PrincFixture.h"
#include "../support/ConstrutoresFinanceiro.h"
#include "common/Utf8.h"
#include "finance/RegistraFormularios.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

// A fresh data folder with the finance forms registered and user SUPER (every right) logged in.
class FinanceiroFixture : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "SENHA", "S");
        logAs("SUPER");
        finance::RegistraFormularios(sessao->Fabricas(), printing);
    }
    int linhas(const QString& sql) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql).rows.first().first().toInt();
    }
    QVariant valor(const QString& sql) { return sessao->Banco().select("SELECT " + sql).rows.value(0).value(0); }
    // A file of the test's folder with these bytes.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = temp.root() + "/" + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    QString png() {
        QImage img(8, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString caminho = temp.root() + "/logo.png";
        EXPECT_TRUE(img.save(caminho));
        return caminho;
    }

    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

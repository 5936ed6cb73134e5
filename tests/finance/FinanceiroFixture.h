#pragma once

#include <QFile>
#include <QImage>

#include <functional>

#include "../common/PrincFixture.h"
#include "common/CadastroAcao.h"
#include "../support/ConstrutoresFinanceiro.h"
#include "common/Utf8.h"
#include "finance/RegistraFormularios.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

// The register of tree entry `entrada` opened by workstation `estacao` (its modal forms `modais`) on the row of its
// `tabela` whose `campo` is `valor`, as its clerk opens it: the form `nome` (of class `Form`) is handed to `passo`.
template <class Form>
void abreRegistroEm(common::Sessao& estacao, ui::ScriptedModal& modais, int entrada, const char* nome,
                    db::Table& tabela, const char* campo, int valor, const std::function<void(Form&)>& passo) {
    tabela.Close();
    tabela.Open();
    ASSERT_TRUE(tabela.Locate(QString::fromLatin1(campo), {valor}));
    modais.expect(QString::fromLatin1(nome), [&](ui::Form& f) { passo(static_cast<Form&>(f)); });
    common::CadastroAcao(estacao, entrada, common::CadastroEditar);
}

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

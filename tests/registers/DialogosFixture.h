#pragma once

#include <QString>

#include <memory>

#include "PrincFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

// A session on a fresh data folder with one company (41, "ACME") shown as the company form shows it: the
// main window's TbClientes on its row and a form named "FrmClientes" open, so that putting the company into
// edit starts the company's transaction and its post commits it. The company form's detail tables are made
// here, ranged on the company, as the form keeps them.
class DialogosFixture : public PrincFixture {
protected:
    static constexpr int kEmpresa = 41;

    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        auto& b = sessao->Banco();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "CodPrestadora"}, {kEmpresa, "ACME LTDA", "ACME'S", 1});
        b.insertRow("CliAdAdm", {"CodCli"}, {kEmpresa});
        empresaForm = std::make_unique<ui::Form>(context, QStringLiteral("FrmClientes"));
        sessao->TbClientes.Open();
        ASSERT_TRUE(sessao->TbClientes.Locate("CodCli", {kEmpresa}));
    }
    void TearDown() override {
        for (auto& t : detalhes_)
            t->Close();
        detalhes_.clear();
        empresaForm.reset();
        PrincFixture::TearDown();
    }
    // A detail table of the company form, ranged on the company.
    db::Table& detalhe(const QString& nome) {
        auto t = std::make_unique<db::Table>(&sessao->DBConecDBVesk2);
        t->Name = "Tb" + nome;
        t->SetTableName(nome);
        t->Open();
        t->SetRange({kEmpresa}, {kEmpresa});
        detalhes_.push_back(std::move(t));
        return *detalhes_.back();
    }
    int linhas(const QString& sql, const QVariantList& params = {}) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql, params).rows.first().first().toInt();
    }
    QVariant valor(const QString& sql, const QVariantList& params = {}) {
        const auto r = sessao->Banco().select(sql, params).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    db::Table& cli() { return sessao->TbClientes; }
    bool emTransacao() { return sessao->DBConecDBVesk2.InTransaction(); }

    std::unique_ptr<ui::Form> empresaForm;

private:
    std::vector<std::unique_ptr<db::Table>> detalhes_;
};

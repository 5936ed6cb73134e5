#pragma once

// The company form through the register procedure on a fresh data folder: a logged supervisor, two
// providers, a CNAE, and helpers that open a new company and fill rows of its tables.
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/UChecdoc.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MaskEdit.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "common/Utf8.h"

namespace clientes_teste {

using common::u;

class Clientes : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        registers::RegistraFormularios(sessao->Fabricas());
        auto& b = sessao->Banco();
        b.exec("UPDATE NroSeq SET Codigo = 40 WHERE Campo = 'CodCli'");
        b.exec("DELETE FROM PRESTADO");
        b.insertRow("PRESTADO", {"CodPrestadora", "Nome"}, {1, "CLINICA"});
        b.insertRow("PRESTADO", {"CodPrestadora", "Nome"}, {2, "OUTRA"});
        b.insertRow("CNAE", {"CodCNAE", "Descricao"}, {"86305", "ATIVIDADE MEDICA"});
    }
    int contador() {
        return sessao->Banco().select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodCli'").rows.first().first().toInt();
    }
    int linhas(const QString& sql, const QVariantList& params = {}) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql, params).rows.first().first().toInt();
    }
    // A new company through "Novo": the document dialog, then the form given to `passo`.
    void novaEmpresa(const std::function<void(registers::TFrmClientes&)>& passo, const QString& documento = "11222333000181") {
        modal.expect("FrmChecdoc", [=](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            d.MaskEdNroDocto->SetText(documento);
            ui::press(d.BtnOk);
        });
        modal.expect("FrmClientes", [&](ui::Form& f) { passo(static_cast<registers::TFrmClientes&>(f)); });
        common::CadastroAcao(*sessao, 22, common::CadastroNovo);
    }
    // The fields a company with a contract needs.
    static void preenche(db::DataSet& cli) {
        cli["Nome"].SetAsString("ACME LTDA");
        cli["Endereco_F"].SetAsString("RUA A, 1");
        cli["Bairro_F"].SetAsString("CENTRO");
        cli["Cidade_F"].SetAsString("CAMPINAS");
        cli["Cep_F"].SetAsString("13000000");
        cli["CodPrestadora"].SetAsInteger(1);
        cli["CodCNAE"].SetAsString("86305");
    }
    // A row in `t` under the company shown, every other field filled by its kind (`n` keeps keys apart).
    static void linha(registers::TFrmClientes& f, db::Table& t, int n) {
        if (t.State() == db::dsBrowse) {
            if (&t == &f.TbTContCli)
                f.BtnNovoFoneClick();
            else
                t.Append();
        }
        for (db::Field* c : t.Fields()) {
            if (c->FieldKind() != db::fkData)
                continue;
            if (c->FieldName().compare("CodCli", Qt::CaseInsensitive) == 0) {
                c->SetAsInteger(f.CodigoProvisorio());
                continue;
            }
            switch (c->DataType()) {
            case db::FieldType::Date:
            case db::FieldType::DateTime:
                c->SetAsDate(QDate(2026, 1, n));
                break;
            case db::FieldType::Text:
            case db::FieldType::Memo:
                c->SetAsString(QString::number(n % 10));
                break;
            default:
                c->SetAsInteger(n);
            }
        }
        t.Post();
    }
};

}  // namespace clientes_teste

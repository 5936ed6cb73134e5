#pragma once

// A session with a supervisor and company 5 ("ACME", PPRA by the provider), and the workplace form driven
// through the register procedure: new (after the document dialog) or over a stored workplace. Workplaces are
// reached from the company form (or its planning wizard), stood in for by a form named "FrmClientes", so that
// putting the company into edit starts the company's transaction; each test does that form's part
// (`fechaEmpresa`) after checking what the workplace form left.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "FechaEmpresa.h"
#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/UChecdoc.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "platform/ui/MaskEdit.h"
#include "registers/RegistraFormularios.h"
#include "registers/UPostoTra.h"
#include "registers/regras/BlocoCadastros.h"

namespace postos_teste {

class PostosTrabalho : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "SENHA", "S");
        logAs("SUPER");
        registers::RegistraFormularios(sessao->Fabricas());
        auto& b = sessao->Banco();
        b.exec("UPDATE NroSeq SET Codigo = 20 WHERE Campo = 'CodPosto'");
        b.insertRow("CLIENTES", {"CodCli", "Nome", "PPRA", "PPP"}, {5, "ACME", "0", "0"});
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {5}));
        sessao->Cadastros().TbPostoTra.Open();
        empresaForm = std::make_unique<ui::Form>(context, QStringLiteral("FrmClientes"));
    }
    void TearDown() override {
        empresaForm.reset();
        PrincFixture::TearDown();
    }
    // The company form's confirm (`salva`) or cancel, once the workplace form left the company row in `estado`.
    void fechaEmpresa(bool salva, db::DataSetState estado = db::dsBrowse) { FechaEmpresa(*sessao, salva, estado); }
    std::unique_ptr<ui::Form> empresaForm;
    int linhas(const QString& sql, const QVariantList& params = {}) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql, params).rows.first().first().toInt();
    }
    int contador() {
        return sessao->Banco().select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodPosto'").rows.first().first().toInt();
    }
    void novo(const std::function<void(registers::TFrmPostoTra&)>& passo, const QString& documento = "11222333000181") {
        modal.expect("FrmChecdoc", [=](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            d.MaskEdNroDocto->SetText(documento);
            ui::press(d.BtnOk);
        });
        modal.expect("FrmPostoTra", [&](ui::Form& f) { passo(static_cast<registers::TFrmPostoTra&>(f)); });
        common::CadastroAcao(*sessao, 81, common::CadastroNovo);
    }
    void edita(int posto, const std::function<void(registers::TFrmPostoTra&)>& passo) {
        sessao->Cadastros().TbPostoTra.Refresh();
        ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate("CodPosto", {posto}));
        modal.expect("FrmPostoTra", [&](ui::Form& f) { passo(static_cast<registers::TFrmPostoTra&>(f)); });
        common::CadastroAcao(*sessao, 81, common::CadastroEditar);
    }
    void digita(registers::TFrmPostoTra& f, const char* controle, const QString& texto) {
        auto* w = f.findChild<QWidget*>(controle);
        ASSERT_TRUE(w) << controle;
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
};

}  // namespace postos_teste

#pragma once

// The supplier form through the register procedure on a fresh data folder: a logged supervisor, supplier 7
// ("ENGENHARIA SEGURA", an engineering firm) with its professional ANA, the next supplier numbered 31 and the next
// professional 51; a new supplier or a stored one opened as the clerk opens them.
#include <QString>

#include <gtest/gtest.h>

#include <functional>

#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/UChecdoc.h"
#include "platform/ui/MaskEdit.h"
#include "registers/RegistraFormularios.h"
#include "registers/UForneced.h"
#include "registers/regras/BlocoCadastros.h"

namespace fornecedores_teste {

class FornecedorEngenharia : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "SENHA", "S");
        logAs("SUPER");
        registers::RegistraFormularios(sessao->Fabricas());
        auto& b = sessao->Banco();
        b.exec("UPDATE NroSeq SET Codigo = 30 WHERE Campo = 'CodFor'");
        b.exec("UPDATE NroSeq SET Codigo = 50 WHERE Campo = 'CodEngenh'");
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng", "Labor", "TipoDocto"}, {7, "ENGENHARIA SEGURA", "0", "1", "1"});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {7, 1, "ANA"});
    }
    // "Novo" with the CNPJ `numero` typed in the document check, then the form given to `passo`.
    void novo(const QString& numero, const std::function<void(registers::TFrmForneced&)>& passo) {
        modal.expect("FrmChecdoc", [numero](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            d.MaskEdNroDocto->SetText(numero);
            ui::press(d.BtnOk);
        });
        modal.expect("FrmForneced", [&](ui::Form& f) { passo(static_cast<registers::TFrmForneced&>(f)); });
        common::CadastroAcao(*sessao, 17, common::CadastroNovo);
    }
    // "Editar" on supplier `codigo`, the form given to `passo`.
    void edita(int codigo, const std::function<void(registers::TFrmForneced&)>& passo) {
        sessao->Cadastros().TbForneced.Open();
        sessao->Cadastros().TbForneced.Refresh();
        ASSERT_TRUE(sessao->Cadastros().TbForneced.Locate("CodFor", {codigo}));
        modal.expect("FrmForneced", [&](ui::Form& f) { passo(static_cast<registers::TFrmForneced&>(f)); });
        common::CadastroAcao(*sessao, 17, common::CadastroEditar);
    }
};

}  // namespace fornecedores_teste

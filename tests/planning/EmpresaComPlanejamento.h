#pragma once
// The company form fixture with the planning's forms registered (its date dialog opens from the company's and the
// workplaces' blue date links): a stored company opened for editing, and a new workplace from its "Novo".
#include <QString>
#include <QTest>

#include <functional>

#include "ClientesFixture.h"
#include "planning/RegistraFormularios.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/UPostoTra.h"
#include "registers/regras/BlocoCadastros.h"

namespace clientes_teste {

class EmpresaComPlanejamento : public Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        planning::RegistraFormularios(sessao->Fabricas());
    }
    // Company 7 ("BETA", provider 1, a CNPJ of its own) with `contrato` on top, and its registry extras with
    // `extras`; the company list closed, to be read again with it.
    void criaBeta(const construtores::Campos& contrato, const construtores::Campos& extras = {}) {
        sessao->Cadastros().TbClientes.Close();
        construtores::Campos empresa{{"CodCli", 7},       {"Nome", "BETA"},    {"Status", "2"},
                                     {"CodPrestadora", 1}, {"TipoDocto", "1"}, {"NroDocto", "11222333000181"}};
        empresa.insert(contrato);
        insere("CLIENTES", empresa);
        construtores::Campos adm{{"CodCli", 7}};
        adm.insert(extras);
        insere("CliAdAdm", adm);
    }
    // Company `codCli` opened for editing on page `pagina` of its form; `passo` works in it, then "&Confirma"
    // (`salva`) or "C&ancelar".
    void editaEmpresa(int codCli, int pagina, bool salva, const std::function<void(registers::TFrmClientes&)>& passo) {
        sessao->Cadastros().TbClientes.Close();
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {codCli}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            f.PageCCliente->SetActivePageIndex(pagina);
            passo(f);
            ui::press(salva ? f.BtnOk : f.BtnCancelar);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    // "Novo" on the company's workplaces: the document dialog, then the workplace form given to `passo`.
    void novoPosto(registers::TFrmClientes& f, const std::function<void(registers::TFrmPostoTra&)>& passo) {
        modal.expect("FrmChecdoc", [](ui::Form& d) {
            auto& c = static_cast<common::TFrmChecdoc&>(d);
            c.MaskEdNroDocto->SetText("11444777000161");
            ui::press(c.BtnOk);
        });
        modal.expect("FrmPostoTra", [&](ui::Form& p) { passo(static_cast<registers::TFrmPostoTra&>(p)); });
        ui::press(f.BtnNovoPostoTra);
    }
    // The workplace's name typed as the clerk types it.
    static void digitaNome(registers::TFrmPostoTra& p, const QString& nome) {
        p.DBEdNome->setFocus();
        QTest::keyClicks(p.DBEdNome, nome);
    }
};

}  // namespace clientes_teste

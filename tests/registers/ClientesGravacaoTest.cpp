// The company form's steps that commit the company (engineer and doctor confirmations, engineer delete) and
// the undo of a dialog left without confirming, against typing still pending in the form's other tables.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliEnge.h"
#include "registers/UCliMedResp.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

class PassosQueGravam : public Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        auto& b = sessao->Banco();
        addUser(3, "DR", "", "M");
        b.exec("UPDATE Usuarios SET Nome = Usuario");
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {7, "ENGENHARIA SEGURA", "0"});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh"}, {7, 1, "ANA ENGENHEIRA", "0"});
    }
    // Company 7 (status "2": name and provider are all it needs), opened for editing and handed to `passo`.
    void empresa7(const std::function<void(registers::TFrmClientes&)>& passo) {
        auto& b = sessao->Banco();
        for (const char* t : {"CLIENTES", "CliAdAdm", "CliEngen", "CliMedRe"})
            b.exec(QString("DELETE FROM %1").arg(t));
        sessao->Cadastros().TbClientes.Close();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto", "PPRA"},
                    {7, "BETA", "2", 1, "1", "11222333000181", "0"});
        b.insertRow("CliAdAdm", {"CodCli", "Reajuste"}, {7, "1"});
        b.insertRow("CliEngen", {"CodCli", "CodFor", "CodEngenh", "DtaInicio"}, {7, 7, 1, QDate(2025, 1, 1)});
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        modal.expect("FrmClientes", [&](ui::Form& form) { passo(static_cast<registers::TFrmClientes&>(form)); });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
    }
    QVariant valor(const QString& sql) {
        const auto r = sessao->Banco().select(sql).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // The commit steps of the form, each as the user runs it (`confirma`: the dialog's "&Confirma", else its
    // "C&ancelar"; the delete has no dialog).
    struct Passo {
        const char* nome;
        int pagina;
        std::function<void(registers::TFrmClientes&, bool confirma)> roda;
    };
    std::vector<Passo> passos() {
        return {
            {"engineer", 4,
             [this](registers::TFrmClientes& f, bool confirma) {
                 modal.expect("FrmCliEngen", [this, confirma](ui::Form& d) {
                     auto& e = static_cast<registers::TFrmCliEngen&>(d);
                     db::DataSet& p = *e.DtsTabela.DataSet();
                     p["DtaInicio"].SetAsDate(QDate(2026, 1, 15));
                     p["CodFor"].SetAsInteger(7);
                     p["CodEngenh"].SetAsInteger(1);
                     messages.expectQuestion(true);
                     ui::press(confirma ? e.BtnOk : e.BtnCancelar);
                 });
                 // The open period gets an end first, so "&Novo" adds one.
                 f.TbCliEngen.Last();
                 f.TbCliEngen.Edit();
                 f.TbCliEngen["DtaFinal"].SetAsDate(QDate(2025, 12, 31));
                 f.TbCliEngen.Post();
                 ui::press(f.BtnNovoCliEngen);
             }},
            {"doctor", 6,
             [this](registers::TFrmClientes& f, bool confirma) {
                 modal.expect("FrmCliMedRe", [this, confirma](ui::Form& d) {
                     auto& m = static_cast<registers::TFrmCliMedRe&>(d);
                     (*m.DtsTabela.DataSet())["CodUsuario"].SetAsInteger(3);
                     messages.expectQuestion(true);
                     ui::press(confirma ? m.BtnOk : m.BtnCancelar);
                 });
                 ui::press(f.BtnNovoCliMedRe);
             }},
        };
    }
};

// (a) Typing pending in CliAdAdm survives a step that commits the company, and "&Confirma" saves it.
TEST_F(PassosQueGravam, PendingTypingInOtherTablesSurvivesAStepThatCommitsTheCompany) {
    auto todos = passos();
    todos.push_back({"engineer deleted", 4, [this](registers::TFrmClientes& f, bool) {
                         messages.expectQuestion(true);
                         ui::press(f.BtnExcluirCliEngen);
                     }});
    for (const Passo& p : todos) {
        SCOPED_TRACE(p.nome);
        empresa7([&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(p.pagina);
            f.TbCliAdAdm.Edit();  // as typing into "Contato" does
            f.TbCliAdAdm["Contato"].SetAsString("MARIA");
            p.roda(f, true);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(valor("SELECT Contato FROM CliAdAdm WHERE CodCli = 7").toString(), "MARIA");
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
}

// (b) A step that commits the company runs the company's checks first: an erased name is refused with its
// message before any dialog or question, and nothing is committed.
TEST_F(PassosQueGravam, AStepThatCommitsTheCompanyRefusesAnErasedName) {
    struct Caso {
        const char* nome;
        int pagina;
        QPushButton* registers::TFrmClientes::*botao;
    };
    const Caso casos[] = {{"engineer new", 4, &registers::TFrmClientes::BtnNovoCliEngen},
                          {"engineer delete", 4, &registers::TFrmClientes::BtnExcluirCliEngen},
                          {"doctor new", 6, &registers::TFrmClientes::BtnNovoCliMedRe}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa7([&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(c.pagina);
            sessao->Cadastros().TbClientes.Edit();
            sessao->Cadastros().TbClientes["Nome"].Clear();
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Nome da Empresa."));
            ui::press(f.*c.botao);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(valor("SELECT Nome FROM CLIENTES WHERE CodCli = 7").toString(), "BETA");
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(valor("SELECT Nome FROM CLIENTES WHERE CodCli = 7").toString(), "BETA");
        EXPECT_EQ(valor("SELECT count(*) FROM CliEngen WHERE CodCli = 7").toInt(), 1);
    }
}

// (c) A dialog left without confirming undoes its own work only: CliAdAdm's typing stays pending and is
// saved by "&Confirma".
TEST_F(PassosQueGravam, ADialogLeftWithoutConfirmingKeepsTheTypingOfOtherTables) {
    for (const Passo& p : passos()) {
        SCOPED_TRACE(p.nome);
        empresa7([&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(p.pagina);
            f.TbCliAdAdm.Edit();
            f.TbCliAdAdm["Contato"].SetAsString("MARIA");
            p.roda(f, false);
            EXPECT_EQ(f.TbCliAdAdm.State(), db::dsEdit);
            EXPECT_EQ(f.TbCliAdAdm["Contato"].AsString(), "MARIA");
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(valor("SELECT Contato FROM CliAdAdm WHERE CodCli = 7").toString(), "MARIA");
    }
}

}  // namespace

namespace {

using namespace clientes_teste;

// The form opens on the first control that takes typing: the name of a new company, the first unprotected edit
// of an existing one (its name is protected); never a button, where a space would confirm.
TEST_F(PassosQueGravam, TheFormOpensOnItsFirstTypingControl) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        EXPECT_EQ(f.focusWidget(), static_cast<QWidget*>(f.DBEdNome));
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    empresa7([&](registers::TFrmClientes& f) {
        QWidget* foco = f.focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_TRUE(f.PageCCliente->Page(0)->isAncestorOf(foco)) << foco->objectName().toStdString();
        EXPECT_EQ(qobject_cast<QAbstractButton*>(foco), nullptr) << foco->objectName().toStdString();
        EXPECT_TRUE(foco->focusPolicy() & Qt::TabFocus) << foco->objectName().toStdString();
        ui::press(f.BtnCancelar);
    });
}

}  // namespace

// The company form's employees page: the company's employees coloured by their state, the employee register
// from its buttons, the transfer selection and the ID-card selection that outlives the form.
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "common/ControlesBusca.h"
#include "common/EngineHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "registers/UTranfFunc.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

// Tests the company form's employees page: the colour of each employee, the grid's captions, the
// transfer selection kept in the temporary table NomeTransfFunc names, the ID-card selection kept
// in a session table that outlives the form, and the question that saves the company first. SetUp
// seeds companies 7 and 8 with employees in different states. `funcionarios` opens a company on
// page 7, syncs the grid, runs the step and presses OK. `escolhe` selects grid rows as a user
// would. Messages and modal answers must be queued before the button press that raises them.
class ClientesFuncionarios : public Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        auto& b = sessao->Banco();
        for (int cli : {7, 8})
            b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto"},
                        {cli, cli == 7 ? "BETA" : "GAMA", "2", 1, "1", "11222333000181"});
        const QStringList campos{"CodCli", "CodFunc", "Nome", "Status", "Afastado", "Cobrar", "CodSetor", "CodFuncao"};
        b.insertRow("FUNCIONA", campos, {7, 100, "ANA", "1", "0", "1", 5, 6});
        // BRUNO has no sector or function, which the transfer test checks as NULL origins.
        b.insertRow("FUNCIONA", campos, {7, 101, "BRUNO", "0", "0", "1", QVariant(), QVariant()});
        b.insertRow("FUNCIONA", campos, {7, 102, "CARLA", "0", "1", "1", 5, 6});
        b.insertRow("FUNCIONA", campos, {7, 103, "DAVI", "0", "1", "0", 5, 6});
        // EVA belongs to company 8 and lets the ID-card selection span two companies.
        b.insertRow("FUNCIONA", campos, {8, 200, "EVA", "0", "1", "0", 5, 6});
    }
    // The company `codigo` shown, on its employees page, handed to `passo`.
    void funcionarios(int codigo, const std::function<void(registers::TFrmClientes&)>& passo) {
        sessao->Cadastros().TbClientes.Open();
        // The form opens on whatever company the table is positioned on.
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {codigo}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            f.PageCCliente->SetActivePageIndex(7);
            // Syncs the grid so its model holds the employee rows before any selection is made.
            f.DBGridFunc->Sync();
            passo(f);
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
    }
    // Rows of the grid (in name order) chosen as the user picks them.
    static void escolhe(registers::TFrmClientes& f, std::initializer_list<int> linhas) {
        // Cleared first so that only the rows given here are selected.
        f.DBGridFunc->ClearSelection();
        // In name order, row 0 is ANA (100), row 1 BRUNO (101), row 2 CARLA (102) and row 3 DAVI
        // (103); Select with Rows adds each whole row to the selection already made.
        for (int l : linhas)
            f.DBGridFunc->selectionModel()->setCurrentIndex(f.DBGridFunc->model()->index(l, 0),
                                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The ID-card table's name comes from the session and the "ct_" prefix, so the test can check
    // it after the form closes.
    QString carteira() { return common::NomeTabelaTemporaria(*sessao, "ct_"); }
};

TEST_F(ClientesFuncionarios, TheCompanysEmployeesColouredByTheirState) {
    struct Caso {
        int codFunc;
        QColor cor;
    };
    // Status "1" gives red; Status "0" and not away gives blue; away and charged gives green; away
    // and not charged gives no colour.
    const Caso casos[] = {{100, QColor(Qt::red)}, {101, QColor(Qt::blue)}, {102, QColor(0, 128, 64)}, {103, QColor()}};
    funcionarios(7, [&](registers::TFrmClientes& f) {
        auto& fun = sessao->Cadastros().TbFunciona;
        // Only company 7's four employees; EVA of company 8 is left out.
        EXPECT_EQ(fun.RecordCount(), 4);
        EXPECT_EQ(f.OrdemComboBoxFunc->currentText(), "Nome");
        EXPECT_TRUE(f.BtnEditarFunciona->isEnabled());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codFunc);
            ASSERT_TRUE(fun.Locate("CodFunc", {c.codFunc}));
            EXPECT_EQ(registers::CorFuncionario(fun), c.cor);
        }
    });
}

// The grid's titles and the order choices are the employee's captions, not field names.
TEST_F(ClientesFuncionarios, TheGridShowsTheEmployeesCaptions) {
    funcionarios(7, [&](registers::TFrmClientes& f) {
        QStringList titulos;
        const QAbstractItemModel* m = f.DBGridFunc->model();
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        for (const char* rotulo : {"Empresa", "Código", "Nome", "Nº R.G", "Dt.Nascimento", "Dt.Admissão", "Demitido"})
            EXPECT_TRUE(titulos.contains(u(rotulo))) << rotulo;
        // Raw field names appear neither as grid titles nor as order choices.
        for (const char* campo : {"CodCli", "CodFunc", "NroRG", "DtaNasc"}) {
            EXPECT_FALSE(titulos.contains(campo)) << campo;
            EXPECT_EQ(f.OrdemComboBoxFunc->findText(campo), -1) << campo;
        }
        EXPECT_GE(f.OrdemComboBoxFunc->findText(u("Nº R.G")), 0);
    });
}

// Adding the same employees twice adds nothing the second time; the register opened from the page drops the
// selection.
TEST_F(ClientesFuncionarios, TheTransferSelectionTakesEachEmployeeOnceAndTheRegisterDropsIt) {
    funcionarios(7, [&](registers::TFrmClientes& f) {
        // With nothing selected the button only informs the user.
        messages.expectInfo(u("SUPER, é necessário selecionar o(s) Funcionário(s) que você deseja Tranferi."));
        ui::press(f.BtnAdTransfFunc);
        escolhe(f, {0, 1});
        // Rows 0 and 1 add employees 100 and 101.
        messages.expectInfo(u("SUPER, 2 Funcionário(s) adicionado(s) para transferência, quantidade Total 2."));
        ui::press(f.BtnAdTransfFunc);
        // The same rows again add 0, and the total stays 2.
        messages.expectInfo(u("SUPER, 0 Funcionário(s) adicionado(s) para transferência, quantidade Total 2."));
        ui::press(f.BtnAdTransfFunc);
        const QString nome = f.NomeTransfFunc();
        ASSERT_FALSE(nome.isEmpty());
        // Each transfer row keeps the employee's sector and function as its origin.
        EXPECT_EQ(linhas(nome + " WHERE CodCli = 7 AND CodFunc = 100 AND CodSetorOri = 5 AND CodFuncaoOri = 6 AND "
                                "Prontuario = '0'"),
                  1);
        EXPECT_EQ(linhas(nome + " WHERE CodFunc = 101 AND CodSetorOri IS NULL AND Prontuario = '0'"), 1);
        // Even a cancelled register drops the transfer table and its name.
        modal.expect("FrmFunciona", [](ui::Form& d) { d.SetModalResult(ui::Form::mrCancel); });
        ui::press(f.BtnEditarFunciona);
        EXPECT_TRUE(f.NomeTransfFunc().isEmpty());
        EXPECT_FALSE(sessao->Banco().tableExists(nome));
    });
}

// "Transfere" needs a selection; the dialog reads it, and it is dropped afterwards.
TEST_F(ClientesFuncionarios, TransfereHandsTheSelectionToTheDialogThenDropsIt) {
    funcionarios(7, [&](registers::TFrmClientes& f) {
        messages.expectInfo(
            u("SUPER, é necessário selecionar os Funcionários que você deseja Tranferi. Utilize o botão adicionar."));
        ui::press(f.BtnTransfFunc);
        escolhe(f, {2});
        // Any text is accepted here; only the selection of CARLA (102) matters.
        messages.expectInfo();
        ui::press(f.BtnAdTransfFunc);
        const QString nome = f.NomeTransfFunc();
        modal.expect("FrmTransfFunciona", [](ui::Form& d) {
            auto& t = static_cast<registers::TFrmTransfFunciona&>(d);
            // The dialog reads the single row the page added.
            EXPECT_EQ(t.TbTransfFunc.RecordCount(), 1);
            EXPECT_EQ(t.TbTransfFunc["CodFunc"].AsInteger(), 102);
            d.SetModalResult(ui::Form::mrCancel);
        });
        ui::press(f.BtnTransfFunc);
        EXPECT_TRUE(f.NomeTransfFunc().isEmpty());
        EXPECT_FALSE(sessao->Banco().tableExists(nome));
    });
    // Cancelling the transfer leaves all four employees in company 7.
    EXPECT_EQ(linhas("FUNCIONA WHERE CodCli = 7"), 4);
}

// The ID-card selection outlives the form: a second company adds to it when the user keeps it, and starts it
// again when he does not.
TEST_F(ClientesFuncionarios, TheIdCardSelectionAcrossCompaniesAndForms) {
    const QString total = u("SUPER, operação concluída. Funcionários adicionados no Arquivo Temporario de Carteirinha. "
                            "Quantidade de Carterinhas até o momento:");
    const QString pergunta = u("SUPER,  já exitem funcionários adicionados no Arquivo Temporario de Carteirinhas. "
                               "Deseja limpar o Arquivo Temporario e começar uma nova seleção?");
    funcionarios(7, [&](registers::TFrmClientes& f) {
        // Rows 0 and 3 are ANA (100) and DAVI (103).
        escolhe(f, {0, 3});
        messages.expectInfo(total + "2");
        ui::press(f.BtnAdCarteira);
        // The same employees again: nothing new.
        messages.expectQuestion(false, pergunta);
        messages.expectInfo(total + "2");
        ui::press(f.BtnAdCarteira);
    });
    // The table still exists after the form has closed.
    EXPECT_TRUE(sessao->Banco().tableExists(carteira()));
    funcionarios(8, [&](registers::TFrmClientes& f) {
        EXPECT_EQ(sessao->Cadastros().TbFunciona.RecordCount(), 1);
        escolhe(f, {0});
        // Keeping the selection adds EVA to the two already there: 3.
        messages.expectQuestion(false, pergunta);
        messages.expectInfo(total + "3");
        ui::press(f.BtnAdCarteira);
    });
    EXPECT_EQ(linhas(carteira() + " WHERE CodCli = 8 AND CodFunc = 200"), 1);
    EXPECT_EQ(linhas(carteira() + " WHERE CodCli = 7 AND CodFunc IN (100, 103)"), 2);
    funcionarios(8, [&](registers::TFrmClientes& f) {
        escolhe(f, {0});
        // Yes clears the table first, so only EVA remains: 1.
        messages.expectQuestion(true, pergunta);
        messages.expectInfo(total + "1");
        ui::press(f.BtnAdCarteira);
    });
    EXPECT_EQ(linhas(carteira()), 1);
}

}  // namespace

namespace {

// A selection that cannot take the employees ends with the engine's error, never with the success message.
TEST_F(ClientesFuncionarios, AnIdCardSelectionNotWrittenIsNotReportedDone) {
    // A table with only CodCli under the ID-card name, so adding employees to it fails.
    sessao->Banco().exec("CREATE TABLE " + carteira() + " (CodCli INTEGER)");
    ASSERT_TRUE(sessao->Banco().tableExists(carteira()));
    funcionarios(7, [&](registers::TFrmClientes& f) {
        escolhe(f, {0});
        messages.expectError();
        ui::press(f.BtnAdCarteira);
        // The queued error was the message shown.
        EXPECT_EQ(messages.pending(), 0);
    });
}

}  // namespace

namespace {

// A company being edited is saved first, after the question; No leaves everything as it was.
TEST_F(ClientesFuncionarios, TheEmployeeButtonsSaveTheCompanyFirst) {
    const QString pergunta = u("SUPER, para continuar em funcionários é necessário salvar (Gravar) as informações até "
                               "o momento. Deseja realmente prosseguir?");
    funcionarios(7, [&](registers::TFrmClientes& f) {
        escolhe(f, {3});
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["Endereco_F"].SetAsString("RUA NOVA");
        // No leaves the company in edit and adds nothing.
        messages.expectQuestion(false, pergunta);
        ui::press(f.BtnAdTransfFunc);
        EXPECT_TRUE(f.NomeTransfFunc().isEmpty());
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
        // Yes saves the company (it returns to browse) and then adds DAVI (103), the one selected
        // row.
        messages.expectQuestion(true, pergunta);
        messages.expectInfo(u("SUPER, 1 Funcionário(s) adicionado(s) para transferência, quantidade Total 1."));
        ui::press(f.BtnAdTransfFunc);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND Endereco_F = 'RUA NOVA'"), 1);
    });
}

}  // namespace

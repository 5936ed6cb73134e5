// The register procedure's new and edit modes: rights, pre-steps, the register's transaction started or
// joined, the append, the form, and what is left when any of them stops.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ErroNaoRegistrado.h"
#include "PrincFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/FormCadastro.h"
#include "common/UChecdoc.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MaskEdit.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

// Starts as SUPER, a user of kind "S"; ANA, of kind "U", holds right "2" on the listed codes only.
class CadastroAcao : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        // ANA may open and edit everything, add nothing and delete nothing.
        QHash<QString, QString> direitos;
        for (const char* c : {"CClientes", "CForneced", "CCtaPag", "CCtaRec", "CCentroCusto", "CCBO", "CPrestado"})
            direitos.insert(c, "2");
        addUser(2, "ANA", "abc", "U", direitos);
        logAs("SUPER");
    }
    // A register form with no controls of its own: the test fills the row.
    void registraForm(const QString& nome, db::Table& tabela, const QString& registro) {
        // The factory keeps a reference to the table, which must outlive it; each call builds a
        // bare FormCadastro captioned with the register's name.
        sessao->Fabricas().Registra(nome, [this, nome, &tabela, registro](common::Sessao& s) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<common::FormCadastro>(context, s, nome, tabela, registro);
        });
    }
    // True if either connection still has a transaction open, so a stopped path that left one
    // behind is caught.
    bool emTransacao() const { return sessao->DBConecDBVesk.InTransaction() || sessao->DBConecDBVesk2.InTransaction(); }
    int linhas(const QString& tabela) {
        return sessao->Banco().select("SELECT count(*) FROM " + tabela).rows.first().first().toInt();
    }
    // The dialog opens with type 1 chosen, so a button is clicked only for another type; the
    // number is typed and OK pressed.
    void confirmaDocumento(const QString& numero, int tipo = 1) {
        modal.expect("FrmChecdoc", [=](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            if (tipo != 1)
                d.tipos->button(tipo)->click();
            d.MaskEdNroDocto->SetText(numero);
            ui::press(d.BtnOk);
        });
    }
};

// Every way a new row can stop before its form: the row is not appended and no transaction stays open.
TEST_F(CadastroAcao, ARefusedRightACancelledPreStepOrAMissingFormLeavesNoRowAndNoTransaction) {
    struct Caso {
        const char* usuario;
        int entrada;
        int modo;
        const char* mensagem;  // the box shown; empty: none; null: the error naming the entry's form
        const char* dialogo;   // the pre-step dialog, cancelled; empty: none
    };
    // ANA is refused before any form lookup, so entry 19 is refused for her but reaches the
    // missing-form error for SUPER; entry 23 shows its own wording.
    const Caso casos[] = {
        {"ANA", 22, common::CadastroNovo, "Usuário não habilitado(a) para executar esta opcão.", ""},
        {"ANA", 22, common::CadastroExcluir, "Usuário não habilitado(a) para executar esta opcão.", ""},
        // Workplaces are deleted with the right to delete companies; cost centres with their tree right.
        {"ANA", 81, common::CadastroExcluir, "Usuário não habilitado(a) para executar esta opcão.", ""},
        {"ANA", 19, common::CadastroNovo, "Usuário não habilitado(a) para executar esta opcão.", ""},
        {"ANA", 23, common::CadastroNovo, "ANA, você não está habilitado(a) para executar esta opcão.", ""},
        {"SUPER", 22, common::CadastroNovo, "", "FrmChecdoc"},
        {"SUPER", 17, common::CadastroNovo, "", "FrmChecdoc"},
        {"SUPER", 29, common::CadastroNovo, "", "FrmSearch"},
        {"SUPER", 30, common::CadastroNovo, "", "FrmNovDocto"},
        // Forms nothing registered (this folder registers none): a programming error.
        {"SUPER", 2, common::CadastroNovo, nullptr, ""},
        {"SUPER", 19, common::CadastroNovo, nullptr, ""},
    };
    // A company and a workplace exist and both tables are open, so any row appended or deleted on
    // a stopped path would change the counts or the state.
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome"}, {1, "ACME"});
    sessao->Banco().insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {1, 1, "FILIAL"});
    sessao->Cadastros().TbClientes.Open();
    sessao->Cadastros().TbPostoTra.Open();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        logAs(c.usuario);
        if (!c.mensagem)
            messages.expectError(ErroNaoRegistrado(sessao->RegistroDaEntrada(c.entrada)->formularios.first()));
        else if (*c.mensagem)
            messages.expectInfo(u(c.mensagem));
        if (*c.dialogo)
            modal.expect(c.dialogo, [](ui::Form& f) { f.SetModalResult(ui::Form::mrCancel); });
        // Every case ends in Abort, whether from the refusal box, the cancelled dialog or the
        // missing-form error.
        EXPECT_THROW(common::CadastroAcao(*sessao, c.entrada, c.modo), ui::Abort);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_FALSE(emTransacao());
        EXPECT_EQ(linhas("CLIENTES"), 1);
        EXPECT_EQ(linhas("PostoTra"), 1);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
    }
}

// DoctoNovo holds the confirmed document for the form and is cleared once the register ends; the
// transaction on DBVesk2 belongs to this register alone.
TEST_F(CadastroAcao, ANewCompanyRunsTheDocumentCheckThenItsFormInATransactionOfItsOwn) {
    registraForm("FrmClientes", sessao->Cadastros().TbClientes, "Empresa");
    // Cancelled in the form: rolled back, nothing kept.
    confirmaDocumento("00000000000000");
    modal.expect("FrmClientes", [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Incluindo Novo Registro");
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsInsert);
        EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
        ASSERT_TRUE(sessao->DoctoNovo);
        EXPECT_EQ(sessao->DoctoNovo->numero, "00000000000000");
        EXPECT_EQ(sessao->DoctoNovo->tipo, 1);
        // A new row asks before it is dropped; No keeps the form, Yes cancels.
        messages.expectQuestion(false, u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora "
                                         "perderá as mesmas. Deseja realmente sair ?"));
        f.Close();
        // Lets the close request run before its result is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsInsert);
        messages.expectQuestion(true);
        f.Close();
    });
    // Cancelled in the form after the document check: no row kept, no transaction, DoctoNovo
    // empty.
    common::CadastroAcao(*sessao, 22, common::CadastroNovo);
    EXPECT_EQ(linhas("CLIENTES"), 0);
    EXPECT_FALSE(emTransacao());
    EXPECT_FALSE(sessao->DoctoNovo);

    // Confirmed: posted and committed.
    confirmaDocumento("11222333000181");
    modal.expect("FrmClientes", [&](ui::Form& f) {
        EXPECT_EQ(sessao->DoctoNovo->numero, "11222333000181");
        sessao->Cadastros().TbClientes["CodCli"].SetAsInteger(7);
        sessao->Cadastros().TbClientes["Nome"].SetAsString("ACME");
        sessao->Cadastros().TbClientes["NroDocto"].SetAsString(sessao->DoctoNovo->numero);
        ui::press(static_cast<common::FormCadastro&>(f).BtnOk);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroNovo);
    EXPECT_EQ(linhas("CLIENTES"), 1);
    EXPECT_FALSE(emTransacao());
    // RetornoDialogo reads 1 after the form was confirmed.
    EXPECT_EQ(sessao->RetornoDialogo, 1);
}

// The company opens in edit; the workplace added from its form posts inside the company's
// transaction, and cancelling the company undoes the workplace too.
TEST_F(CadastroAcao, AWorkplaceAddedInsideTheCompanyFormJoinsTheCompanysTransactionAndEndsWithIt) {
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome"}, {1, "ACME"});
    sessao->Cadastros().TbClientes.Open();
    registraForm("FrmClientes", sessao->Cadastros().TbClientes, "Empresa");
    registraForm("FrmPostoTra", sessao->Cadastros().TbPostoTra, "Posto de Trabalho");
    sessao->Cadastros().TbPostoTra.Open();
    modal.expect("FrmClientes", [&](ui::Form&) {
        confirmaDocumento("00000000000000");
        modal.expect("FrmPostoTra", [&](ui::Form& f) {
            // The append put the company in edit, which started its transaction: the workplace joins it.
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
            EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
            sessao->Cadastros().TbPostoTra["CodPosto"].SetAsInteger(5);
            sessao->Cadastros().TbPostoTra["Nome"].SetAsString("FILIAL");
            ui::press(static_cast<common::FormCadastro&>(f).BtnOk);
        });
        common::CadastroAcao(*sessao, 81, common::CadastroNovo);
        // Posted, not committed: the company's form decides.
        EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(linhas("PostoTra"), 1);
        messages.expectQuestion(true);
        // The company form is still open and is found by name in the context.
        ui::press(static_cast<common::FormCadastro&>(*context.forms.find("FrmClientes")).BtnCancelar);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    EXPECT_EQ(linhas("PostoTra"), 0);
    EXPECT_FALSE(emTransacao());
}

// BeforeInsert throws, so the append fails after the document check; the engine error comes out as
// itself, not as Abort.
TEST_F(CadastroAcao, AFailedAppendRollsBackTheTransactionItStarted) {
    registraForm("FrmCBO", sessao->Catalogos().TbCBO, "CBO");
    sessao->Catalogos().TbCBO.BeforeInsert = [](db::DataSet&) { throw db::EngineError("tabela travada"); };
    confirmaDocumento("2235-05");
    EXPECT_THROW(common::CadastroAcao(*sessao, 3, common::CadastroNovo), db::EngineError);
    // The transaction the register started is rolled back and the table left in browse.
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(sessao->Catalogos().TbCBO.State(), db::dsBrowse);
}

TEST_F(CadastroAcao, ANewActionStartsActive) {
    registraForm("FrmAcoesMet", sessao->Catalogos().TbAcoesMet, u("Ações e Metas"));
    modal.expect("FrmAcoesMet", [&](ui::Form& f) {
        // A new action's Status is "0" before anything is typed.
        EXPECT_EQ(sessao->Catalogos().TbAcoesMet["Status"].AsString(), "0");
        messages.expectQuestion(true);
        f.Close();
    });
    common::CadastroAcao(*sessao, 67, common::CadastroNovo);
    // Leaving with Yes cancels the insert and returns the table to browse.
    EXPECT_EQ(sessao->Catalogos().TbAcoesMet.State(), db::dsBrowse);
}

}  // namespace

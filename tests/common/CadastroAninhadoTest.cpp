// A register opened while another form holds a transaction on the same connection works as a unit inside
// it: failures and cancels inside the unit undo its own work only, and a confirmation inside it keeps the
// outer transaction open.
#include <QPushButton>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/FormCadastro.h"
#include "common/UChecdoc.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/MaskEdit.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

class UnidadeAninhada : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        registraForm("FrmClientes", sessao->Cadastros().TbClientes, "Empresa");
        registraForm("FrmPostoTra", sessao->Cadastros().TbPostoTra, "Posto de Trabalho");
        registraForm("FrmCtaPag", sessao->Financeiro().TbCtaPag, "Contas a Pagar");
        auto& b = sessao->Banco();
        b.insertRow("CLIENTES", {"CodCli", "Nome"}, {1, "ACME"});
        b.insertRow("CTAPAG", {"CodDoctoInt", "Historico"}, {9, "ALUGUEL"});
        sessao->Cadastros().TbClientes.Open();
        sessao->Cadastros().TbPostoTra.Open();
        sessao->Financeiro().TbCtaPag.Open();
    }
    void registraForm(const QString& nome, db::Table& tabela, const QString& registro) {
        sessao->Fabricas().Registra(nome, [this, nome, &tabela, registro](common::Sessao& s) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<common::FormCadastro>(context, s, nome, tabela, registro);
        });
    }
    QString lido(const QString& sql) {
        const auto rows = sessao->Banco().select(sql).rows;
        return rows.isEmpty() ? QString() : rows.first().first().toString();
    }
    static common::FormCadastro& cadastro(ui::Form& f) { return static_cast<common::FormCadastro&>(f); }

    // The company form in edit with a typed name and a workplace written in its transaction; `dentro` runs
    // there, then the company is confirmed or cancelled.
    void naEmpresa(const std::function<void()>& dentro, bool confirmaEmpresa) {
        modal.expect("FrmClientes", [&](ui::Form& f) {
            sessao->Cadastros().TbClientes.Edit();
            sessao->Cadastros().TbClientes["Nome"].SetAsString("ACME NOVA");
            modal.expect("FrmChecdoc", [](ui::Form& d) {
                auto& doc = static_cast<common::TFrmChecdoc&>(d);
                doc.MaskEdNroDocto->SetText("00000000000000");
                ui::press(doc.BtnOk);
            });
            modal.expect("FrmPostoTra", [&](ui::Form& p) {
                sessao->Cadastros().TbPostoTra["CodPosto"].SetAsInteger(5);
                sessao->Cadastros().TbPostoTra["Nome"].SetAsString("FILIAL");
                ui::press(cadastro(p).BtnOk);
            });
            common::CadastroAcao(*sessao, 81, common::CadastroNovo);
            ASSERT_TRUE(sessao->DBConecDBVesk2.InTransaction());

            dentro();

            EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
            EXPECT_EQ(sessao->Cadastros().TbClientes["Nome"].AsString(), "ACME NOVA");
            EXPECT_EQ(lido("SELECT Nome FROM PostoTra WHERE CodPosto = 5"), "FILIAL");
            if (confirmaEmpresa) {
                ui::press(cadastro(f).BtnOk);
            } else {
                messages.expectQuestion(true);
                ui::press(cadastro(f).BtnCancelar);
            }
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 1"), confirmaEmpresa ? "ACME NOVA" : "ACME");
        EXPECT_EQ(lido("SELECT Nome FROM PostoTra WHERE CodPosto = 5"), confirmaEmpresa ? "FILIAL" : "");
    }
};

// A payable whose flush fails inside the company's transaction: its own change is undone and the failure
// said so; the company's typing, its workplace and its transaction stay for the company's form to decide.
TEST_F(UnidadeAninhada, AFailedSaveInsideUndoesOnlyTheInnerWork) {
    for (const bool confirmaEmpresa : {true, false}) {
        SCOPED_TRACE(confirmaEmpresa);
        naEmpresa(
            [&] {
                const auto salva = sessao->SalvaAlteracoes;
                sessao->SalvaAlteracoes = [&](db::DataSet& ds) {
                    if (&ds == &sessao->Financeiro().TbCtaPag)
                        throw db::EngineError("Disco cheio.");
                    salva(ds);
                };
                ASSERT_TRUE(sessao->Financeiro().TbCtaPag.Locate("CodDoctoInt", {9}));
                modal.expect("FrmCtaPag", [&](ui::Form& p) {
                    sessao->Financeiro().TbCtaPag.Edit();
                    sessao->Financeiro().TbCtaPag["Historico"].SetAsString("LUZ");
                    messages.expectError(QString::fromUtf8("Disco cheio. As alterações pendentes foram descartadas."));
                    ui::press(cadastro(p).BtnOk);
                    EXPECT_EQ(lido("SELECT Historico FROM CTAPAG WHERE CodDoctoInt = 9"), "ALUGUEL");
                    ui::press(cadastro(p).BtnCancelar);
                });
                common::CadastroAcao(*sessao, 29, common::CadastroEditar);
                sessao->SalvaAlteracoes = salva;
                EXPECT_EQ(lido("SELECT Historico FROM CTAPAG WHERE CodDoctoInt = 9"), "ALUGUEL");
            },
            confirmaEmpresa);
        EXPECT_EQ(lido("SELECT Historico FROM CTAPAG WHERE CodDoctoInt = 9"), "ALUGUEL");
        sessao->Banco().exec("UPDATE CLIENTES SET Nome = 'ACME'");
        sessao->Banco().exec("DELETE FROM PostoTra");
    }
}

// Inside the unit a confirmed post is kept for the outer form and a later cancel goes back to it, as a
// commit and a later rollback would on their own.
TEST_F(UnidadeAninhada, ACancelAfterAConfirmedPostInsideGoesBackToThatPost) {
    for (const bool confirmaEmpresa : {true, false}) {
        SCOPED_TRACE(confirmaEmpresa);
        naEmpresa(
            [&] {
                ASSERT_TRUE(sessao->Financeiro().TbCtaPag.Locate("CodDoctoInt", {9}));
                modal.expect("FrmCtaPag", [&](ui::Form& p) {
                    sessao->Financeiro().TbCtaPag.Edit();
                    sessao->Financeiro().TbCtaPag["Historico"].SetAsString("LUZ");
                    sessao->Financeiro().TbCtaPag.Post();
                    EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
                    sessao->Financeiro().TbCtaPag.Edit();
                    sessao->Financeiro().TbCtaPag["Historico"].SetAsString("AGUA");
                    sessao->Financeiro().TbCtaPag.Post();
                    sessao->Financeiro().TbCtaPag.Edit();
                    sessao->Financeiro().TbCtaPag["Historico"].SetAsString("GAS");
                    messages.expectQuestion(true);
                    ui::press(cadastro(p).BtnCancelar);
                });
                common::CadastroAcao(*sessao, 29, common::CadastroEditar);
                EXPECT_EQ(lido("SELECT Historico FROM CTAPAG WHERE CodDoctoInt = 9"), "AGUA");
                EXPECT_EQ(sessao->Financeiro().TbCtaPag["Historico"].AsString(), "AGUA");
            },
            confirmaEmpresa);
        EXPECT_EQ(lido("SELECT Historico FROM CTAPAG WHERE CodDoctoInt = 9"), confirmaEmpresa ? "AGUA" : "ALUGUEL");
        sessao->Banco().exec("UPDATE CLIENTES SET Nome = 'ACME'");
        sessao->Banco().exec("UPDATE CTAPAG SET Historico = 'ALUGUEL'");
        sessao->Banco().exec("DELETE FROM PostoTra");
    }
}

// The unit undoes to the last entry of its own transaction: another connection committing meanwhile frees
// journal positions that the unit's later writes then take, and they are undone all the same.
TEST_F(UnidadeAninhada, AUnitUndoesItsWritesAfterAnotherConnectionCommitted) {
    db::Connection& v = sessao->DBConecDBVesk;
    db::Connection& v2 = sessao->DBConecDBVesk2;
    auto& b = sessao->Banco();
    v2.StartTransaction();
    b.insertRow("CLIENTES", {"CodCli", "Nome"}, {2, "ANTES"}, v2.transaction());
    v.StartTransaction();
    b.insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"223505", "ENFERMEIRO"}, v.transaction());
    b.insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"223510", "PARTEIRO"}, v.transaction());
    sessao->AbreUnidade(v2);
    v.Commit();
    b.insertRow("CLIENTES", {"CodCli", "Nome"}, {3, "DENTRO"}, v2.transaction());
    sessao->FechaUnidade(v2);
    EXPECT_TRUE(v2.InTransaction());
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 2"), "ANTES");
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 3"), "");
    v2.Rollback();
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 2"), "");
    EXPECT_EQ(lido("SELECT count(*) FROM CBO"), "2");
}

// Units nest: the innermost one's commit and undo stop at its own mark, and what it kept belongs to the unit
// around it, undone with that one.
TEST_F(UnidadeAninhada, UnitsNestAndEachUndoesToItsOwnMark) {
    db::Connection& v2 = sessao->DBConecDBVesk2;
    auto& b = sessao->Banco();
    const auto nome = [&](int cod) { return lido(QString("SELECT Nome FROM CLIENTES WHERE CodCli = %1").arg(cod)); };
    v2.StartTransaction();
    b.insertRow("CLIENTES", {"CodCli", "Nome"}, {2, "FORA"}, v2.transaction());
    sessao->AbreUnidade(v2);
    b.insertRow("CLIENTES", {"CodCli", "Nome"}, {3, "MEIO"}, v2.transaction());
    sessao->AbreUnidade(v2);
    b.insertRow("CLIENTES", {"CodCli", "Nome"}, {4, "DENTRO"}, v2.transaction());
    sessao->Cadastros().TbClientes.Locate("CodCli", {1});
    sessao->Cadastros().TbClientes.Edit();
    sessao->Cadastros().TbClientes["Nome"].SetAsString("ACME DENTRO");
    sessao->Cadastros().TbClientes.Post();  // the innermost unit keeps what it has so far
    EXPECT_TRUE(v2.InTransaction());
    b.insertRow("CLIENTES", {"CodCli", "Nome"}, {5, "DEPOIS"}, v2.transaction());
    sessao->FechaUnidade(v2);
    EXPECT_EQ(nome(4), "DENTRO");
    EXPECT_EQ(nome(1), "ACME DENTRO");
    EXPECT_EQ(nome(5), "");
    sessao->Cadastros().TbClientes.Edit();
    sessao->Cadastros().TbClientes["Nome"].SetAsString("ACME MEIO");
    sessao->Cadastros().TbClientes.Cancel();  // the middle unit's undo takes the inner unit's kept work along
    EXPECT_TRUE(v2.InTransaction());
    EXPECT_EQ(nome(2), "FORA");
    EXPECT_EQ(nome(3), "");
    EXPECT_EQ(nome(4), "");
    EXPECT_EQ(nome(1), "ACME");
    sessao->FechaUnidade(v2);
    EXPECT_TRUE(v2.InTransaction());
    v2.Commit();
    EXPECT_EQ(nome(2), "FORA");
}

}  // namespace

// A register opened from a search dialog while another form is editing on the same connection: the company
// form (its transaction on ConecDBVesk2) with a payable, the equipment form (on ConecDBVesk) with a CBO. The
// inner register's confirmation and cancel end only its own work; the outer form's decides the rest.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UCBO.h"
#include "catalogs/UEquipamento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/FormCadastro.h"
#include "common/UChecdoc.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

class CadastroAninhado : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        registers::RegistraFormularios(sessao->Fabricas());
        catalogs::RegistraFormularios(sessao->Fabricas());
        // The payable form is not written yet: a plain register form over the payables stands in for it.
        sessao->Fabricas().Registra("FrmCtaPag", [this](common::Sessao& s) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<common::FormCadastro>(context, s, "FrmCtaPag", s.Financeiro().TbCtaPag, "Contas a Pagar");
        });
        auto& b = sessao->Banco();
        b.exec("DELETE FROM PRESTADO");
        b.insertRow("PRESTADO", {"CodPrestadora", "Nome"}, {1, "CLINICA"});
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto"},
                    {7, "BETA", "2", 1, "1", "11222333000181"});
        b.insertRow("TCONTCLI", {"CodCli", "TContato", "Numero"}, {7, 1, "1932320000"});
        b.insertRow("FORNECED", {"CodFor", "Nome"}, {3, "ALUGUEIS SA"});
        b.insertRow("CTAPAG", {"CodDoctoInt", "CodFor", "Historico"}, {9, 3, "ALUGUEL"});
        b.insertRow("Equipame", {"CodEquipamento", "Descricao", "DtaAfericao"}, {1, "AUDIOMETRO", "2026-02-10"});
    }
    int linhas(const QString& sql) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql).rows.first().first().toInt();
    }
    QString valor(const QString& sql) {
        const auto rows = sessao->Banco().select(sql).rows;
        return rows.isEmpty() ? QString() : rows.first().first().toString();
    }
    // Rows of a table this session holds: by an edit's lock or by its open transaction's journal entry.
    int travas(const QString& tabela) {
        return linhas("(SELECT rid FROM _locks WHERE upper(tbl) = upper('" + tabela + "') UNION SELECT rid FROM _journal "
                      "WHERE upper(tbl) = upper('" + tabela + "')) AS presas");
    }
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    static void encerra(common::FormCadastro& f, bool confirma, ui::ScriptedMessages& messages) {
        if (confirma) {
            ui::press(f.BtnOk);
        } else {
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        }
    }
};

// The company form in edit (a typed phone, a contact written in its transaction); its payables search opens
// "Novo" (supplier search, then the payable form) or "Editar" on a payable, confirmed or cancelled there; then
// the company is confirmed or cancelled. A payable written inside the company's transaction goes with it:
// kept when the company is confirmed, undone when it is cancelled, and its row stays locked until then.
TEST_F(CadastroAninhado, APayableOpenedFromTheCompanyFormEndsOnlyItsOwnWork) {
    struct Caso {
        bool novo;                 // "Novo" (payable 20) or "Editar" (payable 9)
        bool confirmaPagar;        // the payable form confirmed or cancelled
        bool confirmaEmpresa;      // the company form confirmed or cancelled
        const char* depoisPagar;   // the payable's history once its form closed; empty: no such row
        const char* depoisEmpresa; // and once the company's form closed
    };
    const Caso casos[] = {
        {true, false, true, "", ""},
        {true, false, false, "", ""},
        {true, true, true, "LUZ", "LUZ"},
        {true, true, false, "LUZ", ""},
        {false, false, true, "ALUGUEL", "ALUGUEL"},
        {false, false, false, "ALUGUEL", "ALUGUEL"},
        {false, true, true, "LUZ", "LUZ"},
        {false, true, false, "LUZ", "ALUGUEL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "novo " << c.novo << " confirma pagar " << c.confirmaPagar
                                        << " confirma empresa " << c.confirmaEmpresa);
        const int pagar = c.novo ? 20 : 9;
        const QString historico = QString("CTAPAG WHERE CodDoctoInt = %1").arg(pagar);
        sessao->Cadastros().TbClientes.Close();
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        sessao->Financeiro().TbCtaPag.Close();
        sessao->Financeiro().TbCtaPag.Open();
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            digita(f.DBEdFone, "1932321234");
            emit f.DtsTabela.updateData();  // the typing handed over, as leaving the control does
            ASSERT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
            ASSERT_TRUE(sessao->DBConecDBVesk2.InTransaction());
            f.BtnNovoFoneClick();
            f.TbTContCli["TContato"].SetAsInteger(3);
            f.TbTContCli["Numero"].SetAsString("19999990000");
            f.PostaContato();
            ASSERT_EQ(linhas("TCONTCLI WHERE CodCli = 7"), 2);

            modal.expect("FrmSearch", [&](ui::Form& busca) {
                auto& s = static_cast<common::TFrmSearch&>(busca);
                if (c.novo) {
                    modal.expect("FrmSearch", [](ui::Form& fornecedores) {
                        ui::press(static_cast<common::TFrmSearch&>(fornecedores).BtnOk);
                    });
                    modal.expect("FrmCtaPag", [&](ui::Form& p) {
                        EXPECT_EQ(p.Caption(), "Vesk - Contas a Pagar - Incluindo Novo Registro");
                        sessao->Financeiro().TbCtaPag["CodDoctoInt"].SetAsInteger(20);
                        sessao->Financeiro().TbCtaPag["CodFor"].SetAsInteger(sessao->Cadastros().TbForneced["CodFor"].AsInteger());
                        sessao->Financeiro().TbCtaPag["Historico"].SetAsString("LUZ");
                        encerra(static_cast<common::FormCadastro&>(p), c.confirmaPagar, messages);
                    });
                    ui::press(s.BtnNovo);
                } else {
                    ASSERT_TRUE(sessao->Financeiro().TbCtaPag.Locate("CodDoctoInt", {9}));
                    modal.expect("FrmCtaPag", [&](ui::Form& p) {
                        sessao->Financeiro().TbCtaPag.Edit();
                        sessao->Financeiro().TbCtaPag["Historico"].SetAsString("LUZ");
                        encerra(static_cast<common::FormCadastro&>(p), c.confirmaPagar, messages);
                    });
                    ui::press(s.BtnEditar);
                }
                ui::press(s.BtnCancelar);
            });
            common::PesquisaTabela(*sessao, sessao->Financeiro().TbCtaPag, 29, "Contas a Pagar", "CodDocto", "CodDoctoInt");

            // The company's typing, its contact and its transaction are all still there.
            EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
            EXPECT_EQ(sessao->Cadastros().TbClientes["Fone"].AsString(), "1932321234");
            EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 7"), 2);
            EXPECT_EQ(valor("SELECT Historico FROM " + historico), u(c.depoisPagar));
            // A payable written stays locked until the company's transaction ends.
            EXPECT_EQ(travas("CTAPAG"), c.confirmaPagar ? 1 : 0);
            encerra(f, c.confirmaEmpresa, messages);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(valor("SELECT Fone FROM CLIENTES WHERE CodCli = 7"), c.confirmaEmpresa ? "1932321234" : "");
        EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 7"), c.confirmaEmpresa ? 2 : 1);
        EXPECT_EQ(valor("SELECT Historico FROM " + historico), u(c.depoisEmpresa));
        EXPECT_EQ(travas("CTAPAG"), 0);
        // Back to the starting rows for the next case.
        sessao->Banco().exec("UPDATE CLIENTES SET Fone = NULL WHERE CodCli = 7");
        sessao->Banco().exec("DELETE FROM TCONTCLI WHERE CodCli = 7 AND TContato = 3");
        sessao->Banco().exec("DELETE FROM CTAPAG WHERE CodDoctoInt = 20");
        sessao->Banco().exec("UPDATE CTAPAG SET Historico = 'ALUGUEL' WHERE CodDoctoInt = 9");
    }
}

// The equipment form in edit (a typed description, a calibration date written in its transaction on
// ConecDBVesk); a CBO search opens "Novo" there, confirmed or cancelled; then the equipment is confirmed or
// cancelled.
TEST_F(CadastroAninhado, ACboAddedFromASearchUnderTheEquipmentFormEndsOnlyItsOwnWork) {
    struct Caso {
        bool confirmaCbo;
        bool confirmaEquipamento;
    };
    const Caso casos[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "confirma CBO " << c.confirmaCbo << " confirma equipamento "
                                        << c.confirmaEquipamento);
        sessao->Catalogos().TbEquipame.Close();
        sessao->Catalogos().TbEquipame.Open();
        modal.expect("FrmEquipamento", [&](ui::Form& form) {
            auto& f = static_cast<catalogs::TFrmEquipamento&>(form);
            auto* descricao = f.findChild<QLineEdit*>("DBEdDescricao");
            descricao->setFocus();
            descricao->selectAll();
            QTest::keyClicks(descricao, "AUDIOMETRO NOVO");
            f.DBEdDtaAfericao->setFocus();
            f.DBEdDtaAfericao->setCursorPosition(0);
            QTest::keyClicks(f.DBEdDtaAfericao, "10032026");
            ui::press(f.BtnNoAfeAudio);
            ASSERT_TRUE(sessao->DBConecDBVesk.InTransaction());
            ASSERT_EQ(linhas("EquipAfe"), 1);

            modal.expect("FrmSearch", [&](ui::Form& busca) {
                auto& s = static_cast<common::TFrmSearch&>(busca);
                modal.expect("FrmChecdoc", [](ui::Form& d) {
                    auto& doc = static_cast<common::TFrmChecdoc&>(d);
                    doc.MaskEdNroDocto->SetText("225125");
                    ui::press(doc.BtnOk);
                });
                modal.expect("FrmCBO", [&](ui::Form& cbo) {
                    digita(cbo.findChild<QWidget*>("DBEdNom_Ocup"), u("MÉDICO CLÍNICO"));
                    encerra(static_cast<common::FormCadastro&>(cbo), c.confirmaCbo, messages);
                });
                ui::press(s.BtnNovo);
                ui::press(s.BtnCancelar);
            });
            common::PesquisaTabela(*sessao, sessao->Catalogos().TbCBO, 3, "CBO", "Nom_Ocup", "CodCBO");

            EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
            EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsEdit);
            EXPECT_EQ(sessao->Catalogos().TbEquipame["Descricao"].AsString(), "AUDIOMETRO NOVO");
            EXPECT_EQ(linhas("EquipAfe"), 1);
            EXPECT_EQ(linhas("CBO WHERE CodCBO = '225125'"), c.confirmaCbo ? 1 : 0);
            encerra(f, c.confirmaEquipamento, messages);
        });
        common::CadastroAcao(*sessao, 12, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(valor("SELECT Descricao FROM Equipame"), c.confirmaEquipamento ? "AUDIOMETRO NOVO" : "AUDIOMETRO");
        EXPECT_EQ(linhas("EquipAfe"), c.confirmaEquipamento ? 1 : 0);
        EXPECT_EQ(linhas("CBO WHERE CodCBO = '225125'"), c.confirmaCbo && c.confirmaEquipamento ? 1 : 0);
        sessao->Banco().exec("UPDATE Equipame SET Descricao = 'AUDIOMETRO', DtaAfericao = '2026-02-10'");
        sessao->Banco().exec("DELETE FROM EquipAfe");
        sessao->Banco().exec("DELETE FROM CBO");
        sessao->Banco().exec("DELETE FROM CBOObs");
    }
}

// Without a transaction open on the connection the search's "Novo" works as always: its own transaction,
// committed by the confirmation, rolled back by the cancel.
TEST_F(CadastroAninhado, WithNoFormEditingTheRegisterKeepsItsOwnTransaction) {
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        modal.expect("FrmSearch", [&](ui::Form& busca) {
            auto& s = static_cast<common::TFrmSearch&>(busca);
            modal.expect("FrmChecdoc", [](ui::Form& d) {
                auto& doc = static_cast<common::TFrmChecdoc&>(d);
                doc.MaskEdNroDocto->SetText("225125");
                ui::press(doc.BtnOk);
            });
            modal.expect("FrmCBO", [&](ui::Form& cbo) {
                EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
                digita(cbo.findChild<QWidget*>("DBEdNom_Ocup"), u("MÉDICO CLÍNICO"));
                encerra(static_cast<common::FormCadastro&>(cbo), confirma, messages);
            });
            ui::press(s.BtnNovo);
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
            EXPECT_EQ(travas("CBO"), 0);
            ui::press(s.BtnCancelar);
        });
        common::PesquisaTabela(*sessao, sessao->Catalogos().TbCBO, 3, "CBO", "Nom_Ocup", "CodCBO");
        EXPECT_EQ(linhas("CBO WHERE CodCBO = '225125'"), confirma ? 1 : 0);
    }
}

}  // namespace

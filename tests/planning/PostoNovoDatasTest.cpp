// A new workplace given its PCMSO dates before its first save, as the clerk does it: the company form's
// "Complemento", "Novo", the name typed, the blue date links and the planning's date dialog, the workplace's
// "&Confirma", then the company's. Another workstation reads the workplace under its number (the counter moved),
// with its dates, and nothing under the code it carried while new; an employee is sub-located there and its close
// ends him. The same with the company itself new, with a workplace saved before its dates (as ever), and with rows
// another dialog wrote under the provisional code before the first save.
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EmpresaComPlanejamento.h"
#include "common/FaixaDetalhe.h"
#include "common/UConfirm.h"
#include "planning/UNovDtaPlanej.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "programa/ProgramSchema.h"
#include "registers/UFuncPos.h"
#include "registers/UFuncSTFC.h"
#include "registers/UFunciona.h"
#include "registers/UPostoTra.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

const QDate Levantamento(2026, 1, 10);
const QDate DataPCMSO(2026, 1, 20);

// Company 7 ("BETA", no contract, no PPRA in it: its workplaces plan by their PCMSO, no PPP), no workplace yet,
// the workplace counter at 0; another workstation on the same data.
class PostoNovoDatas : public EmpresaComPlanejamento {
protected:
    void SetUp() override {
        EmpresaComPlanejamento::SetUp();
        addUser(3, "CHEFE", "CHEFE1", "S");
        sessao->Banco().exec("UPDATE NroSeq SET Codigo = 0 WHERE Campo = 'CodPosto'");
        criaBeta({{"PPRA", "1"}, {"PPP", "1"}});
        outra = db::Database::open({temp.data(), &esquema, "outra@estacao"});
    }
    void TearDown() override {
        Clientes::TearDown();
        outra.reset();
    }

    // What the other workstation reads: the first value of `sql`.
    QVariant le(const QString& sql) {
        const auto r = outra->select(sql).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    int conta(const QString& sql) { return le("SELECT count(*) FROM " + sql).toInt(); }

    // Company 7 opened for editing on "Complemento"; `passo` works in it, then "&Confirma" (`salva`) or
    // "C&ancelar".
    void empresa(bool salva, const std::function<void(registers::TFrmClientes&)>& passo) {
        editaEmpresa(7, 5, salva, passo);
    }
    // "Editar" on the workplace the company's list shows first.
    void editaPosto(registers::TFrmClientes& f, const std::function<void(registers::TFrmPostoTra&)>& passo) {
        modal.expect("FrmPostoTra", [&](ui::Form& p) { passo(static_cast<registers::TFrmPostoTra&>(p)); });
        ui::press(f.BtnEditarPostoTra);
    }
    // The planning's date dialog: `data` typed, "&Confirma", Yes to its question.
    void dialogo(const QDate& data, const char* legenda, const QString& pergunta) {
        modal.expect("FrmNovDtaPlanej", [=, this](ui::Form& form) {
            auto& d = static_cast<planning::TFrmNovDtaPlanej&>(form);
            EXPECT_EQ(d.Caption(), u(legenda));
            d.MaskEdDtaInicio->SetDate(data);
            messages.expectQuestion(true, pergunta);
            ui::press(d.BtnConfirma);
        });
    }
    // "Complemento", the PCMSO's survey date and then its date, each through its blue link.
    void datasPCMSO(registers::TFrmPostoTra& p) {
        p.PageCPostoTra->SetActivePageIndex(1);
        ASSERT_EQ(p.PCMSO.LbDtaVis->cursor().shape(), Qt::PointingHandCursor);
        dialogo(Levantamento, "Vesk -  Data do Levantamento do PCMSO", u("SUPER, deseja realmente prosseguir?"));
        emit p.PCMSO.LbDtaVis->clicked();
        ASSERT_EQ(p.PCMSO.LbDta->cursor().shape(), Qt::PointingHandCursor);
        dialogo(DataPCMSO, "Vesk -  Data do PCMSO",
                u("SUPER, você está prestes a incluir a Data do PCMSO que irá atualizar seu planejamento. Deseja "
                  "realmente prosseguir?"));
        emit p.PCMSO.LbDta->clicked();
        EXPECT_EQ(modal.pending(), 0);
    }
    // The code the company's list shows for its first workplace.
    static QString codigoNaLista(registers::TFrmClientes& f) {
        return f.DBGridPostoTra->model()->index(0, 0).data().toString();
    }
    // The workplace FILIAL of company `cli` as the other workstation reads it, under `codigo`, with its dates;
    // the counter at `codigo`; no row of any table under a code no list shows.
    void confereFilial(int cli, int codigo) {
        EXPECT_EQ(conta(QStringLiteral("PostoTra WHERE CodCli = %1").arg(cli)), 1);
        EXPECT_EQ(conta(QStringLiteral("PostoTra WHERE CodCli = %1 AND CodPosto = %2 AND Nome = 'FILIAL' AND "
                                       "DtaVisPCMSO = '2026-01-10' AND DtaPCMSO = '2026-01-20' AND DtaValPCMSO = "
                                       "'2027-01-20' AND DtaInicio = '2026-01-20' AND PlanejOcup = '2' AND CodUsuarioPCMSO = 1")
                          .arg(cli)
                          .arg(codigo)),
                  1);
        EXPECT_EQ(le("SELECT Codigo FROM NroSeq WHERE Campo = 'CodPosto'").toInt(), codigo);
        for (const char* t : {"PostoTra", "PosEngRe", "PostoObs", "AGRISCOP", "PlanPPRA", "CliLaudo"})
            EXPECT_EQ(conta(QStringLiteral("%1 WHERE CodPosto < 0").arg(QString::fromLatin1(t))), 0) << t;
        EXPECT_EQ(conta("_tx"), 0);
        EXPECT_EQ(conta("_locks"), 0);
    }

    const db::Schema esquema = programa::ProgramSchema();
    std::unique_ptr<db::Database> outra;
};

// The table: the company confirmed or cancelled after the workplace's "&Confirma" (the date's save kept the
// workplace with the company), and the workplace saved before its dates as ever.
TEST_F(PostoNovoDatas, ANewWorkplaceDatedBeforeItsFirstSaveTakesItsNumber) {
    struct Caso {
        const char* nome;
        bool salvaAntes;     // "&Confirma" on the workplace before its dates, then "Editar"
        bool salvaEmpresa;   // the company's "&Confirma", else "C&ancelar"
    };
    const Caso casos[] = {
        {"dated while new, company confirmed", false, true},
        {"dated while new, company cancelled", false, false},
        {"saved before its dates", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        outra->exec("DELETE FROM PostoTra");
        outra->exec("UPDATE NroSeq SET Codigo = 0 WHERE Campo = 'CodPosto'");
        empresa(c.salvaEmpresa, [&](registers::TFrmClientes& f) {
            novoPosto(f, [&](registers::TFrmPostoTra& p) {
                digitaNome(p, "FILIAL");
                if (c.salvaAntes)
                    ui::press(p.BtnOk);
                else
                    datasPCMSO(p);
                EXPECT_TRUE(p.Numerado());
                EXPECT_EQ(p.EdCodPosto->text(), "1");
                if (!c.salvaAntes)
                    ui::press(p.BtnOk);
            });
            if (c.salvaAntes)
                editaPosto(f, [&](registers::TFrmPostoTra& p) {
                    datasPCMSO(p);
                    ui::press(p.BtnOk);
                });
            EXPECT_EQ(codigoNaLista(f), "1");
        });
        confereFilial(7, 1);
    }
}

// The company itself new: the workplace's "Novo" saves it first (its number), then the workplace is dated while
// new and saved under its own number.
TEST_F(PostoNovoDatas, ANewCompanysNewWorkplaceDatedBeforeItsFirstSave) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        sessao->Cadastros().TbClientes["PPRA"].SetAsString("1");
        f.PageCCliente->SetActivePageIndex(5);
        messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o "
                                        "momento. Deseja realmente prosseguir?"));
        novoPosto(f, [&](registers::TFrmPostoTra& p) {
            digitaNome(p, "FILIAL");
            datasPCMSO(p);
            ui::press(p.BtnOk);
        });
        EXPECT_EQ(codigoNaLista(f), "1");
        ui::press(f.BtnOk);
    }, "12345678000195");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(le("SELECT count(*) FROM CLIENTES WHERE CodCli = 41 AND Nome = 'ACME LTDA'").toInt(), 1);
    confereFilial(41, 1);
}

// Rows another dialog stored under the new workplace's provisional code before its first save (the workplace
// itself posted, a responsible, a planned agent): the first save gives them all its number.
TEST_F(PostoNovoDatas, RowsStoredUnderTheProvisionalCodeTakeTheNumberAtTheFirstSave) {
    empresa(true, [&](registers::TFrmClientes& f) {
        novoPosto(f, [&](registers::TFrmPostoTra& p) {
            digitaNome(p, "FILIAL");
            const int provisorio = p.CodigoProvisorio();
            ASSERT_LT(provisorio, 0);
            db::Table& posto = sessao->Cadastros().TbPostoTra;
            posto["DtaVisPCMSO"].SetAsDate(Levantamento);
            posto["DtaPCMSO"].SetAsDate(DataPCMSO);
            posto["DtaValPCMSO"].SetAsDate(QDate(2027, 1, 20));
            posto["DtaInicio"].SetAsDate(DataPCMSO);
            posto["CodUsuarioPCMSO"].SetAsInteger(1);
            posto.Post();
            auto& b = sessao->Banco();
            const db::TxId tx = sessao->DBConecDBVesk2.transaction();
            b.exec("INSERT INTO PosEngRe (CodCli, CodPosto, CodFor, CodEngenh, DtaInicio) VALUES (7, ?, 3, 4, '2026-01-10')",
                   {provisorio}, tx);
            b.exec("INSERT INTO AGRISCOP (CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, CodAgRisco, DtaInicio) "
                   "VALUES (7, ?, 1, 1, 1, 1, '2026-01-20')",
                   {provisorio}, tx);
            EXPECT_FALSE(p.Numerado());
            ui::press(p.BtnOk);
            EXPECT_EQ(p.EdCodPosto->text(), "1");
        });
        EXPECT_EQ(codigoNaLista(f), "1");
    });
    confereFilial(7, 1);
    EXPECT_EQ(conta("PosEngRe WHERE CodCli = 7 AND CodPosto = 1 AND CodEngenh = 4"), 1);
    EXPECT_EQ(conta("AGRISCOP WHERE CodCli = 7 AND CodPosto = 1 AND DtaInicio = '2026-01-20'"), 1);
}

// The workplace dated while new is one an employee can be sub-located at, and its close ends him there.
TEST_F(PostoNovoDatas, AnEmployeeIsSubLocatedAtTheWorkplaceAndItsCloseEndsHim) {
    empresa(true, [&](registers::TFrmClientes& f) {
        novoPosto(f, [&](registers::TFrmPostoTra& p) {
            digitaNome(p, "FILIAL");
            datasPCMSO(p);
            ui::press(p.BtnOk);
        });
    });
    const int posto = le("SELECT CodPosto FROM PostoTra WHERE CodCli = 7").toInt();
    ASSERT_EQ(posto, 1);
    // The engineer plans the workplace (sector PRODUCAO, function OPERADOR, as registered at the head office);
    // employee 100 works in them at the head office.
    outra->insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {7, "PRODUCAO", "0"});
    outra->insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {9, "OPERADOR", "0"});
    outra->insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {7, 0, 7, "0"});
    outra->insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {7, 0, 7, 9, "0"});
    outra->insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {7, posto, 7, "0"});
    outra->insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodSetorReg", "CodFuncaoReg", "Status"},
                     {7, posto, 7, 9, 7, 9, "0"});
    outra->insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status", "DtaNasc", "CodSetor", "CodFuncao",
                                  "DtaInicio", "Afastado", "Cobrar"},
                     {7, 100, "JOAO", "123", "0", QDate(1980, 5, 20), 7, 9, QDate(2025, 1, 1), "1", "0"});
    outra->insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia"}, {7, 100, "0"});
    outra->insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"},
                     {7, 100, 0, 7, 9, QDate(2025, 1, 1)});

    // The employee form's occupation, its sub-locations, "&Novo": the only workplace planning his function.
    sessao->Cadastros().TbClientes.Refresh();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
    sessao->Cadastros().TbFunciona.Open();
    ASSERT_TRUE(sessao->Cadastros().TbFunciona.Locate("CodFunc", {100}));
    modal.expect("FrmFunciona", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmFunciona&>(form);
        f.PageCFunc->SetActivePageIndex(1);
        modal.expect("FrmFuncSTFC", [&](ui::Form& o) {
            auto& d = static_cast<registers::TFrmFuncSTFC&>(o);
            d.PageCOcupacao->SetActivePageIndex(2);
            modal.expect("FrmFuncPos", [&](ui::Form& e) {
                auto& s = static_cast<registers::TFrmFuncPos&>(e);
                EXPECT_EQ(s.TbFuncPos["CodPostoSub"].AsInteger(), posto);
                EXPECT_EQ(s.DBLookupCBPosto->currentText(), "FILIAL");
                s.TbFuncPos["DtaInicioSub"].SetAsDate(QDate(2026, 2, 1));
                ui::press(s.BtnOk);
            });
            ui::press(d.Sublocacoes->BtnNovo);
            ui::press(d.BtnOk);
        });
        f.TbFuncSTFC.Last();
        ui::press(f.Ocupacoes->BtnEditar);
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 24, common::CadastroEditar);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(conta(QStringLiteral("FuncPos WHERE CodFunc = 100 AND CodPostoSub = %1 AND DtaInicioSub = '2026-02-01' "
                                   "AND DtaFinal IS NULL").arg(posto)),
              1);

    // The workplace closed on 01/03/2026: his sub-location ends that day.
    empresa(true, [&](registers::TFrmClientes& f) {
        editaPosto(f, [&](registers::TFrmPostoTra& p) {
            p.PageCPostoTra->SetActivePageIndex(1);
            db::Table& t = sessao->Cadastros().TbPostoTra;
            t.Edit();
            t["DtaFinal"].SetAsDate(QDate(2026, 3, 1));
            p.AtualizaStatusPosto();
            ASSERT_EQ(p.BtnStatus->text(), "Fechar Posto");
            messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o "
                                            "momento. Deseja realmente prosseguir ?"));
            modal.expect("FrmConfirm", [](ui::Form& form) {
                auto& c = static_cast<common::TFrmConfirm&>(form);
                c.EditUsuario->setText("CHEFE");
                c.EditSenha->setText("CHEFE1");
                ui::press(c.BtnConfirma);
            });
            messages.expectQuestion(true, u("SUPER, deseja realmente fechar este Posto de Trabalho?"));
            messages.expectInfo(u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk "
                                  "salvou o seu trabalho realizado até momento."));
            ui::press(p.BtnStatus);
            EXPECT_EQ(p.BtnStatus->text(), "Reabrir Posto");
            ui::press(p.BtnOk);
        });
    });
    EXPECT_EQ(conta(QStringLiteral("PostoTra WHERE CodCli = 7 AND CodPosto = %1 AND Status = '1'").arg(posto)), 1);
    EXPECT_EQ(conta(QStringLiteral("FuncPos WHERE CodFunc = 100 AND CodPostoSub = %1 AND DtaFinal = '2026-03-01'").arg(posto)),
              1);
}

}  // namespace

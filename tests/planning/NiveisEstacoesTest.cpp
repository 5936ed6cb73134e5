// Two workstations on the fixture company's planning: B's wizard left open on a function, a risk or an agent it
// deletes, or on the planning it locks, while A's wizard changes what B's press decides on. Each press decides from
// the planning as it is when B presses, read with the company held; each table has a row where A changes nothing.
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "FuncionariosEstacoes.h"
#include "PlanejamentoFontesCopia.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/UConfirm.h"
#include "planning/UCliAcoesMet.h"
#include "planning/UImport_Planej.h"
#include "planning/UPlanejFuncaoST.h"
#include "platform/ui/DBCheckBox.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmPlanejFuncaoST;

class NiveisEstacoes : public FuncionariosEstacoes {
protected:
    // B's wizard on the company's own planning, down from its sector `setor` to the function, risk and agent given
    // (0: stop above that level), handed to `passo`; then "Salvar e fechar".
    void niveisB(int setor, int funcao, int risco, int agente, const std::function<void(TFrmPlanejPCMSO&)>& passo) {
        assistenteB(0, setor, [&](TFrmPlanejPCMSO& wb) {
            auto pl = wb.Contexto().Empresa().PlanejamentoEmpresa();
            ui::press(wb.BtnProximo);
            ASSERT_TRUE(pl.QryFuncaoST.Locate("CodFuncao", {funcao}));
            if (risco) {
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.TbTRiscoP.Locate("CodRisco", {risco}));
            }
            if (agente) {
                ui::press(wb.BtnProximo);
                ASSERT_TRUE(pl.TbAgRiscoP.Locate("CodAgRisco", {agente}));
            }
            passo(wb);
        }, true);
    }
    // A's wizard locks the company's planning (`posto` 0) or that of workplace `posto`, CHEFE confirming it, and
    // closes.
    void bloqueiaA(int posto) {
        assistente([&](TFrmPlanejPCMSO& w) {
            ui::press(w.BtnProximo);
            QPushButton* botao = w.BtnBloqPlanej;
            if (posto) {
                w.RadioBtnPostoTra->click();
                ASSERT_TRUE(sessao->Cadastros().TbPostoTra.Locate("CodPosto", {posto}));
                botao = w.BtnBloqPostoTra;
            } else {
                ui::press(w.BtnAnterior);
            }
            confirma();
            ui::press(botao);
            cancela(w, false);
        });
    }
    // A's wizard reactivates the company's function (unticks "Função desativada" in its dialog) and saves.
    void reativaFuncaoA(int setor, int funcao) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiFuncoes(w, 0, setor, funcao);
            modal.expect("FrmPlanejFuncaoST", [](ui::Form& d) {
                auto& f = static_cast<TFrmPlanejFuncaoST&>(d);
                ASSERT_TRUE(f.DBCheckBStatus->isChecked());
                f.DBCheckBStatus->click();
                ui::press(f.BtnOk);
            });
            ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
            ui::press(w.BtnSalvaFecha);
        });
    }
    // A's wizard deletes the company's row of the page `pagina` under the given levels, and saves.
    void excluiA(int pagina, int setor, int funcao, int risco = 0, int agente = 0) {
        assistente([&](TFrmPlanejPCMSO& w) {
            if (pagina == TFrmPlanejPCMSO::PgFuncao)
                vaiFuncoes(w, 0, setor, funcao);
            else if (pagina == TFrmPlanejPCMSO::PgSetores)
                vaiPara(w, 0, setor);
            else
                vaiPara(w, 0, setor, funcao, risco, agente);
            exclui(w, pagina);
            ui::press(w.BtnSalvaFecha);
        });
    }
    // The company's function planned again as the fixture plans it, deactivated.
    void funcaoDesativada(int setor, int funcao, std::initializer_list<int> riscos, std::initializer_list<int> exames) {
        for (const char* t : {"FUNCAOST", "STFCObs", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG", "CLIACMET",
                              "CliAcObs", "PEREXAMP"})
            sessao->Banco().exec(QString("DELETE FROM %1 WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?").arg(t),
                                 {Empresa, setor, funcao});
        PlanejaFuncaoFixture(sessao->Banco(), {Empresa, 0, setor, funcao}, riscos, exames, {{"Status", "1"}});
    }
};

enum class MudancaNivel { Nenhuma, Reativa, Exclui };

// B's wizard shows the company's function OPERADOR deactivated (JOAO is active in it). A's wizard reactivates it, or
// deletes it; B presses "E&xcluir". The press decides from the function as it is then: reactivated, it is refused by
// its active employee as the Part's delete refuses it (before: OPERADOR and its 13 planning rows were deleted while
// JOAO worked in it); deleted, it is refused naming it, before the question, B's company edit given up. Unchanged,
// the deactivated function goes with its planning.
TEST_F(NiveisEstacoes, AFunctionsDeleteDecidesFromTheFunctionAsItIsNow) {
    struct Caso {
        const char* nome;
        MudancaNivel a;
        const char* recusa;  // null: deleted
        bool pergunta;
        int linhas;  // the function's planning rows another workstation reads afterwards
    };
    const Caso casos[] = {
        {"reactivated by A", MudancaNivel::Reativa,
         " operação abortada. Ainda existem Funcionários Ativos nesta Função, deve-se primeiramente desativá-la.", true, 13},
        {"deleted by A", MudancaNivel::Exclui, "operação abortada. A Função OPERADOR foi excluída em outra estação.", false, 0},
        {"nothing changed", MudancaNivel::Nenhuma, nullptr, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        funcaoDesativada(Setor1, Funcao1, {Risco1, Risco6}, {0, ExameA});
        niveisB(Setor1, Funcao1, 0, 0, [&](TFrmPlanejPCMSO& wb) {
            if (c.a == MudancaNivel::Reativa)
                reativaFuncaoA(Setor1, Funcao1);
            if (c.a == MudancaNivel::Exclui)
                excluiA(TFrmPlanejPCMSO::PgFuncao, Setor1, Funcao1);
            if (c.pergunta)
                mensagensB.expectQuestion(true, PerguntaExcluir);
            if (c.recusa)
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgFuncao]);
            if (c.a == MudancaNivel::Exclui) {
                EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
            }
        });
        EXPECT_EQ(linhasPlanejamento(0, Setor1, Funcao1), c.linhas);
    }
}

// B's wizard shows the company's function AUXILIAR deactivated, so its risk Físico (with agent RUIDO, under the PPP
// contract) is not protected. A's wizard reactivates the function, or deletes the risk; B presses "E&xcluir" on the
// risk. Reactivated, the PPP guard refuses it as it refuses a risk of an active function (before: the risk and its
// agent went, with no chance to keep the exposure history); deleted, it is refused naming it. Unchanged, it goes.
TEST_F(NiveisEstacoes, ARisksDeleteDecidesFromTheFunctionAsItIsNow) {
    struct Caso {
        const char* nome;
        MudancaNivel a;
        const char* recusa;  // null: deleted
        bool pergunta;
        int riscos, agentes;  // what another workstation reads afterwards
    };
    const Caso casos[] = {
        {"function reactivated by A", MudancaNivel::Reativa,
         "operação abortada. Empresa com PPP no Contrato Comercial, deve-se primeiramente excluir os Agentes.", true, 1, 1},
        {"risk deleted by A", MudancaNivel::Exclui, "operação abortada. O Risco Físico foi excluído em outra estação.", false, 0, 0},
        {"nothing changed", MudancaNivel::Nenhuma, nullptr, true, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        funcaoDesativada(Setor2, Funcao2, {Risco1}, {0, ExameA, ExameB});
        niveisB(Setor2, Funcao2, Risco1, 0, [&](TFrmPlanejPCMSO& wb) {
            if (c.a == MudancaNivel::Reativa)
                reativaFuncaoA(Setor2, Funcao2);
            if (c.a == MudancaNivel::Exclui)
                excluiA(TFrmPlanejPCMSO::PgTRisco, Setor2, Funcao2, Risco1);
            if (c.pergunta)
                mensagensB.expectQuestion(true, PerguntaExcluir);
            if (c.recusa)
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgTRisco]);
        });
        EXPECT_EQ(conta("TRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor2, Risco1}), c.riscos);
        EXPECT_EQ(conta("AGRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor2, Risco1}), c.agentes);
    }
}

// B's wizard shows the company's function OPERADOR deactivated, so its agent RUIDO is not protected. A's wizard
// reactivates the function (JOAO is active in it), or deletes the agent; B presses "E&xcluir" on the agent.
// Reactivated, JOAO is exposed: B is told so and the removal goes to the agent dialog, which B closes, keeping the
// agent (before: RUIDO went without the dialog, and JOAO's exposure with it); deleted, B's press is refused naming it
// and B's company edit is given up. Unchanged, the agent goes at once.
TEST_F(NiveisEstacoes, AnAgentsDeleteDecidesFromTheFunctionAsItIsNow) {
    struct Caso {
        const char* nome;
        MudancaNivel a;
        bool dialogo;        // the agent dialog opens for the exposed employees
        const char* recusa;  // the refusal after the question
        int agentes;         // what another workstation reads afterwards
    };
    const Caso casos[] = {
        {"function reactivated by A", MudancaNivel::Reativa, true, nullptr, 1},
        {"agent deleted by A", MudancaNivel::Exclui, false, "operação abortada. O Agente RUIDO foi excluído em outra estação.", 0},
        {"nothing changed", MudancaNivel::Nenhuma, false, nullptr, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        funcaoDesativada(Setor1, Funcao1, {Risco1, Risco6}, {0, ExameA});
        sessao->Banco().exec("UPDATE AGRISCOP SET DtaInicio = ? WHERE CodPosto = 0 AND CodSetor = ?", {QDate(2025, 6, 1), Setor1});
        niveisB(Setor1, Funcao1, Risco1, Agente1, [&](TFrmPlanejPCMSO& wb) {
            if (c.a == MudancaNivel::Reativa)
                reativaFuncaoA(Setor1, Funcao1);
            if (c.a == MudancaNivel::Exclui)
                excluiA(TFrmPlanejPCMSO::PgAgRisco, Setor1, Funcao1, Risco1, Agente1);
            mensagensB.expectQuestion(true, PerguntaExcluir);
            if (c.recusa)
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            if (c.dialogo) {
                mensagensB.expectInfo(u("SUPER,  A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar se "
                                        "deseja registrar ou não o Histórico da Exposição no PPP."));
                modalB.expect("FrmAgRiscoP", [](ui::Form& f) { f.Close(); });
            }
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
            if (c.recusa) {
                EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
            }
        });
        EXPECT_EQ(conta("AGRISCOP", "CodPosto = 0 AND CodSetor = ? AND CodRisco = ?", {Setor1, Risco1}), c.agentes);
        EXPECT_EQ(conta("HFUNSTFC"), 0);
    }
}

// B's wizard shows the company's planning, or the open workplace's, unlocked ("Bloquear"). A locks it at its own
// wizard, or removes its PPRA date; or locks it while B's security confirmation is open. B presses the lock. The
// press decides from the planning's row as it is then: locked elsewhere, it is refused saying so, asks no
// confirmation (or, locked during it, writes nothing after it) and the caption follows the row (before: B asked the
// confirmation and locked again a planning A had locked, its caption from the row at rest); without its date, the
// Part's refusal. B's press leaves no edit behind. Unchanged, the planning is locked.
TEST_F(NiveisEstacoes, ALockDecidesFromThePlanningAsItIsNow) {
    enum class MudancaLock { Nenhuma, Bloqueia, TiraData, BloqueiaNaConfirmacao };
    struct Caso {
        const char* nome;
        int posto;
        MudancaLock a;
        const char* recusa;  // null: locked by B
    };
    const char* bloqueadoEmpresa = "operação abortada. O Planejamento da Empresa foi bloqueado em outra estação.";
    const char* bloqueadoPosto = "operação abortada. O Planejamento do Posto de Trabalho FILIAL ABERTA foi bloqueado em outra estação.";
    const char* semData = "operação abortada. Deve-se primeiramente preencher da Data do PPRA.";
    const Caso casos[] = {
        {"company: nothing changed", 0, MudancaLock::Nenhuma, nullptr},
        {"company: locked by A", 0, MudancaLock::Bloqueia, bloqueadoEmpresa},
        {"company: its PPRA date removed by A", 0, MudancaLock::TiraData, semData},
        {"company: locked by A during B's confirmation", 0, MudancaLock::BloqueiaNaConfirmacao, bloqueadoEmpresa},
        {"workplace: nothing changed", PostoAberto, MudancaLock::Nenhuma, nullptr},
        {"workplace: locked by A", PostoAberto, MudancaLock::Bloqueia, bloqueadoPosto},
        {"workplace: its PPRA date removed by A", PostoAberto, MudancaLock::TiraData, semData},
        {"workplace: locked by A during B's confirmation", PostoAberto, MudancaLock::BloqueiaNaConfirmacao, bloqueadoPosto},
    };
    const auto bloqueio = [&](int posto) {
        return posto ? valor("SELECT PlanejOcupBloq FROM PostoTra WHERE CodCli = ? AND CodPosto = ?", {Empresa, posto}).toString()
                     : valor("SELECT PlanejOcupBloq FROM CliAdAdm WHERE CodCli = ?", {Empresa}).toString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        banco.exec("UPDATE CliAdAdm SET PlanejOcupBloq = '1', DtaPPRA = ?", {QDate(2026, 1, 10)});
        banco.exec("UPDATE PostoTra SET PlanejOcupBloq = '1', DtaPPRA = ?", {QDate(2026, 1, 10)});
        assistenteB(c.posto ? c.posto : 0, Setor1, [&](TFrmPlanejPCMSO& wb) {
            ui::press(wb.BtnAnterior);
            QPushButton* botao = wb.BtnBloqPostoTra;
            QString travado = "Desbloquear", livre = "Bloquear";
            if (c.posto) {
                ASSERT_TRUE(b->Cadastros().TbPostoTra.Locate("CodPosto", {c.posto}));
            } else {
                ui::press(wb.BtnAnterior);
                botao = wb.BtnBloqPlanej;
                travado = "Desbloquear Planejamento";
                livre = "Bloquear Planejamento";
            }
            ASSERT_EQ(wb.PaginaAtiva(), c.posto ? TFrmPlanejPCMSO::PgPostoTra : TFrmPlanejPCMSO::PgInforme);
            ASSERT_EQ(botao->text(), livre);
            if (c.a == MudancaLock::Bloqueia)
                bloqueiaA(c.posto);
            if (c.a == MudancaLock::TiraData) {
                db::Table t(&sessao->DBConecDBVesk2);
                t.SetTableName(c.posto ? "PostoTra" : "CliAdAdm");
                t.Open();
                ASSERT_TRUE(c.posto ? t.Locate("CodCli;CodPosto", {Empresa, c.posto}) : t.Locate("CodCli", {Empresa}));
                t.Edit();
                t["DtaPPRA"].Clear();
                t.Post();
            }
            if (c.a == MudancaLock::Nenhuma || c.a == MudancaLock::BloqueiaNaConfirmacao) {
                modalB.expect("FrmConfirm", [&](ui::Form& form) {
                    auto& f = static_cast<common::TFrmConfirm&>(form);
                    if (c.a == MudancaLock::BloqueiaNaConfirmacao)
                        bloqueiaA(c.posto);
                    f.EditUsuario->setText("CHEFE");
                    f.EditSenha->setText("CHEFE1");
                    ui::press(f.BtnConfirma);
                });
            }
            if (c.recusa)
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(botao);
            EXPECT_EQ(botao->text(), c.a == MudancaLock::TiraData ? livre : travado);
            EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
            EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
        }, false);
        EXPECT_EQ(bloqueio(c.posto), c.a == MudancaLock::TiraData ? "1" : "0");
        EXPECT_EQ(bloqueio(c.posto ? 0 : PostoAberto), "1");
    }
}

// B's wizard, at rest on the sectors of the company or of the open workplace, shows their planning unlocked; A locks
// it at its own wizard; B presses "E&xcluir" on a sector. The lock check reads the planning's lock as it is then:
// refused "Planejamento Bloqueado." before the question, nothing deleted (before: the check read the row B's wizard had loaded, and
// the sector went from a planning A had locked). Unchanged, the sector goes.
TEST_F(NiveisEstacoes, AChangeReadsThePlanningsLockAsItIsNow) {
    struct Caso {
        const char* nome;
        int posto;
        bool bloqueia;
    };
    const Caso casos[] = {
        {"company planning locked by A", 0, true},
        {"workplace planning locked by A", PostoAberto, true},
        {"nothing changed", PostoAberto, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        banco.exec("UPDATE CliAdAdm SET PlanejOcupBloq = '1'");
        banco.exec("UPDATE PostoTra SET PlanejOcupBloq = '1'");
        banco.exec("DELETE FROM SETORTRA WHERE CodPosto = ? AND CodSetor = ?", {c.posto, Setor2});
        construtores::planejaSetor(banco, {Empresa, c.posto, Setor2});
        assistenteB(c.posto, Setor2, [&](TFrmPlanejPCMSO& wb) {
            if (c.bloqueia)
                bloqueiaA(c.posto);
            if (c.bloqueia)
                mensagensB.expectInfo(u("SUPER, operação abortada. Planejamento Bloqueado."));
            else
                mensagensB.expectQuestion(true, PerguntaExcluir);
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgSetores]);
        }, true);
        EXPECT_EQ(conta("SETORTRA", "CodPosto = ? AND CodSetor = ?", {c.posto, Setor2}), c.bloqueia ? 1 : 0);
    }
}

// B's wizard on the functions of the company's sector ESCRITORIO presses "&Novo" and picks SOLDADOR in the register.
// Meanwhile A's wizard added SOLDADOR to that sector, or deleted the sector, and saved. B's press reads the sector's
// functions once it holds the company: SOLDADOR already there, its dialog opens on A's row (before: a second row was
// inserted for it and refused by the engine when saved); the sector gone, the press is refused naming it and the
// wizard shows the sectors as they are. Unchanged, SOLDADOR is added.
TEST_F(NiveisEstacoes, ANewFunctionReadsTheSectorAsItIsNow) {
    constexpr int Soldador = 3;
    construtores::criaFuncaoCatalogo(sessao->Banco(), {{"CodFuncao", Soldador}, {"Descricao", "SOLDADOR"}});
    struct Caso {
        const char* nome;
        MudancaNivel a;
        const char* recusa;
        bool existente;  // the dialog opens on a row already planned
        int funcoes;     // SOLDADOR's rows in the sector afterwards
    };
    const Caso casos[] = {
        {"nothing changed", MudancaNivel::Nenhuma, nullptr, false, 1},
        {"SOLDADOR added by A", MudancaNivel::Reativa, nullptr, true, 1},
        {"the sector deleted by A", MudancaNivel::Exclui, "operação abortada. O Setor ESCRITORIO foi excluído em outra estação.", false, 0},
    };
    const auto escolheSoldador = [](ui::ScriptedModal& m, common::Sessao& s) {
        m.expect("FrmSearch", [&s](ui::Form& f) {
            EXPECT_TRUE(s.Catalogos().TbFuncoes.Locate("CodFuncao", {Soldador}));
            f.SetModalResult(ui::Form::mrOk);
        });
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        banco.exec("DELETE FROM FUNCAOST WHERE CodFuncao = ?", {Soldador});
        if (conta("SETORTRA", "CodPosto = 0 AND CodSetor = ?", {Setor2}) == 0)
            construtores::planejaSetor(banco, {Empresa, 0, Setor2});
        assistenteB(0, Setor2, [&](TFrmPlanejPCMSO& wb) {
            ui::press(wb.BtnProximo);
            ASSERT_EQ(wb.PaginaAtiva(), TFrmPlanejPCMSO::PgFuncao);
            if (c.a == MudancaNivel::Reativa) {
                assistente([&](TFrmPlanejPCMSO& w) {
                    vaiPara(w, 0, Setor2);
                    ui::press(w.BtnProximo);
                    escolheSoldador(modal, *sessao);
                    modal.expect("FrmPlanejFuncaoST", [](ui::Form& d) { ui::press(static_cast<TFrmPlanejFuncaoST&>(d).BtnOk); });
                    ui::press(w.BtnNovo[TFrmPlanejPCMSO::PgFuncao]);
                    ui::press(w.BtnSalvaFecha);
                });
            }
            if (c.a == MudancaNivel::Exclui)
                excluiA(TFrmPlanejPCMSO::PgSetores, Setor2, 0);
            if (c.recusa) {
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            } else {
                escolheSoldador(modalB, *b);
                modalB.expect("FrmPlanejFuncaoST", [&](ui::Form& d) {
                    EXPECT_EQ(wb.Contexto().Empresa().PlanejamentoEmpresa().TbFuncaoST.State(),
                              c.existente ? db::dsBrowse : db::dsInsert);
                    ui::press(static_cast<TFrmPlanejFuncaoST&>(d).BtnOk);
                });
            }
            ui::press(wb.BtnNovo[TFrmPlanejPCMSO::PgFuncao]);
            if (c.recusa) {
                EXPECT_EQ(wb.PaginaAtiva(), TFrmPlanejPCMSO::PgSetores);
                EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
            }
        }, true);
        EXPECT_EQ(conta("FUNCAOST", "CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?", {Setor2, Soldador}), c.funcoes);
    }
}

// B's wizard imports company BETA's head office planning into the open workplace; while B is asked to confirm, A
// locks that workplace's planning at its own wizard, or dates it anew (a new PPRA date). B's "Sim": the import holds
// the company and reads the workplace's planning again: locked, it is refused as a locked planning; dated anew, it is
// refused naming it (its agents would be dated from the old validity); nothing imported (before: BETA's rows went
// into the planning A had just locked or dated). Unchanged, the import goes through.
TEST_F(NiveisEstacoes, AnImportReadsTheDestinationAsItIsOnceHeld) {
    PreencheEmpresaBeta(sessao->Banco());
    const QString pergunta = u("SUPER, deseja realmente importar o Planejamento do Posto de Trabalho \"Matriz (BETA D'ORO)\" para o "
                               "Posto de Trabalho \"FILIAL ABERTA\"?");
    enum class MudancaImport { Nenhuma, Bloqueia, NovaData };
    struct Caso {
        const char* nome;
        MudancaImport a;
        const char* recusa;  // null: imported
    };
    const Caso casos[] = {
        {"locked by A during B's question", MudancaImport::Bloqueia, "operação abortada. Planejamento Bloqueado."},
        {"dated anew by A during B's question", MudancaImport::NovaData,
         "operação abortada. O Planejamento do Posto de Trabalho FILIAL ABERTA foi alterado em outra estação: confira-o como "
         "está agora e tente novamente."},
        {"nothing changed", MudancaImport::Nenhuma, nullptr},
    };
    const auto linhasDoPosto = [&] {
        int n = 0;
        for (const char* t : {"SETORTRA", "STObs", "FUNCAOST", "STFCObs", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIACMET", "CliAcObs", "PEREXAMP"})
            n += conta(t, "CodCli = 1 AND CodPosto = ?", {PostoAberto});
        return n;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("UPDATE PostoTra SET PlanejOcupBloq = '1', DtaPPRA = ?", {QDate(2026, 1, 10)});
        const int antes = linhasDoPosto();
        assistenteB(0, Setor1, [&](TFrmPlanejPCMSO& wb) {
            ui::press(wb.BtnAnterior);
            ui::press(wb.BtnAnterior);
            modalB.expect("FrmImport_Planej", [&](ui::Form& form) {
                auto& f = static_cast<planning::TFrmImport_Planej&>(form);
                f.EdCodCli->setText(QString::number(Beta));
                f.EdCodCliExit();
                f.DBLookupCBPostoTraDest->setCurrentIndex(f.DBLookupCBPostoTraDest->findText("FILIAL ABERTA"));
                if (c.a == MudancaImport::Bloqueia)
                    mensagensB.antesDe(pergunta, [&] { bloqueiaA(PostoAberto); });
                if (c.a == MudancaImport::NovaData)
                    mensagensB.antesDe(pergunta, [&] {
                        db::Table t(&sessao->DBConecDBVesk2);
                        t.SetTableName("PostoTra");
                        t.Open();
                        ASSERT_TRUE(t.Locate("CodCli;CodPosto", {Empresa, PostoAberto}));
                        t.Edit();
                        t["DtaPPRA"].SetAsDate(QDate(2026, 2, 1));
                        t.Post();
                    });
                mensagensB.expectQuestion(true, pergunta);
                if (c.recusa) {
                    mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
                    ui::press(f.BtnOk);
                    EXPECT_TRUE(f.isVisible());
                    EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
                    ui::press(f.BtnCancelar);
                    return;
                }
                mensagensB.expectInfo(u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk® salvou o "
                                        "seu trabalho realizado até momento."));
                ui::press(f.BtnOk);
            });
            ui::press(wb.BtnImportarPlanej);
        }, false);
        EXPECT_EQ(linhasDoPosto() > antes, c.recusa == nullptr);
    }
}

// B's wizard shows the company function's exam ESPIROMETRIA, or B's "Ações e Metas" shows the company's action
// TREINAR; A deletes it (at its own wizard, or by its actions form) and B presses "E&xcluir", "Sim". Once B holds the
// company the row is read again: gone, the press is refused naming it and the list shows it gone, B's company edit
// given up (before: a row already gone was deleted again, and the exam's delete took along the coverage check of an
// exam it did not delete). Unchanged, each goes.
TEST_F(NiveisEstacoes, ARowDeletedElsewhereIsNamedByItsDelete) {
    construtores::insere(sessao->Banco(), "AcoesMet", {{"CodAcoesMet", 70}, {"Descricao", "TREINAR"}, {"TipoAcoesMet", "4"},
                                                      {"Prioridade", "1"}});
    struct Caso {
        const char* nome;
        bool acoes;          // the actions form, else the wizard's exams page
        bool exclui;         // A deletes the row first
        const char* recusa;  // null: deleted by B
    };
    const Caso casos[] = {
        {"exam deleted by A", false, true, "operação abortada. O Procedimento ESPIROMETRIA foi excluído em outra estação."},
        {"exam unchanged", false, false, nullptr},
        {"action deleted by A", true, true, "operação abortada. A Ação e Meta TREINAR foi excluída em outra estação."},
        {"action unchanged", true, false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        banco.exec("DELETE FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = ?", {Setor1, ExameA});
        construtores::planejaExame(banco, {Empresa, 0, Setor1, Funcao1}, ExameA);
        banco.exec("DELETE FROM CLIACMET WHERE CodAcoesMet = 70");
        construtores::insere(banco, "CLIACMET", {{"CodCli", Empresa}, {"CodPosto", 0}, {"CodSetor", 0}, {"CodFuncao", 0}, {"CodRisco", 0},
                                                 {"CodAgRisco", 0}, {"CodAcoesMet", 70}, {"TipoAcoesMet", "4"}, {"Prioridade", "1"},
                                                 {"Cronograma", "0"}});
        if (c.acoes) {
            assistenteB(0, Setor1, [&](TFrmPlanejPCMSO& wb) {
                ui::press(wb.BtnAnterior);
                ui::press(wb.BtnAnterior);
                modalB.expect("FrmCliAcoesMet", [&](ui::Form& f) {
                    auto& d = static_cast<planning::TFrmCliAcoesMet&>(f);
                    ASSERT_TRUE(d.QryCliAcMet.Locate("CODACOESMET", {70}));
                    if (c.exclui)
                        banco.exec("DELETE FROM CLIACMET WHERE CodAcoesMet = 70");
                    mensagensB.expectQuestion(true, PerguntaExcluir);
                    if (c.recusa)
                        mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
                    ui::press(d.BtnExCliAcMet);
                    EXPECT_FALSE(d.QryCliAcMet.Locate("CODACOESMET", {70}));
                    if (c.recusa) {
                        EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
                    }
                    ui::press(d.BtnOk);
                });
                ui::press(wb.BtnAcoesMetasEmpresa);
            }, true);
            EXPECT_EQ(conta("CLIACMET", "CodAcoesMet = 70"), 0);
            continue;
        }
        niveisB(Setor1, Funcao1, Risco1, Agente1, [&](TFrmPlanejPCMSO& wb) {
            ui::press(wb.BtnProximo);
            ASSERT_EQ(wb.PaginaAtiva(), TFrmPlanejPCMSO::PgPerExamP);
            ASSERT_TRUE(wb.Contexto().Empresa().PlanejamentoEmpresa().TbPerExamP.Locate("CodExame", {ExameA}));
            if (c.exclui) {
                assistente([&](TFrmPlanejPCMSO& w) {
                    vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
                    ui::press(w.BtnProximo);
                    ASSERT_TRUE(planejamento(w).TbPerExamP.Locate("CodExame", {ExameA}));
                    exclui(w, TFrmPlanejPCMSO::PgPerExamP);
                    ui::press(w.BtnSalvaFecha);
                });
            }
            mensagensB.expectQuestion(true, PerguntaExcluir);
            if (c.recusa)
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(wb.BtnExcluir[TFrmPlanejPCMSO::PgPerExamP]);
            EXPECT_FALSE(wb.Contexto().Empresa().PlanejamentoEmpresa().TbPerExamP.Locate("CodExame", {ExameA}));
            if (c.recusa) {
                EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
            }
        });
        EXPECT_EQ(conta("PEREXAMP", "CodPosto = 0 AND CodSetor = ? AND CodExame = ?", {Setor1, ExameA}), 0);
        // ESPIROMETRIA is still planned in sector 2: the company keeps covering it.
        EXPECT_EQ(conta("CliCobEx", "CodExame = ?", {ExameA}), 1);
    }
}

}  // namespace

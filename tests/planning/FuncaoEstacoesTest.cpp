// Two workstations on the fixture company's planning: B's wizard left open on a function it deactivates (or on
// the sectors it copies from) while A, at its employee form or its own wizard, changes what B's press decides on.
// The deactivation of a workplace function ends the stays open when B confirms, with their PPP history, whatever
// the click had found; the move of a company function's employees moves each as he is when B reaches him; the
// copy of a sector reads it with the company held. Each table has a row where A changes nothing.
#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "MensagensFuncao.h"
#include "FuncionariosEstacoes.h"
#include "PlanejamentoFuncionarios.h"
#include "catalogs/RegistraFormularios.h"
#include "common/FaixaDetalhe.h"
#include "planning/UAssist_Planej.h"
#include "planning/UMudaFuncao.h"
#include "planning/UPlanejFuncaoST.h"
#include "planning/UPlanejSTTra.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/PageControl.h"
#include "registers/UFuncPos.h"
#include "registers/UFuncSTFC.h"
#include "registers/UFunciona.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAssist_Planej;
using planning::TFrmMudaFuncao;
using planning::TFrmPlanejFuncaoST;

class FuncaoEstacoes : public FuncionariosEstacoes {
protected:
    // B's function dialog on function `funcao` of the place's sector, opened by the wizard's "&Editar".
    void funcaoB(int posto, int setor, int funcao, const std::function<void(TFrmPlanejFuncaoST&)>& passo) {
        assistenteB(posto, setor, [&](TFrmPlanejPCMSO& wb) {
            ui::press(wb.BtnProximo);
            ASSERT_TRUE(wb.Contexto().Empresa().PlanejamentoEmpresa().QryFuncaoST.Locate("CodFuncao", {funcao}));
            modalB.expect("FrmPlanejFuncaoST", [&](ui::Form& d) { passo(static_cast<TFrmPlanejFuncaoST&>(d)); });
            ui::press(wb.BtnEditar[TFrmPlanejPCMSO::PgFuncao]);
        }, true);
    }
};

// B deactivates the open workplace's function, ending its employees' stays on 31/03/2026 with their PPP history:
// "Função desativada" clicked (the stays looked up), the date typed; then A, at its employee form, deletes JOAO's
// stay, ends it on 28/02, or sublocates CARLOS there; B presses "&Confirma". The stays open when B confirms are
// ended, each with its history, and no other: a deleted stay gets none (before: the stays the click had found got
// their history, the deleted one too), CARLOS's stay gets his (before: ended without it), JOAO's ended stay keeps
// A's end and history. Where the click found nobody and A sublocated CARLOS meanwhile, the press is refused naming
// it and shows the page that asks what becomes of him; confirmed again, his stay ends with its history (before:
// the function was deactivated and his stay left open in it).
TEST_F(FuncaoEstacoes, ADeactivationEndsTheStaysOpenWhenItIsConfirmed) {
    struct Caso {
        const char* nome;
        bool joaoSublocado;  // JOAO's stay open when B clicks
        MudancaEstadaA a;
        QStringList estadas;    // CodFunc:DtaInicioSub:DtaFinal at the workplace, as read afterwards
        QStringList historico;  // CodFunc:DtaInicio:DtaFinal of the workplace's exposure history
    };
    const Caso casos[] = {
        {"nothing changed", true, MudancaEstadaA::Nenhuma, {"1:2025-01-01:2026-03-31"}, {"1:2025-01-01:2026-03-31"}},
        {"JOAO's stay deleted by A", true, MudancaEstadaA::ExcluiEstada, {}, {}},
        {"JOAO's stay ended by A on 28/02",
         true,
         MudancaEstadaA::FinalizaEstada,
         {"1:2025-01-01:2026-02-28"},
         {"1:2025-01-01:2026-02-28"}},
        {"CARLOS sublocated by A",
         true,
         MudancaEstadaA::SublocaCarlos,
         {"1:2025-01-01:2026-03-31", "5:2026-02-01:2026-03-31"},
         {"1:2025-01-01:2026-03-31", "5:2026-02-01:2026-03-31"}},
        {"nobody at the click, CARLOS sublocated by A",
         false,
         MudancaEstadaA::SublocaCarlos,
         {"1:2025-01-01:2025-12-31", "5:2026-02-01:2026-03-31"},
         {"5:2026-02-01:2026-03-31"}},
    };
    auto& banco = sessao->Banco();
    contrataCarlos();
    const QString estadas = "SELECT CodFunc, DtaInicioSub, DtaFinal FROM FUNCPOS WHERE CodPostoSub = ? ORDER BY CodFunc, DtaInicioSub";
    const QString historico = "SELECT CodFunc, DtaInicio, DtaFinal FROM HFUNSTFC WHERE CodPosto = ? ORDER BY CodFunc, DtaInicio";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.exec("UPDATE FUNCAOST SET Status = '0'");
        for (const char* t : {"FUNCPOS WHERE CodPostoSub", "HFUNSTFC WHERE CodPosto", "HEPIAG WHERE CodPosto"})
            banco.exec(QString("DELETE FROM %1 = ?").arg(t), {PostoAberto});
        estadaJoao(c.joaoSublocado ? QVariant() : QVariant(QDate(2025, 12, 31)));
        funcaoB(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
            d.DBCheckBStatus->click();
            ASSERT_EQ(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgDesativacao), c.joaoSublocado);
            if (c.joaoSublocado)
                d.EdDtaFinal->setText("31/03/2026");
            mudaEstadaA(c.a);
            if (!c.joaoSublocado) {
                mensagensB.expectInfo(u("SUPER, operação abortada. Funcionários foram sublocados nesta Função em outra estação: "
                                        "confira a Desativação da Função e tente novamente."));
                ui::press(d.BtnOk);
                ASSERT_TRUE(d.PageCFuncaoST->isTabVisible(TFrmPlanejFuncaoST::PgDesativacao));
                EXPECT_EQ(linhas("SELECT Status FROM FUNCAOST WHERE CodPosto = ? AND CodSetor = ? AND CodFuncao = ?",
                                 {PostoAberto, Setor1, Funcao1}),
                          QStringList{"0"});
                d.EdDtaFinal->setText("31/03/2026");
            }
            mensagensB.expectQuestion(true, PerguntaFinaliza);
            ui::press(d.BtnOk);
        });
        EXPECT_EQ(linhas(estadas, {PostoAberto}), c.estadas);
        EXPECT_EQ(linhas(historico, {PostoAberto}), c.historico);
        EXPECT_EQ(linhas("SELECT Status FROM FUNCAOST WHERE CodPosto = ? AND CodSetor = ? AND CodFuncao = ?", {PostoAberto, Setor1, Funcao1}),
                  QStringList{"1"});
    }
}

const QString NaoAlterouPedro = u("SUPER, A T E N Ç Ã O. O sistema não conseguiu alterar o Funcionário : PEDRO MATRIZ, provavelmente "
                                  "existe outro usuário alterando este registro. Aguarde um momento e tente novamente. Tenta "
                                  "novamente ?");

// B deactivates the company's sector 2 function, whose active employees PEDRO and MARIA the move assistant sends
// to sector 1, function 1. A, at its employee form, dismisses PEDRO (ending his occupation on 28/02) once B's
// assistant is open; or has PEDRO in edit when B's move reaches him and dismisses him while B is asked to retry.
// B's move takes each employee as he is when it reaches him: PEDRO, dismissed, keeps his function and his ended
// occupation (before, in the retry row: the dismissed PEDRO and his ended occupation were moved to the new
// function); MARIA is moved. With nothing changed both are moved.
TEST_F(FuncaoEstacoes, TheMoveOfACompanyFunctionsEmployeesTakesEachAsHeIsNow) {
    enum class MudancaA { Nenhuma, Demite, DemiteDuranteAPergunta };
    struct Caso {
        const char* nome;
        MudancaA a;
        QStringList funcionarios;  // CodFunc:CodSetor:CodFuncao:Status
        QStringList ocupacoes;     // CodFunc:CodSetor:CodFuncao:DtaFinal
    };
    const Caso casos[] = {
        {"nothing changed", MudancaA::Nenhuma, {"3:1:1:0", "4:1:1:0"}, {"3:1:1:-", "4:1:1:-"}},
        {"PEDRO dismissed by A", MudancaA::Demite, {"3:2:2:1", "4:1:1:0"}, {"3:2:2:2026-02-28", "4:1:1:-"}},
        {"PEDRO held by A, then dismissed", MudancaA::DemiteDuranteAPergunta, {"3:2:2:1", "4:1:1:0"}, {"3:2:2:2026-02-28", "4:1:1:-"}},
    };
    // A's dismissal of PEDRO in its employee form: his occupation ends on 28/02 and "Demite o Funcionário".
    const auto demite = [&](registers::TFrmFunciona& fa, bool salvaAntes) {
        if (salvaAntes)
            messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o momento. "
                                            "Deseja realmente prosseguir?"));
        ocupacaoA(fa, [&](registers::TFrmFuncSTFC& o) {
            o.TbFuncSTFC.Edit();
            o.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2026, 2, 28));
            o.CheckBDemite->click();
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
            ui::press(o.BtnOk);
        });
    };
    const QString funcionarios = "SELECT CodFunc, CodSetor, CodFuncao, Status FROM FUNCIONA WHERE CodFunc IN (3, 4) ORDER BY CodFunc";
    const QString ocupacoes = "SELECT CodFunc, CodSetor, CodFuncao, DtaFinal FROM FuncSTFC WHERE CodFunc IN (3, 4) ORDER BY CodFunc";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        for (const char* t : {"FUNCIONA", "FuncSTFC", "HRASTFC", "HFUNSTFC", "HEPIAG", "FuncPos", "FuncAd", "FuncComp"})
            banco.exec(QString("DELETE FROM %1 WHERE CodFunc IN (2, 3, 4)").arg(t));
        banco.exec("DELETE FROM CLIENTES WHERE CodCli = ?", {Avulsa});
        banco.exec("UPDATE FUNCAOST SET Status = '0'");
        PreencheFuncionariosMudanca(banco);
        // What A's employee form asks before it saves.
        banco.exec("UPDATE FUNCIONA SET DtaNasc = ? WHERE CodFunc IN (3, 4)", {QDate(1990, 5, 1)});
        funcaoB(0, Setor2, Funcao2, [&](TFrmPlanejFuncaoST& d) {
            d.DBCheckBStatus->click();
            modalB.expect("FrmMudaFuncao", [&](ui::Form& f) {
                auto& m = static_cast<TFrmMudaFuncao&>(f);
                EXPECT_EQ(m.LbQtdeFunciona->text(), u("Quantidade de Funcionários : 2"));
                m.DBLookupCBSetorTra->setCurrentIndex(m.DBLookupCBSetorTra->findText("PRODUCAO"));
                m.DBLookupCBSetorTraCloseUp();
                m.DBLookupCBFuncaoST->setCurrentIndex(m.DBLookupCBFuncaoST->findText("OPERADOR"));
                mensagensB.expectQuestion(true, MudaMatriz);
                if (c.a == MudancaA::Demite)
                    funcionarioA(3, [&](registers::TFrmFunciona& fa) { demite(fa, false); });
                if (c.a != MudancaA::DemiteDuranteAPergunta) {
                    mensagensB.expectInfo(Exito);
                    ui::press(m.BtnOk);
                    return;
                }
                funcionarioA(3, [&](registers::TFrmFunciona& fa) {
                    db::Table& funA = sessao->Cadastros().TbFunciona;
                    funA.Edit();
                    funA["Nome"].SetAsString("PEDRO MATRIZ");
                    mensagensB.antesDe(NaoAlterouPedro, [&] { demite(fa, true); });
                    mensagensB.expectQuestion(true, NaoAlterouPedro).expectInfo(Exito);
                    ui::press(m.BtnOk);
                });
            });
            mensagensB.expectInfo(AindaAtivos);
            ui::press(d.BtnOk);
        });
        EXPECT_EQ(linhas(funcionarios), c.funcionarios);
        EXPECT_EQ(linhas(ocupacoes), c.ocupacoes);
        EXPECT_EQ(linhas("SELECT Status FROM FUNCAOST WHERE CodPosto = 0 AND CodSetor = ? AND CodFuncao = ?", {Setor2, Funcao2}),
                  QStringList{"1"});
    }
}

// B deactivates the open workplace's function moving its employees' stays, without ending them, to function 2 of
// the same sector: the stays and their PPP history follow. A has JOAO's stay open in its sub-location dialog when B's
// move reaches it, and ends it (28/02) while B is asked to retry; B's "Sim" moves the stays open then, with their
// history: JOAO's ended stay keeps its function and so does its history (before: the history had been moved in a
// step of its own before the question and stayed held by B's move, so A's end of the stay was refused its PPP
// history). With nothing changed JOAO's stay and history are moved.
TEST_F(FuncaoEstacoes, AMoveWithoutEndingTheStaysMovesTheirHistoryWithThem) {
    const QString muda =
        u("SUPER,  A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários SEM finalizar a permanência?");
    const QString naoAlterou = u("SUPER, A T E N Ç Ã O. O sistema não conseguiu alterar todos os funcionários (FUNCPOS), provavelmente "
                                 "existe outro usuário alterando algum registro. Aguarde um momento e tente novamente. Tenta novamente ?");
    auto& banco = sessao->Banco();
    construtores::planejaFuncao(banco, {Empresa, PostoAberto, Setor1, Funcao2});
    ocupacao(1, Setor1, Funcao1, QDate(2024, 1, 1));
    const QString estada = "SELECT CodFuncaoSub, DtaFinal FROM FUNCPOS WHERE CodFunc = 1 AND CodPostoSub = ?";
    const QString historico = "SELECT CodFuncao, DtaFinal FROM HFUNSTFC WHERE CodFunc = 1 AND CodPosto = ?";
    for (const bool aFinaliza : {false, true}) {
        SCOPED_TRACE(aFinaliza ? "JOAO's stay held by A, then ended" : "nothing changed");
        banco.exec("UPDATE FUNCAOST SET Status = '0'");
        banco.exec("UPDATE FUNCPOS SET CodFuncaoSub = ?, DtaFinal = NULL WHERE CodFunc = 1 AND CodPostoSub = ?", {Funcao1, PostoAberto});
        banco.exec("DELETE FROM HFUNSTFC WHERE CodPosto = ?", {PostoAberto});
        construtores::insere(banco, "HFUNSTFC", {{"CodCli", Empresa}, {"CodFunc", 1}, {"CodPosto", PostoAberto}, {"CodSetor", Setor1},
                                                 {"CodFuncao", Funcao1}, {"DtaInicio", EstadaJoao}, {"CodRisco", Risco1},
                                                 {"CodAgRisco", Agente1}, {"DtaInicioAg", EstadaJoao}, {"DtaFinal", QDate(2026, 2, 28)}});
        const auto moveB = [&](const std::function<void()>& naPergunta) {
            funcaoB(PostoAberto, Setor1, Funcao1, [&](TFrmPlanejFuncaoST& d) {
                d.DBCheckBStatus->click();
                d.RadioEscolha[TFrmPlanejFuncaoST::MudaSemFinalizar]->click();
                modalB.expect("FrmMudaFuncao", [&](ui::Form& f) {
                    auto& m = static_cast<TFrmMudaFuncao&>(f);
                    m.DBLookupCBSetorTra->setCurrentIndex(m.DBLookupCBSetorTra->findText("PRODUCAO"));
                    m.DBLookupCBSetorTraCloseUp();
                    m.DBLookupCBFuncaoST->setCurrentIndex(m.DBLookupCBFuncaoST->findText("AUXILIAR"));
                    ui::press(m.BtnOk);
                });
                mensagensB.expectQuestion(true, muda);
                if (naPergunta) {
                    mensagensB.antesDe(naoAlterou, naPergunta);
                    mensagensB.expectQuestion(true, naoAlterou);
                }
                mensagensB.expectInfo(Exito);
                ui::press(d.BtnOk);
            });
        };
        if (!aFinaliza) {
            moveB({});
        } else {
            sublocacoesA(1, [&](registers::TFrmFuncSTFC& o) {
                ASSERT_TRUE(o.TbFuncPos.Locate("CodPostoSub;DtaInicioSub", {PostoAberto, EstadaJoao}));
                modal.expect("FrmFuncPos", [&](ui::Form& e) {
                    auto& s = static_cast<registers::TFrmFuncPos&>(e);
                    s.TbFuncPos.Edit();
                    moveB([&] {
                        s.TbFuncPos["DtaFinal"].SetAsDate(QDate(2026, 2, 28));
                        messages.expectQuestion(true, u("SUPER, deseja realmente finalizar a Sublocação?"));
                        ui::press(s.BtnOk);
                    });
                });
                ui::press(o.Sublocacoes->BtnEditar);
            });
        }
        const QString funcao = QString::number(aFinaliza ? Funcao1 : Funcao2);
        EXPECT_EQ(linhas(estada, {PostoAberto}), QStringList{funcao + (aFinaliza ? ":2026-02-28" : ":-")});
        EXPECT_EQ(linhas(historico, {PostoAberto}), QStringList{funcao + ":2026-02-28"});
    }
}

// B's wizard on the open workplace's sectors presses "Copiar.." and copies the company's sector ESCRITORIO into it.
// The press holds the company first (every writer of its planning holds it), then lists and copies: A's wizard
// having deleted the sector's function AUXILIAR and saved, the copy has no function; A's wizard holding the company
// with that delete unsaved, B's press is refused with the lock's message and B holds nothing. With nothing changed
// the sector is copied with its function.
TEST_F(FuncaoEstacoes, ASectorsCopyReadsItWithTheCompanyHeld) {
    enum class MudancaA { Nenhuma, SeguraEmpresa, ExcluiFuncao };
    struct Caso {
        const char* nome;
        MudancaA a;
        int setores, funcoes;  // the copy's rows at the workplace
    };
    const Caso casos[] = {
        {"nothing changed", MudancaA::Nenhuma, 1, 1},
        {"the company held by A's wizard", MudancaA::SeguraEmpresa, 0, 0},
        {"the sector's function deleted by A", MudancaA::ExcluiFuncao, 1, 0},
    };
    const auto excluiFuncao = [&](TFrmPlanejPCMSO& w) {
        vaiFuncoes(w, 0, Setor2, Funcao2);
        exclui(w, TFrmPlanejPCMSO::PgFuncao);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"SETORTRA", "STObs", "FUNCAOST", "STFCObs", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE",
                              "EPIAG", "CLIACMET", "CliAcObs", "PEREXAMP"})
            sessao->Banco().exec(QString("DELETE FROM %1 WHERE CodPosto = ? AND CodSetor = ?").arg(t), {PostoAberto, Setor2});
        assistenteB(PostoAberto, Setor1, [&](TFrmPlanejPCMSO& wb) {
            if (c.a == MudancaA::ExcluiFuncao) {
                assistente([&](TFrmPlanejPCMSO& w) {
                    excluiFuncao(w);
                    ui::press(w.BtnSalvaFecha);
                });
            }
            if (c.a == MudancaA::SeguraEmpresa) {
                assistente([&](TFrmPlanejPCMSO& w) {
                    excluiFuncao(w);
                    mensagensB.expectError();
                    ui::press(wb.BtnCopiarSetor);
                    EXPECT_TRUE(mensagensB.boxes().last().text.startsWith(u("Registro bloqueado por outro usuário")))
                        << mensagensB.boxes().last().text.toStdString();
                    EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
                    cancela(w, true);
                });
                return;
            }
            modalB.expect("FrmAssist_Planej", [&](ui::Form& f) {
                auto& a = static_cast<TFrmAssist_Planej&>(f);
                ASSERT_TRUE(a.QrySetorTraCopia.Locate("CODPOSTO;CODSETOR", {0, Setor2}));
                mensagensB
                    .expectQuestion(true, u("SUPER, deseja realmente copiar o Setor \"ESCRITORIO\" com essas opções do Local de "
                                            "Trabalho \"Matriz (ACME)\"?"))
                    .expectInfo(u("SUPER, Para sua tranqüilidade e segurança o Vesk® salvou o seu trabalho realizado até momento."));
                ui::press(a.BtnOk);
            });
            modalB.expect("FrmPlanejSTTra", [](ui::Form& f) { ui::press(static_cast<planning::TFrmPlanejSTTra&>(f).BtnOk); });
            ui::press(wb.BtnCopiarSetor);
        }, true);
        EXPECT_EQ(conta("SETORTRA", "CodPosto = ? AND CodSetor = ?", {PostoAberto, Setor2}), c.setores);
        EXPECT_EQ(conta("FUNCAOST", "CodPosto = ? AND CodSetor = ?", {PostoAberto, Setor2}), c.funcoes);
        EXPECT_EQ(conta("FUNCAOST", "CodPosto = 0 AND CodSetor = ?", {Setor2}), c.a == MudancaA::ExcluiFuncao ? 0 : 1);
    }
}

}  // namespace

#pragma once
// Two workstations on the fixture company's planning under its PPP contract: B's wizard (PlanejamentoEstacoes)
// and A's employee form, through which A's clerk changes an employee's occupation and stays while B's form is
// left open. The contract, the workplaces and risk 1 keep a PPP; the open workplace's function is registered under
// the company's sector 1, function 1, so a stay there is the one its employees are offered.
#include <QDate>
#include <QVariant>

#include <functional>

#include "PlanejamentoEstacoes.h"
#include "catalogs/RegistraFormularios.h"
#include "common/FaixaDetalhe.h"
#include "platform/ui/PageControl.h"
#include "registers/UFuncPos.h"
#include "registers/UFuncSTFC.h"
#include "registers/UFunciona.h"

namespace planejamento_teste {

// CARLOS works at the company's sector 1, function 1 beside JOAO, whose stay at the open workplace began on
// 01/01/2025; A sublocates CARLOS there from 01/02/2026.
inline constexpr int Carlos = 5;
inline const QDate EstadaJoao(2025, 1, 1), EstadaCarlos(2026, 2, 1);

// What A's clerk changes of the open workplace's stays while B's form is left open.
enum class MudancaEstadaA { Nenhuma, ExcluiEstada, FinalizaEstada, SublocaCarlos };

class FuncionariosEstacoes : public PlanejamentoEstacoes {
protected:
    void SetUp() override {
        PlanejamentoEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        auto& banco = sessao->Banco();
        banco.exec("UPDATE CLIENTES SET PPP = '0'");
        banco.exec("UPDATE RISCOS SET PPP = '0'");
        banco.exec("UPDATE FUNCAOST SET CodSetorReg = ?, CodFuncaoReg = ? WHERE CodPosto = ?", {Setor1, Funcao1, PostoAberto});
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
    void RegistraFormulariosB(common::Sessao& s) override {
        PlanejamentoEstacoes::RegistraFormulariosB(s);
        catalogs::RegistraFormularios(s.Fabricas());
    }
    // A's main window on the company and employee `codFunc`, as a clerk picks them before opening his forms.
    void escolheFuncionarioA(int codFunc) {
        db::Table& cli = sessao->Cadastros().TbClientes;
        if (!cli.Active())
            cli.Open();
        ASSERT_TRUE(cli.Locate("CodCli", {Empresa}));
        db::Table& fun = sessao->Cadastros().TbFunciona;
        if (!fun.Active())
            fun.Open();
        fun.Refresh();
        ASSERT_TRUE(fun.Locate("CodFunc", {codFunc}));
    }
    // A's employee form on employee `codFunc`, handed to `passo`; then "&OK" (when it is still open).
    void funcionarioA(int codFunc, const std::function<void(registers::TFrmFunciona&)>& passo) {
        ASSERT_NO_FATAL_FAILURE(escolheFuncionarioA(codFunc));
        modal.expect("FrmFunciona", [&](ui::Form& f) {
            auto& fa = static_cast<registers::TFrmFunciona&>(f);
            passo(fa);
            if (fa.ModalResult() == ui::Form::mrNone)
                ui::press(fa.BtnOk);
        });
        common::CadastroAcao(*sessao, 24, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
    }
    // The open occupation of A's employee form in its dialog, handed to `passo`.
    void ocupacaoA(registers::TFrmFunciona& fa, const std::function<void(registers::TFrmFuncSTFC&)>& passo) {
        fa.PageCFunc->SetActivePageIndex(1);
        modal.expect("FrmFuncSTFC", [&](ui::Form& d) { passo(static_cast<registers::TFrmFuncSTFC&>(d)); });
        fa.TbFuncSTFC.Last();
        ui::press(fa.Ocupacoes->BtnEditar);
    }
    // A's stays of employee `codFunc`: the open occupation's "Sublocações", handed to `passo`, then its "&Confirma".
    void sublocacoesA(int codFunc, const std::function<void(registers::TFrmFuncSTFC&)>& passo) {
        funcionarioA(codFunc, [&](registers::TFrmFunciona& fa) {
            ocupacaoA(fa, [&](registers::TFrmFuncSTFC& d) {
                d.PageCOcupacao->SetActivePageIndex(2);
                passo(d);
                if (d.ModalResult() == ui::Form::mrNone)
                    ui::press(d.BtnOk);
            });
        });
    }
    // A deletes employee `codFunc`'s stay at `posto` that began on `inicio` ("E&xcluir" in his stays).
    void excluiEstadaA(int codFunc, int posto, const QDate& inicio) {
        sublocacoesA(codFunc, [&](registers::TFrmFuncSTFC& o) {
            ASSERT_TRUE(o.TbFuncPos.Locate("CodPostoSub;DtaInicioSub", {posto, inicio}));
            messages.expectQuestion(true, PerguntaExcluir).expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
            ui::press(o.Sublocacoes->BtnExcluir);
        });
    }
    // A ends employee `codFunc`'s stay at `posto` that began on `inicio` on `fim` (its history written with it).
    void finalizaEstadaA(int codFunc, int posto, const QDate& inicio, const QDate& fim) {
        sublocacoesA(codFunc, [&](registers::TFrmFuncSTFC& o) {
            ASSERT_TRUE(o.TbFuncPos.Locate("CodPostoSub;DtaInicioSub", {posto, inicio}));
            modal.expect("FrmFuncPos", [&](ui::Form& e) {
                auto& s = static_cast<registers::TFrmFuncPos&>(e);
                s.TbFuncPos.Edit();
                s.TbFuncPos["DtaFinal"].SetAsDate(fim);
                messages.expectQuestion(true, u("SUPER, deseja realmente finalizar a Sublocação?"));
                ui::press(s.BtnOk);
            });
            ui::press(o.Sublocacoes->BtnEditar);
        });
    }
    // A sublocates employee `codFunc` at the open workplace from `inicio` ("&Novo" in his stays).
    void sublocaA(int codFunc, const QDate& inicio) {
        sublocacoesA(codFunc, [&](registers::TFrmFuncSTFC& o) {
            modal.expect("FrmFuncPos", [&](ui::Form& e) {
                auto& s = static_cast<registers::TFrmFuncPos&>(e);
                ASSERT_EQ(s.TbFuncPos["CodPostoSub"].AsInteger(), PostoAberto);
                s.TbFuncPos["DtaInicioSub"].SetAsDate(inicio);
                ui::press(s.BtnOk);
            });
            ui::press(o.Sublocacoes->BtnNovo);
        });
    }
    // A's change: none, JOAO's stay deleted or ended on 28/02/2026, or CARLOS sublocated from 01/02/2026.
    void mudaEstadaA(MudancaEstadaA mudanca) {
        switch (mudanca) {
        case MudancaEstadaA::Nenhuma:
            break;
        case MudancaEstadaA::ExcluiEstada:
            excluiEstadaA(1, PostoAberto, EstadaJoao);
            break;
        case MudancaEstadaA::FinalizaEstada:
            finalizaEstadaA(1, PostoAberto, EstadaJoao, QDate(2026, 2, 28));
            break;
        case MudancaEstadaA::SublocaCarlos:
            sublocaA(Carlos, EstadaCarlos);
            break;
        }
    }
    // CARLOS at the company's sector 1, function 1, he and JOAO in that occupation since 01/01/2024.
    void contrataCarlos() {
        construtores::criaFuncionario(
            sessao->Banco(), Empresa,
            {{"CodFunc", Carlos}, {"Nome", "CARLOS"}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1}});
        ocupacao(1, Setor1, Funcao1, QDate(2024, 1, 1));
        ocupacao(Carlos, Setor1, Funcao1, QDate(2024, 1, 1));
    }
    // JOAO's stay at the open workplace since 01/01/2025, open (`fim` null) or ended on `fim`.
    void estadaJoao(const QVariant& fim = {}) {
        construtores::insere(sessao->Banco(), "FuncPos",
                             {{"CodCli", Empresa}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", Setor1},
                              {"CodFuncao", Funcao1}, {"DtaInicio", QDate(2024, 1, 1)}, {"CodPostoSub", PostoAberto},
                              {"CodSetorSub", Setor1}, {"CodFuncaoSub", Funcao1}, {"DtaInicioSub", EstadaJoao},
                              {"DtaFinal", fim}, {"PPP", "0"}});
    }
    // An occupation at the company's sector and function since `inicio`, the employee's own.
    void ocupacao(int codFunc, int setor, int funcao, const QDate& inicio) {
        sessao->Banco().exec("UPDATE FUNCIONA SET DtaInicio = ? WHERE CodFunc = ?", {inicio, codFunc});
        construtores::insere(sessao->Banco(), "FuncSTFC", {{"CodCli", Empresa}, {"CodFunc", codFunc}, {"CodPosto", 0}, {"CodSetor", setor},
                                                            {"CodFuncao", funcao}, {"DtaInicio", inicio}});
    }
};

}  // namespace planejamento_teste

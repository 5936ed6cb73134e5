// An employee's change of function on two workstations: B's employee form left open on JOAO's occupations while A,
// at its own employee form, ends his open occupation (or dismisses him with it); then B presses "&Novo" or
// "&Editar", or changes the occupation in the dialog it had open. B decides on the occupations as they are now.
#include <QTest>

#include "FuncionaFixture.h"
#include "FuncionarioEstacoes.h"
#include "common/FaixaDetalhe.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/UFuncSTFC.h"

namespace {

using registers::TFrmFuncSTFC;

class OcupacaoEstacoes : public FuncionarioEstacoes<Funciona> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }
    // A ends JOAO's open occupation on 28/02/2026 at its employee form, dismissing him with it when `demite`.
    void encerraEmA(bool demite) {
        edita(100, [&](TFrmFunciona& fa) {
            fa.PageCFunc->SetActivePageIndex(1);
            modal.expect("FrmFuncSTFC", [&](ui::Form& d) {
                auto& o = static_cast<TFrmFuncSTFC&>(d);
                o.TbFuncSTFC.Edit();
                o.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2026, 2, 28));
                if (demite)
                    o.CheckBDemite->click();
                messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                ui::press(o.BtnOk);
            });
            fa.TbFuncSTFC.Last();
            ui::press(fa.Ocupacoes->BtnEditar);
            ui::press(fa.BtnOk);
        });
    }
    // A deletes JOAO's open occupation at its employee form.
    void excluiEmA() {
        edita(100, [&](TFrmFunciona& fa) {
            fa.PageCFunc->SetActivePageIndex(1);
            fa.TbFuncSTFC.Last();
            messages.expectQuestion(true, ExcluirOcupacao);
            ui::press(fa.Ocupacoes->BtnExcluir);
            ui::press(fa.BtnOk);
        });
    }
    const QString ExcluirOcupacao = u("SUPER, A T E N Ç Ã O. você estará excluindo informações do Histórico do PPP. Deseja "
                                      "realmente excluir ( Deletar ) este registro?");
};

const QString Aviso = u("SUPER, para incluir uma Nova Ocupação deve-se primeiramente informar a Data Final da anterior.");
const QString Prosseguir = u("SUPER, deseja realmente prosseguir?");

// Each row: what A does at its employee form (nothing, end JOAO's open occupation on 28/02, or dismiss him with
// it) while B's list has the open occupation selected, then B's press. "&Novo" goes to the last occupation once
// JOAO is held, reading it as it is now: ended by A, B's dialog begins a new occupation; dismissed, "&Novo" is
// refused. "&Editar" shows the occupation as it is now (before: as B's list had it, open, its final date to be
// typed over A's). A change in the dialog B had open before A's end is refused naming the occupation and the dialog
// closes (before: B's final date replaced A's, with the history up to it). "E&xcluir" of an occupation A deleted is
// refused naming it, B's employee row left as it was (before: the engine's "not found", the employee held).
// With nothing changed each press does what it always did.
TEST_F(OcupacaoEstacoes, AChangeOfFunctionDecidesOnTheOccupationsAsTheyAreNow) {
    enum class MudancaA { Nenhuma, Encerra, Demite, Exclui };
    struct Caso {
        const char* nome;
        MudancaA a;
        bool aAntes;  // A acts before B's press (else while B's dialog is open)
        std::function<void(TFrmFunciona&)> b;
        QStringList depois;  // the open occupation's DtaFinal and JOAO's status, as read afterwards
    };
    // B's "&Novo" on JOAO's occupations.
    const auto novoB = [&](bool aberta) {
        return [&, aberta](TFrmFunciona& f) {
            if (aberta)
                mensagensB.expectInfo(Aviso);
            modalB.expect("FrmFuncSTFC", [aberta](ui::Form& d) {
                auto& o = static_cast<TFrmFuncSTFC&>(d);
                EXPECT_EQ(o.ModoVisualizacao, aberta);
                if (!aberta) {
                    EXPECT_EQ(o.Caption(), u("Vesk - Ocupação do Funcionário - Incluindo Novo Registro"));
                }
                ui::press(o.BtnCancelar);
            });
            if (!aberta)
                mensagensB.expectQuestion(true);
            ui::press(f.Ocupacoes->BtnNovo);
        };
    };
    // B's dialog on the open occupation, where B types an end on 05/03/2026 and confirms; A's end (when the row
    // has it) comes while the dialog is open.
    const auto encerraB = [&](bool aEncerra) {
        return [&, aEncerra](TFrmFunciona& f) {
            modalB.expect("FrmFuncSTFC", [&, aEncerra](ui::Form& d) {
                auto& o = static_cast<TFrmFuncSTFC&>(d);
                EXPECT_TRUE(o.CheckBDemite->isEnabled());
                if (aEncerra) {
                    encerraEmA(false);
                    mensagensB.expectInfo(u("SUPER, operação abortada. A Ocupação de 01/01/2025 foi alterada em outra estação: "
                                            "confira-a como está agora e tente novamente."));
                }
                o.DBEdDtaFinal->setFocus();
                o.DBEdDtaFinal->home(false);
                // Refused, the first key is the only one: the dialog closes.
                QTest::keyClicks(o.DBEdDtaFinal, aEncerra ? "0" : "05032026");
                if (aEncerra) {
                    EXPECT_EQ(o.ModalResult(), ui::Form::mrCancel);
                    EXPECT_EQ(b->Cadastros().TbFunciona.State(), db::dsBrowse);
                    return;
                }
                mensagensB.expectQuestion(true, Prosseguir);
                ui::press(o.BtnOk);
            });
            ui::press(f.Ocupacoes->BtnEditar);
        };
    };
    const Caso casos[] = {
        {"\"&Novo\", nothing changed", MudancaA::Nenhuma, true, novoB(true), {"-|0"}},
        {"\"&Novo\", the occupation ended by A", MudancaA::Encerra, true, novoB(false), {"2026-02-28|0"}},
        {"\"&Novo\", JOAO dismissed by A", MudancaA::Demite, true,
         [&](TFrmFunciona& f) {
             mensagensB.expectInfo(u("SUPER, operação abortada. Funcionário Demitido."));
             ui::press(f.Ocupacoes->BtnNovo);
         },
         {"2026-02-28|1"}},
        {"\"&Editar\", the occupation ended by A", MudancaA::Encerra, true,
         [&](TFrmFunciona& f) {
             modalB.expect("FrmFuncSTFC", [](ui::Form& d) {
                 auto& o = static_cast<TFrmFuncSTFC&>(d);
                 EXPECT_EQ(o.DBEdDtaFinal->text(), "28/02/2026");
                 EXPECT_FALSE(o.CheckBDemite->isEnabled());
                 ui::press(o.BtnCancelar);
             });
             ui::press(f.Ocupacoes->BtnEditar);
         },
         {"2026-02-28|0"}},
        {"an end typed in the dialog, nothing changed", MudancaA::Nenhuma, false, encerraB(false), {"2026-03-05|0"}},
        {"an end typed in the dialog after A's end", MudancaA::Encerra, false, encerraB(true), {"2026-02-28|0"}},
        // Last: the occupation is not made again.
        {"\"E&xcluir\", the occupation deleted by A", MudancaA::Exclui, true,
         [&](TFrmFunciona& f) {
             mensagensB.expectQuestion(true, ExcluirOcupacao)
                 .expectInfo(u("SUPER, operação abortada. A Ocupação de 01/01/2025 foi excluída em outra estação."));
             ui::press(f.Ocupacoes->BtnExcluir);
             EXPECT_EQ(b->Cadastros().TbFunciona.State(), db::dsBrowse);
         },
         {}},
    };
    auto& banco = sessao->Banco();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.exec("UPDATE FuncSTFC SET DtaFinal = NULL WHERE CodFunc = 100 AND DtaInicio = '2025-01-01'");
        banco.exec("UPDATE FuncPos SET DtaFinal = NULL WHERE CodFunc = 100");
        banco.exec("UPDATE FUNCIONA SET Status = '0', DtaDem = NULL, DtaDeslig = NULL WHERE CodFunc = 100");
        editaB(100, 1, [&](TFrmFunciona& f) {
            // B's clerk has the open occupation selected in the list.
            f.TbFuncSTFC.Last();
            if (c.a == MudancaA::Exclui)
                excluiEmA();
            else if (c.aAntes && c.a != MudancaA::Nenhuma)
                encerraEmA(c.a == MudancaA::Demite);
            c.b(f);
            if (b->Cadastros().TbFunciona.State() != db::dsBrowse)
                ui::press(f.BtnOk);
        });
        EXPECT_EQ(valores("SELECT o.DtaFinal, f.Status FROM FuncSTFC o JOIN FUNCIONA f ON f.CodCli = o.CodCli AND f.CodFunc = "
                         "o.CodFunc WHERE o.CodFunc = 100 AND o.DtaInicio = '2025-01-01'"),
                  c.depois);
    }
}

}  // namespace

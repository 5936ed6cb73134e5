// Two workstations on one folder: B's attendance form left open on MARIA's change of function while A moves her, or
// ends one of her stays; then B presses "Libera Atestado". The open sub-locations the release must finish are
// counted once B's press holds the attendance (and the employee with it), from the occupation as it is then.
#include "AtendimentoEstacoesFixture.h"
#include "care/UEmpAten.h"
#include "platform/ui/PageControl.h"

namespace {

using care::TFrmAtend;
using planning::TFrmNovDtaPlanej;

class MudancaFuncaoEstacoes : public AtendimentoEmDuasEstacoes {};

// MARIA works in sector 7, function 9 since 2020 with stays open at workplaces 3 and 4; B's attendance form shows her
// change of function to sector 8 with the complement's choice for those stays. Before B presses "Libera Atestado", A
// moves her (with her stays) to sector 6, or ends her stay at workplace 4. The press counts the stays of her
// occupation as it is once held: moved, the two stays are open in sector 6 and the release is refused for the
// complement's choice, nothing changed and nothing left in edit (before: the count looked in sector 7, where the form
// last saw her, found none, and released the change of function leaving both stays open); with one stay ended, it
// asks for "Finalizar Sublocação". With nothing changed and "Finalizar todas" chosen the release goes through.
TEST_F(MudancaFuncaoEstacoes, TheChangeOfFunctionCountsTheStaysOfTheOccupationAsItIsWhenHeld) {
    enum class MudancaA { Nenhuma, MoveSetor, FinalizaEstada };
    struct Caso {
        const char* nome;
        MudancaA a;
        const char* fin;     // the complement's choice: "0" none, "1" the stay, "2" every open stay
        const char* recusa;  // null: released
    };
    const char* todas = "existe Sublocações em aberto desse Funcionário, você deve finaliza-las manualmente ou selecionar a "
                        "opção \"Finalizar todas a Sublocações em Aberto\" em \"Complemento\" antes de prosseguir.";
    const char* uma = "existe Sublocações em aberto desse Funcionário, você deve finaliza-las manualmente ou selecionar a "
                      "opção \"Finalizar Sublocação\" em \"Complemento\" antes de prosseguir.";
    const Caso casos[] = {
        {"nothing changed", MudancaA::Nenhuma, "2", nullptr},
        {"MARIA moved to sector 6 by A", MudancaA::MoveSetor, "0", todas},
        {"her stay at workplace 4 ended by A", MudancaA::FinalizaEstada, "2", uma},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        banco.exec("UPDATE FUNCIONA SET CodSetor = 7, CodFuncao = 9, DtaInicio = '2020-03-01' WHERE CodFunc = 200");
        banco.exec("DELETE FROM FuncSTFC WHERE CodFunc = 200 AND DtaInicio <> '2020-03-01'");
        banco.exec("UPDATE FuncSTFC SET CodSetor = 7, DtaFinal = NULL WHERE CodFunc = 200");
        banco.exec("UPDATE FuncPos SET CodSetor = 7, DtaFinal = NULL WHERE CodFunc = 200");
        banco.exec("DELETE FROM FuncPos WHERE CodFunc = 200 AND CodPostoSub NOT IN (3, 4)");
        const int cod = novo({200, "3", "S", 8, 9, "0", {}, c.fin});
        abreB(200, cod, [&](TFrmAtend& f) {
            switch (c.a) {
            case MudancaA::Nenhuma:
                break;
            case MudancaA::MoveSetor:
                // A's move of the head office's function: the employee, his occupation and its stays together.
                for (const char* t : {"FUNCIONA", "FuncSTFC", "FuncPos"})
                    banco.exec(QString("UPDATE %1 SET CodSetor = 6 WHERE CodFunc = 200").arg(t));
                break;
            case MudancaA::FinalizaEstada:
                banco.exec("UPDATE FuncPos SET DtaFinal = '2026-02-28' WHERE CodFunc = 200 AND CodPostoSub = 4");
                break;
            }
            const QStringList antes = registros(200);
            if (c.recusa) {
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
                emit f.LbLiberaAtestado->clicked();
                EXPECT_EQ(f.PageCAtend->ActivePageIndex(), 7);
                EXPECT_EQ(b->Atendimento().TbExameCli.State(), db::dsBrowse);
                EXPECT_EQ(b->Cadastros().TbFunciona.State(), db::dsBrowse);
                EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
                EXPECT_EQ(registros(200), antes);
                return;
            }
            modalB.expect("FrmNovDtaPlanej", [&](ui::Form& form) {
                auto& dlg = static_cast<TFrmNovDtaPlanej&>(form);
                dlg.MaskEdDtaInicio->SetDate(QDate(2026, 3, 2));
                mensagensB.expectQuestion(true, u(kLibera));
                ui::press(dlg.BtnConfirma);
            });
            emit f.LbLiberaAtestado->clicked();
        });
        EXPECT_EQ(atendimento(cod), QStringList{c.recusa ? "0|-|-|A" : "0|2026-03-02|-|F"});
        QStringList estadas{"3|2026-03-02", "4|2026-03-02"};
        if (c.recusa)
            estadas = QStringList{"3|-", c.a == MudancaA::FinalizaEstada ? "4|2026-02-28" : "4|-"};
        EXPECT_EQ(valores("SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 AND CodPostoSub IN (3, 4) "
                          "ORDER BY CodPostoSub"),
                  estadas);
        banco.exec("DELETE FROM ExameCli WHERE CodAtend = ?", {cod});
    }
}

}  // namespace

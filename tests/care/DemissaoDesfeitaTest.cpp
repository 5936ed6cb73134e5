// "Não" on the employee form's "Demitido" for a dismissal saved before: the whole leaving undone in the form's
// unit (his occupation and the stays it ended open again, the exposure history and the planned activities it
// wrote gone, no dismissal nor leaving date), whichever way he was dismissed: the switch, the switch saved by the
// occupation page's question, the occupation window's "Demite o Funcionário". A dismissal the desk made is refused
// naming its attendance; an earlier version's, with no trace of a leaving, keeps its date put aside. Then the
// form's "&Confirma" or "C&ancelar"; what another workstation reads and the PPP's exposure lines.
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "DemissaoFixture.h"
#include "ExposicaoPPP.h"
#include "LiberacaoFixture.h"
#include "common/FaixaDetalhe.h"
#include "platform/ui/DBEdit.h"
#include "registers/RegistraFormularios.h"
#include "registers/UFuncSTFC.h"

namespace {

using registers::TFrmFuncSTFC;
using registers::TFrmFunciona;

class DemissaoDesfeita : public DemissaoLidaPorOutra<PassosLiberacao> {
protected:
    // The occupation page's "&Editar" on the open occupation, the employee saved first as its question asks; the
    // occupation dialog given to `dialogo`.
    void editaOcupacao(TFrmFunciona& f, bool salva, const std::function<void(TFrmFuncSTFC&)>& dialogo) {
        f.PageCFunc->SetActivePageIndex(1);
        if (salva)
            messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o "
                                            "momento. Deseja realmente prosseguir?"));
        modal.expect("FrmFuncSTFC", [&](ui::Form& d) { dialogo(static_cast<TFrmFuncSTFC&>(d)); });
        f.TbFuncSTFC.Last();
        ui::press(f.Ocupacoes->BtnEditar);
        f.PageCFunc->SetActivePageIndex(0);
    }
    // Pedro dismissed on 27/02/2026 by the occupation window: the open occupation ended that day, "Demite o
    // Funcionário" ticked.
    void demiteNaOcupacao() {
        edita(Pedro, [&](TFrmFunciona& f) {
            editaOcupacao(f, false, [&](TFrmFuncSTFC& o) {
                o.TbFuncSTFC.Edit();
                o.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2026, 2, 27));
                o.CheckBDemite->click();
                messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                ui::press(o.BtnOk);
            });
            ui::press(f.BtnOk);
        });
    }
    // The attendance the desk released for Pedro: a dismissal exam released on 27/02/2026, or an admission exam
    // released on 20/02/2026 with the leaving date 27/02/2026.
    int demiteNoAtendimento(bool desligamento) {
        const int cod = novo(Exame{Pedro, desligamento ? "1" : "2", "S", 20, 21});
        libera(Pedro, cod, desligamento ? QDate(2026, 2, 20) : QDate(2026, 2, 27));
        if (desligamento)
            confirma(Pedro, cod, true, QDate(2026, 2, 27), 0, "deseja realmente Demitir esse Funcionário?");
        return cod;
    }
    // Pedro as SetUp made him, for the next case.
    void reiniciaPedro() {
        auto& b = sessao->Banco();
        b.exec("DELETE FROM EXAMEASO WHERE CodFunc = 200");
        b.exec("DELETE FROM ExClinAd WHERE CodAtend > 900");
        b.exec("DELETE FROM ExameCli WHERE CodFunc = 200");
        b.exec("UPDATE FuncSTFC SET PreenchCBO = '1' WHERE CodFunc = 200");
        b.exec("UPDATE FUNCAOST SET CodCBO = '715510' WHERE CodSetor = 20");
        b.exec("UPDATE FUNCIONA SET DtaAdm = '2024-01-15', Afastado = '1' WHERE CodFunc = 200");
        b.exec("UPDATE STFCObs SET AtividadeCBO = 'PINTA PECAS' WHERE CodSetor = 20");
        atend().TbExameCli.Refresh();
        reativaPedro();
    }
    // Pedro active again with the planned CBO the leaving copied into his occupation.
    static QStringList comCBO(QStringList r) {
        r.replaceInStrings("FuncSTFC|2024-01-15|-|-", "FuncSTFC|2024-01-15|-|715510");
        return r;
    }
};

// Each row: how Pedro was dismissed, what "Não" then does, the form's "&Confirma" or "C&ancelar", what another
// workstation reads afterwards and, where the dismissal is undone, the PPP's exposure lines.
TEST_F(DemissaoDesfeita, NaoOnASavedDismissalUndoesTheWholeLeaving) {
    enum Depois {
        Ativo,            // as before the dismissal, but for the planned CBO the leaving copied
        AtivoSemCBO,      // as before the dismissal
        ComoAntes,        // as it was when "Não" was clicked
        DataPostaDeLado,  // as it was when "Não" was clicked, but active without his dismissal date
    };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;                    // before the dismissal
        std::function<void()> demite;                     // before the form opens
        std::function<void(TFrmFunciona&)> noFormulario;  // in the form, before "Não"
        std::function<QString()> recusa;                  // the message "Não" gets; none: undone or put aside
        bool confirma;                                    // "&Confirma", else "C&ancelar"
        Depois depois;
        bool desfaz = true;  // "Não" undoes the leaving on the form (unless refused)
    };
    int atendimento = 0;
    const auto recusaDemissional = [&] {
        return u("SUPER, operação abortada. Esta demissão vem da Liberação do ASO Demissional (27/02/2026) do "
                 "Atendimento ") + QString::number(atendimento) + u(": deve ser excluída no Atendimento.");
    };
    const auto recusaDesligamento = [&] {
        return u("SUPER, operação abortada. Esta demissão vem da Data do Desligamento da Empresa (27/02/2026) do "
                 "Atendimento ") + QString::number(atendimento) + u(": deve ser excluída no Atendimento.");
    };
    const auto nada = [] {};
    const auto nadaNoFormulario = [](TFrmFunciona&) {};
    const auto peloCadastro = [this] { demitePeloCadastro(); };
    const auto salvoPelaOcupacao = [this](TFrmFunciona& f) {
        demiteNoFormulario(f);
        editaOcupacao(f, true, [](TFrmFuncSTFC& o) { ui::press(o.BtnCancelar); });
    };
    const auto pelaOcupacao = [this] { demiteNaOcupacao(); };
    const auto peloAtendimento = [&] { atendimento = demiteNoAtendimento(false); };
    const auto peloDesligamento = [&] { atendimento = demiteNoAtendimento(true); };
    const auto liberacaoExcluida = [&] {
        atendimento = demiteNoAtendimento(false);
        exclui(Pedro, atendimento);
        demitePeloCadastro();
    };
    const auto versaoAnterior = [this] {
        sessao->Banco().exec("UPDATE FUNCIONA SET Status = '1', DtaDem = '2026-01-10', DtaDeslig = '2026-01-10' "
                             "WHERE CodFunc = 200");
    };
    const auto preenchidoAMao = [this] {
        sessao->Banco().exec("UPDATE FuncSTFC SET PreenchCBO = '0' WHERE CodFunc = 200");
        sessao->Banco().insertRow("HRASTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio",
                                              "Atividades"},
                                  {1, Pedro, 0, 20, 21, QDate(2024, 1, 15), "LIXA E PINTA"});
    };
    const auto semCBO = [this] { sessao->Banco().exec("UPDATE FUNCAOST SET CodCBO = NULL WHERE CodSetor = 20"); };
    // An earlier version's text on an occupation that takes the planning's activities, the planning describing
    // nothing: the leaving leaves it, so its undo must too.
    const auto textoAnteriorSemDescricao = [this] {
        sessao->Banco().exec("UPDATE STFCObs SET AtividadeCBO = NULL WHERE CodSetor = 20");
        sessao->Banco().insertRow("HRASTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio",
                                              "Atividades"},
                                  {1, Pedro, 0, 20, 21, QDate(2024, 1, 15), "LIXA E PINTA"});
    };
    const auto simENaoDeNovo = [this](TFrmFunciona& f) {
        clicaDemitido(f, u("Não"));
        clicaDemitido(f, "Sim");
        EXPECT_EQ(f.DBEdDtaDem->text(), "27/02/2026");
        EXPECT_EQ(f.DBEdDtaDeslig->text(), "27/02/2026");
        EXPECT_EQ(registros(*outra, Pedro), demitidoEm27Fev());
    };
    const std::function<QString()> semRecusa;
    const Caso casos[] = {
        {"the switch's dismissal", nada, peloCadastro, nadaNoFormulario, semRecusa, true, Ativo},
        {"the switch's dismissal, the form cancelled", nada, peloCadastro, nadaNoFormulario, semRecusa, false,
         ComoAntes},
        {"the switch's dismissal saved by the occupation page's question", nada, nada, salvoPelaOcupacao, semRecusa,
         true, Ativo},
        {"the switch's dismissal saved by that question, the form cancelled: the saved dismissal stays", nada, nada,
         salvoPelaOcupacao, semRecusa, false, ComoAntes},
        {"the occupation window's dismissal", nada, pelaOcupacao, nadaNoFormulario, semRecusa, true, Ativo},
        {"the occupation window's dismissal, the form cancelled", nada, pelaOcupacao, nadaNoFormulario, semRecusa,
         false, ComoAntes},
        {"a dismissal exam released at the desk", nada, peloAtendimento, nadaNoFormulario, recusaDemissional, true,
         ComoAntes},
        {"a dismissal exam released at the desk, the form cancelled", nada, peloAtendimento, nadaNoFormulario,
         recusaDemissional, false, ComoAntes},
        {"a leaving date given at the desk", nada, peloDesligamento, nadaNoFormulario, recusaDesligamento, true,
         ComoAntes},
        {"a dismissal exam whose release the desk removed, then the switch", nada, liberacaoExcluida,
         nadaNoFormulario, semRecusa, true, Ativo},
        {"an earlier version's dismissal, his occupation open", nada, versaoAnterior, nadaNoFormulario, semRecusa,
         true, DataPostaDeLado},
        {"an earlier version's dismissal, the form cancelled", nada, versaoAnterior, nadaNoFormulario, semRecusa, false,
         ComoAntes, false},
        {"activities typed with \"Preencher manualmente\" ticked stay", preenchidoAMao, peloCadastro,
         nadaNoFormulario, semRecusa, true, AtivoSemCBO},
        {"a function planned with activities and no CBO", semCBO, peloCadastro, nadaNoFormulario, semRecusa, true,
         AtivoSemCBO},
        {"an earlier text the leaving left, the planning describing nothing, stays", textoAnteriorSemDescricao,
         peloCadastro, nadaNoFormulario, semRecusa, true, Ativo},
        {"\"Não\", then \"Sim\" gives the dismissal back, then \"Não\" again", nada, peloCadastro, simENaoDeNovo,
         semRecusa, true, Ativo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const QStringList antesDaDemissao = registros(*outra, Pedro);
        c.demite();
        QStringList antes;
        edita(Pedro, [&](TFrmFunciona& f) {
            c.noFormulario(f);
            antes = registros(*outra, Pedro);
            // The leaving wrote its history: what "Não" is to undo.
            if (c.depois == Ativo) {
                EXPECT_TRUE(antes.contains("HFUNSTFC|0|2024-01-15|91|1|2025-06-01|2026-02-27|0"));
            }
            EXPECT_EQ(demitidoMostrado(f), "Sim");
            if (c.recusa)
                messages.expectInfo(c.recusa());
            clicaDemitido(f, u("Não"));
            EXPECT_EQ(messages.pending(), 0);
            if (c.recusa) {
                EXPECT_EQ(demitidoMostrado(f), "Sim");
                EXPECT_FALSE(fun()["DtaDem"].IsNull());
                // Nothing done: the edit the switch's click began is given back, the form viewing again.
                EXPECT_EQ(fun().State(), db::dsBrowse);
                EXPECT_EQ(f.Caption(), u("Vesk - Funcionário - Visualizando Registro"));
            } else {
                EXPECT_EQ(demitidoMostrado(f), u("Não"));
                EXPECT_EQ(f.DBEdDtaDem->displayText().trimmed(), "/  /");  // the empty mask
            }
            if (!c.recusa && c.desfaz && c.depois != DataPostaDeLado) {
                // The whole leaving undone on the form: no leaving date, the occupation open.
                EXPECT_EQ(f.DBEdDtaDeslig->displayText().trimmed(), "/  /");
                f.TbFuncSTFC.Last();
                EXPECT_TRUE(f.TbFuncSTFC["DtaFinal"].IsNull());
            }
            if (c.confirma) {
                ui::press(f.BtnOk);
            } else {
                // A refusal left nothing to lose: no question.
                if (!c.recusa)
                    messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            }
        });
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        QStringList esperado = antes;
        if (c.depois == Ativo)
            esperado = comCBO(antesDaDemissao);
        else if (c.depois == AtivoSemCBO)
            esperado = antesDaDemissao;
        else if (c.depois == DataPostaDeLado)
            esperado.first().replace("|1|2026-01-10|", "|0|-|");
        EXPECT_EQ(registros(*outra, Pedro), esperado);
        if (c.depois == Ativo || c.depois == AtivoSemCBO) {
            // His PPP: what the planning holds for him now, from the agent's survey on, once.
            edita(Pedro, [&](TFrmFunciona& f) {
                EXPECT_EQ(ExposicaoNoPPP(*sessao, f), QStringList{"01/06/2025 a 31/03/2026 | F | ruido"});
                ui::press(f.BtnOk);
            });
        }
        reiniciaPedro();
        ASSERT_EQ(registros(*outra, Pedro), original);
    }
}

}  // namespace

// The "Demitido" switch on two workstations: B's employee form left open on PEDRO while A, at its own employee
// form, dismisses him through the switch or ends his occupation; then B turns the switch to "Sim". B decides on the
// employee and his occupation as they are now: nothing is ended a second time.
#include <gtest/gtest.h>

#include <functional>

#include "DemissaoFixture.h"
#include "FuncionaFixture.h"
#include "FuncionarioEstacoes.h"
#include "common/UCalend.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MonthCalendar.h"
#include "registers/RegistraFormularios.h"
#include "registers/UFuncSTFC.h"

namespace {

using registers::TFrmFuncSTFC;

const QString kPerguntaDemissaoB = u("SUPER, deseja realmente Demitir esse Funcionário?");

class DemissaoEstacoes : public FuncionarioEstacoes<Demissao<Funciona>> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }

    static void respondeData(ui::ScriptedModal& m, const QDate& data) {
        m.expect("FrmCalend", [data](ui::Form& f) {
            auto& c = static_cast<common::TFrmCalend&>(f);
            c.Calendar1->SetDate(data);
            ui::press(c.BtnOk);
        });
    }
    // A ends Pedro's occupation on 28/02/2026 at its occupation dialog, keeping him active.
    void encerraEmA() {
        edita(Pedro, [&](TFrmFunciona& fa) {
            fa.PageCFunc->SetActivePageIndex(1);
            modal.expect("FrmFuncSTFC", [&](ui::Form& d) {
                auto& o = static_cast<TFrmFuncSTFC&>(d);
                o.TbFuncSTFC.Edit();
                o.TbFuncSTFC["DtaFinal"].SetAsDate(QDate(2026, 2, 28));
                messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                ui::press(o.BtnOk);
            });
            fa.TbFuncSTFC.Last();
            ui::press(fa.Ocupacoes->BtnEditar);
            ui::press(fa.BtnOk);
        });
    }
};

// Each row: what A did while B's form showed Pedro active; B's "Sim" and "&Confirma"; what is stored then.
TEST_F(DemissaoEstacoes, TheSwitchDecidesOnTheEmployeeAsHeIsNow) {
    struct Caso {
        const char* nome;
        std::function<void()> a;
        bool pergunta;  // B is asked the date
        QStringList depois;
    };
    const Caso casos[] = {
        {"nothing changed: B dismisses him", [] {}, true, demitidoEm27Fev()},
        {"A dismissed him: B's \"Sim\" finds his date", [this] { demitePeloCadastro(); }, false,
         demitidoEm27Fev()},
        // Expected: as A left him, dismissed on 27/02.
        {"A ended his occupation: B's dismissal leaves that end", [this] { encerraEmA(); }, true,
         {}},
    };
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "OUTRA ESTACAO"});
    const QStringList original = registros(*outra, Pedro);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList esperado = c.depois;
        editaB(Pedro, 0, [&](TFrmFunciona& fb) {
            EXPECT_EQ(demitidoMostrado(fb), u("Não"));
            c.a();
            if (esperado.isEmpty()) {
                esperado = registros(*outra, Pedro);
                esperado.first() = "FUNCIONA|1|2026-02-27|2026-02-27|20|21|2024-01-15";
            }
            if (c.pergunta) {
                respondeData(modalB, QDate(2026, 2, 27));
                mensagensB.expectQuestion(true, kPerguntaDemissaoB);
            }
            clicaDemitido(fb, "Sim");
            EXPECT_EQ(modalB.pending(), 0);
            EXPECT_EQ(fb.DBEdDtaDem->text(), "27/02/2026");
            ui::press(fb.BtnOk);
        });
        EXPECT_EQ(registros(*outra, Pedro), esperado);
        reativaPedro();
        ASSERT_EQ(registros(*outra, Pedro), original);
    }
}

}  // namespace

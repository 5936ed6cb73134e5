// An employee dismissed through the employee form's "Demitido" switch, as the rest of the system then sees him:
// his PPP states his exposure up to the dismissal, the annual report counts him in the year he worked and not
// after, and the new-exam wizard offers him only an admission. One marked dismissed by an earlier version without a
// date is counted in no year and offered only an admission as well.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "AtendimentoFixture.h"
#include "DemissaoFixture.h"
#include "ExposicaoPPP.h"
#include "care/regras/Convocacao.h"
#include "care/regras/GeraConvocacao.h"
#include "common/FabricasFormularios.h"
#include "platform/ui/PageControl.h"

namespace {

using registers::TFrmFunciona;

class DemissaoCadastro : public Demissao<AtendimentoFixture> {
protected:
    QStringList exposicaoNoPPP(int codFunc) {
        QStringList linhas;
        edita(codFunc, [&](TFrmFunciona& f) {
            linhas = ExposicaoNoPPP(*sessao, f);
            ui::press(f.BtnOk);
        });
        return linhas;
    }
    // The employees the annual report of `ano` counts, and those it counts by sex and age.
    std::pair<int, int> relatorioAnual(int ano) {
        const QDate inicio(ano, 1, 1), fim(ano, 12, 31);
        const care::FuncionariosRelAnual n =
            care::ContaSexoIdade(sessao->Banco(), 1, inicio, fim, care::LimiteRelAnual(fim));
        return {care::ContaFuncionariosRelAnual(sessao->Banco(), 1, inicio, fim),
                n.MasculinoMaiores + n.MasculinoMenores + n.FemininoMaiores + n.FemininoMenores};
    }
    // The exam types the new-exam wizard offers from the employee's form ("Atendimento", "&Novo"), and whether the
    // user may choose among them.
    std::pair<QStringList, bool> tiposDeExame(int codFunc) {
        QStringList tipos;
        bool escolhe = false;
        edita(codFunc, [&](TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(2);
            modal.expect("FrmNovAtend", [&](ui::Form& w) {
                auto& n = static_cast<care::TFrmNovAtend&>(w);
                escolhe = n.ComboBTipoExVovezedezir->isEnabled();
                tipos << n.ComboBTipoExVovezedezir->currentText();
                if (escolhe)
                    for (int i = 0; i < n.ComboBTipoExVovezedezir->count(); ++i)
                        if (n.ComboBTipoExVovezedezir->itemText(i) != tipos.first())
                            tipos << n.ComboBTipoExVovezedezir->itemText(i);
                ui::press(n.BtnCancelar);
            });
            ui::press(f.BtnNovoExameCli);
            ui::press(f.BtnOk);
        });
        return {tipos, escolhe};
    }
};

TEST_F(DemissaoCadastro, ThePPPStatesTheExposureUpToTheDismissal) {
    EXPECT_EQ(exposicaoNoPPP(Pedro), QStringList{"01/06/2025 a 31/03/2026 | F | ruido"});
    demitePeloCadastro();
    // The head office and the two stays, each ended on the dismissal; nothing planned printed for a dismissed one.
    EXPECT_EQ(exposicaoNoPPP(Pedro), QStringList(3, "01/06/2025 a 27/02/2026 | F | ruido"));
}

// Counted while active; dismissed on 27/02/2026, in 2025 (a year he worked) and not in 2027; dismissed by an
// earlier version without a date, in no year.
TEST_F(DemissaoCadastro, TheAnnualReportCountsHimInTheYearsHeWorked) {
    const auto ativo = std::pair{1, 1};
    const auto nenhum = std::pair{0, 0};
    EXPECT_EQ(relatorioAnual(2025), ativo);
    EXPECT_EQ(relatorioAnual(2027), ativo);
    demitePeloCadastro();
    EXPECT_EQ(relatorioAnual(2025), ativo);
    EXPECT_EQ(relatorioAnual(2027), nenhum);
    sessao->Banco().exec("UPDATE FUNCIONA SET DtaDem = NULL, DtaDeslig = NULL WHERE CodFunc = 200");
    EXPECT_EQ(relatorioAnual(2025), nenhum);
    EXPECT_EQ(relatorioAnual(2027), nenhum);
}

// Active, his dismissal exam is offered; dismissed through the switch, only an admission, as for any dismissed
// employee.
TEST_F(DemissaoCadastro, TheNewExamOffersOnlyAnAdmissionOnceDismissed) {
    const auto [ativo, escolheAtivo] = tiposDeExame(Pedro);
    EXPECT_TRUE(escolheAtivo);
    EXPECT_TRUE(ativo.contains("Demissional"));
    demitePeloCadastro();
    EXPECT_EQ(tiposDeExame(Pedro), std::pair(QStringList{"Admissional"}, false));
}

}  // namespace

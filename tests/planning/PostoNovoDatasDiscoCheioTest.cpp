// A new workplace dated before its first save on a full disk: the date's save (the workplace numbered, posted with
// the company) has its commit refused. The clerk is told once that nothing was kept; the date dialog and the
// workplace form close as cancelled, never leaving a workplace shown that is not stored. Once there is room another
// workstation reads no workplace, and the same steps save it under its number.
#include <QTest>

#include <gtest/gtest.h>

#include "EmpresaComPlanejamento.h"
#include "ComDiscoCheio.h"
#include "planning/UNovDtaPlanej.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/UPostoTra.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

struct CasoDatasPosto {
    const char* nome;
    teste::DiscoCheio::Modo modo;
};

void PrintTo(const CasoDatasPosto& c, std::ostream* os) { *os << c.nome; }

const QString DescarteDatas = QString::fromUtf8(" As alterações pendentes foram descartadas.");

// Company 7 without PPRA in its contract: its workplaces plan by their PCMSO.
class DatasPostoDiscoCheio : public teste::ComDiscoCheio<EmpresaComPlanejamento, CasoDatasPosto> {
protected:
    void SetUp() override {
        ComDiscoCheio::SetUp();
        if (IsSkipped())
            return;
        sessao->Banco().exec("UPDATE NroSeq SET Codigo = 0 WHERE Campo = 'CodPosto'");
        criaBeta({{"PPRA", "1"}, {"PPP", "1"}});
        disco->PreparaServidor(*outra, {"PostoTra", "CLIENTES", "CliAdAdm", "PosEngRe", "PostoObs"});
    }
    // The company's "Complemento", "Novo", the name typed and the PCMSO survey date through its blue link; `depois`
    // sees the workplace form once the date dialog is done.
    void novoDatado(bool recusa, const std::function<void(registers::TFrmPostoTra&)>& depois) {
        editaEmpresa(7, 5, false, [&](registers::TFrmClientes& f) {
            novoPosto(f, [&](registers::TFrmPostoTra& posto) {
                digitaNome(posto, "FILIAL");
                posto.PageCPostoTra->SetActivePageIndex(1);
                modal.expect("FrmNovDtaPlanej", [&, recusa](ui::Form& form) {
                    auto& d = static_cast<planning::TFrmNovDtaPlanej&>(form);
                    d.MaskEdDtaInicio->SetDate(QDate(2026, 1, 10));
                    messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir?"));
                    if (recusa)
                        messages.expectError();
                    ui::press(d.BtnConfirma);
                    dialogoAberto = d.isVisible();
                });
                emit posto.PCMSO.LbDtaVis->clicked();
                depois(posto);
            });
        });
    }
    bool dialogoAberto = false;
};

TEST_P(DatasPostoDiscoCheio, ARefusedDateSaveClosesTheDialogAndTheWorkplaceAsCancelled) {
    const auto confirma = sessao->ConfirmaTransacao;
    // The disk fills as the date's save commits.
    sessao->ConfirmaTransacao = [&](db::Connection& c) {
        disco->Enche();
        confirma(c);
    };
    novoDatado(true, [&](registers::TFrmPostoTra& p) {
        ASSERT_FALSE(messages.boxes().isEmpty());
        const QString dito = messages.boxes().last().text;
        EXPECT_TRUE(dito.endsWith(DescarteDatas) && disco->Recusa(dito.chopped(DescarteDatas.size()))) << dito.toStdString();
        EXPECT_FALSE(dialogoAberto) << "the date dialog left open";
        EXPECT_FALSE(p.isVisible()) << "the workplace form left open";
        EXPECT_EQ(p.ModalResult(), ui::Form::mrCancel);
        if (p.isVisible())
            ui::press(p.BtnOk);
    });
    sessao->ConfirmaTransacao = confirma;
    EXPECT_EQ(sessao->RetornoDialogo, 2);

    // Room again: nothing of it stays; the same steps save the workplace under the next number.
    disco->Libera();
    EXPECT_TRUE(QTest::qWaitFor([&] { return le("_tx") == 0; }, 30000));
    EXPECT_EQ(le("PostoTra"), 0);
    nadaPreso("UPDATE CLIENTES SET Fantasia = 'OUTRA ESTACAO' WHERE CodCli = 7");
    novoDatado(false, [](registers::TFrmPostoTra& p) {
        EXPECT_TRUE(p.Numerado());
        ui::press(p.BtnOk);
    });
    const int codigo = outra->select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodPosto'").rows.first().first().toInt();
    EXPECT_EQ(le(QStringLiteral("PostoTra WHERE CodCli = 7 AND CodPosto = %1 AND Nome = 'FILIAL' AND DtaVisPCMSO = "
                                "'2026-01-10'").arg(codigo)),
              1);
    EXPECT_EQ(le("PostoTra WHERE CodPosto < 0"), 0);
    EXPECT_EQ(le("_tx"), 0);
    EXPECT_EQ(le("_locks"), 0);
}

INSTANTIATE_TEST_SUITE_P(Disco, DatasPostoDiscoCheio,
                         ::testing::Values(CasoDatasPosto{"FileLimit", teste::DiscoCheio::Modo::Limite},
                                           CasoDatasPosto{"SmallDisk", teste::DiscoCheio::Modo::Pequeno}),
                         [](const ::testing::TestParamInfo<CasoDatasPosto>& info) { return std::string(info.param.nome); });

}  // namespace

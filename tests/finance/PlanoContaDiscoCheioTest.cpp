// The chart of accounts on a full disk: a group's "&Confirma" whose commit the disk refuses, a new group saved
// before its first sub-account with that commit refused, and "C&ancelar" whose undo of the sub-accounts added the
// disk refuses. Each time the clerk is told once that nothing was kept and the form closes as cancelled at one
// press, never as confirmed with nothing saved; once there is room another workstation reads the chart as it was.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ComDiscoCheio.h"
#include "FinanceiroFixture.h"
#include "finance/UPlanoConta.h"
#include "finance/UPlanoContaSub.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Connection.h"

namespace {

using common::u;
using finance::TFrmPlanoConta;
using finance::TFrmPlanoContaSub;

struct CasoPlano {
    const char* nome;
    teste::DiscoCheio::Modo modo;
    const char* acao;  // "confirma", "primeira" (a new group's first sub-account), "cancela"
};

void PrintTo(const CasoPlano& c, std::ostream* os) { *os << c.nome; }

const QString DescartePlano = QString::fromUtf8(" As alterações pendentes foram descartadas.");

class PlanoDiscoCheio : public teste::ComDiscoCheio<FinanceiroFixture, CasoPlano> {
protected:
    void SetUp() override {
        ComDiscoCheio::SetUp();
        if (IsSkipped())
            return;
        criaGrupoConta(sessao->Banco(), "02", "0201");
        disco->PreparaServidor(*outra, {"ContaGru", "ContaSub"});
    }
    void novo(const std::function<void(TFrmPlanoConta&)>& passo) {
        modal.expect("FrmPlanoConta", [&](ui::Form& f) { passo(static_cast<TFrmPlanoConta&>(f)); });
        common::CadastroAcao(*sessao, 20, common::CadastroNovo);
        EXPECT_EQ(modal.pending(), 0);
    }
    void edita(const std::function<void(TFrmPlanoConta&)>& passo) {
        db::Table& t = sessao->Financeiro().TbContaGru;
        t.Open();
        t.Refresh();
        ASSERT_TRUE(t.Locate("CodContaGrupo", {"02"}));
        modal.expect("FrmPlanoConta", [&](ui::Form& f) { passo(static_cast<TFrmPlanoConta&>(f)); });
        common::CadastroAcao(*sessao, 20, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
    }
    void novaSub(TFrmPlanoConta& f, const QString& descricao) {
        modal.expect("FrmPlanoContaSub", [=](ui::Form& d) {
            auto& s = static_cast<TFrmPlanoContaSub&>(d);
            (*s.DtsTabela.DataSet())["Descricao"].SetAsString(descricao);
            ui::press(s.BtnOk);
        });
        ui::press(f.BtnNoContaSub);
    }
};

TEST_P(PlanoDiscoCheio, TheFormClosesAsCancelledAfterSayingSoOnce) {
    const QString acao = GetParam().acao;
    const auto confirma = sessao->ConfirmaTransacao;
    // The disk fills as the group's unit commits.
    sessao->ConfirmaTransacao = [&](db::Connection& c) {
        disco->Enche();
        confirma(c);
    };
    const auto recusado = [&](TFrmPlanoConta& f, QPushButton* botao, int perguntas) {
        const qsizetype antes = messages.boxes().size();
        for (int i = 0; i < perguntas; ++i)
            messages.expectQuestion(true);
        messages.expectError();
        ui::press(botao);
        ASSERT_EQ(messages.boxes().size(), antes + perguntas + 1);
        const QString dito = messages.boxes().last().text;
        EXPECT_TRUE(dito.endsWith(DescartePlano) && disco->Recusa(dito.chopped(DescartePlano.size()))) << dito.toStdString();
        EXPECT_FALSE(f.isVisible()) << "left open after the refusal";
        EXPECT_EQ(f.ModalResult(), ui::Form::mrCancel);
        // A form left open: the clerk presses the same button again, and then confirms what it shows.
        if (f.isVisible())
            ui::press(botao);
        if (f.isVisible())
            ui::press(f.BtnOk);
    };
    if (acao == "confirma") {
        edita([&](TFrmPlanoConta& f) {
            f.TabelaEmEdicao();
            (*f.DtsTabela.DataSet())["Descricao"].SetAsString("DESPESAS FIXAS");
            novaSub(f, "NOVA");
            recusado(f, f.BtnOk, 0);
        });
    } else if (acao == "primeira") {
        novo([&](TFrmPlanoConta& f) {
            db::DataSet& g = *f.DtsTabela.DataSet();
            g["CodContaGrupo"].SetAsString("03");
            g["Descricao"].SetAsString("RECEITAS");
            recusado(f, f.BtnNoContaSub, 1);
        });
    } else {
        edita([&](TFrmPlanoConta& f) {
            novaSub(f, "NOVA");
            disco->Enche();
            recusado(f, f.BtnCancelar, 1);
        });
    }
    sessao->ConfirmaTransacao = confirma;
    EXPECT_EQ(sessao->RetornoDialogo, 2) << "reported confirmed with nothing saved";
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());

    // Room again: the refused unit's undo is made with no one asking; the chart is as it was, nothing held.
    disco->Libera();
    EXPECT_TRUE(QTest::qWaitFor([&] { return le("_tx") == 0; }, 30000));
    EXPECT_EQ(le("ContaGru"), 1);
    EXPECT_EQ(le("ContaGru WHERE CodContaGrupo = '02' AND Descricao = 'DESPESAS'"), 1);
    EXPECT_EQ(le("ContaSub"), 1);
    nadaPreso("UPDATE ContaGru SET Descricao = 'OUTRA ESTACAO' WHERE CodContaGrupo = '02'");
}

INSTANTIATE_TEST_SUITE_P(
    Disco, PlanoDiscoCheio,
    ::testing::Values(CasoPlano{"AGroupConfirmed", teste::DiscoCheio::Modo::Limite, "confirma"},
                      CasoPlano{"ANewGroupsFirstSubAccount", teste::DiscoCheio::Modo::Limite, "primeira"},
                      CasoPlano{"ASubAccountAddedThenCancelled", teste::DiscoCheio::Modo::Limite, "cancela"},
                      CasoPlano{"SmallDiskANewGroupsFirstSubAccount", teste::DiscoCheio::Modo::Pequeno, "primeira"},
                      CasoPlano{"SmallDiskASubAccountAddedThenCancelled", teste::DiscoCheio::Modo::Pequeno, "cancela"}),
    [](const ::testing::TestParamInfo<CasoPlano>& info) { return std::string(info.param.nome); });

}  // namespace

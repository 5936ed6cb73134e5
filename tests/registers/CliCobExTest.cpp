// The covered-exams dialog over a fixture company: a new exam covered in every kind at the catalog's price,
// the planning's refusals as tables, rows only from "Novo", a value kept on closing, the company's transaction.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogosFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/ControlesBusca.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/ui/Abort.h"
#include "registers/UCliCobEx.h"

namespace {

using common::u;

// Fixture for the covered-exams dialog. Its helpers seed PEREXAMP and CliCobEx rows for the
// fixture company and queue handlers for the modal forms the dialog opens.
class ExamesCobertos : public DialogosFixture {
protected:
    // Queues the step, then opens the dialog for the given kind. The step runs inside the modal
    // call, so a pending count of zero afterwards shows the dialog did open and used the handler.
    void abre(int tipo, const std::function<void(registers::TFrmCliCobEx&)>& passo) {
        modal.expect("FrmCliCobEx", [&](ui::Form& f) { passo(static_cast<registers::TFrmCliCobEx&>(f)); });
        registers::AbreCliCobEx(*sessao, tipo);
        EXPECT_EQ(modal.pending(), 0);
    }
    // Queues an answer for the exam search that Novo opens, so it must be called before the button
    // press. The text is typed into the search edit and Enter confirms the match.
    void escolhe(const char* texto) {
        modal.expect("FrmSearch", [=](ui::Form& f) {
            auto& s = static_cast<common::TFrmSearch&>(f);
            EXPECT_EQ(s.Caption(), "Vesk - Pesquisa - Exames");
            s.SearchEdit->setFocus();
            QTest::keyClicks(s.SearchEdit, texto);
            QTest::keyClick(s.SearchEdit, Qt::Key_Return);
        });
    }
    // Plans an exam for workplace 0, sector 1 and the given function, setting only one kind
    // column; the other kind columns keep the table's defaults.
    void planejado(int exame, const char* campo, const char* valor, int funcao = 1) {
        sessao->Banco().insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame", campo},
                                  {kEmpresa, 0, 1, funcao, exame, valor});
    }
    // Covers an exam at price 12 with ExAdCoberto set and the other kind pairs at '0'. The exAd
    // argument sets the ExAd flag, which decides which kinds list the row in the last test.
    void cobre(int exame, const char* exAd = "0") {
        sessao->Banco().insertRow("CliCobEx",
                                  {"CodCli", "CodExame", "ExAd", "ExAdCoberto", "ExDe", "ExDeCoberto", "VlrExame"},
                                  {kEmpresa, exame, exAd, "1", "0", "0", 12.0});
    }
};

TEST_F(ExamesCobertos, ANewExamBelongsToEveryKindCoveredAtTheCatalogPrice) {
    // Kind 3 is the one labelled "Periódico", as the label check shows.
    abre(3, [&](registers::TFrmCliCobEx& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Exames Cobertos");
        EXPECT_EQ(f.LbExVovezedezir->text(), u("Periódico"));
        // With no rows yet there is nothing to delete, so Excluir starts disabled.
        EXPECT_FALSE(f.BtnExcluir->isEnabled());
        escolhe("ESPIRO");
        // Novo opens the search queued by escolhe, and the chosen exam becomes the only row.
        ui::press(f.BtnNovo);
        EXPECT_EQ(f.TbCliCobEx.RecordCount(), 1);
        EXPECT_EQ(f.TbCliCobEx["Exame"].AsString(), "ESPIROMETRIA");
        EXPECT_TRUE(f.BtnExcluir->isEnabled());
        // The catalog search lists exams only.
        EXPECT_EQ(sessao->Catalogos().TbExames.Filter(), "CodExame > '0'");
        ui::press(f.BtnOk);
    });
    // Closing the dialog leaves the company's transaction open; only fechaEmpresa ends it, here
    // with a commit.
    EXPECT_TRUE(emTransacao());
    fechaEmpresa(true);
    EXPECT_FALSE(emTransacao());
    // The stored row has price 30, not the 12 that cobre uses, and every kind and covered flag at
    // '0'.
    EXPECT_EQ(
        linhas("CliCobEx WHERE CodCli = ? AND CodExame = 7 AND VlrExame = 30 AND ExAd = '0' AND ExAdCoberto = '0' "
               "AND ExDe = '0' AND ExDeCoberto = '0' AND ExMF = '0' AND ExMFCoberto = '0' AND ExPe = '0' AND "
               "ExPeCoberto = '0' AND ExRT = '0' AND ExRTCoberto = '0'",
               {kEmpresa}),
        1);
}

// One planning case: the kind the dialog opens with, the planning column and value to seed, and
// the label expected in the refusal.
struct CasoPlanejamento {
    const char* nome;
    int tipo;
    const char* campo;  // null: the exam is not in the planning
    const char* valor;
    const char* rotulo;  // null: accepted
};

class Planejamento : public ExamesCobertos, public ::testing::WithParamInterface<CasoPlanejamento> {};

TEST_P(Planejamento, AnExamThePlanningDoesNotAskForTheKindIsRefused) {
    const CasoPlanejamento& c = GetParam();
    // Without a column, exam 7 has no PEREXAMP row at all.
    if (c.campo)
        planejado(7, c.campo, c.valor);
    abre(c.tipo, [&](registers::TFrmCliCobEx& f) {
        escolhe("ESPIRO");
        // The refusal is queued before Novo because it is shown during that press.
        if (c.rotulo)
            messages.expectInfo(u("SUPER, operação abortada. Informamos que este Exame não foi solicitado para ") +
                                u(c.rotulo) +
                                u(" dentro do Planejamento do PCMSO, a inclusão deve ser feita dentro planejamento. "
                                  "Caso tenha dúvidas consulte o administrador operacional ou o suporte do sistema."));
        ui::press(f.BtnNovo);
        ui::press(f.BtnOk);
    });
    // A refused exam leaves the company's table in browse and an accepted one in edit, so the
    // expected state follows the case.
    fechaEmpresa(true, c.rotulo ? db::dsBrowse : db::dsEdit);
    EXPECT_EQ(linhas("CliCobEx"), c.rotulo ? 0 : 1);
}

// Case names become the test names. For example, "PlannedForAnotherKindOnly" seeds Admissional =
// 'N' for kind 0 and expects the refusal naming "Admissional".
INSTANTIATE_TEST_SUITE_P(
    Casos, Planejamento,
    ::testing::Values(CasoPlanejamento{"NotPlanned", 0, nullptr, nullptr, nullptr},
                      CasoPlanejamento{"PlannedForTheKind", 0, "Admissional", "S", nullptr},
                      CasoPlanejamento{"PlannedForAnotherKindOnly", 0, "Admissional", "N", "Admissional"},
                      CasoPlanejamento{"TheKindsFlagLeftEmpty", 0, "Periodico", "S", nullptr},
                      CasoPlanejamento{"ChangeOfFunction", 2, "MudFuncao", "N", "Mudança de Função"},
                      CasoPlanejamento{"ReturnToWork", 4, "RetTrabalho", "N", "Exames do Retorno ao Trabalho"}),
    [](const auto& info) { return std::string(info.param.nome); });

// An exam the planning holds cannot be deleted here, whatever the kind; another one can, after the question.
TEST_F(ExamesCobertos, DeletingAPlannedExamIsRefused) {
    cobre(7);
    cobre(1);
    // Only exam 7 is planned, so exam 1 can be deleted.
    planejado(7, "Admissional", "N");
    abre(1, [&](registers::TFrmCliCobEx& f) {
        ASSERT_TRUE(f.TbCliCobEx.Locate("CodExame", {7}));
        // The confirmation is queued before the refusal: the planning check runs only after the
        // user answers yes.
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        messages.expectInfo(
            u("SUPER, operação abortada. Informamos que este Exame está dentro do Planejamento do PCMSO, "
              "a exclusão deve ser feita dentro planejamento. Caso tenha dúvidas consulte o "
              "administrador operacional ou o suporte do sistema."));
        ui::press(f.BtnExcluir);
        ASSERT_TRUE(f.TbCliCobEx.Locate("CodExame", {1}));
        // A "no" keeps both rows, as the count of 2 right after shows.
        messages.expectQuestion(false);
        ui::press(f.BtnExcluir);
        EXPECT_EQ(f.TbCliCobEx.RecordCount(), 2);
        messages.expectQuestion(true);
        ui::press(f.BtnExcluir);
        EXPECT_EQ(f.TbCliCobEx.RecordCount(), 1);
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CliCobEx"), 1);
    // The surviving row is exam 7, the planned one.
    EXPECT_EQ(linhas("CliCobEx WHERE CodExame = 7"), 1);
}

// The list shows the kind's rows; a row is added only by "Novo"; the price typed and the covered box ticked in
// the grid are kept on closing.
TEST_F(ExamesCobertos, TheKindsRowsOnlyNovoAddsAndClosingKeepsAnEditedValue) {
    // Exam 7 is stored with ExAd '1' and exam 1 with '0'. Kind 0 lists only exam 1, while kind 1
    // lists both.
    cobre(7, "1");
    cobre(1, "0");
    abre(0, [&](registers::TFrmCliCobEx& f) {
        EXPECT_EQ(f.TbCliCobEx.RecordCount(), 1);
        EXPECT_EQ(f.TbCliCobEx["CodExame"].AsInteger(), 1);
        // An Append that does not come from Novo aborts, so the grid cannot add rows by itself.
        EXPECT_THROW(f.TbCliCobEx.Append(), ui::Abort);
        // The price is typed with a comma as the decimal separator and is stored as 99.
        digitaNaGrade(*f.DBGridExames, "Valor", "99,00");
        digitaNaGrade(*f.DBGridExames, "Coberto", QVariant::fromValue(Qt::Checked));
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CliCobEx WHERE CodExame = 1 AND VlrExame = 99 AND ExAdCoberto = '0'"), 1);
    // Reopening in kind 1 shows both rows. Nothing is changed, so closing finds the table in
    // browse.
    abre(1, [&](registers::TFrmCliCobEx& f) {
        EXPECT_EQ(f.TbCliCobEx.RecordCount(), 2);
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true, db::dsBrowse);
}

}  // namespace

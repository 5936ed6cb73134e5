/*
 * Runs report forms through common::ExecutaRelatorio, which builds a form from a factory, previews
 * or prints it, and then releases it. The printer list, the print setup, the modal forms and the
 * messages are all fakes or scripts. FormTeste is the form each run builds: a two-row query, a
 * work table whose name it keeps, and, on request, a BeforePrint hook that throws. The Frame
 * fixture logs in as ANA, because every question the frame asks starts with the logged user's
 * name. Setup answers, questions and modal handlers must be queued before executa, since the run
 * consumes them. confereLiberado then checks that the run left nothing behind.
 */
#include <QApplication>
#include <QPushButton>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "PrincFixture.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "common/ExecutaRelatorio.h"
#include "common/FormRelatorio.h"

namespace {

// A report form with a dataset and a work table of its own, and pages enough to ask for a range.
class FormTeste : public common::FormRelatorio {
public:
    // Everything the frame needs is ready once the constructor ends: the query is opened before it
    // becomes DataSet, and the work table is created and opened.
    FormTeste(common::Sessao& s, bool falhaNaMontagem)
        : FormRelatorio(s), Consulta(Possui<db::Query>(&s.DBConecDBVesk)) {
        Title = QStringLiteral("Vesk - Teste");
        // Two rows (1 and 2), each through a detail band 200 high, give the two pages that the
        // print tests see as the setup's pageCount of 2.
        Consulta.SQL = {QStringLiteral("select 1 as Um union select 2")};
        Consulta.Open();
        DataSet = &Consulta;
        db::Table& trabalho = CriaTabelaTrabalho(QStringLiteral("P1_"));
        // The name is taken now, while the table exists, so the fixture can check after the form
        // is gone that the table was dropped.
        NomeTrabalho = NomeTabelaTrabalho(trabalho);
        trabalho.Open();
        auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 200);
        det.AddField(QStringLiteral("QRDBUm"), {0, 0, 100, 8}, Consulta, QStringLiteral("Um"));
        // The hook throws while the pages are laid out inside ExecutaRelatorio;
        // AnErrorWhileLayingOutStillReleasesTheForm expects that exception to reach the caller.
        if (falhaNaMontagem)
            BeforePrint = [](report::Report&) { throw std::runtime_error("falha na montagem"); };
    }
    db::Query& Consulta;
    QString NomeTrabalho;
};

class Frame : public PrincFixture {
protected:
    // User 7 is logged in as ANA, which gives the "ANA, ..." texts of every expected question and
    // notice.
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(7, "ANA", "", "S");
        logAs("ANA");
    }
    // Runs a form through the frame and reports what was left behind.
    void executa(common::Destino destino, bool falha = false, int copias = 0) {
        // The factory runs inside the frame, so the checks in it see the state while the form is
        // alive: its work table exists and a wait cursor is set.
        common::ExecutaRelatorio(*sessao, &printing, destino, [&] {
            auto f = std::make_unique<FormTeste>(*sessao, falha);
            // Copias 0 is the default, which the setup request then carries as 1 copy (see
            // SetupThenQuestionThenPages).
            f->Copias = copias;
            nome = f->NomeTrabalho;
            EXPECT_TRUE(sessao->Banco().tableExists(nome));
            EXPECT_NE(QApplication::overrideCursor(), nullptr);  // the wait cursor while it is made
            return f;
        });
    }
    // Called after executa returns or throws. A non-empty name proves the factory ran; the work
    // table must have been dropped, and no override cursor may remain.
    void confereLiberado() {
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_FALSE(sessao->Banco().tableExists(nome));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // Declared before setup and printing, because C++ builds members in declaration order and
    // printing takes both of them. The one printer, Laser, is also the default.
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
    QString nome;
};

// The modal handler closes the preview, so executa returns. The form must already be released at
// that point.
TEST_F(Frame, PreviewReturnsWhenClosedAndReleasesTheForm) {
    modal.expect("FrmPreview", [](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Teste");
        f.close();
    });
    executa(common::Destino::Visualizar);
    confereLiberado();
}

// The preview's "Imprimir" prints as the print buttons do: the setup with the form's copies, the question, then
// the pages; No prints nothing.
TEST_F(Frame, ThePreviewsPrintAsksAsThePrintButtonsDo) {
    // Both answers run in one fixture, so the job count is cumulative. No comes first and leaves 0
    // jobs; Yes then brings the total to 1.
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        setup.expect(report::ScriptedPrintSetup::accept());
        messages.expectQuestion(sim, "ANA, posso iniciar a impressão?");
        modal.expect("FrmPreview", [](ui::Form& f) {
            ui::press(static_cast<report::PreviewForm&>(f).BtnPrint);
            f.close();
        });
        // The form's 3 copies must reach the setup request that the preview's Imprimir button
        // makes.
        executa(common::Destino::Visualizar, false, 3);
        EXPECT_EQ(messages.pending(), 0);
        // Asserted first so that back() is never called on an empty list.
        ASSERT_FALSE(setup.requests().empty());
        EXPECT_EQ(setup.requests().back().copies, 3);
        EXPECT_EQ(int(printers.jobs().size()), sim ? 1 : 0);
        confereLiberado();
    }
}

// copias 0 stands for the form's default, which reaches the setup and the job as 1. trabalhos is
// the number of printer jobs expected, 0 or 1.
struct CasoImpressao {
    const char* nome;
    bool cancelaSetup;
    bool sim;
    int copias;
    int trabalhos;
};

class FramePrint : public Frame, public ::testing::WithParamInterface<CasoImpressao> {};

// The question follows the setup whatever was answered there; Cancel keeps the preset settings.
TEST_P(FramePrint, SetupThenQuestionThenPages) {
    const CasoImpressao& c = GetParam();
    if (c.cancelaSetup)
        setup.expect(report::ScriptedPrintSetup::cancel());
    else
        setup.expect(report::ScriptedPrintSetup::accept(0, 2, 2));
    messages.expectQuestion(c.sim, "ANA, posso iniciar a impressão?");
    executa(common::Destino::Imprimir, false, c.copias);
    ASSERT_EQ(setup.requests().size(), 1u);
    EXPECT_EQ(setup.requests()[0].pageCount, 2);
    // Worked: copias 3 gives 3; copias 0 gives 1.
    EXPECT_EQ(setup.requests()[0].copies, c.copias > 0 ? c.copias : 1);
    ASSERT_EQ(int(printers.jobs().size()), c.trabalhos);
    if (c.trabalhos) {
        EXPECT_EQ(printers.jobs()[0].fromPage, c.cancelaSetup ? 1 : 2);
        EXPECT_EQ(printers.jobs()[0].toPage, 2);
        EXPECT_EQ(printers.jobs()[0].copies, c.copias > 0 ? c.copias : 1);
        EXPECT_EQ(printers.jobs()[0].jobName, "Vesk - Teste");
    }
    confereLiberado();
}

// The cases' nome fields become the test names. Both cancel cases still ask the question, and only
// its answer decides whether a job is made.
INSTANTIATE_TEST_SUITE_P(Casos, FramePrint,
                         ::testing::Values(CasoImpressao{"Sim", false, true, 0, 1},
                                           CasoImpressao{"SimCopias", false, true, 3, 1},
                                           CasoImpressao{"Nao", false, false, 0, 0},
                                           CasoImpressao{"CancelaSim", true, true, 2, 1},
                                           CasoImpressao{"CancelaNao", true, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A range past the report's last page prints nothing, and the user is told so.
TEST_F(Frame, ARangeWithNoPageIsToldNotPrinted) {
    // The report has two pages, so the range 3 to 5 holds none. After Yes, the frame shows the
    // notice instead of making a job.
    setup.expect(report::ScriptedPrintSetup::accept(0, 3, 5));
    messages.expectQuestion(true, "ANA, posso iniciar a impressão?");
    messages.expectInfo(
        "ANA, informamos que nenhuma página do relatório está no intervalo escolhido. Nada foi impresso.");
    executa(common::Destino::Imprimir);
    EXPECT_TRUE(printers.jobs().empty());
    confereLiberado();
}

TEST_F(Frame, AnErrorWhileLayingOutStillReleasesTheForm) {
    // The exception leaves executa, yet confereLiberado must still find the table dropped and the
    // cursor restored.
    EXPECT_THROW(executa(common::Destino::Imprimir, true), std::runtime_error);
    confereLiberado();
    EXPECT_TRUE(printers.jobs().empty());
}

// Both previews are queued up front; each executa takes one and builds its own FormTeste through
// the factory.
TEST_F(Frame, ASecondPreviewStartsAFreshForm) {
    for (int i = 0; i < 2; ++i)
        modal.expect("FrmPreview", [](ui::Form& f) { f.close(); });
    executa(common::Destino::Visualizar);
    executa(common::Destino::Visualizar);
    confereLiberado();
}

}  // namespace

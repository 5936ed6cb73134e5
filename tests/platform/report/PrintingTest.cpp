/*
 * Exercises report::Printing over FakePrinters, which hold a Laser and a Matricial printer with
 * Laser as the default, and a scripted setup dialog. print asks the setup with a request preset
 * from the pages and the current printer, then sends the answer; printTo skips the setup, and send
 * takes a ready request. FakePrinters records each job with its PDF file, which pdfinfo and
 * pdftotext read back to count pages and find page footers. The suites cover ranges cut to the
 * job, a file refused on a full folder, and the error each failure must raise without a job.
 */
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "GalleryReport.h"
#include "PastaCheia.h"
#include "ReportTestSupport.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

using report::FakePrinters;
using report::PrintError;
using report::ScriptedPrintSetup;

namespace {

class Printing : public testing::Test {
protected:
    Printing() {
        gallery.addCompanies(120);
        pages = gallery.Prepare();
    }
    // Reads the "Pages:" count from pdfinfo's output, or -1 when that line is absent, so a missing
    // or unreadable file fails the page-count checks instead of passing them.
    int pdfPages(const QString& file) {
        const QString info = runTool("pdfinfo", {file});
        const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<os::Clock> clock = fixedClock();
    TQRListFormGaleria gallery{*clock};
    report::Pages pages;
    ScriptedReportUi ui;
    FakePrinters printers{dir.path(), {"Laser", "Matricial"}, "Laser"};
    report::Printing printing{printers, ui.setup};
};

TEST_F(Printing, TheSetupIsPresetAndItsCopiesAndRangeReachThePrinter) {
    ASSERT_EQ(pages.count(), 4);
    // accept(2, 2, 3) stands for two copies of pages 2 to 3, which reach the job as copies 2,
    // fromPage 2 and toPage 3.
    ui.setup.expect(ScriptedPrintSetup::accept(2, 2, 3));
    EXPECT_TRUE(printing.print(pages));
    // The setup is asked once, preset with the default printer, every installed printer, one copy,
    // the page count and the report's portrait orientation.
    ASSERT_EQ(ui.setup.requests().size(), 1u);
    const report::SetupRequest& asked = ui.setup.requests().front();
    EXPECT_EQ(asked.printer, "Laser");
    EXPECT_EQ(asked.printers, (QStringList{"Laser", "Matricial"}));
    EXPECT_EQ(asked.copies, 1);
    EXPECT_EQ(asked.pageCount, 4);
    EXPECT_EQ(asked.orientation, QPageLayout::Portrait);
    ASSERT_EQ(printers.jobs().size(), 1u);
    const FakePrinters::Job& job = printers.jobs().front();
    EXPECT_EQ(job.printer, "Laser");
    EXPECT_EQ(job.jobName, "Vesk - Galeria de Relatórios");
    EXPECT_EQ(job.copies, 2);
    EXPECT_EQ(job.fromPage, 2);
    EXPECT_EQ(job.toPage, 3);
    EXPECT_EQ(pdfPages(job.file), 4);  // a file cannot make copies: pages 2-3 twice
    EXPECT_TRUE(runTool("pdftotext", {job.file, "-"}).contains("Pag. 03"));
}

TEST_F(Printing, TheCurrentPrinterIsPresetAndAPrinterGoneFallsBackToTheDefault) {
    // The current printer is kept by name; once Matricial is removed it no longer counts, and the
    // default Laser takes its place.
    printing.setCurrentPrinter("Matricial");
    EXPECT_EQ(printing.currentPrinter(), "Matricial");
    printers.removePrinter("Matricial");
    EXPECT_EQ(printing.currentPrinter(), "Laser");
}

TEST_F(Printing, DirectPrintGoesToTheNamedPrinterWithoutTheSetup) {
    printing.printTo(pages, "Matricial", 3);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs().front().printer, "Matricial");
    EXPECT_EQ(printers.jobs().front().copies, 3);
    // Three copies of the four pages go into one file: 4 x 3 = 12 pages.
    EXPECT_EQ(pdfPages(printers.jobs().front().file), 12);
}

TEST_F(Printing, CancelOrNoPagePrintsNothing) {
    // A cancelled setup returns false; a Pages with no page returns false from print and sends
    // nothing from printTo, so no job at all is recorded.
    ui.setup.expect(ScriptedPrintSetup::cancel());
    EXPECT_FALSE(printing.print(pages));
    const report::Pages none;
    EXPECT_FALSE(printing.print(none));  // no setup shown
    printing.printTo(none, "Laser");
    EXPECT_TRUE(printers.jobs().empty());
}

TEST_F(Printing, WithNoPrinterASetupThatOffersAFileStillPrintsToTheFile) {
    printers.removePrinter("Laser");
    printers.removePrinter("Matricial");
    // With every printer gone, print still works when the setup offers a file and the answer names
    // one; all four pages reach it.
    ui.setup.offerFile = true;
    const QString file = dir.filePath("arquivo.pdf");
    ui.setup.expect(ScriptedPrintSetup::toFile(file));
    EXPECT_TRUE(printing.print(pages));
    EXPECT_EQ(pdfPages(file), 4);
}

// "Print to file" onto a folder whose disk is full: refused naming the folder, no file nor job; with room again
// the whole job is in the file.
TEST_F(Printing, AFileOnAFullDiskIsRefusedNamingTheFolderAndLeavesNoFile) {
    teste::PastaCheia pasta(dir.filePath("saida"));
    const QString file = dir.filePath("saida/arquivo.pdf");
    // Answers with an output file and a last page of 1, leaving the first page as preset, so a
    // successful print writes a one-page PDF.
    const ScriptedPrintSetup::Answer firstPage = [file](const report::SetupRequest& request) {
        report::PrintRequest answer;
        answer.outputFile = file;
        answer.toPage = 1;
        answer.jobName = request.jobName;
        return std::optional<report::PrintRequest>(answer);
    };
    ui.setup.expect(firstPage);
    // Enche runs after the answer is scripted and just before print; the error text is kept so it
    // can be checked after Libera.
    pasta.Enche();
    QString said;
    try {
        printing.print(pages);
    } catch (const PrintError& e) {
        said = QString::fromUtf8(e.what());
    }
    pasta.Libera();
    // The refusal is checked against the target file, with no file left in the folder and no
    // printer job recorded.
    EXPECT_TRUE(pasta.Recusa(said, file)) << said.toStdString();
    EXPECT_EQ(pasta.Arquivos(), QStringList{});
    EXPECT_TRUE(printers.jobs().empty());

    // The same answer after Libera must now succeed with one page, and arquivo.pdf must be the
    // only file in the folder.
    ui.setup.expect(firstPage);
    EXPECT_TRUE(printing.print(pages));
    EXPECT_EQ(pdfPages(file), 1);
    EXPECT_EQ(pasta.Arquivos(), QStringList{"arquivo.pdf"});
}

struct RangeCase {
    const char* name;
    int fromPage, toPage;  // as the setup answered, on a job of 4 pages
    bool printed;
    int sentFrom, sentTo;  // what reached the printer
};

class PrintRanges : public Printing, public testing::WithParamInterface<RangeCase> {};

TEST_P(PrintRanges, AreCutToThePagesOfTheJobAndARangeWithNoneIsNotPrinted) {
    ASSERT_EQ(pages.count(), 4);
    const RangeCase& c = GetParam();
    // The fixture's job has four pages, so a range is cut to 1..4: an end past 4 is lowered to 4,
    // while a start past 4 or a start after the end leaves nothing and print returns false.
    ui.setup.expect(ScriptedPrintSetup::accept(1, c.fromPage, c.toPage));
    EXPECT_EQ(printing.print(pages), c.printed);
    if (!c.printed) {
        EXPECT_TRUE(printers.jobs().empty());
        // The same answer sent on its own (the setup and the question apart) says so too.
        report::PrintRequest request = printing.preset(pages);
        request.fromPage = c.fromPage;
        request.toPage = c.toPage;
        EXPECT_FALSE(printing.send(pages, request));
        EXPECT_TRUE(printers.jobs().empty());
        return;
    }
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs().front().fromPage, c.sentFrom);
    EXPECT_EQ(printers.jobs().front().toPage, c.sentTo);
    // The file holds exactly the pages sent: 3..4 gives 2 pages once the end of 9 is cut.
    EXPECT_EQ(pdfPages(printers.jobs().front().file), c.sentTo - c.sentFrom + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintRanges,
                         testing::Values(RangeCase{"whole", 1, 4, true, 1, 4},
                                         RangeCase{"lastOnly", 4, 4, true, 4, 4},
                                         RangeCase{"endPastTheLast", 3, 9, true, 3, 4},
                                         RangeCase{"startPastTheLast", 5, 9, false, 0, 0},
                                         RangeCase{"farPastTheLast", 40, 40, false, 0, 0},
                                         RangeCase{"reversed", 3, 2, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PrintFailure {
    const char* name;
    std::function<void(FakePrinters&, report::Printing&, const report::Pages&)> act;
    QString message;
};

class PrintFailures : public Printing, public testing::WithParamInterface<PrintFailure> {};

// Each action must throw PrintError with the exact message and leave no recorded job.
TEST_P(PrintFailures, SayWhichPrinterAndNeverReportAJob) {
    try {
        GetParam().act(printers, printing, pages);
        FAIL() << "no error";
    } catch (const PrintError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), GetParam().message);
    }
    EXPECT_TRUE(printers.jobs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFailures,
    testing::Values(
        PrintFailure{"noneInstalled",
                     [](FakePrinters& p, report::Printing& printing, const report::Pages& pages) {
                         p.removePrinter("Laser");
                         p.removePrinter("Matricial");
                         printing.print(pages);  // the setup is not even shown
                     },
                     "Nenhuma impressora está instalada."},
        PrintFailure{"printerGone",
                     [](FakePrinters& p, report::Printing& printing, const report::Pages& pages) {
                         p.removePrinter("Matricial");
                         printing.printTo(pages, "Matricial");
                     },
                     "A impressora \"Matricial\" não está disponível."},
        PrintFailure{"jobFailed",
                     [](FakePrinters& p, report::Printing& printing, const report::Pages& pages) {
                         // failNextJob makes the fake printer fail the job that printTo starts,
                         // which must surface as the message naming Laser.
                         p.failNextJob = true;
                         printing.printTo(pages, "Laser");
                     },
                     "A impressão na impressora \"Laser\" falhou; nada foi impresso."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

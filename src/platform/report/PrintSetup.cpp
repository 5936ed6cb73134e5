/*
 * Answers the printer setup in two ways. DialogPrintSetup fills a QPrinter from the request, runs
 * Qt's print dialog on it and reads the chosen printer, file, copies and range back into a
 * PrintRequest. ScriptedPrintSetup keeps a queue of answer functions, records every request and
 * hands each one to the next queued answer. In both, Cancel is nullopt. A scripted setup reports
 * through its failure callback both a request with no answer queued and answers still queued when
 * it is destroyed.
 */
#include "platform/report/PrintSetup.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

std::optional<PrintRequest> DialogPrintSetup::ask(const SetupRequest& request) {
    // The QPrinter is built on the request's preset printer, so the dialog opens with that printer
    // selected.
    QPrinter printer(QPrinterInfo::printerInfo(request.printer), QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, request.copies));
    printer.setPageOrientation(request.orientation);
    printer.setDocName(request.jobName);
    printer.setFromTo(1, request.pageCount);
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(request.jobName);
    // With 0 pages the bounds are still 1..1, so the dialog's range limits never invert.
    dialog.setMinMax(1, std::max(1, request.pageCount));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintRequest answer;
    answer.printer = printer.printerName();
    // Only PDF output means "print to file" was chosen; otherwise outputFile stays empty, and that
    // empty name is what sends the job to a printer downstream.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        answer.outputFile = printer.outputFileName();
    answer.copies = printer.copyCount();
    answer.jobName = request.jobName;
    // When all pages are kept, fromPage and toPage keep PrintRequest's defaults of 1 and 0, and 0
    // is read downstream as the job's last page.
    if (printer.printRange() == QPrinter::PageRange) {
        answer.fromPage = printer.fromPage();
        answer.toPage = printer.toPage();
    }
    return answer;
}

ScriptedPrintSetup::~ScriptedPrintSetup() {
    if (!answers_.empty())
        fail_(QStringLiteral("%1 printer setup answer(s) left over").arg(answers_.size()));
}

ScriptedPrintSetup& ScriptedPrintSetup::expect(Answer answer) {
    answers_.push_back(std::move(answer));
    return *this;
}

ScriptedPrintSetup::Answer ScriptedPrintSetup::accept(int copies, int fromPage, int toPage, const QString& printer) {
    return [=](const SetupRequest& request) -> std::optional<PrintRequest> {
        PrintRequest answer;
        answer.printer = printer.isEmpty() ? request.printer : printer;
        // Zero or negative arguments keep the preset. For example, accept(0, 2) answers with the
        // preset printer and copies, pages 2 through request.pageCount.
        answer.copies = copies > 0 ? copies : request.copies;
        answer.fromPage = fromPage > 0 ? fromPage : 1;
        answer.toPage = toPage > 0 ? toPage : request.pageCount;
        answer.jobName = request.jobName;
        return answer;
    };
}

ScriptedPrintSetup::Answer ScriptedPrintSetup::toFile(const QString& fileName) {
    return [=](const SetupRequest& request) -> std::optional<PrintRequest> {
        PrintRequest answer;
        answer.outputFile = fileName;
        answer.copies = request.copies;
        // The printer stays empty and fromPage keeps its default of 1, so the answer is the whole
        // job to the file.
        answer.toPage = request.pageCount;
        answer.jobName = request.jobName;
        return answer;
    };
}

ScriptedPrintSetup::Answer ScriptedPrintSetup::cancel() {
    return [](const SetupRequest&) -> std::optional<PrintRequest> { return std::nullopt; };
}

std::optional<PrintRequest> ScriptedPrintSetup::ask(const SetupRequest& request) {
    // The request is recorded before the queue is checked, so requests() also lists the unexpected
    // ones.
    requests_.push_back(request);
    if (answers_.empty()) {
        fail_(QStringLiteral("unexpected printer setup for \"%1\"").arg(request.jobName));
        return std::nullopt;
    }
    // Answers are used first in, first out, each one only once.
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer(request);
}

}  // namespace report

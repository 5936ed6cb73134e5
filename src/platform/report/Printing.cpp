#include "platform/report/Printing.h"

#include <algorithm>

#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"

namespace report {

QString Printing::currentPrinter() const {
    if (!current_.isEmpty() && printers_.names().contains(current_))
        return current_;
    return printers_.defaultName();
}

bool Printing::print(const Pages& pages, int copies) {
    std::optional<PrintRequest> answer = setup(pages, copies);
    if (!answer)
        return false;
    return send(pages, *answer);
}

std::optional<PrintRequest> Printing::setup(const Pages& pages, int copies) {
    if (pages.count() == 0)
        return std::nullopt;  // an empty report (not printed if empty) has nothing to send
    SetupRequest request;
    request.printers = printers_.names();
    request.printer = currentPrinter();
    request.copies = std::max(1, copies);
    request.orientation = pages.orientation;
    request.pageCount = pages.count();
    request.jobName = pages.title;
    // With no printer the setup is still worth showing when it can print to a file.
    if (request.printers.isEmpty() && !setup_.offersFileOutput())
        throw PrintError(noPrinterMessage());
    return setup_.ask(request);
}

PrintRequest Printing::preset(const Pages& pages, int copies) const {
    PrintRequest request;
    request.printer = currentPrinter();
    request.copies = std::max(1, copies);
    request.fromPage = 1;
    request.toPage = pages.count();
    request.jobName = pages.title;
    return request;
}

bool Printing::send(const Pages& pages, PrintRequest request) {
    // A range typed or scripted past the end holds only the pages that exist; one with none of them is not
    // a job: no printer would print anything, and the caller must not take it as printed.
    request.fromPage = std::max(1, request.fromPage);
    if (request.toPage <= 0 || request.toPage > pages.count())
        request.toPage = pages.count();
    if (request.fromPage > request.toPage)
        return false;
    if (request.outputFile.isEmpty() && printers_.names().isEmpty())
        throw PrintError(noPrinterMessage());
    request.jobName = pages.title;
    printers_.print(pages, request);
    return true;
}

void Printing::printTo(const Pages& pages, const QString& printer, int copies) {
    if (pages.count() == 0)
        return;
    if (printers_.names().isEmpty())
        throw PrintError(noPrinterMessage());
    PrintRequest request;
    request.printer = printer.isEmpty() ? currentPrinter() : printer;
    request.copies = std::max(1, copies);
    request.jobName = pages.title;
    printers_.print(pages, request);
}

}  // namespace report

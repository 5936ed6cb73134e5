#include "platform/report/Printing.h"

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
    if (pages.count() == 0)
        return false;  // an empty report (not printed if empty) has nothing to send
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
    std::optional<PrintRequest> answer = setup_.ask(request);
    if (!answer)
        return false;
    if (answer->outputFile.isEmpty() && request.printers.isEmpty())
        throw PrintError(noPrinterMessage());
    answer->jobName = pages.title;
    printers_.print(pages, *answer);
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

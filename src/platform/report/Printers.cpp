/*
 * Sends laid-out pages to paper or to PDF. paintJob is the shared painter: it walks the requested
 * range, gives the device each page's own size and orientation before beginning or breaking the
 * page, and paints through one PagePainter. SystemPrinters resolves the Qt printer by name,
 * decides whether the queue or repainting makes the copies, and turns any refusal into PrintError.
 * FakePrinters writes each job to a PDF in a folder and records it. A request with an outputFile
 * goes through printToFile in both, which writes through os::WholeFile so the file is committed
 * whole or abandoned.
 */
#include "platform/report/Printers.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/os/ProgramPath.h"
#include "platform/os/WholeFile.h"
#include "platform/report/Pages.h"
#include "platform/report/Render.h"

namespace report {

QString noPrinterMessage() { return QStringLiteral("Nenhuma impressora está instalada."); }

QString printerGoneMessage(const QString& printer) {
    return QStringLiteral("A impressora \"%1\" não está disponível.").arg(printer);
}

QString printFailedMessage(const QString& printer) {
    return QStringLiteral("A impressão na impressora \"%1\" falhou; nada foi impresso.").arg(printer);
}

namespace {

QPageLayout printerLayoutFor(const QSizeF& sizeMm) {
    // QPageSize gets the portrait size and the orientation carries the swap: 297 x 210 mm becomes
    // a 210 x 297 page in landscape. A square page counts as portrait. FuzzyMatch lets a size
    // close to a standard one take that standard's id.
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The inclusive 0-based range of a request, checked against the job.
std::pair<int, int> rangeOf(const Pages& pages, int fromPage, int toPage) {
    // toPage of 0 or less means the last page, and anything past count is cut to count; fromPage
    // below 1 becomes 1. With 5 pages, 2..9 gives {1, 4}, while 7..0 gives {6, 4}, an empty range.
    const int last = toPage <= 0 ? pages.count() : std::min(toPage, pages.count());
    const int first = std::max(1, fromPage);
    return {first - 1, last - 1};
}

}  // namespace

bool paintJob(QPagedPaintDevice& device, int dotsPerInch, const Pages& pages, int fromPage, int toPage,
              int repeat) {
    const auto [first, last] = rangeOf(pages, fromPage, toPage);
    // An empty range paints nothing and still counts as success; the painter is never begun, so
    // the device gets no page.
    if (first > last)
        return true;
    QPainter painter;
    PagePainter pagePainter(pages);
    bool started = false;
    for (int copy = 0; copy < repeat; ++copy) {
        for (int i = first; i <= last; ++i) {
            // The layout is set before begin or newPage so that the page about to start uses this
            // page's paper.
            device.setPageLayout(printerLayoutFor(pages.page(i).sizeMm));
            if (!started) {
                // begin runs once, for the first page of the first copy; every later page and
                // every repeated copy goes through newPage.
                if (!painter.begin(&device))
                    return false;
                started = true;
            } else if (!device.newPage()) {
                return false;
            }
            // dotsPerInch / 25.4 is device pixels per mm; 1200 dpi gives about 47.24.
            pagePainter.paint(painter, i, dotsPerInch / 25.4);
        }
    }
    // The result of end is the job's result, so a device that fails while finishing still reports
    // false.
    return painter.end();
}

// ---- system printers ---------------------------------------------------------------------------------

QStringList SystemPrinters::names() const { return QPrinterInfo::availablePrinterNames(); }

QString SystemPrinters::defaultName() const { return QPrinterInfo::defaultPrinterName(); }

namespace {

// A PDF file chosen in the printer setup, whole or not at all: never a file cut short by a full disk.
void printToFile(const Pages& pages, const PrintRequest& request, int dotsPerInch) {
    try {
        os::WholeFile file(request.outputFile);
        {
            // The writer lives in its own scope, so it is destroyed before commit runs.
            QPdfWriter writer(&file.device());
            writer.setTitle(request.jobName);
            writer.setCreator(QStringLiteral("Vesk"));
            writer.setResolution(dotsPerInch);
            // A file cannot make copies: they are painted over again.
            if (!paintJob(writer, dotsPerInch, pages, request.fromPage, request.toPage, std::max(1, request.copies)))
                file.abandon(printFailedMessage(request.outputFile));
        }
        file.commit();
    } catch (const os::WholeFileError& e) {
        // The file error becomes PrintError with the same message, so callers catch one error
        // type.
        throw PrintError(e.message());
    }
}

}  // namespace

void SystemPrinters::print(const Pages& pages, const PrintRequest& request) {
    // A file chosen in the setup skips the printer lookup and is written at 1200 dpi.
    if (!request.outputFile.isEmpty()) {
        printToFile(pages, request, 1200);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    const QPrinterInfo info = QPrinterInfo::printerInfo(request.printer);
    // An empty name, or one Qt no longer knows, is thrown as a printer gone before any page is
    // painted.
    if (request.printer.isEmpty() || info.isNull())
        throw PrintError(printerGoneMessage(request.printer));
    printer.setPrinterName(info.printerName());
    // Full page puts the painter's origin at the paper's corner, as paintJob requires.
    printer.setFullPage(true);
    printer.setDocName(request.jobName);
    printer.setCopyCount(std::max(1, request.copies));
    // A queue that cannot make copies gets them painted over again.
    const bool deviceCopies = printer.supportsMultipleCopies();
    // With 3 copies on a queue without multiple-copy support, the device count goes back to 1 and
    // paintJob paints the range three times.
    const int repeat = deviceCopies ? 1 : std::max(1, request.copies);
    if (!deviceCopies)
        printer.setCopyCount(1);
    // Either a refused page or an Error state after the job counts as a failed print.
    if (!paintJob(printer, printer.resolution(), pages, request.fromPage, request.toPage, repeat)
        || printer.printerState() == QPrinter::Error)
        throw PrintError(printFailedMessage(request.printer));
}

// ---- fake printers -----------------------------------------------------------------------------------

FakePrinters::FakePrinters(QString folder, QStringList names, QString defaultName)
    : folder_(std::move(folder)), names_(std::move(names)), default_(std::move(defaultName)) {}

QString FakePrinters::defaultName() const {
    // A default that is not among the names falls back to the first name; with no names, value(0)
    // gives an empty string.
    if (names_.contains(default_))
        return default_;
    return names_.value(0);
}

void FakePrinters::print(const Pages& pages, const PrintRequest& request) {
    // An unknown printer throws before failNextJob is checked, so that flag stays armed for the
    // next job.
    if (request.outputFile.isEmpty() && !names_.contains(request.printer))
        throw PrintError(printerGoneMessage(request.printer));
    const QString target = request.outputFile.isEmpty() ? request.printer : request.outputFile;
    // failNextJob is one-shot: it is cleared before throwing, so the following job prints.
    if (failNextJob) {
        failNextJob = false;
        throw PrintError(printFailedMessage(target));
    }
    // Files are numbered by the job count plus one; with two jobs recorded, the next goes to
    // "<printer>-3.pdf", the printer name first passed through os::sanitizeComponent.
    const QString file = request.outputFile.isEmpty()
                             ? QDir(folder_).filePath(QStringLiteral("%1-%2.pdf")
                                                          .arg(os::sanitizeComponent(request.printer))
                                                          .arg(jobs_.size() + 1))
                             : request.outputFile;
    if (!request.outputFile.isEmpty()) {
        // A file chosen in the setup is written as the real printers write it.
        printToFile(pages, request, 600);
    } else {
        QPdfWriter writer(file);
        writer.setTitle(request.jobName);
        writer.setResolution(600);
        // Copies are always painted over again here, so the single PDF holds every copy.
        if (!paintJob(writer, 600, pages, request.fromPage, request.toPage, std::max(1, request.copies)))
            throw PrintError(printFailedMessage(target));
    }
    // Only jobs that painted are recorded, and each keeps the request's range as given, a toPage
    // of 0 included.
    jobs_.push_back(Job{request.printer, request.jobName, request.copies, request.fromPage, request.toPage, file});
}

}  // namespace report

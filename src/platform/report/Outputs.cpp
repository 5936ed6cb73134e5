/*
 * Writes prepared pages out as a PDF or a PNG and dumps them as text for tests. Both file writers
 * go through OutputFile, which wraps os::WholeFile: the file is opened first, written through
 * device(), then committed, or abandoned on a writer failure. Every os::WholeFileError raised on
 * the way reaches the caller as OutputError with the same message. savePdf sets each page's layout
 * before the page starts and paints it with PagePainter at the writer's resolution.
 */
#include "platform/report/Outputs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

#include "platform/os/WholeFile.h"
#include "platform/report/Pages.h"
#include "platform/report/Render.h"

namespace report {

namespace {

// Device units per inch of the PDF; paint receives kPdfDpi / 25.4, about 47.24 units per
// millimetre.
constexpr int kPdfDpi = 1200;

// QPageSize is given the portrait size and the orientation carries landscape: 297 x 210 mm becomes
// a 210 x 297 page in Landscape. FuzzyMatch lets a size close to a standard page be taken as that
// page. Margins are zero because the items are already placed from the page's top-left corner.
QPageLayout outputLayoutFor(const QSizeF& sizeMm) {
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The file as a writer's device, whole or not at all; its failures in the report's words.
class OutputFile {
public:
    // Opening goes through open() so that a failure to create the file reaches the caller as
    // OutputError, not os::WholeFileError.
    explicit OutputFile(const QString& fileName) : file_(open(fileName)) {}
    QIODevice& device() { return file_->device(); }
    // The written content replaces the target only here, so this must be called once all writing
    // is done.
    void commit() {
        try {
            file_->commit();
        } catch (const os::WholeFileError& e) {
            throw OutputError(e.message());
        }
    }
    // The writer failed: the disk's words when it refused a write, else `why`.
    [[noreturn]] void abandon(const QString& why) {
        // Any WholeFileError raised while abandoning is rethrown as OutputError with its message.
        try {
            file_->abandon(why);
        } catch (const os::WholeFileError& e) {
            throw OutputError(e.message());
        }
    }

private:
    static std::unique_ptr<os::WholeFile> open(const QString& fileName) {
        try {
            return std::make_unique<os::WholeFile>(fileName);
        } catch (const os::WholeFileError& e) {
            throw OutputError(e.message());
        }
    }
    std::unique_ptr<os::WholeFile> file_;
};

}  // namespace

void savePdf(const Pages& pages, const QString& fileName) {
    // Without a page the writer never starts and would leave an empty file that no reader opens.
    if (pages.count() == 0)
        throw OutputError(os::fileNotWrittenMessage(fileName, QStringLiteral("o relatório não tem páginas"), false));
    // The file is opened only after the empty check, so a job without pages touches nothing.
    OutputFile file(fileName);
    {
        // Writer and painter live in this inner block, so they are destroyed before commit and
        // nothing writes to the device after the file is committed.
        QPdfWriter writer(&file.device());
        writer.setTitle(pages.title);
        writer.setCreator(QStringLiteral("Vesk"));
        writer.setResolution(kPdfDpi);
        QPainter painter;
        PagePainter pagePainter(pages);
        QSizeF laidOut;
        for (int i = 0; i < pages.count(); ++i) {
            // A page takes the layout of the one before unless its size differs.
            const QSizeF size = pages.page(i).sizeMm;
            if (i == 0 || size != laidOut) {
                // setPageLayout before newPage makes the layout apply to the page about to start.
                // For page 0 it runs before begin, so the first page already has it.
                writer.setPageLayout(outputLayoutFor(size));
                laidOut = size;
            }
            if (i == 0) {
                // The painter begins once, on the first page; later pages are started with newPage
                // on the same painter.
                if (!painter.begin(&writer))
                    file.abandon(QStringLiteral("falha ao iniciar o PDF"));
            } else {
                writer.newPage();
            }
            // The scale is device units per millimetre at kPdfDpi, matching the resolution set on
            // the writer.
            pagePainter.paint(painter, i, kPdfDpi / 25.4);
        }
        // Ending the painter finishes the PDF; a painter that never began is not ended.
        if (painter.isActive() && !painter.end())
            file.abandon(QStringLiteral("falha ao terminar o PDF"));
    }
    file.commit();
}

void savePng(const Pages& pages, int index, const QString& fileName, double dpi) {
    // The page is rendered before the output file is opened.
    const QImage image = renderPage(pages, index, dpi);
    OutputFile file(fileName);
    // QImage::save writes into the WholeFile's device; a false return abandons the file.
    if (!image.save(&file.device(), "PNG"))
        file.abandon(QStringLiteral("falha ao gravar a imagem"));
    file.commit();
}

QString dumpPages(const Pages& pages) {
    QString out;
    // Millimetres to whole tenths: 12.34 mm gives "123" and 210 mm gives "2100".
    auto tenths = [](float mm) { return QString::number(qRound(mm * 10.0)); };
    for (int p = 0; p < pages.count(); ++p) {
        const Page page = pages.page(p);
        // For an A4 first page the header line reads "page 1 2100x2970".
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(tenths(static_cast<float>(page.sizeMm.width())),
                                                               tenths(static_cast<float>(page.sizeMm.height())));
        for (const Item& item : page.items) {
            QString kind, font = QStringLiteral("-"), text;
            switch (item.kind) {
            case ItemKind::Text: {
                kind = QStringLiteral("text");
                const TextFont& f = pages.font(item.font);
                // Family and size, then b, i and u for each style that is set: Arial at 10 points,
                // bold and underlined, gives "Arial/10bu".
                font = QStringLiteral("%1/%2%3%4%5").arg(f.family, QString::number(f.pointSize),
                                                        f.bold ? QStringLiteral("b") : QString(),
                                                        f.italic ? QStringLiteral("i") : QString(),
                                                        f.underline ? QStringLiteral("u") : QString());
                // Left alignment is 0 and adds no prefix; center or right comes first, then "clip
                // " when set, then the quoted text.
                const int align = item.flags & ItemFlag::AlignMask;
                text = (align == ItemFlag::AlignCenter ? QStringLiteral("center ")
                        : align == ItemFlag::AlignRight ? QStringLiteral("right ")
                                                        : QString())
                       + (item.flags & ItemFlag::Clip ? QStringLiteral("clip ") : QString()) + QLatin1Char('"')
                       + page.text(item) + QLatin1Char('"');
                break;
            }
            case ItemKind::Fill: kind = QStringLiteral("fill"); break;
            case ItemKind::Frame:
                kind = QStringLiteral("frame");
                // Drawn sides are listed in L, T, R, B order, then the pen in tenths: all sides at
                // 0.3 mm gives "LTRB pen 3".
                text = QString(item.flags & ItemFlag::SideLeft ? QStringLiteral("L") : QString())
                       + (item.flags & ItemFlag::SideTop ? QStringLiteral("T") : QString())
                       + (item.flags & ItemFlag::SideRight ? QStringLiteral("R") : QString())
                       + (item.flags & ItemFlag::SideBottom ? QStringLiteral("B") : QString())
                       + QStringLiteral(" pen ") + tenths(item.pen);
                break;
            case ItemKind::Line:
                kind = QStringLiteral("line");
                text = QStringLiteral("pen ") + tenths(item.pen);
                break;
            case ItemKind::Picture: {
                kind = QStringLiteral("picture");
                // The picture's id, the stored image's pixel size, then kept or stretched by
                // KeepAspect, e.g. "#0 640x480 kept".
                const QImage& image = pages.picture(item.ref);
                text = QStringLiteral("#%1 %2x%3%4").arg(item.ref).arg(image.width()).arg(image.height())
                           .arg(item.flags & ItemFlag::KeepAspect ? QStringLiteral(" kept") : QStringLiteral(" stretched"));
                break;
            }
            case ItemKind::Painted: kind = QStringLiteral("painted"); break;
            }
            // Pictures and painted items print "-" for colour; the others print QColor::name(),
            // which is #rrggbb without alpha.
            const QString color = item.kind == ItemKind::Picture || item.kind == ItemKind::Painted
                                      ? QStringLiteral("-")
                                      : QColor::fromRgba(item.color).name();
            // One line per item, e.g. "1 text 200 150 500 45 Arial/10 #000000 "Total"".
            out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                       .arg(p + 1)
                       .arg(kind, tenths(item.x), tenths(item.y), tenths(item.w), tenths(item.h), font, color, text);
        }
    }
    return out;
}

}  // namespace report

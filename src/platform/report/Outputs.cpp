#include "platform/report/Outputs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/report/Pages.h"
#include "platform/report/Render.h"

namespace report {

namespace {

constexpr int kPdfDpi = 1200;

QString cannotWrite(const QString& fileName, const QString& why) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, why);
}

QPageLayout outputLayoutFor(const QSizeF& sizeMm) {
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void commit(QSaveFile& file, const QString& fileName) {
    if (!file.commit())
        throw OutputError(cannotWrite(fileName, file.errorString()));
}

}  // namespace

void savePdf(const Pages& pages, const QString& fileName) {
    // Without a page the writer never starts and would leave an empty file that no reader opens.
    if (pages.count() == 0)
        throw OutputError(cannotWrite(fileName, QStringLiteral("o relatório não tem páginas")));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError(cannotWrite(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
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
                writer.setPageLayout(outputLayoutFor(size));
                laidOut = size;
            }
            if (i == 0) {
                if (!painter.begin(&writer))
                    throw OutputError(cannotWrite(fileName, QStringLiteral("falha ao iniciar o PDF")));
            } else {
                writer.newPage();
            }
            pagePainter.paint(painter, i, kPdfDpi / 25.4);
        }
        if (painter.isActive() && !painter.end())
            throw OutputError(cannotWrite(fileName, QStringLiteral("falha ao terminar o PDF")));
    }
    commit(file, fileName);
}

void savePng(const Pages& pages, int index, const QString& fileName, double dpi) {
    const QImage image = renderPage(pages, index, dpi);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError(cannotWrite(fileName, file.errorString()));
    if (!image.save(&file, "PNG"))
        throw OutputError(cannotWrite(fileName, file.errorString()));
    commit(file, fileName);
}

QString dumpPages(const Pages& pages) {
    QString out;
    auto tenths = [](float mm) { return QString::number(qRound(mm * 10.0)); };
    for (int p = 0; p < pages.count(); ++p) {
        const Page page = pages.page(p);
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(tenths(static_cast<float>(page.sizeMm.width())),
                                                               tenths(static_cast<float>(page.sizeMm.height())));
        for (const Item& item : page.items) {
            QString kind, font = QStringLiteral("-"), text;
            switch (item.kind) {
            case ItemKind::Text: {
                kind = QStringLiteral("text");
                const TextFont& f = pages.font(item.font);
                font = QStringLiteral("%1/%2%3%4%5").arg(f.family, QString::number(f.pointSize),
                                                        f.bold ? QStringLiteral("b") : QString(),
                                                        f.italic ? QStringLiteral("i") : QString(),
                                                        f.underline ? QStringLiteral("u") : QString());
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
                const QImage& image = pages.picture(item.ref);
                text = QStringLiteral("#%1 %2x%3%4").arg(item.ref).arg(image.width()).arg(image.height())
                           .arg(item.flags & ItemFlag::KeepAspect ? QStringLiteral(" kept") : QStringLiteral(" stretched"));
                break;
            }
            case ItemKind::Painted: kind = QStringLiteral("painted"); break;
            }
            const QString color = item.kind == ItemKind::Picture || item.kind == ItemKind::Painted
                                      ? QStringLiteral("-")
                                      : QColor::fromRgba(item.color).name();
            out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                       .arg(p + 1)
                       .arg(kind, tenths(item.x), tenths(item.y), tenths(item.w), tenths(item.h), font, color, text);
        }
    }
    return out;
}

}  // namespace report

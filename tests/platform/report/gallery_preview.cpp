// Opens the gallery report in the real preview, with the system's printers and print dialog, for trying the
// preview by hand (or under Xvfb): report_gallery_preview [documents folder] [extra companies]
#include <QApplication>
#include <QDir>

#include "GalleryReport.h"
#include "platform/os/Clock.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString documents = args.value(1, QDir::tempPath());
    os::Clock clock;
    TQRListFormGaleria gallery(clock);
    gallery.addCompanies(args.value(2, QStringLiteral("120")).toInt());
    const report::Pages pages = gallery.Prepare();
    ui::MessageBoxes messages;
    ui::Context context{messages};
    report::SystemPrinters printers;
    report::DialogPrintSetup setup;
    report::Printing printing(printers, setup);
    report::preview(context, pages, &printing, documents);
    return 0;
}

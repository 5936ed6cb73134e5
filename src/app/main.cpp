#include <QApplication>
#include <QLocale>

#include "shell/UPrinc.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8("Vesk® 2008 Gestão Vovezedezir"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TFrmPrinc w;
    w.show();
    return app.exec();
}

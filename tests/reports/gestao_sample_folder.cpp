// Fills a data folder (made by a first start of the program) with the management reports' companies, for
// walking the chooser's management reports and the company form's reports page in the real program (by hand or
// under Xvfb): companies 20-23 with billing days, contract kinds, employees, exams, leaves and attendances of
// February 2026, an engineering firm per employee (30) and one of a closed value (31).
#include <QApplication>
#include <QDir>

#include "ReportsDados.h"
#include "common/Sessao.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    const QString dados = app.arguments().at(1);
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    // The program folder of the build (its installed defaults hold the protected tables' passwords).
    os::Folders folders{QCoreApplication::applicationDirPath() + "/../../src/app/", dados + "/", dados + "/../docs/"};
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    relatorios_teste::PreencheListas(sessao.Banco());
    relatorios_teste::PreencheGestao(sessao.Banco());
    return 0;
}

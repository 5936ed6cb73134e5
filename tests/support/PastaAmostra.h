#pragma once

// The main() of a sample-folder program: opens the data folder named on its command line (made by a first start
// of the program) with the build's program folder (its installed defaults hold the protected tables' passwords)
// and hands the session to `preenche`. Exit code 2 without a folder.
#include <QApplication>
#include <QDir>

#include <functional>

#include "common/Sessao.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "programa/ProgramSchema.h"

inline int PreenchePastaAmostra(int argc, char** argv, const std::function<void(common::Sessao&)>& preenche) {
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    const QString dados = app.arguments().at(1);
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    os::Folders folders{QCoreApplication::applicationDirPath() + "/../../src/app/", dados + "/", dados + "/../docs/"};
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    preenche(sessao);
    return 0;
}

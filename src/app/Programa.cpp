// The program's run: one copy per workstation and user, the pt_BR locale for everything the program
// formats, then the main window, its start-up and login, and the event loop.
#include "Programa.h"

#include "AtualizacaoDaPasta.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <exception>
#include <functional>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/FolderCheck.h"
#include "platform/os/Folders.h"
#include "platform/os/ScriptedAnswers.h"
#include "platform/os/Settings.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/Clock.h"
#include "platform/ui/ArrowKeys.h"
#include "platform/ui/BringForward.h"
#include "platform/ui/Context.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/WindowTitles.h"
#include "shell/UAbertur.h"
#include "shell/UPrinc.h"

namespace {

// Test seams for whole-process tests, inert unless the variables are set:
// VESK_EVENT_LOG names a file that gets a line "started" once the main window shows and "activated"
// whenever a later copy asks this one to come forward; VESK_QUIT_AFTER_MS closes the main window
// after that many milliseconds. Message boxes follow os::ScriptedAnswers.
void logEvent(const QString& event) {
    if (!qEnvironmentVariableIsEmpty("VESK_EVENT_LOG"))
        os::appendLine(qEnvironmentVariable("VESK_EVENT_LOG"), event);
}

void showError(const QString& title, const QString& text) {
    if (auto script = os::ScriptedAnswers::fromEnvironment()) {
        os::ScriptedAnswers::logBox("Critical", title, text);
        script->next(); // the box has a single button; its answer is taken and not needed
        return;
    }
    QMessageBox::critical(nullptr, title, text);
}

} // namespace

int ExecutaPrograma(QApplication& app, ui::Messages& messages, ui::ModalDriver* modal) {
    const QString title = QString::fromUtf8("Vesk® 2008 Gestão Vovezedezir");
    // The program's name without Qt adding it to every window's title: captions stand as written.
    ui::useProgramName(title);
    // Numbers and dates are formatted the Brazilian way whatever the machine's locale, and Qt's own texts
    // (buttons, edit menus) are Brazilian Portuguese too when Qt's translations are installed.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::installQtTranslations(app);

    os::SingleInstance instance(os::Settings::defaultConfigFolder());
    if (!instance.tryBecomePrimary()) {
        showError(QString(), QString::fromUtf8("O sistema VeSk já está em execução!"));
        instance.requestActivation();
        return 0;
    }

    os::Folders folders;
    try {
        // A fresh machine gets its default folders recorded and created here, before any form.
        os::Settings settings(os::Settings::defaultPath());
        settings.recordDefaults();
        // A data folder that cannot be used is named with what is wrong with it before anything is made.
        const QString dataFolder = settings.dataFolder();
        db::checkDataFolder(dataFolder, QDir(dataFolder).filePath(db::Database::FileName));
        folders = os::Folders::fromSettings(settings);
    } catch (const std::exception& e) {
        showError(QString(), QString::fromStdString(e.what()));
        logEvent("ended before login");
        return 1;
    }

    ui::Context context{messages, modal};
    os::Clock clock;
    ui::installArrowKeyNavigation(app);

    // The splash is on screen before the main window starts opening the data folder, which may take a
    // while on a first start or an upgrade; it goes away once the window exists.
    auto splash = std::make_unique<TFrmAbertura>(folders.programFolder);
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    logEvent("splash");

    // A step before the login whose failure ends the run: its message shown, the splash gone, the exit status
    // returned. The data folder could not be opened or brought up to date, or the server went away meanwhile.
    const auto antesDoLogin = [&](const std::function<void()>& passo) -> std::optional<int> {
        try {
            passo();
            return std::nullopt;
        } catch (const std::exception& e) {
            splash.reset();
            messages.error(QString(), QString::fromStdString(e.what()));
            logEvent("ended before login");
            return 1;
        } catch (const db::ConnectionLost& e) {
            splash.reset();
            messages.error(QString(), e.message());
            logEvent("connection lost");
            return ui::kConnectionLostExit;
        }
    };

    // An older folder is brought up to date first, with the splash saying so and painted all along.
    bool atualizada = false;
    if (const auto fim = antesDoLogin([&] { atualizada = AtualizaPastaDeDados(*splash, folders, logEvent); }))
        return *fim;
    if (!atualizada) {
        splash.reset();  // the user chose to end rather than wait for older programs to close
        logEvent("ended before login");
        return 0;
    }

    std::unique_ptr<TFrmPrinc> w;
    if (const auto fim = antesDoLogin([&] { w = std::make_unique<TFrmPrinc>(context, clock, folders); }))
        return *fim;
    splash.reset();
    QObject::connect(&instance, &os::SingleInstance::activateRequested, w.get(), [&w] {
        ui::bringForward(*w);  // maximised as it was, not restored to its normal size
        logEvent("activated");
    });
    w->showMaximized();
    logEvent("started");
    // The start-up runs once the window is on screen; a failed check or a cancelled login ends the program.
    QTimer::singleShot(0, w.get(), [&w] {
        if (!w->FormShow()) {
            // A session lost on the way has already left the event loop with its own status.
            if (ui::sessionLost())
                return;
            logEvent("ended before login");
            QCoreApplication::exit(w->FalhaNaPastaDeDados() ? 1 : 0);
            return;
        }
        logEvent("logged in");
    });

    bool ok = false;
    const int quitAfterMs = qEnvironmentVariableIntValue("VESK_QUIT_AFTER_MS", &ok);
    if (ok && quitAfterMs >= 0)
        QTimer::singleShot(quitAfterMs, w.get(), &QWidget::close);

    const int status = app.exec();
    // A lost server connection left the event loop after its message: the window closes without asking or
    // saving anything, since nothing may be written under the ended session.
    if (status == ui::kConnectionLostExit)
        logEvent("connection lost");
    return status;
}

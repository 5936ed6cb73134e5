#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <exception>

#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Messages.h"

namespace ui {

namespace {

// The error box itself must never throw out of the boundary (a scripted responder may complain).
void showError(Messages& messages, const QString& text) {
    try {
        messages.error(QGuiApplication::applicationDisplayName(), text);
    } catch (...) {
        qCritical("error box failed while reporting: %s", qPrintable(text));
    }
}

// A lost server connection ends the session: its work was discarded and nothing may be written under it
// again, so after its one box the program leaves every event loop (modal ones too) and ends with
// kConnectionLostExit. Handlers still running after that meet the same error and say nothing more.
void endSession(Messages& messages, const db::EngineError& e) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->property("vesk.sessionLost").toBool())
        return;
    if (app)
        app->setProperty("vesk.sessionLost", true);
    showError(messages, e.message());
    QCoreApplication::exit(kConnectionLostExit);
}

}  // namespace

bool guard(QWidget* /*owner*/, Messages& messages, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Abort&) {
    } catch (const db::EngineError& e) {
        if (e.kind() == db::EngineError::Kind::ConnectionLost)
            endSession(messages, e);
        else
            showError(messages, e.message());
    } catch (const std::exception& e) {
        showError(messages, QString::fromUtf8(e.what()));
    } catch (...) {
        showError(messages, QStringLiteral("Erro desconhecido."));
    }
    return false;
}

}  // namespace ui

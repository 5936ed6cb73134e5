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

const char* const kSessionLost = "vesk.sessionLost";

}  // namespace

// The mark lives on the application object, the one thing every event loop of the run shares.
bool sessionLost() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kSessionLost).toBool();
}

// A lost server connection ends the session: its work was discarded and nothing may be written under it
// again, so after its one box the program leaves every event loop and ends with kConnectionLostExit.
void endLostSession(Messages& messages, const QString& message) {
    if (sessionLost())
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kSessionLost, true);
    showError(messages, message);
    QCoreApplication::exit(kConnectionLostExit);
}

bool guard(QWidget* /*owner*/, Messages& messages, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Abort&) {
    } catch (const db::ConnectionLost& e) {
        endLostSession(messages, e.message());
    } catch (const db::EngineError& e) {
        showError(messages, e.message());
    } catch (const std::exception& e) {
        showError(messages, QString::fromUtf8(e.what()));
    } catch (...) {
        showError(messages, QStringLiteral("Erro desconhecido."));
    }
    return false;
}

}  // namespace ui

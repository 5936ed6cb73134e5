#include "platform/ui/Guard.h"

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

}  // namespace

bool guard(QWidget* /*owner*/, Messages& messages, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Abort&) {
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

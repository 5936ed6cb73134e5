#pragma once

#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace ui {

class Messages;

// The program's exit status after its server connection was lost.
inline constexpr int kConnectionLostExit = 3;

// Runs one event handler the way the application's event boundary should: ui::Abort ends it quietly,
// db::EngineError and any other exception show their message in one error box and end it. Nothing
// escapes into Qt's event loop. A lost server connection (db::ConnectionLost) ends the program too, through
// endLostSession. Returns true when the handler ran to its end.
bool guard(QWidget* owner, Messages& messages, const std::function<void()>& handler);

// The end of a session whose server connection was lost: its message once, then every event loop (modal
// ones too) is left with kConnectionLostExit. Later calls, and handlers still running, say nothing more.
void endLostSession(Messages& messages, const QString& message);

// Whether the running application's session has ended that way.
bool sessionLost();

// Connects a signal to a handler that runs through the guard; the signal's arguments are passed on
// when the handler takes them. The connection lives as long as `owner`.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QWidget* owner, Messages& messages,
                                       Handler handler) {
    return QObject::connect(sender, signal, owner, [owner, &messages, handler](auto&&... args) {
        guard(owner, messages, [&] {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    });
}

}  // namespace ui

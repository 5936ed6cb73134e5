#pragma once

namespace ui {

class Messages;
class ModalDriver;

// What every form needs from the application: the message service and, in tests, the driver that
// takes modal forms instead of exec(). The main window owns the objects and passes this down.
struct Context {
    Messages& messages;
    ModalDriver* modal = nullptr;
};

}  // namespace ui

#pragma once

#include "platform/ui/OpenForms.h"

namespace ui {

class Messages;
class ModalDriver;

// What every form needs from the application: the message service, in tests the driver that takes modal
// forms instead of exec(), and the registry of the forms open now. Whoever makes the context (main(), a
// test) owns it and passes it down.
struct Context {
    Messages& messages;
    ModalDriver* modal = nullptr;
    OpenForms forms{};
};

}  // namespace ui

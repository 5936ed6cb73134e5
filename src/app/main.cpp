// Program entry. The program takes no arguments; the message boxes and modal forms are real unless the
// whole-program test variables script them (docs/architecture.md, "How a test is written").
#include <QApplication>

#include <memory>

#include "AvisosNoLog.h"
#include "Programa.h"
#include "ScriptedForms.h"
#include "platform/os/Memory.h"
#include "platform/ui/AnswerFileMessages.h"

int main(int argc, char** argv) {
    os::KeepLargeBuffers();
    QApplication app(argc, argv);
    EnviaAvisosAoLog();
    const std::unique_ptr<ui::Messages> messages = ui::makeMessages();
    const std::unique_ptr<ScriptedForms> scriptedForms = ScriptedForms::fromEnvironment();
    return ExecutaPrograma(app, *messages, scriptedForms.get());
}

#pragma once

class QApplication;

namespace ui {
class Messages;
class ModalDriver;
}  // namespace ui

// The whole run of the program once its QApplication exists: one copy per user, the settings and the data
// folder's check, the splash, the main window with its start-up and login, then the event loop. `messages`
// speaks to the user and `modal` (may be null: forms run for real) drives the modal forms. Returns the exit
// status: 0, 1 for a data folder that cannot be used, ui::kConnectionLostExit after a lost server connection.
int ExecutaPrograma(QApplication& app, ui::Messages& messages, ui::ModalDriver* modal);

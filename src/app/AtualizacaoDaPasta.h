#pragma once

#include <functional>

class TFrmAbertura;

namespace os {
struct Folders;
}

// An older data folder, or the server's database the settings name, is brought up to date before the main window
// opens it: it is opened with the program's schema on a thread of its own, while the splash, painted all along, says
// what is happening (the tables made again of how many, a wait for another workstation's upgrade, or the workstations
// of an earlier version that hold it open; either wait with "Encerrar"). Then the billing titles an earlier program left
// are read, once, before any session can bill them (finance::LeCobrancasAnteriores), the splash saying how far the
// reading has gone, or naming the workstation whose reading the start waits for (with "Encerrar"). On data already up
// to date and read it costs one quick open; a server's tables are never made again. `evento` receives a line for the
// whole-program tests' log ("waiting for an upgrade", "waiting for: ...", "upgrading", "upgrade paused", "upgraded",
// "waiting for a reading: ...", "reading", "reading paused", "read").
// Rethrows the open's error (nothing was changed by the step that failed); false when the user gave up waiting.
bool AtualizaPastaDeDados(TFrmAbertura& abertura, const os::Folders& pastas,
                          const std::function<void(const QString&)>& evento);

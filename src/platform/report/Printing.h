#pragma once

#include <QString>

#include <optional>

#include "platform/report/Printers.h"

namespace report {

class Pages;
class PrintSetupUi;

// The program's printing: its printers, its printer setup, and the current printer (the system default
// until the user picks one for the run). The main window owns it and hands it to whoever prints.
class Printing {
public:
    Printing(Printers& printers, PrintSetupUi& setup) : printers_(printers), setup_(setup) {}

    Printers& printers() const { return printers_; }
    // The chosen printer while it is installed, else the system default; empty when there is none.
    QString currentPrinter() const;
    void setCurrentPrinter(const QString& name) { current_ = name; }

    // The printer setup (current printer, `copies`, the pages' orientation, range 1..N), then the chosen
    // pages. False when nothing was printed: the setup cancelled, no page, or a range with no page of the
    // job in it. Throws PrintError (no printer, printer gone, failed job).
    bool print(const Pages& pages, int copies = 1);
    // The two halves of print, for callers that ask something between them: the printer setup's answer
    // (nullopt on Cancel or no page), and the request the setup opens with (current printer, all pages).
    std::optional<PrintRequest> setup(const Pages& pages, int copies = 1);
    PrintRequest preset(const Pages& pages, int copies = 1) const;
    // Sends the pages as the request says, its range cut to the pages the job has (0 as the last page
    // means the job's last). False, and nothing sent, when no page is left in the range. Throws PrintError.
    bool send(const Pages& pages, PrintRequest request);
    // Straight to a named printer (an empty name: the current one), without the setup.
    void printTo(const Pages& pages, const QString& printer, int copies = 1);

private:
    Printers& printers_;
    PrintSetupUi& setup_;
    QString current_;
};

}  // namespace report

#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/report/Printers.h"

class QWidget;

namespace report {

// What the printer setup is opened with: the printer preset, copies, the report's orientation (the laid-out
// pages keep theirs whatever is chosen) and the range 1..pageCount.
struct SetupRequest {
    QStringList printers;
    QString printer;
    int copies = 1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pageCount = 0;
    QString jobName;
};

// The printer setup, reached through a seam like the message boxes: the program shows Qt's print dialog,
// tests and scripted runs answer it. No answer (nullopt) is Cancel.
class PrintSetupUi {
public:
    virtual ~PrintSetupUi() = default;
    virtual std::optional<PrintRequest> ask(const SetupRequest& request) = 0;
    // True when the setup can send the job to a file, so it is worth showing with no printer installed.
    virtual bool offersFileOutput() const { return false; }
};

// Qt's print dialog over the system printers: printer, copies, range, print to file.
class DialogPrintSetup : public PrintSetupUi {
public:
    explicit DialogPrintSetup(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<PrintRequest> ask(const SetupRequest& request) override;
    bool offersFileOutput() const override { return true; }

private:
    QWidget* parent_;
};

// Scripted answers, in order; each sees the request. A setup nobody expected, or answers left over at
// destruction, are reported through `fail` and answered Cancel.
class ScriptedPrintSetup : public PrintSetupUi {
public:
    using Answer = std::function<std::optional<PrintRequest>(const SetupRequest&)>;
    using Failure = std::function<void(const QString&)>;
    explicit ScriptedPrintSetup(Failure fail) : fail_(std::move(fail)) {}
    ~ScriptedPrintSetup() override;
    ScriptedPrintSetup(const ScriptedPrintSetup&) = delete;
    ScriptedPrintSetup& operator=(const ScriptedPrintSetup&) = delete;

    ScriptedPrintSetup& expect(Answer answer);
    // The common answers: the preset as it is, changed copies or range, Cancel.
    static Answer accept(int copies = 0, int fromPage = 0, int toPage = 0, const QString& printer = {});
    static Answer cancel();
    static Answer toFile(const QString& fileName);

    std::optional<PrintRequest> ask(const SetupRequest& request) override;
    bool offersFileOutput() const override { return offerFile; }
    const std::vector<SetupRequest>& requests() const { return requests_; }
    bool offerFile = false;  // answers as a dialog with "print to file" does

private:
    Failure fail_;
    std::deque<Answer> answers_;
    std::vector<SetupRequest> requests_;
};

}  // namespace report

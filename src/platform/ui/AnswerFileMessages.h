#pragma once

#include <memory>

#include "platform/os/ScriptedAnswers.h"
#include "platform/ui/Messages.h"

namespace ui {

// Boxes answered from the file named by VESK_SCRIPTED_ANSWERS, for tests that run the whole program:
// each box takes the next answer ("Yes" answers a question; anything else, or an exhausted script,
// is No) and is logged to VESK_BOX_LOG when that is set. No window is ever shown.
class AnswerFileMessages : public Messages {
public:
    explicit AnswerFileMessages(os::ScriptedAnswers answers);

    void info(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;

private:
    os::ScriptedAnswers answers_;
};

// The program's message service: scripted when VESK_SCRIPTED_ANSWERS is set, real boxes otherwise.
std::unique_ptr<Messages> makeMessages();

}  // namespace ui

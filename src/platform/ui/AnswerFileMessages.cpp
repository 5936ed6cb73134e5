/*
 * Implements the Messages service for scripted runs: each box is logged, then takes exactly one
 * answer from the script, so answers stay matched to boxes in the order they appear. makeMessages
 * picks the scripted service when the environment provides a script and real boxes otherwise.
 */
#include "platform/ui/AnswerFileMessages.h"

#include <utility>

#include "platform/ui/MessageBoxes.h"

namespace ui {

AnswerFileMessages::AnswerFileMessages(os::ScriptedAnswers answers) : answers_(std::move(answers)) {}

void AnswerFileMessages::info(const QString& title, const QString& text) {
    os::ScriptedAnswers::logBox(QStringLiteral("Information"), title, text);
    // The answer is consumed and ignored, so the next box reads the following one.
    answers_.next();
}

bool AnswerFileMessages::question(const QString& title, const QString& text) {
    os::ScriptedAnswers::logBox(QStringLiteral("Question"), title, text);
    const std::optional<QString> answer = answers_.next();
    // A missing answer or any text but Yes, in any letter case, gives false.
    return answer && answer->compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

void AnswerFileMessages::error(const QString& title, const QString& text) {
    os::ScriptedAnswers::logBox(QStringLiteral("Critical"), title, text);
    answers_.next();
}

std::unique_ptr<Messages> makeMessages() {
    if (std::optional<os::ScriptedAnswers> scripted = os::ScriptedAnswers::fromEnvironment())
        return std::make_unique<AnswerFileMessages>(std::move(*scripted));
    return std::make_unique<MessageBoxes>();
}

}  // namespace ui

#pragma once

#include <QList>
#include <QString>

#include <deque>
#include <functional>

#include "platform/ui/Messages.h"

namespace ui {

// Test responder: each box must match the next expectation (kind, and text when one is given);
// questions take the expected answer. Every box is recorded. A box nobody expected, a wrong text,
// or expectations left over when the responder is destroyed are reported through `fail` (tests pass
// a function that calls ADD_FAILURE); an unexpected question is answered No.
class ScriptedMessages : public Messages {
public:
    using Failure = std::function<void(const QString&)>;
    explicit ScriptedMessages(Failure fail);
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    ScriptedMessages& expectInfo(const QString& text = {});
    ScriptedMessages& expectError(const QString& text = {});
    ScriptedMessages& expectQuestion(bool yes, const QString& text = {});

    void info(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;

    const QList<Box>& boxes() const { return boxes_; }
    qsizetype pending() const { return static_cast<qsizetype>(expected_.size()); }

private:
    struct Expected {
        BoxKind kind;
        QString text;  // empty: any text
        bool yes = false;
    };
    bool take(BoxKind kind, const QString& title, const QString& text);

    Failure fail_;
    std::deque<Expected> expected_;
    QList<Box> boxes_;
};

}  // namespace ui

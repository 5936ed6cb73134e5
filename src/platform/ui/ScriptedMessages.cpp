/*
 * Implements Messages for tests by matching each box against a queue of expectations. The expect
 * methods append in order, and every box goes through take, which records it, checks its kind and
 * text against the front entry, and returns that entry's answer. The destructor reports every
 * expectation never met.
 */
#include "platform/ui/ScriptedMessages.h"

#include <utility>

namespace ui {

ScriptedMessages::ScriptedMessages(Failure fail) : fail_(std::move(fail)) {}

ScriptedMessages::~ScriptedMessages() {
    for (const Expected& e : expected_)
        fail_(QStringLiteral("expected %1 box never shown: \"%2\"").arg(toString(e.kind), e.text));
}

ScriptedMessages& ScriptedMessages::expectInfo(const QString& text) {
    expected_.push_back({BoxKind::Information, text});
    return *this;
}

ScriptedMessages& ScriptedMessages::expectError(const QString& text) {
    expected_.push_back({BoxKind::Error, text});
    return *this;
}

ScriptedMessages& ScriptedMessages::expectQuestion(bool yes, const QString& text) {
    expected_.push_back({BoxKind::Question, text, yes});
    return *this;
}

bool ScriptedMessages::take(BoxKind kind, const QString& title, const QString& text) {
    // A box is recorded before any check, so boxes() lists unexpected and mismatched boxes too.
    boxes_.append({kind, title, text});
    const QString seen = QStringLiteral("%1 box \"%2\": \"%3\"").arg(toString(kind), title, text);
    if (expected_.empty()) {
        fail_(QStringLiteral("unexpected ") + seen);
        return false;
    }
    const Expected next = expected_.front();
    expected_.pop_front();
    if (next.kind != kind) {
        fail_(QStringLiteral("expected a %1 box, got ").arg(toString(next.kind)) + seen);
        return false;
    }
    // An empty expected text accepts any text; for example, expectInfo() matches whatever
    // information box comes next.
    if (!next.text.isEmpty() && next.text != text) {
        fail_(QStringLiteral("expected text \"%1\", got ").arg(next.text) + seen);
        return false;
    }
    // Only expectQuestion sets yes, so info and error take false here, and their callers ignore
    // it.
    return next.yes;
}

void ScriptedMessages::info(const QString& title, const QString& text) {
    take(BoxKind::Information, title, text);
}

bool ScriptedMessages::question(const QString& title, const QString& text) {
    return take(BoxKind::Question, title, text);
}

void ScriptedMessages::error(const QString& title, const QString& text) {
    take(BoxKind::Error, title, text);
}

}  // namespace ui

#pragma once

#include <QString>

namespace ui {

// The three boxes every form uses. Title and text are the caller's; the service adds nothing.
// The application holds one implementation (real boxes, or scripted answers in tests) and passes it
// to its forms through ui::Context.
class Messages {
public:
    virtual ~Messages() = default;

    // Information box with an OK button.
    virtual void info(const QString& title, const QString& text) = 0;
    // Yes/No question with No as the default button: Enter at once answers No. True only for Yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    // Error box with an OK button: engine errors and unexpected failures.
    virtual void error(const QString& title, const QString& text) = 0;
};

enum class BoxKind { Information, Question, Error };

// One box as a scripted responder saw it.
struct Box {
    BoxKind kind;
    QString title;
    QString text;
};

QString toString(BoxKind kind);

}  // namespace ui

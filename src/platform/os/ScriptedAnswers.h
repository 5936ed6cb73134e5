#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace os {

// Test seam for whole-process tests. The program takes no arguments, so a test names a file of
// answers in the environment variable VESK_SCRIPTED_ANSWERS; while it is set no real message box is
// shown: each box takes the next answer from the file instead, and, when VESK_BOX_LOG names a file,
// one line describing the box is appended to it. Without the variable the program shows real boxes.
//
// Answers file: UTF-8 text, one answer per line, in the order the boxes come. An answer is the name
// of the button pressed, as Qt names the standard buttons: "Ok", "Yes", "No", "Cancel", "Abort",
// "Retry", "Ignore", "Close" (matched without regard to case). Blank lines and lines starting with
// '#' are skipped; surrounding blanks are ignored.
//
// Box log: one line per box, "<icon>|<title>|<text>", the icon as Qt names it ("Critical",
// "Warning", "Information", "Question", "NoIcon"); line breaks in the text are written as "\n".
class ScriptedAnswers {
public:
    static constexpr const char* AnswersVariable = "VESK_SCRIPTED_ANSWERS";
    static constexpr const char* BoxLogVariable = "VESK_BOX_LOG";

    // The answers named by VESK_SCRIPTED_ANSWERS; nullopt when the variable is unset or empty. A file that
    // cannot be read gives no answers (every box then finds the script exhausted).
    static std::optional<ScriptedAnswers> fromEnvironment();
    static ScriptedAnswers fromFile(const QString& fileName);
    static ScriptedAnswers fromText(const QString& text);

    // The next answer, or nullopt when the script is exhausted.
    std::optional<QString> next();
    qsizetype remaining() const { return answers_.size() - position_; }

    // The box log line of a box, and its append to the file named by VESK_BOX_LOG (when set).
    static QString describeBox(const QString& icon, const QString& title, const QString& text);
    static void logBox(const QString& icon, const QString& title, const QString& text);

private:
    QStringList answers_;
    qsizetype position_ = 0;
};

// Appends one line to a file (created when missing); used by the test seams' logs.
void appendLine(const QString& fileName, const QString& line);

} // namespace os

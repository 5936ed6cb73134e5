/*
 * Loads scripted answers from text, a file or the environment and hands them out in order through
 * a moving position. It also formats one line per box and appends it to the log file when one is
 * named.
 */
#include "platform/os/ScriptedAnswers.h"

#include <QFile>

namespace os {

std::optional<ScriptedAnswers> ScriptedAnswers::fromEnvironment() {
    if (qEnvironmentVariableIsEmpty(AnswersVariable))
        return std::nullopt;
    return fromFile(qEnvironmentVariable(AnswersVariable));
}

ScriptedAnswers ScriptedAnswers::fromFile(const QString& fileName) {
    QFile file(fileName);
    // An unreadable file gives an empty script rather than nullopt, so the seam stays on and every
    // box finds the script exhausted.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

ScriptedAnswers ScriptedAnswers::fromText(const QString& text) {
    ScriptedAnswers s;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            s.answers_ << line;
    }
    return s;
}

std::optional<QString> ScriptedAnswers::next() {
    if (position_ >= answers_.size())
        return std::nullopt;
    return answers_.at(position_++);
}

QString ScriptedAnswers::describeBox(const QString& icon, const QString& title, const QString& text) {
    QString flat = text;
    // CRLF is replaced first so that it becomes one \n rather than two.
    flat.replace("\r\n", "\\n").replace('\n', "\\n").replace('\r', "\\n");
    return icon + '|' + title + '|' + flat;
}

void ScriptedAnswers::logBox(const QString& icon, const QString& title, const QString& text) {
    if (!qEnvironmentVariableIsEmpty(BoxLogVariable))
        appendLine(qEnvironmentVariable(BoxLogVariable), describeBox(icon, title, text));
}

void appendLine(const QString& fileName, const QString& line) {
    QFile file(fileName);
    // When the file cannot be opened, nothing is written and nothing is reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write((line + '\n').toUtf8());
}

} // namespace os

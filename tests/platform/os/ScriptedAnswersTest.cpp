/*
 * Tests os::ScriptedAnswers. Answers read from text come back one per next() call, in order, with
 * blank lines and '#' comments dropped and each line trimmed, then nullopt. fromEnvironment gives
 * a value only while AnswersVariable is set and non-empty. logBox appends one line per box, as
 * kind|title|text, only while BoxLogVariable is set. EnvGuard restores each variable when its
 * scope ends.
 */
#include "platform/os/ScriptedAnswers.h"

#include "EnvGuard.h"
#include "TempFolders.h"
#include "Printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ScriptedAnswers, AnswersComeInOrderSkippingBlanksAndComments) {
    // "  No  \r" is trimmed to "No", so CRLF files work; only the three non-comment lines count.
    auto s = os::ScriptedAnswers::fromText("# login\nYes\n\n  No  \r\n# then\nOk\n");
    EXPECT_EQ(s.remaining(), 3);
    EXPECT_EQ(s.next(), QString("Yes"));
    EXPECT_EQ(s.next(), QString("No"));
    EXPECT_EQ(s.next(), QString("Ok"));
    EXPECT_EQ(s.next(), std::nullopt);
}

TEST(ScriptedAnswers, OnlyTheEnvironmentVariableSwitchesThemOn) {
    TempFolders t;
    // Unset first, so the result does not depend on the runner's environment.
    qunsetenv(os::ScriptedAnswers::AnswersVariable);
    EXPECT_FALSE(os::ScriptedAnswers::fromEnvironment().has_value());
    {
        EnvGuard empty(os::ScriptedAnswers::AnswersVariable, "");
        EXPECT_FALSE(os::ScriptedAnswers::fromEnvironment().has_value());
    }

    const QString file = t.root() + "/answers.txt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Cancel\n");
    f.close();
    EnvGuard env(os::ScriptedAnswers::AnswersVariable, file.toUtf8());
    auto s = os::ScriptedAnswers::fromEnvironment();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->next(), QString("Cancel"));
}

TEST(ScriptedAnswers, AnUnreadableFileGivesNoAnswers) {
    TempFolders t;
    EnvGuard env(os::ScriptedAnswers::AnswersVariable, (t.root() + "/missing").toUtf8());
    auto s = os::ScriptedAnswers::fromEnvironment();
    // A set variable naming an unreadable file still gives an object, just one with no answers.
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->next(), std::nullopt);
}

TEST(ScriptedAnswers, BoxesAreLoggedOneLineEach) {
    TempFolders t;
    const QString log = t.root() + "/boxes.log";
    {
        EnvGuard env(os::ScriptedAnswers::BoxLogVariable, log.toUtf8());
        os::ScriptedAnswers::logBox("Critical", "", QString::fromUtf8("O sistema VeSk já está em execução!"));
        os::ScriptedAnswers::logBox("Question", QString::fromUtf8("Atenção !"), "linha 1\nlinha 2");
    }
    os::ScriptedAnswers::logBox("Information", "", "not logged without the variable");
    // The line feed in the text is written as a backslash and 'n', keeping each box on one line.
    EXPECT_EQ(readAll(log), QString::fromUtf8("Critical||O sistema VeSk já está em execução!\n"
                                              "Question|Atenção !|linha 1\\nlinha 2\n"));
}

} // namespace

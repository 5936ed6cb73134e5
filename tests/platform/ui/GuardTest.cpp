/*
 * Tests the guard that runs UI handlers. An Abort ends a handler silently, any other exception
 * ends it with one error box, and a lost database connection leaves every event loop with the
 * connection-lost exit status after exactly one box, even when some code on the way swallows the
 * exception. The scripted message doubles are tested too: ScriptedMessages answers expected boxes
 * in order and reports wrong, unexpected or missing ones to a callback, while AnswerFileMessages
 * reads its answers from text and logs each box to a file. Each test builds its own ScriptedUi,
 * whose messages record every box shown.
 */
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/ui/AnswerFileMessages.h"
#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

TEST(Guard, AbortEndsTheHandlerSilently) {
    ScriptedUi ui;
    bool after = false;
    // guard returns false when an Abort ends the handler, and `after` staying false shows that the
    // throw cut the lambda short.
    EXPECT_FALSE(ui::guard(nullptr, ui.messages, [&] {
        throw ui::Abort();
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(ui.messages.boxes().isEmpty());
}

TEST(Guard, AbortInsideALoopEndsTheWholeHandler) {
    ScriptedUi ui;
    int rounds = 0;
    ui::guard(nullptr, ui.messages, [&] {
        for (int i = 0; i < 10; ++i) {
            ++rounds;
            if (i == 2)
                throw ui::Abort();
        }
    });
    // rounds is 3 because the loop runs for i = 0, 1 and 2. The Abort at i == 2 leaves the loop
    // and the handler together, so no later iteration runs.
    EXPECT_EQ(rounds, 3);
}

TEST(Guard, EngineErrorShowsItsMessageInOneBox) {
    ScriptedUi ui;
    // expectError is given the exact text, so the box must carry the engine error's message
    // unchanged.
    ui.messages.expectError(QStringLiteral("Registro bloqueado por outro usuário."));
    bool after = false;
    ui::guard(nullptr, ui.messages, [&] {
        throw db::EngineError(QStringLiteral("Registro bloqueado por outro usuário."),
                              db::EngineError::Kind::RecordLocked);
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(ui.messages.boxes().size(), 1);
}

TEST(Guard, AnyOtherExceptionShowsItsMessage) {
    ScriptedUi ui;
    ui.messages.expectError(QStringLiteral("falhou"));
    ui::guard(nullptr, ui.messages, [] { throw std::runtime_error("falhou"); });
}

TEST(Guard, ConnectedHandlersNeverLetExceptionsIntoTheEventLoop) {
    ScriptedUi ui;
    QWidget owner;
    QPushButton button(&owner);
    int clicks = 0;
    // connectGuarded runs the slot inside the guard. Each click's exception becomes a box, and the
    // second click still reaches the handler, so clicks reaches 2.
    ui::connectGuarded(&button, &QPushButton::clicked, &owner, ui.messages, [&] {
        ++clicks;
        throw db::EngineError(QStringLiteral("Key violation."));
    });
    // Two errors are expected, one for each click.
    ui.messages.expectError(QStringLiteral("Key violation.")).expectError(QStringLiteral("Key violation."));
    button.click();
    button.click();
    EXPECT_EQ(clicks, 2);
}

TEST(Guard, ALostConnectionEndsTheProgramAfterOneBox) {
    ScriptedUi ui;
    const QString lost = QStringLiteral("A conexão com o servidor de banco de dados foi perdida.");
    ui.messages.expectError(lost);
    int handlersRun = 0;
    int innerResult = 0;
    const auto lose = [&] {
        ++handlersRun;
        // The handler's own catches of refused statements and standard errors let it through.
        try {
            throw db::ConnectionLost(lost);
        } catch (const db::EngineError&) {
            ADD_FAILURE() << "caught as a refused statement";
        } catch (const std::exception&) {
            ADD_FAILURE() << "caught as a standard error";
        }
    };
    // Met inside a modal loop: every loop is left, the outer one with the program's exit status, and a
    // handler still queued meets the same error without a second box.
    QTimer::singleShot(0, [&] {
        QEventLoop modal;
        QTimer::singleShot(0, [&] { ui::guard(nullptr, ui.messages, lose); });
        // The nested modal loop's exec returns nonzero when the lost connection is met inside it.
        innerResult = modal.exec();
        // This runs after the modal loop has returned. The second handler meets the same error, so
        // handlersRun becomes 2, but no second box appears.
        ui::guard(nullptr, ui.messages, lose);
    });
    // exec runs until the guard ends the loop, and its return value is the program's exit status.
    const int status = QCoreApplication::exec();
    // The session-lost mark is kept as an application property. Clearing it makes sessionLost()
    // read false again, as the next test checks.
    QCoreApplication::instance()->setProperty("vesk.sessionLost", QVariant());
    EXPECT_EQ(status, ui::kConnectionLostExit);
    EXPECT_NE(innerResult, 0);
    EXPECT_EQ(handlersRun, 2);
    EXPECT_EQ(ui.messages.boxes().size(), 1);
}

TEST(Guard, ALostConnectionSwallowedOnTheWayStillEndsTheProgramOnce) {
    ScriptedUi ui;
    const QString lost = QStringLiteral("A conexão com o servidor de banco de dados foi perdida.");
    ui.messages.expectError(lost);
    // What the session does when its engine finds the connection gone: the end waits for the event loop, so
    // code that drops the exception (a cleanup, a control outside any form) cannot keep the run going.
    QTimer::singleShot(0, [&] {
        QLabel fora;
        // For a control outside any form, runInForm drops the exception, returns false and shows
        // no box.
        EXPECT_FALSE(ui::runInForm(&fora, [&] { throw db::ConnectionLost(lost); }));
        EXPECT_TRUE(ui.messages.boxes().isEmpty());
        QTimer::singleShot(0, [&] {
            // endLostSession shows the single box and leaves the end to the event loop. The guard
            // call after it meets ConnectionLost again without adding a box.
            ui::endLostSession(ui.messages, lost);
            ui::guard(nullptr, ui.messages, [&] { throw db::ConnectionLost(lost); });
        });
    });
    const int status = QCoreApplication::exec();
    // The mark outlasts exec and stays set until the property is cleared.
    EXPECT_TRUE(ui::sessionLost());
    QCoreApplication::instance()->setProperty("vesk.sessionLost", QVariant());
    EXPECT_FALSE(ui::sessionLost());
    EXPECT_EQ(status, ui::kConnectionLostExit);
    EXPECT_EQ(ui.messages.boxes().size(), 1);
}

TEST(ScriptedMessages, AnswersQuestionsInOrderAndRecordsEveryBox) {
    ScriptedUi ui;
    // Expectations chain and are consumed in order, so the first question is answered true and the
    // second false.
    ui.messages.expectQuestion(true).expectInfo(QStringLiteral("feito")).expectQuestion(false);
    EXPECT_TRUE(ui.messages.question(QStringLiteral("Atenção !"), QStringLiteral("deseja ?")));
    ui.messages.info(QStringLiteral("Atenção !"), QStringLiteral("feito"));
    EXPECT_FALSE(ui.messages.question(QStringLiteral("Atenção !"), QStringLiteral("outra ?")));
    ASSERT_EQ(ui.messages.boxes().size(), 3);
    EXPECT_EQ(ui.messages.boxes()[0].kind, ui::BoxKind::Question);
    EXPECT_EQ(ui.messages.boxes()[1].title, QStringLiteral("Atenção !"));
    EXPECT_EQ(ui.messages.boxes()[2].text, QStringLiteral("outra ?"));
}

TEST(ScriptedMessages, ReportsUnexpectedWrongAndMissingBoxes) {
    QStringList failures;
    {
        // Failures go to this callback instead of the test. The box never shown is reported only
        // once messages goes out of scope at the closing brace.
        ui::ScriptedMessages messages([&](const QString& what) { failures << what; });
        messages.expectInfo(QStringLiteral("esperado")).expectQuestion(true).expectError();
        messages.info(QStringLiteral("t"), QStringLiteral("outro texto"));  // wrong text
        // Each box is checked against the next expected one. Here a question was due, so an error
        // box counts as a mismatch.
        messages.error(QStringLiteral("t"), QStringLiteral("fora de ordem"));  // a question was due
        // the last expected box is never shown
    }
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("expected text")));
    EXPECT_TRUE(failures[1].contains(QStringLiteral("expected a question box")));
    EXPECT_TRUE(failures[2].contains(QStringLiteral("never shown")));

    failures.clear();
    {
        ui::ScriptedMessages messages([&](const QString& what) { failures << what; });
        // A question with nothing expected is answered false and reported as unexpected.
        EXPECT_FALSE(messages.question(QStringLiteral("t"), QStringLiteral("surpresa ?")));
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("unexpected question")));
}

TEST(AnswerFileMessages, AnswersFromTheFileAndLogsEveryBox) {
    TempFolders folders;
    const QString log = folders.root() + QStringLiteral("/boxes.log");
    // The log path is set in the variable before the messages object is built and unset before the
    // file is read.
    qputenv(os::ScriptedAnswers::BoxLogVariable, log.toUtf8());
    // Answers are taken one per line in order: "Ok" for the info box, then "yes" and "No" for the
    // first two questions. The third question finds no answer and reads as false.
    ui::AnswerFileMessages messages(os::ScriptedAnswers::fromText(QStringLiteral("Ok\nyes\nNo\n")));
    messages.info(QStringLiteral("Atenção !"), QStringLiteral("gravado"));
    EXPECT_TRUE(messages.question(QStringLiteral("Atenção !"), QStringLiteral("deseja ?")));
    EXPECT_FALSE(messages.question(QStringLiteral("Atenção !"), QStringLiteral("outra ?")));
    EXPECT_FALSE(messages.question(QStringLiteral("Atenção !"), QStringLiteral("sem resposta ?")));
    messages.error(QString(), QStringLiteral("falhou"));
    qunsetenv(os::ScriptedAnswers::BoxLogVariable);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // There are five lines, one per box, including the unanswered question and the error.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], os::ScriptedAnswers::describeBox(QStringLiteral("Information"), QStringLiteral("Atenção !"),
                                                          QStringLiteral("gravado")));
    // The error box is logged with the kind Critical.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Critical")));
}

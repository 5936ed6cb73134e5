/*
 * Tests two things in ui. The first is arrowsMoveFocus, the rule that decides from a widget's kind
 * whether the Up and Down keys move the focus or stay with the control. The second is
 * installArrowKeyNavigation, which applies that rule to the whole application. The rule test only
 * builds loose widgets. The navigation test needs a shown, active window, so that focus changes
 * and synthesized key presses behave as they would for a user.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/ArrowKeys.h"

namespace {

// One expectation of the rule: a label for the failure message, a factory for a fresh widget of
// the kind, and whether arrows should move the focus away from it.
struct RuleCase {
    const char* name;
    std::function<QWidget*()> make;
    bool moves;
};

}  // namespace

TEST(ArrowKeys, RuleByKindOfControl) {
    const RuleCase cases[] = {
        {"line edit", [] { return new QLineEdit; }, true},
        {"check box", [] { return new QCheckBox; }, true},
        {"memo", [] { return new QPlainTextEdit; }, false},
        {"rich text", [] { return new QTextEdit; }, false},
        {"grid", [] { return new QTableView; }, false},
        {"button", [] { return new QPushButton; }, false},
        {"radio button", [] { return new QRadioButton; }, false},
        {"combo box", [] { return new QComboBox; }, false},
    };
    for (const RuleCase& c : cases) {
        // The widget has no parent and is deleted at the end of each pass, so no case sees
        // another's widget.
        std::unique_ptr<QWidget> w(c.make());
        EXPECT_EQ(ui::arrowsMoveFocus(w.get()), c.moves) << c.name;
    }
    // An editable combo box has the focus on its own line edit: still a combo box.
    QComboBox editable;
    // Once the combo box is editable, its child line edit is the widget that takes the focus. The
    // rule must still answer false for that line edit, which on its own would count as an edit
    // that moves.
    editable.setEditable(true);
    EXPECT_FALSE(ui::arrowsMoveFocus(editable.lineEdit()));
}

TEST(ArrowKeys, DownAndUpMoveBetweenEditsButNotInAMemo) {
    // Installing twice must leave one navigation in place. If a second copy acted, one Down press
    // would skip a control, and the checks below, which expect exactly one step per key, would
    // fail.
    ui::installArrowKeyNavigation(*qApp);
    ui::installArrowKeyNavigation(*qApp);  // once for the whole application, however often asked
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    auto* memo = new QPlainTextEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(memo);
    window.show();
    // The window must be active, or setFocus and the key clicks would not reach the widgets as
    // focused input.
    QApplication::setActiveWindow(&window);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());

    // The key goes to whatever widget holds the focus now, the way a real keystroke would, rather
    // than to a fixed widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(memo->hasFocus());
    // With two lines in the memo, Up has somewhere to move the text cursor to, so keeping the
    // focus shows the memo kept the key.
    memo->setPlainText(QStringLiteral("a\nb"));
    QTest::keyClick(memo, Qt::Key_Up);  // the memo keeps the arrow: the cursor moves, not the focus
    EXPECT_TRUE(memo->hasFocus());

    // Up walks back along the same order: from the second edit to the first.
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Up);
    EXPECT_TRUE(first->hasFocus());
}

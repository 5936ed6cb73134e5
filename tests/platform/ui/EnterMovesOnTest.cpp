#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/Form.h"

// Enter in a marked edit moves on and runs its exit (editingFinished) without pressing the form's Enter
// button; in an edit not marked it still presses the button.
TEST(EnterMovesOn, MovesToTheNextControlInsteadOfConfirming) {
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmEnter"));
    auto* layout = new QVBoxLayout(&form);
    auto* value = new QLineEdit;
    auto* next = new QLineEdit;
    auto* plain = new QLineEdit;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    for (QWidget* w : {static_cast<QWidget*>(value), static_cast<QWidget*>(next), static_cast<QWidget*>(plain),
                       static_cast<QWidget*>(ok)})
        layout->addWidget(w);
    form.BindEnter(ok);
    ui::enterMovesOn({value, next});
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QSignalSpy left(value, &QLineEdit::editingFinished);
    form.show();
    QApplication::setActiveWindow(&form);
    value->setFocus();
    ASSERT_TRUE(value->hasFocus());

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        value->setFocus();
        QTest::keyClicks(value, QStringLiteral("1"));  // a change: leaving the edit then finishes it
        QTest::keyClick(value, key);
        EXPECT_TRUE(next->hasFocus()) << key;
    }
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_GE(left.count(), 2);
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_TRUE(plain->hasFocus());
    QTest::keyClick(plain, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}

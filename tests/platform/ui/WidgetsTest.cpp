/*
 * Tests for the ui widgets, each built on its own or inside a plain window and driven through
 * QTest events or direct calls. The tree and the page control are checked for indexes that stay
 * put whatever is collapsed or hidden, and the calendar for its navigation and Portuguese title.
 * The link label is checked for its click signal and for a hover underline that never overrides
 * the one its owner sets. The masked edits are checked for the text they show against what Text()
 * stores, for where the cursor goes on a click or on focus, and for SetText not counting as an
 * edit.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/LinkLabel.h"

#include <QEnterEvent>
#include <functional>
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TreeView.h"

// Pre-order numbering of this tree: Cadastros 0, Informaçoes Gerais 1, Prestadoras 2, CBO 3,
// Exames 4, Financeiro 5, Gerar Cobrança 6, so Count() is 7 and Item(7) is past the end.
TEST(TreeView, AbsoluteIndexesArePreOrderWhateverIsExpanded) {
    ui::TreeView tree;
    auto* cadastros = tree.AddNode(nullptr, QStringLiteral("Cadastros"));
    auto* gerais = tree.AddNode(cadastros, QStringLiteral("Informaçoes Gerais"));
    tree.AddNode(gerais, QStringLiteral("Prestadoras e Credenciadas"));
    tree.AddNode(gerais, QStringLiteral("CBO"));
    tree.AddNode(cadastros, QStringLiteral("Exames"));
    auto* financeiro = tree.AddNode(nullptr, QStringLiteral("Financeiro"));
    tree.AddNode(financeiro, QStringLiteral("Gerar Cobrança"));
    // Collapsing everything first shows that hidden children still take part in Count, Item and
    // AbsoluteIndex.
    tree.collapseAll();

    EXPECT_EQ(tree.Count(), 7);
    EXPECT_EQ(tree.Item(3)->text(0), QStringLiteral("CBO"));
    EXPECT_EQ(tree.Item(5), financeiro);
    EXPECT_EQ(tree.AbsoluteIndex(financeiro->child(0)), 6);
    // Level counts from a top node at 0, so CBO, a grandchild, is at 2.
    EXPECT_EQ(ui::TreeView::Level(tree.Item(3)), 2);
    EXPECT_EQ(tree.Item(7), nullptr);
    tree.Select(4);
    EXPECT_EQ(tree.SelectedIndex(), 4);
}

TEST(PageControl, HiddenTabsKeepTheDesignIndexes) {
    ui::PageControl pages;
    for (const char* caption : {"Geral", "Médico", "Complemento"})
        pages.AddPage(QString::fromUtf8(caption));
    // Hiding tab 1 must not shift "Complemento" to index 1; activation and tabText still address
    // it as 2.
    pages.SetTabVisible(1, false);
    EXPECT_FALSE(pages.TabVisible(1));
    pages.SetActivePageIndex(2);
    EXPECT_EQ(pages.ActivePageIndex(), 2);
    EXPECT_EQ(pages.tabText(2), QStringLiteral("Complemento"));
}

TEST(MonthCalendar, SundayFirstAndPortugueseTitle) {
    ui::MonthCalendar calendar;
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Sunday);
    calendar.SetDate(QDate(2008, 3, 5));
    EXPECT_EQ(ui::MonthCalendar::Title(calendar.Date()), QStringLiteral("março, 2008"));
    // From 5 March 2008, NextYear gives March 2009 and PrevMonth February 2009, keeping day 5;
    // yearShown and monthShown follow the selected date.
    calendar.NextYear();
    calendar.PrevMonth();
    EXPECT_EQ(calendar.Date(), QDate(2009, 2, 5));
    EXPECT_EQ(calendar.yearShown(), 2009);
    EXPECT_EQ(calendar.monthShown(), 2);
}

TEST(LinkLabel, ClickEmitsClicked) {
    ui::LinkLabel link(QStringLiteral("CID-10"));
    link.resize(80, 20);
    link.show();
    // The spy is made after show() so it counts only the click below.
    QSignalSpy spy(&link, &ui::LinkLabel::clicked);
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(link.font().bold());
}

// An underline the owner set (the label to click next) survives the mouse passing over, also when the owner
// sets or clears it while the mouse is there; the hover never leaves an underline of its own behind.
TEST(LinkLabel, HoverKeepsTheOwnersUnderline) {
    ui::LinkLabel link(QStringLiteral("Data do PPRA"));
    // Sends an enter event, records the underline seen while the mouse is over the label, runs the
    // optional action, then sends a leave event; it returns the underline seen during the hover.
    const auto passa = [&](const std::function<void()>& durante = {}) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&link, &enter);
        const bool sob = link.font().underline();
        if (durante)
            durante();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
        return sob;
    };
    const auto sublinha = [&](bool on) {
        QFont f = link.font();
        f.setUnderline(on);
        link.setFont(f);
    };
    // With no owner underline, the hover's own underline must be gone after leaving.
    passa();
    EXPECT_FALSE(link.font().underline());
    sublinha(true);
    EXPECT_TRUE(passa());
    EXPECT_TRUE(link.font().underline());
    sublinha(false);
    // The owner sets the underline mid-hover; the leave must not remove it.
    passa([&] { sublinha(true); });
    EXPECT_TRUE(link.font().underline());
    // The owner clears it mid-hover; the leave must not restore it.
    passa([&] { sublinha(false); });
    EXPECT_FALSE(link.font().underline());
}

namespace {

// display is what the edit shows and stored is Text(); the cases show that ";0;" masks store only
// the typed characters while ";1;" masks keep the literals, and that a letter typed into a digit
// mask is dropped.
struct TypingCase {
    const char* name;
    const char* mask;
    const char* typed;
    const char* display;
    const char* stored;
};

const TypingCase typingCases[] = {
    {"date", "99/99/9999;1; ", "17082007", "17/08/2007", "17/08/2007"},
    {"half_date", "99/99/9999;1; ", "1708", "17/08/    ", "17/08/    "},
    {"cnpj", "99.999.999/9999-99;0; ", "12345678000195", "12.345.678/0001-95", "12345678000195"},
    {"cpf_letters_refused", "999.999.999-99;0; ", "529a98224725", "529.982.247-25", "52998224725"},
    {"upper", ">LLL;1; ", "abc", "ABC", "ABC"},
};

class MaskTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(MaskTyping, TypedTextAndStoredValue) {
    const TypingCase& c = GetParam();
    ui::MaskEdit edit(QString::fromUtf8(c.mask));
    edit.show();
    // The window is activated and focused so the key clicks reach the edit, and typing starts at
    // position 0.
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    edit.setCursorPosition(0);
    QSignalSpy edited(&edit, &QLineEdit::textEdited);
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.displayText(), QString::fromUtf8(c.display));
    EXPECT_EQ(edit.Text(), QString::fromUtf8(c.stored));
    // Typed keys must count as user edits, unlike SetText below.
    EXPECT_GT(edited.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskTyping, ::testing::ValuesIn(typingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A click anywhere into an empty masked edit types from its first position.
TEST(MaskEdit, AClickIntoAnEmptyEditTypesFromTheStart) {
    for (const char* mascara : {"9999-9;0; ", "99999-999;0; ", "!99/99/9999;1;_"}) {
        ui::MaskEdit edit(QString::fromUtf8(mascara));
        edit.resize(200, 24);
        edit.show();
        QApplication::setActiveWindow(&edit);
        // x=190 lies near the right edge of the 200-pixel edit, far past the first free position,
        // yet an empty edit must still put the cursor at 0.
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(190, 12));
        EXPECT_EQ(edit.cursorPosition(), 0) << mascara;
        // With something typed the click places the cursor where it lands.
        QTest::keyClicks(&edit, "12");
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(190, 12));
        EXPECT_GT(edit.cursorPosition(), 0) << mascara;
    }
}

// Whatever way the focus comes in (a program's setFocus leaves the cursor where it was, past the mask), typing
// starts at the first free position: a date typed in full is taken whole.
TEST(MaskEdit, TakingTheFocusPutsTheCursorAtTheFirstFreePosition) {
    const struct {
        const char* mascara;
        const char* antes;   // typed before leaving
        const char* digitos;
        const char* texto;
    } casos[] = {
        {"99/99/9999;1; ", "", "05032026", "05/03/2026"},
        {"!99/99/9999;1;_", "", "05032026", "05/03/2026"},
        {"99/99/9999;1; ", "05", "032026", "05/03/2026"},
        {"99:99;1; ", "", "0830", "08:30"},
    };
    for (const auto& c : casos) {
        QWidget janela;
        // The other line edit lets the focus leave the masked edit and come back.
        auto* outro = new QLineEdit(&janela);
        auto* edit = new ui::MaskEdit(QString::fromUtf8(c.mascara), &janela);
        edit->move(0, 30);
        janela.show();
        QApplication::setActiveWindow(&janela);
        // Without an active window the setFocus calls below would not move the keyboard focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(c.antes));
        outro->setFocus();
        // Leaves the cursor at the end of the mask, where a program's setFocus would keep it;
        // regaining focus must move it to the first free position, so "05" then "032026" reads
        // 05/03/2026.
        edit->setCursorPosition(int(edit->displayText().size()));
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(c.digitos));
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.texto)) << c.mascara << " " << c.antes;
    }
}

TEST(MaskEdit, LoadingAValueIsNotAnEdit) {
    ui::MaskEdit edit(QStringLiteral("99.999.999/9999-99;0; "));
    QSignalSpy edited(&edit, &QLineEdit::textEdited);
    edit.SetText(QStringLiteral("12345678000195"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("12.345.678/0001-95"));
    edit.SetText(QString());
    // Clearing leaves only the mask's literals on screen, while Text() of this ";0;" mask is
    // empty.
    EXPECT_EQ(edit.displayText(), QStringLiteral("  .   .   /    -  "));
    EXPECT_EQ(edit.Text(), QString());
    EXPECT_EQ(edited.count(), 0);
}

TEST(DateEdit, EmptyMaskReadsAsTheOriginalDid) {
    ui::DateEdit edit;
    // An empty DateEdit reads back its literals with blanks, not an empty string, and still
    // reports Empty().
    EXPECT_EQ(edit.Text(), QStringLiteral("  /  /    "));
    EXPECT_TRUE(edit.Empty());
    EXPECT_FALSE(edit.Date().isValid());
    edit.SetDate(QDate(2007, 8, 17));
    EXPECT_EQ(edit.Text(), QStringLiteral("17/08/2007"));
    EXPECT_EQ(edit.Date(), QDate(2007, 8, 17));
    // 31/02/2007 fills every position, so the edit is not Empty, but it is no valid date.
    edit.SetText(QStringLiteral("31/02/2007"));
    EXPECT_FALSE(edit.Date().isValid());
    EXPECT_FALSE(edit.Empty());
}

}  // namespace

#include <QApplication>
#include <QTest>

#include <ostream>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/MemDataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/PhoneNumber.h"

namespace {

struct Shown {
    const char* stored;
    const char* shown;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << '"' << s.stored << '"';
}

class PhoneFormat : public testing::TestWithParam<Shown> {};

// A company's telephone as one row with one telephone field of `size` characters, and its edit.
struct Telefone : ScriptedUi {
    explicit Telefone(const char* stored, int size = ui::PhoneDigits) {
        tb.AddField(QStringLiteral("Fone"), db::FieldType::Text, size);
        tb.CreateDataSet();
        tb.Append();
        if (*stored)
            tb["Fone"] = QString::fromLatin1(stored);
        tb.Post();
        edit = new ui::DBEdit(&ds, QStringLiteral("Fone"), &form);
        edit->SetPhone(true);
        form.show();
        edit->setFocus();
        QCoreApplication::processEvents();
    }
    QString stored() {
        tb.Post();
        return tb["Fone"].AsString();
    }

    db::MemDataSet tb;
    db::DataSource ds{&tb};
    ui::Form form{context, QStringLiteral("FrmTelefone")};
    ui::DBEdit* edit;
};

TEST_P(PhoneFormat, ShowsTheStoredNumber) {
    EXPECT_EQ(ui::formatPhone(QString::fromLatin1(GetParam().stored)), QString::fromLatin1(GetParam().shown));
    Telefone t(GetParam().stored, 20);
    EXPECT_EQ(t.edit->text(), QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(t.tb.State(), db::dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Numbers, PhoneFormat,
                         testing::Values(Shown{"1932320000", "(19)3232-0000"},    // fixed line
                                         Shown{"19987654321", "(19)98765-4321"},  // mobile, the ninth digit
                                         Shown{"193232", "(19)3232"},             // as far as it goes
                                         Shown{"19", "(19"},
                                         Shown{"", ""},
                                         // Not this program's digits: as they were stored.
                                         Shown{"(19)3232-0000", "(19)3232-0000"},
                                         Shown{"3232-0000", "3232-0000"},
                                         Shown{"551932320000", "551932320000"}));

// Ten digits show as the fixed mask every form and letterhead used for them.
TEST(PhoneFormat, TenDigitsShowAsBefore) {
    for (const char* digits : {"1932320000", "1130000001", "9988776655"}) {
        const QString number = QString::fromLatin1(digits);
        EXPECT_EQ(ui::formatPhone(number), db::formatMaskText(QStringLiteral("(99)9999-9999;0; "), number)) << digits;
    }
}

struct Typing {
    const char* name;
    const char* stored;  // before
    int cursor;          // where the typing starts (-1: at the end)
    const char* keys;    // typed; '<' is Backspace
    const char* shown;
    const char* after;   // stored after the post
    int size = ui::PhoneDigits;
};

void PrintTo(const Typing& t, std::ostream* os) {
    *os << t.name;
}

class PhoneTyping : public testing::TestWithParam<Typing> {};

TEST_P(PhoneTyping, ShowsAndStoresTheDigits) {
    const Typing& c = GetParam();
    Telefone t(c.stored, c.size);
    t.edit->setCursorPosition(c.cursor < 0 ? int(t.edit->text().size()) : c.cursor);
    for (const char* k = c.keys; *k; ++k) {
        if (*k == '<')
            QTest::keyClick(t.edit, Qt::Key_Backspace);
        else
            QTest::keyClick(t.edit, *k);
    }
    EXPECT_EQ(t.edit->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(t.edit->Text(), QString::fromLatin1(c.after));
    t.edit->clearFocus();
    EXPECT_EQ(t.stored(), QString::fromLatin1(c.after));
    EXPECT_EQ(t.edit->text(), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhoneTyping,
    testing::Values(Typing{"TenDigits", "", 0, "1932320000", "(19)3232-0000", "1932320000"},
                    Typing{"ElevenDigits", "", 0, "19987654321", "(19)98765-4321", "19987654321"},
                    // The eleventh digit turns the mask, never drops off.
                    Typing{"EleventhDigitAfterTen", "1932320000", -1, "1", "(19)32320-0001", "19323200001"},
                    Typing{"NinthDigitPutBeforeAStoredNumber", "1932320000", 4, "9", "(19)93232-0000",
                           "19932320000"},
                    Typing{"TwelfthDigitRefused", "", 0, "199876543210", "(19)98765-4321", "19987654321"},
                    Typing{"LettersAndSymbolsIgnored", "", 0, "(19) 9a8765-4321", "(19)98765-4321", "19987654321"},
                    // Backspace right after the hyphen erases the digit before it.
                    Typing{"BackspaceOverTheHyphen", "19987654321", 10, "<", "(19)9876-4321", "1998764321"},
                    Typing{"ErasedToNothing", "1932320000", -1, "<<<<<<<<<<", "", ""},
                    // A field still ten characters wide takes ten digits: what is shown is what is stored.
                    Typing{"TenCharacterField", "", 0, "19987654321", "(19)9876-5432", "1998765432", 10}),
    [](const testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

TEST(PhoneEdit, ALetterDoesNotPutTheRowInEdit) {
    Telefone t("1932320000");
    QTest::keyClick(t.edit, 'x');
    EXPECT_EQ(t.tb.State(), db::dsBrowse);
    EXPECT_EQ(t.edit->text(), QStringLiteral("(19)3232-0000"));
}

}  // namespace

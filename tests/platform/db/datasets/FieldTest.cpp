// Field values, texts and display formats, whatever the machine's locale.
#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/db/Currency.h"
#include "platform/db/MemDataSet.h"

using namespace db;

namespace {
// A memory dataset with a field of each kind, appending a row.
void umCampoDeCadaTipo(MemDataSet& ds) {
    // Seven fields, one of each kind, the text one 20 long; CreateDataSet then Append leaves the
    // dataset open on a new row, which each test ends with Post or Cancel.
    ds.AddField("Txt", FieldType::Text, 20);
    ds.AddField("Int", FieldType::Integer);
    ds.AddField("Vlr", FieldType::Money);
    ds.AddField("Flt", FieldType::Float);
    ds.AddField("Dta", FieldType::Date);
    ds.AddField("Hra", FieldType::Time);
    ds.AddField("Log", FieldType::Logical);
    ds.CreateDataSet();
    ds.Append();
}
}  // namespace

// Each case types a text into a field as a user would, then reads it back: AsString gives the
// stored value, and DisplayText gives it through the field's display format or, for the text
// field, its edit mask. Decimals use a comma whatever the locale: "3,26" under "000.0" shows
// "003,3", padded to three integer digits and rounded to one decimal.
TEST(FieldTest, ConvertsAndDisplaysEachType) {
    MemDataSet ds;
    umCampoDeCadaTipo(ds);
    struct Case {
        const char* field;
        const char* typed;
        const char* asString;
        const char* display;
        const char* format;
    } cases[] = {
        {"Txt", "12345678000199", "12345678000199", "12.345.678/0001-99", nullptr},
        {"Int", " 42 ", "42", "42", nullptr},
        {"Vlr", "1.234,5", "1234,5", "1.234,50", nullptr},
        {"Vlr", "-0,005", "0", "0,00", nullptr},
        {"Flt", "3,26", "3,26", "003,3", "000.0"},
        {"Flt", "1234567,891", "1234567,891", "1.234.567,89", "#,##0.00"},
        {"Dta", "05/03/2024", "05/03/2024", "05/03/24", "dd/mm/yy"},
        {"Hra", "08:30", "08:30:00", "08:30", "hh:nn"},
        {"Log", "S", "True", "True", nullptr},
    };
    // The mask's separators appear only in DisplayText; the stored value keeps just the typed
    // digits.
    ds["Txt"].SetEditMask("99.999.999/9999-99;0;_");
    for (const auto& c : cases) {
        Field& f = ds[c.field];
        // A case with no format sets an empty one, which leaves the field its default display, as
        // "1.234,50" for money.
        f.SetDisplayFormat(c.format ? c.format : "");
        // Typed text is trimmed and parsed: " 42 " stores 42, and "-0,005" in money rounds to
        // zero, shown as "0,00" with no sign.
        f.SetText(c.typed);
        EXPECT_EQ(f.AsString(), c.asString) << c.field << " " << c.typed;
        EXPECT_EQ(f.DisplayText(), c.display) << c.field << " " << c.typed;
    }
    // A text that cannot be read as the field's kind, or a date that does not exist, throws
    // EngineError.
    EXPECT_THROW(ds["Int"].SetAsString("abc"), EngineError);
    EXPECT_THROW(ds["Dta"].SetAsString("31/02/2024"), EngineError);
    ds["Txt"].SetAsString("");
    EXPECT_TRUE(ds["Txt"].IsNull());  // an empty text is null
    // 0.1 + 0.2 as a double is just over 0.3; the money field stores exactly 0,3 and shows two
    // decimals.
    ds["Vlr"].SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(ds["Vlr"].AsCurrency(), Currency::fromString("0,3"));
    EXPECT_EQ(ds["Vlr"].Text(), "0,30");
    // Clear leaves the field null, yet AsInteger still reads 0 instead of throwing.
    ds["Int"].Clear();
    EXPECT_EQ(ds["Int"].AsInteger(), 0);
    EXPECT_TRUE(ds["Int"].IsNull());
    // Post ends the row Append opened.
    ds.Post();
}

// A field's date read straight from its value, as its date and time gives it, whatever the field's kind holds.
TEST(FieldTest, ItsDateIsTheDateOfItsDateAndTime) {
    MemDataSet ds;
    umCampoDeCadaTipo(ds);
    for (const char* texto : {"10/03/2026", "1/3/2026", "2026-03-10", "10/03/26", "10/03/2026 14:30:00",
                              "10/03/2026 14:30", "2026-03-10T14:30:00", "  10/03/2026  ", "   "}) {
        ds["Txt"].SetAsString(texto);
        const QDateTime dt = ds["Txt"].AsDateTime();
        EXPECT_EQ(ds["Txt"].AsDate(), dt.date()) << texto;
    }
    EXPECT_EQ(ds["Txt"].AsDate(), QDate());
    ds["Txt"].SetAsString("10/03/2026 99:00");  // refused by both, in the user's words
    EXPECT_THROW(ds["Txt"].AsDateTime(), EngineError);
    EXPECT_THROW(ds["Txt"].AsDate(), EngineError);
    ds["Txt"].SetAsString("2026-03-10T14:30:00");
    EXPECT_EQ(ds["Txt"].AsDate(), QDate(2026, 3, 10));
    ds["Dta"].SetAsDate(QDate(2026, 2, 28));
    EXPECT_EQ(ds["Dta"].AsDate(), QDate(2026, 2, 28));
    ds["Dta"].Clear();
    EXPECT_EQ(ds["Dta"].AsDate(), QDate());
    ds["Hra"].SetAsString("08:30");
    EXPECT_EQ(ds["Hra"].AsDate(), ds["Hra"].AsDateTime().date());
    ds["Int"].SetAsInteger(5);
    EXPECT_EQ(ds["Int"].AsDate(), ds["Int"].AsDateTime().date());
    ds.Cancel();
}

// A typed value that is not one of its field's kind is refused with a Portuguese message naming the text.
TEST(FieldTest, AValueThatIsNotOfItsKindIsRefusedInPortuguese) {
    MemDataSet ds;
    umCampoDeCadaTipo(ds);
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Int", "6x", "'6x' não é um valor numérico válido."},
        {"Flt", "8O,5kg", "'8O,5kg' não é um valor numérico válido."},
        {"Vlr", "2x5,00", "'2x5,00' não é um valor numérico válido."},
        {"Dta", "31/02/2024", "'31/02/2024' não é uma data válida."},
        {"Hra", "25:99", "'25:99' não é uma hora válida."},
        {"Log", "talvez", "'talvez' não é um valor lógico válido."},
    };
    for (const auto& c : cases) {
        try {
            ds[c.field].SetAsString(c.typed);
            ADD_FAILURE() << c.field << " took " << c.typed;
        } catch (const EngineError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.field;
        }
    }
    // A text read as a number.
    ds["Txt"].SetAsString("6x");
    try {
        (void)ds["Txt"].AsInteger();
        ADD_FAILURE() << "a text not a number read as one";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("'6x' não é um valor numérico válido."));
    }
    ds.Cancel();
}

// Fields are declared, removed and given settings while the dataset is closed; opening fixes the
// list, and the label, visibility and both tags are kept through Close and Open.
TEST(FieldTest, FieldsAddedOrRemovedBeforeOpen) {
    MemDataSet ds;
    ds.AddField("A", FieldType::Integer);
    ds.AddField("B", FieldType::Text, 5);
    // Removing B before Open leaves only A, so FieldCount is 1 and FindField("B") is null.
    ds.RemoveField("B");
    ds["A"].SetDisplayLabel("Código");
    ds["A"].SetVisible(false);
    ds["A"].Tag = 3;
    ds.Tag = 100;
    ds.Open();
    EXPECT_EQ(ds.FieldCount(), 1);
    EXPECT_EQ(ds.FindField("B"), nullptr);
    EXPECT_THROW(ds.AddField("C", FieldType::Integer), EngineError);  // only while closed
    ds.Close();
    ds.Open();
    EXPECT_EQ(ds["A"].DisplayLabel(), "Código");  // settings survive a reopen
    EXPECT_FALSE(ds["A"].Visible());
    EXPECT_EQ(ds["A"].Tag, 3);
    EXPECT_EQ(ds.Tag, 100);
}

// Field values, texts and display formats, whatever the machine's locale.
#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/db/Currency.h"
#include "platform/db/MemDataSet.h"

using namespace db;

TEST(FieldTest, ConvertsAndDisplaysEachType) {
    MemDataSet ds;
    ds.AddField("Txt", FieldType::Text, 20);
    ds.AddField("Int", FieldType::Integer);
    ds.AddField("Vlr", FieldType::Money);
    ds.AddField("Flt", FieldType::Float);
    ds.AddField("Dta", FieldType::Date);
    ds.AddField("Hra", FieldType::Time);
    ds.AddField("Log", FieldType::Logical);
    ds.CreateDataSet();
    ds.Append();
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
    ds["Txt"].SetEditMask("99.999.999/9999-99;0;_");
    for (const auto& c : cases) {
        Field& f = ds[c.field];
        f.SetDisplayFormat(c.format ? c.format : "");
        f.SetText(c.typed);
        EXPECT_EQ(f.AsString(), c.asString) << c.field << " " << c.typed;
        EXPECT_EQ(f.DisplayText(), c.display) << c.field << " " << c.typed;
    }
    EXPECT_THROW(ds["Int"].SetAsString("abc"), EngineError);
    EXPECT_THROW(ds["Dta"].SetAsString("31/02/2024"), EngineError);
    ds["Txt"].SetAsString("");
    EXPECT_TRUE(ds["Txt"].IsNull());  // an empty text is null
    ds["Vlr"].SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(ds["Vlr"].AsCurrency(), Currency::fromString("0,3"));
    EXPECT_EQ(ds["Vlr"].Text(), "0,30");
    ds["Int"].Clear();
    EXPECT_EQ(ds["Int"].AsInteger(), 0);
    EXPECT_TRUE(ds["Int"].IsNull());
    ds.Post();
}

TEST(FieldTest, FieldsAddedOrRemovedBeforeOpen) {
    MemDataSet ds;
    ds.AddField("A", FieldType::Integer);
    ds.AddField("B", FieldType::Text, 5);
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

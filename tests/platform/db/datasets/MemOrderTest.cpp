// A memory dataset with an index order puts each posted row at its place instead of sorting everything
// again. Whatever the writes, the order must be the one a fresh sort gives: folded texts equal, rows with
// equal keys in their natural order, nulls first, descending orders reversed, filtered rows left out.
#include "DataSetFixture.h"
#include "platform/db/MemDataSet.h"

using namespace db;

namespace {

// The Cod of every row in the dataset's order, walked forwards; the walk backwards and RecNo must agree.
std::vector<int> walk(MemDataSet& ds) {
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        EXPECT_EQ(ds.RecNo(), int(out.size()) + 1) << "RecNo of Cod " << ds["Cod"].AsInteger();
        out.push_back(ds["Cod"].AsInteger());
    }
    std::vector<int> back;
    for (ds.Last(); !ds.Bof(); ds.Prior())
        back.insert(back.begin(), ds["Cod"].AsInteger());
    EXPECT_EQ(back, out);
    return out;
}

// The same rows sorted from scratch: a new cursor on the same order.
std::vector<int> resorted(MemDataSet& ds) {
    const QString index = ds.IndexName();
    ds.SetIndexName("");
    ds.SetIndexName(index);
    return walk(ds);
}

struct OrderCase {
    const char* name;
    int options;
    const char* filter;  // empty: none
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class MemOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MemOrderTest, WritesKeepTheOrderAFreshSortGives) {
    const OrderCase& c = GetParam();
    MemDataSet ds;
    ds.AddField("Cod", FieldType::Integer);
    ds.AddField("Nome", FieldType::Text, 20);
    ds.AddIndex("PorNome", "Nome", c.options);
    ds.SetIndexName("PorNome");
    if (*c.filter) {
        ds.SetFilter(c.filter);
        ds.SetFiltered(true);
    }
    ds.CreateDataSet();
    // Names that fold to the same text, blanks and nulls, arriving scattered.
    const QStringList names{"Ação", "ACAO", "Ávila", "", "joão", "acao", "MARIA", "avila", "João"};
    int cod = 0;
    const auto add = [&](bool append, const QString& nome) {
        append ? ds.Append() : ds.Insert();
        ds["Cod"].SetAsInteger(++cod);
        if (cod % 11 != 0)  // every eleventh name left null
            ds["Nome"].SetAsString(nome);
        ds.Post();
        // The posted row is current (unless the filter turned it away), at its place in the order.
        if (ds["Cod"].AsInteger() != cod)
            return;
        const int recNo = ds.RecNo();
        const Bookmark here = ds.GetBookmark();
        const std::vector<int> order = walk(ds);
        ASSERT_GE(recNo, 1);
        ASSERT_LE(recNo, int(order.size()));
        EXPECT_EQ(order[recNo - 1], cod);
        ASSERT_TRUE(ds.GotoBookmark(here));
    };
    for (int i = 0; i < 60; ++i)
        add(true, names[(i * 5) % names.size()] + (i % 3 ? QString() : QString(" %1").arg(i % 4)));
    // Inserts land before the current row in the natural order: ties with it follow that order.
    ds.First();
    ds.MoveBy(7);
    for (int i = 0; i < 5; ++i)
        add(false, names[i]);
    // Edits that move rows, edits that keep the key, deletes.
    ds.First();
    for (int step = 0; !ds.Eof() && step < 12; ++step) {
        ds.Edit();
        ds["Nome"].SetAsString(step % 2 ? names[(step * 7) % names.size()] : ds["Nome"].AsString());
        ds.Post();
        ds.MoveBy(3);
    }
    for (int step = 0; step < 6 && !ds.IsEmpty(); ++step) {
        ds.SetRecNo(1 + (step * 13) % std::max(1, ds.RecordCount()));
        ds.Delete();
    }
    add(true, "Zeca");
    add(true, "");

    const std::vector<int> kept = walk(ds);
    EXPECT_EQ(kept, resorted(ds));
    EXPECT_GT(kept.size(), 20u);
}

// A fill that does not look at the order between posts (the rows wait to be put in place together) ends in
// the order a fresh sort gives, also when it is looked at half-way and filled on.
TEST_P(MemOrderTest, AFillLookedAtOnlyNowAndThenKeepsTheOrder) {
    const OrderCase& c = GetParam();
    MemDataSet ds;
    ds.AddField("Cod", FieldType::Integer);
    ds.AddField("Nome", FieldType::Text, 20);
    ds.AddIndex("PorNome", "Nome", c.options);
    ds.SetIndexName("PorNome");
    if (*c.filter) {
        ds.SetFilter(c.filter);
        ds.SetFiltered(true);
    }
    ds.CreateDataSet();
    const QStringList names{"Ação", "ACAO", "Ávila", "", "joão", "acao", "MARIA", "avila", "João"};
    int cod = 0;
    const auto fill = [&](int rows) {
        for (int i = 0; i < rows; ++i) {
            ds.Append();
            ds["Cod"].SetAsInteger(++cod);
            if (cod % 11 != 0)
                ds["Nome"].SetAsString(names[(cod * 7) % names.size()] + QString(" %1").arg(cod % 5));
            ds.Post();
            if (!*c.filter || cod > 20) {
                EXPECT_EQ(ds["Cod"].AsInteger(), cod) << "the posted row is current";
            }
        }
    };
    fill(150);
    ds.SetRecNo(40);  // looked at half-way
    const int there = ds["Cod"].AsInteger();
    fill(150);
    const std::vector<int> order = walk(ds);
    EXPECT_EQ(order, resorted(ds));
    EXPECT_NE(std::find(order.begin(), order.end(), there), order.end());
    EXPECT_EQ(int(order.size()), ds.RecordCount());
}

INSTANTIATE_TEST_SUITE_P(Orders, MemOrderTest,
                         ::testing::Values(OrderCase{"Folded", TableDef::CaseInsensitive, ""},
                                           OrderCase{"Exact", TableDef::Plain, ""},
                                           OrderCase{"FoldedDescending", TableDef::CaseInsensitive | TableDef::Descending, ""},
                                           OrderCase{"Filtered", TableDef::CaseInsensitive, "Cod > 20"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/db/Field.h"
#include "platform/report/Columns.h"
#include "platform/report/Report.h"

using report::Band;
using report::BandType;

namespace {

// One entry per text item of page 1, in painting order: "x w align text", x from the default 10 mm margin and
// width in 0.1 mm.
QStringList boxes(const report::Pages& pages) {
    const report::Page p = pages.page(0);
    QStringList out;
    for (const report::Item& item : p.items) {
        if (item.kind != report::ItemKind::Text)
            continue;
        const char* align = item.flags & report::ItemFlag::AlignRight ? "R" : "L";
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(qRound((item.x - 10) * 10))
                   .arg(qRound(item.w * 10))
                   .arg(QLatin1String(align), p.text(item));
    }
    return out;
}

}  // namespace

// The heading and the cell come from one declaration: same left, width and alignment unless the heading says
// otherwise; a column without a caption sits under the heading before it; a field prints through its format,
// a label its value.
TEST(Columns, HeaderAndDetailBandsComeFromOneDeclaration) {
    auto clock = fixedClock();
    db::MemDataSet rows;
    fillRows(rows, 2);
    report::Report r(*clock);
    r.DataSet = &rows;
    Band& header = r.AddBand(BandType::ColumnHeader, "Cab", 6);
    Band& detail = r.AddBand(BandType::Detail, "Det", 5);
    const report::Columns columns(
        {{.caption = "Código", .name = "QRDBCodigo", .field = "Codigo", .left = 0, .width = 15,
          .alignment = Qt::AlignRight, .heading = {.width = 60, .alignment = Qt::AlignLeft}},
         {.name = "QRDBNome", .field = "Nome", .left = 17, .width = 43,
          .format = [](const db::Field& f) { return f.AsString().toUpper(); }},
         {.caption = "Dobro", .name = "QRLbDobro", .left = 62, .width = 20, .alignment = Qt::AlignRight,
          .value = [&rows] { return QString::number(rows["Codigo"].AsInteger() * 2); }}},
        report::TextFont{.bold = true});
    const report::ColumnControls made = columns.Add(header, 1, detail, rows);

    EXPECT_EQ(made.heading("QRDBNome"), nullptr);
    EXPECT_EQ(made.heading("QRLbDobro")->Name, "QRLbDobroTitulo");
    EXPECT_TRUE(made.heading("QRDBCodigo")->Font.bold);
    EXPECT_EQ(&made.field("QRDBNome"), detail.FindControl("QRDBNome"));
    EXPECT_EQ(columns["QRLbDobro"].left, 62);
    EXPECT_THROW(made.label("QRDBNome"), std::logic_error);
    EXPECT_EQ(boxes(r.Prepare()).join(" | ").toStdString(),
              "0 600 L Código | 620 200 R Dobro | 0 150 R 1 | 170 430 L NOME 1 | 620 200 R 2 | "
              "0 150 R 2 | 170 430 L NOME 2 | 620 200 R 4");
}

// A value wider than its column prints in smaller type; one too wide even so goes on over more lines of its
// column, the row growing and the next row starting below it: nothing is cut at the column's edge.
TEST(Columns, AValueTooWideForItsColumnShrinksThenWrapsAndItsRowGrows) {
    auto clock = fixedClock();
    db::MemDataSet rows;
    rows.AddField("Nome", db::FieldType::Text, 80);
    rows.CreateDataSet();
    const QStringList nomes{"ANA", "MARIA APARECIDA DOS SANTOS OLIVEIRA",
                            "MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE E SILVA PEREIRA DA COSTA", "BIA"};
    for (const QString& n : nomes) {
        rows.Append();
        rows["Nome"] = n;
        rows.Post();
    }
    report::Report r(*clock);
    r.DataSet = &rows;
    Band& header = r.AddBand(BandType::ColumnHeader, "Cab", 6);
    Band& detail = r.AddBand(BandType::Detail, "Det", 5);
    const report::Columns columns({{.caption = "Nome", .name = "QRDBNome", .field = "Nome", .left = 0, .width = 60}},
                                  report::TextFont{.bold = true});
    columns.Add(header, 1, detail, rows);
    const report::Pages pages = r.Prepare();
    const report::Page p = pages.page(0);
    std::vector<report::Item> cells;
    for (const report::Item& item : p.items)
        if (item.kind == report::ItemKind::Text && p.text(item) != "Nome")
            cells.push_back(item);
    ASSERT_GE(cells.size(), 5u);
    QStringList lidos;
    for (const report::Item& c : cells) {
        lidos << p.text(c);
        EXPECT_FALSE(c.flags & report::ItemFlag::Clip) << p.text(c).toStdString();
    }
    EXPECT_EQ(lidos.join(" "), nomes.join(" "));
    EXPECT_EQ(pages.font(cells[0].font).pointSize, 10);
    EXPECT_LT(pages.font(cells[1].font).pointSize, 10) << "the second name fits in smaller type";
    // The third name's lines one under the other, the next row below them.
    for (size_t i = 3; i + 1 < cells.size(); ++i)
        EXPECT_NEAR(cells[i].y, cells[i - 1].y + cells[i - 1].h, 0.01) << i;
    EXPECT_EQ(p.text(cells.back()), "BIA");
    EXPECT_GE(cells.back().y, cells[cells.size() - 2].y + cells[cells.size() - 2].h - 0.01);
}

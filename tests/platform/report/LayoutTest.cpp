/*
 * Tests the band layout engine of report::Report: group headers and footers, page breaks, bands
 * that stretch and split, label columns, composite jobs, sub-details, text fitting, and errors
 * raised by handlers. Each test builds a Report on a fixed clock over an in-memory dataset filled
 * by fillRows, calls Prepare, and checks the text items of the resulting pages and their positions
 * in millimetres. The fixture's list helper builds the common A4 list with a 10 mm page header and
 * footer, and yOf looks up where a text prints. The expected positions count a 10 mm page margin,
 * as the tests' own comments work out.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ReportTestSupport.h"
#include "platform/db/DataSource.h"
#include "platform/report/Report.h"
#include "platform/report/TextWrap.h"

using report::Band;
using report::BandType;
using report::Report;

namespace {

// The clock comes before the dataset and both are fixture members, so they outlive every Report a
// test builds on them, including the Reports returned by list.
class Layout : public testing::Test {
protected:
    std::unique_ptr<os::Clock> clock = fixedClock();
    db::MemDataSet rows;

    // A list of the rows: a page header "H<page>", the detail "Nome", a page footer "F".
    std::unique_ptr<Report> list(double detailHeight = 5) {
        // The report is returned on the heap so a test can add bands, or fetch them with FindBand,
        // before it calls Prepare.
        auto r = std::make_unique<Report>(*clock);
        r->DataSet = &rows;
        Band& header = r->AddBand(BandType::PageHeader, "Cab", 10);
        // The page number prints with the prefix "H", giving "H1", "H2" and so on, which is how
        // the tests tell pages apart.
        auto& page = header.Add<report::SysData>("QRPagina", QRectF(0, 0, 40, 5), report::SysData::PageNumber, "H");
        (void)page;
        r->AddBand(BandType::Detail, "Det", detailHeight).AddField("QRDBNome", QRectF(0, 0, 80, 5), rows, "Nome");
        r->AddBand(BandType::PageFooter, "Rod", 10).AddLabel("QRLbRod", QRectF(0, 0, 40, 5), "F");
        return r;
    }

    // Pages are counted from 1 here and converted for pages.page. The top of the first text item
    // equal to text is returned. When no item matches, the failure is recorded and -1 is returned,
    // so the test goes on and its comparison fails too.
    double yOf(const report::Pages& pages, int page, const QString& text) {
        const report::Page p = pages.page(page - 1);
        for (const report::Item& item : p.items)
            if (item.kind == report::ItemKind::Text && p.text(item) == text)
                return item.y;
        ADD_FAILURE() << "no text " << text.toStdString() << " on page " << page;
        return -1;
    }
};

TEST_F(Layout, GroupFooterPrintsOnTheGroupsLastRowAndTheNextHeaderOnItsFirst) {
    fillRows(rows, 5, 2);
    Report r(*clock);
    r.DataSet = &rows;
    Band& header = r.AddGroupHeader("Grupo", 5, "Grupo");
    header.AddField("QRDBCabCodigo", QRectF(0, 0, 20, 5), rows, "Codigo");
    r.AddBand(BandType::Detail, "Det", 5).AddField("QRDBCodigo", QRectF(0, 0, 20, 5), rows, "Codigo");
    Band& footer = r.AddGroupFooter(header, "RodGrupo", 5);
    auto& last = footer.AddField("QRDBRodCodigo", QRectF(0, 0, 20, 5), rows, "Codigo");
    last.OnPrint = [](report::TextControl&, QString& text) { text = "fim " + text; };
    const report::Pages pages = r.Prepare();
    // The rows come in groups of two. The header prints Codigo from a group's first row and the
    // footer from its last: 1,2 then "fim 2", 3,4 then "fim 4", and the one-row group 5 then "fim
    // 5".
    EXPECT_EQ(allTexts(pages), "1,1,2,fim 2,3,3,4,fim 4,5,5,fim 5");
}

TEST_F(Layout, NestedGroupsCloseInnermostFirst) {
    fillRows(rows, 4, 2);
    Report r(*clock);
    r.DataSet = &rows;
    // The key is constant, so this outer group spans every row. Its height of 0 means only its
    // footer "/T" shows, once, after the last inner footer has closed.
    Band& outer = r.AddGroupHeader("Todos", 0, [] { return QVariant(1); });
    Band& inner = r.AddGroupHeader("Grupo", 5, "Grupo");
    inner.AddField("QRG", QRectF(0, 0, 20, 5), rows, "Grupo").OnPrint = [](auto&, QString& t) { t = "G" + t; };
    r.AddBand(BandType::Detail, "Det", 5).AddField("QRC", QRectF(0, 0, 20, 5), rows, "Codigo");
    r.AddGroupFooter(inner, "RodInner", 5).AddLabel("QRLbInner", QRectF(0, 0, 20, 5), "/G");
    r.AddGroupFooter(outer, "RodOuter", 5).AddLabel("QRLbOuter", QRectF(0, 0, 20, 5), "/T");
    EXPECT_EQ(allTexts(r.Prepare()), "G1,1,2,/G,G2,3,4,/G,/T");
}

TEST_F(Layout, NoRowsPrintsTheFixedBandsOnceUnlessAskedNotTo) {
    fillRows(rows, 0);
    auto r = list();
    r->AddBand(BandType::Summary, "Sum", 5).AddLabel("QRLbSum", QRectF(0, 0, 20, 5), "S");
    // With no rows, the page header, summary and page footer print once each.
    EXPECT_EQ(allTexts(r->Prepare()), "H1,S,F");
    r->PrintIfEmpty = false;
    EXPECT_EQ(r->Prepare().count(), 0);
}

TEST_F(Layout, ABandThatDoesNotFitMovesOnAndTheFooterSitsAtThePageBottom) {
    // A4: body from 20 mm (10 margin + 10 header) to 277 mm (297 - 10 - 10 footer): 25 rows of 10 mm fit.
    fillRows(rows, 26);
    auto r = list(10);
    const report::Pages pages = r->Prepare();
    ASSERT_EQ(pages.count(), 2);
    // The 27 texts on page 1 are the 25 rows of 10 mm plus "H1" and "F".
    EXPECT_EQ(pageTexts(pages, 1).size(), 27);
    EXPECT_EQ(pageTexts(pages, 2), (QStringList{"H2", "Nome 26", "F"}));
    EXPECT_DOUBLE_EQ(yOf(pages, 2, "Nome 26"), 20.0);
    // The footer sits at the body's bottom on the short last page as well as on the full one.
    EXPECT_DOUBLE_EQ(yOf(pages, 1, "F"), 277.0);
    EXPECT_DOUBLE_EQ(yOf(pages, 2, "F"), 277.0);
}

TEST_F(Layout, AMemoTallerThanAPageContinuesWithNothingLost) {
    fillRows(rows, 1);
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs << QStringLiteral("linha %1").arg(i);
    auto r = list(5);
    Band& detail = *r->FindBand("Det");
    detail.Add<report::Memo>("QRMemo", QRectF(0, 5, 100, 5), paragraphs.join('\n'));
    // The line stretches with the band as the memo grows, so it follows the memo onto the next
    // page.
    auto& frame = detail.Add<report::Shape>("QRShLado", QRectF(0, 0, 1, 10), report::Shape::VerticalLine);
    frame.StretchWithBand = true;
    const report::Pages pages = r->Prepare();
    ASSERT_EQ(pages.count(), 2);  // 120 lines of 3.9 mm over a body of 257 mm
    QStringList printed;
    for (int p = 1; p <= pages.count(); ++p)
        for (const QString& t : pageTexts(pages, p))
            if (t.startsWith("linha"))
                printed << t;
    EXPECT_EQ(printed, paragraphs);
    // The text after "H2" on page 2 is the memo's first continued line, and it starts at the
    // body's top.
    EXPECT_DOUBLE_EQ(yOf(pages, 2, pageTexts(pages, 2).at(1)), 20.0);  // continues at the body's top
}

TEST_F(Layout, AFooterThatGrowsKeepsItsRoomAndEndsAtTheBottomMargin) {
    // Six lines of footer (about 23 mm) on a footer band declared 10 mm high.
    const QString address = QStringLiteral("Rua 1\nBairro 2\nCidade 3\nFone 4\nE-mail 5\nSite 6");
    fillRows(rows, 80);
    for (const bool setByEvent : {false, true}) {
        SCOPED_TRACE(setByEvent ? "text set by the footer's event" : "text set beforehand");
        auto r = list(5);
        Band& footer = *r->FindBand("Rod");
        // In the event case the memo starts empty, so the footer's height is only known once its
        // event has run.
        auto& memo = footer.Add<report::Memo>("QRMemoRod", QRectF(50, 0, 100, 5), setByEvent ? QString() : address);
        if (setByEvent)
            footer.BeforePrint = [&](Band&, bool&) { memo.Lines = address; };
        const report::Pages pages = r->Prepare();
        ASSERT_GE(pages.count(), 2);
        // This is 287 mm: the A4 height less the 10 mm bottom margin.
        const double pageBottom = 297.0 - 10.0;
        for (int p = 1; p <= pages.count(); ++p) {
            const report::Page page = pages.page(p - 1);
            double footerTop = pageBottom;
            double footerBottom = 0;
            double bodyBottom = 0;
            for (const report::Item& item : page.items) {
                if (item.kind != report::ItemKind::Text)
                    continue;
                const QString text = page.text(item);
                // Each memo line is a substring of address, so this picks up every footer line
                // along with "F".
                if (text == "F" || address.contains(text)) {
                    footerTop = std::min(footerTop, static_cast<double>(item.y));
                    footerBottom = std::max(footerBottom, static_cast<double>(item.y + item.h));
                } else if (text.startsWith("Nome")) {
                    bodyBottom = std::max(bodyBottom, static_cast<double>(item.y + item.h));
                }
            }
            EXPECT_LE(footerBottom, pageBottom + 1e-3) << "page " << p;
            // The footer's last line ends within 1 mm of the bottom margin: the grown footer is
            // raised, not cut off.
            EXPECT_GT(footerBottom, pageBottom - 1.0) << "page " << p;
            // Once the footer's text is known when a page starts, the rows stop above it.
            if (!setByEvent || p > 1) {
                EXPECT_LE(bodyBottom, footerTop + 1e-3) << "page " << p;
            }
        }
        QStringList names;
        for (int p = 1; p <= pages.count(); ++p)
            for (const QString& t : pageTexts(pages, p))
                if (t.startsWith("Nome"))
                    names << t;
        // All 80 rows print, so the grown footer hides none of them.
        EXPECT_EQ(names.size(), 80);
    }
}

TEST_F(Layout, TheFramesOfABandTallerThanAPageGoOnOnEveryPageItCovers) {
    fillRows(rows, 1);
    QStringList paragraphs;
    for (int i = 1; i <= 150; ++i)
        paragraphs << QStringLiteral("linha %1").arg(i);
    auto r = list(5);
    Band& detail = *r->FindBand("Det");
    auto& memo = detail.Add<report::Memo>("QRMemo", QRectF(10, 5, 100, 5), paragraphs.join('\n'));
    memo.Frame.Left = true;
    memo.Frame.Right = true;
    memo.Background = Qt::yellow;
    detail.Add<report::Shape>("QRShLado", QRectF(0, 0, 1, 10), report::Shape::VerticalLine).StretchWithBand = true;
    detail.Add<report::Shape>("QRShCaixa", QRectF(120, 0, 60, 10), report::Shape::Rectangle).StretchWithBand = true;
    const report::Pages pages = r->Prepare();
    ASSERT_EQ(pages.count(), 3);  // 150 lines of 3.9 mm over bodies of 257 mm

    struct Expected {
        const char* what;
        report::ItemKind kind;
        double x;
    };
    // The x values include the 10 mm margin: the memo at 10 gives 20, the box at 120 gives 130,
    // and the 1 mm line is drawn at its middle, 10 + 0.5 = 10.5.
    const Expected pieces[] = {{"memo frame", report::ItemKind::Frame, 20.0},
                               {"memo background", report::ItemKind::Fill, 20.0},
                               {"vertical line", report::ItemKind::Line, 10.5},
                               {"box", report::ItemKind::Frame, 130.0}};
    for (int p = 1; p <= 3; ++p) {
        const report::Page page = pages.page(p - 1);
        double lastLine = 0;
        for (const report::Item& item : page.items)
            if (item.kind == report::ItemKind::Text && page.text(item).startsWith("linha"))
                lastLine = std::max(lastLine, static_cast<double>(item.y + item.h));
        for (const Expected& e : pieces) {
            SCOPED_TRACE(std::string(e.what) + " on page " + std::to_string(p));
            const report::Item* found = nullptr;
            // The last matching item wins, so found holds the piece drawn last on the page.
            for (const report::Item& item : page.items)
                if (item.kind == e.kind && std::abs(item.x - e.x) < 1e-3)
                    found = &item;
            ASSERT_NE(found, nullptr);
            // On page 1 the memo's frame and fill start 5 mm into the band at 20 mm, so at 25. The
            // two shapes start at the band's top. On later pages everything starts at the body's
            // top.
            const double expectedTop = p == 1 ? 20.0 + (e.x == 20.0 ? 5.0 : 0.0) : 20.0;
            EXPECT_NEAR(found->y, expectedTop, 1e-3);
            if (p < 3)
                EXPECT_NEAR(found->y + found->h, 277.0, 1e-3);  // on to the body's bottom
            else
                EXPECT_GE(found->y + found->h, lastLine - 1e-3);  // and round the last lines
        }
    }
}

TEST_F(Layout, AHeightZeroBandRunsItsEventForEveryRowAndPrintsNothing) {
    fillRows(rows, 7);
    Report r(*clock);
    r.DataSet = &rows;
    QStringList seen;
    Band& detail = r.AddBand(BandType::Detail, "Det", 0);
    detail.AddField("QRC", QRectF(0, 0, 20, 5), rows, "Codigo");
    detail.BeforePrint = [&](Band&, bool&) { seen << rows["Codigo"].AsString(); };
    const report::Pages pages = r.Prepare();
    EXPECT_EQ(seen, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    ASSERT_EQ(pages.count(), 1);
    // The detail's field is never drawn because its band has height 0, though its event ran for
    // all seven rows.
    EXPECT_TRUE(pages.page(0).items.empty());
}

TEST_F(Layout, ABandAlignedToTheBottomSitsOnTheFooter) {
    fillRows(rows, 3);
    auto r = list(10);
    Band& bottom = r->AddBand(BandType::Summary, "Sum", 15);
    bottom.AlignToBottom = true;
    bottom.AddLabel("QRLbTotal", QRectF(0, 0, 20, 5), "T");
    const report::Pages pages = r->Prepare();
    ASSERT_EQ(pages.count(), 1);
    // The 15 mm band ends where the footer begins at 277 mm, so its label sits at 262 mm.
    EXPECT_DOUBLE_EQ(yOf(pages, 1, "T"), 277.0 - 15.0);
}

TEST_F(Layout, AGroupWithNewPageStartsEachGroupOnAPageOfItsOwn) {
    fillRows(rows, 5, 2);
    auto r = list(5);
    Band& group = r->AddGroupHeader("Grupo", 5, "Grupo");
    group.ForceNewPage = true;
    group.AddField("QRG", QRectF(0, 0, 20, 5), rows, "Grupo");
    const report::Pages pages = r->Prepare();
    // Each of the three groups opens a new page, and each page gets its own header and footer.
    EXPECT_EQ(allTexts(pages), "H1,1,Nome 1,Nome 2,F|H2,2,Nome 3,Nome 4,F|H3,3,Nome 5,F");
}

TEST_F(Layout, LabelsFillAcrossThenDownAndAnOddCountLeavesTheLastRowShort) {
    fillRows(rows, 5);
    Report r(*clock);
    r.DataSet = &rows;
    r.Page.Columns = 2;
    r.Page.ColumnWidth = 90;
    r.Page.ColumnGap = 5;
    r.Page.RowGap = 2;
    r.AddBand(BandType::Detail, "Etiqueta", 30).AddField("QRN", QRectF(2, 2, 80, 5), rows, "Nome");
    r.AddBand(BandType::Summary, "Sum", 5).AddLabel("QRLbFim", QRectF(0, 0, 20, 5), "fim");
    const report::Page page = r.Prepare().page(0);
    QStringList where;
    for (const report::Item& item : page.items)
        where << QStringLiteral("%1@%2,%3").arg(page.text(item)).arg(item.x).arg(item.y);
    // The worked positions: x is 10 margin + 2 = 12, and 10 + 90 width + 5 gap + 2 = 107 for the
    // second column. Each row step is 30 + 2 = 32, giving y 12, 44 and 76. The summary follows the
    // third row and its gap at 10 + 3 × 32 = 106, with x at the margin.
    EXPECT_EQ(where, (QStringList{"Nome 1@12,12", "Nome 2@107,12", "Nome 3@12,44", "Nome 4@107,44",
                                  "Nome 5@12,76", "fim@10,106"}));
}

TEST_F(Layout, ThePageHeaderKnowsItsPageNumber) {
    // Height 0 on the first page, and a child that prints from page 2 on.
    fillRows(rows, 60);
    auto r = list(10);
    Band& header = *r->FindBand("Cab");
    // The event sets the height before the band is laid out, so a header of 0 mm on page 1 leaves
    // the body starting at the 10 mm top margin.
    header.BeforePrint = [&](Band& band, bool&) { band.Height = r->PageNumber() == 1 ? 0 : 10; };
    Band& child = header.AddChild("CabFilho", 5);
    child.AddLabel("QRLbCont", QRectF(0, 0, 40, 5), "continuação");
    child.BeforePrint = [&](Band&, bool& print) { print = r->PageNumber() > 1; };
    const report::Pages pages = r->Prepare();
    ASSERT_GE(pages.count(), 2);
    EXPECT_EQ(pageTexts(pages, 1).first(), "Nome 1");
    EXPECT_DOUBLE_EQ(yOf(pages, 1, "Nome 1"), 10.0);
    EXPECT_EQ(pageTexts(pages, 2).mid(0, 2), (QStringList{"H2", "continuação"}));
}

TEST_F(Layout, ACompositeReadsTheTableItsFirstReportWroteAndNumbersPagesThroughTheJob) {
    db::MemDataSet work;  // the work table the first report fills while it is laid out
    work.AddField("Nome", db::FieldType::Text, 20);
    Report first(*clock);
    // The first report fills the work table in its own BeforePrint, so the order of job.Reports
    // matters: the second report reads the rows only after the first has been laid out.
    first.BeforePrint = [&](Report&) {
        work.CreateDataSet();
        for (const char* n : {"A", "B", "C"}) {
            work.Append();
            work["Nome"] = QString::fromLatin1(n);
            work.Post();
        }
    };
    first.AddBand(BandType::Title, "Tit", 10).AddLabel("QRLbTit", QRectF(0, 0, 40, 5), "capa");
    Report second(*clock);
    second.DataSet = &work;
    // The body is too short for three 100 mm rows, so A and B share a page and C goes on to the
    // next.
    second.AddBand(BandType::Detail, "Det", 100).AddField("QRN", QRectF(0, 0, 40, 5), work, "Nome");
    for (Report* r : {&first, &second}) {
        auto& number = r->AddBand(BandType::PageFooter, "Rod", 5)
                           .Add<report::SysData>("QRPag", QRectF(0, 0, 30, 5), report::SysData::PageNumber, "Pag. ");
        number.Digits = 2;
    }
    report::CompositeReport job;
    job.Title = "Vesk - Composto";
    job.Reports = {&first, &second};
    const report::Pages pages = job.Prepare();
    // Page numbers run across the whole job, and Digits = 2 pads them: 01, 02, 03.
    EXPECT_EQ(allTexts(pages), "capa,Pag. 01|A,B,Pag. 02|C,Pag. 03");
    EXPECT_EQ(pages.title, "Vesk - Composto");
}

TEST_F(Layout, AMemoPrintsTheLinesTheWrapFunctionCounts) {
    fillRows(rows, 1);
    const QString text = "Avaliação dos riscos ambientais do setor de produção com medições anuais de ruído";
    Report r(*clock);
    r.AddBand(BandType::Title, "Tit", 5).Add<report::Memo>("QRMemo", QRectF(0, 0, 35, 5), text);
    const QStringList lines = report::wrapText(text, report::TextFont{}, 35);
    EXPECT_GT(lines.size(), 2);
    // The memo's printed lines match wrapText exactly, with the default font at the box width of
    // 35 mm.
    EXPECT_EQ(pageTexts(r.Prepare(), 1), lines);
}

TEST_F(Layout, AFixedBoxClipsItsText) {
    Report r(*clock);
    Band& title = r.AddBand(BandType::Title, "Tit", 20);
    auto& wrapped = title.AddLabel("QRLbWrap", QRectF(0, 0, 20, 9), "um dois três quatro cinco seis");
    wrapped.WordWrap = true;
    // This label does not wrap and is wider than its 10 mm box, so it is clipped.
    title.AddLabel("QRLbLongo", QRectF(0, 10, 10, 5), "um texto longo");
    const report::Pages pages = r.Prepare();
    const report::Page page = pages.page(0);
    ASSERT_EQ(page.items.size(), 3u);  // two whole lines fit in 9 mm, and the long label
    EXPECT_TRUE(page.items[2].flags & report::ItemFlag::Clip);
    EXPECT_FALSE(page.items[0].flags & report::ItemFlag::Clip);
}

TEST_F(Layout, ACaptionALittleWiderThanItsBoxPrintsWholeAtASmallerSizeAFieldClips) {
    fillRows(rows, 1);
    rows.First();
    rows.Edit();
    // The field is given the same text as the caption, so the two differ only in being a label or
    // a data field.
    rows["Nome"] = QStringLiteral("Demissionais");
    rows.Post();
    const report::TextFont bold{QStringLiteral("Arial"), 10, true};
    Report r(*clock);
    r.DataSet = &rows;
    Band& title = r.AddBand(BandType::Title, "Tit", 10);
    auto& caption = title.AddLabel("QRLbDem", QRectF(0, 0, 20, 5), "Demissionais");
    caption.Font = bold;
    auto& field = r.AddBand(BandType::Detail, "Det", 5).AddField("QRNome", QRectF(0, 0, 20, 5), rows, "Nome");
    field.Font = bold;
    const report::Pages pages = r.Prepare();
    const report::Page page = pages.page(0);
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_FALSE(page.items[0].flags & report::ItemFlag::Clip);
    // The caption is shrunk below 10 pt so it prints whole, while the data field keeps 10 pt and
    // is clipped.
    EXPECT_LT(pages.font(page.items[0].font).pointSize, 10);
    EXPECT_TRUE(page.items[1].flags & report::ItemFlag::Clip);
    EXPECT_EQ(pages.font(page.items[1].font).pointSize, 10);
}

TEST_F(Layout, SubDetailRowsFollowTheirMasterRow) {
    fillRows(rows, 2);
    db::DataSource masterSource(&rows);
    db::MemDataSet items;
    items.AddField("Codigo", db::FieldType::Integer);
    items.AddField("Item", db::FieldType::Text, 10);
    items.CreateDataSet();
    for (auto [code, item] : {std::pair{1, "a"}, {2, "b"}, {1, "c"}}) {
        items.Append();
        items["Codigo"] = code;
        items["Item"] = QString::fromLatin1(item);
        items.Post();
    }
    // The items are linked to the master rows by Codigo. Items a and c, both with code 1, follow
    // "Nome 1", and b follows "Nome 2".
    items.SetMasterSource(&masterSource);
    items.SetMasterFields("Codigo");
    Report r(*clock);
    r.DataSet = &rows;
    r.AddBand(BandType::Detail, "Det", 5).AddField("QRN", QRectF(0, 0, 40, 5), rows, "Nome");
    r.AddSubDetail("Itens", 5, items).AddField("QRI", QRectF(5, 0, 40, 5), items, "Item");
    int scrolls = 0;
    QObject::connect(&masterSource, &db::DataSource::dataChanged, [&] { ++scrolls; });
    EXPECT_EQ(allTexts(r.Prepare()), "Nome 1,a,c,Nome 2,b");
    EXPECT_LE(scrolls, 1);  // the walk does not drag the master's controls along
}

// In a PushDown band a stretching text moves what starts below its box: texts one under the other add up,
// side by side the deeper one counts, what stands beside a text stays and the next band follows the grown
// one. Elsewhere the controls keep the places drawn.
TEST_F(Layout, AStretchingTextMovesWhatLiesBelowItInAPushDownBand) {
    const double line = report::lineHeightMm(report::TextFont{});
    ASSERT_GT(line, 2.5);  // two lines outgrow a 5 mm box
    for (const bool push : {false, true}) {
        SCOPED_TRACE(push ? "PushDown" : "drawn places");
        Report r(*clock);
        Band& band = r.AddBand(BandType::Title, "Tit", 30);
        band.PushDown = push;
        band.Add<report::Memo>("QRMemoA", QRectF(0, 0, 80, 5), "a1\na2\na3");
        band.AddLabel("QRLbAoLado", QRectF(85, 0, 10, 5), "L");
        band.Add<report::Memo>("QRMemoB", QRectF(100, 0, 80, 5), "b1\nb2");
        band.Add<report::Memo>("QRMemoC", QRectF(0, 10, 80, 5), "c1\nc2");
        band.AddLabel("QRLbFim", QRectF(100, 20, 40, 5), "fim");
        r.AddBand(BandType::Summary, "Sum", 5).AddLabel("QRLbSum", QRectF(0, 0, 20, 5), "S");
        const report::Pages pages = r.Prepare();
        ASSERT_EQ(pages.count(), 1);
        // Memo A's three lines outgrow its 5 mm box by 3 × line − 5. That is more than B beside it
        // grows, so A's growth is the one that counts.
        const double a = push ? 3 * line - 5 : 0;  // what A grew, deeper than B beside it
        const double c = push ? 2 * line - 5 : 0;
        // L stands beside A, not below it, so it stays at the band's top of 10 mm in both modes.
        EXPECT_NEAR(yOf(pages, 1, "L"), 10.0, 1e-3);
        EXPECT_NEAR(yOf(pages, 1, "b2"), 10.0 + line, 1e-3);
        // C was drawn at 10 mm inside the band, below A, so it moves down by A's growth.
        EXPECT_NEAR(yOf(pages, 1, "c1"), 20.0 + a, 1e-3);
        // "fim" starts below both A and C, so their growths add up.
        EXPECT_NEAR(yOf(pages, 1, "fim"), 30.0 + a + c, 1e-3);
        // The next band starts after the title band, which is 30 mm high from 10 mm, plus
        // everything it grew.
        EXPECT_NEAR(yOf(pages, 1, "S"), 40.0 + a + c, 1e-3);
    }
}

// A band allowed to split fills what is left of the page and goes on at the top of the next; one that is not
// moves on whole, and so does a split one when only its heading would stay behind.
TEST_F(Layout, ABandAllowedToSplitFillsThePageFirst) {
    const double line = report::lineHeightMm(report::TextFont{});
    QStringList linhas;
    for (int i = 1; i <= 20; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    // Rows of 10 mm from the body's top at 20 mm; the band: a heading, then its memo 6 mm lower.
    const struct {
        const char* caso;
        bool split;
        int rows;
        int headingPage;
        double firstLine;  // page 1: where its first line prints; page 2: at the body's top
    } casos[] = {{"whole", false, 20, 2, 26.0}, {"split", true, 20, 1, 226.0}, {"heading alone", true, 25, 2, 26.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db::MemDataSet dados;
        fillRows(dados, c.rows);
        Report r(*clock);
        r.DataSet = &dados;
        r.AddBand(BandType::PageHeader, "Cab", 10);
        r.AddBand(BandType::Detail, "Det", 10).AddField("QRDBNome", QRectF(0, 0, 80, 5), dados, "Nome");
        r.AddBand(BandType::PageFooter, "Rod", 10);
        Band& band = r.AddBand(BandType::Summary, "Sum", 10);
        band.AllowSplit = c.split;
        band.AddLabel("QRLbTit", QRectF(0, 0, 80, 5), "Riscos");
        band.Add<report::Memo>("QRMemo", QRectF(0, 6, 80, 4), linhas.join('\n'));
        const report::Pages pages = r.Prepare();
        ASSERT_EQ(pages.count(), 2);
        EXPECT_TRUE(pageTexts(pages, c.headingPage).contains("Riscos"));
        // Only a first line printed on page 1 has a top above 100 mm, so this picks the page to
        // search.
        const int firstPage = c.firstLine > 100 ? 1 : 2;
        EXPECT_NEAR(yOf(pages, firstPage, "linha 1"), c.firstLine, 1e-3);
        QStringList printed;
        double bottom = 0;
        for (int p = 1; p <= 2; ++p)
            for (const QString& t : pageTexts(pages, p))
                if (t.startsWith("linha")) {
                    printed << t;
                    if (p == 1)
                        bottom = std::max(bottom, yOf(pages, 1, t) + line);
                }
        EXPECT_EQ(printed, linhas);
        EXPECT_LE(bottom, 277.0 + 1e-3);  // never below the body
        if (c.split && c.headingPage == 1) {
            EXPECT_GT(bottom, 277.0 - line);  // the first page is full
            const QString next = QStringLiteral("linha %1").arg(pageTexts(pages, 1).filter("linha").size() + 1);
            // Without a repeated heading, the line after the last one on page 1 opens page 2 at
            // the body's top.
            EXPECT_NEAR(yOf(pages, 2, next), 20.0, 1e-3);
        }
    }
}

// A text allowed to shrink before it wraps prints on one line at a smaller size when that makes it fit, and
// wraps at its own size only when even the smallest is too wide, moving what lies below it down.
TEST_F(Layout, ATextShrinksBeforeItWraps) {
    const report::TextFont font{QStringLiteral("Arial"), 10, false};
    const QString pouco = QStringLiteral("Audiometria tonal");
    const QString muito = QStringLiteral("Audiometria tonal limiar por via aérea e óssea com logoaudiometria");
    ASSERT_GT(report::textWidthMm(pouco, font), 25.0);
    ASSERT_LT(report::textWidthMm(pouco, font) * 0.7, 25.0);  // 7 pt, the smallest size of 10 pt
    const QStringList quebradas = report::wrapText(muito, font, 25.0);
    ASSERT_GE(quebradas.size(), 3);
    const double line = report::lineHeightMm(font);
    for (const QString& texto : {pouco, muito}) {
        SCOPED_TRACE(texto.toStdString());
        Report r(*clock);
        Band& band = r.AddBand(BandType::Title, "Tit", 10);
        band.PushDown = true;
        auto& celula = band.AddLabel("QRLbCelula", QRectF(0, 0, 25, 5), texto);
        celula.Font = font;
        celula.AutoStretch = celula.ShrinkBeforeWrap = true;
        band.AddLabel("QRLbAbaixo", QRectF(0, 5, 25, 5), "abaixo");
        const report::Pages pages = r.Prepare();
        const report::Page page = pages.page(0);
        if (texto == pouco) {
            ASSERT_EQ(pageTexts(pages, 1), (QStringList{pouco, "abaixo"}));
            EXPECT_LT(pages.font(page.items[0].font).pointSize, 10);
            EXPECT_FALSE(page.items[0].flags & report::ItemFlag::Clip);
            // The text fits on one line at a smaller size, so the 5 mm cell does not grow and
            // "abaixo" stays at 10 + 5 = 15 mm.
            EXPECT_NEAR(yOf(pages, 1, "abaixo"), 15.0, 1e-3);
        } else {
            EXPECT_EQ(pageTexts(pages, 1), quebradas + QStringList{"abaixo"});
            EXPECT_EQ(pages.font(page.items[0].font).pointSize, 10);
            // The wrapped cell grows by its lines × line − 5 mm, and PushDown moves "abaixo" down
            // by the same amount.
            EXPECT_NEAR(yOf(pages, 1, "abaixo"), 15.0 + quebradas.size() * line - 5.0, 1e-3);
        }
    }
}

// The test name comes from name, and where picks which handler fails.
struct FailingHandler {
    const char* name;
    int where;  // 0 report, 1 band, 2 control
};

class LayoutFailure : public Layout, public testing::WithParamInterface<FailingHandler> {};

TEST_P(LayoutFailure, AnErrorInAHandlerEndsTheLayoutAtTheCaller) {
    fillRows(rows, 3);
    auto r = list();
    const auto boom = [] { throw std::runtime_error("falhou"); };
    switch (GetParam().where) {
    case 0: r->BeforePrint = [&](Report&) { boom(); }; break;
    // This throws only on the second row, so the error comes in the middle of the layout, after
    // some bands have been placed.
    case 1: r->FindBand("Det")->BeforePrint = [&](Band&, bool&) { if (rows["Codigo"].AsInteger() == 2) boom(); }; break;
    // The field is pointed at a column the dataset does not have, so reading it during layout must
    // throw.
    case 2: r->control<report::DBText>("QRDBNome").DataField = "Inexistente"; break;
    }
    EXPECT_ANY_THROW(r->Prepare());
}

// Each instance is named after its param's name, so a failure reads as report, band or read.
INSTANTIATE_TEST_SUITE_P(Handlers, LayoutFailure,
                         testing::Values(FailingHandler{"report", 0}, FailingHandler{"band", 1},
                                         FailingHandler{"read", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

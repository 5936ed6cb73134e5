// Headings on the sheet their rows print on: a group's heading moves on with its first row, a group that
// carries on to a new sheet names itself there again, a row keeps its line below it, and a list that splits
// repeats its caption.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/report/Report.h"
#include "platform/report/TextWrap.h"

using report::Band;
using report::BandType;
using report::Report;

namespace {

class Headings : public testing::Test {
protected:
    std::unique_ptr<os::Clock> clock = fixedClock();
    db::MemDataSet rows;

    // A4 with a 10 mm page header and footer: the body runs from 20 to 277 mm.
    void pageBands(Report& r) {
        r.AddBand(BandType::PageHeader, "Cab", 10).AddLabel("QRLbCab", QRectF(0, 0, 40, 5), "CAB");
        r.AddBand(BandType::PageFooter, "Rod", 10);
    }

    // The page bands, a group header of 5 mm printing "G" and the group, and rows of 10 mm printing "Nome n".
    Band& grupoELinhas(Report& r) {
        pageBands(r);
        Band& grupo = r.AddGroupHeader("Grupo", 5, "Grupo");
        grupo.AddField("QRDBGrupo", QRectF(0, 0, 20, 5), rows, "Grupo").OnPrint = [](auto&, QString& t) { t = "G" + t; };
        r.AddBand(BandType::Detail, "Det", 10).AddField("QRDBNome", QRectF(0, 0, 80, 5), rows, "Nome");
        return grupo;
    }

    // Where `text` prints: its sheet (1-based) and its top; {0, -1} when it does not.
    static std::pair<int, double> where(const report::Pages& pages, const QString& text) {
        for (int p = 0; p < pages.count(); ++p) {
            const report::Page page = pages.page(p);
            for (const report::Item& item : page.items)
                if (item.kind == report::ItemKind::Text && page.text(item) == text)
                    return {p + 1, item.y};
        }
        return {0, -1};
    }
    static void expectAt(const report::Pages& pages, const QString& text, int page, double y) {
        const auto [p, top] = where(pages, text);
        EXPECT_EQ(p, page) << text.toStdString();
        EXPECT_NEAR(top, y, 1e-3) << text.toStdString();
    }
};

// A group's heading (its band and the band under it) never stays alone at a sheet's foot: it moves on with the
// group's first row. Without it the old layout left "G2" and its column titles at the foot of sheet 1.
TEST_F(Headings, AGroupHeadingGoesToTheNextSheetWithItsFirstRow) {
    fillRows(rows, 40, 24);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "left alone");
        Report r(*clock);
        r.DataSet = &rows;
        // Headings of 5 mm, rows of 10 mm: group 1 ends at 265 mm, where G2 would fit but its first row not.
        Band& grupo = grupoELinhas(r);
        grupo.KeepWithNext = keep;
        const report::Pages pages = r.Prepare();
        EXPECT_EQ(where(pages, "Nome 25").first, 2);
        if (keep) {
            expectAt(pages, "G2", 2, 20.0);
            EXPECT_NEAR(where(pages, "Nome 25").second, 25.0, 1e-3);
        } else {
            expectAt(pages, "G2", 1, 265.0);
        }
    }
}

// A group that goes on over a sheet's end prints its heading, as it first printed (its event not run again), at
// the top of the next sheet before its rows and its footer; without ReprintOnNewPage the next sheet starts with
// the rows alone.
TEST_F(Headings, AGroupCarriedOnNamesItselfAtTheTopOfTheNextSheet) {
    fillRows(rows, 32, 30);
    for (const bool reprint : {true, false}) {
        SCOPED_TRACE(reprint ? "reprinted" : "not reprinted");
        Report r(*clock);
        r.DataSet = &rows;
        pageBands(r);
        int headings = 0;
        Band& grupo = r.AddGroupHeader("Grupo", 5, "Grupo");
        grupo.ReprintOnNewPage = reprint;
        grupo.AddField("QRDBGrupo", QRectF(0, 0, 20, 5), rows, "Grupo").OnPrint = [](auto&, QString& t) { t = "G" + t; };
        grupo.BeforePrint = [&headings](Band&, bool&) { ++headings; };
        grupo.AddChild("Titulos", 5).AddLabel("QRLbTitulos", QRectF(0, 0, 40, 5), "Nome / Codigo");
        r.AddBand(BandType::Detail, "Det", 10).AddField("QRDBNome", QRectF(0, 0, 80, 5), rows, "Nome");
        r.AddGroupFooter(grupo, "RodGrupo", 10).AddLabel("QRLbFimGrupo", QRectF(0, 0, 40, 5), "fim do grupo");
        const report::Pages pages = r.Prepare();
        ASSERT_EQ(pages.count(), 2);
        EXPECT_EQ(headings, 2);
        // Sheet 1: G1 and its titles (20 to 30 mm), 24 rows to 270 mm.
        expectAt(pages, "Nome 24", 1, 260.0);
        const QStringList segunda = pageTexts(pages, 2);
        if (reprint) {
            EXPECT_EQ(segunda.mid(0, 4), (QStringList{"CAB", "G1", "Nome / Codigo", "Nome 25"}));
            EXPECT_NEAR(where(pages, "Nome 25").second, 30.0, 1e-3);
            EXPECT_EQ(segunda.count("G1"), 1);
        } else {
            EXPECT_EQ(segunda.mid(0, 2), (QStringList{"CAB", "Nome 25"}));
        }
        // The group ends on sheet 2; the next one opens there once, its heading not repeated before it.
        EXPECT_LT(where(pages, "fim do grupo").second, where(pages, "G2").second);
        EXPECT_EQ(segunda.count("G2"), 1);
    }
}

// A group's footer that moves on alone is named by its heading too: the totals of a sector never stand bare.
TEST_F(Headings, AFooterCarriedOnAloneIsNamedByItsGroup) {
    fillRows(rows, 25, 100);
    Report r(*clock);
    r.DataSet = &rows;
    Band& grupo = grupoELinhas(r);
    grupo.ReprintOnNewPage = true;
    r.AddGroupFooter(grupo, "RodGrupo", 10).AddLabel("QRLbTotal", QRectF(0, 0, 40, 5), "Total");
    r.AddBand(BandType::Summary, "Sum", 10).AddLabel("QRLbGeral", QRectF(0, 0, 40, 5), "Total geral");
    const report::Pages pages = r.Prepare();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pageTexts(pages, 2), (QStringList{"CAB", "G1", "Total", "Total geral"}));
}

// A band that prints nothing (the gap after a group) takes what is left at a sheet's foot instead of opening the
// next sheet, where its group would be named again over nothing.
TEST_F(Headings, AGapAtASheetsFootOpensNoSheet) {
    fillRows(rows, 26, 25);
    Report r(*clock);
    r.DataSet = &rows;
    Band& grupo = grupoELinhas(r);
    grupo.ReprintOnNewPage = true;
    r.AddGroupFooter(grupo, "Espaco", 10);
    const report::Pages pages = r.Prepare();
    ASSERT_EQ(pages.count(), 2);
    expectAt(pages, "Nome 25", 1, 265.0);
    EXPECT_EQ(pageTexts(pages, 2), (QStringList{"CAB", "G2", "Nome 26"}));
}

// A row kept with the band under it (a company and its activity line) moves on with it when the two do not fit.
TEST_F(Headings, ARowKeptWithItsChildMovesOnWithIt) {
    fillRows(rows, 30);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "apart");
        Report r(*clock);
        r.DataSet = &rows;
        pageBands(r);
        Band& det = r.AddBand(BandType::Detail, "Det", 5);
        det.KeepWithNext = keep;
        det.AddField("QRDBNome", QRectF(0, 0, 80, 5), rows, "Nome");
        det.AddChild("Atividade", 5).AddField("QRDBCodigo", QRectF(10, 0, 20, 5), rows, "Codigo");
        const report::Pages pages = r.Prepare();
        // 25 pairs of 10 mm reach 270 mm: row 26 (5 mm) would fit, its line below it not.
        EXPECT_EQ(where(pages, "26").first, 2);
        EXPECT_EQ(where(pages, "Nome 26").first, keep ? 2 : 1);
    }
}

// A band that splits over sheets prints its caption again at the top of the next one, then goes on.
TEST_F(Headings, ASplitBandRepeatsItsCaptionOnTheNextSheet) {
    QStringList linhas;
    for (int i = 1; i <= 20; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    fillRows(rows, 20);
    for (const bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "repeated" : "not repeated");
        Report r(*clock);
        r.DataSet = &rows;
        pageBands(r);
        r.AddBand(BandType::Detail, "Det", 10).AddField("QRDBNome", QRectF(0, 0, 80, 5), rows, "Nome");
        Band& band = r.AddBand(BandType::Summary, "Sum", 10);
        band.AllowSplit = true;
        band.RepeatHeadOnSplit = repeat;
        band.AddLabel("QRLbTit", QRectF(0, 0, 80, 5), "Exames Solicitados");
        band.Add<report::Memo>("QRMemo", QRectF(0, 6, 80, 4), linhas.join('\n'));
        const report::Pages pages = r.Prepare();
        ASSERT_EQ(pages.count(), 2);
        expectAt(pages, "Exames Solicitados", 1, 220.0);
        const QStringList segunda = pageTexts(pages, 2);
        const int continua = 1 + static_cast<int>(pageTexts(pages, 1).filter("linha").size());
        const QString proxima = QStringLiteral("linha %1").arg(continua);
        if (repeat) {
            EXPECT_EQ(segunda.mid(0, 3), (QStringList{"CAB", "Exames Solicitados", proxima}));
            EXPECT_NEAR(where(pages, proxima).second, 26.0, 1e-3);
        } else {
            EXPECT_EQ(segunda.mid(0, 2), (QStringList{"CAB", proxima}));
            EXPECT_NEAR(where(pages, proxima).second, 20.0, 1e-3);
        }
        EXPECT_EQ(segunda.filter("linha").size() + pageTexts(pages, 1).filter("linha").size(), 20);
    }
}

}  // namespace

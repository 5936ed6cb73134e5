/*
 * Tests ui::DBGrid bound through a DataSource to a MemDataSet or to a stored db::Table. The
 * current row follows the data both ways: Sync moves the grid to the dataset's record, while
 * setCurrentIndex and keys move the dataset. Per-row callbacks set colours, background and bold
 * from the current record's fields, and a failure while reading a row is held back and shown once.
 * Large and filtered stored tables check that the model shows a window of rows, placed by exact or
 * estimated record numbers. The fixtures Funcionarios and Larga show the grid and process events
 * before any assertion, so layout and the first paint are done.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Errors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

using db::FieldType;

namespace {

// Members are destroyed in reverse order: form, and the grid it owns, go before ds and tb, so the
// grid never outlives its data.
struct Funcionarios : ScriptedUi {
    explicit Funcionarios(int rows) {
        tb.AddField(QStringLiteral("CodFunc"), FieldType::Integer);
        tb.AddField(QStringLiteral("Nome"), FieldType::Text, 40);
        tb.AddField(QStringLiteral("Status"), FieldType::Text, 1);
        tb.AddField(QStringLiteral("Interno"), FieldType::Text, 5);
        tb.CreateDataSet();
        // The display label becomes the column title, and the hidden Interno gets no column, which
        // leaves three.
        tb["CodFunc"].SetDisplayLabel(QStringLiteral("Código"));
        tb["Interno"].SetVisible(false);
        tb.DisableControls();
        for (int i = 1; i <= rows; ++i) {
            tb.Append();
            tb["CodFunc"] = i;
            // arg(i, 7, 10, '0') pads to seven digits: i = 2 gives "FUNCIONARIO 0000002".
            tb["Nome"] = QStringLiteral("FUNCIONARIO %1").arg(i, 7, 10, QChar(u'0'));
            // Every third row has Status "1": CodFunc 3, 6 and 9, which are grid rows 2, 5 and 8.
            tb["Status"] = i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0");
            tb.Post();
        }
        tb.EnableControls();
        // First puts the cursor on record 1 before the grid is created, so the grid opens on row
        // 0.
        tb.First();
        grid = new ui::DBGrid(&ds, &form);
        form.resize(500, 400);
        grid->resize(480, 380);
        form.show();
        QCoreApplication::processEvents();
    }
    // Grid rows count from 0 and RecNo from 1, so row r is record r + 1.
    int gridRow() const { return grid->currentIndex().row(); }

    db::MemDataSet tb;
    db::DataSource ds{&tb};
    ui::Form form{context, QStringLiteral("FrmGrade")};
    ui::DBGrid* grid;
};

}  // namespace

TEST(DBGrid, ColumnsFromVisibleFieldsWithLabelsAndOneMovedToTheFront) {
    Funcionarios f(5);
    ASSERT_EQ(f.grid->model()->columnCount(), 3);
    EXPECT_EQ(f.grid->ColumnTitle(0), QStringLiteral("Código"));
    EXPECT_EQ(f.grid->ColumnTitle(1), QStringLiteral("Nome"));
    // The move returns true here. It returns false for Interno because a hidden field has no
    // column.
    EXPECT_TRUE(f.grid->MoveColumnToFront(QStringLiteral("Nome")));
    EXPECT_EQ(f.grid->ColumnTitle(0), QStringLiteral("Nome"));
    EXPECT_EQ(f.grid->model()->index(1, 0).data().toString(), QStringLiteral("FUNCIONARIO 0000002"));
    EXPECT_FALSE(f.grid->MoveColumnToFront(QStringLiteral("Interno")));
}

TEST(DBGrid, CurrentRowFollowsTheDataSetBothWays) {
    Funcionarios f(50);
    // MoveBy(9) goes from record 1 to record 10, and Sync then brings the grid to row 9.
    f.tb.MoveBy(9);
    f.grid->Sync();
    EXPECT_EQ(f.gridRow(), 9);
    // The other way: choosing row 20 in the view moves the dataset to record 21.
    f.grid->setCurrentIndex(f.grid->model()->index(20, 1));
    EXPECT_EQ(f.tb.RecNo(), 21);
    EXPECT_EQ(f.tb["CodFunc"].AsInteger(), 21);
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.tb.RecNo(), 22);
}

TEST(DBGrid, FontColourPerRowFromTheRowsOwnFields) {
    Funcionarios f(10);
    f.grid->SetOnDrawDataCell([&](db::Field*) -> QColor {
        return f.tb["Status"].AsString() == QStringLiteral("1") ? QColor(Qt::red) : QColor();
    });
    const auto colour = [&](int row) { return f.grid->model()->index(row, 1).data(Qt::ForegroundRole); };
    EXPECT_EQ(colour(2).value<QColor>(), QColor(Qt::red));  // CodFunc 3
    // Row 3 is CodFunc 4, with Status "0". The callback returns an invalid QColor, and the model
    // then gives no foreground at all.
    EXPECT_FALSE(colour(3).isValid());
    EXPECT_EQ(f.tb.RecNo(), 1);  // drawing never moves the cursor
}

// A row's background and bold face come from its own fields, on every cell of the row, beside the cell colour.
TEST(DBGrid, RowBackgroundAndBoldFromTheRowsOwnFields) {
    Funcionarios f(10);
    // RowStyle pairs a background with a bold flag. An empty style leaves both roles invalid, as
    // row 3 shows.
    f.grid->SetOnDrawRow([&]() -> ui::DataSetModel::RowStyle {
        if (f.tb["Status"].AsString() == QStringLiteral("1"))
            return {QColor(Qt::cyan), true};
        return {};
    });
    const auto celula = [&](int row, int col, int role) { return f.grid->model()->index(row, col).data(role); };
    for (int col : {0, 1}) {
        EXPECT_EQ(celula(2, col, Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));  // CodFunc 3
        EXPECT_TRUE(celula(2, col, Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(celula(3, col, Qt::BackgroundRole).isValid());
        EXPECT_FALSE(celula(3, col, Qt::FontRole).isValid());
    }
    EXPECT_EQ(f.tb.RecNo(), 1);
}

// Rows that cannot be read while the grid paints stay blank and the error reaches the user once, through the
// form's guard, instead of escaping into the paint event.
TEST(DBGrid, ARowReadFailingWhilePaintingIsReportedOnceAfterwards) {
    Funcionarios f(10);
    bool falha = true;
    // The flag switches the callback between throwing and returning no colour, so the same grid
    // can fail and then recover.
    f.grid->SetOnDrawDataCell([&](db::Field*) -> QColor {
        if (falha)
            throw db::EngineError(QStringLiteral("Erro de leitura."));
        return {};
    });
    f.messages.expectError(QStringLiteral("Erro de leitura."));
    // A failing row yields an invalid QVariant, so the view draws it blank and the exception does
    // not leave data().
    EXPECT_FALSE(f.grid->model()->index(0, 1).data().isValid());
    EXPECT_FALSE(f.grid->model()->index(1, 1).data().isValid());
    QCoreApplication::processEvents();
    // Once events have run, the one expected error box has been shown and nothing queued is left.
    EXPECT_EQ(f.messages.pending(), 0);
    falha = false;
    // After the flag clears, Sync lets the rows be read again, and row 1 then shows its name.
    f.grid->Sync();
    EXPECT_EQ(f.grid->model()->index(1, 1).data().toString(), QStringLiteral("FUNCIONARIO 0000002"));
}

TEST(DBGrid, MultiSelectionKeepsTheOrderTheUserChose) {
    Funcionarios f(20);
    f.grid->SetMultiSelect(true);
    auto* sel = f.grid->selectionModel();
    const auto pick = [&](int row) {
        const QModelIndex at = f.grid->model()->index(row, 0);
        // Select together with Rows adds the whole row while keeping the rows picked before it.
        sel->setCurrentIndex(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    pick(7);
    pick(2);
    pick(12);
    const QList<db::Bookmark> rows = f.grid->SelectedRows();
    ASSERT_EQ(rows.size(), 3);
    QList<int> codes;
    for (const db::Bookmark& bm : rows) {
        f.tb.GotoBookmark(bm);
        codes << f.tb["CodFunc"].AsInteger();
    }
    // Rows 7, 2 and 12 map to CodFunc 8, 3 and 13. SelectedRows keeps the order of picking, not
    // the table order.
    EXPECT_EQ(codes, (QList<int>{8, 3, 13}));
    sel->select(f.grid->model()->index(2, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(f.grid->SelectedCount(), 2);
}

TEST(DBGrid, EditsInPlaceAndTicksACheckBoxColumn) {
    Funcionarios f(5);
    // The last two strings are the values for checked and unchecked: row 2, with Status "1", reads
    // Checked.
    f.grid->SetColumns({{QStringLiteral("Nome"), QStringLiteral("Nome")},
                        {QStringLiteral("Status"), QStringLiteral("Demitido"), 0, false, true,
                         QStringLiteral("1"), QStringLiteral("0")}});
    f.grid->SetReadOnly(false);
    auto* model = f.grid->model();
    EXPECT_EQ(model->index(2, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // Ticking row 1 moves the dataset to record 2, puts it in edit state and writes "1". Post ends
    // that edit before the next setData.
    EXPECT_TRUE(model->setData(model->index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(f.tb.State(), db::dsEdit);
    EXPECT_EQ(f.tb.RecNo(), 2);
    EXPECT_EQ(f.tb["Status"].AsString(), QStringLiteral("1"));
    f.tb.Post();
    EXPECT_TRUE(model->setData(model->index(1, 0), QStringLiteral("NOVO NOME"), Qt::EditRole));
    f.tb.Post();
    EXPECT_EQ(f.tb["Nome"].AsString(), QStringLiteral("NOVO NOME"));
}

// A stored table of a million rows: the grid reads only the pages on screen, and scrolling to the
// end takes the dataset's cursor along.
TEST(DBGrid, MillionRowTableScrollsToTheEndWithTheCursorInStep) {
    // One recursive CTE inserts all rows with a single statement, and '?' is bound to rows.
    const int rows = 1000000;
    TempFolders folders;
    db::Database::Options options;
    options.folder = folders.data();
    auto database = db::Database::open(options);
    db::Connection conec(*database, QStringLiteral("ConecDBVesk"), true);
    db::Table tb(&conec);
    tb.SetTableName(QStringLiteral("FUNCIONA"));
    tb.CreateTable(db::TableDef(QStringLiteral("FUNCIONA"))
                       .integer(QStringLiteral("CodFunc"))
                       .text(QStringLiteral("Nome"), 40)
                       .key({QStringLiteral("CodFunc")}));
    database->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "INSERT INTO FUNCIONA (CodFunc, Nome) SELECT i, 'FUNCIONARIO ' || i FROM n"),
                   {rows});
    tb.Open();
    db::DataSource ds(&tb);
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmGrade"));
    auto* grid = new ui::DBGrid(&ds, &form);
    form.resize(500, 400);
    grid->resize(480, 380);
    form.show();
    QCoreApplication::processEvents();
    // RowCount is the whole table, while the model holds only the window that starts at
    // FirstShownRow.
    ASSERT_EQ(grid->RowCount(), rows);

    QElapsedTimer timer;
    timer.start();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int first = grid->FirstShownRow();
    // The scroll bar's maximum puts the last page on screen, so the window starts within the last
    // 100 rows.
    EXPECT_GT(first, rows - 100);
    EXPECT_GE(tb.RecNo() - 1, first);
    EXPECT_EQ(grid->CurrentRow(), tb.RecNo() - 1);
    // The view's row is relative to the window: table row r is model row r - first. Codes start at
    // 1, so model row 0 shows first + 1.
    EXPECT_EQ(grid->currentIndex().row(), tb.RecNo() - 1 - first);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QString::number(first + 1));

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End reaches the exact last record, not an estimate.
    EXPECT_EQ(tb.RecNo(), rows);
    EXPECT_EQ(tb[QStringLiteral("CodFunc")].AsInteger(), rows);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(tb[QStringLiteral("CodFunc")].AsInteger(), rows - 1);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(tb.RecNo(), 1);
    // Last moves only the dataset, and Sync then brings the grid's window and current row to it.
    tb.Last();
    grid->Sync();
    EXPECT_EQ(grid->CurrentRow(), rows - 1);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), QString::number(rows));
    // The elapsed time is recorded as a property of the test result, and no limit is asserted on
    // it.
    RecordProperty("scroll_ms", static_cast<int>(timer.elapsed()));
}

// Under a filter the grid places the current row by an estimate of its number: the rows shown around it are
// its true neighbours, keys move one row, and either end is exact.
TEST(DBGrid, FilteredTableShowsTheRightNeighboursAroundAnEstimatedRow) {
    TempFolders folders;
    db::Database::Options options;
    options.folder = folders.data();
    auto database = db::Database::open(options);
    db::Connection conec(*database, QStringLiteral("ConecDBVesk"), true);
    db::Table tb(&conec);
    tb.SetTableName(QStringLiteral("FUNCIONA"));
    tb.CreateTable(db::TableDef(QStringLiteral("FUNCIONA"))
                       .integer(QStringLiteral("CodFunc"))
                       .text(QStringLiteral("Status"), 1)
                       .key({QStringLiteral("CodFunc")}));
    // Status is 'A' for odd codes and for every code above 1500: 750 odd codes up to 1500 plus 500
    // more gives 1250 rows.
    database->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                  "INSERT INTO FUNCIONA (CodFunc, Status) SELECT i, CASE WHEN i % 2 = 1 OR i > 1500 THEN 'A' ELSE 'I' END "
                                  "FROM n"));
    // The filter is set before Open, so the grid counts only the filtered rows.
    tb.SetFilter(QStringLiteral("Status = 'A'"));
    tb.SetFiltered(true);
    tb.Open();
    db::DataSource ds(&tb);
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmGrade"));
    auto* grid = new ui::DBGrid(&ds, &form);
    form.resize(500, 400);
    grid->resize(480, 380);
    form.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), 1250);
    const auto cell = [&](int row) { return grid->model()->index(row, 0).data().toString(); };

    ASSERT_TRUE(tb.FindKey({1001}));
    grid->Sync();
    const int row = grid->currentIndex().row();
    EXPECT_EQ(row, tb.ApproxRecNo() - 1);
    EXPECT_NE(row, 500);  // an estimate (its number is 501): the filter keeps more rows after it than before
    EXPECT_EQ(cell(row), QStringLiteral("1001"));
    // The even codes below 1501 are filtered out, so 1001's neighbours are 999 and 1003.
    EXPECT_EQ(cell(row - 1), QStringLiteral("999"));
    EXPECT_EQ(cell(row + 1), QStringLiteral("1003"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(tb[QStringLiteral("CodFunc")].AsInteger(), 1003);
    EXPECT_EQ(grid->currentIndex().row(), row + 1);
    // Going two rows up from 1001 lands on 997, two odd codes back.
    grid->setCurrentIndex(grid->model()->index(row - 2, 0));
    EXPECT_EQ(tb[QStringLiteral("CodFunc")].AsInteger(), 997);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(tb[QStringLiteral("CodFunc")].AsInteger(), 1);
    EXPECT_EQ(cell(0), QStringLiteral("1"));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tb[QStringLiteral("CodFunc")].AsInteger(), 2000);
    // At the end the row is exact: the last of the 1250 rows is row 1249.
    EXPECT_EQ(grid->currentIndex().row(), 1249);
}

namespace {

// A register wider than its grid: a code, then many text columns, the last a document number.
struct Larga : ScriptedUi {
    // 24 columns in all: CodEmp, Campo1 to Campo21 (the loop stops at 21), VlrContrato and
    // NroDocto.
    static constexpr int Columns = 24;
    Larga() {
        tb.AddField(QStringLiteral("CodEmp"), FieldType::Integer);
        for (int c = 1; c < Columns - 2; ++c)
            tb.AddField(QStringLiteral("Campo%1").arg(c), FieldType::Text, 20);
        tb.AddField(QStringLiteral("VlrContrato"), FieldType::Money);
        tb.AddField(QStringLiteral("NroDocto"), FieldType::Text, 18);
        tb.CreateDataSet();
        tb.AddIndex(QStringLiteral("PorDocto"), QStringLiteral("NroDocto"));
        tb.DisableControls();
        for (int i = 1; i <= 60; ++i) {
            tb.Append();
            tb["CodEmp"] = i;
            // Row 0 holds 1000.5, which the grid shows as "1.000,50".
            tb["VlrContrato"].SetAsFloat(i * 1000.5);
            // Codes 1..60 get document numbers counting down from 99, padded to 14 digits, so the
            // PorDocto order runs opposite to the codes.
            tb["NroDocto"] = QStringLiteral("%1").arg(100 - i, 14, 10, QChar(u'0'));
            tb.Post();
        }
        tb.EnableControls();
        tb.First();
        grid = new ui::DBGrid(&ds, &form);
        // The form is narrower than the 24 columns, so the horizontal bar has a range, which is
        // checked at the start of the test.
        form.resize(420, 300);
        grid->resize(400, 280);
        form.show();
        QCoreApplication::processEvents();
    }
    QScrollBar* bar() const { return grid->horizontalScrollBar(); }
    // Where the header draws a column against where the cells are drawn.
    int headerOffset() const { return grid->horizontalHeader()->offset(); }

    db::MemDataSet tb;
    db::DataSource ds{&tb};
    ui::Form form{context, QStringLiteral("FrmGrade")};
    ui::DBGrid* grid;
};

}  // namespace

// Ordering by the far-right column brings it to the front and leaves the grid at its left edge, headers
// over their cells, also after scrolling away and back.
TEST(DBGrid, OrderingByTheLastColumnKeepsTheGridAtItsLeftEdge) {
    Larga l;
    ASSERT_GT(l.bar()->maximum(), 0);
    l.grid->setFocus();
    // The current cell is in column 2, away from NroDocto, before the order changes.
    l.grid->setCurrentIndex(l.grid->model()->index(5, 2));
    QCoreApplication::processEvents();
    // The index changes before the column moves, and Sync then places the grid on the dataset's
    // record in the new order.
    l.tb.SetIndexName(QStringLiteral("PorDocto"));
    EXPECT_TRUE(l.grid->MoveColumnToFront(QStringLiteral("NroDocto")));
    QCoreApplication::processEvents();
    l.grid->Sync();
    QCoreApplication::processEvents();
    EXPECT_EQ(l.grid->ColumnTitle(0), QStringLiteral("NroDocto"));
    EXPECT_EQ(l.grid->currentIndex().row(), l.tb.RecNo() - 1);
    EXPECT_EQ(l.grid->currentIndex().column(), 0);
    EXPECT_EQ(l.bar()->value(), 0);
    EXPECT_EQ(l.headerOffset(), 0);
    EXPECT_EQ(l.grid->columnViewportPosition(0), 0);
    EXPECT_EQ(l.grid->horizontalHeader()->sectionViewportPosition(0), 0);

    // For each column, the header section must start at the same viewport x as that column's
    // cells.
    const auto headersOverCells = [&] {
        for (int c = 0; c < Larga::Columns; ++c)
            EXPECT_EQ(l.grid->horizontalHeader()->sectionViewportPosition(c), l.grid->columnViewportPosition(c)) << c;
    };
    l.bar()->setValue(l.bar()->maximum());
    QCoreApplication::processEvents();
    headersOverCells();
    l.bar()->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(l.headerOffset(), 0);
    headersOverCells();
}

// Numbers and money sit at the right of their cells, texts at the left.
TEST(DBGrid, NumericColumnsAlignRight) {
    Larga l;
    auto* model = l.grid->model();
    const auto alignment = [&](int column) {
        // The alignment role holds an int, which is converted back to flags to test the AlignRight
        // bit.
        return Qt::Alignment(model->index(0, column).data(Qt::TextAlignmentRole).toInt());
    };
    EXPECT_TRUE(alignment(0) & Qt::AlignRight);                   // CodEmp
    EXPECT_TRUE(alignment(Larga::Columns - 2) & Qt::AlignRight);  // VlrContrato
    EXPECT_FALSE(alignment(Larga::Columns - 1) & Qt::AlignRight); // NroDocto
    EXPECT_EQ(model->index(0, Larga::Columns - 2).data().toString(), QStringLiteral("1.000,50"));
}

namespace {

// A grid that tells the width its cells' texts need.
struct MeasuredGrid : ui::DBGrid {
    using ui::DBGrid::DBGrid;
    using QTableView::sizeHintForColumn;
};

}  // namespace

// A date column shows the whole date ("15/03/1985", not "15/03/1…") and a date-time column the whole
// moment, whatever width the form gave them; other columns keep theirs.
TEST(DBGrid, DateColumnsAreAtLeastADatesWidth) {
    ScriptedUi ui;
    db::MemDataSet tb;
    tb.AddField(QStringLiteral("DtaInicio"), FieldType::Date);
    tb.AddField(QStringLiteral("DtaAlt"), FieldType::DateTime);
    tb.AddField(QStringLiteral("DtaFinal"), FieldType::Date);
    tb.AddField(QStringLiteral("Hora"), FieldType::DateTime);
    tb.AddField(QStringLiteral("Sigla"), FieldType::Text, 2);
    tb.CreateDataSet();
    // With this display format the seconds are not shown: "28/12/2008 23:58".
    tb["Hora"].SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    tb.Append();
    tb["DtaInicio"].SetAsDate(QDate(1985, 3, 15));
    tb["DtaAlt"].SetAsDateTime(QDateTime(QDate(2008, 12, 28), QTime(23, 58, 48)));
    tb["DtaFinal"].SetAsDate(QDate(2008, 12, 28));
    tb["Hora"].SetAsDateTime(QDateTime(QDate(2008, 12, 28), QTime(23, 58)));
    tb["Sigla"] = QStringLiteral("SP");
    tb.Post();
    db::DataSource ds(&tb);
    ui::Form form(ui.context, QStringLiteral("FrmDatas"));
    auto* grid = new MeasuredGrid(&ds, &form);
    // The date columns ask for 40, 60, the default and 30 and are widened to fit their text, while
    // Sigla keeps its 30.
    grid->SetColumns({{QStringLiteral("DtaInicio"), QStringLiteral("Início"), 40},
                      {QStringLiteral("DtaAlt"), QStringLiteral("Alteração"), 60},
                      {QStringLiteral("DtaFinal"), QStringLiteral("Final")},
                      {QStringLiteral("Hora"), QStringLiteral("Hora"), 30},
                      {QStringLiteral("Sigla"), QStringLiteral("UF"), 30}});
    form.resize(900, 200);
    grid->resize(880, 180);
    form.show();
    QCoreApplication::processEvents();

    ASSERT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("28/12/2008 23:58:48"));
    ASSERT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("28/12/2008 23:58"));
    for (int column = 0; column < 4; ++column)
        EXPECT_GE(grid->columnWidth(column), grid->sizeHintForColumn(column)) << column;
    EXPECT_EQ(grid->columnWidth(4), 30);
}

// The cells as a user sees them: the current row in the selection colour, a row's own background, a cell's
// own font colour on its text and no other row's.
TEST(DBGrid, CellsShowTheSelectionTheRowBackgroundAndTheFontColour) {
    Funcionarios f(10);
    f.grid->SetOnDrawRow([&]() -> ui::DataSetModel::RowStyle {
        if (f.tb["Status"].AsString() == QStringLiteral("1"))
            return {QColor(Qt::cyan), false};
        return {};
    });
    f.grid->SetOnDrawDataCell([&](db::Field*) -> QColor {
        return f.tb["CodFunc"].AsInteger() == 5 ? QColor(Qt::red) : QColor();
    });
    f.form.activateWindow();
    QCoreApplication::processEvents();
    const QImage imagem = f.grid->viewport()->grab().toImage();
    const qreal escala = imagem.devicePixelRatio();
    const auto celula = [&](int row, int col) { return f.grid->visualRect(f.grid->model()->index(row, col)); };
    // The grab has device pixels, so logical coordinates are scaled by the device pixel ratio.
    const auto cor = [&](QPoint p) { return QColor(imagem.pixel(qRound(p.x() * escala), qRound(p.y() * escala))); };
    const auto vermelhos = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = cor({x, y});
                // A pixel counts as red when red is above 150 and both green and blue are below
                // 100, which finds text drawn in red.
                n += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        return n;
    };
    // Row 0 is the current one; row 2 (CodFunc 3) has its own background; row 4 (CodFunc 5) red text.
    const QPalette palette = f.grid->palette();
    // The point is taken 3 pixels in from the cell's top-right, away from the text and the grid
    // lines. Either highlight colour is accepted because the window may or may not count as
    // active.
    const QColor selecao = cor(celula(0, 1).topRight() + QPoint(-3, 3));
    EXPECT_TRUE(selecao == palette.color(QPalette::Active, QPalette::Highlight) ||
                selecao == palette.color(QPalette::Inactive, QPalette::Highlight))
        << selecao.name().toStdString();
    EXPECT_EQ(cor(celula(2, 1).topRight() + QPoint(-3, 3)), QColor(Qt::cyan));
    // Row 3 (CodFunc 4) has no style, so it shows the palette's plain base colour.
    EXPECT_EQ(cor(celula(3, 1).topRight() + QPoint(-3, 3)), palette.color(QPalette::Active, QPalette::Base));
    // Only row 4 (CodFunc 5) has red text, and row 3 must have no red pixel at all.
    EXPECT_GT(vermelhos(celula(4, 1)), 5);
    EXPECT_EQ(vermelhos(celula(3, 1)), 0);
}

// The grid draws the lines between its cells itself: the same pixels as the view's own grid over the same rows,
// backgrounds, selection and font colours.
TEST(DBGrid, LinesAndCellsPaintAsTheViewsOwnGrid) {
    Funcionarios f(30);
    f.grid->SetOnDrawRow([&]() -> ui::DataSetModel::RowStyle {
        if (f.tb["Status"].AsString() == QStringLiteral("1"))
            return {QColor(Qt::cyan), true};
        return {};
    });
    f.grid->SetOnDrawDataCell([&](db::Field*) -> QColor {
        return f.tb["CodFunc"].AsInteger() % 4 == 0 ? QColor(Qt::red) : QColor();
    });
    // MoveBy(4) goes to record 5, and Sync selects row 4, so the selection shows in the picture.
    f.tb.MoveBy(4);
    f.grid->Sync();
    f.grid->horizontalScrollBar()->setValue(0);

    // The reference view shares the grid's model and delegate, its row height, column widths,
    // geometry and selection, so any pixel that differs comes from how the grid draws.
    QTableView proprio(&f.form);
    proprio.setModel(f.grid->model());
    ui::GridCellDelegate celulas;
    proprio.setItemDelegate(&celulas);
    proprio.setSelectionBehavior(QAbstractItemView::SelectRows);
    proprio.verticalHeader()->setDefaultSectionSize(f.grid->verticalHeader()->defaultSectionSize());
    proprio.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    proprio.verticalHeader()->setVisible(false);
    proprio.horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < f.grid->model()->columnCount(); ++c)
        proprio.setColumnWidth(c, f.grid->columnWidth(c));
    proprio.setGeometry(f.grid->geometry());
    proprio.show();
    proprio.selectionModel()->select(f.grid->selectionModel()->selection(), QItemSelectionModel::ClearAndSelect);
    f.grid->clearFocus();
    QCoreApplication::processEvents();
    // The pixel comparison assumes both viewports have the same size.
    ASSERT_EQ(proprio.viewport()->size(), f.grid->viewport()->size());
    ASSERT_FALSE(f.grid->selectionModel()->selection().isEmpty());

    const QImage nosso = f.grid->viewport()->grab().toImage();
    const QImage dele = proprio.viewport()->grab().toImage();
    int diferentes = 0;
    for (int y = 0; y < nosso.height(); ++y)
        for (int x = 0; x < nosso.width(); ++x)
            diferentes += nosso.pixel(x, y) != dele.pixel(x, y);
    EXPECT_EQ(diferentes, 0);
    // The lines are there: the pixel below a cell is the line's, the one above it the cell's.
    const QRect celula = f.grid->visualRect(f.grid->model()->index(2, 1));
    // The pixel just below a cell's bottom edge belongs to the line, and it must differ from the
    // cell's own last pixel.
    EXPECT_NE(nosso.pixel(celula.right() - 3, celula.bottom() + 1), nosso.pixel(celula.right() - 3, celula.bottom()));
}

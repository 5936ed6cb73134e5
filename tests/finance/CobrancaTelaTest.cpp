// The billing form's review page on a 1024x768 screen (VESK_TEST_SCREEN, set by CTest), as a new clerk sees it, at
// the size it opens and maximized: every column of the documents up to "Taxa Banco", and every column of the items,
// shows without scrolling sideways, each title and each amount whole.
#include <QApplication>
#include <QScreen>
#include <QScrollBar>

#include "CobrancaFormFixture.h"
#include "platform/ui/DBGrid.h"

namespace {

using common::u;

class CobrancaTela : public CobrancaFormFixture {};

// The grid's columns before `ate` (all when empty): inside its viewport as the grid opens, scrolled to its left
// edge, each title and each row's text narrower than its column.
void colunasInteiras(ui::DBGrid& grade, const QString& ate) {
    ASSERT_EQ(grade.horizontalScrollBar()->value(), 0);
    const QFontMetrics letra = grade.fontMetrics();
    QAbstractItemModel& m = *grade.model();
    bool achou = ate.isEmpty();
    for (int c = 0; c < m.columnCount(); ++c) {
        const QString titulo = grade.ColumnTitle(c);
        if (titulo == ate) {
            achou = true;
            break;
        }
        SCOPED_TRACE(titulo.toStdString());
        EXPECT_LE(grade.columnViewportPosition(c) + grade.columnWidth(c), grade.viewport()->width())
            << "seen without scrolling sideways";
        EXPECT_LE(letra.horizontalAdvance(titulo) + 8, grade.columnWidth(c)) << "the title whole";
        for (int r = 0; r < m.rowCount(); ++r) {
            const QString texto = m.data(m.index(r, c)).toString();
            if (c > 0) {  // the company's name may be longer than its column, as in any list
                EXPECT_LE(letra.horizontalAdvance(texto) + 8, grade.columnWidth(c)) << texto.toStdString();
            }
        }
    }
    EXPECT_TRUE(achou) << ate.toStdString();
}

TEST_F(CobrancaTela, TheReviewGridsShowTheirAmountsWholeWithoutScrollingSideways) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768))
        << "run with VESK_TEST_SCREEN=1024x768, as CTest does";
    sessao->Banco().exec("UPDATE psystem SET PctISS = 5, PctIR = 1.5, VlrIR = 10, PctPIS = 0.65, PctCofins = 3, "
                         "PctContribSoc = 1");
    cria({{"Nome", "CONSTRUTORA E INCORPORADORA HORIZONTE AZUL LTDA"}, {"VlrCobrado", 121000.0}, {"RetemISS", "0"},
          {"RetemIR", "0"}, {"RetemContrib", "0"}, {"TaxaBanco", "0"}, {"NroDocto", "12345678000199"},
          {"Fone", "1932345678"}});
    cria({{"Nome", "PADARIA ALFA"}, {"VlrCobrado", 1210.0}});
    auto f = abre();
    gera(*f, 2);
    QApplication::processEvents();
    ASSERT_TRUE(f->TbCobr.Locate("VlrTotal", {121000.0}));
    for (const char* como : {"as it opens", "maximized"}) {
        SCOPED_TRACE(como);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(f->frameGeometry()));
        colunasInteiras(*f->DBGridCobr, u("C.N.P.J/CEI/CPF"));
        colunasInteiras(*f->DBGridItCobr, QString());
        f->showMaximized();
        QApplication::processEvents();
    }
    f->Close();
}

}  // namespace

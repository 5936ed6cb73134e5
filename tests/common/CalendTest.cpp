/*
 * Tests for the date prompt TFrmCalend as reached through common::PedeData and
 * common::PedeDataCampo, and for the DataCampo and HoraCampo text handlers. Each prompt test
 * builds a Prompt, which pairs a scripted UI with a clock pinned to one instant. It queues a step
 * with expect that runs against the form once it opens modally, then makes the call that opens it
 * and checks the returned text or the stored field. The step must be queued before that call. The
 * helpers typeOnGrid and click drive the form with synthetic keyboard and mouse events instead of
 * real input.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../platform/ui/UiTestSupport.h"
#include "QStringPrinter.h"
#include "common/DateFields.h"
#include "common/Mensagens.h"
#include "common/UCalend.h"
#include "platform/db/MemDataSet.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MonthCalendar.h"

using common::TFrmCalend;

namespace {

// Name under which the modal script waits for the prompt; each expect step is keyed to it.
const QString kForm = QStringLiteral("FrmCalend");

// The working date of every test: 05/03/2008, whatever the machine's clock says.
struct Prompt {
    ScriptedUi ui;
    // Pinned to 10:00 on 05/03/2008, so the LbHoje text and every fallback to "today" are the same
    // on every run.
    os::Clock clock{[] { return QDateTime(QDate(2008, 3, 5), QTime(10, 0)); }};

    // The static_cast relies on the form scripted under kForm being a TFrmCalend; steps run in the
    // order they are queued.
    void expect(std::function<void(TFrmCalend&)> step) {
        ui.modal.expect(kForm, [step](ui::Form& f) { step(static_cast<TFrmCalend&>(f)); });
    }
};

// Arguments run day, month, year to read like the dd/MM/yyyy texts in the tests, while QDate takes
// year, month, day.
QDate dmy(int d, int m, int y) { return QDate(y, m, d); }

// A key typed while the month grid has the keyboard, as when the prompt has just opened.
void typeOnGrid(TFrmCalend& frm, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Window activation arrives through the event loop, so events are pumped up to 20 times;
    // without this, focusWidget can still be null when the key is sent.
    frm.activateWindow();
    for (int i = 0; i < 20 && QApplication::activeWindow() != &frm; ++i)
        QCoreApplication::processEvents();
    frm.Calendar1->setFocus();
    // The key goes to whichever widget holds focus, because Calendar1 may hand focus to a child;
    // the assertions accept Calendar1 itself or any descendant.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target == frm.Calendar1 || frm.Calendar1->isAncestorOf(target));
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    // Flushes events posted by the key handlers, such as a deferred close, so the step sees their
    // effect before it returns.
    QCoreApplication::sendPostedEvents();
}

// Clicks the centre of the widget. The press reports LeftButton as held and the release reports
// NoButton, as a real click would.
void click(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

// Traces the moves in order from 31/01/2008. Next month gives 29/02/2008, since 2008 is a leap
// year. Previous year would land on 29/02/2007, which does not exist, so it gives 28/02/2007. The
// day stays 28 from then on, until today's date resets it to 05/03/2008.
TEST(TFrmCalend, ShowsTheGivenDateAndMovesByMonthYearAndToday) {
    Prompt p;
    p.expect([](TFrmCalend& frm) {
        EXPECT_EQ(frm.Caption(), QString::fromUtf8("Vesk - Data do Vencimento"));
        EXPECT_EQ(frm.Calendar1->firstDayOfWeek(), Qt::Sunday);
        EXPECT_EQ(frm.Label1->text(), QStringLiteral("Hoje"));
        EXPECT_EQ(frm.LbHoje->text(), QStringLiteral("05/03/2008"));
        EXPECT_EQ(frm.LbHoje->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(frm.LbHoje->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(frm.BtnOk->text(), QStringLiteral("&Confirma"));
        EXPECT_EQ(frm.BtnCancelar->text(), QStringLiteral("C&ancelar"));
        EXPECT_EQ(frm.SpBAnoAnterior->toolTip(), QStringLiteral("Ano Anterior"));
        EXPECT_EQ(frm.SpBAnoPosterior->toolTip(), QStringLiteral("Muda para Ano Posterior"));
        EXPECT_EQ(frm.SpBMesAnterior->toolTip(), QString::fromUtf8("Mês Anterior"));
        EXPECT_EQ(frm.SpBProxMes->toolTip(), QString::fromUtf8("Muda para Mês Posterior"));
        // The given text is read as dd/MM/yyyy, so "31/01/2008" opens on that date rather than on
        // the clock's date.
        EXPECT_EQ(frm.Calendar1->Date(), dmy(31, 1, 2008));
        EXPECT_EQ(frm.TitleLabel->text(), QStringLiteral("janeiro, 2008"));

        struct Move {
            const char* what;
            std::function<void()> act;
            QDate date;
            const char* title;
        };
        const Move moves[] = {
            {"next month keeps the last day of a shorter month", [&] { ui::press(frm.SpBProxMes); },
             dmy(29, 2, 2008), "fevereiro, 2008"},
            {"previous year", [&] { ui::press(frm.SpBAnoAnterior); }, dmy(28, 2, 2007), "fevereiro, 2007"},
            {"previous month", [&] { ui::press(frm.SpBMesAnterior); }, dmy(28, 1, 2007), "janeiro, 2007"},
            {"previous month across the year", [&] { ui::press(frm.SpBMesAnterior); }, dmy(28, 12, 2006),
             "dezembro, 2006"},
            {"next year", [&] { ui::press(frm.SpBAnoPosterior); }, dmy(28, 12, 2007), "dezembro, 2007"},
            {"a click on today's date", [&] { click(frm.LbHoje); }, dmy(5, 3, 2008),
             "março, 2008"},
        };
        for (const Move& m : moves) {
            m.act();
            EXPECT_EQ(frm.Calendar1->Date(), m.date) << m.what;
            EXPECT_EQ(frm.TitleLabel->text(), QString::fromUtf8(m.title)) << m.what;
        }
        // From 05/03/2008, next month gives 05/04/2008, which Confirma returns as text.
        ui::press(frm.SpBProxMes);
        ui::press(frm.BtnOk);
    });
    // The last argument is appended to the caption, as the first expectation shows.
    EXPECT_EQ(common::PedeData(p.ui.context, p.clock, QStringLiteral("31/01/2008"), QString::fromUtf8(" do Vencimento")),
              QStringLiteral("05/04/2008"));
}

// Cancelling returns the input text unchanged, even after the year was moved. Empty, mask-only and
// impossible (31/02) texts fall back to the clock's date.
TEST(TFrmCalend, CancelReturnsTheTextAsPassed) {
    // Texts with no date open the prompt on the working date.
    const struct {
        const char* text;
        QDate shown;
    } cases[] = {
        {"17/08/2007", dmy(17, 8, 2007)},
        {"", dmy(5, 3, 2008)},
        {"  /  /    ", dmy(5, 3, 2008)},
        {"31/02/2007", dmy(5, 3, 2008)},
    };
    for (const auto& c : cases) {
        Prompt p;
        p.expect([&](TFrmCalend& frm) {
            EXPECT_EQ(frm.Caption(), QStringLiteral("Vesk - Data")) << c.text;
            EXPECT_EQ(frm.Calendar1->Date(), c.shown) << c.text;
            ui::press(frm.SpBAnoPosterior);
            ui::press(frm.BtnCancelar);
        });
        // A fresh Prompt per case, so no queued step leaks from one case into the next.
        EXPECT_EQ(common::PedeData(p.ui.context, p.clock, QString::fromUtf8(c.text), QString()), QString::fromUtf8(c.text));
    }
}

TEST(TFrmCalend, EnterConfirmsEscCancelsAndOtherClosesAreRefused) {
    Prompt p;
    p.expect([](TFrmCalend& frm) {
        EXPECT_FALSE(frm.windowFlags() & Qt::WindowCloseButtonHint);
        frm.close();  // what Alt+F4 or the window manager asks for
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(frm.isVisible());
        typeOnGrid(frm, Qt::Key_F4, Qt::AltModifier);
        EXPECT_TRUE(frm.isVisible());
        ui::press(frm.SpBProxMes);
        // Return confirms: 10/10/2010 moved one month gives 10/11/2010.
        typeOnGrid(frm, Qt::Key_Return);
    });
    EXPECT_EQ(common::PedeData(p.ui.context, p.clock, QStringLiteral("10/10/2010"), QString()),
              QStringLiteral("10/11/2010"));

    // The same Prompt serves a second call; Escape cancels, so the moved date is dropped and the
    // original text comes back.
    p.expect([](TFrmCalend& frm) {
        ui::press(frm.SpBProxMes);
        typeOnGrid(frm, Qt::Key_Escape);
    });
    EXPECT_EQ(common::PedeData(p.ui.context, p.clock, QStringLiteral("10/10/2010"), QString()),
              QStringLiteral("10/10/2010"));
}

// The stored 05/03/2008, moved one month and then one day, becomes 06/04/2008. It is written to
// the field only when there is a suffix, the dataset is being edited and the user confirms; in
// that case the call returns empty. With no suffix, the text is returned instead and the field is
// left alone.
TEST(PedeDataCampo, WritesOnlyWithASuffixWhileEditing) {
    const struct {
        const char* what;
        const char* suffix;
        bool editing;
        bool confirm;
        const char* result;
        QDate stored;
    } cases[] = {
        {"suffix, editing: written", " do Inicio", true, true, "", dmy(6, 4, 2008)},
        {"suffix, browsing: left alone", " do Inicio", false, true, "", dmy(5, 3, 2008)},
        {"no suffix: the caller gets the text", "", true, true, "06/04/2008", dmy(5, 3, 2008)},
        {"cancelled", " do Inicio", true, false, "", dmy(5, 3, 2008)},
    };
    for (const auto& c : cases) {
        Prompt p;
        // In-memory dataset with one posted row holding 05/03/2008; Edit is entered only for the
        // editing cases.
        db::MemDataSet ds;
        db::Field& data = ds.AddField("Data", db::FieldType::Date);
        ds.CreateDataSet();
        ds.Append();
        data.SetAsDate(dmy(5, 3, 2008));
        ds.Post();
        if (c.editing)
            ds.Edit();
        p.expect([&](TFrmCalend& frm) {
            EXPECT_EQ(frm.Caption(), QStringLiteral("Vesk - Data") + QString::fromUtf8(c.suffix)) << c.what;
            ui::press(frm.SpBProxMes);
            frm.Calendar1->SetDate(frm.Calendar1->Date().addDays(1));
            ui::press(c.confirm ? frm.BtnOk : frm.BtnCancelar);
        });
        EXPECT_EQ(common::PedeDataCampo(p.ui.context, p.clock, data, QString::fromUtf8(c.suffix)),
                  QString::fromUtf8(c.result))
            << c.what;
        EXPECT_EQ(data.AsDate(), c.stored) << c.what;
    }
}

// The row is appended but never given a value or posted, so the field is null. The prompt then
// opens on the clock's date, and confirming with a suffix stores that date and returns empty.
TEST(PedeDataCampo, ANullFieldOpensOnTheWorkingDate) {
    Prompt p;
    db::MemDataSet ds;
    db::Field& data = ds.AddField("Data", db::FieldType::Date);
    ds.CreateDataSet();
    ds.Append();
    p.expect([](TFrmCalend& frm) {
        EXPECT_EQ(frm.Calendar1->Date(), dmy(5, 3, 2008));
        EXPECT_EQ(frm.TitleLabel->text(), QString::fromUtf8("março, 2008"));
        ui::press(frm.BtnOk);
    });
    EXPECT_EQ(common::PedeDataCampo(p.ui.context, p.clock, data, QStringLiteral(" Final")), QString());
    EXPECT_EQ(data.AsDate(), dmy(5, 3, 2008));
}

// Cases share one row and run in order, so each "keeps the old value" case depends on the case
// before it.
TEST(DataCampo, MaskClearsValidTextIsStoredInvalidTextAborts) {
    ScriptedUi ui;
    // The second argument supplies the name that begins each refusal message, as the expected
    // texts show.
    common::Mensagens msg{ui.messages, [] { return QStringLiteral("RECEPCAO"); }};
    db::MemDataSet ds;
    db::Field& data = ds.AddField("Data", db::FieldType::Date);
    db::Field& hora = ds.AddField("Hora", db::FieldType::Time);
    // The handlers run on SetText, so a refusal surfaces as a ui::Abort thrown from SetText.
    data.OnSetText = [&](db::Field& f, const QString& t) { common::DataCampo(msg, f, t); };
    hora.OnSetText = [&](db::Field& f, const QString& t) { common::HoraCampo(msg, f, t); };
    ds.CreateDataSet();
    ds.Append();

    const struct {
        const char* what;
        db::Field& field;
        const char* text;
        QVariant expected;  // invalid: null
        const char* refusal;  // empty: accepted
    } cases[] = {
        {"a date", data, "17/08/2007", dmy(17, 8, 2007), ""},
        {"an impossible date keeps the old value", data, "31/02/2007", dmy(17, 8, 2007),
         "RECEPCAO, Operação Abortada. Data Inválida. Verifique !"},
        {"only the mask", data, "  /  /    ", QVariant(), ""},
        {"a time", hora, "08:30", QTime(8, 30), ""},
        {"an impossible time keeps the old value", hora, "25:10", QTime(8, 30),
         "RECEPCAO, Operação Abortada. Hora Inválida. Verifique !"},
        {"only the time mask", hora, "  :  ", QVariant(), ""},
    };
    for (const auto& c : cases) {
        // For a refusal, the information box is queued before SetText so the scripted UI can
        // answer it.
        if (*c.refusal) {
            ui.messages.expectInfo(QString::fromUtf8(c.refusal));
            EXPECT_THROW(c.field.SetText(QString::fromUtf8(c.text)), ui::Abort) << c.what;
        } else {
            EXPECT_NO_THROW(c.field.SetText(QString::fromUtf8(c.text))) << c.what;
        }
        // An invalid QVariant means null here; the mask-only cases clear the field.
        EXPECT_EQ(c.field.Value(), c.expected) << c.what;
        EXPECT_EQ(c.field.IsNull(), !c.expected.isValid()) << c.what;
    }
    // Every queued message box was shown.
    EXPECT_EQ(ui.messages.pending(), 0);
}

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <qpa/qplatformwindow.h>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/ui/BringForward.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormScroll.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/WindowTitles.h"

namespace {

// The title the platform (X11 and the others) gives the window manager for a window: Qt's own rule.
struct PlatformTitle : QPlatformWindow {
    static QString of(QWidget& w) { return formatWindowTitle(w.windowHandle()->title(), QString::fromUtf8(" \u2014 ")); }
};

const QString Programa = QString::fromUtf8("Vesk® 2008 Gestão Vovezedezir");

}  // namespace

TEST(WindowTitles, CaptionsStandAsWrittenAndAnEmptyOneStaysEmpty) {
    ui::useProgramName(Programa);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), Programa);  // the main window and error boxes show it
    ScriptedUi ui;
    for (const QString& caption : {QStringLiteral("Atenção !"), QStringLiteral("Vesk® 2008 - Usuário"), Programa,
                                   QStringLiteral("Vesk - Data do Sistema")}) {
        ui::Form form(ui.context, QStringLiteral("FrmTitulo"));
        form.SetCaption(caption);
        form.show();
        EXPECT_EQ(PlatformTitle::of(form), caption);
    }
    ui::Form vazio(ui.context, QStringLiteral("FrmVazio"));
    vazio.show();
    EXPECT_EQ(vazio.Caption(), QString());
    EXPECT_EQ(PlatformTitle::of(vazio).trimmed(), QString());
    vazio.SetCaption(QStringLiteral("Atenção !"));
    EXPECT_EQ(PlatformTitle::of(vazio), QStringLiteral("Atenção !"));
    vazio.SetCaption(QString());
    EXPECT_EQ(PlatformTitle::of(vazio).trimmed(), QString());
}

TEST(FormBorder, DialogBorderHasOnlyTheCloseButtonAndAFixedSize) {
    ScriptedUi ui;
    const struct {
        bool borderIcons;
        bool close;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        ui::Form form(ui.context, QStringLiteral("FrmDialogo"));
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QLabel(QStringLiteral("Bem-vindo"), &form));
        form.SetBorderStyle(ui::Form::BorderStyle::Dialog, c.borderIcons);
        form.show();
        const Qt::WindowFlags flags = form.windowHandle()->flags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
        EXPECT_EQ(form.size(), form.minimumSize());
    }
    ui::Form sizeable(ui.context, QStringLiteral("FrmJanela"));
    sizeable.show();
    EXPECT_NE(sizeable.minimumSize(), sizeable.maximumSize());
}

// A control shown after the dialog opened is not cut off at its edge: the frame grows to hold it.
TEST(FormBorder, ADialogGrowsWithWhatItShowsLater) {
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmDialogo"));
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(QStringLiteral("Exame"), &form));
    auto* lista = new QLabel(QStringLiteral("Posto de Trabalho - Sublocação"), &form);
    lista->setMinimumSize(640, 300);
    lista->hide();
    layout->addWidget(lista);
    form.SetBorderStyle(ui::Form::BorderStyle::Dialog);
    form.show();
    const QSize aberto = form.size();
    ASSERT_LT(aberto.width(), 640);
    lista->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(form.width(), 640 + layout->contentsMargins().left() + layout->contentsMargins().right());
    EXPECT_GT(form.height(), aberto.height());
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "still not resizable by the user";
    lista->hide();
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(form.width(), 640) << "it does not shrink back";
}

// The room a window has on its screen, and whether `form` fits in it whole (its frame included).
namespace {

QSize salaNaTela(const ui::Form& form) { return ui::FormScroll::roomOnScreen(form); }

bool cabeNaTela(const ui::Form& form) {
    const QSize sala = salaNaTela(form);
    return form.width() <= sala.width() && form.height() <= sala.height();
}

// Whether `w` is wholly inside the form's client area, where a user sees it.
bool visivelNoForm(const ui::Form& form, const QWidget* w) {
    const QRect r(w->mapTo(&form, QPoint()), w->size());
    return QRect(QPoint(), form.size()).contains(r);
}

}  // namespace

// A form taller than the screen opens no taller than the room the screen leaves it, whatever its frame; its
// content scrolls, so its last control is reached (the focus brings it into sight), and its bottom button stays
// in sight under the content all along.
TEST(FormBorder, AFormTallerThanTheScreenStaysInsideItAndScrolls) {
    for (const auto estilo : {ui::Form::BorderStyle::Dialog, ui::Form::BorderStyle::Sizeable}) {
        SCOPED_TRACE(estilo == ui::Form::BorderStyle::Dialog ? "dialog" : "sizeable");
        ScriptedUi ui;
        ui::Form form(ui.context, QStringLiteral("FrmAlto"));
        auto* layout = new QVBoxLayout(&form);
        auto* primeiro = new QLineEdit(&form);
        layout->addWidget(primeiro);
        auto* alto = new QLabel(QStringLiteral("Anamnese"), &form);
        alto->setMinimumSize(300, salaNaTela(form).height() + 200);
        layout->addWidget(alto);
        auto* ultimo = new QLineEdit(&form);
        layout->addWidget(ultimo);
        auto* confirma = new QPushButton(QStringLiteral("&Confirma"), &form);
        layout->addWidget(confirma);
        form.SetBorderStyle(estilo);
        form.show();
        QApplication::setActiveWindow(&form);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(cabeNaTela(form)) << form.width() << "x" << form.height();
        EXPECT_GE(form.width(), 300) << "as wide as its content";
        EXPECT_TRUE(visivelNoForm(form, primeiro));
        EXPECT_TRUE(visivelNoForm(form, confirma));
        EXPECT_FALSE(visivelNoForm(form, ultimo)) << "below the fold until scrolled to";
        ultimo->setFocus();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(visivelNoForm(form, ultimo));
        EXPECT_TRUE(visivelNoForm(form, confirma));
        const auto* rolagem = form.findChild<QScrollArea*>("FormScroll");
        ASSERT_NE(rolagem, nullptr);
        EXPECT_TRUE(rolagem->isAncestorOf(ultimo));
        EXPECT_FALSE(rolagem->isAncestorOf(confirma));
    }
}

// A form Qt sizes itself opens at no more than two thirds of the screen; where a wrapped text then needs more
// height than that, it opens tall enough to show everything without scrolling, the screen having the room.
// One that sized itself and whose content fits keeps its size.
TEST(FormBorder, NothingScrollsInAFormTheScreenCouldHoldWhole) {
    for (const auto estilo : {ui::Form::BorderStyle::Dialog, ui::Form::BorderStyle::Sizeable}) {
        SCOPED_TRACE(estilo == ui::Form::BorderStyle::Dialog ? "dialog" : "sizeable");
        ScriptedUi ui;
        ui::Form form(ui.context, QStringLiteral("FrmRisco"));
        const QSize sala = salaNaTela(form);
        auto* layout = new QVBoxLayout(&form);
        auto* lista = new QLabel(QStringLiteral("Agentes"), &form);
        lista->setMinimumSize(200, sala.height() * 6 / 10);
        layout->addWidget(lista);
        auto* texto = new QLabel(QStringLiteral("Pertencem a este grupo: temperaturas anormais, barulho, vibrações, "
                                                "pressões anormais, radiações, iluminação, umidade. ")
                                     .repeated(6),
                                 &form);
        texto->setWordWrap(true);
        layout->addWidget(texto);
        auto* confirma = new QPushButton(QStringLiteral("&Confirma"), &form);
        layout->addWidget(confirma);
        form.SetBorderStyle(estilo);
        form.show();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(cabeNaTela(form)) << form.width() << "x" << form.height();
        EXPECT_TRUE(visivelNoForm(form, confirma)) << form.width() << "x" << form.height();
        const auto* rolagem = form.findChild<QScrollArea*>("FormScroll");
        ASSERT_NE(rolagem, nullptr);
        EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible());
        EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
    }
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmPlanoConta"));
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(QStringLiteral("Plano de Contas"), &form));
    form.resize(620, 460);
    form.show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form.size(), QSize(620, 460));
}

// A dialog that grows with what it shows later grows up to the room on the screen, then scrolls; a form whose
// content fits shows no scroll bar and keeps its content's size.
TEST(FormBorder, ADialogGrowsNoFurtherThanTheScreen) {
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmDialogo"));
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(QStringLiteral("Ficha Clínica"), &form));
    auto* aba = new QLabel(QStringLiteral("Anamnese Otorrina"), &form);
    aba->setMinimumSize(200, salaNaTela(form).height() + 100);
    aba->hide();
    layout->addWidget(aba);
    form.SetBorderStyle(ui::Form::BorderStyle::Dialog);
    form.show();
    QCoreApplication::sendPostedEvents();
    const auto* rolagem = form.findChild<QScrollArea*>("FormScroll");
    ASSERT_NE(rolagem, nullptr);
    EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible());
    EXPECT_GE(form.height(), layout->totalMinimumSize().height());
    aba->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(cabeNaTela(form)) << form.height();
    EXPECT_EQ(form.height(), salaNaTela(form).height()) << "grown to the room there is";
    EXPECT_TRUE(rolagem->verticalScrollBar()->isVisible());
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST(BringForward, AMaximisedWindowComesBackMaximised) {
    for (const bool maximised : {true, false}) {
        QWidget window;
        window.resize(300, 200);
        if (maximised)
            window.showMaximized();
        else
            window.show();
        window.showMinimized();
        ui::bringForward(window);
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(window.isMaximized(), maximised);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST(QtTranslations, QtsOwnTextsInBrazilianPortuguese) {
    QCoreApplication& app = *QCoreApplication::instance();
    TempFolders folders;
    EXPECT_EQ(ui::installQtTranslations(app, folders.root()), nullptr);  // no file: Qt's English texts stay
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));

    std::unique_ptr<QTranslator> translator(ui::installQtTranslations(app));
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Não"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Desfazer"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("C&olar"));
}

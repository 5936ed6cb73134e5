#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <qpa/qplatformwindow.h>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/ui/BringForward.h"
#include "platform/ui/Form.h"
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

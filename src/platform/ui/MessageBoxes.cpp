/*
 * Shows the three Messages boxes as real QMessageBox dialogs. Each public method goes through one
 * helper that picks the parent, sets the default and escape buttons, and runs the box's modal
 * loop, returning the button pressed.
 */
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

QWidget* boxParent() {
    // A modal dialog already open is preferred over the active window, so the box is parented to
    // the dialog the user is working in.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int show(QMessageBox::Icon icon, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, boxParent());
    box.setDefaultButton(defaultButton);
    // With a No button present, Escape or closing the box answers No, so question yields true only
    // for an explicit Yes.
    if (buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    return box.exec();
}

}  // namespace

QString toString(BoxKind kind) {
    switch (kind) {
    case BoxKind::Information: return QStringLiteral("information");
    case BoxKind::Question: return QStringLiteral("question");
    case BoxKind::Error: return QStringLiteral("error");
    }
    return {};
}

void MessageBoxes::info(const QString& title, const QString& text) {
    show(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxes::question(const QString& title, const QString& text) {
    return show(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void MessageBoxes::error(const QString& title, const QString& text) {
    show(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace ui

/*
 * The search strip's controls: the order combo drops typed characters and Delete, and the search
 * edit upper-cases user edits before reporting them.
 */
#include "common/ControlesBusca.h"

#include <QKeyEvent>

namespace common {

ComboOrdem::ComboOrdem(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setToolTip(QStringLiteral("Troca a Ordem de Presquisa"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ComboOrdem::keyPressEvent(QKeyEvent* event) {
    // Printable text or Delete is swallowed; arrows and other keys without text still reach
    // QComboBox.
    const bool caractere = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (event->key() == Qt::Key_Delete || caractere) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

EditMaiusculo::EditMaiusculo(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo != texto) {
            const int pos = cursorPosition();
            // setText emits no textEdited, so this handler is not re-entered; it moves the cursor
            // to the end, hence the saved position.
            setText(maiusculo);
            setCursorPosition(pos);
        }
        emit textoDigitado(maiusculo);
    });
}

}  // namespace common

#pragma once

#include <QPushButton>
#include <QString>

namespace registers {

// A form's push button under its object name (tests and the focus order find it by name). Not a default
// button: Enter in the form's edits belongs to the form's own key handling.
inline QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

}  // namespace registers

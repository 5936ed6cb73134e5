#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace care {

// Runs `acao` each time `controle` gets an event of `tipo` (the focus entering or leaving it); owned by the
// control. With `soDoUsuario` only the user's own moves count: the focus coming back with its window (after a box,
// another window) or a closed popup is no entering.
class AoFoco : public QObject {
public:
    AoFoco(QWidget* controle, QEvent::Type tipo, std::function<void()> acao, bool soDoUsuario = false)
        : QObject(controle), tipo_(tipo), acao_(std::move(acao)), soDoUsuario_(soDoUsuario) {
        controle->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == tipo_ && !(soDoUsuario_ && daJanela(evento)))
            acao_();
        return QObject::eventFilter(objeto, evento);
    }

private:
    static bool daJanela(const QEvent* evento) {
        if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(evento)->reason();
        return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
    }

    QEvent::Type tipo_;
    std::function<void()> acao_;
    bool soDoUsuario_;
};

}  // namespace care

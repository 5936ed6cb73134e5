#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace care {

// Runs `acao` each time `controle` gets an event of `tipo` (the focus entering or leaving it); owned by the
// control.
class AoFoco : public QObject {
public:
    AoFoco(QWidget* controle, QEvent::Type tipo, std::function<void()> acao)
        : QObject(controle), tipo_(tipo), acao_(std::move(acao)) {
        controle->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == tipo_)
            acao_();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QEvent::Type tipo_;
    std::function<void()> acao_;
};

}  // namespace care

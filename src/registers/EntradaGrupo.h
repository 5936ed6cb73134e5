#pragma once

#include <QApplication>
#include <QWidget>

#include <functional>

namespace registers {

// Runs `entra` when the focus comes into `grupo` from a control outside it (a radio group's enter: moving
// between its own buttons, which also checks them, is no new entry). Ends with the group.
inline void AoEntrarNoGrupo(QWidget* grupo, std::function<void()> entra) {
    QObject::connect(qApp, &QApplication::focusChanged, grupo,
                     [grupo, entra = std::move(entra)](QWidget* antes, QWidget* agora) {
                         const auto dentro = [grupo](const QWidget* w) {
                             return w && (w == grupo || grupo->isAncestorOf(w));
                         };
                         if (dentro(agora) && !dentro(antes))
                             entra();
                     });
}

}  // namespace registers

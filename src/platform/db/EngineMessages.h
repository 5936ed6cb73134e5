#pragma once

#include <QString>

namespace db::messages {

// The texts users see for the engine's own refusals, kept in one place.
inline QString recordLocked(const QString& holder = QString()) {
    return holder.isEmpty()
        ? QStringLiteral("Registro bloqueado por outro usuário. Tente novamente em instantes.")
        : QStringLiteral("Registro bloqueado por outro usuário (%1). Tente novamente em instantes.").arg(holder);
}
inline QString keyViolation(const QString& table) { return QStringLiteral("Chave duplicada na tabela %1.").arg(table); }
inline QString rowNotFound(const QString& table) {
    return QStringLiteral("Registro não encontrado na tabela %1: foi excluído por outro usuário.").arg(table);
}
inline QString busy() { return QStringLiteral("Banco de dados ocupado por outra estação. Tente novamente."); }
inline QString wrongTablePassword(const QString& table) {
    return QStringLiteral("A tabela %1 é protegida por senha e a senha da tabela não foi informada ou não confere. "
                          "Verifique a configuração do programa.").arg(table);
}
inline QString noSuchTable(const QString& table) { return QStringLiteral("Tabela %1 não encontrada.").arg(table); }

// What the lock triggers raise; the engine turns it into recordLocked().
inline constexpr const char* lockedMarker = "VESK_RECORD_LOCKED";

}  // namespace db::messages

#pragma once

#include <QString>

namespace db {
class Field;
}

namespace common {

class Mensagens;

// Rights levels held per module, one digit per rights column of the users table.
enum NivelAcesso { Nenhum = 0, SomenteLer = 1, LerEditar = 2, LerEditarIncluir = 3, Completo = 4 };

// The rights check: a supervisor ("S") passes everything; otherwise the column's digit must reach `nivel`.
// On failure: with `mostraMsg` the rights message and the silent abort; else with `aborta` the silent abort
// alone; else false. A column that holds no digit ends the operation with a message.
bool VerificaPermissao(const Mensagens& msg, const QString& tipoUsuario, const QString& direito, int nivel,
                       bool mostraMsg, bool aborta);
bool VerificaPermissao(const Mensagens& msg, const db::Field& tipoUsuario, const db::Field& direito, int nivel,
                       bool mostraMsg, bool aborta);

}  // namespace common

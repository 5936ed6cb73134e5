#pragma once

#include <QString>

namespace db {
class Field;
}

namespace common {

class Mensagens;

// The standard bodies of the set-text handlers of date and time fields:
//
//     TbFuncionarios.FieldByName("DtAdmissao").OnSetText = [&](db::Field& f, const QString& t) {
//         DataCampo(mensagens, f, t);
//     };
//
// An edit holding only its mask ("  /  /    ", "  :  ") clears the field; any other text is assigned,
// and a text the field refuses ends the operation with the system's message (MsgAbortaUsuario).
void DataCampo(const Mensagens& mensagens, db::Field& field, const QString& text);
void HoraCampo(const Mensagens& mensagens, db::Field& field, const QString& text);

}  // namespace common

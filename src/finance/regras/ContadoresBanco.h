#pragma once

#include <QString>

namespace db {
class DataSet;
}
namespace os {
class Clock;
}

namespace common {
class Mensagens;
class Sessao;
}  // namespace common

namespace finance {

// Advances a counter of the bank account at the current row of `conta` (CtaBanco) and posts the row:
//  - "NossoNumero": NossoNumero + 1; the result is empty (the caller reads the field).
//  - "RemessaNumero": the number of the next remittance file, "1" for an account that never sent one, then
//    2, 3, ...; RemessaDia counts the remittances of the working day (RemessaData).
// The counters are read again under the row's record lock (taken by Edit), so two workstations never get
// the same number; a row locked by another one raises the engine's error and changes nothing. A working
// date before the account's last remittance refuses the number with the user's message and the silent
// abort, before anything changes and with the row no longer in edit (unless the caller had it in edit).
QString ProximoNroBanco(db::DataSet& conta, const QString& contador, const os::Clock& relogio,
                        const common::Mensagens& msg);
QString ProximoNroBanco(common::Sessao& sessao, db::DataSet& conta, const QString& contador);

// Takes the account's next nosso número for a slip: under the row's record lock (taken by Edit, which reads
// the row as stored) the number the counter holds is handed out and the counter moves past it, in one post,
// so two workstations never print the same number. Returns that number as whole-number text; an account
// whose counter is not above 0 gives none (empty) and keeps its counter. A row held by another workstation
// raises the engine's error and changes nothing.
QString TomaNossoNumero(db::DataSet& conta);

}  // namespace finance

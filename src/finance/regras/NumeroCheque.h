#pragma once

#include <QString>

#include "platform/db/Table.h"

namespace db {
class Connection;
}

namespace finance {

// A cheque number is used once per bank account. Numbers compare by their digits, as the account's counter reads
// them ("000.121" is 121); every status counts (a cancelled leaf's number was written on paper too).

// Whether the cheque's account or number differ from what is stored for it (a new cheque: always). A repeat stored
// before, left as it is, is not checked again: older folders may hold repeated drafts.
bool NumeroChequeAlterado(db::Connection& conexao, int codChequeInt, int codCtaInt, const QString& nroCheque);

// Whether another cheque of the account has the number's digits.
bool NumeroChequeUsado(db::Connection& conexao, int codChequeInt, int codCtaInt, const QString& nroCheque);

// The cheque's bank account row held in edit, its record lock making the number check and the cheque's save one
// step for the account: another workstation checking a number of the account meets the lock until this one lets
// go, and then reads the cheque saved meanwhile. Hold it before the check and let it go after the save's commit.
// The destructor lets go of a row still in edit.
class ContaDoCheque {
public:
    explicit ContaDoCheque(db::Connection& conexao);
    ~ContaDoCheque();
    ContaDoCheque(const ContaDoCheque&) = delete;
    ContaDoCheque& operator=(const ContaDoCheque&) = delete;

    // The account's row into edit; a row another workstation holds throws EngineError (RecordLocked) and holds
    // nothing. False when the account is not found.
    bool Prende(int codCtaInt);
    bool Presa() const;
    // The account's last cheque number (`NroCheque`; 0 or less: the account numbers no cheques).
    qint64 UltimoNumero() const;
    // Writes the last number on the held row, in the connection's transaction (the row then stays locked until the
    // transaction ends).
    void GravaUltimoNumero(qint64 numero);

private:
    db::Table tabela_;
};

}  // namespace finance

/*
 * Compares cheque numbers by their digits alone, and holds a bank account's row in edit while a
 * cheque number is taken from it. NumeroChequeAlterado and NumeroChequeUsado query Cheques.
 * ContaDoCheque is meant to be called in order: Prende locates and edits the CtaBanco row,
 * UltimoNumero reads it, and GravaUltimoNumero writes and posts it. Its destructor cancels an edit
 * still open.
 */
#include "finance/regras/NumeroCheque.h"

#include "common/TextHelpers.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

// Example: "001-234" reads as 1234, so leading zeros and separators never make two numbers differ.
qint64 digitosCheque(const QString& nroCheque) { return common::SoNumeros(nroCheque).toLongLong(); }

}  // namespace

bool NumeroChequeAlterado(db::Connection& conexao, int codChequeInt, int codCtaInt, const QString& nroCheque) {
    db::Query q(&conexao);
    q.SQL << QStringLiteral("select CodCtaInt, NroCheque from Cheques where CodChequeInt = :COD");
    q.ParamByName(QStringLiteral("COD")) = codChequeInt;
    q.Open();
    // A cheque not found counts as changed, as does a different account or different digits.
    return q.IsEmpty() || q[QStringLiteral("CodCtaInt")].AsInteger() != codCtaInt ||
           digitosCheque(q[QStringLiteral("NroCheque")].AsString()) != digitosCheque(nroCheque);
}

bool NumeroChequeUsado(db::Connection& conexao, int codChequeInt, int codCtaInt, const QString& nroCheque) {
    // A number with no digits is never reported as used.
    if (common::SoNumeros(nroCheque).isEmpty())
        return false;
    const qint64 numero = digitosCheque(nroCheque);
    db::Query q(&conexao);
    q.SQL << QStringLiteral("select NroCheque from Cheques where CodCtaInt = :CONTA and CodChequeInt <> :COD");
    q.ParamByName(QStringLiteral("CONTA")) = codCtaInt;
    q.ParamByName(QStringLiteral("COD")) = codChequeInt;
    q.Open();
    // Every other cheque of the same account is compared, excluding the one being edited.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString outro = common::SoNumeros(q[QStringLiteral("NroCheque")].AsString());
        if (!outro.isEmpty() && outro.toLongLong() == numero)
            return true;
    }
    return false;
}

ContaDoCheque::ContaDoCheque(db::Connection& conexao) : tabela_(&conexao) {
    tabela_.SetTableName(QStringLiteral("CtaBanco"));
}

ContaDoCheque::~ContaDoCheque() {
    try {
        // Errors are logged and swallowed so the destructor never throws.
        if (Presa())
            tabela_.Cancel();
    } catch (...) {
        os::logSwallowed("letting go of a cheque's bank account row");
    }
}

bool ContaDoCheque::Prende(int codCtaInt) {
    if (!tabela_.Active())
        tabela_.Open();
    else
        tabela_.Refresh();
    // When the account is not found, it returns false without calling Edit.
    if (!tabela_.Locate(QStringLiteral("CodCtaInt"), {codCtaInt}))
        return false;
    tabela_.Edit();
    return true;
}

bool ContaDoCheque::Presa() const {
    return tabela_.Active() && (tabela_.State() == db::dsEdit || tabela_.State() == db::dsInsert);
}

// Reads the row Prende located, so it is meaningful only after Prende returned true.
qint64 ContaDoCheque::UltimoNumero() const { return tabela_[QStringLiteral("NroCheque")].Value().toLongLong(); }

void ContaDoCheque::GravaUltimoNumero(qint64 numero) {
    tabela_[QStringLiteral("NroCheque")].SetValue(numero);
    tabela_.Post();
}

}  // namespace finance

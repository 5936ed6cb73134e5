#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "platform/db/Currency.h"

namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace finance {

// What the cheques say of the payables they link (`CheqTitu`), so that a title is paid once.

// The number of a cheque that will itself settle the payable, or empty: one not yet issued ("0"), which counts
// the title in its value and may settle it at its issue, or an issued one ("1") that settles its titles at its
// compensation (`LiquidaNaCompensacao`). Settled by hand as well, such a title would be paid twice. A cheque that
// never settles its titles ("Sem Baixas"), one that settled them at its issue, and cancelled, stopped or
// compensated cheques hold nothing.
QString ChequeQueImpedeBaixaManual(db::Connection& conexao, int codDoctoInt);

// The `Baixa` an issue leaves on the cheque (`baixa` its "Sem Baixas", `chequeBaixa` the folder's setting at the
// issue): the moment of settlement in force at the issue stays the cheque's. Only a cheque that settles its titles
// at its compensation keeps "0"; one that settles them at the issue itself, or never, gets "1", so a setting
// changed after the issue never makes it settle them (again) at its compensation.
QString BaixaDoChequeEmitido(const QString& baixa, const QString& chequeBaixa);

// Whether the cheque `codChequeInt`, its "Sem Baixas" (`Baixa`) being `baixa`, settles its titles at its
// compensation. Issued by this program (its links keep the value it counted, `CheqTitu.VlrLiquido`), `baixa` "0"
// alone says so: the issue leaves "0" only when the cheque was issued to settle then, and a setting changed later
// neither stops it (its titles would stay open, free to be settled by hand, while the money left) nor starts it.
// A cheque of an earlier version kept neither: "0" and the folder's "Cheque - Baixa de Títulos" "2" as it is now.
bool LiquidaNaCompensacao(db::Connection& conexao, int codChequeInt, const QString& baixa);

// An issued cheque that will settle a payable at its compensation.
struct ChequeDoTitulo {
    int codigo = 0;       // CodChequeInt
    QString numero;       // NroCheque
    db::Currency valor;   // VlrCheque
    // The payable's net value as the cheque counted it at its issue (`CheqTitu.VlrLiquido`); none for a cheque
    // issued by an earlier version, which kept only its total.
    std::optional<db::Currency> contado;
};

// The issued cheque ("1") that will settle the payable at its compensation, if any: the value, interest and
// discount of its titles stay as the cheque counted them, or the settlement would book another amount than the
// cheque pays. A cheque not yet issued is checked at its issue instead (`DiferencaValorCheque`).
std::optional<ChequeDoTitulo> ChequeQueLiquidaNaCompensacao(db::Connection& conexao, int codDoctoInt);

// Whether changing a title's net value from `antes` to `depois` puts it back to `contado`, what the cheque counted
// for it: the one change of a title an issued cheque will settle that the settlement can take. Exactly back, not
// part of the way: any other value is still one the cheque never paid, so the compensation would still refuse it,
// and a title already at its counted value has nothing to put back.
bool VoltaAoContado(db::Currency contado, db::Currency antes, db::Currency depois);

// The same for a cheque that kept only its total (issued by an earlier version): whether changing one title's net
// value from `antes` to `depois` brings `totalTitulos`, the net total of the cheque's open titles, nearer the
// cheque's value. While the two agree, no change does.
bool AproximaDoCheque(db::Currency valorCheque, db::Currency totalTitulos, db::Currency antes, db::Currency depois);

// An open title a compensation settles: its number and due date as the cheque's messages quote them, its net
// value now and the one the cheque counted at its issue (none for a cheque of an earlier version).
struct TituloAberto {
    QString nome;
    db::Currency liquido;
    std::optional<db::Currency> contado = std::nullopt;
};

// The refusal of a compensation that would book another amount than the cheque's value `valorCheque`, or empty:
// some title it links is no longer open (`fora`, the reasons of `TituloNaoPagavel`), or an open title's net value
// is no longer what the cheque counted for it. Each such title is named with both values and the difference,
// then what to do (put the changed value back in Contas a Pagar, reverse the settled title, or cancel the cheque).
// When a title's counted value is unknown (a cheque of an earlier version) the open titles' net total is compared
// with the cheque's value instead, quoting each one's value now and by how much the total differs. A cheque none of
// whose titles is still open has nothing to settle and is not refused, unless another cheque paid one of them
// (`outroCheque`): compensated, this one would say paid what the other paid.
QString RecusaCompensacao(db::Currency valorCheque, const QList<TituloAberto>& abertos, const QStringList& fora,
                          bool outroCheque = false);

// The same for the cheque `codChequeInt` as its titles are stored now (read without their locks: told before the
// compensation date is asked).
QString RecusaCompensacaoDoCheque(db::Connection& conexao, int codChequeInt, db::Currency valorCheque);

// The net value the cheque `codChequeInt` counted for the title `codDoctoInt` at its issue, when it kept it.
std::optional<db::Currency> LiquidoContado(db::Connection& conexao, int codChequeInt, int codDoctoInt);

// `"<number> Venc.<due date>"`, a title as the cheque's messages quote it, from `titulo`'s current row (`CODDOCTO`,
// `DTAVENCIMENTO`).
QString TituloCitado(const db::DataSet& titulo);

// The refusal of an issue whose value differs from the net total of the titles it links, or empty when they
// agree (the picker fixed the value; a title changed since makes the cheque pay another amount than it says).
QString DiferencaValorCheque(db::Currency valorCheque, db::Currency totalTitulos);

// A payable's net value, `VlrTotal` + `VlrJuros` − `VlrDesconto`, at `titulo`'s current row (any dataset with
// those columns).
db::Currency LiquidoPagar(const db::DataSet& titulo);

// The net total of the titles the cheque links that are still open payables.
db::Currency TotalTitulosAbertosDoCheque(db::Connection& conexao, int codChequeInt);

// How many of the titles the cheque links are settled (in the movements): they stay paid whatever becomes of
// the cheque.
int TitulosBaixadosDoCheque(db::Connection& conexao, int codChequeInt);

// The number of another issued or compensated cheque linking the title `codDoctoInt` (it paid it), or empty.
QString OutroChequeDoTitulo(db::Connection& conexao, int codChequeInt, int codDoctoInt);

// Why the cheque `codChequeInt` cannot pay the title it links, or empty when it can: another issued or
// compensated cheque paid it ("... já foi pago com o Cheque Número N"), or it is no longer an open payable
// (settled, or gone).
QString TituloNaoPagavel(db::Connection& conexao, int codChequeInt, int codDoctoInt);

// Every title the cheque links, in the order of their due dates (those no longer anywhere last).
QList<int> TitulosDoCheque(db::Connection& conexao, int codChequeInt);

// The reasons of `TituloNaoPagavel` for each title the cheque links, in that order; empty when it pays them all.
QStringList TitulosNaoPagaveis(db::Connection& conexao, int codChequeInt);

}  // namespace finance

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Database;
}

// The employee register's rules that need no window: the RG check of a save, the telephone mask, the GFIP
// codes of the occupation combo and the dates of an occupation.
namespace registers {

// Where else an RG is registered. Every row of that RG counts: an active employee in any other company refuses,
// so the first row of the index (perhaps a dismissed one) never hides an active one.
struct SituacaoRG {
    enum Tipo { Livre, NestaEmpresa, AtivoEmOutra, DemitidoEmOutra };
    Tipo tipo = Livre;
    int codCli = 0;  // the other company (the lowest code among the rows that decided)
};
// `codFunc` is the employee being saved (never its own match). An empty RG is not checked.
SituacaoRG SituacaoDoRG(db::Database& banco, int codCli, int codFunc, const QString& rg);

// The GFIP combo: the code an item stores ("" for the two heading lines) and the item a code shows (-1: none).
QString GFIPDoIndice(int indice);
int IndiceDoGFIP(const QString& codigo);
// The combo's twelve lines.
QStringList ItensGFIP();

// One occupation's period; an empty end is an open occupation.
struct PeriodoOcupacao {
    QDate inicio;
    QDate fim;
};

// An occupation about to be stored, with the employee's other occupations.
struct OcupacaoEmGravacao {
    QDate inicio;
    QDate fim;
    bool nova = true;            // a new row (the start is typed), else an existing one being ended or edited
    bool retroativa = false;     // a retroactive inclusion (history)
    QDate inicioAberta;          // retroactive: the start of the occupation still open, when there is one
    bool fimEditavel = false;    // an existing row whose end may be changed freely (catalog mode)
    QList<PeriodoOcupacao> outras;  // every other occupation of the employee
};

// A refused date: the message and whether the final date (else the start) takes the focus.
struct RecusaData {
    QString mensagem;
    bool naDataFinal = false;
};

// Occupations are successive periods: a new one never starts before the previous one's end (the same day
// passes); a retroactive one, or an end changed in catalog mode, never overlaps another occupation beyond
// one shared day. Gaps are allowed. Also the start not after today and the end not before the start.
std::optional<RecusaData> VerificaDatasOcupacao(const OcupacaoEmGravacao& o, const QDate& hoje);

// The dates of an exposure typed by hand, inside its period: the occupation's (`sublocacao` false) or the
// sub-location's stay at the workplace. An empty period end leaves the exposure's end free.
std::optional<RecusaData> ValidaDatasExposicao(const QDate& inicio, const QDate& fim, const QDate& inicioPeriodo,
                                               const QDate& fimPeriodo, bool sublocacao);

}  // namespace registers

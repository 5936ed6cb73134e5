#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

#include "platform/db/Currency.h"

namespace banking {

class TcbTitulo;

// The record writer of the bank layouts: a record is laid out from its table as the bank's manual prints it,
// one row (positions, picture, value) per field, and comes out exactly as long as the layout says (400 or
// 240 characters) or not at all.
//
//     const QString trailer = MontarRegistro(400, {
//         {1, 1, Figura::Fixo, QStringLiteral("9")},
//         {2, 394, Figura::X, QString()},
//         {395, 400, Figura::N, QString::number(sequencia)},
//     });
namespace remessa {

enum class Figura {
    Fixo,            // a constant of the layout, already as wide as the field
    X,               // X(n): upper case, reduced to what banks read, left-aligned, blank-filled, cut at n
    N,               // 9(n) of a code, a count or a sequence: right-aligned, zero-filled, low digits kept
    Numero,          // 9(n) of a number that names a título or money (nosso número, agency, account, assignor
                     // code, amount, day count): right-aligned, zero-filled; a non-digit, or more significant
                     // digits than n, refuses the título instead of registering another number
    EsquerdaZeros,   // left-aligned, zero-filled (the CEP)
    DireitaBrancos,  // right-aligned, blank-filled (the state)
};

struct Campo {
    int inicio;  // 1-based, inclusive, as in the bank's table
    int fim;
    Figura figura;
    QString valor;
    QString nome = QString();  // the field as a refusal names it (Figura::Numero)
};

// The record of `tamanho` characters. The fields must follow each other from position 1 to `tamanho` without
// gap or overlap; a layout that does not add up, or a Fixo value of another width, is an error of the
// program, raised as banking::Erro before any line is written. `titulo` is the título a Numero refusal names.
QString MontarRegistro(int tamanho, const std::vector<Campo>& campos, const TcbTitulo* titulo = nullptr);

// The number rule of Figura::Numero on its own, for the slip texts, the barcode and the check-digit inputs:
// `valor` as `largura` digits, or banking::Erro naming the título's nosso número and seu número and `campo`.
QString NumeroDoTitulo(const QString& valor, int largura, const QString& campo, const TcbTitulo& titulo);

// The refusal of a título, "Título recusado (Nosso número: %s / Seu número: %s): " and the reason.
[[noreturn]] void RecusarTitulo(const TcbTitulo& titulo, const QString& motivo);

// Values as the layouts write them. A date not set is zeros (never a made-up day); an amount is its whole
// cents as digits (negative refused), laid into its field with Figura::Numero.
QString Ddmmyy(const QDate& data);
QString Ddmmyyyy(const QDate& data);
QString Hhmmss(const QTime& hora);
QString Centavos(db::Currency valor, const QString& campo);

}  // namespace remessa
}  // namespace banking

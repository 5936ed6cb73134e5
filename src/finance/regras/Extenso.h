#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <stdexcept>

#include "platform/db/Currency.h"

namespace finance {

// An amount the words cannot stand for: negative, a thousand million or more, or words longer than the lines
// given. Cheques and receipts would otherwise print a different amount than the one asked for.
class ErroExtenso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The amount in Portuguese words in capitals, as cheques and receipts print it: `linhas` lines of `largura`
// characters, justified and filled up with `preenche` so that nothing can be added afterwards. `moeda`:
// 1 cruzeiro, 2 dólar, 3 (or 0) real. `antes`/`depois` are put before and after the words.
QStringList ValorPorExtenso(db::Currency valor, int linhas, int largura, QChar preenche, int moeda = 3,
                            const QString& antes = {}, const QString& depois = {});

// The words alone, before justification and filling (" UM MIL E DUZENTOS REAIS"), trailing blanks removed.
QString PalavrasPorExtenso(db::Currency valor, int moeda = 3, const QString& antes = {},
                           const QString& depois = {});

// The value with `decimais` places and a point, padded with "0" on the left to `largura` (0000001234.50).
QString FormataValorZeros(int largura, int decimais, db::Currency valor);

// `n` lines of `largura` characters taken from `texto` (words may be cut between lines), each justified by
// doubling blanks from the right unless it is more than 20 characters short or ends with "."; the whole
// filled with `preenche` to n x largura characters.
QString JustificaTexto(const QString& texto, int n, int largura, QChar preenche);

}  // namespace finance

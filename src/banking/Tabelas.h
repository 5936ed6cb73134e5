#pragma once

#include <QString>

#include <string_view>

#include "banking/Digitos.h"

// The code tables of the bank layouts (commands, species, occurrences, rejections), kept as data: one row per
// code, texts verbatim as the bank prints them.
namespace banking::tabela {

template <class Chave, class Valor>
struct Par {
    Chave chave;
    Valor valor;
};

// The value of `chave` in the table, or nullptr.
template <class Chave, class Valor, std::size_t N>
const Valor* Buscar(const Par<Chave, Valor> (&tabela)[N], const Chave& chave) {
    for (const auto& p : tabela) {
        if (p.chave == chave)
            return &p.valor;
    }
    return nullptr;
}

using Texto = std::u16string_view;

inline QString Q(Texto t) { return QString::fromUtf16(t.data(), qsizetype(t.size())); }

// The text of `codigo`, empty when the table has none.
template <std::size_t N>
QString TextoDe(const Par<int, Texto> (&tabela)[N], int codigo) {
    const Texto* t = Buscar(tabela, codigo);
    return t ? Q(*t) : QString();
}

// The text of a two-digit code as read from a return; blanks, a non-number or an unlisted code give none,
// so a damaged field never matches some other code's text.
template <std::size_t N>
QString TextoDoCodigo2(const Par<int, Texto> (&tabela)[N], const QString& codigo) {
    if (codigo.size() != 2 || !SoDigitos(codigo))
        return QString();
    return TextoDe(tabela, codigo.toInt());
}

}  // namespace banking::tabela

/*
 * Maps a month number to its short caption name.
 */
#include "common/MesAbreviado.h"

#include <array>
#include <stdexcept>

namespace common {

QString MesAbreviado(int mes) {
    static constexpr std::array<const char*, 12> nomes{"jan", "fev", "mar", "abr", "mai", "jun",
                                                       "jul", "ago", "set", "out", "nov", "dez"};
    // Checked before indexing the twelve-entry table.
    if (mes < 1 || mes > 12)
        throw std::out_of_range("month out of range");
    // Month 3 gives index 2, which is "mar".
    return QString::fromLatin1(nomes[static_cast<std::size_t>(mes - 1)]);
}

}  // namespace common

#pragma once

#include <utility>
#include <vector>

namespace db {
class DataSet;
}

namespace common {

class Sessao;

// What a new row gets, declared once as data, whether a register form or a dialog inserts it:
//     AplicaPadroes(sessao, linha, {.valores = {{"Status", "0"}}, .dtaCad = true, .usuario = true});
struct PadroesNovo {
    std::vector<std::pair<const char*, const char*>> valores = {};  // field, text (UTF-8)
    bool dtaCad = false;   // DtaCad: the working date
    bool usuario = false;  // CodUsuario: the logged user

    bool declarados() const { return !valores.empty() || dtaCad || usuario; }
};

// Writes the declared defaults into `linha` (a row being inserted).
void AplicaPadroes(Sessao& sessao, db::DataSet& linha, const PadroesNovo& padroes);

}  // namespace common

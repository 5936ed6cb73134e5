#pragma once

#include <QString>

#include <functional>

#include "finance/regras/DevolvidosAnteriores.h"

namespace db {
class Connection;
}  // namespace db

namespace finance {

// How a start takes part in the reading of a folder whose titles this program has not read yet.
struct LeituraNaAbertura {
    // How far this workstation's own reading has gone (companies read, of all), as it goes; once more with every
    // company read while its unit is kept.
    ProgressoLeitura progresso;
    // Called about every tenth of a second while another workstation reads the folder, with that workstation as its
    // session names it. True: go on waiting; false: give up, the folder left as it is. None: wait for as long as that
    // workstation runs.
    std::function<bool(const QString& estacao)> aguardando;
};

// What a session's start writes of the billing chain, whichever version upgraded the folder: on a folder this program
// has not read yet, what its earlier titles billed, step by step, and where each company's steps have reached
// (DerivaPassosAnteriores), once, in one unit that first takes the folder's mark (CtaPassoAnterior) and holds it until
// it is kept; then, the same way behind its own mark (CtaLimitePendente), the day before which each company's bills
// never go on the chains kept without it (GuardaLimitesAnteriores). No start goes on while the folder is unread: one
// that finds a mark held waits for as long as the workstation holding it runs (its session alive), naming it; one that
// died leaves its unit undone, the mark as it was, and the start reads the folder itself. Answers false only when
// `aguardando` gave up.
bool LeCobrancasAnteriores(db::Connection& conexao, const LeituraNaAbertura& leitura);

// The same for a session opening without a splash: no word of the wait, which lasts as long as the other runs.
void GuardaCadeiasAnteriores(db::Connection& conexao);

}  // namespace finance

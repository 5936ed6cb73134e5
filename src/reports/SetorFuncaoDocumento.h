#pragma once

#include <QString>

namespace common {
class Sessao;
}

namespace reports {

struct SetorFuncao {
    QString Setor, Funcao;
};

// The employee's sector and function as the documents of an attendance print them: the employee form's texts
// (its sector looked up again from the code when empty); an attendance opened at the reception desk has no
// employee form beneath it, and then the attendance form's texts count. A function still empty is the
// catalog's name of `codFuncao`.
SetorFuncao SetorFuncaoDocumento(common::Sessao& sessao, int codFuncao);

}  // namespace reports

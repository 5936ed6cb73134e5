#pragma once
// What the function dialog and the move assistant ask and say when a function with employees is deactivated,
// as the clerk SUPER reads it.
#include <QString>

#include "common/Utf8.h"

namespace planejamento_teste {

inline const QString PerguntaFinaliza =
    common::u("SUPER, você está prestes a Desativar esta Função finalizando a permanência dos funcionários "
              "sublocados e registrando histórico da exposição nos PPPs. Deseja realmente prosseguir?");
inline const QString MudaMatriz =
    common::u("SUPER,  A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários?");
inline const QString AindaAtivos =
    common::u("SUPER,  A T E N Ç Ã O. Ainda existem Funcionários ativos nesta Função, deve-se informar "
              "um novo Local de Trabalho (Destino) para desativá-la .");

// A planning step that saved the company's work on its way.
inline const QString Exito = common::u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk "
                                       "salvou o seu trabalho realizado até momento.");

}  // namespace planejamento_teste

/*
 * Lists the planning block's shared tables for the session and bundles them with InstalaBloco into
 * the subsystem the program assembles.
 */
#include "planning/regras/Registros.h"

#include "planning/regras/BlocoPlanejamento.h"

namespace planning {

std::vector<common::TabelaCompartilhada> tabelasCompartilhadas() {
    using namespace common::declaracao;
    using common::Ref;
    using Pla = BlocoPlanejamento;
    const common::Conexao V = common::Conexao::V, V2 = common::Conexao::V2;
    // The EPI table differs from the first two: it uses connection V2 and kNenhuma, and it is
    // linked to DtsAgRiscoPAux by the six agent key fields.
    return {
        {Ref<&Pla::TbAgRiscoPAux>, "TbAgRiscoPAux", "AGRISCOP.DB", V, kSalva},
        {Ref<&Pla::TbPerExamPAux>, "TbPerExamPAux", "PEREXAMP.DB", V, kSalva},
        {Ref<&Pla::TbEPIAgAux>, "TbEPIAgAux", "EPIAG.DB", V2, kNenhuma, nullptr, Ref<&Pla::DtsAgRiscoPAux>,
         "CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco"},
    };
}

common::Subsistema subsistema() { return {&tabelasCompartilhadas, nullptr, &InstalaBloco}; }

}  // namespace planning

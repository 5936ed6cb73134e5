// The session's own shared tables; each subsystem declares its own and its registers beside its block
// (catalogs/regras/Registros.cpp, ...), and the program assembles them (programa::Programa).
#include "common/Registros.h"

#include "common/PrincDataSets.h"

namespace common {

std::vector<TabelaCompartilhada> TabelasDaSessao() {
    using namespace declaracao;
    using P = PrincDataSets;
    const Conexao A = Conexao::Alias, V = Conexao::V;
    return {
        {Ref<&P::TbNroSeq>, "TbNroSeq", "NroSeq.db", A, kSalva},
        {Ref<&P::TbUsuarioConect>, "TbUsuarioConect", "Usuarios.db", V, kNenhuma},
        {Ref<&P::TabUsuariosAux>, "TabUsuariosAux", "Usuarios.DB", V, kNenhuma},
        {Ref<&P::TbUsuarios>, "TbUsuarios", "USUARIOS.DB", V, kSalva},
        {Ref<&P::TbPSystem>, "TbPSystem", "psystem.DB", V, kSalva, "CodPrestadora"},
        {Ref<&P::TbParriemp>, "TbParriemp", "Parriemp.DB", V, kSalva},
        {Ref<&P::TbTcontato>, "TbTcontato", "Tcontato.db", V, kSalva},
        // Its table is set by each call of the lookup helpers.
        {Ref<&P::TbAux>, "TbAux", nullptr, A, kSoSalva},
        {Ref<&P::TbCID10>, "TbCID10", "CID10.DB", V, kSalva},
    };
}

}  // namespace common

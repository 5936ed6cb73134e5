/*
 * Declares the medical care's shared tables and hands them, with InstalaBloco, to the program as
 * its subsystem. Each entry pairs a table of BlocoAtendimento with its name, its .DB file,
 * connection V and kSalva. It also names a data source with a field list. Three tables follow
 * DtsFunciona of the registers' block, and three follow DtsExameCli of this same block.
 */
#include "care/regras/Registros.h"

#include "care/regras/BlocoAtendimento.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

// Only TbExameCli fills the sixth slot ("CodCli;CodFunc;DtaAtestado"); every other entry passes
// nullptr there.
std::vector<common::TabelaCompartilhada> tabelasCompartilhadas() {
    using namespace common::declaracao;
    using common::Ref;
    using Ate = BlocoAtendimento;
    using Cad = registers::BlocoCadastros;
    const common::Conexao V = common::Conexao::V;
    return {
        {Ref<&Ate::TbExameCli>, "TbExameCli", "EXAMECLI.DB", V, kSalva, "CodCli;CodFunc;DtaAtestado", Ref<&Cad::DtsFunciona>,
         "CodCli;CodFunc"},
        {Ref<&Ate::TbExameAso>, "TbExameAso", "EXAMEASO.DB", V, kSalva, nullptr, Ref<&Ate::DtsExameCli>, "CodCli;CodFunc;CodAtend"},
        {Ref<&Ate::TbExClinAd>, "TbExClinAd", "ExClinAd.DB", V, kSalva, nullptr, Ref<&Ate::DtsExameCli>, "CodAtend"},
        {Ref<&Ate::TbRiscoASO>, "TbRiscoASO", "RISCOASO.DB", V, kSalva, nullptr, Ref<&Ate::DtsExameCli>, "CodCli;CodFunc;CodAtend"},
        {Ref<&Ate::TbAbsentei>, "TbAbsentei", "Absentei.DB", V, kSalva, nullptr, Ref<&Cad::DtsFunciona>, "CodCli;CodFunc"},
        {Ref<&Ate::TbCat>, "TbCat", "Cat.DB", V, kSalva, nullptr, Ref<&Cad::DtsFunciona>, "CodCli;CodFunc"},
    };
}

// The second slot is left null.
common::Subsistema subsistema() { return {&tabelasCompartilhadas, nullptr, &InstalaBloco}; }

}  // namespace care

// The registers' shared tables and registers: one row each. The session's datasets, their handlers, the
// navigation tree and the register procedure all read these rows.
#include "registers/regras/Registros.h"

#include "common/PrincDataSets.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/Exclusao.h"

namespace registers {

namespace {

using P = common::PrincDataSets;
using Cad = BlocoCadastros;

}  // namespace

// Builds the session's shared tables: each entry gives a dataset member, its name, its file, its
// connection and a declaration constant, then optionally index fields. The three entries that name
// Cad::DtsClientes give a field after it (CodPrestadora or CodCli), and TbPostoTra and TbFunciona
// also give a count of 100. The other entries leave those trailing fields at their defaults.
std::vector<common::TabelaCompartilhada> tabelasCompartilhadas() {
    using namespace common::declaracao;
    using common::Ref;
    // Local copies of the two connection values keep each entry short. Each table names the
    // connection it opens on, and a table and its Aux twin always share one.
    const common::Conexao V = common::Conexao::V, V2 = common::Conexao::V2;
    // Prestado.DB is opened by three entries and CLIENTES.DB by two, each under its own dataset
    // name and declaration constant. Of these, only the first of each file's entries is declared
    // with kSalva or kTransacao; the Aux ones take kNenhuma.
    return {
        {Ref<&P::TbPrestadoraP>, "TbPrestadoraP", "Prestado.DB", V, kSalva, nullptr, Ref<&Cad::DtsClientes>, "CodPrestadora"},
        {Ref<&P::TbPrestadoras>, "TbPrestadoras", "Prestado.DB", V, kTransacao},
        {Ref<&P::TbPrestadorasAux>, "TbPrestadorasAux", "Prestado.DB", V, kNenhuma},
        {Ref<&Cad::TbForneced>, "TbForneced", "FORNECED.DB", V, kTransacao},
        {Ref<&Cad::TbClientes>, "TbClientes", "CLIENTES.DB", V2, kTransacao},
        {Ref<&Cad::TbClientesAux>, "TbClientesAux", "CLIENTES.DB", V2, kNenhuma},
        {Ref<&Cad::TbCliCobExAux>, "TbCliCobExAux", "CliCobEx.DB", V2, kNenhuma, "CodCli;CodExame"},
        {Ref<&Cad::TbPostoTra>, "TbPostoTra", "PostoTra.DB", V2, kSalva, nullptr, Ref<&Cad::DtsClientes>, "CodCli", 100},
        {Ref<&Cad::TbFunciona>, "TbFunciona", "FUNCIONA.DB", V, kTransacao, "CodCli;Nome", Ref<&Cad::DtsClientes>,
         "CodCli", 100},
        {Ref<&Cad::TbHFunSTFCAux>, "TbHFunSTFCAux", "HFUNSTFC.DB", V, kSalva},
        {Ref<&Cad::TbHEPIAgAux>, "TbHEPIAgAux", "HEPIAG.DB", V, kSalva},
    };
}

// Lists the five registers by entry number (2, 17, 22, 24, 81). The employee register is the only
// one without a NoRegistro, and it alone takes comTransacaoDeQualquerFormulario. The provider
// register is the only one without a PrePasso; the other four use PP::Documento with their own
// title.
std::vector<common::Registro> registros() {
    using namespace common::declaracao;
    using common::NoRegistro;
    using common::Ref;
    using Cor = common::RegraCor;
    using PP = common::PrePasso;
    namespace X = exclusao;
    // Named so that transacaoNovo = sim reads as the flag it sets. The first four registers set
    // it; the workplace register does not.
    const bool sim = true;
    // C++20 designated initializers must follow the member order of common::Registro, so a field
    // added here goes in that order. Omitted fields take their defaults.
    return {
        {.entrada = 2, .tabela = Ref<&P::TbPrestadoras>, .formularios = {"FrmPrestadora"}, .direito = "CPrestado",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Prestadora / Credenciada - Alterando Registro"),
         .no = NoRegistro{kGerais, "Prestadoras e Credenciadas", nullptr, "CodPrestadora",
                          "Cadastro das Pretadoras de Serviço em Medicina Vovezedezir e Credenciadas"},
         .exclusao = X::Prestadora()},
        {.entrada = 17, .tabela = Ref<&Cad::TbForneced>, .formularios = {"FrmForneced"}, .direito = "CForneced",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Fornecedor - Alterando Registro"),
         .no = NoRegistro{kCadastros, "Fornecedores", nullptr, "Nome",
                          "Fornecedores, Laboratório, Engenheiros e Transportadoras"},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Fornecedor - Novo", .exclusao = X::Fornecedor()},
        {.entrada = 22, .tabela = Ref<&Cad::TbClientes>, .formularios = {"FrmClientes"}, .direito = "CClientes",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Empresa - Alterando Registro"),
         .no = NoRegistro{kCadastros, "Empresas", nullptr, "Nome", "Empresas", Cor::Empresa},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Empresa - Novo", .exclusao = X::Empresa()},
        {.entrada = 24, .tabela = Ref<&Cad::TbFunciona>, .formularios = {"FrmFunciona"}, .direito = "CFunciona",
         .transacaoNovo = sim, .edicao = comTransacaoDeQualquerFormulario("Vesk - Funcionário - Alterando Registro"),
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Funcionário - Novo", .exclusao = X::Funcionario()},
        // Workplaces of the current company: the company's edit transaction covers them.
        {.entrada = 81, .tabela = Ref<&Cad::TbPostoTra>, .formularios = {"FrmPostoTra"}, .direito = "",
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Posto de Trabalho - Novo", .exclusao = X::PostoTrabalho()},
    };
}

// Hands over the two functions themselves, not their lists, together with InstalaBloco, so the
// lists are built only when the receiver calls them.
common::Subsistema subsistema() { return {&tabelasCompartilhadas, &registros, &InstalaBloco}; }

}  // namespace registers

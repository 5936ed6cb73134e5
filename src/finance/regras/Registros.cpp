// The finance's shared tables and registers: one row each. The session's datasets, their handlers, the
// navigation tree and the register procedure all read these rows.
#include "finance/regras/Registros.h"

#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Exclusao.h"

namespace finance {

namespace {

using Fin = BlocoFinanceiro;

}  // namespace

// Each entry binds a BlocoFinanceiro dataset member to its dataset name, its table file, its
// connection and a save mode, sometimes with one more field name. TbCtaBanco and TbCtaBancoAux
// open the same CtaBanco.DB with different modes. AROCORRE, CTAREC, CTAMOV and CTAPAG open on V2,
// the rest on V.
std::vector<common::TabelaCompartilhada> tabelasCompartilhadas() {
    using namespace common::declaracao;
    using common::Ref;
    const common::Conexao V = common::Conexao::V, V2 = common::Conexao::V2;
    return {
        {Ref<&Fin::TbCtaBanco>, "TbCtaBanco", "CtaBanco.DB", V, kTransacao},
        {Ref<&Fin::TbCtaBancoAux>, "TbCtaBancoAux", "CtaBanco.DB", V, kNenhuma},
        {Ref<&Fin::TbCentCust>, "TbCentCust", "CentCust.DB", V, kSalva},
        {Ref<&Fin::TbHistCheq>, "TbHistCheq", "HistCheq.db", V, kSalva},
        {Ref<&Fin::TbFormPgto>, "TbFormPgto", "FormPgto.db", V, kSalva, "Descricao"},
        {Ref<&Fin::TbContaGru>, "TbContaGru", "ContaGru.DB", V, kTransacao},
        {Ref<&Fin::TbContaSub>, "TbContaSub", "ContaSub.DB", V, kSalva},
        {Ref<&Fin::TbArOcorre>, "TbArOcorre", "AROCORRE.DB", V2, kSoSalva, "CodBanco"},
        {Ref<&Fin::TbCtaRec>, "TbCtaRec", "CTAREC.DB", V2, kTransacao},
        {Ref<&Fin::TbCtaMov>, "TbCtaMov", "CTAMOV.DB", V2, kTransacao},
        {Ref<&Fin::TbCtaPag>, "TbCtaPag", "CTAPAG.DB", V2, kTransacao},
        {Ref<&Fin::TbNF>, "TbNF", "NF.DB", V, kTransacao},
        {Ref<&Fin::TbCheques>, "TbCheques", "Cheques.DB", V, kTransacao},
    };
}

// Every entry is built with designated initializers, which C++20 requires in the member
// declaration order. A new field must keep the order used here: entrada, tabela, formularios,
// tagFormulario, direito, transacaoNovo, edicao, no, prePasso, exclusao. Members left out take the
// struct's defaults.
std::vector<common::Registro> registros() {
    using namespace common::declaracao;
    using common::NoRegistro;
    using common::RegraEdicao;
    using common::Ref;
    using Cor = common::RegraCor;
    using PP = common::PrePasso;
    namespace X = exclusao;
    // Named only so the initializers read as a word. Entries without .transacaoNovo keep the
    // member's default.
    const bool sim = true;
    // Two entries share the generic FrmCadastro form and list their tagged name first with the
    // matching tagFormulario (10 and 11). Only the payable, receivable, movement and invoice
    // entries set a prePasso. The cheque history entry has no right, no edit rule and no tree
    // node.
    return {
        // The double blanks of this caption and the next are the system's own.
        {.entrada = 18, .tabela = Ref<&Fin::TbCtaBanco>, .formularios = {"FrmCtaBanco"}, .direito = "CCtaBanco",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk -  Conta Bancária -  Alterando Registro"),
         .no = NoRegistro{kCadastros, "Contas Bancárias", nullptr, "CodCtaInt", "Contas Bancárias"},
         .exclusao = X::ContaBancaria()},
        // Cost centres: the right the tree asks to show them also governs new rows and deletes.
        {.entrada = 19, .tabela = Ref<&Fin::TbCentCust>, .formularios = {"FrmCadastro.10", "FrmCadastro"}, .tagFormulario = 10, .direito = "CCentroCusto",
         .edicao = std::nullopt, .no = NoRegistro{kCadastros, "Centros de Custos", "CCentroCusto", "Descricao", "Centros de Custos"},
         .exclusao = X::CentroCusto()},
        {.entrada = 20, .tabela = Ref<&Fin::TbContaGru>, .formularios = {"FrmPlanoConta"}, .direito = "CPlanoConta",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk -  Plano de Conta -  Alterando Registro"),
         .no = NoRegistro{kCadastros, "Plano de Contas", nullptr, "CodContaGrupo", "Plano de Contas"},
         .exclusao = X::GrupoConta()},
        {.entrada = 29, .tabela = Ref<&Fin::TbCtaPag>, .formularios = {"FrmCtaPag"}, .direito = "CCtaPag",
         .transacaoNovo = sim, .edicao = titulo("Vesk - Contas a Paga - Alterando Registro"),
         .no = NoRegistro{kFinanceiro, "Contas a Pagar", nullptr, "CodDocto", "Contas a Pagar", Cor::Titulo},
         .prePasso = PP::Fornecedor, .exclusao = X::ContaPagar()},
        {.entrada = 30, .tabela = Ref<&Fin::TbCtaRec>, .formularios = {"FrmCtaRec"}, .direito = "CCtaRec",
         .transacaoNovo = sim, .edicao = titulo("Vesk - Contas a Receber - Alterando Registro"),
         .no = NoRegistro{kFinanceiro, "Contas a Receber", nullptr, "CodDocto", "Contas a Receber", Cor::Titulo},
         .prePasso = PP::Devedor, .exclusao = X::ContaReceber()},
        // A paid movement opens in the payable form ("FrmCtaPag.1" makes it in its paid-title mode).
        {.entrada = 31, .tabela = Ref<&Fin::TbCtaMov>, .formularios = {"FrmCtaMov", "FrmCtaPag.1", "FrmCtaPag"}, .direito = "CCtaMov",
         .transacaoNovo = sim, .edicao = titulo(nullptr),
         .no = NoRegistro{kFinanceiro, "Movimento Financeiro", nullptr, "CodDocto", "Movimento Financeiro"},
         .prePasso = PP::Devedor, .exclusao = X::Movimento()},
        // Its caption follows the system parameter NFe (the tree's CaptionNotasFiscais).
        {.entrada = 32, .tabela = Ref<&Fin::TbNF>, .formularios = {"FrmNF"}, .direito = "CNF", .transacaoNovo = sim,
         .edicao = RegraEdicao{"operação abortada. Não é possível alterar este Registro.", true,
                               "Vesk - Nota Fiscal - Alterando Registro"},
         .no = NoRegistro{kFinanceiro, "RPS - Recibo Provisório de Serviços", nullptr, "CodNF", "Notas Fiscais",
                          Cor::NotaFiscal},
         .prePasso = PP::Devedor, .exclusao = X::NotaFiscal()},
        {.entrada = 33, .tabela = Ref<&Fin::TbCheques>, .formularios = {"FrmCheque"}, .direito = "CCheque",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Cheque -  Alterando Registro"),
         .no = NoRegistro{kFinanceiro, "Cheques", nullptr, "NroCheque", "Controle de Cheques"},
         .exclusao = X::Cheque()},
        {.entrada = 89, .tabela = Ref<&Fin::TbHistCheq>, .formularios = {"FrmCadastro.11", "FrmCadastro"}, .tagFormulario = 11, .direito = "",
         .edicao = std::nullopt, .no = std::nullopt, .exclusao = X::HistoricoCheque()},
    };
}

// The two builder functions are handed over uncalled, together with InstalaBloco. Each call by the
// holder therefore builds fresh vectors.
common::Subsistema subsistema() { return {&tabelasCompartilhadas, &registros, &InstalaBloco}; }

}  // namespace finance

// The declaration of every shared table and every register: one row each. The session's datasets, their
// handlers, the navigation tree and the register procedure all read these rows.
#include "common/Registros.h"

#include <stdexcept>

#include "common/PrincDataSets.h"
#include "common/RegrasExclusao.h"

namespace common {

namespace {

using P = PrincDataSets;
using AG = AposGravar;
using AC = AposCancelar;
using AE = AposExcluir;

// Flush after every post; a cancel re-reads: catalogs edited without a transaction of their own, and details
// whose master's form commits.
constexpr Gravacao kSalva{AG::Salva, AC::Rele, AE::Nada};
// Flush only.
constexpr Gravacao kSoSalva{AG::Salva, AC::Nada, AE::Nada};
// Registers with a transaction of their own: it ends with the post, the cancel or the delete.
constexpr Gravacao kTransacao{AG::SalvaConfirma, AC::Desfaz, AE::Confirma};
// Read-only views.
constexpr Gravacao kNenhuma{};

std::vector<TabelaCompartilhada> montaTabelas() {
    const Conexao A = Conexao::Alias, V = Conexao::V, V2 = Conexao::V2;
    return {
        {&P::TbNroSeq, "TbNroSeq", "NroSeq.db", A, kSalva},
        {&P::TbUsuarioConect, "TbUsuarioConect", "Usuarios.db", V, kNenhuma},
        {&P::TabUsuariosAux, "TabUsuariosAux", "Usuarios.DB", V, kNenhuma},
        {&P::TbUsuarios, "TbUsuarios", "USUARIOS.DB", V, kSalva},
        {&P::TbPrestadoraP, "TbPrestadoraP", "Prestado.DB", V, kSalva, nullptr, &P::DtsClientes, "CodPrestadora"},
        {&P::TbPrestadoras, "TbPrestadoras", "Prestado.DB", V, kTransacao},
        {&P::TbPrestadorasAux, "TbPrestadorasAux", "Prestado.DB", V, kNenhuma},
        {&P::TbPSystem, "TbPSystem", "psystem.DB", V, kSalva, "CodPrestadora"},
        {&P::TbParriemp, "TbParriemp", "Parriemp.DB", V, kSalva},
        {&P::TbTcontato, "TbTcontato", "Tcontato.db", V, kSalva},
        // Its table is set by each call of the lookup helpers.
        {&P::TbAux, "TbAux", nullptr, A, kSoSalva},

        {&P::TbCBO, "TbCBO", "CBO.DB", V, {AG::SalvaConfirma, AC::Desfaz, AE::SalvaConfirma}},
        {&P::TbCNAE, "TbCNAE", "CNAE.DB", V, kTransacao},
        {&P::TbEPI, "TbEPI", "EPI.DB", V, kSalva},
        {&P::TbEPC, "TbEPC", "EPC.DB", V, kSalva},
        {&P::TbFabriEPI, "TbFabriEPI", "FabriEPI.db", V, kSalva},
        {&P::TbTipoEPI, "TbTipoEPI", "TipoEPI.db", V, kSalva},
        {&P::TbMatBiolo, "TbMatBiolo", "MatBiolo.db", V, kSalva},
        {&P::TbUnidades, "TbUnidades", "Unidades.DB", V, kSalva},
        {&P::TbTecnicas, "TbTecnicas", "Tecnicas.DB", V, kSalva},
        {&P::TbAmostrag, "TbAmostrag", "Amostrag.DB", V, kSalva},
        {&P::TbInterpre, "TbInterpre", "Interpre.db", V, kSalva},
        {&P::TbVigencia, "TbVigencia", "Vigencia.db", V, kSalva},
        {&P::TbFuncoes, "TbFuncoes", "FUNCOES.db", V, kSalva},
        {&P::TbFuncoesAux, "TbFuncoesAux", "FUNCOES.DB", V, kNenhuma},
        {&P::TbEquipame, "TbEquipame", "Equipame.DB", V, kTransacao},
        {&P::TbExames, "TbExames", "EXAMES.db", V, kSalva},
        {&P::TbExamesAux, "TbExamesAux", "EXAMES.db", V, kNenhuma},
        {&P::TbRiscos, "TbRiscos", "RISCOS.DB", V, kSalva},
        {&P::TbRiscosAux, "TbRiscosAux", "RISCOS.DB", V, kSalva},
        {&P::TbAgRiscos, "TbAgRiscos", "AGRISCOS.DB", V, kSalva},
        {&P::TbAgRiscosAux, "TbAgRiscosAux", "AGRISCOS.DB", V, kSalva},
        {&P::TbExamAgRi, "TbExamAgRi", "EXAMAGRI.DB", V, kSalva},
        {&P::TbSetores, "TbSetores", "SETORES.DB", V, kTransacao},
        {&P::TbSetoresAux, "TbSetoresAux", "SETORES.DB", V, kNenhuma},
        {&P::TbForneced, "TbForneced", "FORNECED.DB", V, kTransacao},
        {&P::TbCtaBanco, "TbCtaBanco", "CtaBanco.DB", V, kTransacao},
        {&P::TbCtaBancoAux, "TbCtaBancoAux", "CtaBanco.DB", V, kNenhuma},
        {&P::TbCentCust, "TbCentCust", "CentCust.DB", V, kSalva},
        {&P::TbHistCheq, "TbHistCheq", "HistCheq.db", V, kSalva},
        {&P::TbFormPgto, "TbFormPgto", "FormPgto.db", V, kSalva, "Descricao"},
        {&P::TbContaGru, "TbContaGru", "ContaGru.DB", V, kTransacao},
        {&P::TbContaSub, "TbContaSub", "ContaSub.DB", V, kSalva},

        {&P::TbClientes, "TbClientes", "CLIENTES.DB", V2, kTransacao},
        {&P::TbClientesAux, "TbClientesAux", "CLIENTES.DB", V2, kNenhuma},
        {&P::TbCliCobExAux, "TbCliCobExAux", "CliCobEx.DB", V2, kNenhuma, "CodCli;CodExame"},
        {&P::TbPostoTra, "TbPostoTra", "PostoTra.DB", V2, kSalva, nullptr, &P::DtsClientes, "CodCli", 100},
        {&P::TbFunciona, "TbFunciona", "FUNCIONA.DB", V, kTransacao, "CodCli;Nome", &P::DtsClientes, "CodCli", 100},
        {&P::TbHFunSTFCAux, "TbHFunSTFCAux", "HFUNSTFC.DB", V, kSalva},
        {&P::TbHEPIAgAux, "TbHEPIAgAux", "HEPIAG.DB", V, kSalva},
        {&P::TbAgRiscoPAux, "TbAgRiscoPAux", "AGRISCOP.DB", V, kSalva},
        {&P::TbPerExamPAux, "TbPerExamPAux", "PEREXAMP.DB", V, kSalva},
        {&P::TbEPIAgAux, "TbEPIAgAux", "EPIAG.DB", V2, kNenhuma, nullptr, &P::DtsAgRiscoPAux,
         "CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco"},
        {&P::TbExameCli, "TbExameCli", "EXAMECLI.DB", V, kSalva, "CodCli;CodFunc;DtaAtestado", &P::DtsFunciona,
         "CodCli;CodFunc"},
        {&P::TbExameAso, "TbExameAso", "EXAMEASO.DB", V, kSalva, nullptr, &P::DtsExameCli, "CodCli;CodFunc;CodAtend"},
        {&P::TbExClinAd, "TbExClinAd", "ExClinAd.DB", V, kSalva, nullptr, &P::DtsExameCli, "CodAtend"},
        {&P::TbRiscoASO, "TbRiscoASO", "RISCOASO.DB", V, kSalva, nullptr, &P::DtsExameCli, "CodCli;CodFunc;CodAtend"},
        {&P::TbAbsentei, "TbAbsentei", "Absentei.DB", V, kSalva, nullptr, &P::DtsFunciona, "CodCli;CodFunc"},
        {&P::TbCat, "TbCat", "Cat.DB", V, kSalva, nullptr, &P::DtsFunciona, "CodCli;CodFunc"},

        {&P::TbCID10, "TbCID10", "CID10.DB", V, kSalva},
        {&P::TbCIDCAP, "TbCIDCAP", "CID10CAP.DB", V, kSalva},
        {&P::TbMotivCan, "TbMotivCan", "MotivCan.db", V, kSalva},
        {&P::TbRamoAtiv, "TbRamoAtiv", "RamoAtiv.DB", V, kSalva},
        {&P::TbAbseTipo, "TbAbseTipo", "AbseTipo.DB", V2, kSalva},
        {&P::TbCatEAcid, "TbCatEAcid", "CATEAcid.db", V2, kSalva, "Descricao"},
        {&P::TbCatPCorp, "TbCatPCorp", "CATPCorp.db", V2, kSalva, "Descricao"},
        {&P::TbCatTAB, "TbCatTAB", "CATTab.db", V2, kSalva, "Descricao"},
        {&P::TbCtaNLesa, "TbCtaNLesa", "CATNLESA.DB", V2, kSalva, "Descricao"},
        {&P::TbTexRecei, "TbTexRecei", "TEXRECEI.DB", V2, kSoSalva},
        {&P::TbEspecial, "TbEspecial", "ESPECIAL.DB", V2, kSoSalva},
        {&P::TbFontGera, "TbFontGera", "FontGera.DB", V, kSalva},
        {&P::TbMeioProp, "TbMeioProp", "MeioProp.DB", V, kSalva},
        {&P::TbViaPenet, "TbViaPenet", "ViaPenet.db", V, kSalva},
        {&P::TbAcoesMet, "TbAcoesMet", "AcoesMet.DB", V, kSalva},

        {&P::TbArOcorre, "TbArOcorre", "AROCORRE.DB", V2, kSoSalva, "CodBanco"},
        {&P::TbCtaRec, "TbCtaRec", "CTAREC.DB", V2, kTransacao},
        {&P::TbCtaMov, "TbCtaMov", "CTAMOV.DB", V2, kTransacao},
        {&P::TbCtaPag, "TbCtaPag", "CTAPAG.DB", V2, kTransacao},
        {&P::TbNF, "TbNF", "NF.DB", V, kTransacao},
        {&P::TbCheques, "TbCheques", "Cheques.DB", V, kTransacao},
    };
}

// Edit rules: with the lock test of final titles or records, with the transaction of the table's
// connection, and plain (rights and caption only).
RegraEdicao titulo(const char* caption) {
    return {"operação abortada. Não é possível alterar esse Título.", true, caption};
}
RegraEdicao comTransacao(const char* caption) { return {nullptr, true, caption}; }
RegraEdicao simples(const char* caption) { return {nullptr, false, caption}; }

std::vector<Registro> montaRegistros() {
    namespace X = exclusao;
    using PP = PrePasso;
    using C = RegraCor;
    // The tree's parents: "Informaçoes Gerais" (1), "Cadastros" (0) and "Financeiro" (25).
    // The code form and the accident-report form serve several tables: the first name is the factory that
    // makes the form over the row's table (by its Tag), the second the name the form goes by.
    const int gerais = 1, cadastros = 0, financeiro = 25;
    const bool sim = true, nao = false;
    return {
        {.entrada = 2, .tabela = &P::TbPrestadoras, .formularios = {"FrmPrestadora"}, .direito = "CPrestado",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Prestadora / Credenciada - Alterando Registro"),
         .no = NoRegistro{gerais, "Prestadoras e Credenciadas", nullptr, "CodPrestadora",
                          "Cadastro das Pretadoras de Serviço em Medicina Vovezedezir e Credenciadas"},
         .exclusao = X::Prestadora()},
        {.entrada = 3, .tabela = &P::TbCBO, .formularios = {"FrmCBO"}, .direito = "CCBO", .transacaoNovo = sim,
         .edicao = comTransacao("Vesk - CBO - Alterando Registro"),
         .no = NoRegistro{gerais, "CBO", nullptr, "CodCBO", "CBO - Classificação Brasileira de Ocupaçôes"},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - CBO - Novo", .exclusao = X::CBO()},
        // A new CNAE class runs in a transaction too, so that cancelling it takes its subclasses along.
        {.entrada = 4, .tabela = &P::TbCNAE, .formularios = {"FrmCNAE"}, .direito = "CCNAE", .transacaoNovo = sim,
         .edicao = comTransacao("Vesk - CNAE - Código Nacional de Atividade Econômica - Alterando Registro"),
         .no = NoRegistro{gerais, "CNAE 2.0", nullptr, "CodCNAE", "C.N.A.E - Código Nacional de Atividade Econômica"},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - CNAE - Novo", .exclusao = X::CNAE()},
        {.entrada = 5, .tabela = &P::TbEPI, .formularios = {"FrmEPI"}, .direito = "CEPI",
         .edicao = simples("Vesk - EPI - Alterando Registro"),
         .no = NoRegistro{gerais, "EPI", nullptr, "CA", "Equipamentos de Proteção Individual"},
         .exclusao = X::EPI()},
        {.entrada = 6, .tabela = &P::TbEPC, .formularios = {"FrmCadastro.1", "FrmCadastro"}, .tagFormulario = 1, .direito = "CEPC",
         .edicao = simples("Vesk - EPC - Alterando Registro"),
         .no = NoRegistro{gerais, "EPC", nullptr, "Descricao", "Equipamentos de Proteção Coletiva"},
         .exclusao = X::EPC()},
        {.entrada = 7, .tabela = &P::TbUnidades, .formularios = {"FrmUnidades"}, .direito = "CUnidades",
         .edicao = simples("Vesk - Unidade de Medida - Alterando Registro"),
         .no = NoRegistro{gerais, "Unidades", nullptr, "CodUnid", "Unidades de Medida"},
         .exclusao = X::Unidade()},
        {.entrada = 8, .tabela = &P::TbTecnicas, .formularios = {"FrmTecnicas"}, .direito = "CTecnicas",
         .edicao = simples("Vesk - Técnica Utilizada - Alterando Registro"),
         .no = NoRegistro{gerais, "Técnicas", nullptr, "CodTec", "Técnicas Utilizadas"},
         .exclusao = X::Tecnica()},
        {.entrada = 9, .tabela = &P::TbAmostrag, .formularios = {"FrmAmostrag"}, .direito = "CAmostrag",
         .edicao = simples("Vesk - Amostragem - Alterando Registro"),
         .no = NoRegistro{gerais, "Amostragens", nullptr, "CodAmostragemInt", "Condições de Amostragem"}},
        {.entrada = 10, .tabela = &P::TbInterpre, .formularios = {"FrmInterpre"}, .direito = "CInterpre",
         .edicao = simples("Vesk - Interpretação - Alterando Registro"),
         .no = NoRegistro{gerais, "Interpretações", nullptr, "CodInterpretacaoInt", "Interpretações"}},
        {.entrada = 11, .tabela = &P::TbVigencia, .formularios = {"FrmVigencia"}, .direito = "CVigencia",
         .edicao = simples("Vesk - Vigência - Alterando Registro"),
         .no = NoRegistro{gerais, "Vigências", nullptr, "CodVigenciaInt", "Vigências"}},
        {.entrada = 12, .tabela = &P::TbEquipame, .formularios = {"FrmEquipamento"}, .direito = "CEquipame",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Equipamento - Alterando Registro"),
         .no = NoRegistro{gerais, "Equipamentos", nullptr, "Descricao", "Audiômetros"},
         .exclusao = X::Equipamento()},
        {.entrada = 13, .tabela = &P::TbExames, .formularios = {"FrmExames"}, .direito = "CExames",
         .edicao = simples("Vesk - Exame - Alterando Registro"),
         .no = NoRegistro{cadastros, "Exames", nullptr, "Descricao", "Exames", C::Nenhuma, &FiltroExames},
         .exclusao = X::Exame()},
        {.entrada = 14, .tabela = &P::TbRiscos, .formularios = {"FrmRiscos"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Risco - Alterando Registro"),
         .no = NoRegistro{cadastros, "Riscos e Agentes", nullptr, "CodRisco", "Riscos"},
         .exclusao = X::Risco()},
        {.entrada = 15, .tabela = &P::TbFuncoes, .formularios = {"FrmFuncoesF"}, .direito = "CFuncoes",
         .edicao = simples("Vesk - Função - Alterando Registro"),
         .no = NoRegistro{cadastros, "Funções", nullptr, "Descricao", "Funções"},
         .exclusao = X::Funcao()},
        {.entrada = 16, .tabela = &P::TbSetores, .formularios = {"FrmSetores"}, .direito = "CSetores",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Setor de Trabalho - Alterando Registro"),
         .no = NoRegistro{cadastros, "Setores de Trabalho", nullptr, "Descricao", "Setores de Trabalho"},
         .exclusao = X::Setor()},
        {.entrada = 17, .tabela = &P::TbForneced, .formularios = {"FrmForneced"}, .direito = "CForneced",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Fornecedor - Alterando Registro"),
         .no = NoRegistro{cadastros, "Fornecedores", nullptr, "Nome",
                          "Fornecedores, Laboratório, Engenheiros e Transportadoras"},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Fornecedor - Novo", .exclusao = X::Fornecedor()},
        // The double blanks of this caption and the next are the system's own.
        {.entrada = 18, .tabela = &P::TbCtaBanco, .formularios = {"FrmCtaBanco"}, .direito = "CCtaBanco",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk -  Conta Bancária -  Alterando Registro"),
         .no = NoRegistro{cadastros, "Contas Bancárias", nullptr, "CodCtaInt", "Contas Bancárias"},
         .exclusao = X::ContaBancaria()},
        // Cost centres: the right the tree asks to show them also governs new rows and deletes.
        {.entrada = 19, .tabela = &P::TbCentCust, .formularios = {"FrmCadastro.10", "FrmCadastro"}, .tagFormulario = 10, .direito = "CCentroCusto",
         .no = NoRegistro{cadastros, "Centros de Custos", "CCentroCusto", "Descricao", "Centros de Custos"},
         .exclusao = X::CentroCusto()},
        {.entrada = 20, .tabela = &P::TbContaGru, .formularios = {"FrmPlanoConta"}, .direito = "CPlanoConta",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk -  Plano de Conta -  Alterando Registro"),
         .no = NoRegistro{cadastros, "Plano de Contas", nullptr, "CodContaGrupo", "Plano de Contas"},
         .exclusao = X::GrupoConta()},
        {.entrada = 21, .tabela = &P::TbExames, .formularios = {"FrmCtaOrc"}, .direito = "CServ_Prod",
         .no = NoRegistro{cadastros, "Serviços e Produtos", nullptr, "Descricao", "Contas Orçamentárias", C::Nenhuma,
                          &FiltroServicos},
         .exclusao = X::Servico()},
        {.entrada = 22, .tabela = &P::TbClientes, .formularios = {"FrmClientes"}, .direito = "CClientes",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Empresa - Alterando Registro"),
         .no = NoRegistro{cadastros, "Empresas", nullptr, "Nome", "Empresas", C::Empresa},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Empresa - Novo", .exclusao = X::Empresa()},
        // Users: by user type, not by a rights column; its own before-edit rule (the password change).
        {.entrada = 23, .tabela = &P::TbUsuarios, .formularios = {"FrmUsuarios"}, .direito = "",
         .somenteSupervisor = sim, .no = NoRegistro{cadastros, "Usuários", "", "Nome", "Usuários"},
         .exclusao = X::Usuario()},
        {.entrada = 24, .tabela = &P::TbFunciona, .formularios = {"FrmFunciona"}, .direito = "CFunciona",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Funcionário - Alterando Registro"),
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Funcionário - Novo", .exclusao = X::Funcionario()},
        {.entrada = 29, .tabela = &P::TbCtaPag, .formularios = {"FrmCtaPag"}, .direito = "CCtaPag",
         .transacaoNovo = sim, .edicao = titulo("Vesk - Contas a Paga - Alterando Registro"),
         .no = NoRegistro{financeiro, "Contas a Pagar", nullptr, "CodDocto", "Contas a Pagar", C::Titulo},
         .prePasso = PP::Fornecedor, .exclusao = X::ContaPagar()},
        {.entrada = 30, .tabela = &P::TbCtaRec, .formularios = {"FrmCtaRec"}, .direito = "CCtaRec",
         .transacaoNovo = sim, .edicao = titulo("Vesk - Contas a Receber - Alterando Registro"),
         .no = NoRegistro{financeiro, "Contas a Receber", nullptr, "CodDocto", "Contas a Receber", C::Titulo},
         .prePasso = PP::Devedor, .exclusao = X::ContaReceber()},
        // A payable movement opens in the payable form.
        {.entrada = 31, .tabela = &P::TbCtaMov, .formularios = {"FrmCtaMov", "FrmCtaPag"}, .direito = "CCtaMov",
         .transacaoNovo = sim, .edicao = titulo(nullptr),
         .no = NoRegistro{financeiro, "Movimento Financeiro", nullptr, "CodDocto", "Movimento Financeiro"},
         .prePasso = PP::Devedor, .exclusao = X::Movimento()},
        // Its caption follows the system parameter NFe (the tree's CaptionNotasFiscais).
        {.entrada = 32, .tabela = &P::TbNF, .formularios = {"FrmNF"}, .direito = "CNF", .transacaoNovo = sim,
         .edicao = RegraEdicao{"operação abortada. Não é possível alterar este Registro.", true,
                               "Vesk - Nota Fiscal - Alterando Registro"},
         .no = NoRegistro{financeiro, "RPS - Recibo Provisório de Serviços", nullptr, "CodNF", "Notas Fiscais",
                          C::NotaFiscal},
         .prePasso = PP::Devedor, .exclusao = X::NotaFiscal()},
        {.entrada = 33, .tabela = &P::TbCheques, .formularios = {"FrmCheque"}, .direito = "CCheque",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Cheque -  Alterando Registro"),
         .no = NoRegistro{financeiro, "Cheques", nullptr, "NroCheque", "Controle de Cheques"},
         .exclusao = X::Cheque()},
        {.entrada = 50, .tabela = &P::TbFabriEPI, .formularios = {"FrmCadastro.3", "FrmCadastro"}, .tagFormulario = 3,
         .direito = "CFabriEPI", .edicao = simples("Vesk - Fabricante EPI - Alterando Registro")},
        {.entrada = 51, .tabela = &P::TbTipoEPI, .formularios = {"FrmCadastro.0", "FrmCadastro"}, .tagFormulario = 0,
         .direito = "CTipoEPI", .edicao = simples("Vesk - Tipo de Equipamento - Alterando Registro")},
        {.entrada = 52, .tabela = &P::TbMatBiolo, .formularios = {"FrmCadastro.2", "FrmCadastro"}, .tagFormulario = 2,
         .direito = "CMatBiolo", .edicao = simples("Vesk - Material Biológico - Alterando Registro")},
        {.entrada = 60, .tabela = &P::TbAgRiscos, .formularios = {"FrmAgRisco"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Agente - Alterando Registro"),
         .exclusao = X::Agente()},
        {.entrada = 61, .tabela = &P::TbTexRecei, .formularios = {"FrmReceitPadrao"}, .direito = "CTexRecei",
         .edicao = simples("Vesk - Receituário Padrão - Alterando Registro")},
        {.entrada = 62, .tabela = &P::TbEspecial, .formularios = {"FrmEspecialista"}, .direito = "CEspecial",
         .edicao = simples("Vesk - Especialista - Alterando Registro")},
        {.entrada = 63, .tabela = &P::TbFontGera, .formularios = {"FrmFontGera"}, .direito = ""},
        {.entrada = 64, .tabela = &P::TbMeioProp, .formularios = {"FrmMeioProp"}, .direito = ""},
        {.entrada = 65, .tabela = &P::TbViaPenet, .formularios = {"FrmCadastro.4", "FrmCadastro"}, .tagFormulario = 4, .direito = ""},
        {.entrada = 67, .tabela = &P::TbAcoesMet, .formularios = {"FrmAcoesMet"}, .direito = "",
         .aposIncluir = &X::AcaoMetaNova, .exclusao = X::AcaoMeta()},
        // Workplaces of the current company: the company's edit transaction covers them.
        {.entrada = 81, .tabela = &P::TbPostoTra, .formularios = {"FrmPostoTra"}, .direito = "",
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - Posto de Trabalho - Novo", .exclusao = X::PostoTrabalho()},
        // Its editing captions follow the form's Tag (TbMotivCanBeforeEdit), as do the next three.
        {.entrada = 82, .tabela = &P::TbMotivCan, .formularios = {"FrmCadastro.5", "FrmCadastro"}, .tagFormulario = 5, .direito = ""},
        {.entrada = 83, .tabela = &P::TbRamoAtiv, .formularios = {"FrmCadastro.6", "FrmCadastro"}, .tagFormulario = 6, .direito = ""},
        {.entrada = 84, .tabela = &P::TbAbseTipo, .formularios = {"FrmCadastro.7", "FrmCadastro"}, .tagFormulario = 7, .direito = ""},
        {.entrada = 85, .tabela = &P::TbCatEAcid, .formularios = {"FrmCadastro.8", "FrmCadastro"}, .tagFormulario = 8, .direito = ""},
        {.entrada = 86, .tabela = &P::TbCatPCorp, .formularios = {"FrmCatTabela.0", "FrmCatTabela"}, .tagFormulario = 0, .direito = "",
         .exclusao = X::ParteCorpo()},
        {.entrada = 87, .tabela = &P::TbCatTAB, .formularios = {"FrmCatTabela.1", "FrmCatTabela"}, .tagFormulario = 1, .direito = "",
         .exclusao = X::AgenteSituacao()},
        {.entrada = 88, .tabela = &P::TbCtaNLesa, .formularios = {"FrmCatTabela.2", "FrmCatTabela"}, .tagFormulario = 2, .direito = "",
         .exclusao = X::NaturezaLesao()},
        {.entrada = 89, .tabela = &P::TbHistCheq, .formularios = {"FrmCadastro.11", "FrmCadastro"}, .tagFormulario = 11, .direito = ""},
        // Second views the risk and agent forms edit.
        {.entrada = -1, .tabela = &P::TbRiscosAux, .formularios = {"FrmRiscos"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Risco - Alterando Registro")},
        {.entrada = -1, .tabela = &P::TbAgRiscosAux, .formularios = {"FrmAgRisco"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Agente - Alterando Registro")},
    };
}

}  // namespace

const std::vector<TabelaCompartilhada>& TabelasCompartilhadas() {
    static const std::vector<TabelaCompartilhada> tabelas = montaTabelas();
    return tabelas;
}

const std::vector<Registro>& Registros() {
    static const std::vector<Registro> registros = montaRegistros();
    return registros;
}

const Registro* RegistroDaEntrada(int entrada) {
    if (entrada < 0)
        return nullptr;
    for (const Registro& r : Registros())
        if (r.entrada == entrada)
            return &r;
    return nullptr;
}

const TabelaCompartilhada& DeclaracaoDaTabela(db::Table PrincDataSets::*membro) {
    for (const TabelaCompartilhada& t : TabelasCompartilhadas())
        if (t.membro == membro)
            return t;
    throw std::logic_error("shared table without a declaration");
}

QString FiltroExames() { return QStringLiteral("CodExame >= '0'"); }

QString FiltroServicos() { return QStringLiteral("CodExame < '0'"); }

}  // namespace common

// The catalogs' shared tables and registers: one row each. The session's datasets, their handlers, the
// navigation tree and the register procedure all read these rows.
#include "catalogs/regras/Registros.h"

#include "catalogs/regras/BlocoCatalogos.h"
#include "catalogs/regras/Exclusao.h"
#include "common/PrincDataSets.h"
#include "platform/db/Table.h"

namespace catalogs {

namespace {

using P = common::PrincDataSets;
using Cat = BlocoCatalogos;

// Supervisors see every user; anyone else only himself (to change his own password), whoever is logged in now.
std::optional<qint64> proprioUsuario(const P& s) {
    // Reads the connected user's row through a const reference to the session's TbUsuarioConect,
    // so the answer follows whatever row that table holds when the call is made. The function
    // keeps nothing between calls. It is handed to the Usuários register as its row rule, paired
    // with the column CodUsuario.
    const db::Table& usuario = s.TbUsuarioConect;
    // Only the exact text "S" makes a supervisor: the comparison is case-sensitive and untrimmed,
    // so "s" or " S" fall through to the restriction. Returning nullopt means no restriction. For
    // example, TipoUsuario "S" gives nullopt, while TipoUsuario "M" with CodUsuario 7 gives 7,
    // which the rule pairs with the column CodUsuario.
    if (usuario[QStringLiteral("TipoUsuario")].AsString() == QLatin1String("S"))
        return std::nullopt;
    // The value is wrapped in the optional as a qint64, so a row with CodUsuario 0 still yields a
    // set value of 0 rather than nullopt.
    return usuario[QStringLiteral("CodUsuario")].AsInteger();
}

}  // namespace

// Each row ties a member of BlocoCatalogos (through Ref) to a dataset name, a table file, one of
// the two connections, and the handlers run after post, cancel and delete. The handlers are either
// a named set from common::declaracao or, for TbCBO alone, spelled out. Several rows open the same
// file under a second name: TbFuncoesAux, TbExamesAux, TbRiscosAux, TbAgRiscosAux and
// TbSetoresAux. The Funções, Exames and Setores companions take kNenhuma, while the risk and agent
// companions take kSalva like their main tables. The four CAT rows add a trailing "Descricao".
std::vector<common::TabelaCompartilhada> tabelasCompartilhadas() {
    using namespace common::declaracao;
    using common::Ref;
    using AG = common::AposGravar;
    using AC = common::AposCancelar;
    using AE = common::AposExcluir;
    // Short local names for the two connections keep the rows aligned. The rows from TbAbseTipo
    // through TbEspecial use V2 and every other row uses V, so moving a table to the other
    // connection is a change to this one column.
    const common::Conexao V = common::Conexao::V, V2 = common::Conexao::V2;
    // The list is built afresh on every call and returned by value, so nothing is cached here. The
    // handler sets line up with the register rows below: the tables whose new records run in a
    // transaction (CNAE, Equipame, Setores) carry kTransacao, and TbCBO carries its explicit
    // triple.
    return {
        {Ref<&Cat::TbCBO>, "TbCBO", "CBO.DB", V, {AG::SalvaConfirma, AC::Desfaz, AE::SalvaConfirma}},
        {Ref<&Cat::TbCNAE>, "TbCNAE", "CNAE.DB", V, kTransacao},
        {Ref<&Cat::TbEPI>, "TbEPI", "EPI.DB", V, kSalva},
        {Ref<&Cat::TbEPC>, "TbEPC", "EPC.DB", V, kSalva},
        {Ref<&Cat::TbFabriEPI>, "TbFabriEPI", "FabriEPI.db", V, kSalva},
        {Ref<&Cat::TbTipoEPI>, "TbTipoEPI", "TipoEPI.db", V, kSalva},
        {Ref<&Cat::TbMatBiolo>, "TbMatBiolo", "MatBiolo.db", V, kSalva},
        {Ref<&Cat::TbUnidades>, "TbUnidades", "Unidades.DB", V, kSalva},
        {Ref<&Cat::TbTecnicas>, "TbTecnicas", "Tecnicas.DB", V, kSalva},
        {Ref<&Cat::TbAmostrag>, "TbAmostrag", "Amostrag.DB", V, kSalva},
        {Ref<&Cat::TbInterpre>, "TbInterpre", "Interpre.db", V, kSalva},
        {Ref<&Cat::TbVigencia>, "TbVigencia", "Vigencia.db", V, kSalva},
        {Ref<&Cat::TbFuncoes>, "TbFuncoes", "FUNCOES.db", V, kSalva},
        {Ref<&Cat::TbFuncoesAux>, "TbFuncoesAux", "FUNCOES.DB", V, kNenhuma},
        {Ref<&Cat::TbEquipame>, "TbEquipame", "Equipame.DB", V, kTransacao},
        {Ref<&Cat::TbExames>, "TbExames", "EXAMES.db", V, kSalva},
        {Ref<&Cat::TbExamesAux>, "TbExamesAux", "EXAMES.db", V, kNenhuma},
        {Ref<&Cat::TbRiscos>, "TbRiscos", "RISCOS.DB", V, kSalva},
        {Ref<&Cat::TbRiscosAux>, "TbRiscosAux", "RISCOS.DB", V, kSalva},
        {Ref<&Cat::TbAgRiscos>, "TbAgRiscos", "AGRISCOS.DB", V, kSalva},
        {Ref<&Cat::TbAgRiscosAux>, "TbAgRiscosAux", "AGRISCOS.DB", V, kSalva},
        {Ref<&Cat::TbExamAgRi>, "TbExamAgRi", "EXAMAGRI.DB", V, kSalva},
        {Ref<&Cat::TbSetores>, "TbSetores", "SETORES.DB", V, kTransacao},
        {Ref<&Cat::TbSetoresAux>, "TbSetoresAux", "SETORES.DB", V, kNenhuma},
        {Ref<&Cat::TbCIDCAP>, "TbCIDCAP", "CID10CAP.DB", V, kSalva},
        {Ref<&Cat::TbMotivCan>, "TbMotivCan", "MotivCan.db", V, kSalva},
        {Ref<&Cat::TbRamoAtiv>, "TbRamoAtiv", "RamoAtiv.DB", V, kSalva},
        {Ref<&Cat::TbAbseTipo>, "TbAbseTipo", "AbseTipo.DB", V2, kSalva},
        {Ref<&Cat::TbCatEAcid>, "TbCatEAcid", "CATEAcid.db", V2, kSalva, "Descricao"},
        {Ref<&Cat::TbCatPCorp>, "TbCatPCorp", "CATPCorp.db", V2, kSalva, "Descricao"},
        {Ref<&Cat::TbCatTAB>, "TbCatTAB", "CATTab.db", V2, kSalva, "Descricao"},
        {Ref<&Cat::TbCtaNLesa>, "TbCtaNLesa", "CATNLESA.DB", V2, kSalva, "Descricao"},
        {Ref<&Cat::TbTexRecei>, "TbTexRecei", "TEXRECEI.DB", V2, kSoSalva},
        {Ref<&Cat::TbEspecial>, "TbEspecial", "ESPECIAL.DB", V2, kSoSalva},
        {Ref<&Cat::TbFontGera>, "TbFontGera", "FontGera.DB", V, kSalva},
        {Ref<&Cat::TbMeioProp>, "TbMeioProp", "MeioProp.DB", V, kSalva},
        {Ref<&Cat::TbViaPenet>, "TbViaPenet", "ViaPenet.db", V, kSalva},
        {Ref<&Cat::TbAcoesMet>, "TbAcoesMet", "AcoesMet.DB", V, kSalva},
    };
}

// Each register ties a tree entry number (entrada) to a table, its forms, the rights column named
// in direito, the editing caption and mode, an optional tree node and an optional delete rule from
// exclusao. Entries 3 to 23 carry a NoRegistro node in kGerais or kCadastros, while entries 50
// onward carry none. The two rows with entrada -1 are extra views over TbRiscosAux and
// TbAgRiscosAux with no entry of their own. Entry 23 is the only one marked somenteSupervisor.
std::vector<common::Registro> registros() {
    using namespace common::declaracao;
    using common::NoRegistro;
    using common::Ref;
    using Cor = common::RegraCor;
    using PP = common::PrePasso;
    namespace X = exclusao;
    // The code form and the accident-report form serve several tables: the first name is the factory that
    // makes the form over the row's table (by its Tag), the second the name the form goes by.
    const bool sim = true;
    // Designated initializers must follow the declaration order of Registro's members, so a new
    // field goes in that order, and any field left out takes its default. The four rows with
    // transacaoNovo (CBO, CNAE, Equipamento, Setores) pair it with comTransacao captions; CBO and
    // CNAE also add a Documento pre-step titled "... - Novo". Where a row has a tagFormulario, it
    // repeats the suffix of its first form name, as "FrmCadastro.3" with tag 3. Entries 13 and 21
    // share TbExames and differ only in form and filter.
    return {
        {.entrada = 3, .tabela = Ref<&Cat::TbCBO>, .formularios = {"FrmCBO"}, .direito = "CCBO", .transacaoNovo = sim,
         .edicao = comTransacao("Vesk - CBO - Alterando Registro"),
         .no = NoRegistro{kGerais, "CBO", nullptr, "CodCBO", "CBO - Classificação Brasileira de Ocupaçôes"},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - CBO - Novo", .exclusao = X::CBO()},
        // A new CNAE class runs in a transaction too, so that cancelling it takes its subclasses along.
        {.entrada = 4, .tabela = Ref<&Cat::TbCNAE>, .formularios = {"FrmCNAE"}, .direito = "CCNAE", .transacaoNovo = sim,
         .edicao = comTransacao("Vesk - CNAE - Código Nacional de Atividade Econômica - Alterando Registro"),
         .no = NoRegistro{kGerais, "CNAE 2.0", nullptr, "CodCNAE", "C.N.A.E - Código Nacional de Atividade Econômica"},
         .prePasso = PP::Documento, .tituloPrePasso = "Vesk - CNAE - Novo", .exclusao = X::CNAE()},
        {.entrada = 5, .tabela = Ref<&Cat::TbEPI>, .formularios = {"FrmEPI"}, .direito = "CEPI",
         .edicao = simples("Vesk - EPI - Alterando Registro"),
         .no = NoRegistro{kGerais, "EPI", nullptr, "CA", "Equipamentos de Proteção Individual"},
         .exclusao = X::EPI()},
        {.entrada = 6, .tabela = Ref<&Cat::TbEPC>, .formularios = {"FrmCadastro.1", "FrmCadastro"}, .tagFormulario = 1, .direito = "CEPC",
         .edicao = simples("Vesk - EPC - Alterando Registro"),
         .no = NoRegistro{kGerais, "EPC", nullptr, "Descricao", "Equipamentos de Proteção Coletiva"},
         .exclusao = X::EPC()},
        {.entrada = 7, .tabela = Ref<&Cat::TbUnidades>, .formularios = {"FrmUnidades"}, .direito = "CUnidades",
         .edicao = simples("Vesk - Unidade de Medida - Alterando Registro"),
         .no = NoRegistro{kGerais, "Unidades", nullptr, "CodUnid", "Unidades de Medida"},
         .exclusao = X::Unidade()},
        {.entrada = 8, .tabela = Ref<&Cat::TbTecnicas>, .formularios = {"FrmTecnicas"}, .direito = "CTecnicas",
         .edicao = simples("Vesk - Técnica Utilizada - Alterando Registro"),
         .no = NoRegistro{kGerais, "Técnicas", nullptr, "CodTec", "Técnicas Utilizadas"},
         .exclusao = X::Tecnica()},
        {.entrada = 9, .tabela = Ref<&Cat::TbAmostrag>, .formularios = {"FrmAmostrag"}, .direito = "CAmostrag",
         .edicao = simples("Vesk - Amostragem - Alterando Registro"),
         .no = NoRegistro{kGerais, "Amostragens", nullptr, "CodAmostragemInt", "Condições de Amostragem"}},
        {.entrada = 10, .tabela = Ref<&Cat::TbInterpre>, .formularios = {"FrmInterpre"}, .direito = "CInterpre",
         .edicao = simples("Vesk - Interpretação - Alterando Registro"),
         .no = NoRegistro{kGerais, "Interpretações", nullptr, "CodInterpretacaoInt", "Interpretações"}},
        {.entrada = 11, .tabela = Ref<&Cat::TbVigencia>, .formularios = {"FrmVigencia"}, .direito = "CVigencia",
         .edicao = simples("Vesk - Vigência - Alterando Registro"),
         .no = NoRegistro{kGerais, "Vigências", nullptr, "CodVigenciaInt", "Vigências"}},
        {.entrada = 12, .tabela = Ref<&Cat::TbEquipame>, .formularios = {"FrmEquipamento"}, .direito = "CEquipame",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Equipamento - Alterando Registro"),
         .no = NoRegistro{kGerais, "Equipamentos", nullptr, "Descricao", "Audiômetros"},
         .exclusao = X::Equipamento()},
        {.entrada = 13, .tabela = Ref<&Cat::TbExames>, .formularios = {"FrmExames"}, .direito = "CExames",
         .edicao = simples("Vesk - Exame - Alterando Registro"),
         .no = NoRegistro{kCadastros, "Exames", nullptr, "Descricao", "Exames", Cor::Nenhuma, &FiltroExames},
         .exclusao = X::Exame()},
        {.entrada = 14, .tabela = Ref<&Cat::TbRiscos>, .formularios = {"FrmRiscos"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Risco - Alterando Registro"),
         .no = NoRegistro{kCadastros, "Riscos e Agentes", nullptr, "CodRisco", "Riscos"},
         .exclusao = X::Risco()},
        {.entrada = 15, .tabela = Ref<&Cat::TbFuncoes>, .formularios = {"FrmFuncoesF"}, .direito = "CFuncoes",
         .edicao = simples("Vesk - Função - Alterando Registro"),
         .no = NoRegistro{kCadastros, "Funções", nullptr, "Descricao", "Funções"},
         .exclusao = X::Funcao()},
        {.entrada = 16, .tabela = Ref<&Cat::TbSetores>, .formularios = {"FrmSetores"}, .direito = "CSetores",
         .transacaoNovo = sim, .edicao = comTransacao("Vesk - Setor de Trabalho - Alterando Registro"),
         .no = NoRegistro{kCadastros, "Setores de Trabalho", nullptr, "Descricao", "Setores de Trabalho"},
         .exclusao = X::Setor()},
        {.entrada = 21, .tabela = Ref<&Cat::TbExames>, .formularios = {"FrmCtaOrc"}, .direito = "CServ_Prod",
         .no = NoRegistro{kCadastros, "Serviços e Produtos", nullptr, "Descricao", "Contas Orçamentárias", Cor::Nenhuma,
                          &FiltroServicos},
         .exclusao = X::Servico()},
        // Users: by user type, not by a rights column; its own before-edit rule (the password change).
        {.entrada = 23, .tabela = Ref<&P::TbUsuarios>, .formularios = {"FrmUsuarios"}, .direito = "",
         .somenteSupervisor = sim, .no = NoRegistro{kCadastros, "Usuários", "", "Nome", "Usuários"},
         .exclusao = X::Usuario(), .linhas = common::RegraLinhas{"CodUsuario", &proprioUsuario}},
        {.entrada = 50, .tabela = Ref<&Cat::TbFabriEPI>, .formularios = {"FrmCadastro.3", "FrmCadastro"}, .tagFormulario = 3,
         .direito = "CFabriEPI", .edicao = simples("Vesk - Fabricante EPI - Alterando Registro"),
         .exclusao = X::FabricanteEPI()},
        {.entrada = 51, .tabela = Ref<&Cat::TbTipoEPI>, .formularios = {"FrmCadastro.0", "FrmCadastro"}, .tagFormulario = 0,
         .direito = "CTipoEPI", .edicao = simples("Vesk - Tipo de Equipamento - Alterando Registro"),
         .exclusao = X::TipoEPI()},
        {.entrada = 52, .tabela = Ref<&Cat::TbMatBiolo>, .formularios = {"FrmCadastro.2", "FrmCadastro"}, .tagFormulario = 2,
         .direito = "CMatBiolo", .edicao = simples("Vesk - Material Biológico - Alterando Registro"),
         .exclusao = X::MaterialBiologico()},
        {.entrada = 60, .tabela = Ref<&Cat::TbAgRiscos>, .formularios = {"FrmAgRisco"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Agente - Alterando Registro"),
         .exclusao = X::Agente()},
        {.entrada = 61, .tabela = Ref<&Cat::TbTexRecei>, .formularios = {"FrmReceitPadrao"}, .direito = "CTexRecei",
         .edicao = simples("Vesk - Receituário Padrão - Alterando Registro")},
        {.entrada = 62, .tabela = Ref<&Cat::TbEspecial>, .formularios = {"FrmEspecialista"}, .direito = "CEspecial",
         .edicao = simples("Vesk - Especialista - Alterando Registro"),
         .exclusao = X::Especialista()},
        {.entrada = 63, .tabela = Ref<&Cat::TbFontGera>, .formularios = {"FrmFontGera"}, .direito = "",
         .exclusao = X::FonteGeradora()},
        {.entrada = 64, .tabela = Ref<&Cat::TbMeioProp>, .formularios = {"FrmMeioProp"}, .direito = "",
         .exclusao = X::MeioPropagacao()},
        {.entrada = 65, .tabela = Ref<&Cat::TbViaPenet>, .formularios = {"FrmCadastro.4", "FrmCadastro"}, .tagFormulario = 4, .direito = "",
         .exclusao = X::ViaPenetracao()},
        {.entrada = 67, .tabela = Ref<&Cat::TbAcoesMet>, .formularios = {"FrmAcoesMet"}, .direito = "",
         .aposIncluir = &X::AcaoMetaNova, .exclusao = X::AcaoMeta()},
        // Its editing captions follow the form's Tag (TbMotivCanBeforeEdit), as do the next three.
        {.entrada = 82, .tabela = Ref<&Cat::TbMotivCan>, .formularios = {"FrmCadastro.5", "FrmCadastro"}, .tagFormulario = 5, .direito = "",
         .exclusao = X::MotivoCancelamento()},
        {.entrada = 83, .tabela = Ref<&Cat::TbRamoAtiv>, .formularios = {"FrmCadastro.6", "FrmCadastro"}, .tagFormulario = 6, .direito = "",
         .exclusao = X::RamoAtividade()},
        {.entrada = 84, .tabela = Ref<&Cat::TbAbseTipo>, .formularios = {"FrmCadastro.7", "FrmCadastro"}, .tagFormulario = 7, .direito = "",
         .exclusao = X::TipoAbsenteismo()},
        {.entrada = 85, .tabela = Ref<&Cat::TbCatEAcid>, .formularios = {"FrmCadastro.8", "FrmCadastro"}, .tagFormulario = 8, .direito = "",
         .exclusao = X::EspecificacaoAcidente()},
        {.entrada = 86, .tabela = Ref<&Cat::TbCatPCorp>, .formularios = {"FrmCatTabela.0", "FrmCatTabela"}, .tagFormulario = 0, .direito = "",
         .exclusao = X::ParteCorpo()},
        {.entrada = 87, .tabela = Ref<&Cat::TbCatTAB>, .formularios = {"FrmCatTabela.1", "FrmCatTabela"}, .tagFormulario = 1, .direito = "",
         .exclusao = X::AgenteSituacao()},
        {.entrada = 88, .tabela = Ref<&Cat::TbCtaNLesa>, .formularios = {"FrmCatTabela.2", "FrmCatTabela"}, .tagFormulario = 2, .direito = "",
         .exclusao = X::NaturezaLesao()},
        // Second views the risk and agent forms edit.
        {.entrada = -1, .tabela = Ref<&Cat::TbRiscosAux>, .formularios = {"FrmRiscos"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Risco - Alterando Registro")},
        {.entrada = -1, .tabela = Ref<&Cat::TbAgRiscosAux>, .formularios = {"FrmAgRisco"}, .direito = "CRiscos",
         .edicao = simples("Vesk - Agente - Alterando Registro")},
    };
}

// Hands the assembly function pointers, not built lists. tabelasCompartilhadas and registros run
// only when the assembly calls them, each call producing fresh vectors, and InstalaBloco is passed
// by address the same way.
common::Subsistema subsistema() { return {&tabelasCompartilhadas, &registros, &InstalaBloco}; }

// FiltroExames and FiltroServicos split TbExames into two complementary sets by the sign of
// CodExame. Among the first rows seeded for EXAMES, "Exame Clínico" (0) and "Audiometria" (1) fall
// under this filter, while codes -1 to -30 fall under the services one.
QString FiltroExames() { return QStringLiteral("CodExame >= '0'"); }

// Strictly below zero, so code 0 never appears among the services; entry 21 applies this filter
// through its NoRegistro.
QString FiltroServicos() { return QStringLiteral("CodExame < '0'"); }

}  // namespace catalogs

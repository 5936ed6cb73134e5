// What the delete of each of these registers refuses, deletes with the row and leaves, and why. Statements bind
// the current row's values (":Campo"); nothing typed by a user is ever written into them.
#include "catalogs/regras/Exclusao.h"

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/PrincDataSets.h"
#include "platform/db/DataSet.h"

namespace catalogs::exclusao {

using common::Ref;
using common::RegrasExclusao;
using common::TabelaMantida;
using common::declaracao::kHistorico;
using common::declaracao::kTrabalho;

namespace {

using Cat = BlocoCatalogos;

}  // namespace

// A CBO still used by a planned function in FuncaoST refuses the delete. Otherwise its CBOObs
// notes are deleted with it, while the history, accident reports and sector templates keep the
// code as written.
RegrasExclusao CBO() {
    return {.verificacoes = {{"select CodCBO from FuncaoST where CodCBO = :CodCBO",
                              "operação abortada. Ainda existem Funções com este CBO."}},
            .edicaoPrevia = Ref<&Cat::TbCBO>,
            .dependentes = {"delete from CBOObs where CodCBO = :CodCBO"},
            .chave = "CodCBO",
            .mantidas = {{"FuncSTFC", kHistorico}, {"CAT", kHistorico},
                         {"SetorSet", "sector templates copy the code into plannings as text"}}};
}

// Only companies in Clientes are checked. The CNAE's CNAESub rows go with it.
RegrasExclusao CNAE() {
    return {.verificacoes = {{"select CodCli from Clientes where CodCNAE = :CodCNAE",
                              "operação abortada. Ainda existem Empresas com este C.N.A.E"}},
            .dependentes = {"delete from CNAESub where CodCNAE = :CodCNAE"},
            .chave = "CodCNAE",
            .mantidas = {{"PostoTra", "a workplace's activity is its company's, which the check covers"}}};
}

// Two checks: plannings in EPIAg, then PPP history in HEPIAg, each with its own message. No
// dependent rows are deleted.
RegrasExclusao EPI() {
    return {.verificacoes = {{"select CodEPI from EPIAg where CodEPI = :CodEPI",
                              "operação abortada. Ainda existem Empresas com este EPI"},
                             {"select CodEPI from HEPIAg where CodEPI = :CodEPI",
                              "operação abortada. Já existem \"Históricos do PPP\" com este EPI"}},
            .chave = "CodEPI",
            .mantidas = {{"FuncDeslig", kHistorico}}};
}

// Same pattern as EPI: AGRISCOP plannings, then HFUNSTFC history. No table is declared as keeping
// the code.
RegrasExclusao EPC() {
    return {.verificacoes = {{"select CodEPC from AGRISCOP where CodEPC = :CodEPC",
                              "operação abortada. Ainda existem Empresas com este EPC"},
                             {"select CodEPC from HFUNSTFC where CodEPC = :CodEPC",
                              "operação abortada. Já existem \"Históricos do PPP\" com este EPC"}},
            .chave = "CodEPC"};
}

// Refused only while an agent in AGRISCOS names the unit.
RegrasExclusao Unidade() {
    return {.verificacoes = {{"select CodUnid from AGRISCOS where CodUnid = :CodUnid",
                              "operação abortada. Ainda existem Agentes com esta Unidade de Medida"}},
            .chave = "CodUnid",
            .mantidas = {{"EXAMAGRI", "exam parameters of an agent, whose own unit the check covers"}}};
}

// Plannings and PPP history refuse. The agent catalog's suggested technique is kept, so AGRISCOS
// and EXAMAGRI rows can go on naming a deleted technique.
RegrasExclusao Tecnica() {
    return {.verificacoes = {{"select CodTec from AGRISCOP where CodTec = :CodTec",
                              "operação abortada. Ainda existem PCMSO com esta Técnica"},
                             {"select CodTec from HFUNSTFC where CodTec = :CodTec",
                              "operação abortada. já existem \"Históricos do PPP\" com esta Técnica"}},
            .chave = "CodTec",
            .mantidas = {{"AGRISCOS", "the agent catalog's suggested technique, copied into plannings"},
                         {"EXAMAGRI", "the agent catalog's suggested technique, copied into plannings"}}};
}

// No check refuses this delete. The EquipAfe calibrations are deleted with the instrument, and
// evaluations keep its code.
RegrasExclusao Equipamento() {
    return {.dependentes = {"delete from EquipAfe where CodEquipamento = :CodEquipamento"},
            .chave = "CodEquipamento",
            .mantidas = {{"AGRISCOS", "the instrument an evaluation was measured with"},
                         {"AGRISCOP", "the instrument an evaluation was measured with"},
                         {"eq_", kTrabalho}}};
}

namespace {

// Tables holding an exam or service code besides the checked ones: price lists and what was billed.
std::vector<TabelaMantida> mantidasExame() {
    // Exame returns this list, and Servico starts from Exame's rules, so a table added here
    // applies to both.
    return {{"UsuPgto", "a doctor's price list: the delete of a user removes it, an exam's leaves it unused"},
            {"CobrAd", "extra charges already agreed, billed as recorded"},
            {"CLICUSTM", "a company's doctor cost table, billed as recorded"},
            {"CliLaudo", "technical reports delivered, billed as recorded"},
            {"ExamPre", "a provider's price list"},
            {"FORSERV", "a supplier's price list"},
            {"ExamLab", "a laboratory's price list"},
            {"FuncAudi", kHistorico},
            {"AudioObs", kHistorico},
            {"CtaRecMv", kHistorico},
            {"CtaMovMv", kHistorico},
            {"NFIt", kHistorico},
            {"CtaCobrAd", "a charge as a billing took it, given back as it was when the title is deleted"},
            {"cf_", kTrabalho},
            {"ra_", kTrabalho},
            {"it_", kTrabalho}};
}

}  // namespace

// Four checks in order: plannings, occupational exams done, agent parameters and company billing
// lists. Nothing is deleted with the row.
RegrasExclusao Exame() {
    return {.verificacoes = {{"select CodExame from PEREXAMP where CodExame = :CodExame",
                              "operação abortada. Ainda existem PCMSO(s) com este Exame"},
                             {"select CodExame from EXAMEASO where CodExame = :CodExame",
                              "operação abortada. Já existem Exames Ocupacionais com este Exame"},
                             {"select CodExame from EXAMAGRI where CodExame = :CodExame",
                              "operação abortada. Ainda existem Agentes com este Exame"},
                             {"select CodExame from CliCobEx where CodExame = :CodExame",
                              "operação abortada. Ainda existem Empresas com este Exame"}},
            .chave = "CodExame",
            .mantidas = mantidasExame()};
}

RegrasExclusao Servico() {
    // Services are rows of EXAMES like exams, so they start from Exame's rules and get one more
    // check.
    RegrasExclusao r = Exame();
    // The billing draws on the reserved services -1 to -31.
    r.verificacoes.insert(r.verificacoes.begin(),
                          {"select CodExame from EXAMES where CodExame = :CodExame and CodExame between -31 and -1",
                           "não é possivel excluir (Deletar) este registro (Serviço reservado ao Faturamento)."});
    return r;
}

// Only agents in AGRISCOS and company risks in TRISCOP are checked, and only the RISMEDCO measures
// are deleted with the risk.
RegrasExclusao Risco() {
    std::vector<TabelaMantida> porAgente;
    // All of these tables get the same reason, because they hold rows under one of the risk's
    // agents, and a risk that still has agents is refused first.
    for (const char* t : {"HFUNSTFC", "HEPIAG", "FuncDeslig", "AgRFontG", "AgRMeioP", "AGRVIAPE", "AgRisCID", "AGRMEDCO", "EXAMAGRI",
                          "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG", "AgConclu", "CLIACMET", "CliAcObs",
                          "SetorRi", "FuncoSet", "RISCOASO"})
        porAgente.push_back({t, "rows of the risk's agents: the agents' check refuses first"});
    porAgente.push_back({"pp_", kTrabalho});
    return {.verificacoes = {{"select CodRisco from AGRISCOS where CodRisco = :CodRisco",
                              "operação abortada. Ainda existem Agentes com este Risco."},
                             {"select CodRisco from TRISCOP where CodRisco = :CodRisco",
                              "operação abortada. Ainda existem Empresas com este Risco."}},
            .dependentes = {"delete from RISMEDCO where CodRisco = :CodRisco"},
            .chave = "CodRisco",
            .mantidas = porAgente};
}

// Checks planned functions and PPP history, and deletes nothing with the row. Every other table
// that names the function is listed below, in one of four groups with its reason.
RegrasExclusao Funcao() {
    std::vector<TabelaMantida> m;
    for (const char* t : {"FUNCIONA", "FuncSTFC", "HRASTFC", "FuncPos", "HEPIAG", "FuncDeslig", "ExameCli", "CAT",
                          "Absentei"})
        m.push_back({t, kHistorico});
    // Planning rows sit under a FuncaoST row, so a function with any of them fails the first
    // check.
    for (const char* t : {"FuncaoNo", "STFCObs", "LtcaSTFC", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE",
                          "EPIAG", "AgConclu", "PEREXAMP", "CLIACMET", "CliAcObs"})
        m.push_back({t, "planning rows under a planned function: the FuncaoST check refuses first"});
    for (const char* t : {"SetorSet", "FuncoSet", "FUNMEDCO"})
        m.push_back({t, "sector templates: copied into plannings, where the check applies"});
    for (const char* t : {"cf_", "pp_"})
        m.push_back({t, kTrabalho});
    return {.verificacoes = {{"select CodFuncao from FuncaoST where CodFuncao = :CodFuncao",
                              "operação abortada. Ainda existem Empresas com esta Função"},
                             {"select CodFuncao from HFUNSTFC where CodFuncao = :CodFuncao",
                              "operação abortada. Já existem \"Históricos do PPP\" com esta Função"}},
            .chave = "CodFuncao",
            .mantidas = m};
}

// Planned sectors in SetorTra and PPP history refuse the delete. Unlike Funcao, the sector
// template's own rows are deleted with it, while history and planning tables keep the code.
RegrasExclusao Setor() {
    std::vector<TabelaMantida> m;
    for (const char* t : {"FUNCIONA", "FuncSTFC", "HRASTFC", "FuncPos", "HEPIAG", "FuncDeslig", "ExameCli", "CAT",
                          "Absentei"})
        m.push_back({t, kHistorico});
    for (const char* t : {"STObs", "SetorTNo", "FUNCAOST", "FuncaoNo", "STFCObs", "LtcaSTFC", "TRISCOP", "AGRISCOP",
                          "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG", "AgConclu", "PEREXAMP", "CLIACMET", "CliAcObs"})
        m.push_back({t, "planning rows under a planned sector: the SetorTra check refuses first"});
    for (const char* t : {"cf_", "ra_", "pp_", "do_"})
        m.push_back({t, kTrabalho});
    return {.verificacoes = {{"select CodSetor from SetorTra where CodSetor = :CodSetor",
                              "operação abortada. Ainda existem Empresas com este Setor"},
                             {"select CodSetor from HFUNSTFC where CodSetor = :CodSetor",
                              "operação abortada. já existem \"Históricos do PPP\" com este Setor"}},
            .edicaoPrevia = Ref<&Cat::TbSetores>,
            .dependentes = {"delete from FuncoSet where CodSetor = :CodSetor", "delete from SetorRi where CodSetor = :CodSetor",
                            "delete from SetorSet where CodSetor = :CodSetor", "delete from FUNMEDCO where CodSetor = :CodSetor",
                            // The template's own note and measures go with it too.
                            "delete from SetorObs where CodSetor = :CodSetor", "delete from SETMEDCO where CodSetor = :CodSetor"},
            .chave = "CodSetor",
            .mantidas = m};
}

// Code tables: the first table found holding the code refuses the delete with its message.

RegrasExclusao FabricanteEPI() {
    // Refused while any EPI names the manufacturer; nothing is deleted with it.
    return {.verificacoes = {{"select CodFabricEPI from EPI where CodFabricEPI = :CodFabricEPI",
                              "operação abortada. Ainda existem EPI(s) com este Fabricante."}},
            .chave = "CodFabricEPI"};
}

// Same as FabricanteEPI, but on the EPI's CodTipoEPI column.
RegrasExclusao TipoEPI() {
    return {.verificacoes = {{"select CodTipoEPI from EPI where CodTipoEPI = :CodTipoEPI",
                              "operação abortada. Ainda existem EPI(s) com este Tipo de Equipamento."}},
            .chave = "CodTipoEPI"};
}

// Only exams are checked.
RegrasExclusao MaterialBiologico() {
    return {.verificacoes = {{"select CodMatBiologico from EXAMES where CodMatBiologico = :CodMatBiologico",
                              "operação abortada. Ainda existem Exames com este Material Biológico."}},
            .chave = "CodMatBiologico"};
}

// Company planning (CLIFONTG) is listed before the agent catalog (AgRFontG), so when both hold the
// code the companies' message is the one shown.
RegrasExclusao FonteGeradora() {
    return {.verificacoes = {{"select CodFontGera from CLIFONTG where CodFontGera = :CodFontGera",
                              "operação abortada. Ainda existem Empresas com esta Fonte Geradora."},
                             {"select CodFontGera from AgRFontG where CodFontGera = :CodFontGera",
                              "operação abortada. Ainda existem Agentes com esta Fonte Geradora."}},
            .chave = "CodFontGera"};
}

// Same two-table pattern as FonteGeradora, on the propagation column.
RegrasExclusao MeioPropagacao() {
    return {.verificacoes = {{"select CodMeioProp from CLIMEIOP where CodMeioProp = :CodMeioProp",
                              "operação abortada. Ainda existem Empresas com este Meio de Propagação."},
                             {"select CodMeioProp from AgRMeioP where CodMeioProp = :CodMeioProp",
                              "operação abortada. Ainda existem Agentes com este Meio de Propagação."}},
            .chave = "CodMeioProp"};
}

// Same two-table pattern, with companies listed before agents.
RegrasExclusao ViaPenetracao() {
    return {.verificacoes = {{"select CodViaPenet from CLIVIAPE where CodViaPenet = :CodViaPenet",
                              "operação abortada. Ainda existem Empresas com esta Via de Penetração."},
                             {"select CodViaPenet from AGRVIAPE where CodViaPenet = :CodViaPenet",
                              "operação abortada. Ainda existem Agentes com esta Via de Penetração."}},
            .chave = "CodViaPenet"};
}

// A cancellation reason is looked for only in CliAdAdm.
RegrasExclusao MotivoCancelamento() {
    return {.verificacoes = {{"select CodMotivCanc from CliAdAdm where CodMotivCanc = :CodMotivCanc",
                              "operação abortada. Ainda existem Empresas com este Motivo de Cancelamento."}},
            .chave = "CodMotivCanc"};
}

// Only suppliers in FORNECED are checked.
RegrasExclusao RamoAtividade() {
    return {.verificacoes = {{"select CodRamoAtiv from FORNECED where CodRamoAtiv = :CodRamoAtiv",
                              "operação abortada. Ainda existem Fornecedores com este Ramo de Atividade."}},
            .chave = "CodRamoAtiv"};
}

// Only absence records in Absentei are checked.
RegrasExclusao TipoAbsenteismo() {
    return {.verificacoes = {{"select CodTipoAbsenteismo from Absentei where CodTipoAbsenteismo = :CodTipoAbsenteismo",
                              "operação abortada. Já existem Absenteísmos com este Tipo de Absenteísmo."}},
            .chave = "CodTipoAbsenteismo"};
}

// Only occupational exams in EXAMEASO are checked.
RegrasExclusao Especialista() {
    return {.verificacoes = {{"select CodEspecialista from EXAMEASO where CodEspecialista = :CodEspecialista",
                              "operação abortada. Já existem Exames Ocupacionais com este Especialista."}},
            .chave = "CodEspecialista"};
}

RegrasExclusao EspecificacaoAcidente() {
    // The select returns CodCATInt, but the bound value is the current row's CodEspecificAcidente;
    // any CATAD row found refuses the delete.
    return {.verificacoes = {{"select CodCATInt from CATAD where CodEspecificAcidente = :CodEspecificAcidente",
                              "operação abortada. Ainda existem CATs com este Registro."}},
            .chave = "CodEspecificAcidente"};
}

// Both checks also bind :TipoUsuario. For a user whose type is not 'M', the condition is false and
// neither select returns a row, so only those users can be refused. UsuPgto is deleted for every
// user, and the "*" entry keeps the code everywhere else.
RegrasExclusao Usuario() {
    return {.verificacoes = {{"select CodMedExam from EXAMECLI where CodMedExam = :CodUsuario and :TipoUsuario = 'M'",
                              "operação abortada. Já existem Exames Ocupacionais com este Médico como Examinador"},
                             {"select CodUsuario from CliMedRe where CodUsuario = :CodUsuario and :TipoUsuario = 'M'",
                              "operação abortada. Ainda existem Empresas com este Médico como Resposável pela "
                              "Monitoração Biológica"}},
            .dependentes = {"delete from UsuPgto where CodUsuario = :CodUsuario"},
            .chave = "CodUsuario",
            .mantidas = {{"*", "elsewhere CodUsuario names the user who wrote the row"}}};
}

RegrasExclusao Agente() {
    // An agent is identified by the pair CodRisco and CodAgRisco, so each dependent delete matches
    // on both.
    constexpr const char* agente = " where CodRisco = :CodRisco and CodAgRisco = :CodAgRisco";
    RegrasExclusao r{
        .verificacoes = {{"select CodAgRisco from EXAMAGRI where CodRisco = :CodRisco and CodAgRisco = :CodAgRisco",
                          "operação abortada. Ainda existem Parâmetros para Controle Bilógico e Perodicidade dos exames "
                          "da Exposição Vovezedezir com este Agente."},
                         {"select CodAgRisco from AGRISCOP where CodRisco = :CodRisco and CodAgRisco = :CodAgRisco",
                          "operação abortada. Ainda existem Empresas com este Agente."},
                         {"select CodAgRisco from HFUNSTFC where CodRisco = :CodRisco and CodAgRisco = :CodAgRisco",
                          "operação abortada. Já existem \"Históricos do PPP\" com este Agente"}},
        .chave = "CodAgRisco"};
    for (const char* t : {"AGRFONTG", "AGRMEIOP", "AGRVIAPE", "AGRMEDCO", "AgRisCID"})
        r.dependentes.push_back(QStringLiteral("delete from %1").arg(QLatin1String(t)) + QLatin1String(agente));
    // These rows hang under an AGRISCOP row for the same agent, which the second check refuses.
    for (const char* t : {"CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG", "AgConclu", "CLIACMET", "CliAcObs"})
        r.mantidas.push_back({t, "planning rows under a planned agent: the AGRISCOP check refuses first"});
    for (const char* t : {"HEPIAG", "RISCOASO", "FuncDeslig"})
        r.mantidas.push_back({t, kHistorico});
    for (const char* t : {"SetorRi", "FuncoSet"})
        r.mantidas.push_back({t, "sector templates: copied into plannings, where the check applies"});
    r.mantidas.push_back({"pp_", kTrabalho});
    return r;
}

RegrasExclusao AcaoMeta() {
    // Six checks: companies, risks, agents, both sector-template measure tables, and the control
    // measures that point back at this row through CodAcoesCad.
    return {.verificacoes = {{"select CodAcoesMet from CliAcMet where CodAcoesMet = :CodAcoesMet",
                              "operação abortada. Ainda existem Empresas com este Registro."},
                             {"select CodAcoesMet from RisMEDCO where CodAcoesMet = :CodAcoesMet",
                              "operação abortada. Ainda existem Riscos com este Registro."},
                             {"select CodAcoesMet from AGRMEDCO where CodAcoesMet = :CodAcoesMet",
                              "operação abortada. Ainda existem Agentes com este Registro."},
                             {"select CodAcoesMet from SETMEDCO where CodAcoesMet = :CodAcoesMet",
                              "operação abortada. Ainda existem Setores com este Registro."},
                             {"select CodAcoesMet from FUNMEDCO where CodAcoesMet = :CodAcoesMet",
                              "operação abortada. Ainda existem Setores com este Registro."},
                             // Measures name the company action or goal they serve under another name.
                             {"select CodAcoesMet from AcoesMet where CodAcoesCad = :CodAcoesMet",
                              "operação abortada. Ainda existem Medidas de Controle com este Registro."}},
            .chave = "CodAcoesMet",
            .mantidas = {{"CliAcObs", "texts of a company's actions: the CliAcMet check refuses first"},
                         {"gr_", kTrabalho}}};
}

// Only CATAD is checked.
RegrasExclusao ParteCorpo() {
    return {.verificacoes = {{"select CodCATInt from CATAD where CodParteCorpo = :CodParteCorpo",
                              "operação abortada. Ainda existem CATs com este Registro."}},
            .chave = "CodParteCorpo"};
}

// A CATTab code can be either a causing agent or a generating situation, so CATAD is checked on
// both columns, each bound to :CodTabela.
RegrasExclusao AgenteSituacao() {
    return {.verificacoes = {{"select CodCATInt from CATAD where CodAgenteCausador = :CodTabela",
                              "operação abortada. Ainda existem CATs com este Registro."},
                             {"select CodCATInt from CATAD where CodSituacaoGeradora = :CodTabela",
                              "operação abortada. Ainda existem CATs com este Registro."}}};
}

// The injury's nature is stored in CATAtMed, so that table is checked and not CATAD.
RegrasExclusao NaturezaLesao() {
    return {.verificacoes = {{"select CodCATInt from CATAtMed where CodNaturezaLesao = :CodNaturezaLesao",
                              "operação abortada. Ainda existem CATs com este Registro."}},
            .chave = "CodNaturezaLesao"};
}

// Acts on a new DataSet row rather than a RegrasExclusao, setting its Status to "0".
void AcaoMetaNova(db::DataSet& linha) { linha[QStringLiteral("Status")].SetAsString(QStringLiteral("0")); }

}  // namespace catalogs::exclusao

/*
 * Holds the fixed list of access-control modules, each pairing a rights column of the users table
 * with the caption shown for that module. The list is built once, as a function-local static, so
 * every caller gets a reference to the same list in the same order. The header gives that order as
 * the order of the users form's module list, so an entry's position here matters as much as its
 * column name.
 */
#include "common/RightsColumns.h"

namespace common {

// A reference, not a copy, is returned: the static lives until the program ends, so the reference
// stays valid for any caller at any time.
const QList<RightsModule>& rightsModules() {
    // Initialised on the first call only, and C++ makes that first initialisation thread-safe.
    // Each entry is {column, caption}; captions are kept exactly as written, spacing included.
    static const QList<RightsModule> modules = {
        {"CPrestado", "Cadastro Prestadoras"},
        {"CContratoPrestado", "Cadastro Prestadoras - Contrato"},
        {"CCBO", "Cadastro CBO"},
        {"CCNAE", "Cadastro C.N.A.E"},
        {"CEPI", "Cadastro E.P.I"},
        {"CFabriEPI", "Cadastro Marcas E.P.I"},
        {"CTipoEPI", "Cadastro Grupos E.P.I"},
        {"CEPC", "Cadastro E.P.C"},
        {"CUnidades", "Cadastro Unidades de Medida"},
        {"CTecnicas", "Cadastro Técnicas Utilizada"},
        {"CAmostrag", "Cadastro Amostragens"},
        {"CInterpre", "Cadastro Interpretações"},
        {"CVigencia", "Cadastro Vigências"},
        {"CEquipame", "Cadastro Audiômetro"},
        {"CSetores", "Cadastro Setores"},
        {"CFuncoes", "Cadastro Funções"},
        {"CExames", "Cadastro Exames"},
        {"CMatBiolo", "Cadastro Material Biológico"},
        {"CRiscos", "Cadastro Riscos e Agentes"},
        {"CForneced", "Cadastro Fornecedores"},
        {"CCtaBanco", "Cadastro Contas Bancárias"},
        {"CCentroCusto", "Cadastro Centros de Custos"},
        {"CPlanoConta", "Cadastro Plano de Contas"},
        {"CServ_Prod", "Cadastro Serviços e Produto"},
        {"CClientes", "Cadastro Empresas"},
        {"CContratoClientes", "Empresas - Contrato"},
        {"CLaudosClientes", "Empresas - Laudos"},
        {"CPCMSOClientes", "Empresas - Planejamento Vovezedezir"},
        {"CRelatClientes", "Empresas - Relatórios"},
        {"CFunciona", "Cadastro Funcionários"},
        {"CFuncSTFC", "Funcionários - Ocupações"},
        {"CFuncFClinica", "Funcionários - Ficha Clínica"},
        {"CExVovezedezir", "Exame Vovezedezir"},
        {"CExOcupExameAso", "Exame Vovezedezir - Result. Exames"},
        {"CExOcupObsExamC", "Exame Vovezedezir - Anotações"},
        {"CExOcupReceitua", "Exame Vovezedezir - Receituário"},
        {"CExOcupAso", "Exame Vovezedezir  - ASO"},  // two blanks before the dash, as the form shows it
        {"CEspecial", "Especialista"},
        {"CTexRecei", "Receituários Padrões"},
        {"CFuncAudi", "Audiometria"},
        {"CCat", "Absenteísmo e CATs"},
        {"CGerarCobr", "Geração de Cobrança"},
        {"CArqCNAB", "Arquivo CNAB"},
        {"CCtaPag", "Contas a Pagar"},
        {"CCtaRec", "Contas a Receber"},
        {"CCtaMov", "Movimento Bancário"},
        {"CRecibo", "Recibos"},
        {"CNF", "Notas Fiscais"},
        {"CCheque", "Cheques"},
        {"CRelat_Financeiro", "Rel. Financeiros e Reajuste Contratos"},
        {"CRelatorio", "Relatórios"},
        {"CCID10", "CID-10"},
        {"CPersona", "Parâmetro do Sistema"},
    };
    return modules;
}

}  // namespace common

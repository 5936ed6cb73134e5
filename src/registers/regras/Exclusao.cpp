// What the delete of each of these registers refuses, deletes with the row and leaves, and why. Statements bind
// the current row's values (":Campo"); nothing typed by a user is ever written into them.
#include "registers/regras/Exclusao.h"

#include "common/PrincDataSets.h"
#include "platform/db/DataSet.h"
#include "registers/regras/BlocoCadastros.h"

namespace registers::exclusao {

using common::Ref;
using common::RegrasExclusao;
using common::TabelaMantida;
using common::declaracao::kHistorico;
using common::declaracao::kTrabalho;

namespace {

using P = common::PrincDataSets;
using Cad = BlocoCadastros;

}  // namespace

// The first check matches only when the row's own code is 1, so provider 1 is the only one it
// refuses. Any provider still named by a company is refused by the second check.
RegrasExclusao Prestadora() {
    return {.verificacoes = {{"select CodPrestadora from Prestado where CodPrestadora = :CodPrestadora and CodPrestadora = 1",
                              "não é possivel excluir (Deletar) este registro (Cadastro da Empresa Licenciada)."},
                             {"select CodPrestadora from Clientes where CodPrestadora = :CodPrestadora",
                              "operação abortada. Ainda existem Empresas com esta Prestadora."}},
            .edicaoPrevia = Ref<&P::TbPrestadoras>,
            .dependentes = {"delete from Cfg_aten where CodPrestadora = :CodPrestadora",
                            "delete from PrestObs where CodPrestadora = :CodPrestadora",
                            "delete from PARCOBRI where CodPrestadora = :CodPrestadora",
                            "delete from ExamPre where CodPrestadora = :CodPrestadora"},
            .chave = "CodPrestadora",
            .mantidas = {{"psystem", "the parameters' provider is provider 1, which is never deleted"}}};
}

// A supplier is refused while a company, a workplace's responsible period, a report or a payable
// still names it. Otherwise only its engineers, services and laboratory exams go with it.
RegrasExclusao Fornecedor() {
    return {.verificacoes = {{"select CodFor from CliEngen where CodFor = :CodFor",
                              "operação abortada. Ainda existem Empresas com este Engenheiro."},
                             {"select CodFor from PosEngRe where CodFor = :CodFor",
                              "operação abortada. Ainda existem Postos de Trabalho com este Engenheiro."},
                             {"select CodFor from CliLaudo where CodFor = :CodFor",
                              "operação abortada. Ainda existem Laudos com este Fornecedor."},
                             {"select CodFor from CtaPag where CodFor = :CodFor",
                              "operação abortada. Ainda existem Contas a Pagar com este Fornecedor."}},
            .edicaoPrevia = Ref<&Cad::TbForneced>,
            .dependentes = {"delete from Engenh where CodFor = :CodFor", "delete from ForServ where CodFor = :CodFor",
                            "delete from ExamLab where CodFor = :CodFor"},
            .chave = "CodFor"};
}

// The checks refuse a company while employees, branch companies, receivables or invoices still
// point at it. Because of that, the employee tables listed below have nothing left to delete.
RegrasExclusao Empresa() {
    RegrasExclusao r{
        .verificacoes = {{"select CodFunc from Funciona where CodCli = :CodCli",
                          "operação abortada. Ainda existem Funcionários nesta Empresa"},
                         {"select CodCli from Clientes where CodMatriz = :CodCli and CodCli <> :CodCli",
                          "operação abortada. Ainda existem Empresas com esta Matriz."},
                         {"select CodCli from CtaRec where CodCli = :CodCli",
                          "operação abortada. Ainda existem Títulos com esta Empresa."},
                         {"select CodCli from NF where CodCli = :CodCli",
                          "operação abortada. Ainda existem Notas Fiscais com esta Empresa."}},
        .chave = "CodCli"};
    // Each table named here loses every row with the company's code, through one statement built
    // per table.
    for (const char* t : {"CliAdAdm", "CliAd", "CliAdReg", "CliCustM", "CliTabM", "CliCobEx", "CliObs", "CliObsC",
                          "TCONTCLI", "CliEngen", "CLIMEDRE", "CliLaudo", "PostoTra", "PostoObs", "PosEngRe", "CobrAd",
                          "CliPPRAP", "SETORTRA", "STObs", "SetorTNo", "FUNCAOST", "STFCObs", "FuncaoNo", "TRISCOP",
                          "PEREXAMP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET",
                          "CLIACOBS",
                          // Its archived cycles, environmental report and discounts go with it too.
                          "PlanPPRA", "LtcaSTFC", "CliDesco"})
        r.dependentes.push_back(QStringLiteral("delete from %1 where CodCli = :CodCli").arg(QLatin1String(t)));
    // These are listed as kept rather than deleted, because the employee check above has already
    // refused the delete while any employee remains.
    for (const char* t : {"FuncAd", "FuncComp", "FuncObs", "FuncSTFC", "HRASTFC", "FuncPos", "HFUNSTFC", "HEPIAG",
                          "FuncDeslig", "ExameCli", "EXAMEASO", "RISCOASO", "FCLINICA", "FuncAudi", "AudioObs", "CAT",
                          "Absentei"})
        r.mantidas.push_back({t, "employee rows: refused while the company has employees"});
    // CtaCiclo, CtaPeriodo, CtaPPRAP, CtaCobrAd: the billing cycles and periods of its settled titles and what
    // their acceptances took, which stay with them; CtaCicloAvulso, CtaCadeia, CtaPeriodoDevolvido,
    // CtaPeriodoDispensado: the rest of its billing chain.
    for (const char* t : {"hftransf", "CtaRecMv", "CtaMovMv", "NFIt", "CtaCiclo", "CtaPeriodo", "CtaPPRAP", "CtaCobrAd",
                          "CtaCicloAvulso", "CtaCadeia", "CtaPeriodoDevolvido", "CtaPeriodoDispensado"})
        r.mantidas.push_back({t, kHistorico});
    // These entries stay with the company under the kTrabalho reason and get no delete statement.
    for (const char* t : {"tf_", "ct_", "cf_", "P1_", "pp_", "cb_", "it_", "cl_", "rm_", "rt_"})
        r.mantidas.push_back({t, kTrabalho});
    return r;
}

// The only check is the clinical record. Its message is worded as a question, and it carries a
// third value, true, which the refusals elsewhere in this file do not.
RegrasExclusao Funcionario() {
    RegrasExclusao r{.verificacoes = {{"select CodAtend from EXAMECLI where CodCli = :CodCli and CodFunc = :CodFunc",
                                       "informamos que este funcionário já tem um prontuário clinico no sistema. Deseja "
                                       "realmente excluir ?",
                                       true}},
                     .chave = "CodFunc"};
    // Deletes the table's rows that carry this employee's company and code.
    const auto simples = [&](const char* t) {
        r.dependentes.push_back(
            QStringLiteral("delete from %1 where CodCli = :CodCli and CodFunc = :CodFunc").arg(QLatin1String(t)));
    };
    // Deletes the child table's rows through a subselect on the parent table. This works only
    // while the parent rows still exist, so every child must be listed before its parent; deleting
    // Absentei before AbsentAd would leave AbsentAd's rows behind.
    const auto por = [&](const char* t, const char* s, const char* k) {
        r.dependentes.push_back(
            QStringLiteral("delete from %1 where %3 in (select %3 from %2 where CodCli = :CodCli and CodFunc = :CodFunc)")
                .arg(QLatin1String(t), QLatin1String(s), QLatin1String(k)));
    };
    for (const char* t : {"FuncAd", "FuncComp", "FuncObs"})
        simples(t);
    por("AbsentAd", "Absentei", "CodAbsenteismo");
    por("AbsenCID", "Absentei", "CodAbsenteismo");
    simples("Absentei");
    por("CATAD", "CAT", "CodCATInt");
    por("CATAtMed", "CAT", "CodCATInt");
    simples("CAT");
    for (const char* t : {"Antecede", "Anamnese", "AnamnOto", "OtorrObs", "FCLIObs"})
        por(t, "FClinica", "CodFClinica");
    simples("FCLINICA");
    // Each table that reaches the employee through an attendance is deleted before EXAMECLI, which
    // goes last, so the subselect still finds the attendances.
    por("RECEITUA", "EXAMECLI", "CodAtend");
    por("ExameCID", "EXAMECLI", "CodAtend");
    for (const char* t : {"RISCOASO", "EXAMEASO", "FuncAudi", "AudioObs"})
        simples(t);
    por("ExClinAd", "EXAMECLI", "CodAtend");
    por("OBSEXAMC", "EXAMECLI", "CodAtend");
    simples("EXAMECLI");
    // The occupation, sub-location, exposure-history and leaving tables hold the company and
    // employee codes themselves, so their order among them does not matter.
    for (const char* t : {"HFunSTFC", "HRASTFC", "HEPIAg", "FuncPos", "FuncSTFC", "FuncDeslig"})
        simples(t);
    // hftransf is keyed by the employee alone and holds other companies' codes, so it is matched
    // on CodFunc without CodCli.
    r.dependentes.push_back("delete from hftransf where CodFunc = :CodFunc");
    for (const char* t : {"tf_", "ct_", "cf_", "P1_", "P2_"})
        r.mantidas.push_back({t, kTrabalho});
    return r;
}

// The check binds the row's own Status. Open sub-locations at this workplace refuse the delete
// only when Status is '0'; with any other status, the check finds nothing.
RegrasExclusao PostoTrabalho() {
    RegrasExclusao r{
        // Sub-locations name the workplace in CodPostoSub: the occupation itself lies in the head office.
        .direito = "CClientes",
        .verificacoes = {{"SELECT FUNCPOS.CODFUNC FROM FUNCPOS WHERE FUNCPOS.CODCLI = :CodCli AND FUNCPOS.CODPOSTOSUB = "
                          ":CodPosto AND FUNCPOS.DTAFINAL IS NULL AND :Status = '0'",
                          "operação abortada. Ainda existem Funcionários sublocados neste Posto de Trabalho, deve-se "
                          "primeiramente fechá-lo ."}},
        .edicaoPrevia = Ref<&Cad::TbClientes>,
        .chave = "CodPosto"};
    // Each of these tables loses the rows of this company's workplace.
    for (const char* t : {"PostoObs", "PosEngRe", "SETORTRA", "STOBS", "SetorTNo", "FuncaoST", "STFCOBS", "FuncaoNo",
                          "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET",
                          "CLIACOBS", "PlanPPRA", "LtcaSTFC", "CliLaudo", "CobrAd"})
        r.dependentes.push_back(QStringLiteral("delete from %1 where CodCli = :CodCli and CodPosto = :CodPosto").arg(QLatin1String(t)));
    // The workplace's exam planning goes, and with it the company's covered exams no other place plans.
    r.dependentes.push_back(
        "delete from CliCobEx where CodCli = :CodCli and CodExame <> 0 and CodExame in (select CodExame from PEREXAMP "
        "where CodCli = :CodCli and CodPosto = :CodPosto) and CodExame not in (select CodExame from PEREXAMP where "
        "CodCli = :CodCli and CodPosto <> :CodPosto)");
    r.dependentes.push_back("delete from PEREXAMP where CodCli = :CodCli and CodPosto = :CodPosto");
    // Its additional charges go with it (CobrAd above), and with them what billings took of them: a receivable
    // deleted later would otherwise give a charge back to a workplace that no longer exists.
    r.dependentes.push_back("delete from CtaCobrAd where CodCli = :CodCli and CodPosto = :CodPosto");
    // These rows are kept because the occupations they belong to lie in the head office.
    for (const char* t : {"FuncSTFC", "HRASTFC"})
        r.mantidas.push_back({t, "occupations lie in the head office (CodPosto 0)"});
    // History, attendances and billing movements that name this workplace are kept as they are.
    for (const char* t : {"FuncPos", "HFUNSTFC", "HEPIAG", "FuncDeslig", "ExameCli", "EXAMEASO", "RISCOASO",
                          "Absentei", "CtaRecMv", "CtaMovMv", "NFIt"})
        r.mantidas.push_back({t, kHistorico});
    for (const char* t : {"cf_", "pp_", "it_"})
        r.mantidas.push_back({t, kTrabalho});
    return r;
}

}  // namespace registers::exclusao

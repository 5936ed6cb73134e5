#pragma once

#include <QString>

namespace common {
class Sessao;
}

// Deleting a level of a company's occupational planning and everything planned below it. Every statement is
// bound and runs on the company's connection, inside its open transaction: the wizard makes each deletion
// one unit (a mark in that transaction), so a failing statement leaves all of that deletion undone.
namespace planning {

class ContextoPlanejamento;

// A planned row's key, as far as its level goes (the codes below it stay 0).
struct ChavePlanejamento {
    int CodCli = 0;
    int CodPosto = 0;  // 0: the company itself
    int CodSetor = 0;
    int CodFuncao = 0;
    int CodRisco = 0;
    int CodAgRisco = 0;
};

// The levels whose exams RemoveExamesCobranca removes.
enum class NivelExames { Posto = 0, Setor = 1, Funcao = 2 };

// The clinical exam (code 0) of the exam plannings.
inline constexpr int CodExameClinico = 0;
// The risk whose presence sets a function's clinical exam to every 24 months.
inline constexpr int CodRiscoClinico24 = 6;

// Employees still working in the sector or function (`chave.CodFuncao` 0: the whole sector) refuse its
// deletion: in a workplace its open sub-locations, in the company its active employees.
void VerificaFuncionarios(common::Sessao& sessao, const ChavePlanejamento& chave);

// The exams planned at the level (place, sector or function) go, and with each the company's covered exam
// once no function of the company plans it any more (the clinical exam lives on the company row).
void RemoveExamesCobranca(common::Sessao& sessao, NivelExames nivel, const ChavePlanejamento& chave);

// A sector: its texts, functions, risks, agents and their details, measures, exams, then the sector row.
void ExcluiSetor(common::Sessao& sessao, const ChavePlanejamento& chave);
// A function: its texts, risks, agents and their details, measures, the function row, then its exams.
void ExcluiFuncao(common::Sessao& sessao, const ChavePlanejamento& chave);
// A risk: its agents with their details and measures; for risk 6 the clinical exam goes back to 12 months;
// then the risk row, and the function's exams when it has no risk left. The clinical exam is adjusted on the
// company form's exam table of the current function (the context's).
void ExcluiRisco(ContextoPlanejamento& contexto, const ChavePlanejamento& chave);
// An agent: its details and measures, then the agent row.
void ExcluiAgente(common::Sessao& sessao, const ChavePlanejamento& chave);
// An agent's details and measures, the agent row left in place.
void ExcluiDetalhesAgente(common::Sessao& sessao, const ChavePlanejamento& chave);
// A risk's own measures (type "1") and their texts, its agents' left in place.
void ExcluiMedidasRisco(common::Sessao& sessao, const ChavePlanejamento& chave);
// One planned exam of a function and, once unused in the company, its covered exam. The clinical exam is
// refused: it goes only with its function, sector or workplace, or with the function's last risk.
void ExcluiExame(common::Sessao& sessao, const ChavePlanejamento& chave, int codExame);
// Refuses (aborting with the user's message) the delete of the clinical exam on its own: the next opening of the
// function would recreate it with 12 months, whatever the function's risks ask for.
void RecusaExcluirExameClinico(common::Sessao& sessao, int codExame);

// Whether the company's PPP contract protects the risk's exposure history: its agents must be deleted one
// by one first. `ppp*` are the flags as stored ("0" yes / active / open).
bool RiscoProtegidoPeloPPP(const QString& pppEmpresa, const QString& statusSetor, const QString& statusFuncao,
                           const QString& pppRisco, bool naEmpresa, const QString& statusPosto,
                           const QString& pppPosto);

// The flags a delete decides on, as stored now ("0": active, open, in the PPP; empty: the row is not there): read
// once the press holds the company, which every writer of the planning and of its workplaces holds first.
struct SituacaoPlanejamento {
    QString StatusSetor, StatusFuncao;  // of `chave`'s sector and function (CodFuncao 0: none)
    QString StatusPosto, PPPPosto;      // of its workplace (CodPosto 0: none)
    QString PPPRisco;                   // of its risk in the register (CodRisco 0: none)
};
SituacaoPlanejamento SituacaoAgora(common::Sessao& sessao, const ChavePlanejamento& chave);

// RiscoProtegidoPeloPPP from the flags as they are now: the company's from its row, held by the press; the others
// as SituacaoAgora reads them.
bool RiscoProtegidoAgora(common::Sessao& sessao, const ChavePlanejamento& chave);

// Whether the risk (`chave` down to CodRisco) has planned agents.
bool RiscoTemAgentes(common::Sessao& sessao, const ChavePlanejamento& chave);

// Opens in the session's QryPlanejAux the employees exposed to the function's agents (in a workplace its
// open PPP sub-locations, in the company its active employees); true when there are any.
bool AbreExpostosFuncao(common::Sessao& sessao, const ChavePlanejamento& chave);

}  // namespace planning

#pragma once

#include <QString>

#include <set>
#include <utility>

#include "platform/db/MemDataSet.h"

namespace db {
class Database;
}

namespace planning {

// The sector assistant's proposal for a sector of the general register, as three lists in memory: the
// template's functions, for each function the agents of the whole sector and its own, and the exams those
// agents call for (once per function, with the periodicity of the first agent proposing it). Every row carries
// an include mark `Inclui`: "0" included, "1" left out. Marks pass down: a function's to its agents and exams,
// an agent's to the exams it proposed.
class ListasAssistenteSetor {
public:
    ListasAssistenteSetor();

    db::MemDataSet CDSFuncoes, CDSRiscos, CDSExames;

    static constexpr auto Inclui = "0";
    static constexpr auto Exclui = "1";

    // Builds the lists of sector `setor`, every row included; the function list on its first row.
    void Monta(db::Database& banco, int setor);
    // The agent and exam lists show the current function's rows.
    void FiltraFuncao();
    // The current function takes `marca`, and so do all its agents and exams.
    void MarcaFuncao(const QString& marca);
    // The current agent takes `marca`, and so do the exams it proposed; the exam list shows the function's again.
    void MarcaRisco(const QString& marca);
    // "todos": every function (agent, exam) shown whose mark differs takes the chosen one and passes it on.
    void MarcaTodasFuncoes(bool incluir);
    void MarcaTodosRiscos(bool incluir);
    void MarcaTodosExames(bool incluir);
    // The function list moves to the first description beginning with `texto` in any case; false when none.
    bool BuscaFuncao(const QString& texto);

private:
    void adicionaExamesAgente(db::Database& banco, int funcao, int risco, int agente);
    void marcaLinhas(db::DataSet& lista, const QString& filtro, const QString& marca);
    int funcaoAtual() const;

    std::set<std::pair<int, int>> propostos_;  // (function, exam) already in the exam list
};

}  // namespace planning

#pragma once

// Beside company 1's planning (PlanejamentoDados.h): employees for walking the moves of a function being
// deactivated. Employee 2 stays at the open workplace's function beside employee 1, his stay outside the PPP
// ("1"), so a finalizing move writes employee 1's exposure history and not his. Employees 3 and 4 work at the
// company's sector 2, function 2 since 2025, each with the occupation's activities, two exposure rows with
// their equipment and a stay at the closed workplace: a move at the head office carries all of them. Company 3
// is a walk-in one ("Atend. Avulso", status "2"), whose occupations choose from the register's sectors and
// functions and may create them.
#include <QDate>
#include <QString>

#include <utility>

#include "PlanejamentoDados.h"

namespace planejamento_teste {

inline constexpr int SublocadoSemPPP = 2, MatrizUm = 3, MatrizDois = 4, Avulsa = 3;

inline void PreencheFuncionariosMudanca(db::Database& b) {
    using namespace construtores;
    const QDate ocupacao(2024, 1, 1), estada(2025, 1, 1);
    criaFuncionario(b, Empresa, {{"CodFunc", SublocadoSemPPP}, {"Nome", "ANA D'AVILA"}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1},
                                 {"DtaInicio", ocupacao}});
    insere(b, "FuncPos", {{"CodCli", Empresa}, {"CodFunc", SublocadoSemPPP}, {"CodPosto", 0}, {"CodSetor", Setor1},
                          {"CodFuncao", Funcao1}, {"DtaInicio", ocupacao}, {"CodPostoSub", PostoAberto}, {"CodSetorSub", Setor1},
                          {"CodFuncaoSub", Funcao1}, {"DtaInicioSub", estada}, {"PPP", "1"}});
    for (const auto& [f, nome] : {std::pair{MatrizUm, "PEDRO MATRIZ"}, std::pair{MatrizDois, "MARIA MATRIZ"}}) {
        criaFuncionario(b, Empresa, {{"CodFunc", f}, {"Nome", nome}, {"CodSetor", Setor2}, {"CodFuncao", Funcao2}, {"DtaInicio", estada}});
        const Campos chave{{"CodCli", Empresa}, {"CodFunc", f}, {"CodPosto", 0}, {"CodSetor", Setor2}, {"CodFuncao", Funcao2},
                           {"DtaInicio", estada}};
        insere(b, "FuncSTFC", chave);
        insere(b, "HRASTFC", junta(chave, {{"Atividades", "ARQUIVO D'AGUA"}}));
        for (int mes : {0, 6}) {
            const QDate ag = estada.addMonths(mes);
            const Campos agente = junta(chave, {{"CodRisco", Risco1}, {"CodAgRisco", Agente1}, {"DtaInicioAg", ag}});
            insere(b, "HFUNSTFC", junta(agente, {{"DtaFinal", ag.addMonths(6).addDays(-1)}}));
            insere(b, "HEPIAG", junta(agente, {{"DtaFinal", ag.addMonths(6).addDays(-1)}, {"CodEPI", 1}}));
        }
        insere(b, "FuncPos", junta(chave, {{"CodPostoSub", PostoFechado}, {"CodSetorSub", Setor1}, {"CodFuncaoSub", Funcao1},
                                           {"DtaInicioSub", QDate(2025, 6, 1)}, {"DtaFinal", QDate(2025, 12, 31)}, {"PPP", "0"}}));
    }
    criaEmpresa(b, {{"CodCli", Avulsa}, {"Nome", "GAMA AVULSA LTDA"}, {"Fantasia", "GAMA D'OURO"}, {"TipoDocto", "1"}, {"NroDocto", "11555888000190"},
                    {"Status", "2"}, {"PPRA", "1"}, {"PPP", "1"}});
}

}  // namespace planejamento_teste

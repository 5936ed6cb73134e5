/*
 * Fills the risk catalog tables with one new risk, its agent and the rows tied to them, for
 * planning tests to copy from. PreencheCatalogosRisco first empties AcoesMet, then adds five
 * measures and links them to the risk and agent by code. The constants let tests look up the rows
 * by code afterwards. Every insert goes through the shared helpers on the one database handle it
 * is given.
 */
#pragma once

// A register risk (7) and its agent (2) that the fixture company does not plan yet, as the planning's risk and
// agent dialogs copy them: the risk's proposed measures (one naming a company action, one with a methodology
// text holding a quote), the agent's measurement, its measures by grade, sources, media, routes and exams (one
// new to the fixture's functions, one they already have).
#include "PlanejamentoDados.h"

namespace planejamento_teste {

// Codes of the AcoesMet rows inserted below; AcaoEmpresa is itself a measure row, of another
// TipoAcoesMet, that MedidaComAcao points at.
inline constexpr int MedidaComAcao = 10, MedidaSemAcao = 11, AcaoEmpresa = 20, MedidaAgente = 12, MedidaAlto = 13;
inline constexpr int ExameNovo = 4, RiscoNovo = 7, AgenteNovo = 2, TecnicaNovo = 1;
// Written both into RisMEDCO and AGRMEDCO Obs, so a copy must keep the apostrophe and the double
// dash as they are.
inline const char* const ObsComAspas = "USAR D'AGUA; -- SEMPRE";

inline void PreencheCatalogosRisco(db::Database& b) {
    using namespace construtores;
    // After this delete the table holds only the five measures inserted here, whatever the base
    // data held.
    b.exec("DELETE FROM AcoesMet");
    // CodAcoesCad names the AcaoEmpresa row, inserted a few lines below in the same call.
    insere(b, "AcoesMet", {{"CodAcoesMet", MedidaComAcao}, {"Descricao", "PROTETOR"}, {"TipoAcoesMet", "1"},
                           {"Prioridade", "2"}, {"CodAcoesCad", AcaoEmpresa}});
    insere(b, "AcoesMet", {{"CodAcoesMet", MedidaSemAcao}, {"Descricao", "SINALIZAR"}, {"TipoAcoesMet", "1"}, {"Prioridade", "3"}});
    insere(b, "AcoesMet", {{"CodAcoesMet", MedidaAgente}, {"Descricao", "ENCLAUSURAR"}, {"TipoAcoesMet", "0"}, {"Prioridade", "4"}});
    insere(b, "AcoesMet", {{"CodAcoesMet", MedidaAlto}, {"Descricao", "AFASTAR"}, {"TipoAcoesMet", "0"}, {"Prioridade", "5"}});
    insere(b, "AcoesMet", {{"CodAcoesMet", AcaoEmpresa}, {"Descricao", "PROGRAMA AUDITIVO"}, {"TipoAcoesMet", "4"}, {"Prioridade", "1"}});
    insere(b, "RISCOS", {{"CodRisco", RiscoNovo}, {"Descricao", "SOLVENTES"}, {"PPRA", "0"}, {"PPP", "0"}, {"ASO", "1"},
                         {"ImprPCMSO", "0"}, {"Exposicao", "0"}});
    insere(b, "Tecnicas", {{"CodTec", TecnicaNovo}, {"Descricao", "DOSIMETRIA"}});
    // The agent refers to TecnicaNovo through CodTec, so the technique row comes first.
    insere(b, "AGRISCOS", {{"CodRisco", RiscoNovo}, {"CodAgRisco", AgenteNovo}, {"Descricao", "BENZENO"}, {"TipoLimite", "0"},
                           {"Limite", 1.0}, {"Intensidade1", 0.5}, {"Intensidade2", 0.8}, {"GrauRisco", "1"},
                           {"TipoExposicao", "1"}, {"TempoExposicao", "0800"}, {"TipoMedicao", "0"}, {"CodTec", TecnicaNovo}});
    insere(b, "RisMEDCO", {{"CodRisco", RiscoNovo}, {"CodAcoesMet", MedidaComAcao}, {"Prioridade", "2"}, {"Obs", ObsComAspas}});
    insere(b, "RisMEDCO", {{"CodRisco", RiscoNovo}, {"CodAcoesMet", MedidaSemAcao}, {"Prioridade", "3"}});
    insere(b, "AGRMEDCO", {{"CodRisco", RiscoNovo}, {"CodAgRisco", AgenteNovo}, {"CodAcoesMet", MedidaAgente}, {"GrauRiscoT", "0"},
                           {"Prioridade", "4"}, {"Obs", ObsComAspas}});
    insere(b, "AGRMEDCO", {{"CodRisco", RiscoNovo}, {"CodAgRisco", AgenteNovo}, {"CodAcoesMet", MedidaComAcao}, {"GrauRiscoT", "0"},
                           {"Prioridade", "2"}});
    // The only agent measure with GrauRiscoT "1" and a GrauRiscoA, unlike the two rows above it.
    insere(b, "AGRMEDCO", {{"CodRisco", RiscoNovo}, {"CodAgRisco", AgenteNovo}, {"CodAcoesMet", MedidaAlto}, {"GrauRiscoT", "1"},
                           {"GrauRiscoA", "0"}, {"Prioridade", "5"}});
    // Each pair gives a table and its code column; all three get code 7 for the same risk and
    // agent.
    for (const auto& [tabela, campo] : {std::pair{"AgRFontG", "CodFontGera"}, std::pair{"AgRMeioP", "CodMeioProp"},
                                        std::pair{"AGRVIAPE", "CodViaPenet"}})
        insere(b, tabela, {{"CodRisco", RiscoNovo}, {"CodAgRisco", AgenteNovo}, {campo, 7}});
    criaExame(b, {{"CodExame", ExameNovo}, {"Descricao", "DOSAGEM URINARIA"}, {"VlrExame", 30.0}});
    // Both exams get identical EXAMAGRI rows, so they differ only in whether the fixture's
    // functions already have them.
    for (int exame : {ExameNovo, ExameA})
        insere(b, "EXAMAGRI", {{"CodRisco", RiscoNovo}, {"CodAgRisco", AgenteNovo}, {"CodExame", exame}, {"TConvocacao", "F"},
                               {"LimInfIdade", 18}, {"RepLimInfMeses", 12}, {"LimInterIdade", 19}, {"RepInterMeses", 6},
                               {"LimSupIdade", 45}, {"RepSupMeses", 12}, {"Admissional", "S"}, {"Demissional", "N"},
                               {"MudFuncao", "N"}, {"Periodico", "S"}, {"RetTrabalho", "N"}});
}

}  // namespace planejamento_teste

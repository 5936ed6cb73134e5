#pragma once

// Beside company 1's planning (PlanejamentoDados.h): company 2 with plannings of its own and sector 3 of the
// register with its template, the sources of the planning copies. The copy tests and the sample folder
// program fill a data folder with them.
#include <QString>

#include <tuple>
#include <utility>

#include "PlanejamentoDados.h"

namespace planejamento_teste {

// A register row both sources name, written by the first of them.
inline void insereCatalogoFonte(db::Database& b, const QString& tabela, const QString& chave, const construtores::Campos& campos) {
    if (b.select(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tabela, chave), {campos.value(chave)}).rows.isEmpty())
        construtores::insere(b, tabela, campos);
}

inline constexpr int Beta = 2, ObraBeta = 5, MedAgenteOrigem = 51, MedSetorOrigem = 53, Acao = 60, ContadorPosto = 10;

// Company 2 ("BETA D'ORO"): at its head office sector 1, function 1 (CBO, 5 employees, a text with a quote),
// risk 1, agent 1 (measured, with its equipment and details), measures at sector (naming company action 60)
// and agent level, exams 0 and A (valid for 6 months), company action 60 with a note. Its workplace 5 lists
// the risks on the ASO: sector 2, function 2 with a CBO of its own, risk 1, agent 1.
inline void PreencheEmpresaBeta(db::Database& b) {
    using namespace construtores;
    criaEmpresa(b, {{"CodCli", Beta}, {"Nome", "BETA LTDA"}, {"Fantasia", "BETA D'ORO"}, {"NroDocto", "11444777000161"}, {"PPRA", "0"},
                    {"PPP", "1"}});
    criaPosto(b, Beta, {{"CodPosto", ObraBeta}, {"Nome", "OBRA NORTE"}, {"ASO", "1"}, {"TipoPosto", "2"}});
    insereCatalogoFonte(b, "CBOObs", "CodCBO", {{"CodCBO", "724315"}, {"Descr_Familia", "SOLDADORES"}});
    for (const auto& [m, cad] : {std::pair{MedAgenteOrigem, 0}, std::pair{MedSetorOrigem, Acao}, std::pair{Acao, 0}})
        insereCatalogoFonte(b, "AcoesMet", "CodAcoesMet", junta({{"CodAcoesMet", m}, {"Descricao", QString("MEDIDA %1").arg(m)}, {"Prioridade", "A"}},
                                    cad ? Campos{{"CodAcoesCad", cad}} : Campos{}));
    const Nivel s{Beta, 0, Setor1}, f{Beta, 0, Setor1, Funcao1}, a{Beta, 0, Setor1, Funcao1, Risco1, Agente1};
    planejaSetor(b, s);
    insere(b, "STObs", junta(chaveNivel(s, 3), {{"ObsAmbiente", "GALPAO D'AGUA"}, {"ObsMedica", "AUDIO"}}));
    planejaFuncao(b, f, {{"CodCBO", "724315"}, {"QtdeFunc", 5}});
    insere(b, "STFCObs", junta(chaveNivel(f, 4), {{"AtividadePPRA", "SOLDA D'AGUA"}}));
    planejaRisco(b, {Beta, 0, Setor1, Funcao1, Risco1}, {{"ASO", "0"}});
    planejaAgente(b, a, {{"Intensidade1", 80.0}, {"CodEquipamento", 3}, {"ASO", "0"}, {"GrauRisco", "2"}});
    planejaDetalheAgente(b, "CLIFONTG", a, {{"CodFontGera", 4}});
    planejaMedida(b, a, MedAgenteOrigem, "0");
    b.exec("UPDATE CliAcObs SET Obs = 'PROTETOR D''OUVIDO' WHERE CodCli = ? AND CodAcoesMet = ?", {Beta, MedAgenteOrigem});
    planejaMedida(b, s, MedSetorOrigem, "3");
    planejaExame(b, f, 0);
    planejaExame(b, f, ExameA, {{"ValidExD", "2"}, {"ValidadeExD", 6}, {"Admissional", "S"}});
    planejaMedida(b, {Beta, 0}, Acao, "4");
    planejaMedida(b, {Beta, 0}, Acao + 1, "4");
    b.exec("UPDATE CliAcObs SET Obs = 'META D''ANO' WHERE CodCli = ? AND CodAcoesMet = ?", {Beta, Acao + 1});
    const Nivel fo{Beta, ObraBeta, Setor2, Funcao2};
    planejaSetor(b, {Beta, ObraBeta, Setor2});
    planejaFuncao(b, fo, {{"CodCBO", "999999"}});
    planejaRisco(b, {Beta, ObraBeta, Setor2, Funcao2, Risco1}, {{"ASO", "0"}});
    planejaAgente(b, {Beta, ObraBeta, Setor2, Funcao2, Risco1, Agente1}, {{"ASO", "0"}});
    b.exec("UPDATE NroSeq SET Codigo = ? WHERE Campo = 'CodPosto'", {ContadorPosto});
}

inline constexpr int SetorModelo = 3, Soldador = 7, Pintor = 8, Ajudante = 9;
inline constexpr int Ruido = 10, Calor = 11, Nenhum = 12;
inline constexpr int MedRisco = 50, MedAgente = 51, MedFuncao = 52, MedSetor = 53, AcaoModelo = 60;

// Sector 3 of the register: functions 7 (CBO with its text), 8 and 9; agent 10 of the whole sector, agent 11 of
// function 7 and agent 10 again of function 7, risk 6's agent 12 of function 9. Measures at every level, the
// sector's naming company action 60; notes and texts with quotes.
inline void PreencheModeloSolda(db::Database& b) {
    using namespace construtores;
    criaSetorCatalogo(b, {{"CodSetor", SetorModelo}, {"Descricao", "SOLDA"}});
    for (const auto& [f, nome] : {std::pair{Soldador, "SOLDADOR"}, std::pair{Pintor, "PINTOR"}, std::pair{Ajudante, "AJUDANTE"}})
        criaFuncaoCatalogo(b, {{"CodFuncao", f}, {"Descricao", nome}});
    insere(b, "SetorSet", {{"CodSetor", SetorModelo}, {"CodFuncao", Soldador}, {"CodCBO", "724315"}, {"TempoExposicao", "0600"},
                           {"AtividadePPRA", "SOLDA D'AGUA"}});
    insere(b, "SetorSet", {{"CodSetor", SetorModelo}, {"CodFuncao", Pintor}});
    insere(b, "SetorSet", {{"CodSetor", SetorModelo}, {"CodFuncao", Ajudante}});
    insereCatalogoFonte(b, "CBOObs", "CodCBO", {{"CodCBO", "724315"}, {"Descr_Familia", "SOLDADORES E OXICORTADORES"}});
    criaAgenteCatalogo(b, Risco1, {{"CodAgRisco", Ruido}, {"Descricao", "RUIDO"}, {"GrauRisco", "2"}, {"TempoExposicao", "0800"}});
    criaAgenteCatalogo(b, Risco1, {{"CodAgRisco", Calor}, {"Descricao", "CALOR"}});
    criaAgenteCatalogo(b, Risco6, {{"CodAgRisco", Nenhum}, {"Descricao", "NENHUM"}});
    insere(b, "SetorRi", {{"CodSetor", SetorModelo}, {"CodRisco", Risco1}, {"CodAgRisco", Ruido}});
    for (const auto& [f, r, a] : {std::tuple{Soldador, Risco1, Calor}, std::tuple{Soldador, Risco1, Ruido}, std::tuple{Ajudante, Risco6, Nenhum}})
        insere(b, "FuncoSet", {{"CodSetor", SetorModelo}, {"CodFuncao", f}, {"CodRisco", r}, {"CodAgRisco", a}});
    insere(b, "AgRFontG", {{"CodRisco", Risco1}, {"CodAgRisco", Ruido}, {"CodFontGera", 4}});
    insere(b, "AgRMeioP", {{"CodRisco", Risco1}, {"CodAgRisco", Ruido}, {"CodMeioProp", 5}});
    for (const auto& [m, cad] : {std::pair{MedRisco, 0}, std::pair{MedAgente, 0}, std::pair{MedFuncao, 0}, std::pair{MedSetor, AcaoModelo},
                                 std::pair{AcaoModelo, 0}})
        insereCatalogoFonte(b, "AcoesMet", "CodAcoesMet", junta({{"CodAcoesMet", m}, {"Descricao", QString("MEDIDA %1").arg(m)}, {"Prioridade", "A"}},
                                    cad ? Campos{{"CodAcoesCad", cad}} : Campos{}));
    insere(b, "RisMEDCO", {{"CodRisco", Risco1}, {"CodAcoesMet", MedRisco}, {"Prioridade", "B"}});
    insere(b, "AGRMEDCO", {{"CodRisco", Risco1}, {"CodAgRisco", Ruido}, {"CodAcoesMet", MedAgente}, {"GrauRiscoT", "0"}, {"Prioridade", "M"},
                           {"Obs", "PROTETOR D'OUVIDO"}});
    insere(b, "FUNMEDCO", {{"CodSetor", SetorModelo}, {"CodFuncao", Soldador}, {"CodAcoesMet", MedFuncao}, {"Prioridade", "A"}});
    insere(b, "SETMEDCO", {{"CodSetor", SetorModelo}, {"CodAcoesMet", MedSetor}, {"Prioridade", "A"}, {"Obs", "VER O'NEIL"}});
    insere(b, "SetorObs", {{"CodSetor", SetorModelo}, {"ObsAmbiente", "GALPAO D'AGUA"}, {"ObsMedica", "AUDIOMETRIA"}});
    for (const auto& [a, x, meses] : {std::tuple{Ruido, ExameA, 12}, std::tuple{Calor, ExameA, 6}, std::tuple{Calor, ExameB, 6}})
        insere(b, "EXAMAGRI", {{"CodRisco", Risco1}, {"CodAgRisco", a}, {"CodExame", x}, {"TConvocacao", "F"}, {"RepInterMeses", meses},
                               {"Admissional", "S"}, {"Periodico", "S"}});
}

}  // namespace planejamento_teste

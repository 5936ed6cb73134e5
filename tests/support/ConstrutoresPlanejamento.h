#pragma once

// Rows of a company's occupational planning, by the rule of Construtores.h: each builder fills what the
// program needs (active, in the PPRA and PCMSO) and takes the level's key as given; the catalog rows are
// numbered as the next free code.
//   const int setor = criaSetorCatalogo(b, {{"Descricao", "PRODUCAO"}});
//   planejaSetor(b, {1, 0, setor});
//   planejaExame(b, {1, 0, setor, funcao}, 0);
#include <initializer_list>

#include "Construtores.h"

namespace construtores {

// A planned row's key from the company down: {CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, CodAgRisco}.
struct Nivel {
    int CodCli = 0, CodPosto = 0, CodSetor = 0, CodFuncao = 0, CodRisco = 0, CodAgRisco = 0;
};

inline Campos chaveNivel(const Nivel& n, int campos) {
    const char* nomes[] = {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"};
    const int valores[] = {n.CodCli, n.CodPosto, n.CodSetor, n.CodFuncao, n.CodRisco, n.CodAgRisco};
    Campos c;
    for (int i = 0; i < campos; ++i)
        c.insert(nomes[i], valores[i]);
    return c;
}

inline Campos junta(Campos base, const Campos& campos) {
    base.insert(campos);
    return base;
}

inline int criaSetorCatalogo(db::Database& b, const Campos& campos = {}) {
    return criaLinha(b, "SETORES", "CodSetor", {}, {{"Descricao", "SETOR"}, {"Status", "0"}}, campos);
}

inline int criaFuncaoCatalogo(db::Database& b, const Campos& campos = {}) {
    return criaLinha(b, "FUNCOES", "CodFuncao", {}, {{"Descricao", "FUNCAO"}, {"Status", "0"}}, campos);
}

// An agent of a catalog risk, numbered within the risk.
inline int criaAgenteCatalogo(db::Database& b, int codRisco, const Campos& campos = {}) {
    return criaLinha(b, "AGRISCOS", "CodAgRisco", {"CodRisco"}, {{"CodRisco", codRisco}, {"Descricao", "AGENTE"}},
                     campos);
}

inline void planejaSetor(db::Database& b, const Nivel& n, const Campos& campos = {}) {
    insere(b, "SETORTRA",
           junta(junta(chaveNivel(n, 3), {{"Ordem", n.CodSetor}, {"PPRA", "0"}, {"ImprPCMSO", "0"}, {"ImprObs", "0"},
                                          {"Convocacao", "0"}, {"Status", "0"}}),
                 campos));
}

inline void planejaFuncao(db::Database& b, const Nivel& n, const Campos& campos = {}) {
    insere(b, "FUNCAOST",
           junta(junta(chaveNivel(n, 4), {{"Status", "0"}, {"PPRA", "0"}, {"AtividadePPRA", "1"},
                                          {"TempoExposicao", "0800"}, {"ImprPCMSO", "0"}, {"Convocacao", "0"}}),
                 campos));
}

inline void planejaRisco(db::Database& b, const Nivel& n, const Campos& campos = {}) {
    insere(b, "TRISCOP", junta(junta(chaveNivel(n, 5), {{"PPRA", "0"}, {"ASO", "0"}, {"ImprPCMSO", "0"}, {"Status", "0"}}),
                               campos));
}

inline void planejaAgente(db::Database& b, const Nivel& n, const Campos& campos = {}) {
    insere(b, "AGRISCOP", junta(junta(chaveNivel(n, 6), {{"PPRA", "0"}, {"ASO", "0"}, {"ImprPCMSO", "0"}, {"Status", "0"}}),
                                campos));
}

// One of the agent's details (CLIFONTG, CLIMEIOP, CLIVIAPE, EPIAg, AgConclu ...) with its own fields.
inline void planejaDetalheAgente(db::Database& b, const QString& tabela, const Nivel& n, const Campos& campos = {}) {
    insere(b, tabela, junta(chaveNivel(n, 6), campos));
}

// An exam of a function, in every exam kind, every 12 months.
inline void planejaExame(db::Database& b, const Nivel& n, int codExame, const Campos& campos = {}) {
    Campos c = junta(chaveNivel(n, 4), {{"CodExame", codExame}, {"Admissional", "S"}, {"Demissional", "S"},
                                         {"MudFuncao", "S"}, {"Periodico", "S"}, {"RetTrabalho", "S"},
                                         {"TConvocacao", "F"}, {"RepInterMeses", 12}, {"ImprPCMSO", "0"}});
    insere(b, "PEREXAMP", junta(c, campos));
}

// A measure of a level (TipoAcoesMet: "0" agent .. "3" sector) with its text.
inline void planejaMedida(db::Database& b, const Nivel& n, int codAcoesMet, const QString& tipo) {
    const Campos chave = junta(chaveNivel(n, 6), {{"CodAcoesMet", codAcoesMet}});
    insere(b, "CLIACMET", junta(chave, {{"TipoAcoesMet", tipo}, {"Prioridade", "1"}, {"Cronograma", "1"}}));
    insere(b, "CliAcObs", junta(chave, {{"Obs", "MEDIDA"}}));
}

// The company's covered exam, in every exam kind.
inline void cobreExame(db::Database& b, int codCli, int codExame) {
    insere(b, "CliCobEx", {{"CodCli", codCli}, {"CodExame", codExame}, {"ExAd", "0"}, {"ExDe", "0"}, {"ExMF", "0"},
                           {"ExPe", "0"}, {"ExRT", "0"}});
}

}  // namespace construtores

#pragma once

// Company 1 ("ACME") with its own planning and two workplaces, an open one (1) and a closed one (2), each
// planned: sectors, functions, risks with agents and their details and measures, exams; the company covers
// exams 2 and 3. An active employee works in the company's sector 1 and one is sub-located in each
// workplace's sector 1. The planning tests and the sample folder program fill a data folder with it.
#include <QDate>

#include <initializer_list>
#include <tuple>

#include "ConstrutoresPlanejamento.h"

namespace planejamento_teste {

using construtores::Nivel;

inline constexpr int Empresa = 1, PostoAberto = 1, PostoFechado = 2;
inline constexpr int Setor1 = 1, Setor2 = 2, Funcao1 = 1, Funcao2 = 2, Risco1 = 1, Risco6 = 6, Agente1 = 1;
inline constexpr int ExameA = 2, ExameB = 3;

// A function of a place as the fixture plans it: the function (with `campos`) and its text, its risks (each but
// risk 6 with agent 1, the agent's source, medium, route, equipment and a measure) and its exams (the clinical
// exam every 24 months between the ages). Thirteen rows for two risks and two exams.
inline void PlanejaFuncaoFixture(db::Database& b, const Nivel& f, std::initializer_list<int> riscos,
                                 std::initializer_list<int> exames, const construtores::Campos& campos = {}) {
    using namespace construtores;
    planejaFuncao(b, f, campos);
    insere(b, "STFCObs", junta(chaveNivel(f, 4), {{"AtividadeCBO", "ATIVIDADE"}}));
    for (int r : riscos) {
        planejaRisco(b, {f.CodCli, f.CodPosto, f.CodSetor, f.CodFuncao, r});
        if (r == Risco6)
            continue;
        const Nivel a{f.CodCli, f.CodPosto, f.CodSetor, f.CodFuncao, r, Agente1};
        planejaAgente(b, a);
        planejaDetalheAgente(b, "CLIFONTG", a, {{"CodFontGera", 1}});
        planejaDetalheAgente(b, "CLIMEIOP", a, {{"CodMeioProp", 1}});
        planejaDetalheAgente(b, "CLIVIAPE", a, {{"CodViaPenet", 1}});
        planejaDetalheAgente(b, "EPIAG", a, {{"CodEPI", 1}, {"EficazEPI", "0"}});
        planejaMedida(b, a, 1, "0");
    }
    for (int e : exames)
        planejaExame(b, f, e, e == 0 ? Campos{{"RepInterMeses", 24}} : Campos{});
}

inline void PreencheEmpresa(db::Database& b) {
    using namespace construtores;
    criaEmpresa(b, {{"CodCli", Empresa}, {"Nome", "ACME INDUSTRIA LTDA"}, {"Fantasia", "ACME"}, {"TipoDocto", "1"},
                    {"NroDocto", "11222333000181"}, {"PPRA", "0"}, {"PPP", "1"}, {"TipoContrato", "0"},
                    {"CobrPPRA", "0"}, {"VlrPPRA", 0.0}, {"VlrPPP", 0.0}, {"Endereco_F", "RUA A, 1"},
                    {"Bairro_F", "CENTRO"}, {"Cidade_F", "CAMPINAS"}, {"Cep_F", "13000000"}, {"CodCNAE", "86305"}});
    insere(b, "CNAE", {{"CodCNAE", "86305"}, {"Descricao", "ATIVIDADE MEDICA"}});
    const QDate vis(2026, 1, 5), ppra(2026, 1, 10), val(2027, 1, 10);
    insere(b, "CliAdAdm", {{"CodCli", Empresa}, {"PlanejOcup", "0"}, {"DtaVisPPRA", vis}, {"DtaPPRA", ppra},
                           {"DtaValPPRA", val}, {"PlanejOcupBloq", "1"}, {"Reajuste", "1"}});
    for (const auto& [posto, nome, status] :
         {std::tuple{PostoAberto, "FILIAL ABERTA", "0"}, std::tuple{PostoFechado, "FILIAL FECHADA", "1"}})
        criaPosto(b, Empresa, {{"CodPosto", posto}, {"Nome", nome}, {"Status", status}, {"PPP", "0"},
                               {"PlanejOcup", "0"}, {"DtaVisPPRA", vis}, {"DtaPPRA", ppra}, {"DtaValPPRA", val},
                               {"PlanejOcupBloq", "1"}});
    criaSetorCatalogo(b, {{"CodSetor", Setor1}, {"Descricao", "PRODUCAO"}});
    criaSetorCatalogo(b, {{"CodSetor", Setor2}, {"Descricao", "ESCRITORIO"}});
    criaFuncaoCatalogo(b, {{"CodFuncao", Funcao1}, {"Descricao", "OPERADOR"}});
    criaFuncaoCatalogo(b, {{"CodFuncao", Funcao2}, {"Descricao", "AUXILIAR"}});
    insere(b, "RISCOS", {{"CodRisco", Risco6}, {"Descricao", "SEM RISCO"}, {"PPP", "0"}, {"Exposicao", "0"}});
    criaAgenteCatalogo(b, Risco1, {{"CodAgRisco", Agente1}, {"Descricao", "RUIDO"}});
    criaExame(b, {{"CodExame", ExameA}, {"Descricao", "ESPIROMETRIA"}});
    criaExame(b, {{"CodExame", ExameB}, {"Descricao", "ACUIDADE VISUAL"}});

    // Company: sector 1 (function 1: risks 1 and 6; exams 0 and A), sector 2 (function 2: risk 1; exams 0, A, B).
    // Open workplace: sector 1 (function 1: risk 1; exams 0 and B). Closed workplace: sector 1 (exams 0 and A).
    const auto planeja = [&](int posto, int setor, int funcao, std::initializer_list<int> riscos,
                             std::initializer_list<int> exames) {
        const Nivel s{Empresa, posto, setor};
        planejaSetor(b, s);
        insere(b, "STObs", junta(chaveNivel(s, 3), {{"ObsAmbiente", "AMBIENTE"}}));
        PlanejaFuncaoFixture(b, {Empresa, posto, setor, funcao}, riscos, exames);
        planejaMedida(b, s, 2, "3");
    };
    planeja(0, Setor1, Funcao1, {Risco1, Risco6}, {0, ExameA});
    planeja(0, Setor2, Funcao2, {Risco1}, {0, ExameA, ExameB});
    planeja(PostoAberto, Setor1, Funcao1, {Risco1}, {0, ExameB});
    planeja(PostoFechado, Setor1, Funcao1, {Risco1}, {0, ExameA});
    cobreExame(b, Empresa, ExameA);
    cobreExame(b, Empresa, ExameB);

    criaFuncionario(b, Empresa, {{"Nome", "JOAO"}, {"CodSetor", Setor1}, {"CodFuncao", Funcao1}});
    for (int posto : {PostoAberto, PostoFechado})
        insere(b, "FuncPos", {{"CodCli", Empresa}, {"CodFunc", 1}, {"CodPosto", 0}, {"CodSetor", Setor1},
                              {"CodFuncao", Funcao1}, {"DtaInicio", QDate(2024, 1, 1)}, {"CodPostoSub", posto}, {"CodSetorSub", Setor1},
                              {"CodFuncaoSub", Funcao1}, {"DtaInicioSub", QDate(2025, 1, 1)}, {"PPP", "0"}});
}

// The company's safety engineer: an engineering supplier with its engineer, named on the company as the
// PPRA's engineer, and an open period of him starting on the survey date. Enough for the company form's
// "Data do PPRA", which asks for the engineer first.
inline void PreencheEngenheiro(db::Database& b) {
    using namespace construtores;
    insere(b, "FORNECED", {{"CodFor", 10}, {"Nome", "ENGENHARIA SA"}, {"Eng", "0"}});
    insere(b, "Engenh", {{"CodFor", 10}, {"CodEngenh", 1}, {"Nome", "JOAO ENGENHEIRO"}});
    insere(b, "CliEngen", {{"CodCli", Empresa}, {"CodEngenh", 1}, {"DtaInicio", QDate(2026, 1, 5)}});
    b.exec(QStringLiteral("UPDATE CLIENTES SET CodEngPPRA = ? WHERE CodCli = ?"), {1, Empresa});
}

}  // namespace planejamento_teste

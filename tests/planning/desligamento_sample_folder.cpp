// Fills a data folder (made by a first start of the program) for walking, with two copies of the program, an
// engineer's agent removal against a clerk's dismissal and its undo: the planning tests' company (planning_sample_folder)
// and, in its sector 1 (PRODUCAO), five more functions, each with RUIDO planned (surveyed on 01/06/2025, measured at
// 80 dB(A)) and two employees in it since 2024, their registers complete so that the employee form saves.
#include <QDate>
#include <QVariant>

#include <tuple>
#include <utility>

#include "CatalogosRiscoFixture.h"
#include "PastaAmostra.h"
#include "PlanejamentoDados.h"
#include "PlanejamentoFontesCopia.h"
#include "PlanejamentoFuncionarios.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
    return PreenchePastaAmostra(argc, argv, [](common::Sessao& sessao) {
        using namespace planejamento_teste;
        using namespace construtores;
        db::Database& b = sessao.Banco();
        PreencheEmpresa(b);
        PreencheEngenheiro(b);
        PreencheCatalogosRisco(b);
        PreencheEmpresaBeta(b);
        PreencheModeloSolda(b);
        PreencheFuncionariosMudanca(b);
        // The PPP names the functions by the register and states RUIDO's intensity with its unit.
        b.exec(QStringLiteral("UPDATE CLIENTES SET PPP = '0', DtaInicioPPP = '0', DscFuncaoPPP = '1'"));
        insere(b, "Unidades", {{"CodUnid", 1}, {"Descricao", "dB(A)"}, {"TipoUnidade", "0"}});
        b.exec(QStringLiteral("UPDATE AGRISCOS SET TipoLimite = '0', CodUnid = 1 WHERE CodRisco = ? AND CodAgRisco = ?"),
               {Risco1, Agente1});
        b.exec(QStringLiteral("UPDATE RISCOS SET PPP = '0'"));
        const std::tuple<int, const char*, const char*, const char*, QDate> funcoes[] = {
            {10, "SOLDADOR", "ANTONIO SOLDADOR", "BEATRIZ SOLDADORA", QDate(2024, 2, 1)},
            {11, "PINTOR", "CLAUDIO PINTOR", "DANIELA PINTORA", QDate(2024, 3, 1)},
            {12, "MECANICO", "EDUARDO MECANICO", "FERNANDA MECANICA", QDate(2024, 4, 1)},
            {13, "ELETRICISTA", "GUSTAVO ELETRICISTA", "HELENA ELETRICISTA", QDate(2024, 5, 1)},
            {14, "MONTADOR", "IVAN MONTADOR", "JULIA MONTADORA", QDate(2024, 6, 1)},
        };
        int codFunc = 20;
        for (const auto& [funcao, descricao, um, outro, inicio] : funcoes) {
            criaFuncaoCatalogo(b, {{"CodFuncao", funcao}, {"Descricao", descricao}});
            PlanejaFuncaoFixture(b, {Empresa, 0, Setor1, funcao}, {Risco1}, {0});
            for (const char* nome : {um, outro}) {
                ++codFunc;
                criaFuncionario(b, Empresa,
                                {{"CodFunc", codFunc}, {"Nome", nome}, {"NroRG", QString::number(9000 + codFunc)},
                                 {"DtaNasc", QDate(1985, 4, 12)}, {"Sexo", "0"}, {"DtaAdm", inicio}, {"DtaInicio", inicio},
                                 {"CodSetor", Setor1}, {"CodFuncao", funcao}, {"Cobrar", "0"}});
                insere(b, "FuncAd", {{"CodCli", Empresa}, {"CodFunc", codFunc}, {"Deficiencia", "0"}});
                // Taking the planning's CBO and activities, as the program makes an occupation.
                insere(b, "FuncSTFC", {{"CodCli", Empresa}, {"CodFunc", codFunc}, {"CodPosto", 0}, {"CodSetor", Setor1},
                                       {"CodFuncao", funcao}, {"DtaInicio", inicio}, {"PreenchCBO", "1"}});
            }
        }
        b.exec(QStringLiteral("UPDATE AGRISCOP SET DtaInicio = ?, CodTec = 1, Intensidade1 = 80"), {QDate(2025, 6, 1)});
        for (const auto& [campo, tabela] : {std::pair{"CodCli", "CLIENTES"}, std::pair{"CodFunc", "FUNCIONA"},
                                            std::pair{"CodSetor", "SETORES"}, std::pair{"CodFuncao", "FUNCOES"}})
            b.exec(QStringLiteral("UPDATE NroSeq SET Codigo = (SELECT MAX(%1) FROM %2) WHERE Campo = ?").arg(campo, tabela),
                   {QString::fromLatin1(campo)});
    });
}

#pragma once

// A large occupational planning for the planning benchmarks: company 1 and its workplace 1 holding
// `setores` sectors of `funcoes` functions, each function one risk of `agentes` agents. Per agent a
// generating source, a propagation medium, a penetration route, an EPI and a measure with its text; per
// function three exams and a measure with its text; per sector its notes and a measure with its text. With
// 200 x 20 x 10 about 320,000 rows. Written in one transaction of the company's connection.
#include <QDate>
#include <QStringList>
#include <QVariantList>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace planning_bench {

struct Tamanho {
    int setores = 200;
    int funcoes = 20;
    int agentes = 10;
};

constexpr int Empresa = 1, Posto = 1, Risco = 1;

inline int PreenchePlanejamento(db::Database& b, db::Connection& conexao, const Tamanho& t) {
    conexao.StartTransaction();
    const db::TxId tx = conexao.transaction();
    int linhas = 0;
    const auto linha = [&](const char* tabela, const QStringList& campos, const QVariantList& valores) {
        b.insertRow(QString::fromLatin1(tabela), campos, valores, tx);
        ++linhas;
    };
    linha("CLIENTES", {"CodCli", "Nome", "Status", "PPP"}, {Empresa, "ACME", "0", "1"});
    linha("CliAdAdm", {"CodCli", "PlanejOcup", "PlanejOcupBloq"}, {Empresa, "0", "1"});
    linha("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PPP", "PlanejOcup", "PlanejOcupBloq"},
          {Empresa, Posto, "FILIAL", "1", "1", "0", "1"});
    const QStringList setor{"CodCli", "CodPosto", "CodSetor"};
    const QStringList funcao = setor + QStringList{"CodFuncao"};
    const QStringList risco = funcao + QStringList{"CodRisco"};
    const QStringList agente = risco + QStringList{"CodAgRisco"};
    const QStringList medida = agente + QStringList{"CodAcoesMet"};
    for (int s = 1; s <= t.setores; ++s) {
        const QVariantList ks{Empresa, Posto, s};
        linha("SETORTRA", setor + QStringList{"Ordem", "Status"}, ks + QVariantList{s, "0"});
        linha("STObs", setor + QStringList{"ObsAmbiente"}, ks + QVariantList{"AMBIENTE"});
        linha("CLIACMET", medida + QStringList{"TipoAcoesMet"}, ks + QVariantList{0, 0, 0, 1, "3"});
        linha("CliAcObs", medida + QStringList{"Obs"}, ks + QVariantList{0, 0, 0, 1, "MEDIDA"});
        for (int f = 1; f <= t.funcoes; ++f) {
            const QVariantList kf = ks + QVariantList{f};
            linha("FUNCAOST", funcao + QStringList{"Status"}, kf + QVariantList{"0"});
            linha("TRISCOP", risco + QStringList{"Status"}, kf + QVariantList{Risco, "0"});
            linha("CLIACMET", medida + QStringList{"TipoAcoesMet"}, kf + QVariantList{0, 0, 2, "2"});
            linha("CliAcObs", medida + QStringList{"Obs"}, kf + QVariantList{0, 0, 2, "MEDIDA"});
            for (int e = 0; e < 3; ++e)
                linha("PEREXAMP", funcao + QStringList{"CodExame", "RepInterMeses"}, kf + QVariantList{e, 12});
            for (int a = 1; a <= t.agentes; ++a) {
                const QVariantList ka = kf + QVariantList{Risco, a};
                linha("AGRISCOP", agente + QStringList{"DtaInicio", "Status"}, ka + QVariantList{QDate(2026, 1, 10), "0"});
                linha("CLIFONTG", agente + QStringList{"CodFontGera"}, ka + QVariantList{1});
                linha("CLIMEIOP", agente + QStringList{"CodMeioProp"}, ka + QVariantList{1});
                linha("CLIVIAPE", agente + QStringList{"CodViaPenet"}, ka + QVariantList{1});
                linha("EPIAG", agente + QStringList{"CodEPI", "EficazEPI"}, ka + QVariantList{1, "0"});
                linha("CLIACMET", medida + QStringList{"TipoAcoesMet"}, ka + QVariantList{3, "0"});
                linha("CliAcObs", medida + QStringList{"Obs"}, ka + QVariantList{3, "MEDIDA"});
            }
        }
    }
    conexao.Commit();
    return linhas;
}

}  // namespace planning_bench

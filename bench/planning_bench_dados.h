#pragma once

// A large occupational planning for the planning benchmarks: company 1 and its workplace 1 holding
// `setores` sectors of `funcoes` functions, each function one risk of `agentes` agents. Per agent a
// generating source, a propagation medium, a penetration route, an EPI and a measure with its text; per
// function three exams and a measure with its text; per sector its notes and a measure with its text. With
// 200 x 20 x 10 about 310,000 rows a workplace. Each table is filled by one INSERT ... SELECT over counters a recursive
// CTE generates (both engines run it), in one transaction of the company's connection: row by row, a
// server would take minutes.
#include <QString>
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

// Workplace `posto` of company 1 and its planning; the rows it wrote.
inline int PreenchePosto(db::Database& b, db::Connection& conexao, const Tamanho& t, int posto) {
    conexao.StartTransaction();
    const db::TxId tx = conexao.transaction();
    b.insertRow(QStringLiteral("PostoTra"), {"CodCli", "CodPosto", "Nome", "Status", "PPP", "PlanejOcup", "PlanejOcupBloq"},
                {Empresa, posto, QStringLiteral("FILIAL %1").arg(posto), "1", "1", "0", "1"}, tx);

    // Counters: s sectors, f functions, a agents, e the three exams; bound, the three sizes, then the company
    // and the workplace that open every row. The functions' one risk is written as 1.
    static_assert(Risco == 1);
    const QString series = QStringLiteral(
        "WITH RECURSIVE s(cs) AS (SELECT 1 UNION ALL SELECT cs + 1 FROM s WHERE cs < ?), "
        "f(cf) AS (SELECT 1 UNION ALL SELECT cf + 1 FROM f WHERE cf < ?), "
        "a(ca) AS (SELECT 1 UNION ALL SELECT ca + 1 FROM a WHERE ca < ?), "
        "e(ce) AS (SELECT 0 UNION ALL SELECT ce + 1 FROM e WHERE ce < 2) ");
    const auto conjunto = [&](const char* tabela, const char* campos, const char* valores, const char* origem) {
        b.exec(series + QStringLiteral("INSERT INTO %1 (CodCli, CodPosto, CodSetor%2) SELECT ?, ?, cs%3 FROM %4")
                                      .arg(QString::fromLatin1(tabela), QString::fromLatin1(campos),
                                           QString::fromLatin1(valores), QString::fromLatin1(origem)),
                         {t.setores, t.funcoes, t.agentes, Empresa, posto}, tx);
    };
    const char* const medida = ", CodFuncao, CodRisco, CodAgRisco, CodAcoesMet, TipoAcoesMet";
    const char* const textoMedida = ", CodFuncao, CodRisco, CodAgRisco, CodAcoesMet, Obs";
    // Per sector.
    conjunto("SETORTRA", ", Ordem, Status", ", cs, '0'", "s");
    conjunto("STObs", ", ObsAmbiente", ", 'AMBIENTE'", "s");
    conjunto("CLIACMET", medida, ", 0, 0, 0, 1, '3'", "s");
    conjunto("CliAcObs", textoMedida, ", 0, 0, 0, 1, 'MEDIDA'", "s");
    // Per function (its one risk).
    conjunto("FUNCAOST", ", CodFuncao, Status", ", cf, '0'", "s, f");
    conjunto("TRISCOP", ", CodFuncao, CodRisco, Status", ", cf, 1, '0'", "s, f");
    conjunto("CLIACMET", medida, ", cf, 0, 0, 2, '2'", "s, f");
    conjunto("CliAcObs", textoMedida, ", cf, 0, 0, 2, 'MEDIDA'", "s, f");
    conjunto("PEREXAMP", ", CodFuncao, CodExame, RepInterMeses", ", cf, ce, 12", "s, f, e");
    // Per agent.
    conjunto("AGRISCOP", ", CodFuncao, CodRisco, CodAgRisco, DtaInicio, Status", ", cf, 1, ca, '2026-01-10', '0'",
             "s, f, a");
    conjunto("CLIFONTG", ", CodFuncao, CodRisco, CodAgRisco, CodFontGera", ", cf, 1, ca, 1", "s, f, a");
    conjunto("CLIMEIOP", ", CodFuncao, CodRisco, CodAgRisco, CodMeioProp", ", cf, 1, ca, 1", "s, f, a");
    conjunto("CLIVIAPE", ", CodFuncao, CodRisco, CodAgRisco, CodViaPenet", ", cf, 1, ca, 1", "s, f, a");
    conjunto("EPIAG", ", CodFuncao, CodRisco, CodAgRisco, CodEPI, EficazEPI", ", cf, 1, ca, 1, '0'", "s, f, a");
    conjunto("CLIACMET", medida, ", cf, 1, ca, 3, '0'", "s, f, a");
    conjunto("CliAcObs", textoMedida, ", cf, 1, ca, 3, 'MEDIDA'", "s, f, a");
    conexao.Commit();
    // Counted, not summed from the statements: the server reports no rows for a statement opening with WITH.
    return 1 + t.setores * (4 + t.funcoes * (4 + 3 + t.agentes * 7));
}

// Company 1 and its workplace 1 with the planning; the rows it wrote.
inline int PreenchePlanejamento(db::Database& b, db::Connection& conexao, const Tamanho& t) {
    b.insertRow(QStringLiteral("CLIENTES"), {"CodCli", "Nome", "Status", "PPP"}, {Empresa, "ACME", "0", "1"});
    b.insertRow(QStringLiteral("CliAdAdm"), {"CodCli", "PlanejOcup", "PlanejOcupBloq"}, {Empresa, "0", "1"});
    return 2 + PreenchePosto(b, conexao, t, Posto);
}

}  // namespace planning_bench

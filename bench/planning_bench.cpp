// Deleting planning levels over a planning of 200 sectors x 20 functions x 10 agents (about 310,000 rows, in a
// workplace): one sector, as the wizard deletes it (bound statements through the session, to a mark in the
// company's transaction), and the whole workplace, as the register procedure deletes it. Each printed beside
// the same bound DELETEs run plain in one journalled transaction on the same folder, and the goal: within 2x.
// The workplace's delete is then cancelled (the company's transaction rolled back, as the wizard's "C&ancela"
// does, and the company's and workplaces' rows read again), printed beside the delete itself, with the same goal;
// every table the delete reached must come back whole. The last line names the goals missed; the exit status is
// non-zero on a missed goal or work left undone.
// Before them: one sector of that planning (20 functions x 10 agents) copied by the assistant's copy into another
// company's head office, beside the same INSERT ... SELECT statements (one per table) run plain in one journalled
// transaction (three rounds taking turns, the best of each side); and 1,000 employees sub-located in one of its
// functions, each with 10 PPP agents and an EPI of each, moved with their history to another sector, beside the
// same rows re-keyed plain. Goals within 2x.
// Two workplaces hold the same planning: the program deletes in the first, the plain statements in the second,
// so neither waits for the other's rows to come back. On the embedded engine by default; with
// VESK_TEST_PGHOST/PORT/USER set, on that server.
//
//   [VESK_BENCH_SETORES=n] planning_bench
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/CadastroAcao.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "planning/regras/CopiaNiveis.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/MudancaFuncao.h"
#include "planning_bench_dados.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

constexpr double Meta = 2.0;
constexpr int Plano = 2;  // the workplace the plain statements delete in

class SemCaixas : public ui::Messages {
public:
    void info(const QString&, const QString& text) override { std::fprintf(stderr, "box: %s\n", qPrintable(text)); }
    bool question(const QString&, const QString&) override { return true; }
    void error(const QString&, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

double ms(const std::function<void()>& trabalho) {
    const auto t0 = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The statements the plain side runs: the level's tables in the wizard's (or the register's) order, bound.
void plano(db::Database& b, db::TxId tx, const QStringList& tabelas, const QString& onde, const QVariantList& chave) {
    for (const QString& t : tabelas)
        b.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, onde), chave, tx);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    planning_bench::Tamanho tamanho;
    if (qEnvironmentVariableIntValue("VESK_BENCH_SETORES") > 0)
        tamanho.setores = qEnvironmentVariableIntValue("VESK_BENCH_SETORES");
    QTemporaryDir dir;
    for (const char* sub : {"program", "data", "docs"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    SemCaixas caixas;
    ui::Context context{caixas, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders{dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
    auto sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
    common::Sessao& s = *sessao;
    db::Database& b = s.Banco();
    db::Connection& v2 = s.DBConecDBVesk2;
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"}, {1, "SUPER", "SUPER", "S", "N"});
    s.TbUsuarioConect.Open();
    s.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    int linhas = 0;
    const double preenche = ms([&] {
        linhas = planning_bench::PreenchePlanejamento(b, v2, tamanho);
        planning_bench::PreenchePosto(b, v2, tamanho, Plano);
    });
    std::printf("%s engine, two workplaces of %d rows (%d sectors x %d functions x %d agents), filled in %.0f ms\n",
                qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST") ? "embedded" : "server", linhas, tamanho.setores,
                tamanho.funcoes, tamanho.agentes, preenche);

    bool falhou = false;
    const auto linhaFigura = [&falhou](const char* oque, double programa, double plano, const char* comoPlano) {
        const double razao = programa / plano;
        falhou = falhou || razao > Meta;
        std::printf("%-22s %9.0f ms   %s %9.0f ms   ratio %5.2f   goal <= %.1fx: %s\n", oque, programa, comoPlano, plano, razao, Meta,
                    razao <= Meta ? "met" : "MISSED");
    };

    // The assistant's copy of sector 1 into a company's head office; plain, the same rows into another company's.
    // Three rounds, each side into companies of its own (2, 4, 6 and 3, 5, 7), taking turns, the best of each kept:
    // on a busy machine one round alone tells more about the neighbours than about the copy.
    constexpr int Rodadas = 3;
    for (int c = 2; c < 2 + 2 * Rodadas; ++c)
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "PPP"}, {c, QStringLiteral("DESTINO %1").arg(c), "0", "1"});
    planning::OpcoesCopia opcoes;
    opcoes.QtdeFunc = opcoes.Avaliacoes = opcoes.Equipamento = true;
    const planning::SetorDeOrigem origem{planning_bench::Empresa, planning_bench::Posto, 1};
    const auto copiaNoPrograma = [&](int destino) {
        v2.StartTransaction();
        planning::CopiaNiveis copia(s, planning::RegrasAssistente(destino, 0, QStringLiteral("0"), origem, QDate(2026, 2, 1), opcoes),
                                    [](int) { return 0; });
        b.exec(QStringLiteral("INSERT INTO SETORTRA (CodCli,CodPosto,CodSetor,Ordem,AnoPPRA,Status,PPRA,ImprPCMSO,ImprObs,Convocacao) "
                              "VALUES (?,0,1,1,'2026','0','0','0','0','0')"),
               {destino}, v2.transaction());
        planning::CopiaSetorPlanej(copia, origem, 1);
        v2.Commit();
    };
    const auto copiaPlana = [&](int destino) {
        v2.StartTransaction();
        const struct {
            const char* tabela;
            const char* colunas;
        } tabelas[] = {
            {"SETORTRA", "CodSetor,Ordem,AnoPPRA,Status,PPRA,ImprPCMSO,ImprObs,Convocacao"},
            {"STObs", "CodSetor,ObsAmbiente,ObsMedica"},
            {"FUNCAOST", "CodSetor,CodFuncao,CodSetorReg,CodFuncaoReg,CodCBO,PPRA,QtdeFunc,AtividadePPRA,TempoExposicao,ImprPCMSO,Convocacao,Status"},
            {"STFCObs", "CodSetor,CodFuncao,AtividadeCBO,AtividadePPRA"},
            {"PEREXAMP", "CodSetor,CodFuncao,CodExame,TConvocacao,LimInfIdade,RepLimInfMeses,LimInterIdade,RepInterMeses,LimSupIdade,"
                         "RepSupMeses,LimTempFuncao,RepLimInfTempFuncaoM,RepLimSupTempFuncaoM,RepAposAdmissao,Admissional,Demissional,"
                         "MudFuncao,Periodico,RetTrabalho,ValidExD,ValidadeExD,TipoValidadeExD,PPP,ImprPCMSO,DtaCad"},
            {"TRISCOP", "CodSetor,CodFuncao,CodRisco,PPRA,ImprPCMSO,ASO,Status"},
            {"AGRISCOP", "CodSetor,CodFuncao,CodRisco,CodAgRisco,DtaInicio,Intensidade1,Intensidade2,CodTec,CodEquipamento,TipoMedicao,"
                         "TipoExposicao,TempoExposicao,GrauRisco,EficazEPC,Nocivo,PPRA,ImprPCMSO,ASO,Status"},
            {"CLIFONTG", "CodSetor,CodFuncao,CodRisco,CodAgRisco,CodFontGera"},
            {"CLIMEIOP", "CodSetor,CodFuncao,CodRisco,CodAgRisco,CodMeioProp"},
            {"CLIVIAPE", "CodSetor,CodFuncao,CodRisco,CodAgRisco,CodViaPenet"},
            {"CLIACMET", "CodSetor,CodFuncao,CodRisco,CodAgRisco,CodAcoesMet,TipoAcoesMet,Prioridade,CodAcoesEmp,Cronograma,DtaCad,CodUsuario"},
            {"CliAcObs", "CodSetor,CodFuncao,CodRisco,CodAgRisco,CodAcoesMet,Obs"},
        };
        for (const auto& t : tabelas)
            b.exec(QStringLiteral("INSERT INTO %1 (CodCli,CodPosto,%2) SELECT ?,?,%2 FROM %1 WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ?")
                       .arg(QString::fromLatin1(t.tabela), QString::fromLatin1(t.colunas)),
                   {destino, 0, planning_bench::Empresa, planning_bench::Posto, 1}, v2.transaction());
        v2.Commit();
    };
    double copiaPrograma = 0, copiaPlano = 0;
    for (int r = 0; r < Rodadas; ++r) {
        const double programa = ms([&] { copiaNoPrograma(2 + 2 * r); });
        const double plano = ms([&] { copiaPlana(3 + 2 * r); });
        copiaPrograma = r == 0 ? programa : std::min(copiaPrograma, programa);
        copiaPlano = r == 0 ? plano : std::min(copiaPlano, plano);
        std::printf("  copy round %d: %.0f ms, plain %.0f ms\n", r + 1, programa, plano);
    }
    const int copiados = b.select(QStringLiteral("SELECT count(*) FROM AGRISCOP WHERE CodCli = 2")).rows.first().first().toInt();

    // 1,000 employees sub-located in function 1 of sector 1 since 2025, each with 10 PPP agents and an EPI of each,
    // moved without ending their stay to sector 2; plain, the same rows re-keyed back by their keys.
    constexpr int Funcionarios = 1000;
    {
        v2.StartTransaction();
        const QString serie = QStringLiteral("WITH RECURSIVE n(c) AS (SELECT 1 UNION ALL SELECT c + 1 FROM n WHERE c < ?), "
                                             "g(a) AS (SELECT 1 UNION ALL SELECT a + 1 FROM g WHERE a < 10) ");
        const QVariantList k{Funcionarios, planning_bench::Empresa, planning_bench::Posto};
        b.exec(serie + QStringLiteral("INSERT INTO FUNCIONA (CodCli,CodFunc,Nome,Status,Vinculo,CodSetor,CodFuncao) SELECT ?, c, 'FUNC', '0', '0', 1, 1 FROM n"),
               {Funcionarios, planning_bench::Empresa}, v2.transaction());
        b.exec(serie + QStringLiteral("INSERT INTO FuncPos (CodCli,CodFunc,CodPosto,CodSetor,CodFuncao,DtaInicio,CodPostoSub,CodSetorSub,"
                                      "CodFuncaoSub,DtaInicioSub,PPP) SELECT ?, c, 0, 1, 1, '2024-01-01', ?, 1, 1, '2025-01-01', '0' FROM n"),
               k, v2.transaction());
        b.exec(serie + QStringLiteral("INSERT INTO HFUNSTFC (CodCli,CodFunc,CodPosto,CodSetor,CodFuncao,DtaInicio,CodRisco,CodAgRisco,"
                                      "DtaInicioAg) SELECT ?, c, ?, 1, 1, '2025-01-01', 1, a, '2025-01-01' FROM n, g"),
               k, v2.transaction());
        b.exec(serie + QStringLiteral("INSERT INTO HEPIAG (CodCli,CodFunc,CodPosto,CodSetor,CodFuncao,DtaInicio,CodRisco,CodAgRisco,"
                                      "DtaInicioAg,DtaFinal,CodEPI) SELECT ?, c, ?, 1, 1, '2025-01-01', 1, a, '2025-01-01', '2025-12-31', 1 "
                                      "FROM n, g"),
               k, v2.transaction());
        v2.Commit();
    }
    const double mudaPrograma = ms([&] {
        v2.StartTransaction();
        planning::MudancaFuncao m(s, planning_bench::Empresa, {planning_bench::Posto, 1, 1}, {planning_bench::Posto, 2, 1},
                                  [](const QString&) { return false; });
        m.MoveSublocacoes();
        v2.Commit();
    });
    const int movidos = b.select(QStringLiteral("SELECT count(*) FROM HFUNSTFC WHERE CodSetor = 2")).rows.first().first().toInt();
    const double mudaPlano = ms([&] {
        v2.StartTransaction();
        for (const char* t : {"HEPIAG", "HFUNSTFC"})
            b.exec(QStringLiteral("UPDATE %1 SET CodSetor = 1 WHERE CodCli = ? AND CodPosto = ? AND CodSetor = 2 AND CodFuncao = 1")
                       .arg(QString::fromLatin1(t)),
                   {planning_bench::Empresa, planning_bench::Posto}, v2.transaction());
        b.exec(QStringLiteral("UPDATE FUNCPOS SET CodSetorSub = 1 WHERE CodCli = ? AND CodPostoSub = ? AND CodSetorSub = 2 AND CodFuncaoSub = 1 "
                              "AND DtaFinal IS NULL"),
               {planning_bench::Empresa, planning_bench::Posto}, v2.transaction());
        v2.Commit();
    });
    std::printf("(the sector copied: %d agents; the employees moved: %d, with %d history rows)\n", copiados, Funcionarios, movidos);
    linhaFigura("copy a sector", copiaPrograma, copiaPlano, "plain INSERT ... SELECT per table");
    linhaFigura("move the employees", mudaPrograma, mudaPlano, "plain UPDATE per table");

    // One sector, from the middle.
    const planning::ChavePlanejamento setor{planning_bench::Empresa, planning_bench::Posto, tamanho.setores / 2};
    const double setorPrograma = ms([&] {
        v2.StartTransaction();
        common::PassoDesfazivel passo(v2);
        passo.AntesDeGravar();
        planning::ExcluiSetor(s, setor);
        passo.Conclui();
    });
    v2.Commit();
    const QString ondeSetor = QStringLiteral("CodCli = ? AND CodPosto = ? AND CodSetor = ?");
    const double setorPlano = ms([&] {
        v2.StartTransaction();
        const QVariantList k{setor.CodCli, Plano, setor.CodSetor};
        plano(b, v2.transaction(),
              {"STOBS", "SetorTNo", "FuncaoST", "STFCOBS", "FuncaoNo", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP",
               "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET", "CLIACOBS", "PEREXAMP", "SETORTRA"},
              ondeSetor, k);
    });
    v2.Commit();

    // The whole workplace through the register procedure, inside the company's open transaction.
    db::Table& clientes = s.Cadastros().TbClientes;
    db::Table& postos = s.Cadastros().TbPostoTra;
    clientes.Open();
    clientes.Locate(QStringLiteral("CodCli"), {planning_bench::Empresa});
    postos.Open();
    postos.Locate(QStringLiteral("CodPosto"), {planning_bench::Posto});
    // Every table the workplace's delete reaches, in the register's order (the plain side deletes the same).
    const QStringList tabelasDoPosto{"PostoObs", "PosEngRe", "SETORTRA", "STOBS",    "SetorTNo", "FuncaoST", "STFCOBS", "FuncaoNo",
                                     "TRISCOP",  "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg",    "AgConclu", "CLIACMET",
                                     "CLIACOBS", "PlanPPRA", "LtcaSTFC", "CliLaudo", "CobrAd",   "PEREXAMP", "PostoTra"};
    const auto linhasDoPosto = [&] {
        QList<int> n;
        for (const QString& t : tabelasDoPosto)
            n << b.select(QStringLiteral("SELECT count(*) FROM %1 WHERE CodCli = ? AND CodPosto = ?").arg(t),
                          {planning_bench::Empresa, planning_bench::Posto})
                     .rows.first().first().toInt();
        return n;
    };
    const QList<int> antes = linhasDoPosto();
    const double postoPrograma = ms([&] {
        v2.StartTransaction();
        common::CadastroAcao(s, 81, common::CadastroExcluir);
    });
    const QList<int> sobra = linhasDoPosto();
    // Then cancelled, as the wizard's "C&ancela" rolls the company's transaction back, and timed to what the user
    // waits for: the rollback and the company's and workplaces' rows read again, the workplace current once more.
    const bool emAberto = v2.InTransaction();
    const double postoDesfeito = ms([&] {
        if (v2.InTransaction())
            v2.Rollback();
        clientes.Refresh();
        postos.Refresh();
        postos.Locate(QStringLiteral("CodPosto"), {planning_bench::Posto});
    });
    if (clientes.State() != db::dsBrowse)
        clientes.Cancel();
    const QList<int> voltaram = linhasDoPosto();
    const double postoPlano = ms([&] {
        v2.StartTransaction();
        const QVariantList k{planning_bench::Empresa, Plano};
        plano(b, v2.transaction(), tabelasDoPosto, QStringLiteral("CodCli = ? AND CodPosto = ?"), k);
    });
    v2.Commit();

    linhaFigura("delete a sector", setorPrograma, setorPlano, "plain bound DELETEs");
    linhaFigura("delete the workplace", postoPrograma, postoPlano, "plain bound DELETEs");
    linhaFigura("undo the workplace", postoDesfeito, postoPrograma, "its delete");
    // A figure of work left undone counts for nothing: every table is checked, and the run fails.
    for (int i = 0; i < tabelasDoPosto.size(); ++i) {
        if (sobra.at(i) != 0) {
            std::printf("the workplace's delete left %d rows in %s\n", sobra.at(i), qPrintable(tabelasDoPosto.at(i)));
            falhou = true;
        }
        if (voltaram.at(i) != antes.at(i)) {
            std::printf("the undo brought back %d of %d rows of %s\n", voltaram.at(i), antes.at(i), qPrintable(tabelasDoPosto.at(i)));
            falhou = true;
        }
    }
    if (!emAberto) {
        std::printf("the workplace's delete left no transaction open to undo\n");
        falhou = true;
    }
    std::printf("goals missed: %s\n", falhou ? "yes" : "none");
    sessao.reset();
    return falhou ? 1 : 0;
}

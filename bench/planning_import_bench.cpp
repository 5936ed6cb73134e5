// The planning import and the sector assistant's copy over the bench planning (200 sectors x 20 functions x 10
// agents at company 1's workplace 1, about 310,000 rows): the workplace's planning imported with every option
// into a new workplace of company 2 by the copy engine, in one transaction of the company's connection, beside
// the same INSERT ... SELECT statements (one per table, keys remapped) run plain in one journalled transaction;
// goal within 2x. Then the assistant's copy of a template of 20 functions x 10 agents (with their exams and
// measures) into a sector of that workplace; goal under 1 s. The load of the machine is printed beside the
// figures. On the embedded engine by default; with VESK_TEST_PGHOST/PORT/USER set, on that server.
//
//   [VESK_BENCH_SETORES=n] planning_import_bench
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/Sessao.h"
#include "SemCaixas.h"
#include "planning/regras/CopiaModeloSetor.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "planning/regras/ListasAssistenteSetor.h"
#include "planning_bench_dados.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"

namespace {

constexpr double MetaImportRazao = 2.0;
constexpr double MetaAssistenteMs = 1000.0;
constexpr int Destino = 2, PostoNovo = 7, SetorModelo = 900;

double msImport(const std::function<void()>& trabalho) {
    const auto t0 = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

QString cargaImport() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QStringLiteral("?");
}

// The plain side: each table's rows of the source place written under the destination's key, one statement each.
void importPlano(db::Database& b, db::TxId tx) {
    const struct {
        const char* tabela;
        const char* colunas;
    } tabelas[] = {
        {"SETORTRA", "CodSetor,Ordem,PPRA,AnoPPRA,ImprPCMSO,ImprObs,Convocacao,Status"},
        {"STObs", "CodSetor,ObsAmbiente,ObsMedica"},
        {"FUNCAOST", "CodSetor,CodFuncao,CodSetorReg,CodFuncaoReg,CodCBO,PPRA,QtdeFunc,AtividadePPRA,TempoExposicao,ImprPCMSO,Convocacao,Status"},
        {"STFCObs", "CodSetor,CodFuncao,AtividadeCBO,AtividadePPRA"},
        {"PEREXAMP", "CodSetor,CodFuncao,CodExame,TConvocacao,LimInfIdade,RepLimInfMeses,LimInterIdade,RepInterMeses,LimSupIdade,RepSupMeses,"
                     "LimTempFuncao,RepLimInfTempFuncaoM,RepLimSupTempFuncaoM,RepAposAdmissao,Admissional,Demissional,MudFuncao,Periodico,"
                     "RetTrabalho,ValidExD,ValidadeExD,TipoValidadeExD,PPP,ImprPCMSO,DtaCad"},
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
        b.exec(QStringLiteral("INSERT INTO %1 (CodCli,CodPosto,%2) SELECT ?,?,%2 FROM %1 WHERE CodCli = ? AND CodPosto = ?")
                   .arg(QString::fromLatin1(t.tabela), QString::fromLatin1(t.colunas)),
               {Destino, PostoNovo + 1, planning_bench::Empresa, planning_bench::Posto}, tx);
}

// A template of 20 functions, its 10 agents of the whole sector each calling for one exam and carrying a measure.
void importModelo(db::Database& b) {
    b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {SetorModelo, "MODELO", "0"});
    for (int f = 1; f <= 20; ++f) {
        b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {1000 + f, QStringLiteral("FUNCAO %1").arg(f), "0"});
        b.insertRow("SetorSet", {"CodSetor", "CodFuncao", "TempoExposicao", "AtividadePPRA"}, {SetorModelo, 1000 + f, "0800", "ATIVIDADE"});
        b.insertRow("FUNMEDCO", {"CodSetor", "CodFuncao", "CodAcoesMet", "Prioridade"}, {SetorModelo, 1000 + f, 2, "A"});
    }
    for (int a = 1; a <= 10; ++a) {
        b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao", "GrauRisco"},
                    {planning_bench::Risco, 1000 + a, QStringLiteral("AGENTE %1").arg(a), "2"});
        b.insertRow("SetorRi", {"CodSetor", "CodRisco", "CodAgRisco"}, {SetorModelo, planning_bench::Risco, 1000 + a});
        b.insertRow("AgRFontG", {"CodRisco", "CodAgRisco", "CodFontGera"}, {planning_bench::Risco, 1000 + a, 1});
        b.insertRow("AGRMEDCO", {"CodRisco", "CodAgRisco", "CodAcoesMet", "GrauRiscoT", "Prioridade"}, {planning_bench::Risco, 1000 + a, 3, "0", "A"});
        b.insertRow("EXAMAGRI", {"CodRisco", "CodAgRisco", "CodExame", "RepInterMeses", "Periodico"}, {planning_bench::Risco, 1000 + a, a, 12, "S"});
    }
    b.insertRow("RisMEDCO", {"CodRisco", "CodAcoesMet", "Prioridade"}, {planning_bench::Risco, 4, "A"});
    b.insertRow("SETMEDCO", {"CodSetor", "CodAcoesMet", "Prioridade"}, {SetorModelo, 5, "A"});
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
    bench::NoBoxes caixas;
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
    const int linhas = planning_bench::PreenchePlanejamento(b, v2, tamanho);
    b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "PPP"}, {Destino, "DESTINO", "0", "1"});
    importModelo(b);
    std::printf("%s engine, planning of %d rows (%d sectors x %d functions x %d agents); load %s\n",
                qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST") ? "embedded" : "server", linhas, tamanho.setores, tamanho.funcoes,
                tamanho.agentes, qPrintable(cargaImport()));

    // The engine: every option ticked, into a new workplace of company 2 (tied where company 2's head office could be).
    planning::RegrasCopia regras =
        planning::RegrasImportacao(Destino, PostoNovo, true, QString(), {planning_bench::Empresa, planning_bench::Posto}, QDate(2026, 2, 1));
    planning::OpcoesCopia& o = regras.Opcoes;
    o.QtdeFunc = o.Avaliacoes = o.Equipamento = true;
    const auto semAcao = [](int) { return 0; };
    const double programa = msImport([&] {
        v2.StartTransaction();
        planning::CopiaNiveis copia(s, regras, semAcao);
        planning::CopiaPlanejamento(copia, {planning_bench::Empresa, planning_bench::Posto});
        v2.Commit();
    });
    const int escritas = b.select(QStringLiteral("SELECT (SELECT count(*) FROM AGRISCOP WHERE CodCli = ?) + (SELECT count(*) FROM CLIACMET "
                                                 "WHERE CodCli = ?)"),
                                  {Destino, Destino})
                             .rows.value(0)
                             .value(0)
                             .toInt();
    const double plano = msImport([&] {
        v2.StartTransaction();
        importPlano(b, v2.transaction());
        v2.Commit();
    });
    const double razao = programa / plano;
    std::printf("import a workplace (%d agents and measures) %9.0f ms   plain INSERT ... SELECT per table %9.0f ms   ratio %5.2f   "
                "goal <= %.1fx: %s\n",
                escritas, programa, plano, razao, MetaImportRazao, razao <= MetaImportRazao ? "met" : "MISSED");

    // The assistant: the template's 20 functions x 10 agents into a sector of the imported workplace.
    planning::ListasAssistenteSetor listas;
    listas.Monta(b, SetorModelo);
    planning::RegrasCopia doModelo;
    doModelo.CodCli = Destino;
    doModelo.CodPosto = PostoNovo;
    doModelo.Inicio = QDate(2026, 2, 1);
    doModelo.Vinculo = planning::VinculoCopia::Mesma;
    doModelo.ExameClinico = true;
    doModelo.Opcoes.CBO = doModelo.Opcoes.DscCBO = false;
    const double assistente = msImport([&] {
        v2.StartTransaction();
        planning::CopiaNiveis copia(s, doModelo, semAcao);
        planning::CopiaModeloSetor(copia, listas, SetorModelo);
        v2.Commit();
    });
    const int agentes =
        b.select(QStringLiteral("SELECT count(*) FROM AGRISCOP WHERE CodCli = ? AND CodSetor = ?"), {Destino, SetorModelo}).rows.value(0).value(0).toInt();
    std::printf("assistant copy of a 20 x 10 template (%d agents) %9.0f ms   goal < %.0f ms: %s\n", agentes, assistente, MetaAssistenteMs,
                assistente < MetaAssistenteMs ? "met" : "MISSED");
    std::printf("load after: %s\n", qPrintable(cargaImport()));
    sessao.reset();
    return 0;
}

// Deleting planning levels over a planning of 200 sectors x 20 functions x 10 agents (about 310,000 rows, in a
// workplace): one sector, as the wizard deletes it (bound statements through the session, to a mark in the
// company's transaction), and the whole workplace, as the register procedure deletes it. Each printed beside
// the same bound DELETEs run plain in one journalled transaction on the same folder, and the goal: within 2x.
// Two workplaces hold the same planning: the program deletes in the first, the plain statements in the second,
// so neither waits for the other's rows to come back. On the embedded engine by default; with
// VESK_TEST_PGHOST/PORT/USER set, on that server.
//
//   [VESK_BENCH_SETORES=n] planning_bench
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/CadastroAcao.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "planning/regras/ExclusaoPlanejamento.h"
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
    s.Cadastros().TbClientes.Open();
    s.Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {planning_bench::Empresa});
    s.Cadastros().TbPostoTra.Open();
    s.Cadastros().TbPostoTra.Locate(QStringLiteral("CodPosto"), {planning_bench::Posto});
    const double postoPrograma = ms([&] {
        v2.StartTransaction();
        common::CadastroAcao(s, 81, common::CadastroExcluir);
    });
    if (v2.InTransaction())
        v2.Commit();
    if (s.Cadastros().TbClientes.State() != db::dsBrowse)
        s.Cadastros().TbClientes.Cancel();
    const int sobra = b.select(QStringLiteral("SELECT count(*) FROM AGRISCOP WHERE CodPosto = ?"), {planning_bench::Posto})
                          .rows.first().first().toInt();
    const double postoPlano = ms([&] {
        v2.StartTransaction();
        const QVariantList k{planning_bench::Empresa, Plano};
        plano(b, v2.transaction(),
              {"PostoObs", "PosEngRe", "SETORTRA", "STOBS", "SetorTNo", "FuncaoST", "STFCOBS", "FuncaoNo", "TRISCOP",
               "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET", "CLIACOBS", "PlanPPRA",
               "LtcaSTFC", "CliLaudo", "CobrAd", "PEREXAMP", "PostoTra"},
              QStringLiteral("CodCli = ? AND CodPosto = ?"), k);
    });
    v2.Commit();

    const auto linhaFigura = [](const char* oque, double programa, double plano) {
        const double razao = programa / plano;
        std::printf("%-22s %9.0f ms   plain bound DELETEs %9.0f ms   ratio %5.2f   goal <= %.1fx: %s\n", oque, programa,
                    plano, razao, Meta, razao <= Meta ? "met" : "MISSED");
    };
    linhaFigura("delete a sector", setorPrograma, setorPlano);
    linhaFigura("delete the workplace", postoPrograma, postoPlano);
    if (sobra != 0)
        std::printf("the workplace's delete left %d agents: its figure does not count\n", sobra);
    sessao.reset();
    return 0;
}

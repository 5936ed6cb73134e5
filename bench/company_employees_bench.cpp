// The company form's "Funcionários" page over a company holding 100,000 of 1,000,000 employees: entering the
// page (the employee table ranged on the company, its columns and order combo, the first page painted), each
// order switch of its combo, and the incremental search while typing a name. Each step runs with the form on
// screen (offscreen platform) and the events that repaint the grid processed, as a user sees it, and each is
// printed beside the same work done the plain way (the statements reading the page shown and the count its
// scroll bar needs, on the same file) and its goal: the browse grid's (the table's work of entering the page
// within 1.5x of the plain statements and under 50 ms; the page as shown, with the form painted, an order
// switch and a keystroke under 50 ms).
//
// On SQLite by default; with VESK_TEST_PGHOST, VESK_TEST_PGPORT and VESK_TEST_PGUSER naming a PostgreSQL
// server the data folder gets its own database there (dropped with the folder), and the figures are the
// server's. The data folder goes with the run.
//
//   company_employees_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ControlesBusca.h"
#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PageControl.h"
#include "programa/ProgramSchema.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "SemCaixas.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

constexpr int Employees = 1000000;
constexpr int Company = 9001;
constexpr int EveryNth = 10;  // every tenth employee belongs to the company: 100,000 of them
constexpr int EmployeesPage = 7;
constexpr double GoalOpenRatio = 1.5;
constexpr double GoalGridMs = 50.0;

using bench::NoBoxes;

struct World {
    QTemporaryDir dir;
    NoBoxes boxes;
    ui::Context context{boxes, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;
    double buildSeconds = 0;

    World() {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        QElapsedTimer t;
        t.start();
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        registers::RegistraFormularios(sessao->Fabricas());
        db::Database& b = sessao->Banco();
        if (servidor())
            preencheNoServidor(b);
        else
            preencheNoSQLite(b);
        b.insertRow(QStringLiteral("Usuarios"), {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                    {1, "SUPER", "SUPERVISOR", "S", "N"});
        b.insertRow(QStringLiteral("CLIENTES"),
                    {"CodCli", "Nome", "Fantasia", "Status", "CodPrestadora", "TipoDocto", "NroDocto"},
                    {Company, "ACME INDUSTRIA LTDA", "ACME", "2", 1, "1", "11222333000181"});
        b.insertRow(QStringLiteral("CliAdAdm"), {"CodCli"}, {Company});
        buildSeconds = t.elapsed() / 1000.0;
        sessao->TbUsuarioConect.Open();
        sessao->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
        sessao->Cadastros().TbClientes.Open();
        sessao->Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {Company});
    }

    static bool servidor() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

    // Names with accents and mixed case so the Portuguese order and search do their work; the number is a
    // permutation of 0..999,999 so names do not follow codes. Statuses vary so every row colour shows.
    static void preencheNoSQLite(db::Database& b) {
        b.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO FUNCIONA (CodCli, CodFunc, Nome, NroRG, Status, Afastado, Cobrar, DtaAdm) "
                   "SELECT CASE WHEN i % %2 = 0 THEN %3 ELSE i % 5000 + 1 END, i, "
                   "(CASE i % 6 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Ávila' WHEN 2 THEN 'joão' WHEN 3 THEN 'MARIA' "
                   "WHEN 4 THEN 'Édson' ELSE 'carlos' END) || ' ' || substr(CAST(10000000 + (i * 617) % 1000000 AS TEXT), 2), "
                   "'RG' || CAST(i AS TEXT), CASE WHEN i % 7 = 0 THEN '1' ELSE '0' END, "
                   "CASE WHEN i % 11 = 0 THEN '0' ELSE '1' END, CASE WHEN i % 13 = 0 THEN '1' ELSE '0' END, "
                   "'2020-01-01' FROM n")
                   .arg(Employees)
                   .arg(EveryNth)
                   .arg(Company));
    }

    // The same rows on the server, written by one plain statement with the table's journal and lock triggers
    // set aside (nothing is journalled outside a transaction and the keys are unique by construction): through
    // the layer every row runs them, and a million rows take longer than the benchmark itself.
    static void preencheNoServidor(db::Database& b) {
        // The folder's own test database, named as the engine names it for VESK_TEST_PGHOST.
        const QString nome =
            QStringLiteral("vt_") +
            QString::fromLatin1(
                QCryptographicHash::hash(QDir::cleanPath(b.folder()).toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
        const QByteArray info = QStringLiteral("host='%1' port=%2 user='%3' dbname='%4'")
                                    .arg(qEnvironmentVariable("VESK_TEST_PGHOST"))
                                    .arg(qEnvironmentVariableIntValue("VESK_TEST_PGPORT"))
                                    .arg(qEnvironmentVariable("VESK_TEST_PGUSER"), nome)
                                    .toUtf8();
        PGconn* c = PQconnectdb(info.constData());
        if (PQstatus(c) != CONNECTION_OK)
            std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(c));
        const auto exec = [c](const QByteArray& sql) {
            PGresult* r = PQexec(c, sql.constData());
            if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
                std::fprintf(stderr, "libpq: %s [%s]\n", PQresultErrorMessage(r), sql.constData());
            PQclear(r);
        };
        exec("ALTER TABLE funciona DISABLE TRIGGER USER");
        exec(QStringLiteral(
                 "INSERT INTO funciona (codcli, codfunc, nome, nrorg, status, afastado, cobrar, dtaadm) "
                 "SELECT CASE WHEN i % %2 = 0 THEN %3 ELSE i % 5000 + 1 END, i, "
                 "(CASE i % 6 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Ávila' WHEN 2 THEN 'joão' WHEN 3 THEN 'MARIA' "
                 "WHEN 4 THEN 'Édson' ELSE 'carlos' END) || ' ' || substr(CAST(10000000 + (i * 617) % 1000000 AS TEXT), 2), "
                 "'RG' || i, CASE WHEN i % 7 = 0 THEN '1' ELSE '0' END, CASE WHEN i % 11 = 0 THEN '0' ELSE '1' END, "
                 "CASE WHEN i % 13 = 0 THEN '1' ELSE '0' END, DATE '2020-01-01' FROM generate_series(1, %1) i")
                 .arg(Employees)
                 .arg(EveryNth)
                 .arg(Company)
                 .toUtf8());
        exec("ALTER TABLE funciona ENABLE TRIGGER USER");
        exec("VACUUM ANALYZE funciona");
        PQfinish(c);
    }
};

World*& worldMade() {
    static World* w = nullptr;
    return w;
}

World& world() {
    World*& w = worldMade();
    if (!w)
        w = new World;
    return *w;
}

// The company form on screen over the company, on its first page.
struct Page {
    std::unique_ptr<registers::TFrmClientes> form;

    Page() {
        World& w = world();
        form = ui::Form::create<registers::TFrmClientes>(w.context, *w.sessao);
        form->resize(1100, 760);
        form->show();
        QApplication::processEvents();
    }
    ~Page() {
        form->hide();
        QApplication::processEvents();
    }
    void enter() {
        form->PageCCliente->SetActivePageIndex(EmployeesPage);
        QApplication::processEvents();
    }
    void leave() {
        form->PageCCliente->SetActivePageIndex(0);
        QApplication::processEvents();
    }
};

// The plain way: one statement reading the page the grid shows, in the order shown, from the row searched.
double plainPage(const QString& ordem, const QVariant& de = {}) {
    db::Database& b = world().sessao->Banco();
    const bool texto = ordem.compare(QLatin1String("Nome"), Qt::CaseInsensitive) == 0;
    const QString col = texto ? ordem + QStringLiteral(" COLLATE PTBR") : ordem;
    QElapsedTimer t;
    t.start();
    const auto r = b.select(QStringLiteral("SELECT * FROM FUNCIONA WHERE CodCli = ?%1 ORDER BY %2 LIMIT 50")
                                .arg(de.isValid() ? QStringLiteral(" AND %1 >= ?").arg(col) : QString(), col),
                            de.isValid() ? QVariantList{Company, de} : QVariantList{Company});
    benchmark::DoNotOptimize(r.rows.size());
    return t.nsecsElapsed() / 1e6;
}

// The plain way of entering the page: its first page and the count a scroll bar needs.
double plainOpen() {
    QElapsedTimer t;
    t.start();
    plainPage(QStringLiteral("Nome"));
    const auto r = world().sessao->Banco().select(QStringLiteral("SELECT count(*) FROM FUNCIONA WHERE CodCli = ?"),
                                                  {Company});
    benchmark::DoNotOptimize(r.rows.size());
    return t.nsecsElapsed() / 1e6;
}

// The fields of the table's current order (named by fields, by index name or the primary key).
QStringList camposDaOrdem(const db::DataSet& tabela) {
    if (!tabela.IndexFieldNames().isEmpty())
        return tabela.IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const db::IndexDef& i : tabela.IndexDefs())
        if (tabela.IndexName().isEmpty() ? i.primary
                                         : (!i.primary && i.name.compare(tabela.IndexName(), Qt::CaseInsensitive) == 0))
            return i.fields;
    return {};
}

void report(benchmark::State& state, double plainMs) { state.counters["plain_ms"] = plainMs; }

// What entering the page asks of the employee table, the widgets aside: ordered and opened on the company,
// refreshed, the row count and row number the grid's scroll bar needs and the first page read.
void EntraPaginaDados(benchmark::State& state) {
    db::Table& funciona = world().sessao->Cadastros().TbFunciona;
    double plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        funciona.Close();
        plain += plainOpen();
        state.ResumeTiming();
        funciona.SetIndexFieldNames(QStringLiteral("CodCli;Nome"));
        funciona.Open();
        funciona.Refresh();
        benchmark::DoNotOptimize(funciona.RecordCount());
        benchmark::DoNotOptimize(funciona.RecNo());
        for (int i = 0; i < 50 && !funciona.Eof(); ++i, funciona.Next())
            benchmark::DoNotOptimize(funciona[QStringLiteral("Nome")].AsString());
    }
    report(state, plain / state.iterations());
}

// Entering the page with the employee table closed, as the first visit of a run.
void EntraPagina(benchmark::State& state) {
    Page p;
    double plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.leave();
        world().sessao->Cadastros().TbFunciona.Close();
        plain += plainOpen();
        state.ResumeTiming();
        p.enter();
    }
    report(state, plain / state.iterations());
}

// Entering the page again, the employee table still open from the visit before.
void VoltaPagina(benchmark::State& state) {
    Page p;
    p.enter();
    double plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.leave();
        plain += plainOpen();
        state.ResumeTiming();
        p.enter();
    }
    report(state, plain / state.iterations());
}

// Each label of the order combo, in turn, from the last row of the order before.
void TrocaOrdem(benchmark::State& state) {
    Page p;
    p.enter();
    registers::TFrmClientes& f = *p.form;
    QStringList rotulos;
    for (int i = 0; i < f.OrdemComboBoxFunc->count(); ++i)
        rotulos << f.OrdemComboBoxFunc->itemText(i);
    db::Table& funciona = world().sessao->Cadastros().TbFunciona;
    double plain = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        funciona.Last();
        QApplication::processEvents();
        const int alvo = i++ % int(rotulos.size());
        state.ResumeTiming();
        f.OrdemComboBoxFunc->setCurrentIndex(alvo);
        f.OrdemComboBoxFuncChange();
        QApplication::processEvents();
        state.PauseTiming();
        QStringList campos = camposDaOrdem(funciona);
        if (campos.size() > 1 && campos.first().compare(QLatin1String("CodCli"), Qt::CaseInsensitive) == 0)
            campos.removeFirst();
        plain += plainPage(campos.value(0, QStringLiteral("CodFunc")));
        state.ResumeTiming();
    }
    state.SetLabel(rotulos.join(QStringLiteral(", ")).toStdString());
    report(state, plain / state.iterations());
}

// A user typing a name letter by letter in the search edit, in name order: each keystroke searches once and
// the grid follows.
void DigitaBusca(benchmark::State& state) {
    Page p;
    p.enter();
    registers::TFrmClientes& f = *p.form;
    f.OrdemComboBoxFunc->setCurrentIndex(f.OrdemComboBoxFunc->findText(QStringLiteral("Nome")));
    f.OrdemComboBoxFuncChange();
    const QString nome = QStringLiteral("MARIA 05");
    double plain = 0;
    int i = 0;
    for (auto _ : state) {
        const QString texto = nome.left(1 + i++ % nome.size());
        f.SearchEditFuncChange(texto);
        QApplication::processEvents();
        state.PauseTiming();
        plain += plainPage(QStringLiteral("Nome"), texto);
        state.ResumeTiming();
    }
    report(state, plain / state.iterations());
}

class Relator : public benchmark::ConsoleReporter {
public:
    struct Figura {
        double ms = -1;
        double plainMs = -1;
    };
    std::map<std::string, Figura> figuras;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            Figura& f = figuras[r.benchmark_name().substr(0, r.benchmark_name().find('/'))];
            f.ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
            const auto c = r.counters.find("plain_ms");
            if (c != r.counters.end())
                f.plainMs = c->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(EntraPaginaDados)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(EntraPagina)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(VoltaPagina)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(TrocaOrdem)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(DigitaBusca)->Unit(benchmark::kMillisecond)->Iterations(80);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool servidor = World::servidor();
    std::fprintf(stderr, "building %d employees on %s...\n", Employees, servidor ? "the server" : "SQLite");
    world();
    std::fprintf(stderr, "built in %.1f s\n", world().buildSeconds);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);

    struct Linha {
        const char* what;
        const char* name;
        double ratioGoal;  // <= 0: none
    };
    const Linha linhas[] = {
        {"enter the page: the table's work", "EntraPaginaDados", GoalOpenRatio},
        {"enter the page as shown (table closed)", "EntraPagina", 0},
        {"enter the page as shown (table open)", "VoltaPagina", 0},
        {"order switch (each label of the combo)", "TrocaOrdem", 0},
        {"search keystroke (name order)", "DigitaBusca", 0},
    };
    std::printf("\n%s, company of %d of %d employees\n", servidor ? "PostgreSQL server" : "SQLite",
                Employees / EveryNth, Employees);
    std::printf("%-40s %11s %11s %8s %20s\n", "work", "page", "plain way", "ratio", "goal");
    std::string missed;
    for (const Linha& l : linhas) {
        const auto it = relator.figuras.find(l.name);
        if (it == relator.figuras.end())
            continue;
        const Relator::Figura& f = it->second;
        const double ratio = f.plainMs > 0 ? f.ms / f.plainMs : 0;
        char goal[64];
        if (l.ratioGoal > 0)
            std::snprintf(goal, sizeof goal, "<= %.1fx, < %.0f ms", l.ratioGoal, GoalGridMs);
        else
            std::snprintf(goal, sizeof goal, "< %.0f ms", GoalGridMs);
        const bool met = f.ms < GoalGridMs && (l.ratioGoal <= 0 || ratio <= l.ratioGoal);
        if (!met)
            missed += std::string(missed.empty() ? "" : "; ") + l.what;
        std::printf("%-40s %8.3f ms %8.3f ms %7.2fx %20s %s\n", l.what, f.ms, f.plainMs, ratio, goal,
                    met ? "met" : "MISSED");
    }
    std::printf("goals missed: %s\n", missed.empty() ? "none" : missed.c_str());
    benchmark::Shutdown();
    // The data folder goes with the run (its database on the server with it).
    if (World* w = worldMade()) {
        w->sessao.reset();
        w->dir.remove();
    }
    return 0;
}

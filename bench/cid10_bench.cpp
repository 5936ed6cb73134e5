// The CID-10 lookup over a 14,000-row classification, as a user meets it: opening the dialog with its grid,
// one keystroke of the incremental search ("Inicial", description order) and one "Parcial" search listing
// every description that contains the text. Each figure is printed beside the same work done the plain way
// (the statement alone on SQLite, no dataset, no grid) and the goal of 50 ms, the grid's goal.
//
//   cid10_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>

#include "../tests/catalogs/CID10Fixture.h"
#include "catalogs/FormulariosCID10.h"
#include "catalogs/UCID10.h"
#include "common/CID10.h"
#include "common/ControlesBusca.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"
#include "programa/ProgramSchema.h"
#include "SemCaixas.h"

namespace {

constexpr double GoalMs = 50.0;

using bench::NoBoxes;

// Holds what every benchmark shares: a temporary folder tree, the NoBoxes message boxes, a clock
// fixed to one instant, and the session built on them. The CID-10 form is registered with that
// session and the table is filled by PreencheCID10.
struct World {
    QTemporaryDir dir;
    NoBoxes boxes;
    ui::Context context{boxes, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;

    // Creates the program, data and docs subfolders before the session is built over them, then
    // registers the lookup form and fills the table, once per process.
    World() {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        catalogs::RegistraFormularioCID10(sessao->Fabricas());
        PreencheCID10(sessao->Banco());
    }
};

// Built on the first call and kept until the process ends, so the 14,000 rows are inserted only
// once. main calls it before any benchmark runs, so the filling never lands inside a timed loop.
World& world() {
    static World* w = new World;
    return *w;
}

// Opens the lookup the way the program does: a form with Tag 1 at a fixed size, shown and made the
// active window. Pending events are then processed, so whatever showing queued has run before the
// caller measures or types.
std::unique_ptr<catalogs::TFrmCID10> abreDialogo() {
    common::Sessao& s = *world().sessao;
    auto form = ui::Form::create<catalogs::TFrmCID10>(s.Contexto(), s);
    form->Tag = 1;
    form->resize(720, 520);
    form->Show();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    return form;
}

// setCurrentIndex alone does not emit activated, which Qt raises only for a user's choice, so the
// signal is emitted by hand to reach the handler the form attaches to it.
void ordemDescricao(catalogs::TFrmCID10& f) {
    const int i = f.ComboBoxOrdem->findText(QString::fromUtf8("Descrição"));
    f.ComboBoxOrdem->setCurrentIndex(i);
    emit f.ComboBoxOrdem->activated(i);
    QApplication::processEvents();
}

// Times only creating and showing the dialog; closing, destroying and the events this causes all
// happen with timing paused.
void Abertura(benchmark::State& state) {
    world();
    for (auto _ : state) {
        auto form = abreDialogo();
        benchmark::DoNotOptimize(form->ComboBoxOrdem->currentText());
        state.PauseTiming();
        form->Close();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The plain way: the first screenful of rows in code order, straight from SQLite.
void AberturaSimples(benchmark::State& state) {
    db::Database& banco = world().sessao->Banco();
    for (auto _ : state)
        benchmark::DoNotOptimize(banco.select(QStringLiteral("SELECT * FROM CID10 ORDER BY CID10 LIMIT 30")));
}

// Each iteration sets a prefix of texto with timing paused, then times one keystroke of the next
// character plus the events it triggers. i cycles through 0..19: for i = 3 the box holds "DOE" and
// 'N' is typed; for i = 0 it is empty and 'D' is typed; for i = 19 the last character '4' is
// typed.
void TeclaInicial(benchmark::State& state) {
    auto form = abreDialogo();
    ordemDescricao(*form);
    const QString texto = QStringLiteral("DOENCA DE TESTE 1234");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form->EditBusca->setText(texto.left(i++ % texto.size()));
        state.ResumeTiming();
        QTest::keyClick(form->EditBusca, texto.at(form->EditBusca->text().size()).toLatin1());
        QApplication::processEvents();
    }
    form->Close();
}

// The plain way: the nearest description, one indexed look-up.
void TeclaSimples(benchmark::State& state) {
    db::Database& banco = world().sessao->Banco();
    for (auto _ : state)
        benchmark::DoNotOptimize(banco.select(QStringLiteral("SELECT * FROM CID10 WHERE DESCR >= ? COLLATE PTBR ORDER "
                                                             "BY DESCR COLLATE PTBR LIMIT 1"),
                                              {QStringLiteral("DOENCA DE TESTE 12")}));
}

// Parcial mode and the text are set once; each iteration times one Return, which runs the search,
// and the events that follow. After the loop the dataset must list 100 rows, or the run is marked
// as failed.
void PesquisaParcial(benchmark::State& state) {
    auto form = abreDialogo();
    ordemDescricao(*form);
    form->RbParcial->click();
    form->EditBusca->setText(QStringLiteral("TESTE 012"));
    form->EditBusca->setFocus();
    for (auto _ : state) {
        QTest::keyClick(form->EditBusca, Qt::Key_Return);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->QryCID10.RecordCount());
    }
    if (form->QryCID10.RecordCount() != 100)
        state.SkipWithError("the search did not list the 100 matching diseases");
    form->Close();
}

// The plain way: the same LIKE statement, all rows read.
void PesquisaSimples(benchmark::State& state) {
    db::Database& banco = world().sessao->Banco();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            banco.select(QStringLiteral("SELECT * FROM CID10 WHERE UPPER(DESCR) LIKE UPPER(?) ORDER BY DESCR COLLATE PTBR"),
                         {QStringLiteral("%TESTE 012%")}));
}

// Console reporter that also keeps each run's real time in ms, keyed by benchmark name, for the
// summary table. GetAdjustedRealTime is in the run's own unit; dividing by that unit's multiplier
// gives seconds and multiplying by 1000 gives ms, so 12.5 in kMillisecond stays 12.5.
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            ms[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(Abertura)->Unit(benchmark::kMillisecond);
BENCHMARK(AberturaSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(TeclaInicial)->Unit(benchmark::kMillisecond);
BENCHMARK(TeclaSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(PesquisaParcial)->Unit(benchmark::kMillisecond);
BENCHMARK(PesquisaSimples)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The offscreen platform is set before QApplication is built, so the dialogs need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    world();
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    // A name that --benchmark_filter left out prints as -1.00 ms instead of a figure.
    auto ms = [&](const char* n) { return relator.ms.count(n) ? relator.ms[n] : -1.0; };
    std::printf("\n%-52s %10s %10s %10s\n", "goal (14,000 diseases)", "measured", "plain way", "limit");
    std::printf("%-52s %7.2f ms %7.2f ms %7.0f ms\n", "open the lookup with its grid", ms("Abertura"),
                ms("AberturaSimples"), GoalMs);
    std::printf("%-52s %7.2f ms %7.2f ms %7.0f ms\n", "one keystroke in \"Inicial\" (description order)",
                ms("TeclaInicial"), ms("TeclaSimples"), GoalMs);
    std::printf("%-52s %7.2f ms %7.2f ms %7.0f ms\n", "a \"Parcial\" search (100 diseases listed)",
                ms("PesquisaParcial"), ms("PesquisaSimples"), GoalMs);
    benchmark::Shutdown();
    return 0;
}

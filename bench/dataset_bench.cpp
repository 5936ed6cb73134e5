// Dataset speed over a table of 1,000,000 rows: opening a browse in index order, jumping to the last row,
// FindNearest and Locate, scrolling pages, Post with its journal and lock, and memory while walking the
// table. Each figure is compared with raw SQLite doing the same reads on the same file; the ratios are
// printed at the end. Apart from the table: filling an indexed memory dataset with 10,000 and 100,000 rows.
//
//   dataset_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"

using namespace db;

namespace {

constexpr int Rows = 1000000;

struct World {
    QTemporaryDir dir;
    Schema schema;
    std::unique_ptr<Database> database;
    Connection* conn = nullptr;
    sqlite3* raw = nullptr;
    double buildSeconds = 0;
};

World& world() {
    static World* w = [] {
        auto* w = new World;
        w->schema.add(TableDef("BIG")
                          .integer("CodCli")
                          .integer("Cod")
                          .text("Nome", 40)
                          .text("Cidade", 30)
                          .money("Vlr")
                          .key({"Cod"})
                          .index("Nome", {"Nome"}, TableDef::CaseInsensitive));
        QElapsedTimer t;
        t.start();
        // VESK_BENCH_DIR keeps the table between runs (for profiling); by default a temporary folder.
        const QString keep = qEnvironmentVariable("VESK_BENCH_DIR");
        w->database = Database::open({keep.isEmpty() ? w->dir.path() : keep, &w->schema, "bench"});
        if (w->database->select("SELECT count(*) FROM BIG").rows[0][0].toInt() != Rows)
        // One statement fills the table: names with accents and mixed case, in scattered order.
        w->database->exec(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
            "INSERT INTO BIG(CodCli, Cod, Nome, Cidade, Vlr) "
            "SELECT x % 1000, x, "
            "  (CASE x % 6 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Ávila' WHEN 2 THEN 'joão' WHEN 3 THEN 'MARIA' "
            "   WHEN 4 THEN 'Édson' ELSE 'carlos' END) || printf(' %07d', (x * 7919) % 1000000), "
            "  'CIDADE ' || x, (x % 10000) / 100.0 FROM c");
        w->buildSeconds = t.elapsed() / 1000.0;
        w->conn = &w->database->connection("ConecDBVesk");
        sqlite3_open_v2(QFile::encodeName(w->database->databaseFile()).constData(), &w->raw, SQLITE_OPEN_READONLY, nullptr);
        return w;
    }();
    return *w;
}

std::unique_ptr<Table> openBig(const QString& index) {
    auto t = std::make_unique<Table>(world().conn);
    t->SetTableName("BIG");
    t->SetIndexName(index);
    t->Open();
    return t;
}

long rssKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// ---- the layer ----------------------------------------------------------------------------------------

void OpenBrowseInIndexOrder(benchmark::State& state) {
    world();
    for (auto _ : state) {
        auto t = openBig("Nome");
        benchmark::DoNotOptimize(t->FieldByName("Nome").AsString());
    }
}

void JumpToLast(benchmark::State& state) {
    auto t = openBig("Nome");
    for (auto _ : state) {
        state.PauseTiming();
        t->First();
        state.ResumeTiming();
        t->Last();
    }
}

void FindNearestOnName(benchmark::State& state) {
    auto t = openBig("Nome");
    int i = 0;
    for (auto _ : state)
        t->FindNearest({QStringLiteral("maria %1").arg((i++ * 104729) % 1000000, 6, 10, QLatin1Char('0'))});
}

void LocateIndexed(benchmark::State& state) {
    auto t = openBig("");
    int i = 1;
    for (auto _ : state) {
        const int x = 1 + (i++ * 7907) % Rows;
        const char* words[] = {"ACAO", "AVILA", "JOAO", "maria", "edson", "Carlos"};
        const QString name = QStringLiteral("%1 %2").arg(words[x % 6]).arg((qint64(x) * 7919) % 1000000, 7, 10, QLatin1Char('0'));
        if (!t->Locate("Nome", {name}, loCaseInsensitive))
            state.SkipWithError("not found");
    }
}

void LocateUnindexed(benchmark::State& state) {
    auto t = openBig("");
    for (auto _ : state)
        if (!t->Locate("Cidade", {QStringLiteral("CIDADE 999999")}))
            state.SkipWithError("not found");
}

void ScrollPages(benchmark::State& state) {
    auto t = openBig("");
    t->MoveBy(500000);
    for (auto _ : state) {
        if (t->RecNo() > Rows - 100) {  // keep every page full: wrap before the end
            state.PauseTiming();
            t->First();
            state.ResumeTiming();
        }
        for (int i = 0; i < 50; ++i) {
            t->Next();
            benchmark::DoNotOptimize(t->FieldByName("Nome").AsString());
        }
    }
}

void PostInTransaction(benchmark::State& state) {
    auto t = openBig("");
    t->FindKey({777});
    world().conn->StartTransaction();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t->Edit();
        t->FieldByName("Cidade").SetAsString(QStringLiteral("POST %1").arg(i++));
        state.ResumeTiming();
        t->Post();
    }
    world().conn->Rollback();
}

void EditAndPostWithoutTransaction(benchmark::State& state) {
    auto t = openBig("");
    t->FindKey({778});
    int i = 0;
    for (auto _ : state) {
        t->Edit();
        t->FieldByName("Cidade").SetAsString(QStringLiteral("EDIT %1").arg(i++));
        t->Post();
    }
}

// Filling a memory dataset that has an index order: each Post puts the row at its place in the order.
// Names arrive scattered, as a copy of rows from another order would bring them.
void FillIndexedMemDataSet(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        MemDataSet ds;
        ds.AddField("Cod", FieldType::Integer);
        ds.AddField("Nome", FieldType::Text, 40);
        ds.AddField("Vlr", FieldType::Money);
        ds.AddIndex("PorNome", "Nome", TableDef::CaseInsensitive);
        ds.SetIndexName("PorNome");
        ds.CreateDataSet();
        for (int i = 0; i < rows; ++i) {
            ds.Append();
            ds.FieldByName("Cod").SetAsInteger(i);
            ds.FieldByName("Nome").SetAsString(QStringLiteral("Conceição %1").arg((qint64(i) * 7919) % rows, 6, 10, QLatin1Char('0')));
            ds.FieldByName("Vlr").SetAsInteger(i % 1000);
            ds.Post();
        }
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}

// ---- raw SQLite on the same file --------------------------------------------------------------------

void RawScanForLocate(benchmark::State& state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(world().raw, "SELECT rowid FROM BIG WHERE Cidade = ?", -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "CIDADE 999999", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// The same 50 rows a page of the browse reads: prepared once per page, as a program would.
void RawPages(benchmark::State& state) {
    qint64 from = 500000;
    for (auto _ : state) {
        if (from > Rows - 100)
            from = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(world().raw,
                           "SELECT rowid, CodCli, Cod, Nome, Cidade, Vlr FROM BIG WHERE Cod > ? ORDER BY Cod, rowid LIMIT 50",
                           -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, from);
        while (sqlite3_step(st) == SQLITE_ROW) {
            from = sqlite3_column_int64(st, 2);
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        sqlite3_finalize(st);
    }
}

// ---- report -------------------------------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
            ms[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = t;
            ms[r.benchmark_name()] = t;  // cases with arguments, by their full names
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(OpenBrowseInIndexOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(JumpToLast)->Unit(benchmark::kMillisecond);
BENCHMARK(FindNearestOnName)->Unit(benchmark::kMillisecond);
BENCHMARK(LocateIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(LocateUnindexed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawScanForLocate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ScrollPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(PostInTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(EditAndPostWithoutTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillIndexedMemDataSet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    world();
    std::printf("table of %d rows built in %.1f s\n", Rows, world().buildSeconds);

    // Memory while walking the table: it must not grow with the rows read.
    long walkedKb = 0;
    {
        auto t = openBig("Nome");
        const long before = rssKb();
        for (int i = 0; i < 200000; ++i)
            t->Next();
        walkedKb = rssKb() - before;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [&](const char* n) { return reporter.ms.count(n) ? reporter.ms[n] : -1.0; };
    std::printf("\n%-44s %10s %10s\n", "goal", "measured", "limit");
    std::printf("%-44s %8.2f ms %7.0f ms\n", "open a browse in index order", ms("OpenBrowseInIndexOrder"), 50.0);
    std::printf("%-44s %8.2f ms %7.0f ms\n", "jump to the last row", ms("JumpToLast"), 50.0);
    std::printf("%-44s %8.2f ms %7.0f ms\n", "FindNearest", ms("FindNearestOnName"), 50.0);
    std::printf("%-44s %8.2f ms %7.0f ms\n", "indexed Locate (case-insensitive)", ms("LocateIndexed"), 50.0);
    std::printf("%-44s %8.2f x  %7.1f x\n", "unindexed Locate / raw SQLite scan",
                ms("LocateUnindexed") / ms("RawScanForLocate"), 1.5);
    std::printf("%-44s %8.2f x  %7.1f x\n", "scroll a 50-row page / raw SQLite 50 rows", ms("ScrollPages") / ms("RawPages"), 1.5);
    std::printf("%-44s %8.3f ms %7.1f ms\n", "Post (journal and lock, in a transaction)", ms("PostInTransaction"), 0.2);
    std::printf("%-44s %8.3f ms %10s\n", "Edit + Post without a transaction", ms("EditAndPostWithoutTransaction"), "-");
    std::printf("%-44s %8ld kB %10s\n", "memory growth after walking 200,000 rows", walkedKb, "flat");
    const double fill = ms("FillIndexedMemDataSet/100000/iterations:1");
    std::printf("%-44s %8.0f ms %10s\n", "fill 100,000 rows into an indexed MemDataSet", fill, "-");
    benchmark::Shutdown();
    return 0;
}

// The dataset layer on a PostgreSQL server over the loopback, over a table of 1,000,000 rows: opening a
// browse in index order, Ctrl+End and a search keystroke with the grid's row number (and a seek with the
// exact RecNo), the grid's size on opening and its scroll bar dragged far, Post with its lock and journal,
// and four workstations drawing 1,000 record numbers each
// through the record-number routine. Every figure is printed beside the same
// work in plain SQL through libpq on the same server (statements prepared once, the same columns converted),
// with the ratio and the goal; the last line names the goals missed.
//
//   scripts/bench-server.sh        (starts a throw-away cluster on 127.0.0.1 and runs this)
//   server_bench [--benchmark_filter=...]   with VESK_BENCH_PGHOST, VESK_BENCH_PGPORT, VESK_BENCH_PGUSER and
//                                           VESK_BENCH_PGDATABASE naming an empty database
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "PeakMemory.h"
#include "QueryWalk.h"
#include "Workstations.h"

using namespace db;

namespace {

constexpr int Rows = 1000000;

Database::Options::Server server() {
    Database::Options::Server s;
    s.host = qEnvironmentVariable("VESK_BENCH_PGHOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariableIntValue("VESK_BENCH_PGPORT");
    s.user = qEnvironmentVariable("VESK_BENCH_PGUSER");
    s.name = qEnvironmentVariable("VESK_BENCH_PGDATABASE", QStringLiteral("vesk_bench"));
    return s;
}

void plainExec(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        std::fprintf(stderr, "libpq: %s [%s]\n", PQresultErrorMessage(r), sql);
    PQclear(r);
}

PGconn* plainConnection() {
    const Database::Options::Server s = server();
    const QByteArray info = QStringLiteral("host='%1' port=%2 user='%3' dbname='%4'").arg(s.host).arg(s.port).arg(s.user, s.name).toUtf8();
    PGconn* c = PQconnectdb(info.constData());
    if (PQstatus(c) != CONNECTION_OK)
        std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(c));
    plainExec(c, "SELECT set_config('vesk.session', 'vs-plainbench', false), set_config('vesk.tx', '0', false)");
    return c;
}

Schema makeSchema() {
    Schema schema;
    schema.add(TableDef("BIG")
                   .integer("CodCli")
                   .integer("Cod")
                   .text("Nome", 40)
                   .text("Cidade", 30)
                   .money("Vlr")
                   .key({"Cod"})
                   .index("Nome", {"Nome"}, TableDef::CaseInsensitive));
    schema.add(TableDef("NroSeq").text("Campo", 20).integer("Codigo").key({"Campo"}));
    return schema;
}

// A session of its own on the benchmark's database (a process standing for a workstation), its folder `dir`.
std::unique_ptr<Database> openSession(const QTemporaryDir& dir, const Schema& schema, const char* label) {
    Database::Options o{dir.path(), &schema, QString::fromLatin1(label)};
    o.server = server();
    return Database::open(o);
}

struct World {
    QTemporaryDir dir;
    Schema schema = makeSchema();
    std::unique_ptr<Database> database;
    Connection* conn = nullptr;
    PGconn* plain = nullptr;
    double buildSeconds = 0;
};

World& world() {
    static World* w = [] {
        auto* w = new World;
        QElapsedTimer t;
        t.start();
        Database::Options o{w->dir.path(), &w->schema, "bench"};
        o.server = server();
        w->database = Database::open(o);
        w->plain = plainConnection();
        if (w->database->select("SELECT count(*) FROM BIG").rows[0][0].toInt() != Rows) {
            // Filled in one server statement with the table's own triggers set aside (nothing is journalled
            // outside a transaction, and the keys are unique by construction).
            plainExec(w->plain, "ALTER TABLE big DISABLE TRIGGER USER");
            plainExec(w->plain,
                      "INSERT INTO big(codcli, cod, nome, cidade, vlr) SELECT x % 1000, x, "
                      "(CASE x % 6 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Ávila' WHEN 2 THEN 'joão' WHEN 3 THEN 'MARIA' "
                      "WHEN 4 THEN 'Édson' ELSE 'carlos' END) || ' ' || lpad(((x::bigint * 7919) % 1000000)::text, 7, '0'), "
                      "'CIDADE ' || x, (x % 10000) / 100.0 FROM generate_series(1, 1000000) x");
            plainExec(w->plain, "ALTER TABLE big ENABLE TRIGGER USER");
            plainExec(w->plain, "INSERT INTO nroseq(campo, codigo) VALUES('CodCli', 0)");
            plainExec(w->plain, "VACUUM ANALYZE");
            // The fill's dirty pages are written now, not by the checkpointer spreading them over the first
            // minutes of the figures (it would slow whichever side runs first).
            plainExec(w->plain, "CHECKPOINT");
        }
        w->buildSeconds = t.elapsed() / 1000.0;
        w->conn = &w->database->connection("ConecDBVesk");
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

QString existingName(int i) {
    const int x = 1 + int((qint64(i) * 7907) % Rows);
    const char* words[] = {"ACAO", "AVILA", "JOAO", "maria", "edson", "Carlos"};
    return QStringLiteral("%1 %2").arg(QLatin1String(words[x % 6])).arg((qint64(x) * 7919) % 1000000, 7, 10, QLatin1Char('0'));
}

// A statement prepared once on the plain connection; rows converted as the layer does (texts to QString).
class Prepared {
public:
    Prepared(PGconn* c, const char* name, const QByteArray& sql, int params) : c_(c), name_(name) {
        PQclear(PQprepare(c, name, sql.constData(), params, nullptr));
    }
    int run(const std::vector<QByteArray>& params = {}) {
        std::vector<const char*> p;
        for (const QByteArray& b : params)
            p.push_back(b.constData());
        PGresult* r = PQexecPrepared(c_, name_, int(p.size()), p.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
        const int n = PQntuples(r);
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < PQnfields(r); ++col)
                benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, row, col), PQgetlength(r, row, col)));
        PQclear(r);
        return n;
    }

private:
    PGconn* c_;
    const char* name_;
};

constexpr const char* Columns = "rowid, codcli, cod, nome, cidade, vlr";
const QByteArray Order = "(vesk_fold(nome)) COLLATE \"C\" NULLS FIRST, rowid NULLS FIRST";

// ---- the layer and the same work through plain libpq, side by side ------------------------------------------

void OpenBrowseInIndexOrder(benchmark::State& state) {
    world();
    for (auto _ : state) {
        auto t = openBig("Nome");
        benchmark::DoNotOptimize(t->FieldByName("Nome").AsString());
    }
}
void PlainOpenBrowse(benchmark::State& state) {
    Prepared page(world().plain, "open", "SELECT " + QByteArray(Columns) + " FROM big ORDER BY " + Order + " LIMIT 50", 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.run());
}

void GridCtrlEnd(benchmark::State& state) {
    auto t = openBig("Nome");
    for (auto _ : state) {
        state.PauseTiming();
        t->First();
        benchmark::DoNotOptimize(t->RecNo());
        state.ResumeTiming();
        t->Last();
        benchmark::DoNotOptimize(t->RecNo());
    }
}
void PlainLastPage(benchmark::State& state) {
    Prepared page(world().plain, "last",
                  "SELECT " + QByteArray(Columns) + " FROM big ORDER BY (vesk_fold(nome)) COLLATE \"C\" DESC NULLS LAST, rowid DESC NULLS LAST LIMIT 50", 0);
    Prepared count(world().plain, "count", "SELECT count(*) FROM big", 0);
    for (auto _ : state) {
        page.run();
        count.run();
    }
}

// The grid opened on the table asks its size first (for the scroll bar): the rows are counted only once an
// end is reached, the planner's figure stands in until then.
void GridFirstCount(benchmark::State& state) {
    world();
    for (auto _ : state) {
        state.PauseTiming();
        auto t = openBig("Nome");
        state.ResumeTiming();
        benchmark::DoNotOptimize(t->ApproxRecordCount());
    }
}
void PlainCount(benchmark::State& state) {
    Prepared count(world().plain, "count all", "SELECT count(*) FROM big", 0);
    for (auto _ : state)
        count.run();
}

// The scroll bar dragged far: the grid moves the dataset to the row number dragged to and shows the rows
// around it. Plain: the page at that place in the order.
int dragTarget(int i) { return Rows / 10 + int((qint64(i) * 7919) % (Rows * 8 / 10)); }
void GridScrollBarDrag(benchmark::State& state) {
    auto t = openBig("Nome");
    benchmark::DoNotOptimize(t->ApproxRecordCount());
    int i = 0;
    for (auto _ : state) {
        t->SetRecNo(dragTarget(i++));
        benchmark::DoNotOptimize(t->ApproxRecNo());
        t->VisitRows(-25, 50, [&](int) { benchmark::DoNotOptimize(t->FieldByName("Nome").AsString()); });
    }
}
void PlainPageAtOffset(benchmark::State& state) {
    Prepared page(world().plain, "at offset",
                  "SELECT " + QByteArray(Columns) + " FROM big ORDER BY " + Order + " OFFSET $1 LIMIT 50", 1);
    int i = 0;
    for (auto _ : state)
        page.run({QByteArray::number(dragTarget(i++) - 25)});
}

// ---- a query over the 1,000,000 rows (QueryWalk.h) --------------------------------------------------------

// Converts a row of a plain result as the layer converts its columns (texts to QString).
void convertRow(PGresult* r, int row) {
    for (int col = 0; col < PQnfields(r); ++col)
        benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, row, col), PQgetlength(r, row, col)));
}

// The plain side sends the statement the engine sends for bench::WalkSql: the engine places empty keys first,
// as the desktop tables did, so its ORDER BY says NULLS FIRST, which the primary key's index serves. A bare
// ORDER BY Cod would make the server sort the whole table and flatter the engine's figures.
constexpr const char* PlainWalkSql = "SELECT Cod, Nome, Cidade, Vlr FROM BIG ORDER BY Cod NULLS FIRST";

// Plain: the first rows through a cursor of its own (BEGIN, DECLARE and FETCH 50 in one round trip), the
// transaction ended after the rows are read.
void PlainFirst50(benchmark::State& state) {
    PGconn* c = world().plain;
    const QByteArray sql = QByteArray("BEGIN; DECLARE first50 NO SCROLL CURSOR FOR ") + PlainWalkSql + "; FETCH 50 FROM first50";
    for (auto _ : state) {
        PGresult* r = PQexec(c, sql.constData());
        for (int row = 0; row < PQntuples(r); ++row)
            convertRow(r, row);
        PQclear(r);
        state.PauseTiming();
        plainExec(c, "COMMIT");
        state.ResumeTiming();
    }
}
void QueryFirst50(benchmark::State& state) {
    world();
    for (auto _ : state) {
        db::Query q(world().conn);
        q.SQL << QString::fromLatin1(bench::WalkSql);
        q.Open();
        for (int n = 0; n < 50 && !q.Eof(); ++n, q.Next())
            for (db::Field* f : q.Fields())
                benchmark::DoNotOptimize(f->AsString());
        state.PauseTiming();
        q.Close();
        state.ResumeTiming();
    }
}

// Plain: the whole result at once (libpq's own way), walked; writing, the counter row bumped every
// WriteEvery rows on the same connection.
int plainWalk(PGconn* c, bool writing) {
    PGresult* r = PQexec(c, PlainWalkSql);
    const int rows = PQntuples(r);
    for (int row = 0; row < rows; ++row) {
        convertRow(r, row);
        if (writing && (row + 1) % bench::WriteEvery == 0)
            plainExec(c, bench::BumpSql);
    }
    PQclear(r);
    return rows;
}
void PlainWalk(benchmark::State& state) {
    for (auto _ : state)
        if (plainWalk(world().plain, state.range(0) != 0) != Rows)
            state.SkipWithError("rows missing");
}
void QueryWalk(benchmark::State& state) {
    world();
    for (auto _ : state)
        if (bench::walkQuery(world().conn, -1, state.range(0) != 0) != Rows)
            state.SkipWithError("rows missing");
}

// The peak memory of a walk, in a process of its own (PeakMemory.h).
int walkMemory(const std::string& mode) {
    if (mode == "plain") {
        PGconn* c = plainConnection();
        const int rc = bench::printPeakAboveRest([&] { plainWalk(c, false); });
        PQfinish(c);
        return rc;
    }
    QTemporaryDir dir;
    const Schema schema = makeSchema();
    auto d = openSession(dir, schema, "walk");
    Connection* conn = &d->connection("ConecDBVesk");
    return bench::printPeakAboveRest([&] { bench::walkQuery(conn, -1, mode == "ours-writing"); });
}

// What the grid asks after a keystroke of its incremental search: the row found, the count (kept), the row's
// number for the scroll bar and the rows around it.
void GridSearchKeystroke(benchmark::State& state) {
    auto t = openBig("Nome");
    benchmark::DoNotOptimize(t->RecordCount());
    int i = 0;
    for (auto _ : state) {
        t->FindNearest({existingName(i++)});
        benchmark::DoNotOptimize(t->RecordCount());
        benchmark::DoNotOptimize(t->ApproxRecNo());
        t->VisitRows(-25, 50, [&](int) { benchmark::DoNotOptimize(t->FieldByName("Nome").AsString()); });
    }
}
// The exact number, as code that asks RecNo after a seek gets it: the rows before it counted.
void SeekAndExactRecNo(benchmark::State& state) {
    auto t = openBig("Nome");
    int i = 0;
    for (auto _ : state) {
        t->FindNearest({existingName(i++)});
        benchmark::DoNotOptimize(t->RecNo());
    }
}
// The seek and the number of the row found, as the grid shows them.
void PlainSeekAndRowNumber(benchmark::State& state) {
    Prepared page(world().plain, "seek",
                  "SELECT " + QByteArray(Columns) + " FROM big WHERE (vesk_fold(nome)) COLLATE \"C\" >= vesk_fold($1) ORDER BY " + Order +
                      " LIMIT 50", 1);
    Prepared before(world().plain, "before", "SELECT count(*) FROM big WHERE (vesk_fold(nome)) COLLATE \"C\" < vesk_fold($1)", 1);
    int i = 0;
    for (auto _ : state) {
        const QByteArray key = existingName(i++).toUtf8();
        page.run({key});
        before.run({key});
    }
}

// Post as a form does it: the edit takes the row's lock, the post writes the changed column with its journal.
void PostInTransaction(benchmark::State& state) {
    auto t = openBig("");
    t->FindKey({777});
    world().conn->StartTransaction();
    int i = 0;
    for (auto _ : state) {
        t->Edit();
        t->FieldByName("Cidade").SetAsString(QStringLiteral("POST %1").arg(i++));
        t->Post();
    }
    world().conn->Rollback();
}
// The same statements through libpq: the lock row, then the update (its triggers journal it), each in a
// write transaction under the writer lock.
void PlainPostInTransaction(benchmark::State& state) {
    PGconn* c = world().plain;
    Prepared lock(c, "lock", "INSERT INTO _locks(tbl,rid,session,txid) VALUES('BIG',$1,'vs-plainbench',0) ON CONFLICT DO NOTHING", 1);
    Prepared update(c, "update", "UPDATE big SET cidade=$1 WHERE rowid=$2", 2);
    const QByteArray rid = world().database->select("SELECT rowid FROM BIG WHERE Cod = 781").rows[0][0].toByteArray();
    plainExec(c, "SELECT set_config('vesk.session', 'vs-plainbench', false), set_config('vesk.tx', '999999999', false)");
    int i = 0;
    for (auto _ : state) {
        plainExec(c, "BEGIN; SELECT pg_advisory_xact_lock(7461, 1)");
        lock.run({rid});
        plainExec(c, "COMMIT");
        plainExec(c, "BEGIN; SELECT pg_advisory_xact_lock(7461, 1)");
        update.run({QStringLiteral("POST %1").arg(i++).toUtf8(), rid});
        plainExec(c, "COMMIT");
    }
    plainExec(c, "SELECT set_config('vesk.tx', '0', false)");
    plainExec(c, "DELETE FROM _bi_big WHERE seq IN (SELECT seq FROM _journal WHERE txid=999999999)");
    plainExec(c, "DELETE FROM _journal WHERE txid=999999999");
    plainExec(c, "DELETE FROM _locks WHERE session='vs-plainbench'");
}

// Four workstations drawing 1,000 record numbers each from one counter row (Workstations.h), through the
// record-number routine a form calls, against one UPDATE ... RETURNING per number through libpq.
int drawNumbers(bool plain) {
    if (plain) {
        PGconn* c = plainConnection();
        Prepared next(c, "next", "UPDATE nroseq SET codigo = codigo + 1 WHERE campo = 'CodCli' RETURNING codigo", 0);
        const int rc = bench::drawOnWord([&] {
            for (int i = 0; i < 1000; ++i)
                if (next.run() != 1)
                    return false;
            return true;
        });
        PQfinish(c);
        return rc;
    }
    QTemporaryDir dir;
    const Schema schema = makeSchema();
    auto d = openSession(dir, schema, "ws");
    Table TbNroSeq(&d->connection("DBVesk2008"));
    TbNroSeq.SetTableName("NroSeq.db");
    bench::AlwaysYes yes;
    const common::Mensagens msg(yes, [] { return QStringLiteral("BENCH"); });
    const common::Contadores contadores{TbNroSeq, msg};
    return bench::drawOnWord([&] {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(common::NroSeqAtual(contadores, QStringLiteral("CodCli"), true));
        return true;
    });
}

void fourWorkstations(benchmark::State& state, const char* mode) {
    world();
    for (auto _ : state) {
        const double ms = bench::fourWorkstations({QString::fromLatin1(mode)});
        if (ms < 0)
            state.SkipWithError("a workstation failed");
        state.SetIterationTime(std::max(ms, 0.0) / 1000.0);
    }
}
void RecordNumbers(benchmark::State& state) { fourWorkstations(state, "--draw"); }
void PlainRecordNumbers(benchmark::State& state) { fourWorkstations(state, "--plain-draw"); }

BENCHMARK(OpenBrowseInIndexOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainOpenBrowse)->Unit(benchmark::kMillisecond);
BENCHMARK(GridCtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlainLastPage)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(GridSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(PlainSeekAndRowNumber)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(SeekAndExactRecNo)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(GridFirstCount)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlainCount)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(GridScrollBarDrag)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlainPageAtOffset)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(QueryFirst50)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFirst50)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PostInTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPostInTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordNumbers)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(PlainRecordNumbers)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Wall time: the work waits on the server, which the process's own CPU time does not show.
        for (const Run& r : runs)
            ms[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations) * 1000.0;
    }
    std::map<std::string, double> ms;
};

struct Line {
    std::string what;
    double ours, plain, ratioGoal, absoluteGoal;
};

// Both sides read the browse's first page and its last page alike before the first figure:
// after the fill the server's caches are cold, and whichever benchmark came first paid for them alone.
void warmUp() {
    Prepared first(world().plain, "warm first", "SELECT " + QByteArray(Columns) + " FROM big ORDER BY " + Order + " LIMIT 50", 0);
    Prepared last(world().plain, "warm last",
                  "SELECT " + QByteArray(Columns) + " FROM big ORDER BY (vesk_fold(nome)) COLLATE \"C\" DESC NULLS LAST, rowid DESC NULLS LAST LIMIT 50", 0);
    for (int i = 0; i < 20; ++i) {
        auto t = openBig("Nome");
        benchmark::DoNotOptimize(t->FieldByName("Nome").AsString());
        t->Last();
        first.run();
        last.run();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && (std::string(argv[1]) == "--draw" || std::string(argv[1]) == "--plain-draw"))
        return drawNumbers(std::string(argv[1]) == "--plain-draw");
    if (argc > 2 && std::string(argv[1]) == "--walk-memory")
        return walkMemory(argv[2]);
    benchmark::Initialize(&argc, argv);
    world();
    std::printf("table of %d rows ready in %.1f s\n", Rows, world().buildSeconds);
    warmUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [&](const std::string& prefix) {
        for (const auto& [name, v] : reporter.ms)
            if (name.rfind(prefix, 0) == 0)
                return v;
        return -1.0;
    };
    const std::vector<Line> lines = {
        {"open a browse in index order", ms("OpenBrowseInIndexOrder"), ms("PlainOpenBrowse"), 2.0, 50},
        {"grid showing: Ctrl+End (last row + row no.)", ms("GridCtrlEnd"), ms("PlainLastPage"), 2.0, 50},
        {"grid showing: search keystroke (+ row no.)", ms("GridSearchKeystroke"), ms("PlainSeekAndRowNumber"), 2.0, 50},
        {"seek + exact RecNo (rows before counted)", ms("SeekAndExactRecNo"), ms("PlainSeekAndRowNumber"), 2.0, 0},
        {"grid opening: its size (first count)", ms("GridFirstCount"), ms("PlainCount"), 0, 20},
        {"grid showing: scroll bar dragged far", ms("GridScrollBarDrag"), ms("PlainPageAtOffset"), 0, 50},
        {"Edit + Post in a transaction (lock, journal)", ms("PostInTransaction"), ms("PlainPostInTransaction"), 2.0, 0},
        {"4 workstations x 1,000 record numbers", ms("RecordNumbers"), ms("PlainRecordNumbers"), 2.0, 0},
        {"query of 1,000,000 rows: its first 50 rows", ms("QueryFirst50"), ms("PlainFirst50"), 2.0, 0},
        {"query of 1,000,000 rows: walked whole", ms("QueryWalk/0"), ms("PlainWalk/0"), 1.5, 0},
        {"the same walk, the session writing", ms("QueryWalk/1"), ms("PlainWalk/1"), 1.5, 0},
    };
    const double walkMb = bench::peakAboveRestMb({"--walk-memory", "ours"});
    const double walkWritingMb = bench::peakAboveRestMb({"--walk-memory", "ours-writing"});
    const double plainWalkMb = bench::peakAboveRestMb({"--walk-memory", "plain"});
    std::printf("\n%-46s %11s %11s %8s %16s %s\n", "work (wall time)", "ours", "plain libpq", "ratio", "goal", "");
    std::vector<std::string> missed;
    for (const Line& l : lines) {
        const double ratio = l.plain > 0 ? l.ours / l.plain : 0;
        char goal[64] = "";
        if (l.absoluteGoal > 0 && l.ratioGoal > 0)
            std::snprintf(goal, sizeof goal, "<= %.1fx, < %.0f ms", l.ratioGoal, l.absoluteGoal);
        else if (l.absoluteGoal > 0)
            std::snprintf(goal, sizeof goal, "< %.0f ms", l.absoluteGoal);
        else
            std::snprintf(goal, sizeof goal, "<= %.1fx", l.ratioGoal);
        const bool met = l.ours >= 0 && (l.ratioGoal <= 0 || (l.plain > 0 && ratio <= l.ratioGoal)) &&
                         (l.absoluteGoal <= 0 || l.ours < l.absoluteGoal);
        if (!met)
            missed.push_back(l.what);
        std::printf("%-46s %8.3f ms %8.3f ms %7.2fx %16s %s\n", l.what.c_str(), l.ours, l.plain, ratio, goal, met ? "met" : "MISSED");
    }
    bench::printWalkMemory(walkMb, walkWritingMb, plainWalkMb, missed);
    std::string list;
    for (const std::string& m : missed)
        list += (list.empty() ? "" : "; ") + m;
    std::printf("goals missed: %s\n", missed.empty() ? "none" : list.c_str());
    benchmark::Shutdown();
    return 0;
}

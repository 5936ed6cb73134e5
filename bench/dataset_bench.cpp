// Dataset speed over a table of 1,000,000 rows: opening a browse in index order, jumping to the last row,
// FindNearest and Locate, scrolling pages, Post with its lock, journal and key check, the grid's row number
// after Ctrl+End, a search keystroke and a Post, batch posts and another workstation's open next to a large
// open transaction and its rollback, four workstations drawing record numbers, money sums, and filling memory datasets. Every figure is printed beside raw SQLite doing the same
// work on the same file (same page size, its statement kept prepared, the same columns converted, the PTBR
// collation and the layer's trigger functions registered on the raw side), with the ratio and the goal; the
// last line names the goals missed.
//
//   dataset_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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
#include "platform/db/MemDataSet.h"
#include "platform/db/Schema.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "PeakMemory.h"
#include "QueryWalk.h"
#include "Workstations.h"

using namespace db;

namespace {

constexpr int Rows = 1000000;

// The raw connections are opened as the engine's are: Qt's SQLite driver opens its own without SQLite's
// per-call locks (one thread uses each), so the raw side goes without them too.
constexpr int RawOpen = SQLITE_OPEN_NOMUTEX;

struct World {
    QTemporaryDir dir;
    Schema schema;
    std::unique_ptr<Database> database;
    Connection* conn = nullptr;
    sqlite3* raw = nullptr;     // the layer's functions and collation registered (triggers and PTBR indexes)
    sqlite3* plain = nullptr;   // nothing registered: SQLite's own sum
    SqliteFunctionState rawState;
    double buildSeconds = 0;
};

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

World& world() {
    static World* w = [] {
        auto* w = new World;
        w->schema = makeSchema();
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
        if (w->database->select("SELECT count(*) FROM NroSeq").rows[0][0].toInt() == 0)
            w->database->exec("INSERT INTO NroSeq(Campo, Codigo) VALUES('CodCli', 0)");
        w->buildSeconds = t.elapsed() / 1000.0;
        w->conn = &w->database->connection("ConecDBVesk");
        const QByteArray file = QFile::encodeName(w->database->databaseFile());
        // The raw side runs with the engine's connection settings (sync, page cache), so that a figure
        // compares the layer's work, not the settings.
        sqlite3_open_v2(file.constData(), &w->raw, SQLITE_OPEN_READWRITE | RawOpen, nullptr);
        tuneSqliteConnection(w->raw);
        w->rawState.session = "vs-rawbench";
        registerSqliteFunctions(w->raw, &w->rawState);
        sqlite3_busy_timeout(w->raw, 5000);
        sqlite3_open_v2(file.constData(), &w->plain, SQLITE_OPEN_READONLY | RawOpen, nullptr);
        tuneSqliteConnection(w->plain);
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
        if (line.startsWith("RssAnon:"))  // the process's own memory: mapped file pages are the system's cache
            return line.mid(8).trimmed().split(' ').value(0).toLong();
    return 0;
}

// ---- helpers ------------------------------------------------------------------------------------------

// A statement on the raw connection, prepared once and kept, as a program that cares would.
class Prepared {
public:
    explicit Prepared(const char* sql, sqlite3* on = nullptr) {
        if (sqlite3_prepare_v2(on ? on : world().raw, sql, -1, &st_, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(on ? on : world().raw));
    }
    ~Prepared() { sqlite3_finalize(st_); }
    sqlite3_stmt* get() const { return st_; }
    // Steps `rows` rows (every row when negative), converting the columns as the layer does (texts to
    // QString), then resets; `each` runs after every row.
    template <class Each>
    int read(int rows, Each&& each) {
        int n = 0;
        while (n != rows && sqlite3_step(st_) == SQLITE_ROW) {
            ++n;
            const int cols = sqlite3_column_count(st_);
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st_, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st_, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st_, c)); break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, c)),
                                                               sqlite3_column_bytes(st_, c)));
                    break;
                default: break;
                }
            }
            each(n);
        }
        sqlite3_reset(st_);
        return n;
    }
    int readAll() {
        return read(-1, [](int) {});
    }
    void exec() {
        sqlite3_step(st_);
        sqlite3_reset(st_);
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

void rawExec(const char* sql) { sqlite3_exec(world().raw, sql, nullptr, nullptr, nullptr); }

// Names that are in the table, typed the way users type them (case and accents folded away).
QString existingName(int i) {
    const int x = 1 + int((qint64(i) * 7907) % Rows);
    const char* words[] = {"ACAO", "AVILA", "JOAO", "maria", "edson", "Carlos"};
    return QStringLiteral("%1 %2").arg(QLatin1String(words[x % 6])).arg((qint64(x) * 7919) % 1000000, 7, 10, QLatin1Char('0'));
}

constexpr const char* Columns = "rowid, CodCli, Cod, Nome, Cidade, Vlr";

// ---- the layer and the same work on raw SQLite, side by side ----------------------------------------------

void OpenBrowseInIndexOrder(benchmark::State& state) {
    world();
    for (auto _ : state) {
        auto t = openBig("Nome");
        benchmark::DoNotOptimize(t->FieldByName("Nome").AsString());
    }
}
void RawOpenBrowse(benchmark::State& state) {
    Prepared page(qPrintable(QStringLiteral("SELECT %1 FROM BIG ORDER BY Nome COLLATE PTBR, rowid LIMIT 50").arg(Columns)));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.readAll());
}

void FindNearestOnName(benchmark::State& state) {
    auto t = openBig("Nome");
    int i = 0;
    for (auto _ : state)
        t->FindNearest({existingName(i++)});
}
void RawSeek(benchmark::State& state) {
    Prepared page(qPrintable(
        QStringLiteral("SELECT %1 FROM BIG WHERE Nome >= ?1 COLLATE PTBR ORDER BY Nome COLLATE PTBR, rowid LIMIT 50").arg(Columns)));
    int i = 0;
    for (auto _ : state) {
        const QByteArray key = existingName(i++).toUtf8();
        sqlite3_bind_text(page.get(), 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(page.readAll());
    }
}

void LocateIndexed(benchmark::State& state) {
    auto t = openBig("");
    int i = 1;
    for (auto _ : state)
        if (!t->Locate("Nome", {existingName(i++)}, loCaseInsensitive))
            state.SkipWithError("not found");
}
void RawLocateIndexed(benchmark::State& state) {
    Prepared find(qPrintable(QStringLiteral("SELECT %1 FROM BIG WHERE Nome = ?1 COLLATE PTBR LIMIT 1").arg(Columns)));
    int i = 1;
    for (auto _ : state) {
        const QByteArray key = existingName(i++).toUtf8();
        sqlite3_bind_text(find.get(), 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        if (find.readAll() != 1)
            state.SkipWithError("not found");
    }
}

void LocateUnindexed(benchmark::State& state) {
    auto t = openBig("");
    for (auto _ : state)
        if (!t->Locate("Cidade", {QStringLiteral("CIDADE 999999")}))
            state.SkipWithError("not found");
}
void RawScanForLocate(benchmark::State& state) {
    Prepared scan(qPrintable(QStringLiteral("SELECT %1 FROM BIG WHERE Cidade = ?1").arg(Columns)));
    for (auto _ : state) {
        sqlite3_bind_text(scan.get(), 1, "CIDADE 999999", -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(scan.readAll());
    }
}

void ScrollPages(benchmark::State& state) {
    auto t = openBig("");
    t->FindKey({500000});
    for (auto _ : state) {
        if (t->FieldByName("Cod").AsInteger() > Rows - 100) {  // keep every page full: wrap before the end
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
void RawPages(benchmark::State& state) {
    Prepared page(qPrintable(QStringLiteral("SELECT %1 FROM BIG WHERE Cod > ?1 ORDER BY Cod, rowid LIMIT 50").arg(Columns)));
    qint64 from = 500000;
    for (auto _ : state) {
        if (from > Rows - 100)
            from = 0;
        sqlite3_bind_int64(page.get(), 1, from);
        page.readAll();
        from += 50;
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
// The same statements on raw SQLite: the lock row, then the update (its triggers journal it) in a transaction.
void RawPostInTransaction(benchmark::State& state) {
    Prepared lock("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) VALUES('BIG',?1,'vs-rawbench',0)");
    Prepared update("UPDATE BIG SET Cidade=?1 WHERE rowid=?2");
    const qint64 rid = world().database->select("SELECT rowid FROM BIG WHERE Cod = 781").rows[0][0].toLongLong();
    world().rawState.tx = 999999999;
    int i = 0;
    for (auto _ : state) {
        rawExec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(lock.get(), 1, rid);
        lock.exec();
        rawExec("COMMIT");
        rawExec("BEGIN IMMEDIATE");
        const QByteArray v = QStringLiteral("POST %1").arg(i++).toUtf8();
        sqlite3_bind_text(update.get(), 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update.get(), 2, rid);
        update.exec();
        rawExec("COMMIT");
    }
    world().rawState.tx = 0;
    rawExec("DELETE FROM _bi_BIG WHERE seq IN (SELECT seq FROM _journal WHERE txid=999999999)");
    rawExec("DELETE FROM _journal WHERE txid=999999999");
    rawExec("DELETE FROM _locks WHERE session='vs-rawbench'");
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
void RawEditAndPost(benchmark::State& state) {
    Prepared lock("INSERT OR IGNORE INTO _locks(tbl,rid,session,txid) VALUES('BIG',?1,'vs-rawbench',0)");
    Prepared update("UPDATE BIG SET Cidade=?1 WHERE rowid=?2");
    Prepared release("DELETE FROM _locks WHERE tbl='BIG' AND rid=?1 AND session='vs-rawbench' AND txid=0");
    const qint64 rid = world().database->select("SELECT rowid FROM BIG WHERE Cod = 782").rows[0][0].toLongLong();
    int i = 0;
    for (auto _ : state) {
        rawExec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(lock.get(), 1, rid);
        lock.exec();
        rawExec("COMMIT");
        rawExec("BEGIN IMMEDIATE");
        const QByteArray v = QStringLiteral("EDIT %1").arg(i++).toUtf8();
        sqlite3_bind_text(update.get(), 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update.get(), 2, rid);
        update.exec();
        sqlite3_bind_int64(release.get(), 1, rid);
        release.exec();
        rawExec("COMMIT");
    }
}

// A new row: the dataset's Append and Post (key check, insert, the row shown where it falls) against SQLite's own
// prepared insert of the same values, each committed on its own. The rows go again afterwards, untimed.
constexpr int AppendedFrom = 2000000;
void AppendAndPost(benchmark::State& state) {
    auto t = openBig("");
    int cod = AppendedFrom;
    for (auto _ : state) {
        t->Append();
        t->FieldByName("CodCli").SetAsInteger(7);
        t->FieldByName("Cod").SetAsInteger(++cod);
        t->FieldByName("Nome").SetAsString(QStringLiteral("Ação %1").arg(cod));
        t->FieldByName("Cidade").SetAsString(QStringLiteral("CIDADE NOVA"));
        t->Post();
    }
    t->Close();
    world().database->exec("DELETE FROM BIG WHERE Cod > ?", {AppendedFrom});
}
void RawInsert(benchmark::State& state) {
    Prepared insert("INSERT INTO BIG(CodCli,Cod,Nome,Cidade,Vlr) VALUES(7,?1,?2,'CIDADE NOVA',NULL)");
    int cod = AppendedFrom;
    for (auto _ : state) {
        sqlite3_bind_int64(insert.get(), 1, ++cod);
        const QByteArray nome = QStringLiteral("Ação %1").arg(cod).toUtf8();
        sqlite3_bind_text(insert.get(), 2, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        insert.exec();
    }
    world().database->exec("DELETE FROM BIG WHERE Cod > ?", {AppendedFrom});
}

// The grid asks the row number after every move: Ctrl+End, a search keystroke and a Post with it showing.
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
void RawLastPage(benchmark::State& state) {
    Prepared page(
        qPrintable(QStringLiteral("SELECT %1 FROM BIG ORDER BY Nome COLLATE PTBR DESC, rowid DESC LIMIT 50").arg(Columns)));
    Prepared count("SELECT count(*) FROM BIG");
    for (auto _ : state) {
        page.readAll();
        count.readAll();
    }
}
void GridSearchKeystroke(benchmark::State& state) {
    auto t = openBig("Nome");
    int i = 0;
    for (auto _ : state) {
        t->FindNearest({existingName(i++)});
        benchmark::DoNotOptimize(t->RecNo());
    }
}
void GridPost(benchmark::State& state) {
    auto t = openBig("Nome");
    t->Last();
    int i = 0;
    for (auto _ : state) {
        t->Edit();
        t->FieldByName("Cidade").SetAsString(QStringLiteral("GRADE %1").arg(i++));
        t->Post();
        benchmark::DoNotOptimize(t->RecNo());
    }
}

// Four workstations drawing 1,000 record numbers each from one counter row (Workstations.h): through the
// record-number routine a form calls, against one UPDATE ... RETURNING per number on a raw connection.
int drawNumbers(const QString& folder, bool raw) {
    if (raw) {
        sqlite3* c = nullptr;
        sqlite3_open_v2(QFile::encodeName(folder + "/" + Database::FileName).constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
        SqliteFunctionState state;
        state.session = "vs-rawdraw";
        // The counter table's lock trigger calls the layer's functions; the same short busy wait and the same
        // connection settings as the layer's.
        registerSqliteFunctions(c, &state);
        tuneSqliteConnection(c);
        Prepared next("UPDATE NroSeq SET Codigo = Codigo + 1 WHERE Campo = 'CodCli' RETURNING Codigo", c);
        const int rc = bench::drawOnWord([&] {
            for (int i = 0; i < 1000; ++i)
                if (next.readAll() != 1)
                    return false;
            return true;
        });
        return sqlite3_close_v2(c) == SQLITE_OK ? rc : 1;
    }
    const Schema schema = makeSchema();
    auto d = Database::open({folder, &schema, "ws"});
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
    const QString folder = world().database->folder();
    for (auto _ : state) {
        const double ms = bench::fourWorkstations({QString::fromLatin1(mode), folder});
        if (ms < 0)
            state.SkipWithError("a workstation failed");
        state.SetIterationTime(std::max(ms, 0.0) / 1000.0);
    }
}
void RecordNumbers(benchmark::State& state) { fourWorkstations(state, "--draw"); }
void RawRecordNumbers(benchmark::State& state) { fourWorkstations(state, "--raw-draw"); }

// Money: the exact sum of the layer against SQLite's own.
void SumMoney(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(world().database->select("SELECT sum(Vlr) FROM BIG").rows[0][0].toDouble());
}
void RawSumMoney(benchmark::State& state) {
    Prepared sum("SELECT sum(Vlr) FROM BIG", world().plain);
    for (auto _ : state)
        benchmark::DoNotOptimize(sum.readAll());
}

// Filling a memory dataset that has an index order: each Post puts the row at its place in the order.
// Names arrive scattered, as a copy of rows from another order would bring them.
QString scatteredName(int i, int rows) {
    return QStringLiteral("Conceição %1").arg((qint64(i) * 7919) % rows, 7, 10, QLatin1Char('0'));
}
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
            ds.FieldByName("Nome").SetAsString(scatteredName(i, rows));
            ds.FieldByName("Vlr").SetAsInteger(i % 1000);
            ds.Post();
        }
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}
// The same rows into an in-memory SQLite table with the same (PTBR) index, one prepared insert.
void RawFillMemoryTable(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        sqlite3* mem = nullptr;
        sqlite3_open(":memory:", &mem);
        SqliteFunctionState st;
        registerSqliteFunctions(mem, &st);
        sqlite3_exec(mem, "CREATE TABLE m(Cod INTEGER, Nome TEXT, Vlr REAL); CREATE INDEX m_nome ON m(Nome COLLATE PTBR);"
                          "BEGIN", nullptr, nullptr, nullptr);
        {
            Prepared insert("INSERT INTO m VALUES(?1,?2,?3)", mem);
            for (int i = 0; i < rows; ++i) {
                const QByteArray name = scatteredName(i, rows).toUtf8();
                sqlite3_bind_int(insert.get(), 1, i);
                sqlite3_bind_text(insert.get(), 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(insert.get(), 3, i % 1000);
                insert.exec();
            }
        }
        sqlite3_exec(mem, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(mem);
    }
}

// Loading rows with a lookup field whose key is first in no index of the target (a scan each): 2,000 rows,
// 20 distinct keys. Raw: the same 2,000 rows into an in-memory table through a kept insert, each row's name
// from a map of the distinct keys read so far, a key not in it read through a kept statement (the first
// matching row in the target's order, what a Locate answers); the map is kept only while the file's data
// version stays (asked through a kept statement per row), as the layer's cache is, so that another
// workstation's commit is seen.
void LoadRowsWithLookup(benchmark::State& state) {
    auto big = openBig("");
    for (auto _ : state) {
        MemDataSet ds;
        ds.AddField("Cli", FieldType::Integer);
        ds.AddLookupField("NomeCli", FieldType::Text, 40, *big, "Cli", "CodCli", "Nome");
        ds.CreateDataSet();
        for (int i = 0; i < 2000; ++i) {
            ds.Append();
            ds.FieldByName("Cli").SetAsInteger(i % 20);
            ds.Post();
            benchmark::DoNotOptimize(ds.FieldByName("NomeCli").AsString());
        }
    }
}
void RawDistinctScans(benchmark::State& state) {
    Prepared scan(qPrintable(QStringLiteral("SELECT Nome FROM BIG WHERE CodCli = ?1 ORDER BY Cod, rowid LIMIT 1")));
    Prepared version("PRAGMA data_version");
    for (auto _ : state) {
        sqlite3* mem = nullptr;
        sqlite3_open(":memory:", &mem);
        sqlite3_exec(mem, "CREATE TABLE m(Cli INTEGER, NomeCli TEXT); BEGIN", nullptr, nullptr, nullptr);
        {
            Prepared insert("INSERT INTO m VALUES(?1,?2)", mem);
            std::map<int, QString> names;
            sqlite3_int64 seen = -1;
            for (int i = 0; i < 2000; ++i) {
                const int key = i % 20;
                sqlite3_step(version.get());
                const sqlite3_int64 now = sqlite3_column_int64(version.get(), 0);
                sqlite3_reset(version.get());
                if (now != seen) {
                    names.clear();
                    seen = now;
                }
                auto it = names.find(key);
                if (it == names.end()) {
                    sqlite3_bind_int(scan.get(), 1, key);
                    QString name;
                    if (sqlite3_step(scan.get()) == SQLITE_ROW)
                        name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan.get(), 0)));
                    sqlite3_reset(scan.get());
                    it = names.emplace(key, name).first;
                }
                const QByteArray name = it->second.toUtf8();
                sqlite3_bind_int(insert.get(), 1, key);
                sqlite3_bind_text(insert.get(), 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                insert.exec();
                benchmark::DoNotOptimize(it->second);
            }
        }
        sqlite3_exec(mem, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(mem);
    }
}

// ---- a query over the 1,000,000 rows (QueryWalk.h) --------------------------------------------------------

// Raw: the same statement kept prepared on a reading connection, its rows converted; writing, the counter
// row bumped on the writing connection every WriteEvery rows (the raw reader keeps its own snapshot).
int rawWalk(sqlite3* reading, sqlite3* writing, int rows, bool bump) {
    static Prepared* walk = nullptr;  // prepared once per connection of the process
    static sqlite3* preparedOn = nullptr;
    if (preparedOn != reading) {
        delete walk;
        walk = new Prepared(bench::WalkSql, reading);
        preparedOn = reading;
    }
    Prepared write(bench::BumpSql, writing);
    return walk->read(rows, [&](int n) {
        if (bump && n % bench::WriteEvery == 0)
            write.exec();
    });
}

void QueryFirst50(benchmark::State& state) {
    world();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::walkQuery(world().conn, 50, false));
}
void RawFirst50(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rawWalk(world().plain, world().raw, 50, false));
}
void QueryWalk(benchmark::State& state) {
    world();
    for (auto _ : state)
        if (bench::walkQuery(world().conn, -1, state.range(0) != 0) != Rows)
            state.SkipWithError("rows missing");
}
void RawWalk(benchmark::State& state) {
    for (auto _ : state)
        if (rawWalk(world().plain, world().raw, -1, state.range(0) != 0) != Rows)
            state.SkipWithError("rows missing");
}

// The peak memory of a walk, in a process of its own on the same file (PeakMemory.h): `where` is the data
// folder, or the file itself for the raw walk.
int walkMemory(const QString& where, const std::string& mode) {
    if (mode == "raw") {
        sqlite3* reading = nullptr;
        sqlite3* writing = nullptr;
        const QByteArray file = QFile::encodeName(where);
        sqlite3_open_v2(file.constData(), &reading, SQLITE_OPEN_READONLY | RawOpen, nullptr);
        sqlite3_open_v2(file.constData(), &writing, SQLITE_OPEN_READWRITE | RawOpen, nullptr);
        tuneSqliteConnection(reading);
        tuneSqliteConnection(writing);
        return bench::printPeakAboveRest([&] { rawWalk(reading, writing, -1, false); });
    }
    const Schema schema = makeSchema();
    auto d = Database::open({where, &schema, "walk"});
    Connection* conn = &d->connection("ConecDBVesk");
    return bench::printPeakAboveRest([&] { bench::walkQuery(conn, -1, mode == "ours-writing"); });
}

// ---- batch work next to a large open transaction (timed by hand: it needs its own set-up) ---------------

struct Batch {
    double openEmptyMs = 0, openLargeMs = 0;
    double postEmptyMs = 0, postLargeMs = 0, postInLargeMs = 0, rollbackMs = 0, rawRollbackMs = 0;
    double postInLargeMeanMs = 0, postInLargeSlowestMs = 0;
    int journalRows = 0;
};

// Per Post: the median, and the mean and the slowest. A WAL checkpoint now and then copies the pages a bulk
// statement wrote into the file: one Post pays it once (tens of ms), which is the bulk statement's cost, not a
// cost per row; the median is the per-row figure the goal is about, the mean is printed beside it.
struct Posts {
    double medianMs = 0, meanMs = 0, slowestMs = 0;
};

Posts timePosts(Table& t, int posts, const char* tag) {
    std::vector<double> each;
    for (int i = 0; i < posts; ++i) {
        QElapsedTimer one;
        one.start();
        t.Edit();
        t.FieldByName("Cidade").SetAsString(QStringLiteral("%1 %2").arg(QLatin1String(tag)).arg(i));
        t.Post();
        each.push_back(one.nsecsElapsed() / 1e6);
    }
    Posts p;
    for (double ms : each)
        p.meanMs += ms / posts;
    std::sort(each.begin(), each.end());
    p.medianMs = each[each.size() / 2];
    p.slowestMs = each.back();
    return p;
}

// Another workstation starting on the folder: its session's open (the median of a few), closed untimed.
double timeOpens() {
    const Schema schema = makeSchema();
    std::vector<double> each;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer one;
        one.start();
        auto d = Database::open({world().database->folder(), &schema, "ws"});
        each.push_back(one.nsecsElapsed() / 1e6);
    }
    std::sort(each.begin(), each.end());
    return each[each.size() / 2];
}

Batch batchWork() {
    Batch b;
    auto free = openBig("");
    free->FindKey({900001});
    b.openEmptyMs = timeOpens();
    b.postEmptyMs = timePosts(*free, 300, "VAZIO").medianMs;
    // 100,000 journalled rows in one transaction of the second connection.
    Connection& second = world().database->connection("ConecDBVesk2");
    second.StartTransaction();
    world().database->exec("UPDATE BIG SET Cidade = Cidade || '' WHERE Cod <= 100000", {}, second.transaction());
    b.journalRows = world().database->select("SELECT count(*) FROM _journal").rows[0][0].toInt();
    b.openLargeMs = timeOpens();
    b.postLargeMs = timePosts(*free, 300, "AO LADO").medianMs;
    Table inside(&second);
    inside.SetTableName("BIG");
    inside.Open();
    inside.FindKey({900002});
    const Posts in = timePosts(inside, 300, "DENTRO");
    b.postInLargeMs = in.medianMs;
    b.postInLargeMeanMs = in.meanMs;
    b.postInLargeSlowestMs = in.slowestMs;
    inside.Close();
    QElapsedTimer timer;
    timer.start();
    second.Rollback();
    b.rollbackMs = timer.nsecsElapsed() / 1e6;
    // Raw: the engine's own rollback of the same 100,000 updates.
    rawExec("BEGIN IMMEDIATE");
    rawExec("UPDATE BIG SET Cidade = Cidade || '' WHERE Cod <= 100000");
    timer.restart();
    rawExec("ROLLBACK");
    b.rawRollbackMs = timer.nsecsElapsed() / 1e6;
    return b;
}

// ---- report -------------------------------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // With --benchmark_repetitions the median stands for the figure; the other aggregates are not times.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            const std::string name = r.run_name.str();
            const double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
            ms[name.substr(0, name.find('/'))] = t;
            ms[name] = t;  // cases with arguments, by their full names
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Line {
    std::string what;
    double ours;          // ms
    double raw;           // ms, < 0: none
    double ratioGoal;     // <= 0: none
    double absoluteGoal;  // ms, <= 0: none
};

}  // namespace

BENCHMARK(OpenBrowseInIndexOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(RawOpenBrowse)->Unit(benchmark::kMillisecond);
BENCHMARK(FindNearestOnName)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSeek)->Unit(benchmark::kMillisecond);
BENCHMARK(LocateIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(RawLocateIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(LocateUnindexed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawScanForLocate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ScrollPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(PostInTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawPostInTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(EditAndPostWithoutTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawEditAndPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridCtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RawLastPage)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(GridPost)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(SumMoney)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawSumMoney)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FillIndexedMemDataSet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RawFillMemoryTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RecordNumbers)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(RawRecordNumbers)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(QueryFirst50)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawFirst50)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueryWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadRowsWithLookup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawDistinctScans)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AppendAndPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawInsert)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && (std::string(argv[1]) == "--draw" || std::string(argv[1]) == "--raw-draw"))
        return drawNumbers(QString::fromLocal8Bit(argv[2]), std::string(argv[1]) == "--raw-draw");
    if (argc > 3 && std::string(argv[1]) == "--walk-memory")
        return walkMemory(QString::fromLocal8Bit(argv[3]), argv[2]);
    benchmark::Initialize(&argc, argv);
    world();
    std::printf("table of %d rows built in %.1f s\n", Rows, world().buildSeconds);

    // Memory while walking the table: it must not grow with the rows read.
    long walkedKb = 0;
    const bool profiling = qEnvironmentVariableIsSet("VESK_BENCH_PROFILE");
    if (!profiling) {
        auto t = openBig("Nome");
        const long before = rssKb();
        for (int i = 0; i < 200000; ++i)
            t->Next();
        walkedKb = rssKb() - before;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // VESK_BENCH_PROFILE: only the benchmarks asked for, for a profiler (no memory and batch work around them).
    if (profiling) {
        benchmark::Shutdown();
        return 0;
    }
    const QString folder = world().database->folder();
    const double walkMb = bench::peakAboveRestMb({"--walk-memory", "ours", folder});
    const double walkWritingMb = bench::peakAboveRestMb({"--walk-memory", "ours-writing", folder});
    const double rawWalkMb = bench::peakAboveRestMb({"--walk-memory", "raw", world().database->databaseFile()});
    // Timed by hand three times; each figure is the median of its three.
    Batch batch;
    {
        std::vector<Batch> runs;
        for (int i = 0; i < 3; ++i)
            runs.push_back(batchWork());
        const auto median = [&](double Batch::*f) {
            std::vector<double> v;
            for (const Batch& b : runs)
                v.push_back(b.*f);
            std::sort(v.begin(), v.end());
            return v[1];
        };
        batch = runs.front();
        for (double Batch::*f : {&Batch::openEmptyMs, &Batch::openLargeMs, &Batch::postEmptyMs, &Batch::postLargeMs, &Batch::postInLargeMs, &Batch::rollbackMs,
                                 &Batch::rawRollbackMs, &Batch::postInLargeMeanMs, &Batch::postInLargeSlowestMs})
            batch.*f = median(f);
    }
    auto ms = [&](const char* n) { return reporter.ms.count(n) ? reporter.ms[n] : -1.0; };
    const std::vector<Line> lines = {
        {"open a browse in index order", ms("OpenBrowseInIndexOrder"), ms("RawOpenBrowse"), 1.5, 50},
        {"seek (FindNearest, keys that exist)", ms("FindNearestOnName"), ms("RawSeek"), 1.5, 0},
        {"indexed Locate (case-insensitive)", ms("LocateIndexed"), ms("RawLocateIndexed"), 1.5, 0},
        {"unindexed Locate (scan)", ms("LocateUnindexed"), ms("RawScanForLocate"), 1.5, 0},
        {"scroll a 50-row page", ms("ScrollPages"), ms("RawPages"), 1.5, 0},
        {"Edit + Post in a transaction (lock, journal)", ms("PostInTransaction"), ms("RawPostInTransaction"), 2.0, 0},
        {"Edit + Post without a transaction", ms("EditAndPostWithoutTransaction"), ms("RawEditAndPost"), 2.0, 0},
        {"Append + Post of a new row", ms("AppendAndPost"), ms("RawInsert"), 2.0, 0},
        {"grid showing: Ctrl+End (last row + row no.)", ms("GridCtrlEnd"), ms("RawLastPage"), 0, 50},
        {"grid showing: search keystroke", ms("GridSearchKeystroke"), ms("RawSeek"), 0, 50},
        {"grid showing: Post", ms("GridPost"), ms("RawEditAndPost"), 0, 5},
        {"4 workstations x 1,000 record numbers", ms("RecordNumbers"), ms("RawRecordNumbers"), 2.0, 0},
        {"sum(Vlr) over 1,000,000 rows, exact", ms("SumMoney"), ms("RawSumMoney"), 2.0, 0},
        {"Post next to a 100,000-row transaction (median)", batch.postLargeMs, batch.postEmptyMs, 1.25, 0},
        {"Post inside a 100,000-row transaction (median)", batch.postInLargeMs, batch.postEmptyMs, 1.25, 0},
        {"rollback of 100,000 journalled rows", batch.rollbackMs, batch.rawRollbackMs, 0, 2000},
        {"open beside a 100,000-row transaction (median)", batch.openLargeMs, batch.openEmptyMs, 2.0, 0},
        {"fill an indexed MemDataSet, 100,000 rows", ms("FillIndexedMemDataSet/100000/iterations:1"),
         ms("RawFillMemoryTable/100000/iterations:1"), 0, 300},
        {"fill an indexed MemDataSet, 1,000,000 rows", ms("FillIndexedMemDataSet/1000000/iterations:1"),
         ms("RawFillMemoryTable/1000000/iterations:1"), 0, 3000},
        {"2,000 rows with an unindexed lookup, 20 keys", ms("LoadRowsWithLookup"), ms("RawDistinctScans"), 1.5, 0},
        {"query of 1,000,000 rows: its first 50 rows", ms("QueryFirst50"), ms("RawFirst50"), 2.0, 0},
        {"query of 1,000,000 rows: walked whole", ms("QueryWalk/0/iterations:3"), ms("RawWalk/0/iterations:3"), 1.5, 0},
        {"the same walk, the session writing", ms("QueryWalk/1/iterations:3"), ms("RawWalk/1/iterations:3"), 1.5, 0},
    };
    std::printf("\n%-46s %11s %11s %8s %16s %s\n", "work", "ours", "raw SQLite", "ratio", "goal", "");
    std::vector<std::string> missed;
    for (const Line& l : lines) {
        const bool hasRaw = l.raw > 0;
        const double ratio = hasRaw ? l.ours / l.raw : 0;
        char goal[64] = "";
        if (l.ratioGoal > 0 && l.absoluteGoal > 0)
            std::snprintf(goal, sizeof goal, "<= %.2fx, < %.0f ms", l.ratioGoal, l.absoluteGoal);
        else if (l.ratioGoal > 0)
            std::snprintf(goal, sizeof goal, "<= %.2fx", l.ratioGoal);
        else
            std::snprintf(goal, sizeof goal, "< %.0f ms", l.absoluteGoal);
        const bool met = l.ours >= 0 && (l.ratioGoal <= 0 || (hasRaw && ratio <= l.ratioGoal)) &&
                         (l.absoluteGoal <= 0 || l.ours < l.absoluteGoal);
        if (!met)
            missed.push_back(l.what);
        std::printf("%-46s %8.3f ms %8.3f ms %7.2fx %16s %s\n", l.what.c_str(), l.ours, l.raw, ratio, goal,
                    met ? "met" : "MISSED");
    }
    std::printf("%-46s %8ld kB %11s %8s %16s\n", "own memory growth after walking 200,000 rows", walkedKb, "", "", "flat");
    bench::printWalkMemory(walkMb, walkWritingMb, rawWalkMb, missed);
    std::printf("journal rows of the large transaction: %d; Post inside it: mean %.3f ms, slowest %.3f ms (the WAL "
                "checkpoint of the bulk statement's pages); raw side of these lines: a Post with no transaction open, "
                "and for the open, an open beside an empty journal\n",
                batch.journalRows, batch.postInLargeMeanMs, batch.postInLargeSlowestMs);
    std::string list;
    for (const std::string& m : missed)
        list += (list.empty() ? "" : "; ") + m;
    std::printf("goals missed: %s\n", missed.empty() ? "none" : list.c_str());
    benchmark::Shutdown();
    world().dir.remove();  // the table goes with the run (unless kept in VESK_BENCH_DIR)
    return 0;
}

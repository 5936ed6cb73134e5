// The main window's browse over a register of 1,000,000 rows: opening it in the grid with its columns and
// order combo, switching to each of its orders, and the incremental search while typing. Each step runs
// with the grid on screen (offscreen platform) and the events that repaint it processed, as a user sees it.
//
//   navigation_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Mensagens.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "common/ControlesBusca.h"
#include "common/OrdemBusca.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"
#include "SemCaixas.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

constexpr int Rows = 1000000;

using bench::NoBoxes;

struct World {
    QTemporaryDir dir;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
    db::Connection* conn = nullptr;
    NoBoxes boxes;
    common::Mensagens msg{boxes, [] { return QStringLiteral("BENCH"); }};
    double buildSeconds = 0;
};

World& world() {
    static World* w = [] {
        auto* w = new World;
        // A register shaped like the companies: code, name, city, date, status, with an index per order.
        w->schema.add(db::TableDef("REGISTRO")
                          .integer("CodCli")
                          .text("Nome", 60)
                          .text("Cidade", 30)
                          .date("DtaCad")
                          .text("Status", 1)
                          .key({"CodCli"})
                          .index("Index_Nome", {"Nome"}, db::TableDef::CaseInsensitive)
                          .index("Index_Cidade", {"Cidade"}, db::TableDef::CaseInsensitive)
                          .index("Index_Data", {"DtaCad"}));
        QElapsedTimer t;
        t.start();
        w->database = db::Database::open({w->dir.path(), &w->schema, "bench"});
        w->database->exec(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
            "INSERT INTO REGISTRO(CodCli, Nome, Cidade, DtaCad, Status) "
            "SELECT x, "
            "  (CASE x % 6 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Ávila' WHEN 2 THEN 'joão' WHEN 3 THEN 'MARIA' "
            "   WHEN 4 THEN 'Édson' ELSE 'carlos' END) || printf(' %07d', (x * 7919) % 1000000), "
            "  'CIDADE ' || ((x * 104729) % 5000), date('2000-01-01', '+' || (x % 9000) || ' days'), "
            "  x % 4 FROM c");
        w->buildSeconds = t.elapsed() / 1000.0;
        w->conn = &w->database->connection("ConecDBVesk");
        return w;
    }();
    return *w;
}

// What a user waits for after a change: the events it posted handled and the windows painted, until a pass of
// the event loop paints nothing more (a layout or a repaint can be posted by the pass before). Paints are counted
// on every widget.
struct Pinturas : QObject {
    int vezes = 0;
    Pinturas() { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++vezes;
        return false;
    }
};

void mostrado() {
    static Pinturas pinturas;
    const int antes = pinturas.vezes;
    for (int passe = 0; passe < 10; ++passe) {
        const int agora = pinturas.vezes;
        QApplication::processEvents();
        if (pinturas.vezes == agora && agora > antes)
            break;
    }
}

// The browse area: a table, its data source, the grid on screen and the order combo.
struct Browse {
    db::Table tabela{world().conn};
    db::DataSource fonte{&tabela};
    ui::DBGrid grid;
    common::ComboOrdem combo;

    Browse() {
        tabela.SetTableName("REGISTRO");
        grid.resize(1000, 700);
        grid.SetDataSource(&fonte);
        grid.show();
    }
    void abre() {
        tabela.Open();
        tabela["CodCli"].SetDisplayLabel(QString::fromUtf8("Código"));
        tabela["DtaCad"].SetDisplayLabel("Data Cadastro");
        common::MontaColunasGrid(tabela, grid, combo, "Nome");
        mostrado();
    }
};

// The register's columns as the plain side selects them, and the SQL order of each the grid offers (the
// index's own collation).
constexpr const char* ColunasSimples = "CodCli, Nome, Cidade, DtaCad, Status";
struct OrdemSimples {
    const char* rotulo;
    const char* expr;
    int coluna;  // in ColunasSimples
};
constexpr OrdemSimples Ordens[] = {{"Código", "CodCli", 0},
                                   {"Nome", "Nome COLLATE PTBR", 1},
                                   {"Cidade", "Cidade COLLATE PTBR", 2},
                                   {"Data Cadastro", "DtaCad", 3}};

const OrdemSimples& ordemSimples(const QString& rotulo) {
    for (const OrdemSimples& o : Ordens)
        if (QString::fromUtf8(o.rotulo) == rotulo)
            return o;
    qFatal("navigation_bench: no plain order for %s", qPrintable(rotulo));  // a figure of another order would pass
}

// Rows painted as the grid paints them (header, the text of every visible cell, grid lines), the order's column
// first, with a plain QPainter into an image the grid's size.
void pintaSimples(const QList<QVariantList>& linhas, int primeira) {
    QImage imagem(1000, 700, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    const QFontMetrics fm = p.fontMetrics();
    const int altura = fm.height() + 6;
    const char* const titulos[] = {"Código", "Nome", "Cidade", "Data Cadastro", "Status"};
    const int caracteres[] = {10, 40, 30, 10, 1};
    int colunaDe[5] = {primeira};
    for (int c = 0, i = 1; c < 5; ++c)
        if (c != primeira)
            colunaDe[i++] = c;
    int larguras[5];
    for (int c = 0; c < 5; ++c) {
        const int de = colunaDe[c];
        larguras[c] = qMax(caracteres[de] * fm.averageCharWidth(), fm.horizontalAdvance(QString::fromUtf8(titulos[de]))) + 12;
    }
    int x = 0;
    for (int c = 0; c < 5; ++c) {
        p.drawRect(x, 0, larguras[c], altura);
        p.drawText(QRect(x + 4, 0, larguras[c] - 8, altura), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromUtf8(titulos[colunaDe[c]]));
        x += larguras[c];
    }
    int y = altura;
    for (const QVariantList& linha : linhas) {
        if (y >= imagem.height())
            break;
        x = 0;
        for (int c = 0; c < 5; ++c) {
            const QVariant& v = linha.at(colunaDe[c]);
            const QString texto =
                colunaDe[c] == 3 ? QDate::fromString(v.toString(), Qt::ISODate).toString("dd/MM/yyyy") : v.toString();
            p.drawText(QRect(x + 4, y, larguras[c] - 8, altura), Qt::AlignVCenter | Qt::AlignLeft, texto);
            p.drawLine(x + larguras[c] - 1, y, x + larguras[c] - 1, y + altura);
            x += larguras[c];
        }
        p.drawLine(0, y + altura - 1, x, y + altura - 1);
        y += altura;
    }
    p.end();
    benchmark::DoNotOptimize(imagem.constBits());
}

// The plain way of what the grid's open shows: the first page in the order and the count its scroll bar
// needs, two statements on the same file, and those rows painted.
double aberturaSimples() {
    QElapsedTimer t;
    t.start();
    const auto pagina = world().database->select(QStringLiteral("SELECT %1 FROM REGISTRO ORDER BY Nome COLLATE PTBR, rowid LIMIT 50")
                                                     .arg(QLatin1String(ColunasSimples)));
    const auto total = world().database->select("SELECT count(*) FROM REGISTRO");
    benchmark::DoNotOptimize(total.rows.size());
    pintaSimples(pagina.rows, 1);
    return t.nsecsElapsed() / 1e6;
}

// The plain way of showing the register in an order from one of its rows (an order switch keeping the current
// row, a search finding one): the rows before it in that order counted for the scroll bar, the page from it
// read, and painted. `rowid` is the row's number, `valor` its value in the order's column.
double linhaSimples(const OrdemSimples& ordem, qint64 rowid, const QVariant& valor) {
    QElapsedTimer t;
    t.start();
    db::Database& b = *world().database;
    const QString e = QString::fromUtf8(ordem.expr);
    const auto antes = b.select(QStringLiteral("SELECT (SELECT count(*) FROM REGISTRO WHERE %1 < ?)"
                                               " + (SELECT count(*) FROM REGISTRO WHERE %1 = ? AND rowid < ?)")
                                    .arg(e),
                                {valor, valor, rowid});
    benchmark::DoNotOptimize(antes.rows.size());
    auto pagina = b.select(QStringLiteral("SELECT %1 FROM REGISTRO WHERE %2 = ? AND rowid >= ? ORDER BY rowid LIMIT 50")
                               .arg(QLatin1String(ColunasSimples), e),
                           {valor, rowid});
    if (pagina.rows.size() < 50)
        pagina.rows += b.select(QStringLiteral("SELECT %1 FROM REGISTRO WHERE %2 > ? ORDER BY %2, rowid LIMIT %3")
                                    .arg(QLatin1String(ColunasSimples), e)
                                    .arg(50 - pagina.rows.size()),
                                {valor})
                           .rows;
    pintaSimples(pagina.rows, ordem.coluna);
    return t.nsecsElapsed() / 1e6;
}

// The plain side of a row the grid came to: its number and its value in the order.
double linhaSimples(db::Table& tabela, const QString& rotulo) {
    const OrdemSimples& o = ordemSimples(rotulo);
    const QString coluna = QString::fromUtf8(o.expr).section(QLatin1Char(' '), 0, 0);
    const auto linha = world().database->select(QStringLiteral("SELECT rowid, %1 FROM REGISTRO WHERE CodCli = ?").arg(coluna),
                                                {tabela["CodCli"].AsInteger()});
    if (linha.rows.isEmpty())
        qFatal("navigation_bench: the current row is not in the file");  // -1 would pass into the plain figure
    return linhaSimples(o, linha.rows[0][0].toLongLong(), linha.rows[0][1]);
}

// A register opened into the browse area, as the main window does: its grid and order combo are built once with
// the window and stay; each open puts a closed register into them.
void OpenAndMontaColunasGrid(benchmark::State& state) {
    world();
    double simples = 0;
    Browse b;
    for (auto _ : state) {
        b.abre();
        benchmark::DoNotOptimize(b.combo.currentText());
        state.PauseTiming();
        b.tabela.Close();
        mostrado();
        simples += aberturaSimples();
        state.ResumeTiming();
    }
    state.counters["plain_ms"] = simples / double(state.iterations());
}

void OrderSwitch(benchmark::State& state, const char* rotulo) {
    Browse b;
    b.abre();
    const QString alvo = QString::fromUtf8(rotulo);
    const QString origem = alvo == QLatin1String("Nome") ? QString::fromUtf8("Código") : QStringLiteral("Nome");
    double simples = 0;
    for (auto _ : state) {
        state.PauseTiming();
        common::OrdenaPorRotulo(world().msg, b.tabela, origem);
        b.tabela.Last();  // start from a row far from where the new order begins
        mostrado();
        state.ResumeTiming();
        common::OrdenaPorRotulo(world().msg, b.tabela, alvo);
        b.grid.MoveColumnToFront(alvo);
        mostrado();
        state.PauseTiming();
        simples += linhaSimples(b.tabela, alvo);
        state.ResumeTiming();
    }
    state.counters["plain_ms"] = simples / double(state.iterations());
}

void BuscaIncrementalTyping(benchmark::State& state) {
    Browse b;
    b.abre();
    // A user typing a name letter by letter: each keystroke searches once and the grid follows.
    const QString nome = QStringLiteral("MARIA 05");
    int i = 0;
    double simples = 0;
    for (auto _ : state) {
        const QString texto = nome.left(1 + i++ % nome.size());
        common::BuscaIncremental(b.tabela, QString(), texto);
        mostrado();
        state.PauseTiming();
        simples += linhaSimples(b.tabela, QStringLiteral("Nome"));
        state.ResumeTiming();
    }
    state.counters["plain_ms"] = simples / double(state.iterations());
}

// The search alone, the grid not following: what the dataset layer costs per keystroke.
void BuscaIncrementalWithoutGrid(benchmark::State& state) {
    Browse b;
    b.abre();
    b.grid.SetDataSource(nullptr);
    const QString nome = QStringLiteral("MARIA 05");
    int i = 0;
    for (auto _ : state)
        common::BuscaIncremental(b.tabela, QString(), nome.left(1 + i++ % nome.size()));
}

void BuscaIncrementalOnDate(benchmark::State& state) {
    Browse b;
    b.abre();
    common::OrdenaPorRotulo(world().msg, b.tabela, "Data Cadastro");
    int i = 0;
    double simples = 0;
    for (auto _ : state) {
        common::BuscaIncremental(b.tabela, QString(),
                                QDate(2000, 1, 1).addDays((i++ * 313) % 9000).toString("dd/MM/yyyy"));
        mostrado();
        state.PauseTiming();
        simples += linhaSimples(b.tabela, QStringLiteral("Data Cadastro"));
        state.ResumeTiming();
    }
    state.counters["plain_ms"] = simples / double(state.iterations());
}

// The search dialog over the companies register of a whole program's data folder, 1,000,000 companies.
struct MundoPesquisa {
    QTemporaryDir dir;
    NoBoxes boxes;
    ui::Context context{boxes};
    os::Clock clock;
    std::unique_ptr<common::Sessao> sessao;
    MundoPesquisa() {
        const QString raiz = dir.path() + "/";
        QDir().mkpath(raiz + "dados");
        QDir().mkpath(raiz + "docs");
        sessao = std::make_unique<common::Sessao>(context, clock, os::Folders{raiz, raiz + "dados/", raiz + "docs/"},
                                                  programa::Programa());
        sessao->Banco().exec(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
            "INSERT INTO CLIENTES(CodCli, Nome, Cidade) "
            "SELECT x, (CASE x % 6 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Ávila' WHEN 2 THEN 'joão' WHEN 3 THEN 'MARIA' "
            "   WHEN 4 THEN 'Édson' ELSE 'carlos' END) || printf(' %07d', (x * 7919) % 1000000), "
            "  'CIDADE ' || ((x * 104729) % 5000) FROM c");
    }
};

MundoPesquisa*& mundoPesquisaFeito() {
    static MundoPesquisa* m = nullptr;
    return m;
}

MundoPesquisa& mundoPesquisa() {
    MundoPesquisa*& m = mundoPesquisaFeito();
    if (!m)
        m = new MundoPesquisa;
    return *m;
}

// The same work the plain way: one statement reading the page the grid shows, on the same file.
double paginaSimples(const QString& ordem, const QString& de) {
    QElapsedTimer t;
    t.start();
    const auto r = mundoPesquisa().sessao->Banco().select(
        QStringLiteral("SELECT CodCli, Nome, Cidade FROM CLIENTES WHERE %1 >= ?%2 ORDER BY %1%2 LIMIT 50")
            .arg(ordem, ordem == QLatin1String("Nome") ? QStringLiteral(" COLLATE PTBR") : QString()),
        {de});
    benchmark::DoNotOptimize(r.rows.size());
    return t.nsecsElapsed() / 1e6;
}

// With `filtrada`, the caller's filter stays on while the dialog searches (a plain browse has none).
std::unique_ptr<common::TFrmSearch> abrePesquisa(bool filtrada = false) {
    MundoPesquisa& m = mundoPesquisa();
    m.sessao->Cadastros().TbClientes.Close();
    m.sessao->Cadastros().TbClientes.SetFilter(filtrada ? QStringLiteral("CodCli > 10") : QString());
    m.sessao->Cadastros().TbClientes.SetFiltered(filtrada);
    auto f = ui::Form::create<common::TFrmSearch>(m.context, *m.sessao);
    f->resize(1000, 700);
    f->Prepara(m.sessao->Cadastros().TbClientes, 22, "Empresas", "Nome", "CodCli");
    f->show();
    mostrado();
    return f;
}

void fechaPesquisa(common::TFrmSearch& f) {
    f.hide();
    f.DBGridPesq->SetDataSource(nullptr);
    f.DatSearch.SetDataSet(nullptr);
}

void conta(benchmark::State& state, double simplesMs, double metaMs) {
    state.counters["plain_ms"] = simplesMs;
    state.counters["goal_ms"] = metaMs;
}

// Opening the dialog on the caller's table: grid columns, order combo, initial order, first page shown.
void PesquisaAbre(benchmark::State& state) {
    mundoPesquisa();
    double simples = 0;
    for (auto _ : state) {
        auto f = abrePesquisa();
        state.PauseTiming();
        fechaPesquisa(*f);
        f.reset();
        mundoPesquisa().sessao->Cadastros().TbClientes.Close();
        simples += paginaSimples("Nome", "");
        state.ResumeTiming();
    }
    conta(state, simples / state.iterations(), 50);
}

void PesquisaTrocaOrdem(benchmark::State& state) {
    auto f = abrePesquisa();
    db::Table& t = mundoPesquisa().sessao->Cadastros().TbClientes;
    const QString nome = t.FieldByName("Nome").DisplayLabel();
    const QString codigo = t.FieldByName("CodCli").DisplayLabel();
    double simples = 0;
    int i = 0;
    for (auto _ : state) {
        const QString alvo = i++ % 2 ? nome : codigo;
        f->OrdemComboBox->setCurrentIndex(f->OrdemComboBox->findText(alvo));
        f->OrdemComboBoxChange();
        mostrado();
        state.PauseTiming();
        simples += paginaSimples(alvo == nome ? "Nome" : "CodCli", alvo == nome ? "" : "0");
        state.ResumeTiming();
    }
    conta(state, simples / state.iterations(), 50);
    fechaPesquisa(*f);
}

void PesquisaDigitando(benchmark::State& state) {
    auto f = abrePesquisa(state.range(0) == 1);
    const QString nome = QStringLiteral("MARIA 05");
    double simples = 0;
    int i = 0;
    for (auto _ : state) {
        const QString texto = nome.left(1 + i++ % nome.size());
        f->SearchEditChange(texto);
        mostrado();
        state.PauseTiming();
        simples += paginaSimples("Nome", texto);
        state.ResumeTiming();
    }
    conta(state, simples / state.iterations(), 50);
    fechaPesquisa(*f);
}

}  // namespace

BENCHMARK(PesquisaAbre)->Unit(benchmark::kMillisecond);
BENCHMARK(PesquisaTrocaOrdem)->Unit(benchmark::kMillisecond);
BENCHMARK(PesquisaDigitando)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndMontaColunasGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OrderSwitch, Codigo, "Código")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OrderSwitch, Nome, "Nome")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OrderSwitch, Cidade, "Cidade")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OrderSwitch, DataCadastro, "Data Cadastro")->Unit(benchmark::kMillisecond);
BENCHMARK(BuscaIncrementalTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscaIncrementalWithoutGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscaIncrementalOnDate)->Unit(benchmark::kMillisecond);

// Each figure with its plain counterpart (the counter "plain_ms"), kept for the goals' lines.
class Relator : public benchmark::ConsoleReporter {
public:
    struct Figura {
        double ms = -1, simples = -1;
    };
    std::map<std::string, Figura> figuras;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            Figura& f = figuras[r.benchmark_name()];
            f.ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
            if (const auto it = r.counters.find("plain_ms"); it != r.counters.end())
                f.simples = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The goals: the grid's open within 1.5 times its plain statements, every order switch and every step of the
// search dialog under 50 ms. The last line names the goals missed.
void imprimeMetas(const Relator& relator) {
    const struct {
        const char* nome;
        const char* oQue;
        double razao;
        double ms;
    } metas[] = {
        {"OpenAndMontaColunasGrid", "grid open (plain: page+count SQL, QPainter)", 1.5, 0},
        {"OrderSwitch/Codigo", "order switch to \"Código\"", 0, 50},
        {"OrderSwitch/Nome", "order switch to \"Nome\"", 0, 50},
        {"OrderSwitch/Cidade", "order switch to \"Cidade\"", 0, 50},
        {"OrderSwitch/DataCadastro", "order switch to \"Data Cadastro\"", 0, 50},
        {"BuscaIncrementalTyping", "search keystroke, grid following", 0, 50},
        {"BuscaIncrementalOnDate", "search keystroke on a date", 0, 50},
        {"PesquisaAbre", "search dialog: open", 0, 50},
        {"PesquisaTrocaOrdem", "search dialog: order switch", 0, 50},
        {"PesquisaDigitando/0", "search dialog: keystroke", 0, 50},
        {"PesquisaDigitando/1", "search dialog: keystroke, caller filtered", 0, 50},
    };
    std::string perdidas;
    std::printf("\n%-44s %10s %10s %8s %14s\n", "work", "ours", "plain", "ratio", "goal");
    for (const auto& m : metas) {
        const auto it = relator.figuras.find(m.nome);
        if (it == relator.figuras.end())
            continue;  // not run (--benchmark_filter)
        const Relator::Figura& f = it->second;
        const double razao = f.simples > 0 ? f.ms / f.simples : 0;
        const bool cumprida = (m.razao <= 0 || (f.simples > 0 && razao <= m.razao)) && (m.ms <= 0 || f.ms < m.ms);
        char meta[32];
        if (m.razao > 0)
            std::snprintf(meta, sizeof meta, "<= %.1fx", m.razao);
        else
            std::snprintf(meta, sizeof meta, "< %.0f ms", m.ms);
        std::printf("%-44s %7.2f ms %7.2f ms %7.2fx %14s %s\n", m.oQue, f.ms, f.simples, razao, meta,
                    cumprida ? "met" : "MISSED");
        if (!cumprida)
            perdidas += (perdidas.empty() ? "" : "; ") + std::string(m.oQue);
    }
    std::printf("(plain sides: the same rows by SQL on the same file, painted with a plain QPainter into an image the\n"
                " grid's size; grid open: the first page and the count; an order switch or a search keystroke: the rows\n"
                " before the row it comes to counted in the order, the page from it; the search dialog: its page)\n");
    std::printf("goals missed: %s\n", perdidas.empty() ? "none" : perdidas.c_str());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::fprintf(stderr, "building %d rows...\n", Rows);
    world();
    std::fprintf(stderr, "built in %.1f s\n", world().buildSeconds);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    imprimeMetas(relator);
    benchmark::Shutdown();
    // The data folders go with the run (hundreds of MB each); the files still open are unlinked.
    world().dir.remove();
    if (MundoPesquisa* m = mundoPesquisaFeito())
        m->dir.remove();
    return 0;
}

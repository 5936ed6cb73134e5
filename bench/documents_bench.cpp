// The company's ASO certificates (the company form's "Atestado   ASO") to PDF beside the same texts read by
// plain statements and drawn straight into a QPdfWriter (goal: within 1.5x): 5,000 active employees in 500
// planned positions, each employee with two open sub-locations, a page each.
//
// On SQLite by default; with VESK_TEST_PGHOST, VESK_TEST_PGPORT and VESK_TEST_PGUSER naming a PostgreSQL server
// the data folder gets its own database there (dropped with the folder) and the figures are the server's.
//
//   documents_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/os/Memory.h"
#include "platform/report/Fonts.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"
#include "reports/UPAso.h"
#include "SemCaixas.h"

namespace {

constexpr int kFuncionarios = 5000;
constexpr int kSetores = 50, kFuncoes = 10;  // 500 positions
constexpr double kGoalRatio = 1.5;

// Shared fixture for both benchmarks: a temporary folder tree, a session on it and the filled
// database. It is built once by world() and reused by every iteration of both benchmarks, so
// building it is never part of the timings.
struct World {
    QTemporaryDir dir;
    bench::NoBoxes boxes;
    ui::Context context{boxes, nullptr};
    // The clock always returns the same fixed moment, so every run and both ways of drawing see
    // the same current time.
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;
    double buildSeconds = 0;

    // The three subfolders are created before the session is opened on them. The timer covers both
    // opening the session and filling the tables, and main prints the result as the build time.
    World() {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        // Each folder path ends in a slash, so file names can be appended to it directly.
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        QElapsedTimer t;
        t.start();
        // The session must exist before preenche(), which reaches the database only through
        // sessao->Banco().
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        preenche();
        buildSeconds = t.elapsed() / 1000.0;
    }

    // True when VESK_TEST_PGHOST is set and non-empty; main uses it only to label the output with
    // SQLite or the server.
    static bool servidor() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }
    // Recursive common table expression yielding i = 1..n, put in front of an INSERT ... SELECT
    // ... FROM n. For example, serie(3) feeds the rows 1, 2 and 3.
    static QString serie(int n) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
    }

    // Positions (sector, function) numbered 0..499; employee i works in position i % 500, its sub-locations
    // at workplaces 1 and 2 in the same position.
    void preenche() {
        // Each i walks workplaces in blocks of 500. (i - 1) / 500 is the workplace, and k = (i -
        // 1) % 500 gives sector 1 + k / 10 and function 1 + k % 10. The first agent row is 1 +
        // workplace * 4 (1, 5, 9) with risk 2, 1, 5, and the second is 2, 6, 10 with risk 3, 2, 1.
        // Each pair matches a row of the agriscos series, where agent i has risk 1 + i % 5. For
        // exams, workplace 0 gets codes 0, 1, 2; workplace 1 gets 2, 3, 4; workplace 2 gets 4, 5,
        // 6.
        db::Database& b = sessao->Banco();
        // 50 sectors times 10 functions gives 500 positions.
        const int posicoes = kSetores * kFuncoes;
        const QStringList sql{
            QStringLiteral("UPDATE psystem SET ExSublocacao = '0'"),
            QStringLiteral("INSERT INTO clientes (codcli, nome, status, codprestadora, codmedcoord) VALUES "
                           "(1, 'METALURGICA BENCH', '0', 1, 0)"),
            QStringLiteral("INSERT INTO postotra (codcli, codposto, nome, status, aso) VALUES (1, 1, 'FILIAL 1', '0', "
                           "'0'), (1, 2, 'FILIAL 2', '0', '0')"),
            serie(kFuncoes) + QStringLiteral("INSERT INTO funcoes (codfuncao, descricao) SELECT i, 'FUNCAO ' || i FROM n"),
            serie(12) + QStringLiteral("INSERT INTO agriscos (codrisco, codagrisco, descricao) SELECT 1 + i % 5, i, "
                                       "'AGENTE ' || i FROM n"),
            serie(6) + QStringLiteral("INSERT INTO exames (codexame, descricao, tipocadastro) SELECT i + 1, 'EXAME ' "
                                      "|| i, '0' FROM n"),
            // Two agents and three exams per position and workplace.
            serie(posicoes * 3) +
                QStringLiteral("INSERT INTO agriscop (codcli, codposto, codsetor, codfuncao, codrisco, codagrisco, aso) "
                               "SELECT 1, (i - 1) / %1, 1 + ((i - 1) % %1) / %2, 1 + ((i - 1) % %1) % %2, "
                               "1 + (1 + (i - 1) / %1 * 4) % 5, 1 + (i - 1) / %1 * 4, '0' FROM n")
                    .arg(posicoes)
                    .arg(kFuncoes),
            serie(posicoes * 3) +
                QStringLiteral("INSERT INTO agriscop (codcli, codposto, codsetor, codfuncao, codrisco, codagrisco, aso) "
                               "SELECT 1, (i - 1) / %1, 1 + ((i - 1) % %1) / %2, 1 + ((i - 1) % %1) % %2, "
                               "1 + (2 + (i - 1) / %1 * 4) % 5, 2 + (i - 1) / %1 * 4, '0' FROM n")
                    .arg(posicoes)
                    .arg(kFuncoes),
            serie(posicoes * 9) +
                QStringLiteral("INSERT INTO perexamp (codcli, codposto, codsetor, codfuncao, codexame, tconvocacao, "
                               "liminfidade, repliminfmeses, limsupidade, repintermeses, repsupmeses, admissional, "
                               "demissional, mudfuncao, periodico, rettrabalho) SELECT 1, ((i - 1) / %1) % 3, "
                               "1 + ((i - 1) % %1) / %2, 1 + ((i - 1) % %1) % %2, (i - 1) / (%1 * 3) + ((i - 1) / %1) % 3 * 2, "
                               "'F', 18, 24, 45, 12, 6, 'S', 'S', 'S', 'S', 'S' FROM n")
                    .arg(posicoes)
                    .arg(kFuncoes),
            serie(kFuncionarios) +
                QStringLiteral("INSERT INTO funciona (codcli, codfunc, nome, nrorg, status, vinculo, dtanasc, dtainicio, "
                               "codsetor, codfuncao) SELECT 1, i, 'FUNCIONARIO ' || i, 'RG' || i, '0', '0', '1980-05-10', "
                               "'2020-01-01', 1 + ((i - 1) % %1) / %2, 1 + ((i - 1) % %1) % %2 FROM n")
                    .arg(posicoes)
                    .arg(kFuncoes),
            serie(kFuncionarios * 2) +
                QStringLiteral("INSERT INTO funcpos (codcli, codfunc, codposto, codsetor, codfuncao, dtainicio, codpostosub, "
                               "codsetorsub, codfuncaosub, dtainiciosub, aso) SELECT 1, 1 + (i - 1) / 2, 0, "
                               "1 + ((1 + (i - 1) / 2 - 1) % %1) / %2, 1 + ((1 + (i - 1) / 2 - 1) % %1) % %2, '2020-01-01', "
                               "1 + (i - 1) % 2, 1 + ((1 + (i - 1) / 2 - 1) % %1) / %2, 1 + ((1 + (i - 1) / 2 - 1) % %1) % %2, "
                               "'2020-01-01', '0' FROM n")
                    .arg(posicoes)
                    .arg(kFuncoes),
        };
        // The statements run one by one in the order listed above.
        for (const QString& s : sql)
            b.exec(s);
    }

    // Report options for client 1, the only client inserted, with the certificates in the company
    // mode.
    common::OpcoesRelatorio opcoes() const {
        common::OpcoesRelatorio o;
        o.CodCli = 1;
        o.TipoExame = 3;
        o.ASO.Modo = common::ModoASO::Empresa;
        return o;
    }
};

// The function-local static pointer lets main tell whether the World was built and tear it down at
// exit without building it.
World*& worldMade() {
    static World* w = nullptr;
    return w;
}
// Builds the World on the first call only. main calls this before running the benchmarks, so the
// first benchmark does not pay for the build.
World& world() {
    World*& w = worldMade();
    if (!w)
        w = new World;
    return *w;
}

// Results by name. It holds each benchmark's adjusted real time, stored by FigureReporter, and the
// page counts stored by AsoPdf and AsoPlain. main reads it through ms().
std::map<std::string, double> figures;

// Prepares every page through the certificate report, writes them to a PDF, then deletes the file.
// The page count is returned so main can compare it with the plain way.
int asoPdf(World& w) {
    reports::TQRListFormAso rel(*w.sessao, w.opcoes());
    const report::Pages pages = rel.Prepare();
    report::savePdf(pages, w.dir.filePath("aso.pdf"));
    QFile::remove(w.dir.filePath("aso.pdf"));  // the machine's disk is shared
    return pages.count();
}

// The same certificates the plain way: the employees, the planned agents and exams of the company read by
// three statements, each certificate's texts (its fixed ones too) and lines drawn straight onto its page.
int asoPlain(World& w) {
    // The employees are read by one query and the agents and exams by one query each. The agents
    // and exams are grouped per workplace, sector and function before any page is drawn.
    db::Database& b = w.sessao->Banco();
    struct Posicao {
        QStringList agentes, exames;
    };
    // The key is "workplace/sector/function", for example "0/1/1". It is built with toString(), so
    // integer columns from the database and the string literals used at lookup give the same key.
    QHash<QString, Posicao> posicoes;
    const auto chave = [](const QVariant& p, const QVariant& s, const QVariant& f) {
        return p.toString() + QLatin1Char('/') + s.toString() + QLatin1Char('/') + f.toString();
    };
    // Ordered by risk code. Each entry reads "risk description:agent description", and the left
    // joins leave a side empty when it has no match.
    for (const QVariantList& r :
         b.select(QStringLiteral("SELECT a.CodPosto, a.CodSetor, a.CodFuncao, x.Descricao, g.Descricao FROM AGRISCOP a "
                                 "LEFT JOIN RISCOS x ON x.CodRisco = a.CodRisco LEFT JOIN AGRISCOS g ON g.CodRisco = "
                                 "a.CodRisco AND g.CodAgRisco = a.CodAgRisco WHERE a.CodCli = 1 ORDER BY a.CodRisco"))
             .rows)
        posicoes[chave(r[0], r[1], r[2])].agentes << r[3].toString() + QLatin1Char(':') + r[4].toString();
    // Keeps only exams marked periodic and skips exam code 0, ordered by exam code.
    for (const QVariantList& r :
         b.select(QStringLiteral("SELECT p.CodPosto, p.CodSetor, p.CodFuncao, x.Descricao FROM PEREXAMP p LEFT JOIN "
                                 "EXAMES x ON x.CodExame = p.CodExame WHERE p.CodCli = 1 AND p.Periodico = 'S' AND "
                                 "p.CodExame <> 0 ORDER BY p.CodExame"))
             .rows)
        posicoes[chave(r[0], r[1], r[2])].exames << r[3].toString();
    // Reads active employees only (Status '0'), ordered by name and then code. The columns are
    // name, RG, function description, sector and function, and the loop below reads them as f[0]
    // to f[4].
    const auto funcionarios =
        b.select(QStringLiteral("SELECT f.Nome, f.NroRG, x.Descricao, f.CodSetor, f.CodFuncao FROM FUNCIONA f LEFT JOIN "
                                "FUNCOES x ON x.CodFuncao = f.CodFuncao WHERE f.CodCli = 1 AND f.Status = '0' "
                                "ORDER BY f.Nome, f.CodFunc"));
    QPdfWriter writer(w.dir.filePath("aso-plain.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    QPainter p(&writer);
    // At 600 dpi one millimetre is 600 / 25.4, about 23.62 device units.
    const double mm = writer.resolution() / 25.4;
    const auto fonte = [&](int pontos, bool negrito) {
        QFont f(report::printedFamily("Arial"));
        // Converts points to pixels: 9 pt is 9 × 25.4 / 72 = 3.175 mm, times 23.62 gives about 75
        // pixels.
        f.setPixelSize(qRound(pontos * 25.4 / 72.0 * mm));
        f.setBold(negrito);
        return f;
    };
    const QFont normal = fonte(9, false), negrito = fonte(9, true), pequena = fonte(8, false), titulo = fonte(14, true);
    // Positions in tenths of a millimetre, as the certificate places them.
    const auto texto = [&](const QFont& f, int x, int y, int largura, const QString& s, bool centro = false) {
        p.setFont(f);
        // Each text gets a box 4 mm tall. For example, x = 100 tenths is 10 mm, about 236 units
        // from the left edge.
        p.drawText(QRectF(x / 10.0 * mm, y / 10.0 * mm, largura / 10.0 * mm, 4 * mm),
                   (centro ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, s);
    };
    const auto linha = [&](int x, int y, int largura) {
        // Draws a horizontal rule of the given width at height y, using the same
        // tenths-of-a-millimetre units.
        p.drawLine(QPointF(x / 10.0 * mm, y / 10.0 * mm), QPointF((x + largura) / 10.0 * mm, y / 10.0 * mm));
    };
    // Every text the certificate prints, fixed ones included, so both ways draw the same page.
    struct Fixo {
        int x, y, largura;
        const char* texto;
    };
    // Static, so this table is built once and not on every call.
    static const Fixo fixos[] = {
        {100, 410, 70, "(  )"}, {170, 410, 310, "Admissional"}, {480, 410, 70, "(  )"}, {550, 410, 310, "Demissional"},
        {860, 410, 70, "(  )"}, {930, 410, 310, "Mudança de Função"}, {1240, 410, 70, "(X)"}, {1310, 410, 310, "Periódico"},
        {1620, 410, 70, "(  )"}, {1690, 410, 310, "Retorno ao Trabalho"},
        {100, 500, 1900, "Atesto para fins do disposto nos sub-itens 7.4.4. e 7.4.4.3, em regime CLT da NR7, Portaria nº 8, "
                         "do MTB de 13/05/96,"},
        {100, 620, 220, "que o Sr.(a)"}, {1330, 620, 200, "portador(a)"}, {1530, 620, 80, "RG."}, {1610, 620, 60, "nº"},
        {100, 700, 800, ", foi clinicamente examinado, sendo considerado"}, {910, 700, 70, "(  )"}, {980, 700, 100, "apto"},
        {1090, 700, 70, "(  )"}, {1160, 700, 140, "inapto,"}, {100, 780, 400, "para exercer a função de"},
        {100, 860, 200, "na empresa"}, {100, 1640, 700, "Recebi a segunda via deste atestado:"},
        {100, 1720, 300, "Ass. Trabalhador:"},
    };
    int paginas = 0;
    for (const QVariantList& f : funcionarios.rows) {
        // The post-increment is 0 only for the first employee, so a new page is started before
        // every page except the first.
        if (paginas++)
            writer.newPage();
        texto(normal, 600, 110, 1400, QStringLiteral("Programa de Controle Médico de Saúde Vovezedezir"), true);
        texto(titulo, 600, 180, 1400, QStringLiteral("ATESTADO DE SAÚDE VOVEZEDEZIR"), true);
        for (const Fixo& x : fixos)
            texto(normal, x.x, x.y, x.largura, QString::fromUtf8(x.texto));
        texto(negrito, 320, 620, 1000, f[0].toString());
        texto(negrito, 1670, 620, 330, f[1].toString());
        texto(negrito, 500, 780, 1500, f[2].toString());
        texto(negrito, 300, 860, 1700, QStringLiteral("METALURGICA BENCH"));
        QStringList agentes, exames;
        // Merges the employee's sector and function across workplaces 0, 1 and 2, dropping
        // duplicates and keeping first-seen order. For example, exam codes 2 and 4 are shared
        // between two workplaces and each appears once. operator[] inserts an empty Posicao for a
        // key that has none, which adds nothing.
        for (const QString& posto : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}) {
            const Posicao& q = posicoes[chave(posto, f[3], f[4])];
            for (const QString& a : q.agentes)
                if (!agentes.contains(a))
                    agentes << a;
            for (const QString& e : q.exames)
                if (!exames.contains(e))
                    exames << e;
        }
        texto(negrito, 100, 960, 1900, QStringLiteral("Exames Complementares"));
        texto(normal, 100, 1020, 1900, exames.join(QStringLiteral(" / ")));
        texto(negrito, 100, 1240, 1900, QStringLiteral("Riscos Ocupacionais Existentes"));
        // The agent lines are 3.55 mm apart, rounded to tenths: the third line (i = 2) sits at
        // 1300 + 71 = 1371.
        for (int i = 0; i < agentes.size(); ++i)
            texto(normal, 100, 1300 + qRound(i * 35.5), 1900, agentes[i]);
        linha(400, 1761, 700);
        texto(normal, 1300, 1640, 700, QStringLiteral("____/____/_______"), true);
        texto(negrito, 100, 1820, 400, QStringLiteral("O b s e r v a ç ã o"));
        linha(1300, 1971, 700);
        texto(pequena, 1300, 1980, 700, QStringLiteral("MÉDICO(A) EXAMINADOR(A)"), true);
        texto(pequena, 1300, 2020, 700, QStringLiteral("(Assinatura e carimbo)"), true);
    }
    // Ending the painter finishes the PDF before the file is deleted.
    p.end();
    QFile::remove(w.dir.filePath("aso-plain.pdf"));
    return paginas;
}

// Runs the given writer once per benchmark iteration on the shared World. It returns the page
// count of the last iteration, or 0 if none ran.
int paginas(benchmark::State& state, int (*escreve)(World&)) {
    World& w = world();
    int pages = 0;
    for (auto _ : state)
        pages = escreve(w);
    return pages;
}

// The page count goes into figures under a label that main prints beside the plain way's count.
void AsoPdf(benchmark::State& state) { figures["aso pages"] = paginas(state, &asoPdf); }
void AsoPlain(benchmark::State& state) { figures["aso plain pages"] = paginas(state, &asoPlain); }

// Prints the usual console output, then keeps each run's adjusted real time by benchmark name. The
// time is in the unit set on the benchmark, milliseconds here, which main reads back as the report
// and plain-way figures.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            figures[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

}  // namespace

// With a fixed iteration count the run is named "AsoPdf/iterations:2", which is the name main
// looks up.
BENCHMARK(AsoPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(AsoPlain)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    os::KeepLargeBuffers();  // as the program does: both ways write their PDF under its memory settings
    // Keeps any platform the caller has set; otherwise it renders offscreen, so no display is
    // needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before fonts are installed and before any QFont or
    // QPdfWriter is used.
    QApplication app(argc, argv);
    report::installFonts();
    benchmark::Initialize(&argc, argv);
    const bool servidor = World::servidor();
    std::fprintf(stderr, "building %d employees in %d positions on %s...\n", kFuncionarios, kSetores * kFuncoes,
                 servidor ? "the server" : "SQLite");
    // Builds the World before the benchmarks start, so its build time is reported on its own line
    // instead of inside a timing.
    world();
    std::fprintf(stderr, "built in %.1f s\n", world().buildSeconds);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Yields -1 for a name with no figure, for example a benchmark left out by --benchmark_filter.
    auto ms = [](const char* name) { return figures.count(name) ? figures[name] : -1.0; };
    const double r = ms("AsoPdf/iterations:2"), s = ms("AsoPlain/iterations:2");
    std::printf("\n%s\n%-52s %12s %12s %10s\n", servidor ? "PostgreSQL server" : "SQLite", "goal", "report", "plain way",
                "limit");
    std::printf("%-52s %9.0f ms %9.0f ms %10s\n", "company ASOs, 5,000 employees / 500 positions", r, s, "");
    // For example, 1200 ms for the report against 1000 ms for the plain way gives 1.20 x, which is
    // within 1.5 x and prints "met".
    std::printf("%-52s %10.2f x %12s %8.1f x %s\n", "  report / plain way", r / s, "", kGoalRatio,
                r / s <= kGoalRatio ? "met" : "MISSED");
    std::printf("%-52s %12.0f %12.0f %10s\n", "  pages", ms("aso pages"), ms("aso plain pages"), "");
    benchmark::Shutdown();
    // The session is released before the folder is removed, so its database is closed first. This
    // runs only if the World was built.
    if (World* w = worldMade()) {
        w->sessao.reset();
        w->dir.remove();
    }
    return 0;
}

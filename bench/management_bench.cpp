// Two management reports to PDF, each beside the same rows read by the same statement and drawn straight into
// a QPdfWriter (goal: within 1.5x): the number of lives over 5,000 companies, 1,000,000 employees and 2,000,000
// attendances, and the general exam costs ("Todos") over 2,000,000 exam rows of a year.
//
// On SQLite by default; with VESK_TEST_PGHOST, VESK_TEST_PGPORT and VESK_TEST_PGUSER naming a PostgreSQL server
// the data folder gets its own database there (dropped with the folder) and the figures are the server's. The
// rows are written set-based: one INSERT ... SELECT over a generated series per table, the same statement on
// both engines but for the day arithmetic.
//
//   management_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/Fonts.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"
#include "reports/QRListFrmExame_Custo.h"
#include "reports/QRListGerencia.h"
#include "reports/regras/ConsultasEmpresas.h"
#include "SemCaixas.h"

namespace {

// Builds a large dataset once, either through the session on SQLite or through libpq into a server
// database, then times two management reports against hand-drawn versions of their rows. The World
// is made lazily through world(), and worldMade() keeps the pointer so main can tear it down at
// the end. preenche writes every table with one generated-series INSERT. PaginaManual holds the
// page, header, footer and row stepping shared by both plain ways. paginas and FigureReporter fill
// figures with page counts and times, which main prints as met or MISSED against kGoalRatio.
constexpr int kEmpresas = 5000;
constexpr int kFuncionarios = 1000000;
constexpr int kAtendimentos = 2000000;
constexpr int kExames = 2000000;
// A pair meets the goal when report time / plain time is at most 1.5; for example, 300 ms against
// 210 ms gives 1.43, printed as met.
constexpr double kGoalRatio = 1.5;

// buildSeconds covers creating the session and seeding it, and main prints it before the
// benchmarks.
struct World {
    QTemporaryDir dir;
    bench::NoBoxes boxes;
    ui::Context context{boxes, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;
    double buildSeconds = 0;

    World() {
        // The three subfolders are made before folders is assigned and before the session is
        // created.
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        QElapsedTimer t;
        t.start();
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        preenche();
        buildSeconds = t.elapsed() / 1000.0;
    }

    // Only the host variable picks the server; port and user are read when connecting.
    static bool servidor() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

    // A day of 2025 from a number 0..364, as each engine adds days.
    static QString dia(const QString& n) {
        // n is an SQL expression pasted in and evaluated per row. With "i % 365", row 400 lands 35
        // days into the year on either engine.
        return servidor() ? QStringLiteral("(DATE '2025-01-01' + (%1))").arg(n)
                          : QStringLiteral("date('2025-01-01', '+' || (%1) || ' days')").arg(n);
    }
    // Generates rows i = 1..n as CTE n, which each INSERT ... SELECT reads FROM n.
    static QString serie(int n) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
    }

    void preenche() {
        // Companies: every tenth is inactive and QtdeFContrato runs 0..49. Employees: 200 per
        // company and every eighth dismissed. Because 8 divides 5000, companies 1, 9, 17, … hold
        // all the dismissed employees. Exam rows: codes 0..199, laboratories 1..50, and every
        // third row is realised by a clinic ('3'). examlab and exampre each give 50 suppliers ×
        // 200 exams; row 201 maps to supplier 2, exam 0.
        const QStringList sql{
            serie(kEmpresas) +
                QStringLiteral("INSERT INTO clientes (codcli, nome, status, dtacad, dtafincontrato, qtdefcontrato, "
                               "codprestadora) SELECT i, 'EMPRESA NUMERO ' || i, CASE WHEN i % 10 = 0 THEN '1' ELSE "
                               "'0' END, '2020-01-01', %1, i % 50, 1 FROM n")
                    .arg(dia(QStringLiteral("i % 365"))),
            serie(kFuncionarios) +
                QStringLiteral("INSERT INTO funciona (codcli, codfunc, nome, status, vinculo, dtacad, dtaadm, dtadem) "
                               "SELECT 1 + i % %1, i, 'FUNC ' || i, CASE WHEN i % 8 = 0 THEN '1' ELSE '0' END, '0', "
                               "'2019-01-01', '2019-01-01', CASE WHEN i % 8 = 0 THEN %2 END FROM n")
                    .arg(kEmpresas)
                    .arg(dia(QStringLiteral("i % 365"))),
            serie(kAtendimentos) +
                QStringLiteral("INSERT INTO examecli (codcli, codfunc, codatend, tipoexvovezedezir, dtaatestado) "
                               "SELECT 1 + i % %1, 1 + i % %2, i, CASE i % 3 WHEN 0 THEN '1' WHEN 1 THEN '2' ELSE '4' "
                               "END, %3 FROM n")
                    .arg(kEmpresas)
                    .arg(kFuncionarios)
                    .arg(dia(QStringLiteral("i % 365"))),
            serie(kExames) +
                QStringLiteral("INSERT INTO exameaso (codcli, codfunc, codatend, codexame, tipoexvovezedezir, "
                               "resultexame, dtaexame, vlrexame, realizacao, excoberto, codlaboratorio) SELECT "
                               "1 + i % %1, 1 + i % %2, i, i % 200, '4', CASE WHEN i % 20 = 0 THEN 'N' ELSE 'O' END, "
                               "%3, 10, CASE WHEN i % 3 = 0 THEN '3' ELSE '1' END, '1', 1 + i % 50 FROM n")
                    .arg(kEmpresas)
                    .arg(kFuncionarios)
                    .arg(dia(QStringLiteral("i % 365"))),
            QStringLiteral("DELETE FROM exames"),  // a fresh folder has the clinical exam and the audiometry
            serie(200) + QStringLiteral("INSERT INTO exames (codexame, descricao) SELECT i - 1, 'EXAME ' || i FROM n"),
            serie(50) + QStringLiteral("INSERT INTO forneced (codfor, nome, labor) SELECT i, 'LABORATORIO ' || i, '0' "
                                       "FROM n"),
            QStringLiteral("DELETE FROM prestado"),
            serie(50) + QStringLiteral("INSERT INTO prestado (codprestadora, nome, credenciada, vlrcustoc) SELECT i, "
                                       "'CLINICA ' || i, '0', 40 FROM n"),
            serie(10000) + QStringLiteral("INSERT INTO examlab (codfor, codexame, vlrcusto) SELECT 1 + (i - 1) / 200, "
                                          "(i - 1) % 200, 5 + i % 7 FROM n"),
            serie(10000) + QStringLiteral("INSERT INTO exampre (codprestadora, codexame, vlrcustoc) SELECT "
                                          "1 + (i - 1) / 200, (i - 1) % 200, 7 + i % 5 FROM n"),
        };
        // On SQLite the statements run in list order through the session's own connection,
        // triggers untouched.
        if (!servidor()) {
            for (const QString& s : sql)
                sessao->Banco().exec(s);
            return;
        }
        // On the server one plain statement per table with the journal and lock triggers set aside (nothing is
        // journalled outside a transaction and the keys are unique by construction).
        const QString nome =
            QStringLiteral("vt_") + QString::fromLatin1(QCryptographicHash::hash(
                                                            QDir::cleanPath(sessao->Banco().folder()).toUtf8(),
                                                            QCryptographicHash::Sha1)
                                                            .toHex()
                                                            .left(20));
        // qEnvironmentVariableIntValue gives 0 when VESK_TEST_PGPORT is unset or not a number.
        const QByteArray info = QStringLiteral("host='%1' port=%2 user='%3' dbname='%4'")
                                    .arg(qEnvironmentVariable("VESK_TEST_PGHOST"))
                                    .arg(qEnvironmentVariableIntValue("VESK_TEST_PGPORT"))
                                    .arg(qEnvironmentVariable("VESK_TEST_PGUSER"), nome)
                                    .toUtf8();
        PGconn* c = PQconnectdb(info.constData());
        // A failed connection is only printed; the statements below still run and each reports its
        // own error.
        if (PQstatus(c) != CONNECTION_OK)
            std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(c));
        // Runs one statement, printing the error and at most the first 200 characters of the
        // statement when it fails, then carries on.
        const auto exec = [c](const QString& s) {
            PGresult* r = PQexec(c, s.toUtf8().constData());
            if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
                std::fprintf(stderr, "libpq: %s [%s]\n", PQresultErrorMessage(r), qPrintable(s.left(200)));
            PQclear(r);
        };
        const QStringList tabelas{"clientes", "funciona", "examecli", "exameaso", "exames",
                                  "forneced", "prestado", "examlab", "exampre"};
        // User triggers on all nine tables are off during the inserts. They are switched back on
        // afterwards, and VACUUM ANALYZE refreshes each table's statistics before the reports
        // query them.
        for (const QString& t : tabelas)
            exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(t));
        for (const QString& s : sql)
            exec(s);
        for (const QString& t : tabelas) {
            exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(t));
            exec(QStringLiteral("VACUUM ANALYZE %1").arg(t));
        }
        PQfinish(c);
    }

    // A whole calendar year for every contract, with item passed through unchanged; vidas uses 7
    // and custos 12.
    reports::ValoresImpressao ano(int item) const {
        reports::ValoresImpressao v;
        v.Item = item;
        v.Contrato = reports::ValoresImpressao::ContratoTodos;
        v.DtaIni = QDate(2025, 1, 1);
        v.DtaFin = QDate(2025, 12, 31);
        v.TextoDtaIni = QStringLiteral("01/01/2025");
        v.TextoDtaFin = QStringLiteral("31/12/2025");
        return v;
    }
};

// A reference to the static pointer, so world() can fill it and main can tell whether a World was
// built before tearing it down.
World*& worldMade() {
    static World* w = nullptr;
    return w;
}

// Created on first call with new and never deleted; main releases its session and folder by hand.
World& world() {
    World*& w = worldMade();
    if (!w)
        w = new World;
    return *w;
}

std::map<std::string, double> figures;

// A page drawn by hand: header, rows 5 mm apart, footer; what the plain ways share.
class PaginaManual {
public:
    // A4 at 600 dpi gives dpmm_ = 600 / 25.4 ≈ 23.62. The 10-point font is 10 × 25.4 / 72 ≈ 3.53
    // mm, so 83 pixels after qRound. The first header is drawn here, before any row.
    PaginaManual(const QString& arquivo, const QString& titulo)
        : writer_(arquivo), titulo_(titulo) {
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setResolution(600);
        painter_.begin(&writer_);
        dpmm_ = writer_.resolution() / 25.4;
        normal_ = QFont(report::printedFamily("Arial"));
        normal_.setPixelSize(qRound(10 * 25.4 / 72.0 * dpmm_));
        negrito_ = normal_;
        negrito_.setBold(true);
        novaPagina();
    }
    // Draws the footer of the last page and ends the painter, which completes the file. Callers
    // scope the object so it is destroyed before they delete the file.
    ~PaginaManual() {
        rodape();
        painter_.end();
    }
    // Draws at the current y_. x is measured from a 10 mm left margin, and the box is 6 mm high,
    // aligned to its top.
    void texto(double x, double w, const QString& s, bool direita = false) {
        painter_.drawText(QRectF((10 + x) * dpmm_, y_ * dpmm_, w * dpmm_, 6 * dpmm_),
                          (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, s);
    }
    // Advances by altura, then breaks if a following 5 mm row would end past 270. y_ = 265 stays
    // on the page (270 is not > 270); y_ = 266 breaks.
    void linha(double altura = 5) {
        y_ += altura;
        if (y_ + 5 > 270) {
            rodape();
            writer_.newPage();
            novaPagina();
        }
    }
    int paginas() const { return pagina_; }

private:
    // Draws the title at 11 and the page number, then sets the first row at 30.
    void novaPagina() {
        ++pagina_;
        painter_.setFont(negrito_);
        y_ = 11;
        texto(42, 106, titulo_);
        painter_.setFont(normal_);
        texto(150, 40, QStringLiteral("Página: %1").arg(pagina_), true);
        y_ = 30;
    }
    // Moves y_ to 278 only to reuse texto, then restores it so row positions are untouched.
    void rodape() {
        const double y = y_;
        y_ = 278;
        texto(0, 190, QStringLiteral("CLINICA VESK - Rua A, 10 - Centro - Campinas"), true);
        y_ = y;
    }
    QPdfWriter writer_;
    QPainter painter_;
    QString titulo_;
    QFont normal_, negrito_;
    // dpmm_ stays 1 only until the constructor sets it from the writer's resolution.
    double dpmm_ = 1, y_ = 0;
    int pagina_ = 0;
};

// The lives report's own path: lay out, save, delete, return the page count.
int vidasPdf(World& w) {
    reports::TQRListGerencVidas rel(*w.sessao, w.ano(7));
    const report::Pages pages = rel.Prepare();
    report::savePdf(pages, w.dir.filePath("vidas.pdf"));
    QFile::remove(w.dir.filePath("vidas.pdf"));  // the machine's disk is shared
    return pages.count();
}

// The plain way: the same statement read row by row, the larger of the count and the contract's minimum, the
// totals, drawn by hand.
int vidasPlain(World& w) {
    // The statement comes from ConsultaNumeroVidas with the same options as the report, and is
    // opened here rather than by a report object.
    db::Query q(&w.sessao->DBConecDBVesk2);
    reports::ConsultaNumeroVidas(w.ano(7), w.clock.today(), q);
    q.Open();
    int paginas = 0;
    {
        PaginaManual p(w.dir.filePath("vidas-plain.pdf"), QStringLiteral("RELATÓRIO GERENCIAL DE NÚMERO DE VIDAS"));
        int empresas = 0, funcionarios = 0, dem = 0, adm = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            // Counts the larger of employees and the contract minimum: QtdeFunc 3 with
            // QtdeFContrato 40 adds 40 to the total.
            const int f = std::max(q["QtdeFunc"].AsInteger(), q["QtdeFContrato"].AsInteger());
            p.texto(0, 14, q["CodCli"].AsString(), true);
            p.texto(16, 90, q["Nome"].AsString());
            // Status '0' prints S; any other value prints N.
            p.texto(108, 16, q["Status"].AsString() == QLatin1String("0") ? QStringLiteral("S") : QStringLiteral("N"));
            p.texto(126, 22, QString::number(f), true);
            p.texto(149, 20, q["QtdeDem"].AsString(), true);
            p.texto(170, 20, q["QtdeAdm"].AsString(), true);
            ++empresas;
            funcionarios += f;
            dem += q["QtdeDem"].AsInteger();
            adm += q["QtdeAdm"].AsInteger();
            p.linha();
        }
        // Four total lines, 4 mm apart, drawn after the rows.
        for (const auto& [titulo, valor] : {std::pair{"Total de Empresas:", empresas}, {"Total de Funcionários:", funcionarios},
                                            {"Demissional:", dem}, {"Admissionais:", adm}}) {
            p.texto(0, 55, QString::fromUtf8(titulo));
            p.texto(56, 35, QString::number(valor), true);
            p.linha(4);
        }
        // Read before p is destroyed; the destructor adds a footer but no page.
        paginas = p.paginas();
    }
    QFile::remove(w.dir.filePath("vidas-plain.pdf"));
    return paginas;
}

int custosPdf(World& w) {
    reports::TQRListFrmExame_Custo rel(*w.sessao, w.ano(12));
    const report::Pages pages = rel.Prepare();
    report::savePdf(pages, w.dir.filePath("custos.pdf"));
    QFile::remove(w.dir.filePath("custos.pdf"));
    return pages.count();
}

// The plain way: the report's statement read row by row, the unit cost by the same rule, one line per exam and
// laboratory or clinic with their totals, drawn by hand.
int custosPlain(World& w) {
    // Built only to reuse QryExameCusto, so both ways read the same rows in the same order.
    reports::TQRListFrmExame_Custo rel(*w.sessao, w.ano(12));  // the statement, opened
    db::Query& q = rel.QryExameCusto;
    int paginas = 0;
    {
        PaginaManual p(w.dir.filePath("custos-plain.pdf"),
                       QStringLiteral("RELATÓRIO GERAL DE ANÁLISE DE CUSTOS DOS EXAMES"));
        // Key of the current laboratory or clinic group, "CodLaboratorio/Realizacao", for example
        // "7/3". An empty key means no group yet; a real key always holds at least the slash.
        QString grupo;
        int exame = -1, qtdeExame = 0, qtdeLab = 0, qtde = 0;
        db::Currency totalExame, totalLab, total, unitario;
        QString dscExame;
        // Writes the finished exam's line with the count, total and description gathered so far,
        // and the unit cost of its last row.
        const auto fechaExame = [&] {
            p.texto(0, 14, QString::number(qtdeExame), true);
            p.texto(17, 90, dscExame);
            p.texto(108, 16, QString::number(exame), true);
            p.texto(126, 30, common::FormataMoeda(unitario), true);
            p.texto(158, 32, common::FormataMoeda(totalExame), true);
            p.linha();
        };
        // Writes the finished group's exam count and total, then leaves 9 mm of space.
        const auto fechaLab = [&] {
            p.texto(0, 38, QStringLiteral("Total de Exames:"));
            p.texto(39, 20, QString::number(qtdeLab));
            p.texto(150, 40, common::FormataMoeda(totalLab), true);
            p.linha(9);
        };
        for (q.First(); !q.Eof(); q.Next()) {
            const QString realizacao = q["Realizacao"].AsString();
            const QString g = q["CodLaboratorio"].AsString() + QLatin1Char('/') + realizacao;
            const int codExame = q["CodExame"].AsInteger();
            // A new exam or a new group closes the open exam. A new group also closes the previous
            // group and writes its heading.
            if (g != grupo || codExame != exame) {
                if (exame >= 0)
                    fechaExame();
                if (g != grupo) {
                    if (!grupo.isEmpty())
                        fechaLab();
                    grupo = g;
                    const bool lab = realizacao == QLatin1String("1");
                    p.texto(0, 28, lab ? QStringLiteral("Laboratório:") : QStringLiteral("Credenciada:"));
                    p.texto(29, 130, q[lab ? "NomeLab" : "NomeCred"].AsString());
                    p.linha(13);
                    qtdeLab = 0;
                    totalLab = db::Currency();
                }
                exame = codExame;
                qtdeExame = 0;
                totalExame = db::Currency();
            }
            // Realizacao '1' takes the laboratory cost. Otherwise a nonzero exam takes the
            // clinic's CustoCred, and exam 0 takes CustoClinico.
            unitario = realizacao == QLatin1String("1") ? q["CustoLab"].AsCurrency()
                       : codExame != 0                  ? q["CustoCred"].AsCurrency()
                                                        : q["CustoClinico"].AsCurrency();
            dscExame = q["DscExame"].AsString();
            ++qtdeExame;
            ++qtdeLab;
            ++qtde;
            totalExame += unitario;
            totalLab += unitario;
            total += unitario;
        }
        // exame stays -1 only if there were no rows. Then only the grand total line prints, with
        // zeros.
        if (exame >= 0) {
            fechaExame();
            fechaLab();
        }
        p.texto(0, 48, QStringLiteral("Total Geral de Exames:"));
        p.texto(49, 20, QString::number(qtde));
        p.texto(150, 40, common::FormataMoeda(total), true);
        paginas = p.paginas();
    }
    // Runs after the block, once p's destructor has completed the file.
    QFile::remove(w.dir.filePath("custos-plain.pdf"));
    return paginas;
}

// Runs the writer once per timed iteration on the shared World and returns the last iteration's
// page count.
int paginas(benchmark::State& state, int (*escreve)(World&)) {
    World& w = world();
    int pages = 0;
    for (auto _ : state)
        pages = escreve(w);
    return pages;
}

void VidasPdf(benchmark::State& state) { figures["vidas pages"] = paginas(state, &vidasPdf); }
void VidasPlain(benchmark::State& state) { figures["vidas plain pages"] = paginas(state, &vidasPlain); }
void CustosPdf(benchmark::State& state) { figures["custos pages"] = paginas(state, &custosPdf); }
void CustosPlain(benchmark::State& state) { figures["custos plain pages"] = paginas(state, &custosPlain); }

// Prints each run normally, then stores its adjusted real time under the run name main looks up.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            figures[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

}  // namespace

// Each benchmark runs its writer exactly twice; the names gain "/iterations:2".
BENCHMARK(VidasPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(VidasPlain)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CustosPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CustosPlain)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report::installFonts();
    benchmark::Initialize(&argc, argv);
    // Read once so the build message and the summary name the same engine.
    const bool servidor = World::servidor();
    std::fprintf(stderr, "building %d companies, %d employees, %d attendances, %d exams on %s...\n", kEmpresas,
                 kFuncionarios, kAtendimentos, kExames, servidor ? "the server" : "SQLite");
    // Seeding happens here, outside any timing, and is reported on its own.
    world();
    std::fprintf(stderr, "built in %.1f s\n", world().buildSeconds);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [](const char* name) { return figures.count(name) ? figures[name] : -1.0; };
    std::printf("\n%s\n%-52s %12s %12s %10s\n", servidor ? "PostgreSQL server" : "SQLite", "goal", "report",
                "plain way", "limit");
    struct Linha {
        const char* titulo;
        const char* relatorio;
        const char* simples;
        const char* paginas;
        const char* paginasSimples;
    };
    for (const Linha& l : {Linha{"lives, 5,000 companies / 1,000,000 employees", "VidasPdf/iterations:2",
                                 "VidasPlain/iterations:2", "vidas pages", "vidas plain pages"},
                           Linha{"exam costs \"Todos\", 2,000,000 exams of a year", "CustosPdf/iterations:2",
                                 "CustosPlain/iterations:2", "custos pages", "custos plain pages"}}) {
        // Either value is -1 when its benchmark did not run, and then the ratio line means
        // nothing.
        const double r = ms(l.relatorio), s = ms(l.simples);
        std::printf("%-52s %9.0f ms %9.0f ms %10s\n", l.titulo, r, s, "");
        std::printf("%-52s %10.2f x %12s %8.1f x %s\n", "  report / plain way", r / s, "", kGoalRatio,
                    r / s <= kGoalRatio ? "met" : "MISSED");
        std::printf("%-52s %12.0f %12.0f %10s\n", "  pages", ms(l.paginas), ms(l.paginasSimples), "");
    }
    // The session is released before dir.remove(), so it no longer holds the data folder when the
    // folder is deleted.
    benchmark::Shutdown();
    if (World* w = worldMade()) {
        w->sessao.reset();
        w->dir.remove();
    }
    return 0;
}

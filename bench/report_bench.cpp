// Report layer speed and memory over a list of 55,000 rows (about 1,000 A4 pages: a header with the logo,
// the date and the page number; 7 fields a row; a group every 100 rows with its total; a summary; a two-line
// footer), each figure beside the same work done the plain way and its goal:
//   - the list to PDF, against the same texts and logo drawn straight into a QPdfWriter (goal: 1.5x);
//   - peak memory of 10,000 pages against 1,000, each size in its own process (goal: under 2x);
//   - the logo stored once in the PDF;
//   - pages 1 and 1,000 drawn fitted to a 1280x800 window (goal: under 100 ms each).
//
//   report_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/db/MemDataSet.h"
#include "platform/os/Clock.h"
#include "platform/report/Fonts.h"
#include "platform/report/Outputs.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "PeakMemory.h"

namespace {

// At 100 rows to a group, 55,000 rows make 550 groups, each with its own header and total.
constexpr int kRows = 55000;
constexpr int kPerGroup = 100;
// Row height in millimetres, shared by the report's detail band and the plain way. At 4.2 mm, the
// body from 40 mm down to 277 mm fits at most 56 rows, fewer once group bands take their 6 mm
// each.
constexpr double kRowHeight = 4.2;

// One printed column: the field read from the rows, the header caption, its left edge and width in
// millimetres from the left margin, and whether it is right-aligned.
struct Column {
    const char* field;
    const char* caption;
    double x, width;
    bool right;
};
// The columns run from 0 to 190 mm (166 + 24), the width left on an A4 sheet between the 10 mm
// margins the plain way adds.
constexpr Column kColumns[] = {
    {"Codigo", "Código", 0, 15, true},   {"Nome", "Nome", 17, 55, false}, {"Cidade", "Cidade", 73, 35, false},
    {"UF", "UF", 109, 8, false},         {"Data", "Admissão", 118, 20, false},
    {"Valor", "Valor", 139, 25, true},   {"Status", "Situação", 166, 24, false},
};

// Paints a 600x240 image, a dark fill with a yellow block, and returns it encoded as JPEG at
// quality 90, as bytes for the provider's blob field.
QByteArray logoBytes() {
    QImage logo(600, 240, QImage::Format_RGB32);
    logo.fill(QColor(0, 70, 140));
    QPainter p(&logo);
    p.fillRect(40, 40, 200, 160, QColor(240, 190, 0));
    // Painting is ended before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "JPG", 90);
    return bytes;
}

// The data that the report, the plain way and the preview benches share: the 55,000 rows, the
// one-row provider with its name and logo, the logo decoded, and a temporary directory for the
// output files.
struct World {
    os::Clock clock{[] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0)); }};
    db::MemDataSet rows;
    db::MemDataSet provider;
    QImage logo;
    QTemporaryDir dir;

    World() {
        // The clock is moved to 5 March 2008, 10:30, after being built. This is the date the
        // header prints and the plain way reads through today().
        clock.setNow(QDateTime(QDate(2008, 3, 5), QTime(10, 30)));
        rows.AddField("Grupo", db::FieldType::Integer);
        rows.AddField("Codigo", db::FieldType::Integer);
        rows.AddField("Nome", db::FieldType::Text, 40);
        rows.AddField("Cidade", db::FieldType::Text, 25);
        rows.AddField("UF", db::FieldType::Text, 2);
        rows.AddField("Data", db::FieldType::Date);
        rows.AddField("Valor", db::FieldType::Money);
        rows.AddField("Status", db::FieldType::Text, 10);
        // Gives Valor a thousands separator and two decimals in its display text, which both ways
        // print.
        rows.FieldByName("Valor").SetDisplayFormat("#,##0.00");
        rows.CreateDataSet();
        const char* cities[] = {"Campinas", "São Paulo", "Jundiaí", "Piracicaba", "Sorocaba"};
        // Row i falls in group (i - 1) / 100 + 1, so rows 1 to 100 are group 1 and row 101 starts
        // group 2. The city cycles on i % 5, so row 1 is São Paulo, and the date cycles over 3,000
        // days.
        for (int i = 1; i <= kRows; ++i) {
            rows.Append();
            rows["Grupo"] = (i - 1) / kPerGroup + 1;
            rows["Codigo"] = i;
            rows["Nome"] = QStringLiteral("Funcionário Número %1 da Silva").arg(i);
            rows["Cidade"] = QString::fromUtf8(cities[i % 5]);
            rows["UF"] = "SP";
            rows["Data"].SetAsDate(QDate(2000, 1, 1).addDays(i % 3000));
            rows["Valor"].SetAsCurrency(db::Currency::fromUnits(static_cast<qint64>(i % 9973) * 1234));
            // Every seventh row (i % 7 == 0) is Afastado; the others are Ativo.
            rows["Status"] = i % 7 ? "Ativo" : "Afastado";
            rows.Post();
        }
        provider.AddField("Nome", db::FieldType::Text, 50);
        provider.AddField("Logo2", db::FieldType::Blob);
        provider.CreateDataSet();
        provider.Append();
        provider["Nome"] = QStringLiteral("Clínica Saúde & Trabalho Ltda");
        provider["Logo2"].SetAsBytes(logoBytes());
        provider.Post();
        // The logo is decoded back from the blob, so the plain way draws the same bytes the
        // report's picture reads from Logo2.
        logo.loadFromData(provider["Logo2"].AsBytes());
    }
};

// Built on first use and never deleted, so one World lives to the end of the process and every
// benchmark, and the child mode, reuse the same rows.
World& world() {
    static World* w = new World;
    return *w;
}

// The list, declared as a report of the program would be.
class TQRListFormFuncionarios : public report::Report {
public:
    // Builds the bands the plain way imitates by hand: a 24 mm page header, a 6 mm column header,
    // a group on Grupo, a 4.2 mm detail band, a group footer with its total, an 8 mm summary and a
    // 10 mm page footer.
    explicit TQRListFormFuncionarios(World& w) : Report(w.clock) {
        Title = "Vesk - Relação de Funcionários";
        DataSet = &w.rows;
        auto& header = AddBand(report::BandType::PageHeader, "PageHeaderBand1", 24);
        auto& logo = header.Add<report::Picture>("QRImgLogo", QRectF(0, 0, 50, 20));
        logo.DataSet = &w.provider;
        logo.DataField = "Logo2";
        auto& name = header.AddField("QRDBNome", QRectF(55, 2, 100, 6), w.provider, "Nome");
        name.Font.pointSize = 12;
        name.Font.bold = true;
        header.AddLabel("QRLbTitulo", QRectF(55, 10, 100, 6), Title);
        auto& date = header.Add<report::SysData>("QRSysData1", QRectF(150, 2, 40, 5), report::SysData::Date, "Data: ");
        date.Alignment = Qt::AlignRight;
        auto& page = header.Add<report::SysData>("QRSysData2", QRectF(150, 8, 40, 5), report::SysData::PageNumber, "Pag. ");
        page.Alignment = Qt::AlignRight;
        auto& columns = AddBand(report::BandType::ColumnHeader, "ColumnHeaderBand1", 6);
        auto& group = AddGroupHeader("QRGroup1", 6, "Grupo");
        auto& detail = AddBand(report::BandType::Detail, "DetailBand1", kRowHeight);
        for (const Column& c : kColumns) {
            auto& caption = columns.AddLabel(QStringLiteral("QRLb%1").arg(c.field), QRectF(c.x, 0, c.width, 5),
                                             QString::fromUtf8(c.caption));
            caption.Font.bold = true;
            auto& field = detail.AddField(QStringLiteral("QRDB%1").arg(c.field), QRectF(c.x, 0, c.width, 4),
                                          w.rows, c.field);
            field.Font.pointSize = 8;
            if (c.right)
                field.Alignment = caption.Alignment = Qt::AlignRight;
        }
        // OnPrint puts "Grupo " in front of the field's text, the same text the plain way writes
        // at each group header.
        group.AddField("QRDBGrupo", QRectF(0, 1, 60, 5), w.rows, "Grupo").OnPrint =
            [](report::TextControl&, QString& text) { text = "Grupo " + text; };
        // Each detail row adds its Valor to both running totals before it prints; the group footer
        // and the summary read them.
        detail.BeforePrint = [this, &w](report::Band&, bool&) {
            const db::Currency v = w.rows["Valor"].AsCurrency();
            groupTotal += v;
            total += v;
        };
        auto& footer = AddGroupFooter(group, "QRBand1", 6);
        auto& sum = footer.AddLabel("QRLbTotalGrupo", QRectF(100, 1, 64, 5), {});
        sum.Alignment = Qt::AlignRight;
        sum.Font.bold = true;
        // The caption is set before groupTotal is zeroed, so the footer shows its own group's sum
        // and the next group starts from zero.
        footer.BeforePrint = [this, &sum](report::Band&, bool&) {
            sum.Caption = "Total do grupo: " + groupTotal.toString();
            groupTotal = db::Currency();
        };
        auto& summary = AddBand(report::BandType::Summary, "SummaryBand1", 8);
        auto& all = summary.AddLabel("QRLbTotal", QRectF(100, 1, 64, 5), {});
        all.Alignment = Qt::AlignRight;
        summary.BeforePrint = [this, &all](report::Band&, bool&) { all.Caption = "Total geral: " + total.toString(); };
        auto& pageFooter = AddBand(report::BandType::PageFooter, "PageFooterBand1", 10);
        auto& line1 = pageFooter.AddLabel("QRLbEndereco", QRectF(0, 1, 190, 4), "Rua das Flores, 100 - Centro - Campinas - 13000-000 - SP");
        auto& line2 = pageFooter.AddLabel("QRLbContato", QRectF(0, 5, 190, 4), "Tel.:(19) 3232-0000  www.clinica.com.br");
        for (auto* l : {&line1, &line2}) {
            l->Font.pointSize = 7;
            l->Alignment = Qt::AlignRight;
        }
        // Both totals are zeroed when the report starts, so each copy in a composite job counts
        // only its own rows.
        BeforePrint = [this](report::Report&) { groupTotal = total = db::Currency(); };
    }

    // Running totals that the band handlers reach through this.
    db::Currency groupTotal, total;
};

// The plain way: the same texts and logo drawn straight into a QPdfWriter, positions counted by hand.
void drawPlain(QPdfWriter& writer, QPainter& painter, World& w, int& pageNumber, bool& started) {
    // Dots per millimetre: at the 1200 dpi plainPdf sets, 1200 / 25.4 ≈ 47.24.
    const double dpmm = writer.resolution() / 25.4;
    auto font = [&](double points, bool bold) {
        QFont f(report::printedFamily("Arial"));
        // Points go to millimetres, then to pixels: 8 pt is 8 × 25.4 / 72 ≈ 2.82 mm, about 133
        // pixels at 1200 dpi.
        f.setPixelSize(qRound(points * 25.4 / 72.0 * dpmm));
        f.setBold(bold);
        return f;
    };
    const QFont small = font(8, false), normal = font(10, false), bold = font(10, true), big = font(12, true),
                tiny = font(7, false);
    // x is shifted by the 10 mm left margin. Each text gets a box 6 mm tall, aligned to its top.
    auto text = [&](double x, double y, double width, const QString& s, bool right = false) {
        painter.drawText(QRectF((10 + x) * dpmm, y * dpmm, width * dpmm, 6 * dpmm),
                         (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, s);
    };
    const QString provider = w.provider["Nome"].AsString();
    const QString date = "Data: " + w.clock.today().toString("dd/MM/yyyy");
    double y = 0;
    // On later pages, the footer of the page being closed is drawn before writer.newPage(). The
    // first call only starts the painter. Then the header follows: logo, provider, title, date,
    // page number, and the column captions at 34 mm. The body begins at 40 mm.
    auto newPage = [&] {
        if (started) {
            painter.setFont(tiny);
            text(0, 278, 190, "Rua das Flores, 100 - Centro - Campinas - 13000-000 - SP", true);
            text(0, 282, 190, "Tel.:(19) 3232-0000  www.clinica.com.br", true);
            writer.newPage();
        } else {
            painter.begin(&writer);
            started = true;
        }
        ++pageNumber;
        painter.drawImage(QRectF(10 * dpmm, 10 * dpmm, 50 * dpmm, 20 * dpmm), w.logo);
        painter.setFont(big);
        text(55, 12, 100, provider);
        painter.setFont(normal);
        text(55, 20, 100, "Vesk - Relação de Funcionários");
        text(150, 12, 40, date, true);
        text(150, 18, 40, QStringLiteral("Pag. %1").arg(pageNumber), true);
        painter.setFont(bold);
        for (const Column& c : kColumns)
            text(c.x, 34, c.width, QString::fromUtf8(c.caption), c.right);
        y = 40;
    };
    // Starts a new page when a band of height h would pass 277 mm. For example, y = 274 with a 4.2
    // mm row gives 278.2, so the row moves to the next page.
    auto room = [&](double h) {
        if (y + h > 277)
            newPage();
    };
    newPage();
    db::Currency groupTotal, total;
    int group = 0;
    // The scan runs with the data set's controls disabled, and they are enabled again after the
    // loop.
    w.rows.DisableControls();
    for (w.rows.First(); !w.rows.Eof(); w.rows.Next()) {
        if (w.rows["Grupo"].AsInteger() != group) {
            // Group 0 never occurs in the data, so no total is drawn before the first group
            // header.
            if (group != 0) {
                room(6);
                painter.setFont(bold);
                text(100, y + 1, 64, "Total do grupo: " + groupTotal.toString(), true);
                y += 6;
                groupTotal = db::Currency();
            }
            group = w.rows["Grupo"].AsInteger();
            room(6);
            painter.setFont(normal);
            text(0, y + 1, 60, "Grupo " + w.rows["Grupo"].DisplayText());
            y += 6;
        }
        room(kRowHeight);
        painter.setFont(small);
        for (const Column& c : kColumns)
            text(c.x, y, c.width, w.rows[c.field].DisplayText(), c.right);
        const db::Currency v = w.rows["Valor"].AsCurrency();
        groupTotal += v;
        total += v;
        y += kRowHeight;
    }
    w.rows.EnableControls();
    // After the last row, the last group's total and the grand total are drawn, then the footer of
    // the final page, which newPage only draws for pages it closes.
    room(6);
    painter.setFont(bold);
    text(100, y + 1, 64, "Total do grupo: " + groupTotal.toString(), true);
    y += 6;
    room(8);
    painter.setFont(normal);
    text(100, y + 1, 64, "Total geral: " + total.toString(), true);
    painter.setFont(tiny);
    text(0, 278, 190, "Rua das Flores, 100 - Centro - Campinas - 13000-000 - SP", true);
    text(0, 282, 190, "Tel.:(19) 3232-0000  www.clinica.com.br", true);
}

// A4 at 1200 dpi with no page margins, so the millimetre positions in drawPlain map straight onto
// the sheet. Returns the number of pages drawn over all copies.
int plainPdf(World& w, const QString& file, int copies) {
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    int pageNumber = 0;
    bool started = false;
    for (int i = 0; i < copies; ++i)
        drawPlain(writer, painter, w, pageNumber, started);
    painter.end();
    return pageNumber;
}

// Each copy is its own report over the same rows, joined into one composite job. lists owns them
// while job.Reports holds raw pointers, so they must outlive Prepare.
int reportPdf(World& w, const QString& file, int copies, double* layoutMs = nullptr) {
    std::vector<std::unique_ptr<TQRListFormFuncionarios>> lists;
    report::CompositeReport job;
    job.Title = "Vesk - Relação de Funcionários";
    for (int i = 0; i < copies; ++i) {
        lists.push_back(std::make_unique<TQRListFormFuncionarios>(w));
        job.Reports.push_back(lists.back().get());
    }
    QElapsedTimer timer;
    timer.start();
    const report::Pages pages = job.Prepare();
    // Only Prepare is timed here; savePdf after it is not included in layoutMs.
    if (layoutMs)
        *layoutMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    report::savePdf(pages, file);
    return pages.count();
}

// Uses the VmHWM figure when statusKb finds one (zero or more). Otherwise it falls back to
// getrusage, whose ru_maxrss is also in kilobytes on Linux.
long peakRssKb() {
    const long hwm = bench::statusKb("VmHWM");
    if (hwm >= 0)
        return hwm;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Counts the occurrences of "/Subtype /Image" in the file's bytes, and returns -1 when the file
// cannot be opened.
int imageObjects(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(f.readAll().count("/Subtype /Image"));
}

// ---- benchmarks ----------------------------------------------------------------------------------------

std::map<std::string, double> figures;

// Three iterations. The page count and layout time kept are those of the last iteration, and that
// iteration's file is the one inspected for image objects.
void ListToPdf(benchmark::State& state) {
    World& w = world();
    const QString file = w.dir.filePath("report.pdf");
    int pages = 0;
    double layoutMs = 0;
    for (auto _ : state)
        pages = reportPdf(w, file, 1, &layoutMs);
    state.counters["pages"] = pages;
    state.counters["layout_ms"] = layoutMs;
    figures["logo objects (report)"] = imageObjects(file);
    figures["pages"] = pages;
}

void PlainPdf(benchmark::State& state) {
    World& w = world();
    const QString file = w.dir.filePath("plain.pdf");
    int pages = 0;
    for (auto _ : state)
        pages = plainPdf(w, file, 1);
    state.counters["pages"] = pages;
    figures["logo objects (plain)"] = imageObjects(file);
}

// A page fitted to a 1280x800 preview window, drawn on an offscreen image as the preview draws it.
void DrawPageFitted(benchmark::State& state) {
    World& w = world();
    static const report::Pages pages = [&] {
        TQRListFormFuncionarios list(w);
        return list.Prepare();
    }();
    const int index = static_cast<int>(state.range(0)) - 1;
    QImage window(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const report::Page page = pages.page(index);  // read back from the spool file, as the preview does
        // The page is fitted inside an 8-pixel border. For A4 the scale is min(1264 / 210 ≈ 6.02,
        // 784 / 297 ≈ 2.64), so the height sets it at about 2.64 pixels per millimetre.
        const double scale = std::min((1280 - 16) / page.sizeMm.width(), (800 - 16) / page.sizeMm.height());
        window.fill(Qt::gray);
        QPainter painter(&window);
        painter.fillRect(QRectF(8, 8, page.sizeMm.width() * scale, page.sizeMm.height() * scale), Qt::white);
        report::paintPage(painter, pages, index, scale, QPointF(8, 8));
    }
}

// The same fitted page drawn the plain way: the texts of that page straight onto the window.
void DrawPagePlain(benchmark::State& state) {
    World& w = world();
    QImage window(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // The same fit as DrawPageFitted, taken from a fixed 210x297 mm page.
    const double scale = std::min((1280 - 16) / 210.0, (800 - 16) / 297.0);
    for (auto _ : state) {
        window.fill(Qt::gray);
        QPainter painter(&window);
        painter.fillRect(QRectF(8, 8, 210 * scale, 297 * scale), Qt::white);
        painter.drawImage(QRectF(8 + 10 * scale, 8 + 10 * scale, 50 * scale, 20 * scale), w.logo);
        QFont f(report::printedFamily("Arial"));
        // 8 pt at about 2.64 pixels per millimetre is roughly 7.45, rounded to 7 pixels, never
        // below 1.
        f.setPixelSize(std::max(1, qRound(8 * 25.4 / 72 * scale)));
        painter.setFont(f);
        w.rows.First();
        // Draws the first 53 rows, starting again from the first row on every iteration.
        for (int r = 0; r < 53; ++r, w.rows.Next())
            for (const Column& c : kColumns)
                painter.drawText(QRectF(8 + (10 + c.x) * scale, 8 + (40 + r * kRowHeight) * scale, c.width * scale, 6 * scale),
                                 Qt::AlignLeft, w.rows[c.field].DisplayText());
    }
}

// Records each run's CPU time in milliseconds under its benchmark name, then prints the run as
// usual. The adjusted time is in the run's unit: 250 in kMillisecond divided by 1,000 is 0.25 s,
// times 1,000 is 250 ms.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // CPU time: the work is single-threaded and the machine may be shared with builds.
        for (const Run& r : runs)
            figures[r.benchmark_name()] =
                r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
};

// Peak memory of a child process doing one job ("report" or "plain", `copies` times the list), and the
// peak it had before the job (the rows in memory).
struct Peak {
    // Each field stays -1 when its key is missing from the child's output.
    long total = -1;
    long data = -1;
};
// Runs this same program with --rss=way:copies, waits with no time limit, and reads "key value"
// lines from its standard output. A key not found gives -1.
Peak childPeak(const QString& program, const QString& way, int copies) {
    QProcess child;
    child.start(program, {QStringLiteral("--rss=%1:%2").arg(way).arg(copies)});
    child.waitForFinished(-1);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    auto value = [&](const QString& key) {
        const qsizetype at = out.indexOf(key + ' ');
        return at < 0 ? -1L : out.mid(at + key.size() + 1).section('\n', 0, 0).trimmed().toLong();
    };
    return Peak{value("peak_kb"), value("data_kb")};
}

}  // namespace

BENCHMARK(ListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
// The two arguments name the runs DrawPageFitted/1 and DrawPageFitted/1000, the names main looks
// up in figures.
BENCHMARK(DrawPageFitted)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPagePlain)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The offscreen platform is only set when none is given, so a caller's choice stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts are installed before any report is laid out or any text is drawn.
    report::installFonts();
    // Child mode: one job, then its peak memory.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith("--rss=")) {
            // "--rss=report:10" gives way "report" and copies 10. The section after the colon is
            // taken from the whole argument, which has only that one colon.
            const QString way = arg.mid(6).section(':', 0, 0);
            const int copies = arg.section(':', 1, 1).toInt();
            World& w = world();
            // Resident memory with the rows already built, printed as data_kb.
            const long before = bench::statusKb("VmRSS");
            bench::resetPeak();
            const QString file = w.dir.filePath("rss.pdf");
            // Any way other than "plain" runs the report.
            const int pages = way == "plain" ? plainPdf(w, file, copies) : reportPdf(w, file, copies);
            std::printf("pages %d\ndata_kb %ld\npeak_kb %ld\n", pages, before, peakRssKb());
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    // World is built before the runs, so building the 55,000 rows is not timed inside the first
    // benchmark.
    world();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const QString self = QCoreApplication::applicationFilePath();
    // Each size runs in its own child process, so one job's peak cannot carry over into another's.
    // Ten copies make about 10,000 pages.
    const Peak report1 = childPeak(self, "report", 1), report10 = childPeak(self, "report", 10);
    const Peak plain1 = childPeak(self, "plain", 1), plain10 = childPeak(self, "plain", 10);

    // Returns -1 for a name that was never recorded. The same map also holds the page and image
    // counts.
    auto ms = [](const char* name) { return figures.count(name) ? figures[name] : -1.0; };
    std::printf("\n%-52s %12s %12s %10s\n", "goal", "report", "plain way", "limit");
    std::printf("%-52s %9.0f ms %9.0f ms %10s\n", "55,000-row list to PDF, CPU time (pages below)", ms("ListToPdf/iterations:3"),
                ms("PlainPdf/iterations:3"), "");
    std::printf("%-52s %10.2f x %12s %8.1f x\n", "  report / plain way", ms("ListToPdf/iterations:3") / ms("PlainPdf/iterations:3"), "", 1.5);
    std::printf("%-52s %12.0f %12s %10s\n", "  pages", ms("pages"), "", "~1000");
    std::printf("%-52s %12.0f %12.0f %10d\n", "  image objects in the PDF (the logo)", ms("logo objects (report)"),
                ms("logo objects (plain)"), 1);
    std::printf("%-52s %9ld kB %9ld kB %10s\n", "peak memory, 1,000 pages", report1.total, plain1.total, "");
    std::printf("%-52s %9ld kB %9ld kB %10s\n", "peak memory, 10,000 pages", report10.total, plain10.total, "");
    // Growth of the peak from 1,000 to 10,000 pages: for example, 300,000 kB against 200,000 kB is
    // 1.50x, inside the 2x limit.
    std::printf("%-52s %10.2f x %10.2f x %8.1f x\n", "  10,000 / 1,000 pages", double(report10.total) / report1.total,
                double(plain10.total) / plain1.total, 2.0);
    std::printf("%-52s %9ld kB %9ld kB %10s\n", "  of which the 55,000 rows, before the job", report1.data, plain1.data, "");
    std::printf("%-52s %9.1f ms %9.1f ms %7.0f ms\n", "page 1 fitted to 1280x800", ms("DrawPageFitted/1"),
                ms("DrawPagePlain"), 100.0);
    std::printf("%-52s %9.1f ms %9.1f ms %7.0f ms\n", "page 1,000 fitted to 1280x800", ms("DrawPageFitted/1000"),
                ms("DrawPagePlain"), 100.0);
    benchmark::Shutdown();
    return 0;
}

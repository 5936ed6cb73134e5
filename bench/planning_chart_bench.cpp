// The schedule chart of the actions dialog over the bench planning's workplace (200 sectors x 20 functions x
// 10 agents: 44,200 measures of every level): the chart page's work as the dialog does it (the user's work
// table made or emptied, one bound statement filling it with a row per month and measure in the state of its
// first measure row, the rows read back into a chart and the chart painted at a maximized dialog's size),
// beside one bound INSERT ... SELECT DISTINCT of the month and measure rows into a table of the same shape and
// the same bars drawn by plain QPainter calls. Goals: under 1 s, and within 2x of the plain work. The load
// of the machine is printed beside the figures. On the embedded engine by default; with
// VESK_TEST_PGHOST/PORT/USER set, on that server.
//
//   [VESK_BENCH_SETORES=n] planning_chart_bench
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/Sessao.h"
#include "planning/CronogramaAcoes.h"
#include "SemCaixas.h"
#include "planning_bench_dados.h"
#include "platform/chart/Paint.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"

namespace {

constexpr double MetaRazao = 2.0;
constexpr double MetaMs = 1000.0;
constexpr int Voltas = 7;
const QSize Tela(1280, 800);

double ms(const std::function<void()>& trabalho) {
    const auto t0 = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QStringLiteral("?");
}

// The plain side's drawing: the gradient, a bar and a label per row, the twelve months on top.
void pintaPlano(QImage& imagem, const db::ResultSet& linhas) {
    QPainter p(&imagem);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient fundo(0, 0, 0, imagem.height());
    fundo.setColorAt(0, Qt::white);
    fundo.setColorAt(1, QColor(0, 128, 192));
    p.fillRect(imagem.rect(), fundo);
    const double esquerda = 400, topo = 40, largura = imagem.width() - esquerda - 20;
    const double altura = (imagem.height() - topo - 60) / std::max<double>(1, static_cast<double>(linhas.rows.size()));
    for (int m = 1; m <= 12; ++m)
        p.drawText(QPointF(esquerda + largura * m / 12.5 - 10, topo - 8), QStringLiteral("mes"));
    double y = topo;
    for (const QVariantList& r : linhas.rows) {
        const bool feito = r.value(1).toString() == QLatin1String("0");
        const double comprimento = largura * r.value(0).toInt() / 12.5;
        p.setPen(feito ? Qt::blue : Qt::red);
        p.setBrush(feito ? QColor(Qt::white) : QColor(Qt::red));
        p.drawRect(QRectF(esquerda, y + altura * 0.15, comprimento, altura * 0.7));
        if (feito)
            p.drawText(QPointF(esquerda + comprimento - 20, y + altura * 0.65), r.value(0).toString());
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y, esquerda - 8, altura), Qt::AlignRight | Qt::AlignVCenter, r.value(2).toString());
        y += altura;
    }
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
    bench::NoBoxes caixas;  // the chart page asks nothing
    ui::Context context{caixas, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders{dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
    auto sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
    common::Sessao& s = *sessao;
    db::Database& b = s.Banco();
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"}, {1, "SUPER", "SUPER", "S", "N"});
    s.TbUsuarioConect.Open();
    s.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    planning_bench::PreenchePlanejamento(b, s.DBConecDBVesk2, tamanho);
    // The builder leaves the priorities empty: spread the measures over the twelve months, a third done.
    b.exec(QStringLiteral("UPDATE CLIACMET SET Prioridade = CAST((CodSetor + CodFuncao + CodAgRisco) % 12 + 1 AS TEXT)"));
    b.exec(QStringLiteral("UPDATE CLIACMET SET DtaExecucao = ? WHERE CodSetor % 3 = 0"), {QDate(2026, 2, 1)});
    for (int c = 1; c <= 3; ++c)
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "Prioridade"},
                    {c, QStringLiteral("MEDIDA DE CONTROLE %1").arg(c), "0", "1"});
    const int medidas = b.select(QStringLiteral("SELECT count(*) FROM CLIACMET WHERE CodCli = ? AND CodPosto = ?"),
                                 {planning_bench::Empresa, planning_bench::Posto})
                            .rows.first()
                            .first()
                            .toInt();
    std::printf("%s engine, the workplace's %d measures (%d sectors x %d functions x %d agents)\n",
                qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST") ? "embedded" : "server", medidas, tamanho.setores,
                tamanho.funcoes, tamanho.agentes);

    // The chart page as the dialog builds it: the first visit makes the work table, later ones empty it.
    planning::CronogramaAcoes cronograma(s);
    const QStringList meses = planning::CronogramaAcoes::Meses(QDate(2026, 1, 10));
    QImage imagem(Tela, QImage::Format_ARGB32_Premultiplied);
    int barras = 0;
    std::vector<double> enche, le, pinta;  // the parts of each visit
    const auto pagina = [&] {
        enche.push_back(ms([&] { cronograma.Monta(planning_bench::Empresa, planning_bench::Posto); }));
        chart::Chart c;
        le.push_back(ms([&] { c = cronograma.Grafico(meses); }));
        barras = static_cast<int>(c.bars[0].bars.size() + c.bars[1].bars.size());
        pinta.push_back(ms([&] {
            QPainter p(&imagem);
            chart::paint(p, QRectF(QPointF(0, 0), QSizeF(Tela)), c, 96.0 / 72.0);
        }));
    };
    const double primeira = ms(pagina);
    std::vector<double> programa;
    for (int i = 0; i < Voltas; ++i)
        programa.push_back(ms(pagina));

    // The plain way: one bound INSERT ... SELECT DISTINCT into a table of the same shape, read back, drawn.
    const QString plana = QStringLiteral("gr_plain_bench");
    b.createTable(db::TableDef(plana).smallint("Mes").integer("CodAcoesMet").text("Concluido", 1).key({"Mes", "CodAcoesMet"}).workTable());
    int linhasPlanas = 0;
    const auto plano = [&] {
        b.exec(QStringLiteral("DELETE FROM ") + plana);
        b.exec(QStringLiteral("INSERT INTO ") + plana +
                   QStringLiteral(" (Mes, CodAcoesMet, Concluido) SELECT DISTINCT CAST(Prioridade AS INTEGER), "
                                  "CodAcoesMet, '1' FROM CLIACMET WHERE CodCli = ? AND CodPosto = ?"),
               {planning_bench::Empresa, planning_bench::Posto});
        const db::ResultSet linhas = b.select(QStringLiteral("SELECT g.Mes, g.Concluido, a.Descricao FROM ") + plana +
                                              QStringLiteral(" g LEFT JOIN AcoesMet a ON a.CodAcoesMet = g.CodAcoesMet "
                                                             "ORDER BY g.Mes, g.CodAcoesMet"));
        linhasPlanas = static_cast<int>(linhas.rows.size());
        pintaPlano(imagem, linhas);
    };
    plano();
    std::vector<double> planos;
    for (int i = 0; i < Voltas; ++i)
        planos.push_back(ms(plano));

    std::vector<double> enchePlano;
    for (int i = 0; i < Voltas; ++i) {
        enchePlano.push_back(ms([&] {
            b.exec(QStringLiteral("DELETE FROM ") + plana);
            b.exec(QStringLiteral("INSERT INTO ") + plana +
                       QStringLiteral(" (Mes, CodAcoesMet, Concluido) SELECT DISTINCT CAST(Prioridade AS INTEGER), "
                                      "CodAcoesMet, '1' FROM CLIACMET WHERE CodCli = ? AND CodPosto = ?"),
                   {planning_bench::Empresa, planning_bench::Posto});
        }));
    }
    const double p = mediana(programa), q = mediana(planos);
    const double razao = p / q;
    std::printf("load (/proc/loadavg): %s\n", qPrintable(carga()));
    std::printf("chart page, first visit  %8.1f ms   goal < %.0f ms: %s\n", primeira, MetaMs,
                primeira < MetaMs ? "met" : "MISSED");
    std::printf("chart page, later visits %8.1f ms (median of %d, %d bars)   plain INSERT ... SELECT DISTINCT + "
                "QPainter %8.1f ms (%d rows)   ratio %5.2f   goal < %.0f ms and <= %.1fx: %s\n",
                p, Voltas, barras, q, linhasPlanas, razao, MetaMs, MetaRazao,
                p < MetaMs && razao <= MetaRazao ? "met" : "MISSED");
    std::printf("  parts (medians): the statement %.1f ms (plain %.1f ms), reading into the chart %.1f ms, painting "
                "%.1f ms\n",
                mediana(enche), mediana(enchePlano), mediana(le), mediana(pinta));
    cronograma.Apaga();
    b.dropTable(plana);
    sessao.reset();
    return 0;
}

// The reception desk over a large folder: 1,000,000 employees in 1,000 companies (one of them holding 100,000),
// 5,000,000 attendances and 12,000,000 exam rows. Measured with the desk on screen (offscreen platform) and its
// grid's events processed, each beside the same statement run the plain way on the same data (on SQLite its first
// 50 rows, LIMIT 50, raw on the file or, where the session's collation or text functions are in it, in the
// session; on a server, plain libpq through a cursor of its own, BEGIN, DECLARE and FETCH 50) and its goal:
//   - entering the large company: its first page within the grid's 50 ms;
//   - a general "Parcial" search within 1.5x of the same work done the plain way: the whole step (the statement,
//     the first employee's company and history, the repaint), and apart its statement's first page through the
//     data layer, that history read again on coming back to the row, and the repaint (beside the same cells in
//     plain QTableWidgets);
//   - the result page, each choice with a one-month period and "Todos" without one: the first 50 rows under
//     200 ms on SQLite, within 2x of the statement raw through a server cursor.
// Medians of Repeticoes runs (RepeticoesBusca for the search); `uptime` printed beside the figures.
// VESK_BENCH_ESCALA=n divides every row count by n (the fill of the whole folder takes minutes); with
// VESK_TEST_PGHOST, VESK_TEST_PGPORT, VESK_TEST_PGUSER the folder's database is on that server.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "SemCaixas.h"
#include "care/RegistraFormularios.h"
#include "care/UEmpAten.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/PesquisaRecepcao.h"
#include "common/Periodo.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/PgSql.h"
#include "platform/db/PostgresEngine.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

constexpr int Repeticoes = 5;
constexpr int RepeticoesBusca = 31;  // a step of a few milliseconds: more runs for a steady median
constexpr double GoalEntradaMs = 50.0;
constexpr double GoalParcialRatio = 1.5;
constexpr double GoalResultadoMs = 200.0;
constexpr double GoalResultadoRatio = 2.0;

int escala() { return std::max(1, qEnvironmentVariableIntValue("VESK_BENCH_ESCALA")); }
int funcionarios() { return 1000000 / escala(); }
int atendimentos() { return 5 * funcionarios(); }  // five per employee; exams 0 and 1 each, exam 2 in two of five
bool servidor() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The fill, written by plain statements (the layer's journal and lock triggers set aside on the server;
// SQLite journals nothing outside a transaction). Company 1 holds every tenth employee.
QStringList preenchimento(bool pg) {
    const QString serie = pg ? QStringLiteral("generate_series(1, %1) i")
                             : QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                              "SELECT i FROM n)");
    const QString dataCad = pg ? QStringLiteral("DATE '2020-01-01' + (i % 1826)")
                               : QStringLiteral("date('2020-01-01', '+' || (i % 1826) || ' days')");
    const QString dataExame =
        pg ? QStringLiteral("c.dtacad + 2") : QStringLiteral("date(c.DtaCad, '+2 days')");
    const QString empresaDe = QStringLiteral("CASE WHEN %1 % 10 = 0 THEN 1 ELSE 2 + %1 % 999 END");
    QStringList s;
    s << QStringLiteral("INSERT INTO CLIENTES (CodCli, Nome, Status, CodPrestadora, NroDocto, Fone) SELECT i, "
                        "'EMPRESA ' || i, '0', 1, '11222333000181', '1133334444' FROM ") +
             serie.arg(1000);
    s << QStringLiteral("INSERT INTO FUNCIONA (CodCli, CodFunc, Nome, NroRG, Status, Afastado, CodSetor, DtaAdm) "
                        "SELECT %1, i, (CASE i % 6 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Ávila' WHEN 2 THEN 'joão' "
                        "WHEN 3 THEN 'MARIA' WHEN 4 THEN 'Édson' ELSE 'carlos' END) || ' SILVA ' || "
                        "(1000000 + (i * 617) % 1000000), 'RG' || i, CASE WHEN i % 7 = 0 THEN '1' ELSE '0' END, "
                        "CASE WHEN i % 11 = 0 THEN '0' ELSE '1' END, 1, %2 FROM ")
                 .arg(empresaDe.arg(QStringLiteral("i")), dataCad) +
             serie.arg(funcionarios());
    s << QStringLiteral("INSERT INTO EXAMECLI (CodCli, CodFunc, CodAtend, DtaCad, TipoExVovezedezir) "
                        "SELECT %1, (i - 1) / 5 + 1, i, %2, '4' FROM ")
                 .arg(empresaDe.arg(QStringLiteral("((i - 1) / 5 + 1)")), dataCad) +
             serie.arg(atendimentos());
    for (int exame : {0, 1, 2})
        s << QStringLiteral("INSERT INTO EXAMEASO (CodCli, CodFunc, CodAtend, CodExame, ResultExame, DtaExame, "
                            "DeveLaudo, ExCoberto, Validade) SELECT c.CodCli, c.CodFunc, c.CodAtend, %1, "
                            "CASE c.CodAtend % 3 WHEN 0 THEN 'N' WHEN 1 THEN 'O' ELSE 'A' END, "
                            "CASE WHEN c.CodAtend % 3 = 0 THEN NULL ELSE %2 END, "
                            "CASE WHEN c.CodAtend % 4 = 0 THEN '0' ELSE '1' END, "
                            "CASE WHEN c.CodAtend % 6 = 0 THEN '1' ELSE '0' END, 12 FROM EXAMECLI c%3")
                     .arg(exame)
                     .arg(dataExame, exame == 2 ? QStringLiteral(" WHERE c.CodAtend % 5 < 2") : QString());
    return s;
}

// The folder's own database on the server: the one the session's engine opened for it.
PGconn* conectaServidor(const QString& pasta) {
    const std::optional<db::ServerSettings> servidor = db::testServerFor(pasta);
    return servidor ? PQconnectdb(db::serverConnectionString(*servidor).constData()) : nullptr;
}

void pgExec(PGconn* c, const QByteArray& sql) {
    PGresult* r = PQexec(c, sql.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
    PQclear(r);
}

// Everything the event loop holds, to the end: a grid's deferred sync runs in one pass and the repaint it
// asks for is posted for the next one.
void assenta() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// What the desk shows of the first employee a search finds: its company's row, its attendances and the first
// attendance's exams with their names, as plain statements (the bench's own numbers, no typed text).
struct PlanoHistorico {
    QString empresa, atendimentos;
    QString exames;  // with "%1" for the first attendance's code; none when the desk's exam list is closed
};

struct Mundo {
    QTemporaryDir dir;
    bench::NoBoxes boxes;
    ui::Context context{boxes, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    report::FakePrinters printers{QDir::tempPath(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{[](const QString&) {}};
    report::Printing printing{printers, setup};
    std::unique_ptr<common::Sessao> sessao;
    sqlite3* cru = nullptr;
    PGconn* pg = nullptr;
    double segundos = 0;

    Mundo() {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        QElapsedTimer t;
        t.start();
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        care::RegistraFormularios(sessao->Fabricas(), printing);
        db::Database& b = sessao->Banco();
        if (servidor()) {
            pg = conectaServidor(b.folder());
            if (PQstatus(pg) != CONNECTION_OK)
                std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(pg));
            for (const char* t : {"clientes", "funciona", "examecli", "exameaso"})
                pgExec(pg, QByteArray("ALTER TABLE ") + t + " DISABLE TRIGGER USER");
            for (const QString& sql : preenchimento(true))
                pgExec(pg, sql.toUtf8());
            for (const char* t : {"clientes", "funciona", "examecli", "exameaso"}) {
                pgExec(pg, QByteArray("ALTER TABLE ") + t + " ENABLE TRIGGER USER");
                pgExec(pg, QByteArray("VACUUM ANALYZE ") + t);
            }
            pgExec(pg, "CHECKPOINT");
        } else {
            for (const QString& sql : preenchimento(false))
                b.exec(sql);
            b.exec(QStringLiteral("ANALYZE"));
            sqlite3_open_v2(QFile::encodeName(b.folder() + QStringLiteral("/") + db::Database::FileName).constData(),
                            &cru, SQLITE_OPEN_READONLY, nullptr);
        }
        b.insertRow(QStringLiteral("Usuarios"), {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                    {1, "SUPER", "SUPERVISOR", "S", "N"});
        segundos = t.elapsed() / 1000.0;
        sessao->TbUsuarioConect.Open();
        sessao->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    }
    ~Mundo() {
        if (cru)
            sqlite3_close(cru);
        if (pg)
            PQfinish(pg);
    }

    // The plain way of a small read: the statement run once, every value of every row read; the first row
    // returned.
    QStringList cru1(const QString& sql) {
        QStringList primeira;
        if (pg) {
            PGresult* r = PQexec(pg, sql.toUtf8().constData());
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
            for (int i = 0; i < PQntuples(r); ++i)
                for (int j = 0; j < PQnfields(r); ++j)
                    if (i == 0)
                        primeira << QString::fromUtf8(PQgetvalue(r, i, j));
            PQclear(r);
            return primeira;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(cru, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(cru));
        bool primeiraLinha = true;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int j = 0; j < sqlite3_column_count(st); ++j) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, j));
                if (primeiraLinha)
                    primeira << QString::fromUtf8(t ? t : "");
            }
            primeiraLinha = false;
        }
        sqlite3_finalize(st);
        return primeira;
    }

    // The first employee the desk's search shows, and the plain statements of what the desk reads for it.
    PlanoHistorico historicoPlano(const care::TFrmEmpAtend& d) {
        const qint64 codCli = d.QryFuncBusca.FieldByName(QStringLiteral("CodCli")).AsInteger();
        const qint64 codFunc = d.QryFuncBusca.FieldByName(QStringLiteral("CodFunc")).AsInteger();
        const care::BlocoAtendimento& ate = sessao->Atendimento();
        const bool exames = ate.TbExameAso.Active() && ate.TbExameAso.MasterSource() == &ate.DtsExameCli;
        return {QStringLiteral("SELECT Nome, NroDocto, Fone FROM CLIENTES WHERE CodCli = %1").arg(codCli),
                QStringLiteral("SELECT * FROM EXAMECLI WHERE CodCli = %1 AND CodFunc = %2 "
                               "ORDER BY CodCli, CodFunc, CodAtend LIMIT 50")
                    .arg(codCli)
                    .arg(codFunc),
                exames ? QStringLiteral("SELECT EXAMEASO.*, EXAMES.Descricao FROM EXAMEASO LEFT JOIN EXAMES ON "
                               "EXAMES.CodExame = EXAMEASO.CodExame WHERE EXAMEASO.CodCli = %1 AND "
                               "EXAMEASO.CodFunc = %2 AND EXAMEASO.CodAtend = %3 ORDER BY EXAMEASO.CodCli, "
                               "EXAMEASO.CodFunc, EXAMEASO.CodAtend, EXAMEASO.CodExame LIMIT 50")
                        .arg(codCli)
                        .arg(codFunc)
                  : QString()};
    }

    // The plain way of the first employee's company and history: its statements, the exams' on the code the
    // attendances' found first.
    double historico(const PlanoHistorico& h) {
        QElapsedTimer t;
        t.start();
        (void)cru1(h.empresa);
        const QStringList atendimento = cru1(h.atendimentos);
        // CodCli, CodFunc, CodAtend lead the row.
        if (!h.exames.isEmpty())
            (void)cru1(h.exames.arg(atendimento.value(2, QStringLiteral("0"))));
        return t.nsecsElapsed() / 1e6;
    }

    // The partial search's statement as the desk builds it, through the data layer on the desk's connection:
    // opened and its first 50 rows read as the grid shows them.
    db::Query busca{nullptr};
    double primeiraPagina(const QString& texto) {
        QElapsedTimer t;
        t.start();
        busca.Close();
        busca.SetDatabaseName(&sessao->DBVesk2008);
        care::MontaBuscaParcial(busca, care::ColunaBusca::Nome, texto, std::nullopt);
        busca.Open();
        for (int i = 0; i < 50 && !busca.Eof(); ++i, busca.Next())
            for (db::Field* f : busca.Fields())
                (void)f->DisplayText();
        return t.nsecsElapsed() / 1e6;
    }

    // The plain way: the statement's first 50 rows, raw.
    double plano(const QString& sqlite, const QString& postgres, bool naSessao = false) {
        QElapsedTimer t;
        t.start();
        if (!pg && naSessao) {
            (void)sessao->Banco().select(sqlite + QStringLiteral(" LIMIT 50")).rows.size();
        } else if (pg) {
            const QByteArray sql = QByteArray("BEGIN; DECLARE primeiros NO SCROLL CURSOR FOR ") + postgres.toUtf8() +
                                   "; FETCH 50 FROM primeiros";
            PGresult* r = PQexec(pg, sql.constData());
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
            for (int i = 0; i < PQntuples(r); ++i)
                for (int j = 0; j < PQnfields(r); ++j)
                    (void)PQgetvalue(r, i, j);
            PQclear(r);
            pgExec(pg, "ROLLBACK");
        } else {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = sqlite.toUtf8() + " LIMIT 50";
            sqlite3_prepare_v2(cru, sql.constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int j = 0; j < sqlite3_column_count(st); ++j)
                    (void)sqlite3_column_text(st, j);
            sqlite3_finalize(st);
        }
        return t.nsecsElapsed() / 1e6;
    }
};

// The desk on screen; each step timed with the grid's repaint processed.
double mede(care::TFrmEmpAtend& d, const std::function<void()>& passo) {
    QElapsedTimer t;
    t.start();
    d.run(passo);
    assenta();
    return t.nsecsElapsed() / 1e6;
}

// The same cells painted the plain way: a window of the desk's size holding, where the desk has them, two
// QTableWidgets with the texts, colours and column widths the desk's employee grid and history list show,
// the company's edits and the employee's name. What the desk repaints after a search (both lists, the
// edits, the name) is marked dirty and painted.
class PlanoPintura {
public:
    explicit PlanoPintura(care::TFrmEmpAtend& d) {
        janela_.resize(d.size());
        copiaGrade(*d.DBGridFunciona, lista_, d);
        copiaGrade(*d.DBGridExameCli, historico_, d);
        for (QLineEdit* e : {d.EdCodCli, d.EdNomeCli, d.EdNroDocto, d.EdFone}) {
            auto* c = new QLineEdit(e->text(), &janela_);
            c->setGeometry(QRect(e->mapTo(&d, QPoint(0, 0)), e->size()));
            edits_.push_back(c);
        }
        nome_ = new QLabel(d.StaticTNomeFunciona->text(), &janela_);
        nome_->setStyleSheet(QStringLiteral("font-weight: bold;"));
        nome_->setGeometry(QRect(d.StaticTNomeFunciona->mapTo(&d, QPoint(0, 0)), d.StaticTNomeFunciona->size()));
        janela_.show();
        assenta();
    }

    double mede() {
        lista_->viewport()->update();
        historico_->viewport()->update();
        for (QLineEdit* e : edits_)
            e->update();
        nome_->update();
        QElapsedTimer t;
        t.start();
        assenta();
        return t.nsecsElapsed() / 1e6;
    }

private:
    void copiaGrade(const QTableView& grade, QTableWidget*& copia, const QWidget& desk) {
        const QAbstractItemModel& m = *grade.model();
        const int linhas = std::min(m.rowCount(), 200);
        copia = new QTableWidget(linhas, m.columnCount(), &janela_);
        copia->setGeometry(QRect(grade.mapTo(&desk, QPoint(0, 0)), grade.size()));
        copia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        copia->setSelectionBehavior(grade.selectionBehavior());
        for (int c = 0; c < m.columnCount(); ++c) {
            copia->setHorizontalHeaderItem(c, new QTableWidgetItem(m.headerData(c, Qt::Horizontal).toString()));
            copia->setColumnWidth(c, grade.columnWidth(c));
        }
        for (int r = 0; r < linhas; ++r)
            for (int c = 0; c < m.columnCount(); ++c) {
                const QModelIndex i = m.index(r, c);
                auto* item = new QTableWidgetItem(m.data(i).toString());
                if (const QVariant cor = m.data(i, Qt::ForegroundRole); cor.isValid())
                    item->setForeground(cor.value<QColor>());
                item->setTextAlignment(Qt::Alignment(m.data(i, Qt::TextAlignmentRole).toInt()));
                copia->setItem(r, c, item);
            }
        copia->verticalHeader()->setVisible(grade.verticalHeader()->isVisible());
        copia->verticalHeader()->setDefaultSectionSize(grade.verticalHeader()->defaultSectionSize());
    }

    QWidget janela_;
    QTableWidget* lista_ = nullptr;
    QTableWidget* historico_ = nullptr;
    std::vector<QLineEdit*> edits_;
    QLabel* nome_ = nullptr;
};

struct Figura {
    const char* o_que;
    double ms, planoMs;
    bool cumprida;
    QString meta;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::fprintf(stderr, "building %d employees, %d attendances on %s...\n", funcionarios(), atendimentos(),
                 servidor() ? "the server" : "SQLite");
    auto mundo = std::make_unique<Mundo>();
    Mundo& m = *mundo;
    std::fprintf(stderr, "built in %.1f s\n", m.segundos);
    std::vector<Figura> figuras;

    auto desk = ui::Form::create<care::TFrmEmpAtend>(m.context, *m.sessao);
    desk->resize(1200, 800);
    desk->show();
    assenta();
    care::TFrmEmpAtend& d = *desk;

    // Entering the large company: its employees by name, the first page painted.
    {
        std::vector<double> v, p;
        for (int i = 0; i < Repeticoes; ++i) {
            d.EdCodCli->setText(QStringLiteral("2"));
            d.run([&] { d.EdCodCliExit(); });
            m.sessao->Cadastros().TbFunciona.Close();
            assenta();
            d.EdCodCli->setText(QStringLiteral("1"));
            v.push_back(mede(d, [&] { d.EdCodCliExit(); }));
            // The names' Portuguese order is the session's collation: on SQLite the plain statement runs there.
            p.push_back(m.plano(QStringLiteral("SELECT * FROM FUNCIONA WHERE CodCli = 1 ORDER BY Nome COLLATE PTBR"),
                                QStringLiteral("SELECT * FROM funciona WHERE codcli = 1 ORDER BY nome"), true));
        }
        const double ms = mediana(v);
        figuras.push_back({"enter the company of 100,000 (scaled)", ms, mediana(p), ms < GoalEntradaMs,
                           QStringLiteral("< %1 ms").arg(GoalEntradaMs)});
    }
    // A general partial search by name: the whole step as the user sees it, then its parts.
    {
        d.CheckBPesqGeral->click();
        d.CheckBParcial->click();
        const QString texto = QStringLiteral("SILVA 10");
        d.EdBusca->setText(texto);
        // SQLite's own UPPER and LIKE know ASCII only: the plain way runs in the session, with its texts'; on
        // the server it is the same statement in the server's dialect, with the same Portuguese folding.
        const QString busca = QStringLiteral(
            "SELECT FUNCIONA.CODCLI,FUNCIONA.CODFUNC,FUNCIONA.NOME,FUNCIONA.NRORG,FUNCIONA.DTANASC,"
            "FUNCIONA.DTAADM,FUNCIONA.DTADEM,FUNCIONA.DTADESLIG,FUNCIONA.AFASTADO,FUNCIONA.STATUS FROM FUNCIONA "
            "WHERE UPPER(NOME) LIKE UPPER('%SILVA 10%')");
        const QString buscaServidor = db::translateToPostgres(busca).sql;
        mede(d, [&] { d.EdBuscaEnter(); });
        const PlanoHistorico historico = m.historicoPlano(d);
        PlanoPintura pintura(d);
        std::vector<double> passo, passoPlano, pagina, paginaPlano, hist, histPlano, pinta, pintaPlano;
        for (int i = 0; i < RepeticoesBusca; ++i) {
            // The whole step: the statement, the first employee's company and history, the repaint.
            passo.push_back(mede(d, [&] { d.EdBuscaEnter(); }));
            const double p1 = m.plano(busca, buscaServidor, true), p2 = m.historico(historico), p3 = pintura.mede();
            passoPlano.push_back(p1 + p2 + p3);
            // The statement's first page through the data layer, as the desk builds it, alone. The two sides
            // take turns going first: the first read after the repaint finds the caches (the server's, the
            // processor's) cold and leaves the table's rows warm for the one after it.
            if (i % 2 == 0) {
                pagina.push_back(m.primeiraPagina(texto));
                paginaPlano.push_back(m.plano(busca, buscaServidor, true));
            } else {
                paginaPlano.push_back(m.plano(busca, buscaServidor, true));
                pagina.push_back(m.primeiraPagina(texto));
            }
            // The first employee's company and history, read again as the desk does on coming back to the row.
            d.QryFuncBusca.Next();
            assenta();
            QElapsedTimer t;
            t.start();
            d.run([&] { d.QryFuncBusca.First(); });
            hist.push_back(t.nsecsElapsed() / 1e6);
            assenta();
            histPlano.push_back(m.historico(historico));
            // The repaint after the search: the grids' rows read and painted, the edits and the name.
            d.run([&] { d.EdBuscaEnter(); });
            QElapsedTimer r;
            r.start();
            assenta();
            pinta.push_back(r.nsecsElapsed() / 1e6);
            pintaPlano.push_back(pintura.mede());
        }
        const auto figura = [&](const char* o_que, const std::vector<double>& v, const std::vector<double>& p) {
            const double ms = mediana(v), plano = mediana(p);
            figuras.push_back({o_que, ms, plano, ms <= GoalParcialRatio * plano,
                               QStringLiteral("<= %1x").arg(GoalParcialRatio)});
        };
        figura("general partial search, whole step", passo, passoPlano);
        figura("  its statement's first page", pagina, paginaPlano);
        figura("  the first employee's history", hist, histPlano);
        figura("  its repaint", pinta, pintaPlano);
        d.CheckBParcial->click();
        d.CheckBPesqGeral->click();
    }
    // The result page, every company: each choice with a one-month period, "Todos" without one.
    d.EdCodCli->setText(QString());
    d.run([&] { d.EdCodCliExit(); });
    d.PageCAtend->SetActivePageIndex(1);
    assenta();
    const struct {
        const char* o_que;
        care::EscolhaResultado escolha;
        bool periodo;
        const char* condicao;  // the plain statement's, with the period's literals
        const char* ordem;
    } escolhas[] = {
        {"results Normal, one month", care::EscolhaResultado::Normal, true,
         "EXAMEASO.RESULTEXAME = 'O' AND EXAMEASO.DTAEXAME >= '2024-03-01' AND EXAMEASO.DTAEXAME <= '2024-03-31'",
         "EXAMEASO.DTAEXAME"},
        {"results Alterado, one month", care::EscolhaResultado::Alterado, true,
         "EXAMEASO.RESULTEXAME = 'A' AND EXAMEASO.DTAEXAME >= '2024-03-01' AND EXAMEASO.DTAEXAME <= '2024-03-31'",
         "EXAMEASO.DTAEXAME"},
        {"results Sem Resultado, one month", care::EscolhaResultado::SemResultado, true,
         "EXAMEASO.RESULTEXAME = 'N' AND EXAMECLI.DTACAD >= '2024-03-01' AND EXAMECLI.DTACAD <= '2024-03-31'",
         "EXAMECLI.DTACAD"},
        {"results Todos, one month", care::EscolhaResultado::Todos, true,
         "EXAMECLI.DTACAD >= '2024-03-01' AND EXAMECLI.DTACAD <= '2024-03-31'", "EXAMECLI.DTACAD"},
        {"results Todos, no period", care::EscolhaResultado::Todos, false, nullptr, "EXAMECLI.DTACAD"},
    };
    for (const auto& e : escolhas) {
        d.RadioGResultado->button(int(e.escolha))->setChecked(true);
        d.Periodo->MaskEdDtaIni->SetText(e.periodo ? QStringLiteral("01/03/2024") : QString());
        d.Periodo->MaskEdDtaFin->SetText(e.periodo ? QStringLiteral("31/03/2024") : QString());
        const QString sql =
            QStringLiteral(
                "SELECT EXAMEASO.CODCLI,EXAMEASO.CODFUNC,EXAMEASO.CODATEND,EXAMEASO.CODEXAME,EXAMEASO.CODPOSTO,"
                "EXAMEASO.TIPOEXVOVEZEDEZIR,EXAMEASO.RESULTEXAME,EXAMEASO.CODLABORATORIO,EXAMEASO.CODESPECIALISTA,"
                "EXAMEASO.DEVELAUDO,EXAMEASO.DTAEXAME,EXAMEASO.VLREXAME,EXAMEASO.EXCOBERTO,EXAMEASO.REALIZACAO,"
                "EXAMEASO.REALIZADOINTERNO,EXAMEASO.VALIDADE,EXAMECLI.DTACAD,FUNCIONA.NOME,FUNCIONA.NRORG FROM EXAMEASO "
                "INNER JOIN EXAMECLI ON EXAMEASO.CODATEND = EXAMECLI.CODATEND "
                "INNER JOIN FUNCIONA ON EXAMEASO.CODFUNC = FUNCIONA.CODFUNC") +
            (e.condicao ? QStringLiteral(" WHERE ") + QString::fromLatin1(e.condicao) : QString()) +
            QStringLiteral(" ORDER BY ") + QString::fromLatin1(e.ordem);
        std::vector<double> v, p;
        for (int i = 0; i < Repeticoes; ++i) {
            v.push_back(mede(d, [&] { d.BtnFiltraClick(); }));
            p.push_back(m.plano(sql, sql));
        }
        const double ms = mediana(v), plano = mediana(p);
        const bool ok = m.pg ? ms <= GoalResultadoRatio * plano : ms < GoalResultadoMs;
        figuras.push_back({e.o_que, ms, plano, ok,
                           m.pg ? QStringLiteral("<= %1x").arg(GoalResultadoRatio)
                                : QStringLiteral("< %1 ms").arg(GoalResultadoMs)});
    }
    desk->Close();
    desk.reset();

    std::printf("\n%s, %d employees (company 1: %d), %d attendances, %d exam rows%s\n",
                servidor() ? "PostgreSQL server" : "SQLite", funcionarios(), funcionarios() / 10, atendimentos(),
                atendimentos() * 12 / 5, escala() > 1 ? " (scaled down)" : "");
    std::printf("%-40s %11s %11s %8s %12s\n", "work", "desk", "plain way", "ratio", "goal");
    QString perdidas;
    for (const Figura& f : figuras) {
        std::printf("%-40s %8.2f ms %8.2f ms %7.2fx %12s %s\n", f.o_que, f.ms, f.planoMs,
                    f.planoMs > 0 ? f.ms / f.planoMs : 0.0, qPrintable(f.meta), f.cumprida ? "met" : "MISSED");
        if (!f.cumprida)
            perdidas += (perdidas.isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromLatin1(f.o_que);
    }
    std::printf("goals missed: %s\n", perdidas.isEmpty() ? "none" : qPrintable(perdidas));
    QFile uptime(QStringLiteral("/proc/loadavg"));
    if (uptime.open(QIODevice::ReadOnly))
        std::printf("load average: %s", uptime.readAll().constData());
    m.busca.Close();
    m.sessao.reset();
    m.dir.remove();
    return 0;
}

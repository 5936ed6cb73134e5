// The periodic-exam convocation and the annual report's generation over a large company: 1,000,000 active
// employees (10 sectors, 40 functions, 4 periodic exams each over the three rules, 20 workplaces planning the
// same, 100,000 open sub-locations), 5,000,000 attendances and 12,000,000 exam rows over ten years; beside it a
// company of 10,000 employees. Each figure beside the same work done the plain way (the planned statement read
// once raw, one prepared lookup of the last valid exam per row, prepared inserts in one transaction, and for the
// annual report the year's exams performed copied by one statement; the same rule functions decide) and its goal:
//   - the convocation and the annual report's generation: 1.5x the plain way on SQLite, 2x on a server;
//   - peak memory of each, in a process of its own: under 500 MB;
//   - the annual report to PDF: under 5 s;
//   - the 10,000-employee company convoked: under 3 s on SQLite.
// VESK_BENCH_ESCALA=n divides the large company's counts by n; VESK_TEST_PGHOST, VESK_TEST_PGPORT,
// VESK_TEST_PGUSER put the folder's database on that server; VESK_BENCH_PASTA names a folder kept filled between
// runs; VESK_BENCH_PASSOS picks the steps to measure (a list of convocacao, anual, pdf, pequena, memoria; all when
// unset, none when empty: the folder is only filled).
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "SemCaixas.h"
#include "care/QRListFormRelAnual.h"
#include "care/regras/Convocacao.h"
#include "care/regras/GeraConvocacao.h"
#include "common/EngineHelpers.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/PostgresEngine.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

// Each ratio goal caps our time over the plain way's time, so a figure meets 1.5 when ours takes
// at most one and a half times as long; SQLite gets the tighter bound, a server the looser one.
constexpr double GoalSqlite = 1.5;
constexpr double GoalServidor = 2.0;
constexpr double GoalMemoriaMb = 500;
constexpr double GoalPdfS = 5;
constexpr double GoalPequenaS = 3;
// The convocation is judged at the last day of 2025, and the annual report covers the whole year
// between these two dates; the plain statements below hard-code the same bounds as literals, so
// they must change together.
const QDate Fim(2025, 12, 31);
const QDate Inicio(2025, 1, 1);

// An unset, non-numeric, zero or negative value reads as 0 and is raised to 1, so the divisor is
// never zero; with 10 the large company has 100,000 employees.
int escala() { return std::max(1, qEnvironmentVariableIntValue("VESK_BENCH_ESCALA")); }
int funcionarios() { return 1000000 / escala(); }
constexpr int Pequena = 10000;
// Only the host decides the server run: port and user alone leave the run on SQLite.
bool servidor() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }
// Unset means every step is measured; set but empty splits into one empty item that matches no
// step name, so nothing is measured and the folder is only filled.
bool passo(const char* nome) {
    return !qEnvironmentVariableIsSet("VESK_BENCH_PASSOS") ||
           qEnvironmentVariable("VESK_BENCH_PASSOS").split(QLatin1Char(',')).contains(QLatin1String(nome));
}

// Builds the fill as statements the database runs itself, so no rows cross into the process; every
// count derives from funcionarios(), and each engine gets its own spelling of the number series
// and of date arithmetic.
QStringList preenchimento(bool pg) {
    // The series yields i from 1 to the count substituted for %1; SQLite lacks generate_series, so
    // a recursive CTE counts up instead.
    const QString serie = pg ? QStringLiteral("generate_series(1, %1) i")
                             : QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                              "SELECT i FROM n)");
    // Adds a day count given as an SQL expression to a fixed ISO date: a date plus an integer on
    // the server, the date() modifier string on SQLite.
    const auto dia = [pg](const QString& base, const QString& n) {
        return pg ? QStringLiteral("DATE '%1' + (%2)").arg(base, n)
                  : QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(base, n);
    };
    const int n = funcionarios();
    QStringList s;
    // Clears exam codes 0 to 3 so the insert of exactly those codes further down cannot collide
    // with rows already there.
    s << QStringLiteral("DELETE FROM EXAMES WHERE CodExame IN (0, 1, 2, 3)");
    s << QStringLiteral("INSERT INTO CLIENTES (CodCli, Nome, Status, CodPrestadora) VALUES (1, 'GRANDE', '0', 1), "
                        "(2, 'PEQUENA', '0', 1)");
    // Places 1 to 20 of the large company; place 0, the head office, gets no row here but is still
    // planned for in PEREXAMP.
    s << QStringLiteral("INSERT INTO PostoTra (CodCli, CodPosto, Nome, Status) SELECT 1, i, 'POSTO ' || i, '0' FROM ") +
             serie.arg(20);
    s << QStringLiteral("INSERT INTO SETORES (CodSetor, Descricao) SELECT i, 'SETOR ' || i FROM ") + serie.arg(10);
    s << QStringLiteral("INSERT INTO FUNCOES (CodFuncao, Descricao) SELECT i, 'FUNCAO ' || i FROM ") + serie.arg(40);
    // Four exams numbered 0 to 3, from i - 1.
    s << QStringLiteral("INSERT INTO EXAMES (CodExame, Descricao, TipoCadastro) SELECT i - 1, 'EXAME ' || i, '0' FROM ") +
             serie.arg(4);
    // Places 0-20 of the large company, the head office only of the small one; exam 0 by age bands, 1 by age bands
    // after an admission interval, 2 by time in the function, 3 by age bands.
    s << QStringLiteral(
             "INSERT INTO PEREXAMP (CodCli, CodPosto, CodSetor, CodFuncao, CodExame, Periodico, TConvocacao, LimInfIdade, "
             "RepLimInfMeses, LimInterIdade, RepInterMeses, LimSupIdade, RepSupMeses, RepAposAdmissao, LimTempFuncao, "
             "RepLimInfTempFuncaoM, RepLimSupTempFuncaoM) SELECT CASE WHEN i <= 3360 THEN 1 ELSE 2 END, "
             "((i - 1) % 3360) / 160, (((i - 1) % 160) / 4) % 10 + 1, ((i - 1) % 160) / 4 + 1, (i - 1) % 4, 'S', "
             "CASE WHEN (i - 1) % 4 = 2 THEN 'T' ELSE 'F' END, 18, 6, 19, 12, 45, 6, CASE WHEN (i - 1) % 4 = 1 THEN 6 "
             "ELSE 0 END, 40, 24, 12 FROM ") +
             serie.arg(3360 + 160);
    // One employee per series value; sector and function both come from i % 40 with the same
    // mapping PEREXAMP uses, so every employee meets a planning row. For i = 13 the function is 14
    // and the sector 4, the same pair PEREXAMP gives for function 14. Start date and admission
    // share one expression, and sex alternates by parity.
    const auto funcs = [&](int cli, const QString& cod, int quantos) {
        return QStringLiteral("INSERT INTO FUNCIONA (CodCli, CodFunc, Nome, NroRG, CodSetor, CodFuncao, DtaInicio, DtaNasc, "
                              "DtaAdm, Status, Vinculo, Sexo) SELECT ") +
               QString::number(cli) + QStringLiteral(", ") + cod +
               QStringLiteral(", 'FUNCIONARIO ' || i, 'RG' || i, (i % 40) % 10 + 1, i % 40 + 1, ") +
               dia(QStringLiteral("2012-01-01"), QStringLiteral("i % 1500")) + QStringLiteral(", ") +
               dia(QStringLiteral("1960-01-01"), QStringLiteral("(i % 16000)")) + QStringLiteral(", ") +
               dia(QStringLiteral("2012-01-01"), QStringLiteral("i % 1500")) +
               QStringLiteral(", '0', '0', CASE WHEN i % 2 = 0 THEN '0' ELSE '1' END FROM ") + serie.arg(quantos);
    };
    // The large company's codes are 1 to n.
    s << funcs(1, QStringLiteral("i"), n);
    // The small company's codes start just past the large one's, so the two never share a CodFunc.
    s << funcs(2, QStringLiteral("%1 + i").arg(n), Pequena);
    // One employee in ten of the large company gets a sub-location, numbered 1 to 20 from its code
    // (CodFunc 10 gives place 2), keeping its own sector and function and starting in 2020; no
    // DtaFinal is given here.
    s << QStringLiteral("INSERT INTO FuncPos (CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, CodPostoSub, "
                        "CodSetorSub, CodFuncaoSub, DtaInicioSub) SELECT 1, f.CodFunc, 0, f.CodSetor, f.CodFuncao, "
                        "f.DtaInicio, (f.CodFunc / 10) % 20 + 1, f.CodSetor, f.CodFuncao, ") +
             (pg ? QStringLiteral("DATE '2020-01-01'") : QStringLiteral("'2020-01-01'")) +
             QStringLiteral(" FROM FUNCIONA f WHERE f.CodCli = 1 AND f.CodFunc % 10 = 0");
    // The day of an attendance, (i * 7919) % 3650 kept inside the server's 32-bit integers at full scale.
    s << QStringLiteral("INSERT INTO EXAMECLI (CodCli, CodFunc, CodAtend, CodSetor, DtaCad, TipoExVovezedezir) SELECT 1, "
                        "(i - 1) / 5 + 1, i, ((i - 1) / 5 + 1) % 40 % 10 + 1, ") +
             dia(QStringLiteral("2016-01-01"), QStringLiteral("((i % 3650) * 619) % 3650")) +
             QStringLiteral(", CASE WHEN i % 5 = 1 THEN '1' ELSE '4' END FROM ") + serie.arg(5 * n);
    // Every attendance gets exams 0 and 1, and two in five (CodAtend % 5 of 0 or 1) also get exam
    // 2, so there are 12 rows per employee; exam 3 is never performed. Results cycle so one in ten
    // is 'N', which the last-valid-exam lookups skip. Each exam copies its attendance's date and
    // type.
    for (int exame : {0, 1, 2})
        s << QStringLiteral("INSERT INTO EXAMEASO (CodCli, CodFunc, CodAtend, CodExame, ResultExame, DtaExame, DeveLaudo, "
                            "TipoExVovezedezir, RelAnual) SELECT 1, c.CodFunc, c.CodAtend, %1, CASE c.CodAtend % 10 WHEN 0 "
                            "THEN 'N' WHEN 1 THEN 'A' ELSE 'O' END, c.DtaCad, CASE WHEN c.CodAtend % 4 = 0 THEN '0' ELSE "
                            "'1' END, c.TipoExVovezedezir, '0' FROM EXAMECLI c%2")
                     .arg(exame)
                     .arg(exame == 2 ? QStringLiteral(" WHERE c.CodAtend % 5 < 2") : QString());
    return s;
}

// The folder's own database on the test server, as the engine names and reaches it.
PGconn* conectaServidor(const QString& pasta) {
    // No settings means no database on the server for this folder, and the caller then stays on
    // SQLite.
    const std::optional<db::ServerSettings> servidor = db::testServerFor(pasta);
    return servidor ? PQconnectdb(db::serverConnectionString(*servidor).constData()) : nullptr;
}

// Errors are only printed; the result is returned either way and the caller owns it and must
// PQclear it.
PGresult* pgExec(PGconn* c, const QByteArray& sql) {
    PGresult* r = PQexec(c, sql.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
    return r;
}
void pgRun(PGconn* c, const QByteArray& sql) { PQclear(pgExec(c, sql)); }

// The tables the fill writes, as lower-case server names; user triggers are switched off on them
// while filling and they are analyzed afterwards.
constexpr const char* kTabelas[] = {"clientes", "postotra", "setores", "funcoes", "exames", "perexamp",
                                    "funciona", "funcpos", "examecli", "exameaso"};

// A data folder under `raiz`, filled once by the parent; the measuring children open it as it is.
struct Mundo {
    bench::NoBoxes boxes;
    ui::Context context{boxes, nullptr};
    // A frozen clock, so every run measures the same date whatever day it actually runs on.
    os::Clock clock{[] { return QDateTime(QDate(2026, 1, 15), QTime(10, 0)); }};
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;
    // A second, raw handle on the same SQLite file, used only by the plain walk; it stays null on
    // a server.
    sqlite3* cru = nullptr;
    // The raw server connection, used by the fill and by the plain walk; null on SQLite.
    PGconn* pg = nullptr;
    // Seconds spent opening and, when asked, filling; the parent prints it after building.
    double segundos = 0;

    // The order matters: the session creates or opens the database, the server connection then
    // reaches the database that session names, the fill runs, the raw handle is checked or opened,
    // and only then are the tables the work reads opened.
    Mundo(const QString& raiz, bool preenche) {
        for (const char* sub : {"program", "data", "docs"})
            QDir(raiz).mkpath(QString::fromLatin1(sub));
        folders = {raiz + "/program/", raiz + "/data/", raiz + "/docs/"};
        QElapsedTimer t;
        t.start();
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        db::Database& b = sessao->Banco();
        // Connecting happens even when not filling, since the measuring children walk the plain
        // way on the server too.
        if (servidor())
            pg = conectaServidor(b.folder());
        if (preenche) {
            // On the server the statements go through libpq directly, with user triggers off so
            // the bulk inserts don't fire them row by row; VACUUM ANALYZE refreshes the planner's
            // statistics and CHECKPOINT flushes the writes so the measurements don't pay for them.
            if (pg) {
                for (const char* tb : kTabelas)
                    pgRun(pg, QByteArray("ALTER TABLE ") + tb + " DISABLE TRIGGER USER");
                for (const QString& sql : preenchimento(true))
                    pgRun(pg, sql.toUtf8());
                for (const char* tb : kTabelas) {
                    pgRun(pg, QByteArray("ALTER TABLE ") + tb + " ENABLE TRIGGER USER");
                    pgRun(pg, QByteArray("VACUUM ANALYZE ") + tb);
                }
                pgRun(pg, "CHECKPOINT");
            } else {
                for (const QString& sql : preenchimento(false))
                    b.exec(sql);
                // Statistics for SQLite's planner, so both ways are planned over the filled
                // tables.
                b.exec(QStringLiteral("ANALYZE"));
            }
            // The supervisor user the session locates below; it is inserted through the layer on
            // either engine.
            b.insertRow(QStringLiteral("Usuarios"), {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                        {1, "SUPER", "SUPERVISOR", "S", "N"});
        }
        // The raw connection must see the rows the layer reads, or the plain figure would measure another database.
        if (pg) {
            // A missing row reads as -1, which can never equal the layer's count.
            PGresult* r = pgExec(pg, "SELECT count(*) FROM funciona");
            const int cru = PQntuples(r) > 0 ? QByteArray(PQgetvalue(r, 0, 0)).toInt() : -1;
            PQclear(r);
            const int camada = b.select(QStringLiteral("SELECT count(*) FROM FUNCIONA")).rows.value(0).value(0).toInt();
            // A count of zero also fails, so an empty folder is never measured.
            if (cru != camada || camada == 0) {
                std::fprintf(stderr, "the raw connection sees %d employees, the layer %d: not the same database\n", cru,
                             camada);
                std::exit(1);
            }
        }
        // Without SQLITE_OPEN_CREATE this only opens a file the layer already made; it is opened
        // after the fill so the raw handle sees the finished tables.
        if (!pg)
            sqlite3_open_v2(QFile::encodeName(b.folder() + QLatin1String(db::Database::FileName)).constData(), &cru,
                            SQLITE_OPEN_READWRITE, nullptr);
        // Opening and filling only: the table opens below are not counted.
        segundos = t.elapsed() / 1000.0;
        // The user and client tables are opened after timing; main then locates client 1 in the
        // clients table.
        sessao->TbUsuarioConect.Open();
        sessao->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
        sessao->Cadastros().TbClientes.Open();
    }
    // Closes only the handle this engine opened; the session is released after this body, by its
    // unique_ptr.
    ~Mundo() {
        if (cru)
            sqlite3_close(cru);
        if (pg)
            PQfinish(pg);
    }
};

// The work as the window does it, on a work table made for it.
int convoca(Mundo& m, int codCli) {
    // Each call makes a fresh work table named with the prefix and drops it afterwards, so
    // repeated runs don't pile up tables.
    db::Table tabela(&m.sessao->DBVesk2008);
    QString nome = common::CriaTabelaTemporaria(*m.sessao, tabela, QStringLiteral("cf_"));
    // Total is the number of convocation rows written for the client as of the end date.
    const int total = care::CriaTabelaConvocacao(m.sessao->Banco(), nome, codCli, Fim).Total();
    common::ApagaTabelaTemporaria(tabela, nome);
    return total;
}
// Same pattern as convoca, with the annual report's generation over the year's bounds; Planejados
// is the number of planned rows it counted.
int relAnual(Mundo& m, int codCli) {
    db::Table tabela(&m.sessao->DBVesk2008);
    QString nome = common::CriaTabelaTemporaria(*m.sessao, tabela, QStringLiteral("ra_"));
    const int planejados = care::CriaTabelaRelAnual(m.sessao->Banco(), nome, codCli, Inicio, Fim).Planejados;
    common::ApagaTabelaTemporaria(tabela, nome);
    return planejados;
}

// The plain way's planned statement: the head office's planning, the open sub-locations' when `comPostos`.
QString planejadosPlano(bool comPostos, bool anual) {
    // The planning columns in the order the walk reads them, from the column offset k onwards.
    const QString per = QStringLiteral(
        "p.TConvocacao,p.LimInfIdade,p.RepLimInfMeses,p.LimSupIdade,p.RepInterMeses,p.RepSupMeses,p.RepAposAdmissao,"
        "p.LimTempFuncao,p.RepLimInfTempFuncaoM,p.RepLimSupTempFuncaoM");
    // The annual report reads head-office planning only and ignores comPostos; it also requires
    // admission by the year's end and Vinculo '0', and sorts by employee then exam so each
    // employee's rows arrive together.
    if (anual)
        return QStringLiteral("SELECT f.CodFunc,f.DtaNasc,f.DtaAdm,f.CodSetor,p.CodExame,") + per +
               QStringLiteral(" FROM FUNCIONA f JOIN PEREXAMP p ON f.CodCli = p.CodCli AND p.CodPosto = 0 AND f.CodSetor "
                              "= p.CodSetor AND f.CodFuncao = p.CodFuncao WHERE f.CodCli = 1 AND f.DtaAdm <= '2025-12-31' "
                              "AND f.Status = '0' AND f.Vinculo = '0' AND p.Periodico = 'S' ORDER BY f.CodFunc, p.CodExame");
    // Head-office planning (CodPosto 0) for active employees of company 1.
    QString sql = QStringLiteral("SELECT f.CodFunc,f.DtaNasc,f.DtaAdm,p.CodPosto,p.CodSetor,p.CodFuncao,p.CodExame,") + per +
                  QStringLiteral(" FROM PEREXAMP p JOIN FUNCIONA f ON f.CodCli = p.CodCli AND f.CodSetor = p.CodSetor AND "
                                 "f.CodFuncao = p.CodFuncao WHERE p.CodCli = 1 AND p.CodPosto = 0 AND p.Periodico = 'S' "
                                 "AND f.Status = '0'");
    // Adds the planning of the sub-location each employee is currently moved to: the FuncPos row
    // must match the employee's present sector, function and start date and have no end date, and
    // the planning comes from the sub-location's place, sector and function.
    if (comPostos)
        sql += QStringLiteral(" UNION ALL SELECT f.CodFunc,f.DtaNasc,f.DtaAdm,p.CodPosto,p.CodSetor,p.CodFuncao,p.CodExame,") +
               per +
               QStringLiteral(" FROM FUNCIONA f JOIN FuncPos s ON s.CodCli = f.CodCli AND s.CodFunc = f.CodFunc AND "
                              "s.CodSetor = f.CodSetor AND s.CodFuncao = f.CodFuncao AND s.DtaInicio = f.DtaInicio JOIN "
                              "PEREXAMP p ON p.CodCli = s.CodCli AND p.CodPosto = s.CodPostoSub AND p.CodSetor = "
                              "s.CodSetorSub AND p.CodFuncao = s.CodFuncaoSub WHERE f.CodCli = 1 AND s.DtaFinal IS NULL "
                              "AND p.Periodico = 'S' AND f.Status = '0'");
    // Sorting by employee, place, sector, function and exam puts an employee's rows together, with
    // place 0 (the head office) before places 1 to 20; the walk relies on that grouping to reset
    // its set of exams already written.
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") x ORDER BY 1, 4, 5, 6, 7");
}

// Valid exams are those without result 'N'; dated rows sort before undated ones, newest first, so
// the first row is the last valid exam. LIMIT 2 caps the count the rules receive at 0, 1 or 2. %1
// and %2 become each engine's placeholders.
const char* kUltimoPlano = "SELECT DtaExame, TipoExVovezedezir, DeveLaudo FROM EXAMEASO WHERE CodFunc = %1 AND CodExame = "
                           "%2 AND coalesce(ResultExame,'') <> 'N' ORDER BY CASE WHEN DtaExame IS NULL THEN 0 ELSE 1 END "
                           "DESC, DtaExame DESC LIMIT 2";

// The annual report's exams performed in the year, into the plain table in one statement, as the report keeps
// them (the generation's first step).
const char* kRealizadosPlano =
    "INSERT INTO plano_ra SELECT c.CodSetor, a.TipoExVovezedezir, a.CodExame, a.ResultExame, '0', row_number() OVER "
    "(ORDER BY a.CodFunc, a.CodAtend, a.CodExame) FROM EXAMEASO a JOIN EXAMECLI c ON a.CodAtend = c.CodAtend WHERE "
    "a.CodCli = 1 AND coalesce(a.ResultExame,'') <> 'N' AND a.RelAnual = '0' AND a.DtaExame >= '2025-01-01' AND "
    "a.DtaExame <= '2025-12-31'";

// A row of the plain walk, whatever engine gave it.
struct LinhaPlana {
    // codPosto stays 0 on annual rows, whose statement has no place column.
    int codFunc = 0, codExame = 0, codPosto = 0;
    // Kept as text, since the walk reads them as text on both engines; codFuncao stays empty on
    // annual rows.
    QString codSetor, codFuncao;
    QDate nasc, adm;
    care::PeriodicidadeExame p;
};

// The same work the plain way: the planned statement raw, one prepared lookup per row, prepared inserts in one
// transaction into a plain table.
int plano(Mundo& m, bool anual) {
    // The sub-locations are always asked for; planejadosPlano drops them on its own for the annual
    // report.
    const QString sql = planejadosPlano(true, anual);
    int escritas = 0;
    // Returns how many rows to write for one planned row: the planned count the annual rule gives,
    // or 1 when the convocation rule says the exam falls due by the end date and 0 otherwise.
    const auto decide = [&](const LinhaPlana& l, const std::optional<care::ExameValido>& ultimo, int validos) {
        // The annual rule takes age at LimiteRelAnual(Fim), the same limit it receives as its last
        // argument, and the count of valid exams besides the last one.
        if (anual)
            return care::PlanejadosRelAnual(l.p, ultimo, validos, l.adm, care::IdadeEm(l.nasc, care::LimiteRelAnual(Fim)),
                                            care::LimiteRelAnual(Fim));
        return care::AvaliaConvocacao(l.p, ultimo, l.adm, care::IdadeEm(l.nasc, Fim), Fim).Vence ? 1 : 0;
    };
    if (m.pg) {
        PGconn* c = m.pg;
        // IF NOT EXISTS because a temporary table lives as long as the connection, and this
        // connection is reused across calls.
        pgRun(c, "CREATE TEMP TABLE IF NOT EXISTS plano_cf (codfunc int, codexame int, codposto int, codsetor int, "
                 "codfuncao int, dtaultexame date, dtaconvoca date, validade smallint, develaudo char(1), tipo char(1))");
        // Prepared once per call and released by the DEALLOCATEs at the end, so the next call can
        // prepare the same names again.
        PQclear(PQprepare(c, "ultimo", QByteArray(kUltimoPlano).replace("%1", "$1").replace("%2", "$2").constData(), 2, nullptr));
        // Columns 6 and 7 are sent as SQL NULL and the type is always '1'.
        PQclear(PQprepare(c, "insere", "INSERT INTO plano_cf VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, '1')", 9, nullptr));
        // One transaction holds the inserts and the cursor: a cursor declared without WITH HOLD
        // lives only inside a transaction.
        pgRun(c, "BEGIN");
        if (anual) {
            pgRun(c, "CREATE TEMP TABLE plano_ra (codsetor int, tipo char(1), codexame int, result char(1), origem "
                     "char(1), codseq int)");
            pgRun(c, kRealizadosPlano);
        }
        // A cursor, so the planned rows come in batches instead of one result held whole in
        // memory.
        pgRun(c, "DECLARE planejados NO SCROLL CURSOR FOR " + sql.toUtf8());
        int funcAtual = -1;
        // Exams already written for the employee being walked; cleared whenever the employee
        // changes.
        QSet<int> vistos;
        for (;;) {
            // 10,000 rows a batch; an empty batch ends the loop after it is cleared.
            PGresult* r = pgExec(c, "FETCH 10000 FROM planejados");
            const int n = PQntuples(r);
            for (int i = 0; i < n; ++i) {
                const auto v = [&](int col) { return QString::fromUtf8(PQgetvalue(r, i, col)); };
                LinhaPlana l;
                l.codFunc = v(0).toInt();
                l.nasc = QDate::fromString(v(1), Qt::ISODate);
                l.adm = QDate::fromString(v(2), Qt::ISODate);
                if (!anual) {
                    l.codPosto = v(3).toInt();
                    l.codSetor = v(4);
                    l.codFuncao = v(5);
                    l.codExame = v(6).toInt();
                } else {
                    l.codSetor = v(3);
                    l.codExame = v(4).toInt();
                }
                // The planning columns start at 5 on annual rows and at 7 on convocation rows,
                // which carry place and function besides.
                const int k = anual ? 5 : 7;
                l.p.TConvocacao = v(k);
                l.p.LimInfIdade = v(k + 1).toInt();
                l.p.RepLimInfMeses = v(k + 2).toInt();
                l.p.LimSupIdade = v(k + 3).toInt();
                l.p.RepInterMeses = v(k + 4).toInt();
                l.p.RepSupMeses = v(k + 5).toInt();
                l.p.RepAposAdmissao = v(k + 6).toInt();
                l.p.LimTempFuncao = v(k + 7).toInt();
                l.p.RepLimInfTempFuncaoM = v(k + 8).toInt();
                l.p.RepLimSupTempFuncaoM = v(k + 9).toInt();
                // The plain statement is sorted by employee, so a change of code means the
                // previous employee's rows are finished.
                if (l.codFunc != funcAtual) {
                    funcAtual = l.codFunc;
                    vistos.clear();
                }
                // On the convocation, an exam already written for this employee skips its later
                // rows, so a sub-location's planning of the same exam is only evaluated when the
                // head office's row wrote nothing. The annual walk never skips.
                if (!anual && vistos.contains(l.codExame))
                    continue;
                const QByteArray f = QByteArray::number(l.codFunc), e = QByteArray::number(l.codExame);
                const char* params[] = {f.constData(), e.constData()};
                // One lookup per planned row, the cost the plain way is meant to pay.
                PGresult* u = PQexecPrepared(c, "ultimo", 2, params, nullptr, nullptr, 0);
                std::optional<care::ExameValido> ultimo;
                if (PQntuples(u) > 0)
                    ultimo = care::ExameValido{QDate::fromString(QString::fromLatin1(PQgetvalue(u, 0, 0)), Qt::ISODate),
                                               QString::fromLatin1(PQgetvalue(u, 0, 1)),
                                               QString::fromLatin1(PQgetvalue(u, 0, 2))};
                // 0, 1 or 2, capped by LIMIT 2.
                const int validos = PQntuples(u);
                PQclear(u);
                const int linhas = decide(l, ultimo, validos);
                // Zero rows writes nothing and leaves the exam out of vistos, so a later row for
                // the same exam is still decided.
                for (int j = 0; j < linhas; ++j) {
                    vistos.insert(l.codExame);
                    const QByteArray posto = QByteArray::number(l.codPosto);
                    // plano_cf's function column is an integer and annual rows carry no function,
                    // so an empty one is sent as 0.
                    const QByteArray setor = l.codSetor.toUtf8(), funcao = l.codFuncao.isEmpty() ? QByteArray("0") : l.codFuncao.toUtf8();
                    // Validity 12 and DeveLaudo '1' are the same constants the SQLite branch
                    // binds.
                    const char* ins[] = {f.constData(), e.constData(), posto.constData(), setor.constData(),
                                         funcao.constData(), nullptr, nullptr, "12", "1"};
                    PQclear(PQexecPrepared(c, "insere", 9, ins, nullptr, nullptr, 0));
                    ++escritas;
                }
            }
            PQclear(r);
            // Checked after clearing, so the empty batch is also freed.
            if (n == 0)
                break;
        }
        pgRun(c, "CLOSE planejados");
        pgRun(c, "COMMIT");
        pgRun(c, "DROP TABLE plano_cf");
        if (anual)
            pgRun(c, "DROP TABLE plano_ra");
        // The results are cleared without checking their status.
        PQclear(PQexec(c, "DEALLOCATE ultimo"));
        PQclear(PQexec(c, "DEALLOCATE insere"));
        return escritas;
    }
    sqlite3* c = m.cru;
    // Untyped columns on SQLite; created without IF NOT EXISTS and dropped at the end of each
    // call.
    sqlite3_exec(c, "CREATE TEMP TABLE plano_cf (CodFunc, CodExame, CodPosto, CodSetor, CodFuncao, DtaUltExame, "
                    "DtaConvoca, Validade, DeveLaudo, Tipo)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *planejados = nullptr, *ultimo = nullptr, *insere = nullptr;
    // The whole planned statement runs as one prepared step loop; SQLite yields rows as they are
    // stepped.
    sqlite3_prepare_v2(c, sql.toUtf8().constData(), -1, &planejados, nullptr);
    // ?1 and ?2 are numbered parameters, bound once per planned row below.
    sqlite3_prepare_v2(c, QByteArray(kUltimoPlano).replace("%1", "?1").replace("%2", "?2").constData(), -1, &ultimo, nullptr);
    sqlite3_prepare_v2(c, "INSERT INTO plano_cf VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')", -1, &insere, nullptr);
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    if (anual) {
        sqlite3_exec(c, "CREATE TEMP TABLE plano_ra (CodSetor, Tipo, CodExame, Result, Origem, CodSeq)", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(c, kRealizadosPlano, nullptr, nullptr, nullptr);
    }
    // Turns a column into QString; a NULL column gives a null QString.
    const auto texto = [](sqlite3_stmt* s, int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)));
    };
    int funcAtual = -1;
    QSet<int> vistos;
    // Same walk as the server branch; the column layout differs only by k.
    while (sqlite3_step(planejados) == SQLITE_ROW) {
        LinhaPlana l;
        l.codFunc = sqlite3_column_int(planejados, 0);
        l.nasc = QDate::fromString(texto(planejados, 1), Qt::ISODate);
        l.adm = QDate::fromString(texto(planejados, 2), Qt::ISODate);
        int k;
        if (anual) {
            l.codSetor = texto(planejados, 3);
            l.codExame = sqlite3_column_int(planejados, 4);
            k = 5;
        } else {
            l.codPosto = sqlite3_column_int(planejados, 3);
            l.codSetor = texto(planejados, 4);
            l.codFuncao = texto(planejados, 5);
            l.codExame = sqlite3_column_int(planejados, 6);
            k = 7;
        }
        l.p.TConvocacao = texto(planejados, k);
        l.p.LimInfIdade = sqlite3_column_int(planejados, k + 1);
        l.p.RepLimInfMeses = sqlite3_column_int(planejados, k + 2);
        l.p.LimSupIdade = sqlite3_column_int(planejados, k + 3);
        l.p.RepInterMeses = sqlite3_column_int(planejados, k + 4);
        l.p.RepSupMeses = sqlite3_column_int(planejados, k + 5);
        l.p.RepAposAdmissao = sqlite3_column_int(planejados, k + 6);
        l.p.LimTempFuncao = sqlite3_column_int(planejados, k + 7);
        l.p.RepLimInfTempFuncaoM = sqlite3_column_int(planejados, k + 8);
        l.p.RepLimSupTempFuncaoM = sqlite3_column_int(planejados, k + 9);
        if (l.codFunc != funcAtual) {
            funcAtual = l.codFunc;
            vistos.clear();
        }
        // Same rule as the server: an exam already written for this employee skips its later rows
        // on the convocation only.
        if (!anual && vistos.contains(l.codExame))
            continue;
        sqlite3_bind_int(ultimo, 1, l.codFunc);
        sqlite3_bind_int(ultimo, 2, l.codExame);
        std::optional<care::ExameValido> u;
        int validos = 0;
        // The first row is the last valid exam; every stepped row counts, up to the LIMIT of 2.
        while (sqlite3_step(ultimo) == SQLITE_ROW) {
            if (validos++ == 0)
                u = care::ExameValido{QDate::fromString(texto(ultimo, 0), Qt::ISODate), texto(ultimo, 1), texto(ultimo, 2)};
        }
        // A reset readies the statement for the next row's bindings; sqlite3_reset keeps the old
        // bindings, and both are rebound each time.
        sqlite3_reset(ultimo);
        const int linhas = decide(l, u, validos);
        for (int j = 0; j < linhas; ++j) {
            vistos.insert(l.codExame);
            sqlite3_bind_int(insere, 1, l.codFunc);
            sqlite3_bind_int(insere, 2, l.codExame);
            sqlite3_bind_int(insere, 3, l.codPosto);
            // SQLITE_TRANSIENT makes SQLite copy the text, because the QByteArray from toUtf8()
            // dies at the end of this statement.
            sqlite3_bind_text(insere, 4, l.codSetor.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insere, 5, l.codFuncao.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            // Columns 6 and 7 are never bound, so they insert NULL as on the server.
            sqlite3_bind_int(insere, 8, 12);
            sqlite3_bind_text(insere, 9, "1", -1, SQLITE_STATIC);
            sqlite3_step(insere);
            sqlite3_reset(insere);
            ++escritas;
        }
    }
    // The annual work's plano_ra insert and every plano_cf row commit here together.
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* s : {planejados, ultimo, insere})
        sqlite3_finalize(s);
    sqlite3_exec(c, "DROP TABLE plano_cf", nullptr, nullptr, nullptr);
    if (anual)
        sqlite3_exec(c, "DROP TABLE plano_ra", nullptr, nullptr, nullptr);
    return escritas;
}

// Wall time of one call, in seconds from nanoseconds.
double segundos(const std::function<void()>& trabalho) {
    QElapsedTimer t;
    t.start();
    trabalho();
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists so the program runs without a display, as the report code
    // needs a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A measuring child: the work alone on the folder the parent filled, its peak printed.
    if (args.size() == 4 && args.at(1) == QLatin1String("--pico")) {
        Mundo m(args.at(3), false);
        // The child only opens the filled folder and reports its peak above its resting memory for
        // one kind of work, on company 1.
        return bench::printPeakAboveRest([&] {
            if (args.at(2) == QLatin1String("convocacao"))
                convoca(m, 1);
            else
                relAnual(m, 1);
        });
    }
    // VESK_BENCH_PASTA keeps the filled folder for the next run (its database too, on a server), filled once.
    QTemporaryDir temporaria;
    const QString fixa = qEnvironmentVariable("VESK_BENCH_PASTA");
    const QString raiz = fixa.isEmpty() ? temporaria.path() : fixa;
    // The marker is named with the scale, so a folder filled at one scale doesn't count as filled
    // at another.
    const QString marca = raiz + QStringLiteral("/cheia-1-%1").arg(escala());
    // A temporary folder is always filled; a named folder is filled only when its marker for this
    // scale is missing.
    const bool cheia = !fixa.isEmpty() && QFile::exists(marca);
    if (!cheia)
        std::fprintf(stderr, "building %d employees, %d attendances on %s...\n", funcionarios(), 5 * funcionarios(),
                     servidor() ? "the server" : "SQLite");
    // The marker is written only after the constructor returns, so a fill cut short leaves no
    // marker.
    auto mundo = std::make_unique<Mundo>(raiz, !cheia);
    Mundo& m = *mundo;
    if (!cheia) {
        std::fprintf(stderr, "built in %.1f s\n", m.segundos);
        QFile f(marca);
        f.open(QIODevice::WriteOnly);
    }
    // The large company is made current in the clients table before any step runs.
    m.sessao->Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {1});
    const double goal = servidor() ? GoalServidor : GoalSqlite;
    std::vector<std::string> missed;
    std::printf("%-44s %10s %10s %8s %10s %s\n", "figure", "ours", "plain", "ratio", "goal", "");
    std::fflush(stdout);
    // Prints one figure and records it when missed; ratio figures compare ours over plain with the
    // goal, the others compare our seconds with it.
    const auto linha = [&](const char* nome, double nosso, double plano, double meta, bool razao) {
        // A plain time of 0 gives a ratio of 0, for the figures that have no plain way.
        const double r = plano > 0 ? nosso / plano : 0;
        const bool met = razao ? r <= meta : nosso <= meta;
        if (!met)
            missed.emplace_back(nome);
        std::printf("%-44s %9.2fs %9.2fs %7.2fx %9.1f%s %s\n", nome, nosso, plano, r, meta, razao ? "x" : "s",
                    met ? "met" : "MISSED");
        std::fflush(stdout);  // each figure as it comes: a full-scale run is long
    };
    int nossas = 0, planas = 0;
    if (passo("convocacao")) {
        // Plain first, then ours, on the same database; both counts go to stderr so rows written
        // can be compared.
        const double tPlanoConv = segundos([&] { planas = plano(m, false); });
        const double tConv = segundos([&] { nossas = convoca(m, 1); });
        std::fprintf(stderr, "convocation rows: %d (plain %d)\n", nossas, planas);
        linha("convocation of the large company", tConv, tPlanoConv, goal, true);
    }
    if (passo("anual")) {
        const double tPlanoAnual = segundos([&] { planas = plano(m, true); });
        const double tAnual = segundos([&] { nossas = relAnual(m, 1); });
        std::fprintf(stderr, "planned rows: %d (plain %d)\n", nossas, planas);
        linha("annual report's generation", tAnual, tPlanoAnual, goal, true);
    }
    // The annual report's print: its work table, then the four reports to PDF.
    if (passo("pdf")) {
        db::Table tabela(&m.sessao->DBVesk2008);
        QString nome = common::CriaTabelaTemporaria(*m.sessao, tabela, QStringLiteral("ra_"));
        // The generation runs before the timer: only counting, report making and pages are timed.
        const care::RelAnualGerado gerado = care::CriaTabelaRelAnual(m.sessao->Banco(), nome, 1, Inicio, Fim);
        common::OpcoesRelatorio o;
        o.CodCli = 1;
        o.Inicio = Inicio;
        o.Fim = Fim;
        o.TabelaTrabalho = nome;
        // The employees by sex and age (counted as the window's generation ends) are timed with the print; the
        // table's lines come counted from the generation, as the window keeps them.
        double tContagem = 0, tAbertura = 0;
        // The count and the report opening are timed inside the PDF's total, so the page time
        // printed is what is left once both are taken away.
        const double tPdf = segundos([&] {
            care::FuncionariosRelAnual f;
            tContagem =
                segundos([&] { f = care::ContaSexoIdade(m.sessao->Banco(), 1, Inicio, Fim, care::LimiteRelAnual(Fim)); });
            std::optional<care::TQRListFormRelAnual> rel;
            tAbertura = segundos([&] { rel.emplace(*m.sessao, o, f, gerado.Linhas); });
            report::savePdf(rel->Prepare(), raiz + QStringLiteral("/anual.pdf"));
        });
        std::fprintf(stderr, "annual report to PDF: count by sex and age %.2f s, the reports made %.2f s, "
                             "pages %.2f s\n",
                     tContagem, tAbertura, tPdf - tContagem - tAbertura);
        // Judged in absolute seconds: there is no plain way to compare.
        linha("annual report to PDF", tPdf, 0, GoalPdfS, false);
        common::ApagaTabelaTemporaria(tabela, nome);
    }
    if (passo("pequena")) {
        const double tPequena = segundos([&] { convoca(m, 2); });
        // The 3-second goal applies only on SQLite; on a server the time is printed without a
        // verdict.
        if (!servidor())
            linha("convocation of 10,000 employees", tPequena, 0, GoalPequenaS, false);
        else
            std::printf("%-44s %9.2fs\n", "convocation of 10,000 employees", tPequena);
        std::fflush(stdout);
    }
    // Each mode is measured in a child process so the peak is that work's alone; leaving out
    // memoria skips both.
    for (const char* modo : {"convocacao", "anual"}) {
        if (!passo("memoria"))
            break;
        const double mb = bench::peakAboveRestMb({QStringLiteral("--pico"), QString::fromLatin1(modo), raiz});
        // A negative reading is counted as missed.
        const bool met = mb >= 0 && mb < GoalMemoriaMb;
        if (!met)
            missed.emplace_back(std::string("peak memory ") + modo);
        std::printf("%-44s %8.1f MB %10s %8s %7.0f MB %s\n",
                    (std::string("peak memory, ") + modo + " (own process)").c_str(), mb, "", "", GoalMemoriaMb,
                    met ? "met" : "MISSED");
        std::fflush(stdout);
    }
    std::printf("scale 1/%d; load: ", escala());
    std::fflush(stdout);
    // The machine's load averages go next to the figures, since a loaded machine skews them.
    std::system("cat /proc/loadavg");
    std::printf("goals missed: %zu\n", missed.size());
    for (const auto& n : missed)
        std::printf("  %s\n", n.c_str());
    // Always 0: missed goals are printed, not turned into an exit code.
    return 0;
}

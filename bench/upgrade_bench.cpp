// An older data folder's first open by this version, which makes every table of the previous release again so that
// no row number is handed out twice: the program's whole schema with little data (goal: under 5 s), and a
// 1,000,000-row employee table (goal: within 2x of the plain way). Each folder is made once by this version, turned
// into the previous release's layout (PreviousLayout.h), and opened from a fresh copy each round. Printed beside
// each figure: the same tables copied the plain way on another copy of the folder (a new table, INSERT ... SELECT,
// its indexes, one transaction synced and its log written into the file as the open's is), and the goal; every row
// is checked to be kept under its number.
// And a folder of the version before this one (its tables with their number column), whose raise adds the 22 columns
// this version declared in three billing tables, with a few thousand rows in one of them: goal within 1.5x of the
// same raise where the columns are there already (the folder's version and signature set back alone), which every
// table's hooks and indexes cost; the rows are checked to be kept, each new column there and empty. Adding them one
// ALTER TABLE at a time made the file's engine read the whole schema again for each, twice with the journal's copy.
// Three rounds; the last line names the goals missed (and the exit status is non-zero then).
//
//   [VESK_BENCH_LINHAS=n] upgrade_bench
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "PreviousLayout.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"

namespace {

const qint64 Linhas = qEnvironmentVariableIntValue("VESK_BENCH_LINHAS") > 0 ? qEnvironmentVariableIntValue("VESK_BENCH_LINHAS")
                                                                             : 1000000;
constexpr int Rodadas = 3;
constexpr double MetaEsquemaMs = 5000;
constexpr double MetaRazao = 2.0;

QString arquivo(const QString& pasta) { return pasta + "/" + db::Database::FileName; }

// A fresh copy of the folder's file (its log checkpointed by the layout's maker: the file alone is the folder).
QString copia(const QString& modelo, const QString& raiz, const QString& nome) {
    const QString pasta = raiz + "/" + nome;
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    if (!QFile::copy(arquivo(modelo), arquivo(pasta)))
        throw std::runtime_error("no copy of " + arquivo(modelo).toStdString());
    return pasta;
}

sqlite3* abre(const QString& pasta, db::SqliteFunctionState& estado) {
    sqlite3* h = nullptr;
    previouslayout::check(h, sqlite3_open_v2(QFile::encodeName(arquivo(pasta)).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                          pasta);
    db::registerSqliteFunctions(h, &estado);
    db::tuneSqliteConnection(h);
    previouslayout::run(h, "PRAGMA journal_mode=WAL");
    return h;
}

// The plain way: each table copied into a new one with a number column that is never reused, its rows under their
// numbers, and its indexes made on the copy; one transaction, synced in full at its commit.
double copiaSimples(const QString& pasta, const QStringList& tabelas) {
    db::SqliteFunctionState estado;
    sqlite3* h = abre(pasta, estado);
    QElapsedTimer t;
    t.start();
    previouslayout::run(h, "PRAGMA synchronous=FULL");
    previouslayout::run(h, "BEGIN IMMEDIATE");
    for (const QString& tabela : tabelas) {
        const QString lit = QString(tabela).replace('\'', "''");
        QStringList defs, cols;
        for (const QStringList& c : previouslayout::rows(h, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(lit))) {
            defs << (previouslayout::quoted(c.at(0)) + ' ' + c.at(1)).trimmed();
            cols << previouslayout::quoted(c.at(0));
        }
        const QString copiada = previouslayout::quoted("_simples_" + tabela);
        previouslayout::run(h, QStringLiteral("CREATE TABLE %1(%2,\"rowid\" INTEGER PRIMARY KEY AUTOINCREMENT)").arg(copiada, defs.join(',')));
        previouslayout::run(h, QStringLiteral("INSERT INTO %1(%2,rowid) SELECT %2,rowid FROM %3").arg(copiada, cols.join(','),
                                                                                                    previouslayout::quoted(tabela)));
        for (const QStringList& i : previouslayout::rows(h, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' "
                                                                           "AND tbl_name='%1' AND sql IS NOT NULL").arg(lit))) {
            const QString sql = i.at(1);
            previouslayout::run(h, QStringLiteral("CREATE INDEX %1 ON %2%3")
                                       .arg(previouslayout::quoted("_simples_" + i.at(0)), copiada, sql.mid(sql.indexOf('('))));
        }
    }
    previouslayout::run(h, "COMMIT");
    // As the program's commit of a long write does: the log written into the file then, not by a later write.
    previouslayout::run(h, "PRAGMA wal_checkpoint(PASSIVE)");
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(h);
    return ms;
}

QStringList tabelasDe(const QString& pasta) {
    db::SqliteFunctionState estado;
    sqlite3* h = abre(pasta, estado);
    QStringList out;
    for (const QStringList& r : previouslayout::rows(h, "SELECT name FROM sqlite_master WHERE type='table' AND substr(name,1,1)<>'_' "
                                                        "AND name NOT LIKE 'sqlite%'"))
        out << r.first();
    sqlite3_close(h);
    return out;
}

// Every table with its number column, its rows and their numbers as `antes` had them (count and sum of numbers).
QString conferido(const QString& pasta, const QString& antes) {
    QString falta;
    db::SqliteFunctionState e1, e2;
    sqlite3* novo = abre(pasta, e1);
    sqlite3* velho = abre(antes, e2);
    for (const QStringList& r : previouslayout::rows(velho, "SELECT name FROM sqlite_master WHERE type='table' "
                                                            "AND substr(name,1,1)<>'_' AND name NOT LIKE 'sqlite%'")) {
        const QString t = previouslayout::quoted(r.first());
        bool numerada = false;
        for (const QStringList& c : previouslayout::rows(novo, QStringLiteral("SELECT name FROM pragma_table_info('%1')")
                                                                .arg(QString(r.first()).replace('\'', "''"))))
            numerada = numerada || c.first() == "rowid";
        const QString soma = QStringLiteral("SELECT count(*) || ':' || coalesce(sum(rowid),0) FROM %1").arg(t);
        if (!numerada || previouslayout::rows(novo, soma) != previouslayout::rows(velho, soma))
            falta += ' ' + r.first();
    }
    sqlite3_close(novo);
    sqlite3_close(velho);
    return falta;
}

struct Medida {
    double ms = 0;
    int tabelas = 0;
};

Medida abreAtualizando(const QString& pasta, const db::Schema& schema) {
    Medida m;
    db::Database::Options opcoes{pasta, &schema, QStringLiteral("bench")};
    opcoes.onUpgrade = [&](const db::UpgradeProgress& p) { m.tabelas = p.tables; };
    QElapsedTimer t;
    t.start();
    {
        auto banco = db::Database::open(opcoes);
        m.ms = double(t.nsecsElapsed()) / 1e6;
    }
    return m;
}

bool rodadas(const char* oque, const QString& modelo, const QString& raiz, const db::Schema& schema, bool razao) {
    bool ok = true;
    const QStringList tabelas = tabelasDe(modelo);
    for (int r = 1; r <= Rodadas; ++r) {
        const QString nossa = copia(modelo, raiz, "nossa");
        const Medida m = abreAtualizando(nossa, schema);
        const QString falta = conferido(nossa, modelo);
        const double simples = copiaSimples(copia(modelo, raiz, "simples"), tabelas);
        const double meta = razao ? MetaRazao * simples : MetaEsquemaMs;
        const bool cumpriu = m.ms <= meta && falta.isEmpty();
        ok = ok && cumpriu;
        std::printf("%-34s round %d: %8.0f ms (%d tables made again)   plain copy %8.0f ms   ratio %5.2f   goal %s: %s%s\n",
                    oque, r, m.ms, m.tabelas, simples, m.ms / simples,
                    razao ? qPrintable(QStringLiteral("<= %1x").arg(MetaRazao)) : qPrintable(QStringLiteral("< %1 s").arg(MetaEsquemaMs / 1000)),
                    cumpriu ? "met" : "MISSED", falta.isEmpty() ? "" : qPrintable(" (rows or numbers lost in:" + falta + ")"));
        std::fflush(stdout);
    }
    return ok;
}

// A folder made by this version with `schema`, then turned into the previous release's layout; `preenche` writes its
// rows first (raw SQL on the closed file).
QString modelo(const QString& raiz, const QString& nome, const db::Schema& schema, const char* preenche) {
    const QString pasta = raiz + "/" + nome;
    QDir().mkpath(pasta);
    { auto banco = db::Database::open({pasta, &schema, QStringLiteral("bench")}); }
    if (preenche) {
        db::SqliteFunctionState estado;
        sqlite3* h = abre(pasta, estado);
        previouslayout::run(h, "BEGIN");
        previouslayout::run(h, QString::fromUtf8(preenche));
        previouslayout::run(h, "COMMIT");
        sqlite3_close(h);
    }
    previouslayout::makePreviousLayout(arquivo(pasta));
    return pasta;
}

// The columns this version declared in the billing tables that the version before made without them.
const QList<std::pair<QString, QStringList>> ColunasDestaVersao{
    {"CtaPeriodo", {"DtaIniValor", "DtaFimValor", "DtaIniExOcup", "DtaFimExOcup", "DtaIniExComp", "DtaFimExComp",
                    "DtaIniFunc", "DtaFimFunc"}},
    {"CtaPeriodoDevolvido", {"DtaIniValor", "DtaFimValor", "DtaIniExOcup", "DtaFimExOcup", "DtaIniExComp",
                             "DtaFimExComp", "DtaIniFunc", "DtaFimFunc", "AnoMesAte"}},
    {"CtaCadeia", {"DtaFimValor", "DtaFimExOcup", "DtaFimExComp", "DtaFimFunc", "DtaUltCiclo"}},
};
constexpr int LinhasPeriodo = 5000;
constexpr double MetaColunas = 1.5;

// The folder as the version before left it: made by this version with `LinhasPeriodo` rows in CtaPeriodo, then its
// version and signature set back and, with `semColunas`, this version's columns gone from the tables and their
// journal copies (the layer's hooks on them first, which name every column; the raise makes them again).
QString modeloVersaoAnterior(const QString& raiz, const QString& nome, const db::Schema& schema, bool semColunas) {
    const QString pasta = raiz + "/" + nome;
    QDir().mkpath(pasta);
    { auto banco = db::Database::open({pasta, &schema, QStringLiteral("bench")}); }
    db::SqliteFunctionState estado;
    sqlite3* h = abre(pasta, estado);
    previouslayout::run(h, "BEGIN IMMEDIATE");
    previouslayout::run(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "INSERT INTO CtaPeriodo(CodDoctoInt, CodCli, DtaIniPeriodo, DtaFimPeriodo, "
                                          "AnoMesCobranca) SELECT i, i % 700 + 1, '2026-02-11', '2026-03-10', 202603 "
                                          "FROM n")
                               .arg(LinhasPeriodo));
    if (semColunas) {
        for (const auto& [tabela, colunas] : ColunasDestaVersao) {
            const QString ganchos = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                                   "tbl_name = '%1' AND substr(name, 1, 3) IN ('_lk', '_jn')")
                                        .arg(tabela);
            for (const QStringList& t : previouslayout::rows(h, ganchos))
                previouslayout::run(h, "DROP TRIGGER " + previouslayout::quoted(t.first()));
            for (const QString& c : colunas)
                for (const QString& t : {tabela, "_bi_" + tabela})
                    previouslayout::run(h, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                               .arg(previouslayout::quoted(t), previouslayout::quoted(c)));
        }
    }
    previouslayout::run(h, QStringLiteral("UPDATE _meta SET value = '%1' WHERE key = 'schema_version'")
                               .arg(schema.version() - 1));
    previouslayout::run(h, "UPDATE _meta SET value = 'version-before' WHERE key = 'schema_signature'");
    previouslayout::run(h, "COMMIT");
    previouslayout::run(h, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(h);
    return pasta;
}

// What the raise left short: a table or journal copy without one of this version's columns, a new column not empty,
// or CtaPeriodo's rows not all there under their numbers.
QString colunasConferidas(const QString& pasta) {
    QString falta;
    db::SqliteFunctionState estado;
    sqlite3* h = abre(pasta, estado);
    for (const auto& [tabela, colunas] : ColunasDestaVersao)
        for (const QString& t : {tabela, "_bi_" + tabela})
            for (const QString& c : colunas)
                if (previouslayout::rows(h, QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE name = '%2'")
                                                .arg(t, c))
                        .isEmpty())
                    falta += ' ' + t + '.' + c;
    const QString linhas =
        previouslayout::rows(h, "SELECT count(*) || ':' || sum(rowid) || ':' || count(DtaFimValor) FROM CtaPeriodo")
            .value(0)
            .value(0);
    if (linhas != QStringLiteral("%1:%2:0").arg(LinhasPeriodo).arg(qint64(LinhasPeriodo) * (LinhasPeriodo + 1) / 2))
        falta += " CtaPeriodo(" + linhas + ')';
    sqlite3_close(h);
    return falta;
}

bool rodadasColunas(const QString& raiz, const db::Schema& schema) {
    bool ok = true;
    const QString semColunas = modeloVersaoAnterior(raiz, "versao-colunas", schema, true);
    const QString comColunas = modeloVersaoAnterior(raiz, "versao-igual", schema, false);
    for (int r = 1; r <= Rodadas; ++r) {
        const QString nossa = copia(semColunas, raiz, "nossa");
        const double ms = abreAtualizando(nossa, schema).ms;
        const QString falta = colunasConferidas(nossa);
        const double simples = abreAtualizando(copia(comColunas, raiz, "simples"), schema).ms;
        const bool cumpriu = ms <= MetaColunas * simples && falta.isEmpty();
        ok = ok && cumpriu;
        std::printf("%-34s round %d: %8.0f ms   same raise, no column to add %8.0f ms   ratio %5.2f   "
                    "goal <= %.2fx: %s%s\n",
                    "22 columns added in 3 tables", r, ms, simples, ms / simples, MetaColunas,
                    cumpriu ? "met" : "MISSED", falta.isEmpty() ? "" : qPrintable(" (missing or lost:" + falta + ")"));
        std::fflush(stdout);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir raiz;
    bool ok = true;
    try {
        const db::Schema programa = programa::ProgramSchema();
        const QString pequeno = modelo(raiz.path(), "programa", programa, nullptr);
        std::printf("The program's schema (%d tables) with its first rows, in the previous layout:\n",
                    int(tabelasDe(pequeno).size()));
        ok = rodadas("whole schema, little data", pequeno, raiz.path(), programa, false) && ok;

        db::Schema funcionarios;
        funcionarios.add(*programa.table("FUNCIONA"));
        funcionarios.setVersion(programa.version());
        const QByteArray linhas = QByteArray::number(Linhas);
        const QByteArray preenche =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + linhas + ") "
            "INSERT INTO FUNCIONA(CodCli, CodFunc, Nome, NroRG, CodSetor, CodFuncao, DtaNasc, DtaAdm, Sexo, Status, Vinculo) "
            "SELECT i / 100 + 1, i, 'FUNCIONÁRIO ' || (i * 7919 % 1000003), printf('%09d', i * 104729 % 999999937), i % 37, i % 91, "
            "printf('19%02d-%02d-%02d', 50 + i % 50, 1 + i % 12, 1 + i % 28), printf('20%02d-%02d-%02d', i % 25, 1 + i % 12, 1 + i % 28), "
            "CASE i % 2 WHEN 0 THEN 'M' ELSE 'F' END, '0', '1' FROM n";
        const QString grande = modelo(raiz.path(), "funcionarios", funcionarios, preenche.constData());
        std::printf("The employee table FUNCIONA with %lld rows and its %d indexes, in the previous layout:\n", Linhas,
                    int(programa.table("FUNCIONA")->indexes().size()));
        ok = rodadas("1,000,000-row table", grande, raiz.path(), funcionarios, true) && ok;

        std::printf("A folder of the version before, %d rows in CtaPeriodo, raised to this version:\n", LinhasPeriodo);
        ok = rodadasColunas(raiz.path(), programa) && ok;
    } catch (const std::exception& e) {
        std::printf("failed: %s\n", e.what());
        return 2;
    }
    std::printf("goals missed: %s\n", ok ? "none" : "yes");
    return ok ? 0 : 1;
}

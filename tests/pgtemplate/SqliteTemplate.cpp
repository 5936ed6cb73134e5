// Makes the file every test data folder starts from on SQLite in a test run (scripts/test.sh): the program's
// whole schema as the first start on an empty folder leaves it, built once per run instead of once per test.
// The engine starts each new data file as a copy of it (VESK_TEST_SQLITETEMPLATE).
//
//   vesk_sqlitetemplate <file>
//
// The copy must look like a folder nobody has opened since its first start: no session, lock, transaction,
// journal or recovery row, no protected-table password, no user (the first start asks for the first
// supervisor). The program fails when it finds one.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/SqliteFunctions.h"
#include "programa/ProgramSchema.h"

namespace {

struct CloseHandle {
    void operator()(sqlite3* h) const { sqlite3_close(h); }
};

qint64 countRows(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

void checkFirstStart(const QString& file) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error(raw ? sqlite3_errmsg(raw) : "cannot open the file");
    const std::unique_ptr<sqlite3, CloseHandle> h(raw);
    db::SqliteFunctionState state;
    db::registerSqliteFunctions(h.get(), &state);
    for (const char* table : {"_sessions", "_locks", "_tx", "_journal", "_recovery", "Usuarios"}) {
        if (countRows(h.get(), QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(table))) != 0)
            throw std::runtime_error(QStringLiteral("the first start left rows in %1").arg(QLatin1String(table)).toStdString());
    }
    if (countRows(h.get(), QStringLiteral("SELECT count(*) FROM _meta WHERE key NOT IN "
                                          "('program', 'schema_version', 'schema_signature')")) != 0)
        throw std::runtime_error("the first start left more than the schema's marks in _meta");
}

void makeTemplate(const QString& target) {
    // This program's own folder must start empty, whatever the caller's environment says.
    qunsetenv("VESK_TEST_SQLITETEMPLATE");
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    {
        const db::Schema schema = programa::ProgramSchema();
        db::Database::Options options;
        options.folder = folder.path();
        options.schema = &schema;
        db::Database::open(options);
    }
    const QString file = folder.filePath(QLatin1String(db::Database::FileName));
    // The last connection's close folds the write-ahead log into the file; a log left over would be lost.
    if (QFile::exists(file + QStringLiteral("-wal")) && QFile(file + QStringLiteral("-wal")).size() > 0)
        throw std::runtime_error("the write-ahead log was not folded into the file");
    checkFirstStart(file);
    QFile source(file);
    QSaveFile out(target);
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(source.readAll()) != source.size() ||
        !out.commit())
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(target).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: vesk_sqlitetemplate <file>\n";
        return 2;
    }
    try {
        makeTemplate(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        err << "vesk_sqlitetemplate: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}

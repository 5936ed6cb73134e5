// Makes the database every test data folder starts from on the throw-away server of a test run
// (scripts/test.sh): the program's whole schema as the first start on an empty folder leaves it, built once
// per run instead of once per test. The server then creates each folder's database as a copy of this one
// (VESK_TEST_PGTEMPLATE).
//
//   vesk_pgtemplate <database>     on the server named by VESK_TEST_PGHOST, VESK_TEST_PGPORT, VESK_TEST_PGUSER
//
// The copy must look like a folder nobody has opened since its first start: no session, lock, transaction,
// journal or recovery row, no protected-table password (a test protecting a table does it on its own first
// open), no user (the first start asks for the first supervisor). The program fails when it finds one.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/PostgresEngine.h"
#include "programa/ProgramSchema.h"

namespace {

struct Finish {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Connection = std::unique_ptr<PGconn, Finish>;

struct Clear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, Clear>;

Connection connect(const db::ServerSettings& server) {
    Connection c(PQconnectdb(db::serverConnectionString(server).constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c.get()));
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

Result run(PGconn* c, const QString& sql) {
    Result r(PQexec(c, sql.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(PQerrorMessage(c))).toStdString());
    return r;
}

QString quoted(PGconn* c, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    char* q = PQescapeIdentifier(c, utf8.constData(), size_t(utf8.size()));
    if (!q)
        throw std::runtime_error(PQerrorMessage(c));
    const QString text = QString::fromUtf8(q);
    PQfreemem(q);
    return text;
}

void makeTemplate(const QString& name) {
    db::ServerSettings server;
    server.host = qEnvironmentVariable("VESK_TEST_PGHOST");
    server.port = qEnvironmentVariableIntValue("VESK_TEST_PGPORT");
    server.user = qEnvironmentVariable("VESK_TEST_PGUSER");
    if (server.host.isEmpty())
        throw std::runtime_error("VESK_TEST_PGHOST is not set");

    db::ServerSettings admin = server;
    admin.name = QStringLiteral("postgres");
    {
        const Connection c = connect(admin);
        const QString id = quoted(c.get(), name);
        // A template of an earlier run on the same cluster is made again: the schema may have changed since.
        const QByteArray utf8 = name.toUtf8();
        const char* values[] = {utf8.constData()};
        const Result found(PQexecParams(c.get(), "SELECT 1 FROM pg_database WHERE datname=$1", 1, nullptr, values,
                                        nullptr, nullptr, 0));
        if (PQresultStatus(found.get()) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(c.get()));
        if (PQntuples(found.get()) > 0) {
            run(c.get(), QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(id));
            run(c.get(), QStringLiteral("DROP DATABASE %1").arg(id));
        }
        // As the server makes a test folder's database when no template is named.
        run(c.get(), QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(id));
    }

    // The program's first start on an empty folder: the data layer's own objects, every table, the first rows.
    {
        QTemporaryDir folder;
        if (!folder.isValid())
            throw std::runtime_error("no temporary folder");
        const db::Schema schema = programa::ProgramSchema();
        db::Database::Options options;
        options.folder = folder.path();
        options.schema = &schema;
        options.server = server;
        options.server.name = name;
        db::Database::open(options);
    }

    db::ServerSettings made = server;
    made.name = name;
    {
        const Connection c = connect(made);
        const char* empty[] = {"_sessions", "_locks", "_tx", "_journal", "_recovery", "Usuarios"};
        for (const char* table : empty) {
            const Result r = run(c.get(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
            if (QByteArray(PQgetvalue(r.get(), 0, 0)) != "0")
                throw std::runtime_error(QStringLiteral("the first start left rows in %1").arg(QLatin1String(table)).toStdString());
        }
        const Result keys = run(c.get(), QStringLiteral("SELECT count(*) FROM _meta WHERE key NOT IN "
                                                        "('program', 'schema_version', 'schema_signature')"));
        if (QByteArray(PQgetvalue(keys.get(), 0, 0)) != "0")
            throw std::runtime_error("the first start left more than the schema's marks in _meta");
    }

    // A copy is refused while anyone is connected to its source, so nobody may connect from now on.
    const Connection c = connect(admin);
    run(c.get(), QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(quoted(c.get(), name)));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: vesk_pgtemplate <database>\n";
        return 2;
    }
    try {
        makeTemplate(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        err << "vesk_pgtemplate: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}

#include "SchemaTemplate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <libpq-fe.h>

#include <stdexcept>

#include "platform/db/PostgresEngine.h"

namespace {

struct FinishTemplateConnection {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using TemplateConnection = std::unique_ptr<PGconn, FinishTemplateConnection>;

db::ServerSettings templateServer(const QString& name) {
    db::ServerSettings s;
    s.host = qEnvironmentVariable("VESK_TEST_PGHOST");
    s.port = qEnvironmentVariableIntValue("VESK_TEST_PGPORT");
    s.user = qEnvironmentVariable("VESK_TEST_PGUSER");
    s.name = name;
    return s;
}

TemplateConnection connectForTemplate() {
    TemplateConnection c(PQconnectdb(db::serverConnectionString(templateServer(QStringLiteral("postgres"))).constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c.get()));
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

// The statement's SQLSTATE: empty when it succeeded.
QByteArray runForTemplate(PGconn* c, const QString& sql) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    const char* field = ok ? nullptr : PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const QByteArray state = ok ? QByteArray() : QByteArray(field ? field : "?");
    PQclear(r);
    return state;
}

bool templateExists(PGconn* c, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    const char* values[] = {utf8.constData()};
    PGresult* r = PQexecParams(c, "SELECT 1 FROM pg_database WHERE datname=$1", 1, nullptr, values, nullptr, nullptr, 0);
    const bool found = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
    PQclear(r);
    return found;
}

// Runs a statement on a database whose last connection may still be closing on the server's side. Answers
// `tolerated` when the statement failed with that SQLSTATE, else empty; throws on any other failure.
QByteArray runWhenFree(PGconn* c, const QString& sql, const QByteArray& tolerated = {}) {
    for (int attempt = 0;; ++attempt) {
        const QByteArray state = runForTemplate(c, sql);
        if (state.isEmpty() || state == tolerated)
            return state;
        if (state != "55006" || attempt == 500)  // object_in_use
            throw std::runtime_error(QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(PQerrorMessage(c))).toStdString());
        QThread::msleep(20);
    }
}

// Sets the schema up on a database of its own, then makes that the template. Test programs of one build
// running side by side may race to it: the first rename wins and the others drop their copies.
void makeSchemaTemplate(const db::Database::Options& options, const QString& name) {
    const TemplateConnection c = connectForTemplate();
    const QString building = name + QStringLiteral("_p%1").arg(QCoreApplication::applicationPid());
    runWhenFree(c.get(), QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(building));
    runWhenFree(c.get(), QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0").arg(building));
    {
        QTemporaryDir folder;
        db::Database::Options first = options;
        first.folder = folder.path();
        first.server = templateServer(building);
        db::Database::open(first);
    }
    const QString rename = QStringLiteral("ALTER DATABASE \"%1\" RENAME TO \"%2\"").arg(building, name);
    if (runWhenFree(c.get(), rename, "42P04") == "42P04") {  // duplicate_database: another program made it first
        runWhenFree(c.get(), QStringLiteral("DROP DATABASE \"%1\"").arg(building));
        return;
    }
    // A copy is refused while anyone is connected to its source, so nobody may connect from now on.
    runWhenFree(c.get(), QStringLiteral("ALTER DATABASE \"%1\" WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(name));
}

// Puts VESK_TEST_PGTEMPLATE back as it was when it goes out of scope.
class TemplateVariable {
public:
    explicit TemplateVariable(const QString& name)
        : had_(qEnvironmentVariableIsSet("VESK_TEST_PGTEMPLATE")), old_(qgetenv("VESK_TEST_PGTEMPLATE")) {
        qputenv("VESK_TEST_PGTEMPLATE", name.toUtf8());
    }
    ~TemplateVariable() {
        if (had_)
            qputenv("VESK_TEST_PGTEMPLATE", old_);
        else
            qunsetenv("VESK_TEST_PGTEMPLATE");
    }
    TemplateVariable(const TemplateVariable&) = delete;
    TemplateVariable& operator=(const TemplateVariable&) = delete;

private:
    bool had_;
    QByteArray old_;
};

}  // namespace

std::unique_ptr<db::Database> openFromSchemaTemplate(const db::Database::Options& options, const QString& name) {
    if (qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST") || !options.server.name.isEmpty())
        return db::Database::open(options);
    // Named after the program's build: a rebuilt program (whose schema may have changed) makes a new one.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QByteArray build = QStringLiteral("%1 %2 %3 %4")
                                 .arg(program.absoluteFilePath())
                                 .arg(program.lastModified().toMSecsSinceEpoch())
                                 .arg(program.size())
                                 .arg(name)
                                 .toUtf8();
    const QString templateName =
        QStringLiteral("vtt_") + QString::fromLatin1(QCryptographicHash::hash(build, QCryptographicHash::Sha1).toHex().left(20));
    {
        const TemplateConnection c = connectForTemplate();
        if (!templateExists(c.get(), templateName))
            makeSchemaTemplate(options, templateName);
    }
    const TemplateVariable variable(templateName);
    return db::Database::open(options);
}

#pragma once

// A second process on the same data folder (the engine worker program), for tests between processes.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <libpq-fe.h>

// Tells a worker waiting for `file` what to do: the text appears whole (written aside, then renamed into place).
inline void writeFile(const QString& file, const QByteArray& text) {
    QFile f(file + ".tmp");
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    QFile::rename(file + ".tmp", file);
}

class Worker {
public:
#ifdef ENGINE_WORKER
    explicit Worker(const QStringList& args) : Worker(QStringLiteral(ENGINE_WORKER), args) {}
#endif
    Worker(const QString& program, const QStringList& args) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, args);
    }
    ~Worker() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Up to a minute: a worker's start (a process, a session, a server connection) can take many seconds
    // on a loaded machine; a ready worker answers at once.
    bool waitFor(const QString& readyFile) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            if (QFile::exists(readyFile))
                return true;
            if (process_.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(5);
        }
        return false;
    }
    void killHard() {  // SIGKILL: no clean-up of any kind runs in the worker
        const qint64 pid = process_.processId();
        process_.kill();
        process_.waitForFinished(5000);
        waitForServerToSeeItGone(pid);
    }
    // A server frees a dead workstation's session when its backend sees the connection closed, a few
    // milliseconds after the process died (a file lock goes with the process at once).
    static void waitForServerToSeeItGone(qint64 pid) {
        const QByteArray host = qgetenv("VESK_TEST_PGHOST");
        if (host.isEmpty())
            return;
        const QByteArray info = "host='" + host + "' port=" + qgetenv("VESK_TEST_PGPORT") + " user='" +
                                qgetenv("VESK_TEST_PGUSER") + "' dbname=postgres";
        PGconn* c = PQconnectdb(info.constData());
        const QByteArray sql = "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'vesk " + QByteArray::number(pid) + "'";
        QElapsedTimer t;
        t.start();
        while (PQstatus(c) == CONNECTION_OK && t.elapsed() < 10000) {
            PGresult* r = PQexec(c, sql.constData());
            const bool gone = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) == "0";
            PQclear(r);
            if (gone)
                break;
            QThread::msleep(2);
        }
        PQfinish(c);
    }
    bool finish() { return process_.waitForFinished(60000) && process_.exitCode() == 0; }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
};


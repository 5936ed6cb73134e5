#pragma once
// Another workstation in a process of its own, left at work on the data folder and then killed outright (SIGKILL,
// a machine switched off): nothing of it runs again; its unsaved work is what the next session to meet it undoes.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <libpq-fe.h>

class EstacaoQueMorre {
public:
    // `programa` started with `args`; ready once it has left the file `pronto` behind.
    EstacaoQueMorre(const QString& programa, const QStringList& args) {
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo_.start(programa, args);
    }
    ~EstacaoQueMorre() { morre(); }
    EstacaoQueMorre(const EstacaoQueMorre&) = delete;
    EstacaoQueMorre& operator=(const EstacaoQueMorre&) = delete;

    // Up to a minute: a process's start with a whole session can take many seconds on a loaded machine.
    bool espera(const QString& pronto) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            if (QFile::exists(pronto))
                return true;
            if (processo_.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(5);
        }
        return false;
    }
    // Killed outright. A server frees its session once its backend has seen the connection closed, a few
    // milliseconds after the process died (on SQLite its file lock goes with the process at once).
    void morre() {
        if (processo_.state() == QProcess::NotRunning)
            return;
        const qint64 pid = processo_.processId();
        processo_.kill();
        processo_.waitForFinished(5000);
        esperaServidor(pid);
    }

private:
    static void esperaServidor(qint64 pid) {
        const QByteArray host = qgetenv("VESK_TEST_PGHOST");
        if (host.isEmpty())
            return;
        const QByteArray info = "host='" + host + "' port=" + qgetenv("VESK_TEST_PGPORT") + " user='" +
                                qgetenv("VESK_TEST_PGUSER") + "' dbname=postgres";
        PGconn* c = PQconnectdb(info.constData());
        const QByteArray sql =
            "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'vesk " + QByteArray::number(pid) + "'";
        QElapsedTimer t;
        t.start();
        while (PQstatus(c) == CONNECTION_OK && t.elapsed() < 10000) {
            PGresult* r = PQexec(c, sql.constData());
            const bool foi = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) == "0";
            PQclear(r);
            if (foi)
                break;
            QThread::msleep(2);
        }
        PQfinish(c);
    }

    QProcess processo_;
};

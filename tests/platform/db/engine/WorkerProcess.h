#pragma once

// A second process on the same data folder (the engine worker program), for tests between processes.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

class Worker {
public:
    explicit Worker(const QStringList& args) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(ENGINE_WORKER), args);
    }
    ~Worker() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool waitFor(const QString& readyFile) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            if (QFile::exists(readyFile))
                return true;
            if (process_.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(5);
        }
        return false;
    }
    void killHard() {  // SIGKILL: no clean-up of any kind runs in the worker
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool finish() { return process_.waitForFinished(60000) && process_.exitCode() == 0; }

private:
    QProcess process_;
};


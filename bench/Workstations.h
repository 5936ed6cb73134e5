#pragma once

// Four workstations (processes of the benchmark program itself, as at a site) drawing record numbers from one
// counter row. Each opens its connection or session first, says so, and draws at the word "go": the figure is
// the time from the word to the last process's last number, so the start of a process and of its session,
// which are not draws, stay out of it.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Messages.h"

namespace bench {

// The record-number routine asks "Tenta novamente ?" when the counter row is held: a workstation says yes.
class AlwaysYes : public ui::Messages {
public:
    void info(const QString&, const QString& text) override { std::fprintf(stderr, "info: %s\n", qPrintable(text)); }
    void error(const QString&, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool question(const QString&, const QString&) override { return true; }
};

// A workstation: says "ready", waits for a line on its input, runs `draws` and prints how long they took (ms).
// Returns the process's exit status.
inline int drawOnWord(const std::function<bool()>& draws) {
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    QElapsedTimer t;
    t.start();
    if (!draws())
        return 1;
    std::printf("%.3f\n", t.nsecsElapsed() / 1e6);
    return 0;
}

// Starts four copies of this program with `arguments`, says "go" once all are ready, and returns the slowest
// one's drawing time in ms; below zero when one failed.
inline double fourWorkstations(const QStringList& arguments) {
    std::vector<std::unique_ptr<QProcess>> ws;
    for (int w = 0; w < 4; ++w) {
        ws.push_back(std::make_unique<QProcess>());
        ws.back()->start(QCoreApplication::applicationFilePath(), arguments);
    }
    bool ok = true;
    for (auto& p : ws)
        ok = ok && p->waitForReadyRead(60000) && p->readLine().trimmed() == "ready";
    for (auto& p : ws)
        p->write("go\n");
    double slowest = 0;
    for (auto& p : ws) {
        ok = p->waitForFinished(120000) && p->exitCode() == 0 && ok;
        slowest = std::max(slowest, p->readAllStandardOutput().trimmed().toDouble());
    }
    return ok ? slowest : -1;
}

}  // namespace bench

#pragma once

// Peak memory of one piece of work, measured in a process of its own (the benchmark program started again
// with a mode): the process's resident size once it is ready, its high-water mark reset there, the work,
// and the peak above that rest. Linux /proc only.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 where there is none.
inline long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The kernel's high-water mark starts again from the present size (what came before does not count).
inline bool resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// In the measuring process: runs `work` and prints its peak above the rest, in kB.
inline int printPeakAboveRest(const std::function<void()>& work) {
    const long rest = statusKb("VmRSS");
    if (!resetPeak())
        std::fprintf(stderr, "the peak could not be reset: it counts from the process's start\n");
    work();
    std::printf("%ld\n", statusKb("VmHWM") - rest);
    return 0;
}

// Starts this program with `arguments` (a mode that calls printPeakAboveRest) and returns what it printed,
// in MB; below zero when it failed.
inline double peakAboveRestMb(const QStringList& arguments) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), arguments);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        return -1;
    }
    bool ok = false;
    const long kb = p.readAllStandardOutput().trimmed().split('\n').last().toLong(&ok);
    return ok ? kb / 1024.0 : -1;
}

// The peak memory of a query's walk (MB above rest), and of the walk while the session writes, each beside the
// plain walk's and against the goal; a goal missed is added to `missed`.
inline void printWalkMemory(double walkMb, double writingMb, double plainMb, std::vector<std::string>& missed) {
    for (const auto& [what, mb] : {std::pair{"peak memory walking the query, above rest", walkMb},
                                   std::pair{"the same, the session writing", writingMb}}) {
        const bool met = mb >= 0 && mb < 100;
        if (!met)
            missed.emplace_back(what);
        std::printf("%-46s %8.1f MB %8.1f MB %8s %16s %s\n", what, mb, plainMb, "", "< 100 MB", met ? "met" : "MISSED");
    }
}

}  // namespace bench

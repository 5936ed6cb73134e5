// A transaction whose commit, rollback or undo to a mark the engine refused (a full disk; a server that refuses
// the commit) is never carried on. A refused commit is undone whole: its user is told nothing of it was saved,
// so nothing of it may be saved later with another post. The undo is owed: every later write of this session
// first makes it and, while the engine still refuses, is refused itself with the engine's words; so no save is
// reported done while the rows of a failed one are still in the tables, and none is left for a close to undo.
// Meanwhile the rows stay held for this session, as the rows of any open transaction are; a timer tries the
// undo again so that other workstations wait on them no longer than the disk has no room. An edit lock whose
// release the engine refused (a row's edit cancelled on a full disk: the cancel stands) goes the same way.
#include <QAbstractEventDispatcher>
#include <QScopeGuard>

#include "platform/db/DatabaseImpl.h"

namespace db {

namespace {

constexpr int kOwedRetryMs = 1000;

}  // namespace

void Database::Impl::owe(TxId tx, std::optional<qint64> mark) {
    bool merged = false;
    for (OwedUndo& o : owed) {
        if (o.tx != tx)
            continue;
        // The deeper undo covers the shallower one.
        if (!mark || (o.mark && *mark < *o.mark))
            o.mark = mark;
        merged = true;
    }
    if (!merged)
        owed.push_back({tx, mark});
    retryOwed();
}

void Database::Impl::oweRelease(const QString& table, qint64 rowId) {
    owedReleases.emplace_back(table, rowId);
    retryOwed();
}

void Database::Impl::retryOwed() {
    // Only where an event loop can run it (the program's thread); elsewhere the next write pays.
    if (!owedRetry && QAbstractEventDispatcher::instance()) {
        owedRetry = std::make_unique<QTimer>();
        QObject::connect(owedRetry.get(), &QTimer::timeout, [this] {
            try {
                payOwed();
            } catch (const EngineError&) {
                // Still refused: the next tick tries again.
            } catch (const ConnectionLost&) {
                // The server ended the session, and its transactions with it: whoever meets their rows
                // recovers them. The end of the run is already on its way (Options::onConnectionLost).
                owed.clear();
                owedReleases.clear();
                owedRetry->stop();
            }
        });
    }
    if (owedRetry && !owedRetry->isActive())
        owedRetry->start(kOwedRetryMs);
}

void Database::undoOwed() { d->payOwed(); }

void Database::Impl::payOwed() {
    if ((owed.empty() && owedReleases.empty()) || paying)
        return;
    paying = true;
    const auto done = qScopeGuard([this] { paying = false; });
    while (!owed.empty()) {
        const OwedUndo o = owed.front();
        if (o.mark)
            undoAfter(o.tx, *o.mark);
        else
            undoWhole(o.tx);
        owed.erase(owed.begin());
    }
    while (!owedReleases.empty()) {
        const auto [table, rowId] = owedReleases.front();
        // A row in edit again holds its lock for that edit.
        if (!editsOpen.contains({table, rowId}))
            releaseEditLock(table, rowId);
        owedReleases.erase(owedReleases.begin());
    }
    if (owedRetry)
        owedRetry->stop();
}

}  // namespace db

#pragma once

#include <QString>

namespace db {

// The lock file that marks a session alive: "<folder>sessions/<sessionId>.LCK", held with an exclusive flock() for
// the session's life. The system frees the lock when the process ends in any way, so another process that
// can take it knows the session is dead.
class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    SessionLock(SessionLock&& other) noexcept;
    SessionLock& operator=(SessionLock&& other) noexcept;

    // Creates and locks the file; throws EngineError when it cannot.
    static SessionLock acquire(const QString& path);
    // Takes the lock of another session's file when that session is dead (or its file is gone: a dead
    // session whose clean-up was interrupted). Empty when the session is alive.
    static SessionLock tryTakeOver(const QString& path);

    // A lock file several processes take in turn and nobody deletes (the folder's upgrade): taken when free
    // (created when missing), empty when another process holds it. Destroying it, or release(), lets it go.
    static SessionLock tryTake(const QString& path);

    bool held() const { return fd_ >= 0 || gone_; }
    // Releases the lock and deletes the file.
    void remove();
    // Releases the lock, leaving the file.
    void release();

private:
    int fd_ = -1;
    bool gone_ = false;
    QString path_;
};

}  // namespace db

#include "platform/db/SessionLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/Errors.h"

namespace db {

namespace {

// A lock file is opened for reading only, which is all flock() needs, and made readable by every account: the
// data folder may be shared by several users of the machine, and a file another user made (0644, its owner's) must
// still let this one wait for its lock, take it over from a dead session or take it in turn. It holds no data.
int openShared(const QByteArray& native) {
    for (;;) {
        // O_CLOEXEC: a program started by this one must not inherit the lock and keep a dead session alive.
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        const int made = ::open(native.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made >= 0) {
            ::fchmod(made, 0644);  // whatever the user's umask
            return made;
        }
        if (errno != EEXIST)
            return -1;
        // Another process made it meanwhile: open that one.
    }
}

}  // namespace

SessionLock::~SessionLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

SessionLock::SessionLock(SessionLock&& other) noexcept : fd_(other.fd_), gone_(other.gone_), path_(other.path_) {
    other.fd_ = -1;
    other.gone_ = false;
}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        gone_ = other.gone_;
        path_ = other.path_;
        other.fd_ = -1;
        other.gone_ = false;
    }
    return *this;
}

SessionLock SessionLock::acquire(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // A process clearing dead sessions may take and delete a file between its creation and its lock: the
    // lock is only good when the path still names the locked file.
    for (int attempt = 0; attempt < 10; ++attempt) {
        SessionLock l;
        l.path_ = path;
        l.fd_ = openShared(native);
        if (l.fd_ < 0 || ::flock(l.fd_, LOCK_EX) != 0)
            break;
        struct stat held {}, named {};
        if (::fstat(l.fd_, &held) == 0 && ::stat(native.constData(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return l;
    }
    throw EngineError(QStringLiteral("Não foi possível criar o arquivo de sessão %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

SessionLock SessionLock::tryTakeOver(const QString& path) {
    SessionLock l;
    l.path_ = path;
    l.fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (l.fd_ < 0) {
        l.gone_ = (errno == ENOENT);
        return l;
    }
    if (::flock(l.fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(l.fd_);
        l.fd_ = -1;
    }
    return l;
}

SessionLock SessionLock::tryTake(const QString& path) {
    SessionLock l;
    l.path_ = path;
    l.fd_ = openShared(QFile::encodeName(path));
    if (l.fd_ < 0)
        throw EngineError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(l.fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(l.fd_);
        l.fd_ = -1;
    }
    return l;
}

void SessionLock::release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    gone_ = false;
}

void SessionLock::remove() {
    if (fd_ >= 0) {
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
        fd_ = -1;
    }
    gone_ = false;
}

}  // namespace db

#include "platform/os/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

namespace {

constexpr char ActivateMessage[] = "activate\n";
constexpr qint64 MaxMessage = 64;

} // namespace

SingleInstance::SingleInstance(const QString& configFolder, QObject* parent)
    : QObject(parent), folder_(QDir::cleanPath(QDir(configFolder).absolutePath())) {}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
    if (lockFd_ >= 0)
        ::close(lockFd_); // releases the flock; the file stays, harmlessly, for the next start
}

QString SingleInstance::lockFilePath() const { return folder_ + "/vesk.instance.lock"; }

QString SingleInstance::serverName() const {
    // Socket names have a short length limit, so the folder enters as a hash.
    const QByteArray hash = QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("vesk-%1").arg(QString::fromLatin1(hash.left(32)));
}

bool SingleInstance::tryBecomePrimary() {
    if (primary_)
        return true;
    QDir().mkpath(folder_);
    // O_CLOEXEC: programs this copy starts (a browser through the shell) must not inherit the lock.
    const int fd = ::open(QFile::encodeName(lockFilePath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false; // another live copy holds it
        qWarning("SingleInstance: cannot lock %s; starting without the single-copy check",
                 qPrintable(lockFilePath()));
        primary_ = true;
        return true;
    }
    if (fd < 0) {
        // Saying "already running" here would be false; the copy runs, unguarded.
        qWarning("SingleInstance: cannot open %s; starting without the single-copy check",
                 qPrintable(lockFilePath()));
        primary_ = true;
        return true;
    }
    lockFd_ = fd;
    primary_ = true;
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::write(fd, pid.constData(), size_t(pid.size())) < 0)
        qWarning("SingleInstance: cannot write the lock file");

    // Holding the lock, any socket left under our name belongs to a dead copy.
    QLocalServer::removeServer(serverName());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (!server_->listen(serverName()))
        qWarning("SingleInstance: cannot listen on %s: %s", qPrintable(serverName()),
                 qPrintable(server_->errorString()));
    return true;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine(MaxMessage) == ActivateMessage)
                    emit activateRequested();
            }
            if (socket->bytesAvailable() > MaxMessage) // not our protocol
                socket->abort();
        });
    }
}

bool SingleInstance::requestActivation(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(ActivateMessage);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

} // namespace os

#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace os {

// One running copy per workstation and user. The first copy holds an exclusive lock on a file in the
// user's config folder and listens on a local socket; a later copy fails to take the lock and asks the
// first, through the socket, to bring its main window forward. The lock is an flock: the kernel drops
// it when its holder dies, so a crashed or killed copy never blocks the next start. The key is the
// config folder, so copies with different config folders (tests, other users) never meet.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& configFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // False only when another live copy holds the lock. Otherwise this process is the first copy: it
    // holds the lock and listens; when the lock file cannot be used at all it runs unguarded (warned).
    bool tryBecomePrimary();
    bool isPrimary() const { return primary_; }

    // From a later copy: asks the first to show its main window. True when the request was sent.
    bool requestActivation(int timeoutMs = 2000) const;

    QString lockFilePath() const;
    QString serverName() const;

signals:
    // The first copy was asked to restore and raise its main window.
    void activateRequested();

private:
    void onNewConnection();

    QString folder_;
    int lockFd_ = -1;
    bool primary_ = false;
    QLocalServer* server_ = nullptr;
};

} // namespace os

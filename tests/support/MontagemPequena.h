#pragma once
// A small file system of its own (a tmpfs of the size asked) mounted on a folder, where this process may mount one
// (root, mounts allowed), so that a test can fill that folder's disk without touching the machine's; detached when
// this goes, whatever still has files open in it.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

namespace teste {

class MontagemPequena {
public:
    MontagemPequena() = default;
    ~MontagemPequena() {
        if (montada_)
            ::umount2(QFile::encodeName(pasta_).constData(), MNT_DETACH);
    }
    MontagemPequena(const MontagemPequena&) = delete;
    MontagemPequena& operator=(const MontagemPequena&) = delete;

    // Mounts `tamanho` ("64k", "64m") on `pasta`, before anything is put there; false where this machine lets no
    // test mount one.
    bool Monta(const QString& pasta, const char* tamanho) {
        if (montada_)
            return true;
        pasta_ = pasta;
        montada_ = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(pasta_).constData(), "tmpfs", 0,
                                               (QByteArray("size=") + tamanho).constData()) == 0;
        return montada_;
    }
    bool Montada() const { return montada_; }

private:
    QString pasta_;
    bool montada_ = false;
};

}  // namespace teste

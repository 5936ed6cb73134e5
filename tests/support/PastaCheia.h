#pragma once
// A folder of the clerk's files (documents, bank files) on a disk that is full while the data folder keeps its room:
// - where this process may mount one (root, mounts allowed), the folder is a small file system of its own (a 64 KB
//   tmpfs mounted on it before anything is put there), which Enche() fills to its last byte and Libera() empties;
// - elsewhere Enche() lets no file of this process grow past its first byte (RLIMIT_FSIZE, with SIGXFSZ ignored so
//   that the write fails instead of ending the process) until Libera(). On the file engine that refuses the data
//   folder's own writes too, so only an action that writes no data may run so (DadosComEspaco() says which).
// VESK_TEST_SEM_MONTAGEM=1 takes the second way where the first one could be had, to try it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cerrno>
#include <string>

#include "LimiteDeArquivo.h"
#include "MontagemPequena.h"
#include "RecusaEscrita.h"

namespace teste {

class PastaCheia {
public:
    // The folder is made, then mounted on where this process may.
    explicit PastaCheia(const QString& pasta) : pasta_(QDir::cleanPath(pasta)) {
        QDir().mkpath(pasta_);
        if (qEnvironmentVariableIntValue("VESK_TEST_SEM_MONTAGEM") != 1)
            montagem_.Monta(pasta_, "64k");
    }
    // The filler goes before the file system is detached.
    ~PastaCheia() { Libera(); }
    PastaCheia(const PastaCheia&) = delete;
    PastaCheia& operator=(const PastaCheia&) = delete;

    bool Montada() const { return montagem_.Montada(); }
    // Whether the data folder can be written while this one is full: a disk of its own, or the data on a server.
    bool DadosComEspaco() const { return montagem_.Montada() || NoServidor(); }
    // The way this machine fills the folder, for a test's skip message.
    static std::string PorQueNao() {
        return "this machine lets no test mount a small file system (root, and mounts allowed), and a file-size limit "
               "would refuse the data folder's own writes on the file engine";
    }

    void Enche() {
        if (cheia_)
            return;
        cheia_ = true;
        if (montagem_.Montada()) {
            QFile enchimento(pasta_ + QStringLiteral("/.enchimento"));
            enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            const QByteArray bloco(4096, 'x');
            while (enchimento.write(bloco) == bloco.size()) {
            }
        } else {
            limite_.Limita();
        }
    }
    void Libera() {
        if (!cheia_)
            return;
        cheia_ = false;
        if (montagem_.Montada()) {
            QFile::remove(pasta_ + QStringLiteral("/.enchimento"));
        } else {
            limite_.Libera();
        }
    }

    // Every file under the folder (hidden ones, a temporary file among them), but the filler, relative to `dentro`
    // (the folder itself when empty), sorted.
    QStringList Arquivos(const QString& dentro = {}) const {
        const QString base = dentro.isEmpty() ? pasta_ : dentro;
        QStringList r;
        QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (QFileInfo(f).fileName() != QLatin1String(".enchimento"))
                r << QDir(base).relativeFilePath(f);
        }
        r.sort();
        return r;
    }

    // Whether `texto` ends with what the user is told of the file `arquivo` (its whole path) this full folder refused:
    // the full disk named by its folder; by a file-size limit the file that could not grow, with the system's reason.
    bool Recusa(const QString& texto, const QString& arquivo) const {
        const QFileInfo f(arquivo);
        if (montagem_.Montada())
            return texto.endsWith(QString::fromUtf8("Disco cheio na pasta %1: o arquivo %2 não foi gravado. Libere espaço "
                                                    "e tente novamente.")
                                      .arg(QDir::toNativeSeparators(f.absolutePath()), f.fileName()));
        const QString inicio = QString::fromUtf8("Não foi possível gravar o arquivo \"%1\": ").arg(QDir::toNativeSeparators(arquivo));
        return texto.contains(inicio + qt_error_string(EFBIG)) && texto.endsWith(qt_error_string(EFBIG));
    }

private:
    QString pasta_;
    MontagemPequena montagem_;
    LimiteDeArquivo limite_;
    bool cheia_ = false;
};

}  // namespace teste

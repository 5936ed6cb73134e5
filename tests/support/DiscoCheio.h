#pragma once
// The data folder's disk made full in the middle of a test and freed again, as a workstation meets a full disk:
// - on the file engine, Limite: no file of this process grows past its first byte (RLIMIT_FSIZE, with SIGXFSZ
//   ignored so that a write past it fails instead of ending the process), which the engine meets as a disk that
//   cannot write; Pequeno: the data folder on a small file system of its own (a tmpfs mounted on it before the
//   session opens, where this process may mount one), filled to the last byte;
// - on a server, checks on the tables named and the layer's own refuse every write with the server's code for a
//   full disk, switched through another session (the full one's next write first makes the undo it owes).
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

#include <sqlite3.h>

#include "LimiteDeArquivo.h"
#include "MontagemPequena.h"
#include "RecusaEscrita.h"
#include "platform/db/Database.h"

namespace teste {

class DiscoCheio {
public:
    enum class Modo { Limite, Pequeno };

    // Pequeno mounts the small file system on `pasta`, which no session may have opened yet.
    DiscoCheio(Modo modo, const QString& pasta) : modo_(modo), pasta_(pasta) {
        if (modo_ == Modo::Pequeno && !NoServidor())
            montagem_.Monta(pasta_, "64m");
    }
    // The filler goes before the file system is detached.
    ~DiscoCheio() { Libera(); }
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    // Whether the small file system is there (false where this machine lets no test mount one).
    bool Montado() const { return montagem_.Montada(); }
    // Why this disk cannot be had here (a test then skips, saying so); empty when it can.
    std::string Indisponivel() const {
        if (modo_ != Modo::Pequeno)
            return {};
        if (NoServidor())
            return "a small file system holds the file engine's data, not a server's";
        return montagem_.Montada() ? std::string()
                                   : "this machine lets no test mount a small file system (root, and mounts allowed)";
    }

    // On a server: the checks on `tabelas` (and the journal, transactions and locks), through `outra`, a session
    // that lives as long as this.
    void PreparaServidor(db::Database& outra, const QStringList& tabelas) {
        if (!NoServidor())
            return;
        servidor_ = &outra;
        outra.exec(QStringLiteral("CREATE TABLE vesk_disco(cheio integer)"));
        outra.exec(QStringLiteral("INSERT INTO vesk_disco(cheio) VALUES(0)"));
        outra.exec(QStringLiteral("CREATE FUNCTION vesk_disco_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "IF (SELECT cheio FROM vesk_disco) = 1 THEN "
                                  "RAISE EXCEPTION 'could not extend file: No space left on device' USING ERRCODE = '53100'; "
                                  "END IF; RETURN NULL; END $$"));
        for (const QString& t : tabelas + QStringList{QStringLiteral("_journal"), QStringLiteral("_tx"), QStringLiteral("_locks")})
            outra.exec(QStringLiteral("CREATE TRIGGER vesk_disco BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                                      "FOR EACH STATEMENT EXECUTE FUNCTION vesk_disco_f()").arg(t));
    }

    void Enche() {
        if (cheio_)
            return;
        cheio_ = true;
        if (servidor_) {
            servidor_->exec(QStringLiteral("UPDATE vesk_disco SET cheio = 1"));
        } else if (montagem_.Montada()) {
            // The space the engine's log already holds would take later writes without new room: it is given back
            // first, as on a disk that filled while the log was empty.
            sqlite3* h = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(pasta_ + QLatin1Char('/') + QLatin1String(db::Database::FileName)).constData(),
                                &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(h, 5000);
                // A connection finds the log at its first read.
                sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            }
            sqlite3_close(h);
            QFile enchimento(pasta_ + QStringLiteral("/.enchimento"));
            enchimento.open(QIODevice::WriteOnly);
            const QByteArray bloco(64 * 1024, 'x');
            while (enchimento.write(bloco) == bloco.size() && enchimento.flush()) {
            }
        } else if (!NoServidor()) {
            limite_.Limita();
        }
    }
    void Libera() {
        if (!cheio_)
            return;
        cheio_ = false;
        if (servidor_) {
            servidor_->exec(QStringLiteral("UPDATE vesk_disco SET cheio = 0"));
        } else if (montagem_.Montada()) {
            QFile::remove(pasta_ + QStringLiteral("/.enchimento"));
        } else if (!NoServidor()) {
            limite_.Libera();
        }
    }

    // Whether `texto` is the engine's refusal for this full disk: a small file system or a server's disk says it is
    // full; a file that may not grow is one the disk cannot write.
    bool Recusa(const QString& texto) const {
        const QString pasta = QDir::toNativeSeparators(QDir::cleanPath(pasta_));
        if (NoServidor())
            return texto.startsWith(QString::fromUtf8("Disco cheio na pasta de dados ")) &&
                   texto.endsWith(QString::fromUtf8(". Libere espaço e tente novamente."));
        if (montagem_.Montada())
            return texto == QString::fromUtf8("Disco cheio na pasta de dados %1. Libere espaço e tente novamente.").arg(pasta);
        return texto == QString::fromUtf8("Erro de leitura ou gravação no banco de dados da pasta %1. Verifique o disco e "
                                          "a pasta e tente novamente.").arg(pasta);
    }

private:
    Modo modo_;
    QString pasta_;
    MontagemPequena montagem_;
    LimiteDeArquivo limite_;
    bool cheio_ = false;
    db::Database* servidor_ = nullptr;
};

}  // namespace teste

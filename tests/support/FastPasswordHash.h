#pragma once

#include <QHash>
#include <QString>

#include <sodium.h>

#include <stdexcept>

// A stored password for test users: the real hash format at libsodium's lowest cost. The check reads the cost
// from the stored text, so a login or confirmation verifies in microseconds instead of half a second.
// Each clear password is hashed once per test program.
inline QString fastPasswordHash(const QString& senha) {
    static QHash<QString, QString> hashes;
    auto it = hashes.find(senha);
    if (it == hashes.end()) {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
        char out[crypto_pwhash_STRBYTES];
        const QByteArray pw = senha.toUtf8();
        if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
            throw std::runtime_error("hash failed");
        it = hashes.insert(senha, QString::fromLatin1(out));
    }
    return *it;
}

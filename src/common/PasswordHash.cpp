/*
 * Turns a clear password into a libsodium Argon2 hash string and checks a clear password against
 * such a string. Both functions initialise libsodium first, so either can be called first.
 */
#include "common/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace common {

namespace {

// sodium_init returns a negative value only on failure; a repeat call after a successful one is
// not an error, so calling this before every hash or check is harmless.
void ensureSodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString HashSenha(const QString& clearText) {
    ensureSodium();
    // Hashed as UTF-8 bytes, so accented passwords give the same bytes whatever the locale.
    const QByteArray pw = clearText.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: about a tenth of a second per check, enough to slow guessing at a stolen table.
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The buffer holds a NUL-terminated ASCII string, so Latin-1 decoding keeps it byte for byte.
    return QString::fromLatin1(out);
}

bool ConfereSenha(const QString& clearText, const QString& storedHash) {
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    // A value without the Argon2 prefix is rejected before libsodium sees it.
    if (!hash.startsWith("$argon2"))
        return false;
    const QByteArray pw = clearText.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

}  // namespace common

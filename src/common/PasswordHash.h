#pragma once

#include <QString>

namespace common {

// Passwords are kept only as salted, deliberately slow hashes (libsodium's Argon2id string format, which
// carries its own salt and cost). The clear text never reaches a table, a log or a screen.
QString HashSenha(const QString& clearText);

// True when `clearText` matches a hash made by HashSenha. A stored value that is not such a hash never
// matches (a row written by hand with a clear password cannot be used to log in).
bool ConfereSenha(const QString& clearText, const QString& storedHash);

}  // namespace common

/*
 * Takes the login name from USER, then LOGNAME, then the password entry of the effective user id,
 * and falls back to that id as a number.
 */
#include "platform/os/LoginName.h"

#include <pwd.h>
#include <unistd.h>

namespace os {

QString loginName() {
    for (const char* variavel : {"USER", "LOGNAME"})
        if (const QString nome = qEnvironmentVariable(variavel); !nome.isEmpty())
            return nome;
    if (const passwd* conta = ::getpwuid(::geteuid()); conta && conta->pw_name)
        return QString::fromLocal8Bit(conta->pw_name);
    return QString::number(::geteuid());
}

}  // namespace os

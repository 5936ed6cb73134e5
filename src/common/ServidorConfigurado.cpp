/*
 * Copies the settings file's database server into the open options when the settings name one.
 */
#include "common/ServidorConfigurado.h"

#include "platform/os/Settings.h"

namespace common {

void UsaServidorConfigurado(db::Database::Options& opcoes) {
    const auto servidor = os::Settings(os::Settings::defaultPath()).databaseServer();
    // With no server named, the options are left untouched, so the data folder set earlier stays
    // in use.
    if (!servidor.used)
        return;
    opcoes.server.host = servidor.host;
    opcoes.server.port = servidor.port;
    opcoes.server.name = servidor.name;
    opcoes.server.user = servidor.user;
    opcoes.server.sslMode = servidor.sslMode;
}

}  // namespace common

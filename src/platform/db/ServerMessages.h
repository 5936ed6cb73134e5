#pragma once

#include <QString>
#include <QStringList>

namespace db::messages {

// What a workstation says when its database server cannot be used; `server` reads "name em host:port".
inline QString serverUnreachable(const QString& server) {
    return QStringLiteral("Não foi possível conectar ao servidor de banco de dados (%1). Verifique se o servidor está "
                          "ligado e acessível pela rede e as configurações Database/Host e Database/Port em vesk.ini.")
        .arg(server);
}
inline QString serverRefused(const QString& server, const QString& user) {
    return QStringLiteral("O servidor de banco de dados (%1) recusou o usuário %2. Verifique Database/User em vesk.ini "
                          "e a senha no arquivo de senhas do PostgreSQL (.pgpass) desta estação.")
        .arg(server, user.isEmpty() ? QStringLiteral("desta estação") : user);
}
// A server that answered and refused this workstation (pg_hba.conf, TLS, the role or its password), with the
// server's own text.
inline QString serverRefusedWorkstation(const QString& server, const QString& user, const QString& serverText) {
    return QStringLiteral("O servidor de banco de dados (%1) recusou a conexão desta estação (usuário %2): \"%3\". "
                          "O administrador do servidor deve conferir o pg_hba.conf (a linha que admite esta estação, "
                          "o usuário e o banco de dados, com ou sem TLS); nesta estação, confira em vesk.ini "
                          "Database/User e Database/SslMode, e a senha no arquivo de senhas do PostgreSQL (.pgpass).")
        .arg(server, user.isEmpty() ? QStringLiteral("desta estação") : user, serverText);
}
// Something other than a database server answers at `address` ("host:port"): a web server, SSH, another service.
inline QString serverNotThere(const QString& address) {
    return QStringLiteral("Nenhum servidor de banco de dados responde em %1: o serviço que atende nesse endereço não é um "
                          "servidor PostgreSQL. Confira as configurações Database/Host e Database/Port em vesk.ini.")
        .arg(address);
}
// The server asks this workstation for its role's password and it has none to send.
inline QString serverNoPassword(const QString& server, const QString& user) {
    return QStringLiteral("O servidor de banco de dados (%1) pede a senha do usuário %2 e nenhuma senha foi informada: "
                          "esta estação não tem essa senha no arquivo de senhas do PostgreSQL (.pgpass). Grave-a no .pgpass "
                          "desta estação (veja o README) ou confira Database/User em vesk.ini.")
        .arg(server, user.isEmpty() ? QStringLiteral("desta estação") : user);
}
inline QString serverNoDatabase(const QString& server) {
    return QStringLiteral("O banco de dados %1 não existe. Peça ao administrador que o crie (veja o README) ou corrija "
                          "Database/Name em vesk.ini.").arg(server);
}
inline QString serverForeign(const QString& server) {
    return QStringLiteral("O banco de dados %1 pertence a outro programa. Corrija Database/Name em vesk.ini ou peça ao "
                          "administrador um banco de dados vazio para o sistema.").arg(server);
}
inline QString serverNewer(const QString& server) {
    return QStringLiteral("O banco de dados %1 foi atualizado por uma versão mais nova do sistema. Instale a versão "
                          "mais nova nesta estação.").arg(server);
}
// A server's database named as the folder's messages name a folder (EngineMessages.h): another workstation bringing it
// up to date, and the workstations of an earlier version that hold it open.
inline QString serverUpgradeAbandoned(const QString& server) {
    return QStringLiteral("O banco de dados %1 está sendo atualizado por outra estação. Abra o sistema de novo quando a "
                          "atualização terminar.").arg(server);
}
inline QString serverOlderProgramsOpen(const QString& server, const QStringList& workstations) {
    return QStringLiteral("O banco de dados %1 precisa ser atualizado para esta versão do sistema, mas está aberto por "
                          "uma versão anterior em: %2. Feche o sistema nessas estações e abra-o de novo aqui.")
        .arg(server, workstations.join(QStringLiteral("; ")));
}
inline QString serverLost(const QString& server) {
    return QStringLiteral("A conexão com o servidor de banco de dados (%1) foi perdida. As alterações pendentes foram "
                          "descartadas. O sistema será encerrado; abra-o novamente quando o servidor estiver acessível.")
        .arg(server);
}

inline QString serverFailure(const QString& server, const QString& log) {
    return log.isEmpty()
        ? QStringLiteral("Erro no banco de dados %1: a operação não foi feita.").arg(server)
        : QStringLiteral("Erro no banco de dados %1: a operação não foi feita. Os detalhes foram registrados em %2; "
                         "informe-os ao suporte.").arg(server, log);
}

}  // namespace db::messages

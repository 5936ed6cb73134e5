/*
 * Builds the Portuguese texts users see when the database layer refuses or fails: a locked record,
 * a duplicate key, a missing row, a busy file, a table password, a data folder or database file
 * that is wrong, damaged or unwritable, an engine error, and the upgrade of an older folder. Each
 * function is inline and only fills its arguments into a fixed sentence with QString::arg, so
 * callers pass a table, folder, file, holder or reason and get a finished text. lockedMarker is
 * the one value shared with the lock triggers, not shown to users.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace db::messages {

// The texts users see for the engine's own refusals, kept in one place.
inline QString recordLocked(const QString& holder = QString()) {
    // An empty holder, the default, picks the sentence without a name in parentheses. Otherwise
    // the holder's name is put in after the lock notice.
    return holder.isEmpty()
        ? QStringLiteral("Registro bloqueado por outro usuário. Tente novamente em instantes.")
        : QStringLiteral("Registro bloqueado por outro usuário (%1). Tente novamente em instantes.").arg(holder);
}
inline QString keyViolation(const QString& table) { return QStringLiteral("Chave duplicada na tabela %1.").arg(table); }
// For a row that another user deleted. rowDeletedHere below covers a row deleted at this
// workstation in an operation not yet confirmed, so the user knows where to look.
inline QString rowNotFound(const QString& table) {
    return QStringLiteral("Registro não encontrado na tabela %1: foi excluído por outro usuário.").arg(table);
}
inline QString rowDeletedHere(const QString& table) {
    return QStringLiteral("Registro não encontrado na tabela %1: foi excluído nesta estação, numa operação ainda não "
                          "confirmada.").arg(table);
}
inline QString busy() { return QStringLiteral("Banco de dados ocupado por outra estação. Tente novamente."); }
inline QString wrongTablePassword(const QString& table) {
    return QStringLiteral("A tabela %1 é protegida por senha e a senha da tabela não foi informada ou não confere. "
                          "Verifique a configuração do programa.").arg(table);
}
inline QString noSuchTable(const QString& table) { return QStringLiteral("Tabela %1 não encontrada.").arg(table); }

// The data folder and its database file: what is wrong, which folder, what to do.
inline QString folderIsAFile(const QString& folder) {
    // Tells the user that the configured path points to a file, and gives two ways out: correct
    // the data folder setting or remove the file.
    return QStringLiteral("A pasta de dados %1 não é uma pasta: esse caminho é um arquivo. Corrija a pasta de dados "
                          "(Folders/DataFolder em vesk.ini) ou remova o arquivo.").arg(folder);
}
inline QString folderNotCreated(const QString& folder) {
    return QStringLiteral("Não foi possível criar a pasta de dados %1. Verifique o caminho (Folders/DataFolder em "
                          "vesk.ini) e a permissão de gravação onde ela deve ficar.").arg(folder);
}
inline QString folderReadOnly(const QString& folder) {
    return QStringLiteral("A pasta de dados %1 não permite gravação para este usuário. Peça ao administrador "
                          "permissão de leitura e gravação nessa pasta.").arg(folder);
}
inline QString fileReadOnly(const QString& folder, const QString& file) {
    // arg(folder, file) fills %1 with the folder and %2 with the file by marker number. The file
    // name therefore comes first in the sentence, even though it is the second argument.
    return QStringLiteral("O arquivo de dados %2 da pasta %1 não permite gravação para este usuário. Peça ao "
                          "administrador permissão de leitura e gravação nesse arquivo.").arg(folder, file);
}
inline QString folderUnreadable(const QString& folder, const QString& why) {
    // `why` is shown in parentheses after the folder name, so a short reason reads best there.
    return QStringLiteral("Não foi possível ler o banco de dados da pasta %1 (%2). Verifique as permissões da pasta.")
        .arg(folder, why);
}
inline QString notADatabase(const QString& folder) {
    return QStringLiteral("O arquivo de dados da pasta %1 não é um banco de dados do sistema. Verifique a pasta de "
                          "dados (Folders/DataFolder em vesk.ini) ou restaure a última cópia de segurança.").arg(folder);
}
inline QString damagedHeader(const QString& folder) {
    return QStringLiteral("O banco de dados da pasta %1 está danificado (cabeçalho do arquivo). Restaure a última "
                          "cópia de segurança da pasta de dados.").arg(folder);
}
inline QString truncated(const QString& folder) {
    return QStringLiteral("O banco de dados da pasta %1 está incompleto (o arquivo foi truncado). Restaure a última "
                          "cópia de segurança da pasta de dados.").arg(folder);
}
inline QString damaged(const QString& folder, const QString& table) {
    // An empty table gives the general damage sentence. A named table is added in parentheses
    // after the folder.
    return table.isEmpty()
        ? QStringLiteral("O banco de dados da pasta %1 está danificado. Restaure a última cópia de segurança da "
                         "pasta de dados.").arg(folder)
        : QStringLiteral("O banco de dados da pasta %1 está danificado (tabela %2). Restaure a última cópia de "
                         "segurança da pasta de dados.").arg(folder, table);
}
inline QString unwritable(const QString& folder) {
    return QStringLiteral("O banco de dados da pasta %1 não pode ser gravado: a pasta ou o arquivo não permite "
                          "gravação para este usuário. Peça ao administrador permissão de gravação.").arg(folder);
}
inline QString diskFull(const QString& folder) {
    return QStringLiteral("Disco cheio na pasta de dados %1. Libere espaço e tente novamente.").arg(folder);
}
inline QString ioError(const QString& folder) {
    return QStringLiteral("Erro de leitura ou gravação no banco de dados da pasta %1. Verifique o disco e a pasta "
                          "e tente novamente.").arg(folder);
}
inline QString engineFailure(const QString& folder, const QString& log) {
    // An empty log path leaves out the sentence that sends the user to the log and to support.
    return log.isEmpty()
        ? QStringLiteral("Erro no banco de dados da pasta %1: a operação não foi feita.").arg(folder)
        : QStringLiteral("Erro no banco de dados da pasta %1: a operação não foi feita. Os detalhes foram "
                         "registrados em %2; informe-os ao suporte.").arg(folder, log);
}
// An older data folder brought up to date by this version.
inline QString olderProgramsOpen(const QString& folder, const QStringList& workstations) {
    // The workstations are joined with "; " into one list after the colon. An empty list leaves
    // nothing there.
    return QStringLiteral("A pasta de dados %1 precisa ser atualizada para esta versão do sistema, mas está aberta por "
                          "uma versão anterior em: %2. Feche o sistema nessas estações e abra-o de novo aqui.")
        .arg(folder, workstations.join(QStringLiteral("; ")));
}
inline QString upgradeAbandoned(const QString& folder) {
    return QStringLiteral("A pasta de dados %1 está sendo atualizada por outra estação. Abra o sistema de novo quando a "
                          "atualização terminar.").arg(folder);
}
inline QString upgradeFailed(const QString& folder, const QString& why) {
    // `why` is followed only by a space and the closing sentence, so its own final punctuation
    // ends it.
    return QStringLiteral("A pasta de dados %1 não pôde ser atualizada para esta versão do sistema e ficou como estava: "
                          "%2 A próxima abertura do sistema continua a atualização.").arg(folder, why);
}
inline QString duplicateRow() { return QStringLiteral("Registro duplicado: a operação repetiria uma chave."); }
inline QString recoveredImages(int count, const QString& folder) {
    // The chained arg calls fill the lowest marker first. The count therefore lands in %1 and the
    // folder in %2, although the folder comes first in the text.
    return QStringLiteral("A recuperação de uma sessão interrompida na pasta %2 não pôde restaurar %1 registro(s), "
                          "guardados na tabela _recovery. Informe o suporte.").arg(count).arg(folder);
}

// What the lock triggers raise; the engine turns it into recordLocked().
inline constexpr const char* lockedMarker = "VESK_RECORD_LOCKED";

}  // namespace db::messages

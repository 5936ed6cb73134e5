#include "platform/db/FolderCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/db/EngineMessages.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

// access(2) answers for the effective user, root included, where QFileInfo::isWritable may guess.
bool writable(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

quint32 bigEndian32(const QByteArray& b, int at) {
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

// The header of an SQLite file: magic text, page size, fixed payload fractions, and the page count when the
// writer that stored it left it valid.
void checkHeader(const QString& folder, const QString& file) {
    // Read through SQLite's own file layer: closing a descriptor of a database file drops every lock this
    // process holds on it (POSIX locks), which would break the sessions of this process already open on it.
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(handle, sqlite3_close);
    sqlite3_file* raw = nullptr;
    if (rc != SQLITE_OK || sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &raw) != SQLITE_OK || !raw ||
        !raw->pMethods)
        throw EngineError(messages::folderUnreadable(folder, QString::fromUtf8(sqlite3_errmsg(handle))),
                          EngineError::Kind::Unwritable);
    sqlite3_int64 size = 0;
    if (raw->pMethods->xFileSize(raw, &size) != SQLITE_OK)
        throw EngineError(messages::folderUnreadable(folder, QStringLiteral("tamanho")), EngineError::Kind::Unwritable);
    // The engine makes a new file whole (openSqliteEngine): an empty one was emptied since, by a failed copy
    // or a full disk, and must not silently become a new, empty folder.
    if (size == 0)
        throw EngineError(messages::truncated(folder), EngineError::Kind::Damaged, QStringLiteral("%1: 0 bytes").arg(file));
    QByteArray h(100, '\0');
    const int read = raw->pMethods->xRead(raw, h.data(), 100, 0);
    if (read != SQLITE_OK && read != SQLITE_IOERR_SHORT_READ)
        throw EngineError(messages::folderUnreadable(folder, QStringLiteral("leitura")), EngineError::Kind::Unwritable);
    h.truncate(int(qMin<sqlite3_int64>(size, 100)));
    static const QByteArray magic("SQLite format 3\0", 16);
    if (!h.startsWith(magic))
        throw EngineError(messages::notADatabase(folder), EngineError::Kind::Damaged,
                          QStringLiteral("%1: sem o cabeçalho do SQLite").arg(file));
    const auto fail = [&](const char* what) {
        throw EngineError(messages::damagedHeader(folder), EngineError::Kind::Damaged,
                          QStringLiteral("%1: %2").arg(file, QLatin1String(what)));
    };
    if (h.size() < 100)
        fail("cabeçalho incompleto");
    quint32 pageSize = (quint32(quint8(h[16])) << 8) | quint8(h[17]);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        fail("tamanho de página inválido");
    if (quint8(h[21]) != 64 || quint8(h[22]) != 32 || quint8(h[23]) != 32)
        fail("frações de carga inválidas");
    if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2)
        fail("versão de gravação inválida");
    const quint32 pages = bigEndian32(h, 28);
    const bool countValid = pages > 0 && bigEndian32(h, 24) == bigEndian32(h, 92);
    if (size % pageSize != 0 || (countValid && size < qint64(pages) * pageSize))
        throw EngineError(messages::truncated(folder), EngineError::Kind::Damaged,
                          QStringLiteral("%1: %2 bytes, o cabeçalho indica %3 páginas de %4").arg(file).arg(size).arg(pages).arg(pageSize));
}

}  // namespace

void checkDataFolder(const QString& folder, const QString& databaseFile) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw EngineError(messages::folderIsAFile(folder), EngineError::Kind::Unwritable);
    if (!info.exists() && !QDir().mkpath(info.absoluteFilePath()))
        throw EngineError(messages::folderNotCreated(folder), EngineError::Kind::Unwritable);
    if (!writable(folder))
        throw EngineError(messages::folderReadOnly(folder), EngineError::Kind::Unwritable);
    const QFileInfo file(databaseFile);
    if (!file.exists())
        return;
    if (!file.isFile())
        throw EngineError(messages::notADatabase(folder), EngineError::Kind::Damaged,
                          QStringLiteral("%1 não é um arquivo").arg(databaseFile));
    if (!writable(databaseFile))
        throw EngineError(messages::fileReadOnly(folder, file.fileName()), EngineError::Kind::Unwritable);
    checkHeader(folder, databaseFile);
}

}  // namespace db

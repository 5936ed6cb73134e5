#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace docs {

// The zip container of a document, held in memory, through libzip.

// Why an archive could not be read: not a zip at all, or a zip whose directory or data is broken.
class ZipError : public std::runtime_error {
public:
    enum class Kind { NotZip, Damaged };
    ZipError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
    Kind kind;
};

struct ZipEntry {
    QString name;
    std::int32_t compression = 0;  // libzip's ZIP_CM_* of the stored data
    std::int64_t mtime = 0;        // time_t
    bool kept = false;
    QByteArray data;               // the uncompressed bytes, when kept
};

// Reads every entry of the archive to its end, so libzip checks each one's size and CRC: a damaged part
// is found before anything is written. Keeps the data of the entries `keep` accepts (by name). Throws
// ZipError.
std::vector<ZipEntry> readZip(const QByteArray& archive, const std::function<bool(const QString&)>& keep);

struct ZipReplacement {
    std::size_t index;  // in the order readZip returned
    QByteArray data;
};

// The archive again with these entries' data replaced, each keeping its compression method (deflate when
// libzip cannot write that method) and date. Every other entry is copied as stored: libzip does not
// recompress unchanged entries. Throws std::runtime_error with libzip's reason.
QByteArray rewriteZip(const QByteArray& archive, const std::vector<ZipEntry>& entries,
                      const std::vector<ZipReplacement>& changes);

// A new archive of these entries in this order, deflated, dated `mtime` (time_t).
QByteArray createZip(const std::vector<std::pair<QString, QByteArray>>& entries, std::int64_t mtime);

}  // namespace docs

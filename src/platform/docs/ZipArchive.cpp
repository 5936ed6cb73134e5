#include "platform/docs/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace docs {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct SourceFreer {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

std::string describe(zip_error_t* error) { return zip_error_strerror(error); }

std::string describe(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// An archive over bytes in memory. The buffer source refers to `bytes` without copying them, so they must
// outlive the archive; writing goes to buffers of libzip's own. The source is kept past zip_close so the
// written archive can be read back from it.
struct MemoryArchive {
    Source source;
    Archive archive;
};

MemoryArchive openMemory(const QByteArray& bytes, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    Source source(zip_source_buffer_create(bytes.isEmpty() ? nullptr : bytes.constData(),
                                           zip_uint64_t(bytes.size()), 0, &error));
    if (!source) {
        const std::string why = describe(&error);
        zip_error_fini(&error);
        throw std::runtime_error(why);
    }
    zip_source_keep(source.get());  // one reference for the archive, one for us
    Archive archive(zip_open_from_source(source.get(), flags, &error));
    if (!archive) {
        zip_source_free(source.get());  // the reference the archive did not take
        const int code = zip_error_code_zip(&error);
        const std::string why = describe(&error);
        zip_error_fini(&error);
        // A zip cut short loses its central directory at the end: libzip then finds no zip at all, but
        // the local header at the start still shows what the file was meant to be.
        const bool looksLikeZip = bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
        throw ZipError(code == ZIP_ER_NOZIP && !looksLikeZip ? ZipError::Kind::NotZip : ZipError::Kind::Damaged, why);
    }
    zip_error_fini(&error);
    return {std::move(source), std::move(archive)};
}

// Closes the archive (writing it into its source) and returns the source's bytes.
QByteArray closeAndRead(MemoryArchive& memory) {
    if (zip_close(memory.archive.get()) != 0)
        throw std::runtime_error(describe(zip_get_error(memory.archive.get())));
    memory.archive.release();  // zip_close freed it
    zip_source_t* source = memory.source.get();
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(source) != 0)
        throw std::runtime_error(describe(zip_source_error(source)));
    QByteArray out(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(source, out.data(), stat.size);
    zip_source_close(source);
    if (read != zip_int64_t(stat.size))
        throw std::runtime_error(describe(zip_source_error(source)));
    return out;
}

void check(int result, zip_t* archive) {
    if (result != 0)
        throw std::runtime_error(describe(zip_get_error(archive)));
}

// Adds or replaces (index >= 0) an entry from bytes that stay alive until the archive is closed.
zip_int64_t put(zip_t* archive, zip_int64_t index, const QString& name, const QByteArray& data) {
    zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
    if (!source)
        throw std::runtime_error(describe(zip_get_error(archive)));
    if (index >= 0) {
        if (zip_file_replace(archive, zip_uint64_t(index), source, 0) != 0) {
            zip_source_free(source);
            throw std::runtime_error(describe(zip_get_error(archive)));
        }
        return index;
    }
    index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw std::runtime_error(describe(zip_get_error(archive)));
    }
    return index;
}

}  // namespace

std::vector<ZipEntry> readZip(const QByteArray& bytes, const std::function<bool(const QString&)>& keep) {
    MemoryArchive memory = openMemory(bytes, ZIP_RDONLY | ZIP_CHECKCONS);
    zip_t* archive = memory.archive.get();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<ZipEntry> entries;
    entries.reserve(std::size_t(count));
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            throw ZipError(ZipError::Kind::Damaged, describe(zip_get_error(archive)));
        if (stat.encryption_method != ZIP_EM_NONE)
            throw ZipError(ZipError::Kind::Damaged, describe(ZIP_ER_ENCRNOTSUPP));
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.compression = stat.comp_method;
        entry.mtime = stat.mtime;
        entry.kept = keep(entry.name);
        if (entry.kept && (stat.valid & ZIP_STAT_SIZE))  // a size that lies costs at most this much ahead
            entry.data.reserve(qsizetype(std::min<zip_uint64_t>(stat.size, 64 << 20)));
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!file)
            throw ZipError(ZipError::Kind::Damaged, describe(zip_get_error(archive)));
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), chunk.data(), zip_uint64_t(chunk.size()));
            if (n < 0)
                throw ZipError(ZipError::Kind::Damaged, describe(zip_file_get_error(file.get())));
            if (n == 0)
                break;
            if (entry.kept)
                entry.data.append(chunk.constData(), qsizetype(n));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

QByteArray rewriteZip(const QByteArray& bytes, const std::vector<ZipEntry>& entries,
                      const std::vector<ZipReplacement>& changes) {
    MemoryArchive memory = openMemory(bytes, 0);
    zip_t* archive = memory.archive.get();
    for (const ZipReplacement& change : changes) {
        const ZipEntry& entry = entries.at(change.index);
        const auto index = put(archive, zip_int64_t(change.index), entry.name, change.data);
        const bool canWrite = zip_compression_method_supported(entry.compression, 1);
        check(zip_set_file_compression(archive, zip_uint64_t(index), canWrite ? entry.compression : ZIP_CM_DEFLATE, 0),
              archive);
        check(zip_file_set_mtime(archive, zip_uint64_t(index), time_t(entry.mtime), 0), archive);
    }
    return closeAndRead(memory);
}

QByteArray createZip(const std::vector<std::pair<QString, QByteArray>>& entries, std::int64_t mtime) {
    const QByteArray empty;
    MemoryArchive memory = openMemory(empty, ZIP_TRUNCATE);
    zip_t* archive = memory.archive.get();
    for (const auto& [name, data] : entries) {
        const auto index = put(archive, -1, name, data);
        check(zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0), archive);
        check(zip_file_set_mtime(archive, zip_uint64_t(index), time_t(mtime), 0), archive);
    }
    return closeAndRead(memory);
}

}  // namespace docs

#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace db {

// Every failure of the engine (SQL errors, key violations, locked rows, I/O) reaches callers as this. The
// message is for the user (plain Portuguese, what is wrong and what to do); the engine's own text and the
// statement, when there was one, are in detail() (and in the error log of the data folder's session).
// Nothing in the layer swallows it.
class EngineError : public std::runtime_error {
public:
    // Damaged: the data folder's database is damaged or is not a database. Unwritable: the folder or its file
    // cannot be written by this user. Both stop the start-up. Storage: the disk refused the write (full, or an
    // I/O error; on a server, its disk full): nothing of that write may go on.
    enum class Kind { General, KeyViolation, RecordLocked, NotFound, Busy, Damaged, Unwritable, Storage };
    explicit EngineError(const QString& message, Kind kind = Kind::General, const QString& detail = QString())
        : std::runtime_error(message.toStdString()), message_(message), detail_(detail), kind_(kind) {}
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }
    Kind kind() const { return kind_; }
    // The data folder cannot be used at all (damaged, or not writable).
    bool folderUnusable() const { return kind_ == Kind::Damaged || kind_ == Kind::Unwritable; }
    // The engine cannot write now at all (the folder unusable, another writer holding it, the disk refusing): a
    // write that meets it ends whole, rather than setting one row aside and going on.
    bool endsTheWrite() const { return folderUnusable() || kind_ == Kind::Busy || kind_ == Kind::Storage; }

private:
    QString message_;
    QString detail_;
    Kind kind_;
};

// The server ended this session's connection (restarted, a network cut, the workstation taken for dead): the
// session's pending work is discarded and nothing more goes out under it. Deliberately neither an EngineError
// nor a std::exception: the many places that meet a refused statement and go on (a retry question, a lookup
// that falls back, a message and carry on) must not keep the session alive by catching it. Only the event
// boundary (ui::guard), the start-up and code that must not fail while closing catch it, by name.
class ConnectionLost {
public:
    explicit ConnectionLost(const QString& message, const QString& detail = QString())
        : message_(message), detail_(detail), what_(message.toStdString()) {}
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }
    const char* what() const noexcept { return what_.c_str(); }

private:
    QString message_;
    QString detail_;
    std::string what_;
};

}  // namespace db

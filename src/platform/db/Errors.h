#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// Every failure of the engine (SQL errors, key violations, locked rows, I/O) reaches callers as this. The
// message is for the user (plain Portuguese, what is wrong and what to do); the engine's own text and the
// statement, when there was one, are in detail() (and in the error log of the data folder's session).
// Nothing in the layer swallows it.
class EngineError : public std::runtime_error {
public:
    // Damaged: the data folder's database is damaged or is not a database. Unwritable: the folder or its file
    // cannot be written by this user. Both stop the start-up. ConnectionLost: the server ended this
    // session's connection; its pending work was discarded and nothing more can be written under it.
    enum class Kind { General, KeyViolation, RecordLocked, NotFound, Busy, Damaged, Unwritable, ConnectionLost };
    explicit EngineError(const QString& message, Kind kind = Kind::General, const QString& detail = QString())
        : std::runtime_error(message.toStdString()), message_(message), detail_(detail), kind_(kind) {}
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }
    Kind kind() const { return kind_; }
    // The data folder cannot be used at all (damaged, not writable, or its server's connection lost).
    bool folderUnusable() const {
        return kind_ == Kind::Damaged || kind_ == Kind::Unwritable || kind_ == Kind::ConnectionLost;
    }

private:
    QString message_;
    QString detail_;
    Kind kind_;
};

}  // namespace db

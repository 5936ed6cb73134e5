#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// Every failure of the engine (SQL errors, key violations, locked rows, I/O) reaches callers as this,
// carrying the engine's own message. Nothing in the layer swallows it.
class EngineError : public std::runtime_error {
public:
    enum class Kind { General, KeyViolation, RecordLocked, NotFound, Busy };
    explicit EngineError(const QString& message, Kind kind = Kind::General)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}
    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }

private:
    QString message_;
    Kind kind_;
};

}  // namespace db

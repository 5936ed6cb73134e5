#pragma once

#include <QString>

#include <stdexcept>

namespace docs {

// A document that cannot be read or written; the message names the file and is shown to the user.
class DocxError : public std::runtime_error {
public:
    explicit DocxError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The user's messages, each naming the file.
QString notADocx(const QString& fileName);
QString damagedDocx(const QString& fileName);
QString docxWithMacros(const QString& fileName);
QString cannotRead(const QString& fileName, const QString& why);
QString cannotWrite(const QString& fileName, const QString& why);

}  // namespace docs

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <stdexcept>

namespace os {

// A file that could not be written whole. Nothing took its name: an older file of that name is as it was and
// no temporary file is left. The message names the file's folder and is shown to the user as it is.
class WholeFileError : public std::runtime_error {
public:
    WholeFileError(const QString& message, bool diskFull)
        : std::runtime_error(message.toStdString()), message_(message), diskFull_(diskFull) {}
    const QString& message() const { return message_; }
    // The folder's disk had no room left.
    bool diskFull() const { return diskFull_; }

private:
    QString message_;
    bool diskFull_;
};

// The user's words for a file not written: on a full disk "Disco cheio na pasta <folder>: o arquivo <name> não foi
// gravado. Libere espaço e tente novamente."; else the file's path and the system's reason.
QString fileNotWrittenMessage(const QString& fileName, const QString& why, bool diskFull);

// A file written whole or not at all: the bytes go to a temporary file beside it, which takes the final name only
// once every byte reached the disk. Without commit() (an exception on the way) nothing takes the name.
//
// QSaveFile alone is not enough. A file smaller than its write buffer is written only by commit's own flush, and
// when that flush fails (a full disk) commit still renames the short temporary file into place and returns true;
// and a write the disk takes only in part (its last free blocks) is reported as done, with no reason. So the
// buffer is this class's own: flushed, every byte of it checked, before the commit.
class WholeFile {
public:
    // Throws WholeFileError when the file cannot be created there (a folder missing or not writable, a full disk).
    explicit WholeFile(const QString& fileName);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Where a writer (a PDF writer, an image) puts the bytes.
    QIODevice& device() { return device_; }
    // Gives the file its name, or throws WholeFileError having removed the temporary file.
    void commit();
    // Gives the file up (its writer failed) and throws WholeFileError: the disk's own error when a write was
    // refused, else `why`.
    [[noreturn]] void abandon(const QString& why);

private:
    // The write buffer: handed on to the file when full and at the end, every byte checked; a refused write fails
    // it for good with the system's reason.
    class Device : public QIODevice {
    public:
        explicit Device(QSaveFile& file) : file_(file) {}
        // Hands what is buffered on to the file; false when it refused.
        bool flush();
        bool failed() const { return failed_; }
        const QString& why() const { return why_; }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 len) override;

    private:
        QSaveFile& file_;
        QByteArray buffer_;
        bool failed_ = false;
        QString why_;
    };

    [[noreturn]] void fail(const QString& why);
    void discard();

    QString fileName_;
    QSaveFile file_;
    Device device_{file_};
};

// Writes the bytes to `fileName` whole or not at all (see WholeFile).
void writeWholeFile(const QString& fileName, const QByteArray& bytes);

}  // namespace os

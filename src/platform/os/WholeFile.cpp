#include "platform/os/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>

namespace os {

QString fileNotWrittenMessage(const QString& fileName, const QString& why, bool diskFull) {
    const QFileInfo info(fileName);
    if (diskFull)
        return QStringLiteral("Disco cheio na pasta %1: o arquivo %2 não foi gravado. Libere espaço e tente novamente.")
            .arg(QDir::toNativeSeparators(info.absolutePath()), info.fileName());
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(QDir::toNativeSeparators(fileName), why);
}

namespace {

constexpr qint64 kBufferSize = 64 * 1024;

}  // namespace

qint64 WholeFile::Device::writeData(const char* data, qint64 len) {
    if (failed_)
        return -1;
    buffer_.append(data, len);
    if (buffer_.size() >= kBufferSize && !flush())
        return -1;
    return len;
}

bool WholeFile::Device::flush() {
    if (failed_)
        return false;
    // A write the disk takes in part is tried again for the rest, which then fails with the system's reason.
    for (qint64 done = 0; done < buffer_.size();) {
        const qint64 n = file_.write(buffer_.constData() + done, buffer_.size() - done);
        if (n <= 0) {
            failed_ = true;
            why_ = file_.errorString();
            buffer_.clear();
            return false;
        }
        done += n;
    }
    buffer_.clear();
    return true;
}

WholeFile::WholeFile(const QString& fileName) : fileName_(fileName), file_(fileName) {
    // Unbuffered: QSaveFile's own buffer would meet the disk only inside commit(), which ignores a refusal there.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file_.errorString());
    device_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void WholeFile::commit() {
    if (!device_.flush())
        fail(device_.why());
    if (!file_.commit())
        fail(file_.errorString());
}

void WholeFile::abandon(const QString& why) {
    if (device_.failed())
        fail(device_.why());
    discard();
    throw WholeFileError(fileNotWrittenMessage(fileName_, why, false), false);
}

void WholeFile::fail(const QString& why) {
    discard();
    // Qt words a failed write with the system's own text for its error.
    const bool full = why == qt_error_string(ENOSPC);
    throw WholeFileError(fileNotWrittenMessage(fileName_, why, full), full);
}

void WholeFile::discard() {
    device_.close();
    if (!file_.isOpen())
        return;
    file_.cancelWriting();
    file_.commit();  // cancelled: removes the temporary file, the name stays as it was
}

void writeWholeFile(const QString& fileName, const QByteArray& bytes) {
    WholeFile file(fileName);
    file.device().write(bytes);  // a failed write is the file's error, which commit() reports
    file.commit();
}

}  // namespace os

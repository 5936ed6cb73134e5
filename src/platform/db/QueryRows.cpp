#include "platform/db/QueryRows.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QTemporaryFile>
#include <QTime>

#include <cstring>
#include <utility>

#include "platform/db/Currency.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

// A row's values as the field forms hold them (Storage.h), each with its kind, so that a row read back is
// the row written. Written as the machine holds them (the file never leaves the process): texts are copied
// whole, which keeps a walk over millions of rows from paying for the copy.
enum Kind : quint8 { Null, Text, Int, Long, Real, Money, Logical, Date, Time, DateTime, Bytes, Other };

class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) {}
    template <class T>
    void pod(T v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void bytes(const void* data, qint32 size) {
        pod(size);
        if (size > 0)
            out_.append(static_cast<const char*>(data), size);
    }
    void value(const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return pod(quint8(Null));
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            pod(quint8(Money));
            return pod(qint64(v.value<Currency>().units()));
        }
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(v.constData());
            pod(quint8(Text));
            return t.isNull() ? pod(qint32(-1)) : bytes(t.constData(), qint32(t.size() * 2));
        }
        case QMetaType::Int: pod(quint8(Int)); return pod(qint32(v.toInt()));
        case QMetaType::LongLong: pod(quint8(Long)); return pod(qint64(v.toLongLong()));
        case QMetaType::Double: pod(quint8(Real)); return pod(v.toDouble());
        case QMetaType::Bool: pod(quint8(Logical)); return pod(quint8(v.toBool()));
        case QMetaType::QDate: pod(quint8(Date)); return pod(qint64(v.toDate().toJulianDay()));
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            pod(quint8(Time));
            return pod(qint32(t.isValid() ? t.msecsSinceStartOfDay() : -1));
        }
        case QMetaType::QByteArray: {
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            pod(quint8(Bytes));
            return b.isNull() ? pod(qint32(-1)) : bytes(b.constData(), qint32(b.size()));
        }
        default: {  // rare kinds through Qt's own stream
            QByteArray streamed;
            QDataStream out(&streamed, QIODevice::WriteOnly);
            if (v.typeId() == QMetaType::QDateTime)
                out << v.toDateTime();
            else
                out << v;
            pod(quint8(v.typeId() == QMetaType::QDateTime ? DateTime : Other));
            return bytes(streamed.constData(), qint32(streamed.size()));
        }
        }
    }

private:
    QByteArray& out_;
};

class Reader {
public:
    explicit Reader(const QByteArray& in) : at_(in.constData()), end_(in.constData() + in.size()) {}
    bool ok() const { return ok_; }
    template <class T>
    T pod() {
        T v{};
        take(&v, sizeof v);
        return v;
    }
    QVariant value() {
        const quint8 kind = pod<quint8>();
        switch (kind) {
        case Null: return {};
        case Text: {
            const qint32 size = pod<qint32>();
            if (size < 0)
                return QString();
            QString t(size / 2, Qt::Uninitialized);
            take(t.data(), size);
            return t;
        }
        case Int: return int(pod<qint32>());
        case Long: return qlonglong(pod<qint64>());
        case Real: return pod<double>();
        case Money: return QVariant::fromValue(Currency::fromUnits(pod<qint64>()));
        case Logical: return bool(pod<quint8>());
        case Date: return QDate::fromJulianDay(pod<qint64>());
        case Time: {
            const qint32 ms = pod<qint32>();
            return ms < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(ms);
        }
        case Bytes: {
            const qint32 size = pod<qint32>();
            if (size < 0)
                return QByteArray();
            QByteArray b(size, Qt::Uninitialized);
            take(b.data(), size);
            return b;
        }
        case DateTime:
        case Other: {
            const bool dateTime = kind == DateTime;
            const qint32 size = pod<qint32>();
            QByteArray streamed(qMax(size, 0), Qt::Uninitialized);
            take(streamed.data(), size);
            QDataStream in(streamed);
            QVariant v;
            if (dateTime) {
                QDateTime t;
                in >> t;
                v = t;
            } else {
                in >> v;
            }
            ok_ = ok_ && in.status() == QDataStream::Ok;
            return v;
        }
        default: ok_ = false; return {};
        }
    }

private:
    void take(void* to, qint64 size) {
        if (size <= 0)
            return;
        if (end_ - at_ < size) {
            ok_ = false;
            at_ = end_;
            return;
        }
        std::memcpy(to, at_, size_t(size));
        at_ += size;
    }
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

[[noreturn]] void spillFailed(const QString& why) {
    throw EngineError(QStringLiteral("Não foi possível guardar as linhas lidas da consulta em um arquivo temporário (%1).").arg(why));
}

}  // namespace

QueryRows::QueryRows(qint64 memoryBudget) : budget_(memoryBudget) {}

QueryRows::~QueryRows() = default;

qint64 QueryRows::bytesOf(const Row& row) {
    qint64 bytes = 64 + 32 * qint64(row.values.size());
    for (const QVariant& v : row.values)
        if (v.typeId() == QMetaType::QString)
            bytes += 32 + 2 * qint64(static_cast<const QString*>(v.constData())->size());
        else if (v.typeId() == QMetaType::QByteArray)
            bytes += 32 + qint64(static_cast<const QByteArray*>(v.constData())->size());
    return bytes;
}

void QueryRows::append(Row row) {
    memoryBytes_ += bytesOf(row);
    memory_.push_back(std::move(row));
    // The oldest rows go out a block at a time; the latest block always stays.
    while (memoryBytes_ > budget_ && qint64(memory_.size()) > 2 * kBlockRows)
        spillOldest();
}

void QueryRows::spillOldest() {
    if (!file_) {
        file_ = std::make_unique<QTemporaryFile>();
        if (!file_->open())
            spillFailed(file_->errorString());
    }
    QByteArray block;
    block.reserve(qsizetype(memoryBytes_ / qint64(memory_.size()) * kBlockRows));
    Writer out(block);
    for (int r = 0; r < kBlockRows; ++r) {
        const Row& row = memory_.front();
        out.pod(qint64(row.id));
        out.pod(qint32(row.values.size()));
        for (const QVariant& v : row.values)
            out.value(v);
        memoryBytes_ -= bytesOf(row);
        memory_.pop_front();
    }
    blocks_.push_back(file_->size());
    if (!file_->seek(blocks_.back()) || file_->write(block) != block.size())
        spillFailed(file_->errorString());
    spilled_ += kBlockRows;
}

const Row& QueryRows::at(qint64 i) {
    if (i >= spilled_)
        return memory_[size_t(i - spilled_)];
    const qint64 b = i / kBlockRows;
    if (b != cachedBlock_) {
        const qint64 from = blocks_[size_t(b)];
        const qint64 to = size_t(b + 1) < blocks_.size() ? blocks_[size_t(b + 1)] : file_->size();
        if (!file_->seek(from))
            spillFailed(file_->errorString());
        const QByteArray block = file_->read(to - from);
        Reader in(block);
        cached_.assign(kBlockRows, Row{});
        for (Row& row : cached_) {
            row.id = in.pod<qint64>();
            const qint32 n = in.pod<qint32>();
            row.values.reserve(n);
            for (qint32 c = 0; c < n && in.ok(); ++c)
                row.values.append(in.value());
        }
        if (!in.ok() || block.size() != to - from)
            spillFailed(QStringLiteral("leitura"));
        cachedBlock_ = b;
    }
    return cached_[size_t(i % kBlockRows)];
}

void QueryRows::clear() {
    memory_.clear();
    memoryBytes_ = 0;
    spilled_ = 0;
    file_.reset();
    blocks_.clear();
    cachedBlock_ = -1;
    cached_.clear();
}

}  // namespace db

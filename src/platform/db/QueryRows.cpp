#include "platform/db/QueryRows.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QTemporaryFile>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/db/Currency.h"
#include "platform/db/Engine.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

// A row's values as the field forms hold them (Storage.h), each with its kind, so that a row read back is
// the row written. Written as the machine holds them (the file never leaves the process); texts whose
// characters all fit in one byte (nearly every text here) take a byte a character, others are copied whole.
enum Kind : quint8 { Null, Text, Int, Long, Real, Money, Logical, Date, Time, DateTime, Bytes, Other, Latin1Text };

class Writer {
public:
    explicit Writer(RowBytes& out) : out_(out) {}
    template <class T>
    void pod(T v) { std::memcpy(out_.room(sizeof v), &v, sizeof v); }
    void bytes(const void* data, qint32 size) {
        pod(size);
        if (size > 0)
            std::memcpy(out_.room(size_t(size)), data, size_t(size));
    }
    void text(const QString& t) {
        if (t.isNull()) {
            pod(quint8(Text));
            return pod(qint32(-1));
        }
        const qint32 n = qint32(t.size());
        const size_t start = out_.size;
        char* at = out_.room(1 + sizeof n + size_t(n));
        at[0] = char(Latin1Text);
        std::memcpy(at + 1, &n, sizeof n);
        char* to = at + 1 + sizeof n;
        const ushort* from = t.utf16();
        ushort wide = 0;
        for (qint32 i = 0; i < n; ++i) {
            wide |= from[i];
            to[i] = char(from[i]);
        }
        if (wide < 0x100)
            return;
        out_.size = start;  // a character past one byte: the text goes whole
        pod(quint8(Text));
        bytes(t.constData(), qint32(n * 2));
    }
    void value(const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return pod(quint8(Null));
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            pod(quint8(Money));
            return pod(qint64(v.value<Currency>().units()));
        }
        switch (v.typeId()) {
        case QMetaType::QString: return text(*static_cast<const QString*>(v.constData()));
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
    RowBytes& out_;
};

class Reader {
public:
    Reader(const char* at, const char* end) : at_(at), end_(end) {}
    bool ok() const { return ok_; }
    const char* position() const { return at_; }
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
        case Latin1Text: {
            const qint32 size = pod<qint32>();
            if (size < 0 || end_ - at_ < size) {
                ok_ = false;
                return {};
            }
            const QString t = size == 0 ? QStringLiteral("") : QString::fromLatin1(at_, size);
            at_ += size;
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

void RowBytes::grow(size_t atLeast) {
    const size_t wanted = std::max({atLeast, 2 * capacity, size_t(64 * 1024)});
    auto bigger = std::make_unique_for_overwrite<char[]>(wanted);
    if (size > 0)
        std::memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
    capacity = wanted;
}

QueryRows::~QueryRows() = default;

void QueryRows::setOwnForm(const PageReader* reader, const QList<FieldDef>* fields) {
    form_ = reader;
    fields_ = fields;
}

RowBytes& QueryRows::openRow() {
    if (blocks_.empty() || blocks_.back().starts.size() == size_t(kBlockRows)) {
        // The bytes of a block gone to the file are filled again: no memory is asked of the system per block
        // (memory touched for the first time costs a page fault per page, more than writing the rows down).
        // A fresh block starts at about its predecessor's size, so it does not grow by copies as it fills.
        const size_t previous = blocks_.empty() ? 0 : blocks_.back().bytes.size;
        blocks_.emplace_back();
        blocks_.back().starts.reserve(kBlockRows);
        blocks_.back().bytes = std::exchange(spare_, RowBytes{});
        blocks_.back().bytes.size = 0;
        if (blocks_.back().bytes.capacity < previous)
            blocks_.back().bytes.grow(previous + previous / 8);
    }
    openedAt_ = blocks_.back().bytes.size;
    return blocks_.back().bytes;
}

void QueryRows::closeRow() {
    Block& b = blocks_.back();
    b.starts.push_back(quint32(openedAt_));
    memoryBytes_ += qint64(b.bytes.size - openedAt_);
    ++size_;
    // The oldest blocks go out whole; the block being filled always stays.
    while (memoryBytes_ > budget_ && inMemoryFrom_ + 1 < blocks_.size())
        spillOldest();
}

void QueryRows::dropRow() { blocks_.back().bytes.size = openedAt_; }

void QueryRows::append(const Row& row) {
    Writer out(openRow());
    out.pod(qint32(row.values.size()));
    for (const QVariant& v : row.values)
        out.value(v);
    closeRow();
}

const char* QueryRows::decode(const char* at, const char* end, QVariantList& out) const {
    // A list held elsewhere too (the dataset's record) is left to its holders; one held here alone is written
    // over (the reader's form) or refilled in its own room.
    if (!out.isDetached())
        out = QVariantList();
    if (form_)
        return form_->keptValues(at, end, *fields_, out);
    out.clear();
    Reader in(at, end);
    const qint32 n = in.pod<qint32>();
    out.reserve(n);
    for (qint32 c = 0; c < n && in.ok(); ++c)
        out.append(in.value());
    return in.ok() ? in.position() : nullptr;
}

void QueryRows::spillOldest() {
    if (!file_) {
        file_ = std::make_unique<QTemporaryFile>();
        if (!file_->open())
            spillFailed(file_->errorString());
    }
    Block& b = blocks_[inMemoryFrom_++];
    b.fileAt = file_->size();
    b.fileSize = qint64(b.bytes.size);
    if (!file_->seek(b.fileAt) || file_->write(b.bytes.data.get(), b.fileSize) != b.fileSize)
        spillFailed(file_->errorString());
    memoryBytes_ -= b.fileSize;
    spare_ = std::exchange(b.bytes, RowBytes{});
    b.starts = std::vector<quint32>();
}

void QueryRows::readBack(qint64 block) {
    const Block& b = blocks_[size_t(block)];
    if (!file_->seek(b.fileAt))
        spillFailed(file_->errorString());
    const QByteArray bytes = file_->read(b.fileSize);
    if (bytes.size() != b.fileSize)
        spillFailed(QStringLiteral("leitura"));
    cached_.resize(kBlockRows);  // the rows of the block read before are written over where held here alone
    qint64 id = block * kBlockRows;
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    for (Row& row : cached_) {
        row.id = id++;
        if (!(at = decode(at, end, row.values)))
            spillFailed(QStringLiteral("leitura"));
    }
    cachedBlock_ = block;
}

const Row& QueryRows::at(qint64 i) {
    const qint64 block = i / kBlockRows;
    const Block& b = blocks_[size_t(block)];
    if (size_t(block) < inMemoryFrom_) {
        if (block != cachedBlock_)
            readBack(block);
        return cached_[size_t(i % kBlockRows)];
    }
    const quint32 start = b.starts[size_t(i % kBlockRows)];
    // Two rows in turn: the one given before this stays as its taker holds it, and the one given before that,
    // which the walk has left, takes the row's values in its room.
    Row& row = current_[size_t(i & 1)];
    row.id = i;
    if (!decode(b.bytes.data.get() + start, b.bytes.data.get() + b.bytes.size, row.values))
        spillFailed(QStringLiteral("leitura"));
    return row;
}

void QueryRows::clear() {
    blocks_.clear();
    inMemoryFrom_ = 0;
    memoryBytes_ = 0;
    size_ = 0;
    spare_ = RowBytes{};
    form_ = nullptr;
    fields_ = nullptr;
    file_.reset();
    current_[0] = current_[1] = Row{};
    cachedBlock_ = -1;
    cached_.clear();
}

}  // namespace db

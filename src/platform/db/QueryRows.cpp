#include "platform/db/QueryRows.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QTemporaryFile>
#include <QTime>

#include <utility>

#include "platform/db/Currency.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

// A row's values as the field forms hold them (Storage.h), each with its kind, so that a row read back is
// the row written.
enum Kind : quint8 { Null, Text, Int, Long, Real, Money, Logical, Date, Time, DateTime, Bytes, Other };

void write(QDataStream& out, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        out << quint8(Null);
        return;
    }
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        out << quint8(Money) << qint64(v.value<Currency>().units());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QString: out << quint8(Text) << v.toString(); return;
    case QMetaType::Int: out << quint8(Int) << qint32(v.toInt()); return;
    case QMetaType::LongLong: out << quint8(Long) << qint64(v.toLongLong()); return;
    case QMetaType::Double: out << quint8(Real) << v.toDouble(); return;
    case QMetaType::Bool: out << quint8(Logical) << v.toBool(); return;
    case QMetaType::QDate: out << quint8(Date) << v.toDate(); return;
    case QMetaType::QTime: out << quint8(Time) << v.toTime(); return;
    case QMetaType::QDateTime: out << quint8(DateTime) << v.toDateTime(); return;
    case QMetaType::QByteArray: out << quint8(Bytes) << v.toByteArray(); return;
    default: out << quint8(Other) << v; return;
    }
}

QVariant read(QDataStream& in) {
    quint8 kind = Null;
    in >> kind;
    switch (kind) {
    case Text: { QString s; in >> s; return s; }
    case Int: { qint32 n = 0; in >> n; return int(n); }
    case Long: { qint64 n = 0; in >> n; return qlonglong(n); }
    case Real: { double d = 0; in >> d; return d; }
    case Money: { qint64 units = 0; in >> units; return QVariant::fromValue(Currency::fromUnits(units)); }
    case Logical: { bool b = false; in >> b; return b; }
    case Date: { QDate d; in >> d; return d; }
    case Time: { QTime t; in >> t; return t; }
    case DateTime: { QDateTime t; in >> t; return t; }
    case Bytes: { QByteArray b; in >> b; return b; }
    case Other: { QVariant v; in >> v; return v; }
    default: return {};
    }
}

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
            bytes += 32 + 2 * qint64(v.toString().size());
        else if (v.typeId() == QMetaType::QByteArray)
            bytes += 32 + qint64(v.toByteArray().size());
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
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        for (int r = 0; r < kBlockRows; ++r) {
            const Row& row = memory_.front();
            out << qint64(row.id) << qint32(row.values.size());
            for (const QVariant& v : row.values)
                write(out, v);
            memoryBytes_ -= bytesOf(row);
            memory_.pop_front();
        }
    }
    blocks_.push_back(file_->size());
    if (!file_->seek(blocks_.back()) || file_->write(qCompress(block, 1)) < 0)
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
        const QByteArray block = qUncompress(file_->read(to - from));
        QDataStream in(block);
        cached_.assign(kBlockRows, Row{});
        for (Row& row : cached_) {
            qint64 id = 0;
            qint32 n = 0;
            in >> id >> n;
            row.id = id;
            row.values.reserve(n);
            for (qint32 c = 0; c < n; ++c)
                row.values.append(read(in));
        }
        if (in.status() != QDataStream::Ok)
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

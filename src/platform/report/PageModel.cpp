/*
 * Turns a Page into bytes with QDataStream and back; this is the format Pages keeps in memory or
 * in its spool file. deserialize must read the fields in exactly the order serialize writes them.
 * Both sides set single precision, which also stores sizeMm's doubles as 32-bit floats.
 */
#include "platform/report/PageModel.h"

#include <QDataStream>
#include <QIODevice>

namespace report {

QByteArray Page::serialize() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // Each list is preceded by its count as a quint32, so deserialize can size items and vectors
    // before filling them.
    out << sizeMm << static_cast<quint32>(items.size());
    for (const Item& i : items)
        out << static_cast<quint8>(i.kind) << i.flags << i.font << i.color << i.x << i.y << i.w << i.h << i.pen
            << i.ref;
    out << texts << static_cast<quint32>(vectors.size());
    for (const QByteArray& v : vectors)
        out << v;
    return bytes;
}

Page Page::deserialize(const QByteArray& bytes) {
    Page page;
    QDataStream in(bytes);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint32 count = 0;
    in >> page.sizeMm >> count;
    page.items.resize(count);
    for (Item& i : page.items) {
        quint8 kind = 0;
        in >> kind >> i.flags >> i.font >> i.color >> i.x >> i.y >> i.w >> i.h >> i.pen >> i.ref;
        i.kind = static_cast<ItemKind>(kind);
    }
    in >> page.texts >> count;
    page.vectors.resize(count);
    for (QByteArray& v : page.vectors)
        in >> v;
    return page;
}

}  // namespace report

#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

// One thing drawn on a laid-out page. Boxes are in millimetres from the page's top-left corner; a text
// item is one line already broken by the layout, so every output draws the same lines.
enum class ItemKind : quint8 { Text, Fill, Frame, Line, Picture, Painted };

namespace ItemFlag {
enum : quint8 {
    AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignMask = 3,
    Clip = 4,          // text: wider than its box, drawn clipped to it
    KeepAspect = 8,    // picture: kept in proportion, centred in its box
    SideLeft = 16, SideTop = 32, SideRight = 64, SideBottom = 128,  // frame: the sides drawn
    AllSides = 16 | 32 | 64 | 128,
};
}

struct Item {
    ItemKind kind = ItemKind::Text;
    quint8 flags = 0;
    quint16 font = 0;   // text: index in the pages' font table
    QRgb color = 0xff000000;
    float x = 0, y = 0, w = 0, h = 0;  // mm; a line runs from (x, y) to (x + w, y + h)
    float pen = 0;       // frame and line width in mm
    qint32 ref = -1;     // text: index in the page's texts; picture: picture id; painted: vector index

    QRectF box() const { return QRectF(x, y, w, h); }
};

// A laid-out page: its size and its items in painting order.
struct Page {
    QSizeF sizeMm;
    std::vector<Item> items;
    QStringList texts;
    std::vector<QByteArray> vectors;  // painted controls, recorded as QPicture data at layout time

    QString text(const Item& item) const { return texts.value(item.ref); }
    void addText(Item item, const QString& text) {
        item.kind = ItemKind::Text;
        item.ref = static_cast<qint32>(texts.size());
        texts << text;
        items.push_back(item);
    }

    QByteArray serialize() const;
    static Page deserialize(const QByteArray& bytes);
};

// The font of a text: family as declared by the report (Arial), size in points.
struct TextFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextFont&) const = default;
};

}  // namespace report

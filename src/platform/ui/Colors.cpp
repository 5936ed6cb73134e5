/*
 * Converts between QColor and the stored colour forms: blue-green-red integers, system colours by
 * index resolved through the running application's palette, named colours looked up regardless of
 * case, and texts holding either. fromText chooses a reading by the text's prefix and hands the
 * number to fromVcl or the word to fromName. toVcl and toText write a colour back as the integer
 * and the "$" text that fromText reads again.
 */
#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QHash>
#include <QPalette>

namespace ui::Colors {

namespace {

// A value with this bit set names a system colour by its low byte.
constexpr qint64 SystemColorFlag = 0x80000000LL;
constexpr qint64 NoColor = 0x1FFFFFFF;       // clNone
constexpr qint64 DefaultColor = 0x20000000;  // clDefault

// Without a running QGuiApplication a default-constructed palette is used.
QPalette palette() {
    return qGuiApp ? QGuiApplication::palette() : QPalette();
}

// System colours by their index, mapped to the nearest role of the running style.
QColor systemColor(int index) {
    const QPalette p = palette();
    switch (index) {
    // The scroll bar colour is fixed rather than taken from the palette.
    case 0: return QColor(0xC8, 0xC8, 0xC8);  // scroll bar
    case 1: return p.color(QPalette::Window);  // background (desktop)
    case 2: return p.color(QPalette::Highlight);  // active caption
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight);  // inactive caption
    case 4: return p.color(QPalette::Window);  // menu
    case 5: return p.color(QPalette::Base);  // window
    case 6: return p.color(QPalette::Shadow);  // window frame
    case 7: return p.color(QPalette::WindowText);  // menu text
    case 8: return p.color(QPalette::Text);  // window text
    case 9: return p.color(QPalette::HighlightedText);  // caption text
    case 10: case 11: return p.color(QPalette::Mid);  // active / inactive border
    case 12: return p.color(QPalette::Dark);  // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);  // button face
    case 16: return p.color(QPalette::Dark);  // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);  // gray text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Inactive, QPalette::WindowText);  // inactive caption text
    case 20: return p.color(QPalette::Light);  // button highlight
    case 21: return p.color(QPalette::Shadow);  // 3D dark shadow
    case 22: return p.color(QPalette::Midlight);  // 3D light
    case 23: return p.color(QPalette::ToolTipText);  // info text
    case 24: return p.color(QPalette::ToolTipBase);  // info background
    case 26: return p.color(QPalette::Link);  // hot light
    case 27: case 28: return p.color(QPalette::Highlight);  // gradient captions
    case 29: return p.color(QPalette::Highlight);  // menu highlight
    case 30: return p.color(QPalette::Window);  // menu bar
    // Indexes not listed, 25 among them, give an invalid colour.
    default: return {};
    }
}

// Keys are lower case to match fromName, which lowers the name before looking it up; system names
// carry the flag bit with their index.
const QHash<QString, qint64>& names() {
    static const QHash<QString, qint64> table = {
        {"clblack", 0x000000}, {"clmaroon", 0x000080}, {"clgreen", 0x008000}, {"clolive", 0x008080},
        {"clnavy", 0x800000}, {"clpurple", 0x800080}, {"clteal", 0x808000}, {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0}, {"clred", 0x0000FF}, {"cllime", 0x00FF00}, {"clyellow", 0x00FFFF},
        {"clblue", 0xFF0000}, {"clfuchsia", 0xFF00FF}, {"claqua", 0xFFFF00}, {"clwhite", 0xFFFFFF},
        {"clltgray", 0xC0C0C0}, {"cldkgray", 0x808080}, {"clmoneygreen", 0xC0DCC0},
        {"clskyblue", 0xF0CAA6}, {"clcream", 0xF0FBFF}, {"clmedgray", 0xA4A0A0},
        {"clnone", NoColor}, {"cldefault", DefaultColor},
        {"clscrollbar", SystemColorFlag | 0}, {"clbackground", SystemColorFlag | 1},
        {"clactivecaption", SystemColorFlag | 2}, {"clinactivecaption", SystemColorFlag | 3},
        {"clmenu", SystemColorFlag | 4}, {"clwindow", SystemColorFlag | 5},
        {"clwindowframe", SystemColorFlag | 6}, {"clmenutext", SystemColorFlag | 7},
        {"clwindowtext", SystemColorFlag | 8}, {"clcaptiontext", SystemColorFlag | 9},
        {"clactiveborder", SystemColorFlag | 10}, {"clinactiveborder", SystemColorFlag | 11},
        {"clappworkspace", SystemColorFlag | 12}, {"clhighlight", SystemColorFlag | 13},
        {"clhighlighttext", SystemColorFlag | 14}, {"clbtnface", SystemColorFlag | 15},
        {"clbtnshadow", SystemColorFlag | 16}, {"clgraytext", SystemColorFlag | 17},
        {"clbtntext", SystemColorFlag | 18}, {"clinactivecaptiontext", SystemColorFlag | 19},
        {"clbtnhighlight", SystemColorFlag | 20}, {"cl3ddkshadow", SystemColorFlag | 21},
        {"cl3dlight", SystemColorFlag | 22}, {"clinfotext", SystemColorFlag | 23},
        {"clinfobk", SystemColorFlag | 24}, {"clhotlight", SystemColorFlag | 26},
        {"clgradientactivecaption", SystemColorFlag | 27},
        {"clgradientinactivecaption", SystemColorFlag | 28}, {"clmenuhighlight", SystemColorFlag | 29},
        {"clmenubar", SystemColorFlag | 30},
    };
    return table;
}

}  // namespace

QColor fromVcl(qint64 bgr) {
    // Stored as signed 32-bit integers, system colours come back negative.
    if (bgr < 0)
        bgr &= 0xFFFFFFFFLL;
    // The two sentinel values are tested before the flag: no colour becomes transparent, and the
    // default gives an invalid QColor.
    if (bgr == NoColor)
        return QColor(Qt::transparent);
    if (bgr == DefaultColor)
        return {};
    // Example: the signed value -2147483633 is masked to 0x8000000F, whose low byte 15 gives the
    // palette's Button colour.
    if (bgr & SystemColorFlag)
        return systemColor(static_cast<int>(bgr & 0xFF));
    // Any other value above 24 bits is not a colour.
    if (bgr > 0xFFFFFF)
        return {};
    // The low byte is red, then green, then blue: 0x0000FF, the table's clred, gives red 255,
    // green 0, blue 0.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Surrounding spaces and letter case are ignored; an unknown name gives an invalid colour.
QColor fromName(const QString& name) {
    const auto it = names().constFind(name.trimmed().toLower());
    if (it == names().constEnd())
        return {};
    return fromVcl(it.value());
}

// "$" and "0x" read blue-green-red hexadecimal, "#" reads red-green-blue, a bare number is decimal
// blue-green-red (negative system values included), and anything else is tried as a name.
QColor fromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    if (t.startsWith(u'$')) {
        const qint64 v = t.mid(1).toLongLong(&ok, 16);
        return ok ? fromVcl(v) : QColor();
    }
    if (t.startsWith(u'#')) {
        // "#" takes exactly six hex digits; fromRgb ignores alpha, so "#FF0000" is opaque red.
        if (t.size() != 7)
            return {};
        const qint64 v = t.mid(1).toLongLong(&ok, 16);
        return ok ? QColor::fromRgb(static_cast<QRgb>(v)) : QColor();
    }
    if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const qint64 v = t.mid(2).toLongLong(&ok, 16);
        return ok ? fromVcl(v) : QColor();
    }
    const qint64 v = t.toLongLong(&ok, 10);
    if (ok)
        return fromVcl(v);
    return fromName(t);
}

// Alpha is dropped; an invalid colour is written as the default marker, which fromVcl turns back
// into an invalid colour. Example: red 255 gives 0xFF.
qint64 toVcl(const QColor& color) {
    if (!color.isValid())
        return DefaultColor;
    return color.red() | (color.green() << 8) | (qint64(color.blue()) << 16);
}

// Eight upper-case hex digits, zero-padded: pure blue gives "$00FF0000", an invalid colour
// "$20000000".
QString toText(const QColor& color) {
    return QStringLiteral("$%1").arg(toVcl(color), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace ui::Colors

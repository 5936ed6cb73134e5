/*
 * Converts between Windows-1252 bytes and Unicode in both directions. The 32 positions 0x80-0x9F
 * come from a lookup table, and every other byte equals its code point. Decoding never fails.
 * Encoding stops at the first character the code page cannot hold and can report where that
 * character was.
 */
#include "banking/Cp1252.h"

#include <array>

namespace banking::cp1252 {

namespace {

// Bytes 0x80-0x9F.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Any other code point needs a
// linear search of the table, and its index i gives byte 0x80 + i.
std::optional<char> byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return char(cp);
    for (std::size_t i = 0; i < High.size(); ++i) {
        if (High[i] == cp)
            return char(0x80 + i);
    }
    return std::nullopt;
}

bool contains(char32_t cp) { return byte(cp).has_value(); }

char32_t codePoint(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char32_t(b); }

QString decode(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = QChar(char16_t(codePoint(static_cast<unsigned char>(bytes[i]))));
    return out;
}

std::vector<char32_t> codePoints(const QString& text) {
    std::vector<char32_t> out;
    out.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate joins the next unit only when that unit is a low one. Otherwise each
        // unit is passed on as it is.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

std::optional<QByteArray> encode(const QString& text, qsizetype* firstBad) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        // This works per UTF-16 unit, so a character beyond the BMP fails at the index of its high
        // surrogate. firstBad is left untouched when encoding succeeds.
        const auto b = byte(text[at].unicode());  // a surrogate is never in the code page
        if (!b) {
            if (firstBad)
                *firstBad = at;
            return std::nullopt;
        }
        out += *b;
    }
    return out;
}

}  // namespace banking::cp1252

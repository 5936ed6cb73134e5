#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// Windows code page 1252, the only text encoding the banks' files use. Qt offers no such codec without
// ICU, so the 32 positions that differ from Latin-1 are mapped here.
namespace banking::cp1252 {

// The byte for a code point, none when the code page lacks it. The five positions the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for themselves, as Windows converts them.
std::optional<char> byte(char32_t codePoint);
bool contains(char32_t codePoint);
char32_t codePoint(unsigned char byte);

// One character per byte, so positions in the text are positions in the bytes.
QString decode(QByteArrayView bytes);
// The code points of a text (a surrogate pair is one; a lone surrogate stands for itself).
std::vector<char32_t> codePoints(const QString& text);

// The bytes of a text, none when a character is outside the code page (`firstBad`, when given, gets its
// index).
std::optional<QByteArray> encode(const QString& text, qsizetype* firstBad = nullptr);

}  // namespace banking::cp1252

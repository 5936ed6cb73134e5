#pragma once

#include <QString>

namespace docs {

// The text of a run as this layer keeps it: plain characters, with a line break and a tab each held as one
// control character that XML text can never contain, so they cannot be mistaken for typed text.
inline constexpr QChar kBreak = QChar(0x01);
inline constexpr QChar kTab = QChar(0x02);

// A value made fit for a document: line breaks ("\r\n", "\r", "\n") become breaks, tabs tabs, and what
// XML 1.0 forbids (other control characters, U+FFFE, U+FFFF, unpaired surrogates) is dropped.
QString toRunText(const QString& value);

// The run content that shows `runText`: text elements, with <br/> and <tab/> between them, under the
// namespace prefix of the part ("w", or empty for the default namespace). Text keeps its blanks
// (xml:space="preserve") and is escaped.
QString runContentXml(const QString& runText, const QString& prefix);

// The run text read back as plain text: breaks as '\n', tabs as '\t'.
QString plainText(const QString& runText);

}  // namespace docs

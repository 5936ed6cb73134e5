#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace docs {

// One paragraph of a new document. Line breaks in the text become breaks, tabs tabs.
struct Paragraph {
    QString text;
    bool bold = false;
    bool centered = false;
};

// The smallest package a word processor opens as a document: content types, relationships, a style part
// with the defaults (Arial 11 pt, Brazilian Portuguese) and the body on A4 with 2 cm margins. Its entries
// are dated alike, so the same paragraphs always give the same bytes.
QByteArray minimalDocx(const std::vector<Paragraph>& paragraphs);

}  // namespace docs

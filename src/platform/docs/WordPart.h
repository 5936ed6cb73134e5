#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace docs {

// One WordprocessingML part (the body, a header, a footer) read as paragraphs of runs, so that text typed
// as one word but stored in several runs is still found. Only the text elements a replacement touches
// are written again; every other byte of the part stays as read.
class WordPart {
public:
    // Throws std::runtime_error when the part is not well-formed XML in UTF-8 or UTF-16.
    explicit WordPart(const QByteArray& bytes);

    // Replaces occurrences of `placeholder` in the paragraphs' text by `runText` (see RunText.h), in one
    // pass over the text as it stands: what a replacement inserts is not searched again. Each
    // replacement goes into the first run it covers, taking that run's formatting; the other runs lose
    // the characters it covered. `firstInMainText`: only the first occurrence outside text boxes.
    // Returns how many were replaced.
    int replace(const QString& placeholder, const QString& runText, bool firstInMainText);

    // Each paragraph's text in document order (a paragraph in a text box after the one holding the box):
    // breaks as '\n', tabs as '\t', pictures and other objects left out.
    QStringList paragraphs() const;

    bool changed() const { return changed_; }
    // The part as it stands, in the encoding it was read in.
    QByteArray bytes() const;

private:
    struct Piece {           // one text element of a run
        qsizetype start = 0;  // the element in source_, start tag to end tag
        qsizetype end = 0;
        QString prefix;      // its namespace prefix, for the elements written in its place
        QString text;        // run text
        bool changed = false;
    };
    struct Segment {         // a paragraph's content: a piece, or something that is not text
        int piece = -1;
        QChar separator;     // when not a piece: '\t', '\n' or U+FFFC (an object)
    };
    struct Paragraph {
        bool mainText = true;  // false inside a text box
        std::vector<Segment> segments;
    };

    void parse();
    int replaceIn(Paragraph& paragraph, const QString& placeholder, const QString& runText, bool once);

    QByteArray original_;
    QByteArray bom_;
    bool utf16_ = false;
    bool bigEndian_ = false;
    QString source_;
    std::vector<Piece> pieces_;
    std::vector<Paragraph> paragraphs_;
    bool changed_ = false;
};

}  // namespace docs

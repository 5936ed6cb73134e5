/*
 * Reads a WordprocessingML part once into decoded source text. Each run text element is recorded
 * with its character range in that source and its text. These records are grouped, together with
 * tab, break and object markers, into paragraphs. replace searches each paragraph's joined text,
 * so a placeholder split over runs is still found, and it edits only the recorded pieces' text,
 * never their positions. bytes splices regenerated content for the changed pieces into the
 * untouched source and encodes the result back with the original mark and encoding.
 */
#include "platform/docs/WordPart.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

#include <stdexcept>

#include "platform/docs/RunText.h"

namespace docs {

namespace {

// Stands in paragraph text for a non-text run child, so no match may cover it.
constexpr QChar kObject = QChar(0xFFFC);

// Elements are judged by namespace URI, not prefix, so a part that uses another prefix or the
// default namespace reads the same.
bool isWordNamespace(QStringView uri) {
    return uri == u"http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
           uri == u"http://purl.oclc.org/ooxml/wordprocessingml/main";  // ISO 29500 strict
}

struct Element {
    bool word = false;
    QString name;  // local name
    bool is(QStringView local) const { return word && name == local; }
};

// What a run's child adds to the paragraph's text: nothing (formatting, hints, deleted text, field
// instructions), a tab, a line, or an object that no placeholder may span.
QChar separatorFor(const Element& child) {
    // A run child from any other namespace counts as an object.
    if (!child.word)
        return kObject;
    static const QStringList silent{"rPr", "lastRenderedPageBreak", "softHyphen", "delText", "instrText",
                                    "delInstrText"};
    if (silent.contains(child.name))
        return QChar();
    if (child.name == u"tab" || child.name == u"ptab")
        return u'\t';
    if (child.name == u"br" || child.name == u"cr")
        return u'\n';
    return kObject;
}

[[noreturn]] void malformed(const QString& why) { throw std::runtime_error(why.toStdString()); }

}  // namespace

// original_ is kept so an unchanged part is returned byte for byte.
WordPart::WordPart(const QByteArray& bytes) : original_(bytes) {
    QByteArrayView body = bytes;
    // A leading byte order mark picks the encoding and is set aside to be written back; without
    // one the part is read as UTF-8, and no encoding declared in the prolog is consulted.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bom_ = bytes.left(3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        bom_ = bytes.left(2);
        utf16_ = true;
        bigEndian_ = bytes.startsWith("\xFE\xFF");
    }
    body = body.sliced(bom_.size());
    QStringDecoder decode(utf16_ ? (bigEndian_ ? QStringConverter::Utf16BE : QStringConverter::Utf16LE)
                                 : QStringConverter::Utf8,
                          QStringConverter::Flag::ConvertInitialBom);
    source_ = decode(body);
    if (decode.hasError())
        malformed(QStringLiteral("invalid text encoding"));
    parse();
}

void WordPart::parse() {
    // One pass tracks the open elements, the stack of open paragraphs, the text-box depth and the
    // text element being read.
    QXmlStreamReader reader(source_);
    std::vector<Element> open;
    std::vector<int> paragraphStack;
    int textBoxDepth = 0;
    int piece = -1;  // the text element being read
    while (!reader.atEnd()) {
        reader.readNext();
        // The position just past the token just read, counted in source_ characters.
        const qsizetype offset = reader.characterOffset();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement: {
            const Element element{isWordNamespace(reader.namespaceUri()), reader.name().toString()};
            // Only direct children of a run inside a paragraph count; text elements anywhere else
            // never become pieces.
            const bool inRun = !open.empty() && open.back().is(u"r") && !paragraphStack.empty();
            if (element.is(u"p")) {
                // A paragraph is main text only when no text box is open around it.
                paragraphs_.push_back({textBoxDepth == 0, {}});
                paragraphStack.push_back(int(paragraphs_.size()) - 1);
            } else if (element.is(u"txbxContent")) {
                ++textBoxDepth;
            } else if (inRun && element.is(u"t")) {
                // The reader stands just past the start tag; a tag holds no '<' of its own.
                const qsizetype start = offset > 0 ? source_.lastIndexOf(u'<', offset - 1) : -1;
                // Confirms that the '<' found really opens this tag: the character before offset
                // closes it, and the qualified name follows the '<'.
                if (start < 0 || source_[offset - 1] != u'>' ||
                    !QStringView(source_).sliced(start + 1).startsWith(reader.qualifiedName()))
                    malformed(QStringLiteral("unexpected reader position"));
                Piece p;
                p.start = start;
                p.prefix = reader.prefix().toString();
                pieces_.push_back(std::move(p));
                piece = int(pieces_.size()) - 1;
                // The segment refers to the piece by index; its text is filled in by the
                // Characters tokens that follow.
                paragraphs_[paragraphStack.back()].segments.push_back({piece, QChar()});
            } else if (inRun) {
                const QChar separator = separatorFor(element);
                if (!separator.isNull())
                    paragraphs_[paragraphStack.back()].segments.push_back({-1, separator});
            }
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::Characters:
            // Text may arrive in several tokens, so it is appended.
            if (piece >= 0)
                pieces_[piece].text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            if (open.empty())
                malformed(QStringLiteral("unbalanced element"));
            const Element& element = open.back();
            if (element.is(u"t") && piece >= 0) {
                // The end offset lies just past the end tag, so start to end covers the whole
                // element.
                if (offset <= 0 || source_[offset - 1] != u'>')
                    malformed(QStringLiteral("unexpected reader position"));
                pieces_[piece].end = offset;
                piece = -1;
            } else if (element.is(u"p") && !paragraphStack.empty()) {
                paragraphStack.pop_back();
            } else if (element.is(u"txbxContent")) {
                --textBoxDepth;
            }
            open.pop_back();
            break;
        }
        default:
            break;
        }
    }
    // An error stops the reader, so the loop ends and the reason is raised here.
    if (reader.hasError())
        malformed(reader.errorString());
}

int WordPart::replace(const QString& placeholder, const QString& runText, bool firstInMainText) {
    // An empty placeholder would match everywhere, so it replaces nothing.
    if (placeholder.isEmpty())
        return 0;
    int count = 0;
    for (Paragraph& paragraph : paragraphs_) {
        if (firstInMainText && !paragraph.mainText)
            continue;
        count += replaceIn(paragraph, placeholder, runText, firstInMainText);
        // With firstInMainText, text-box paragraphs are skipped and the search stops at the first
        // paragraph with a match.
        if (firstInMainText && count > 0)
            break;
    }
    if (count > 0)
        changed_ = true;
    return count;
}

// Joins the paragraph into one string, with one character per separator, finds matches there, and
// maps them back to pieces through spans.
int WordPart::replaceIn(Paragraph& paragraph, const QString& placeholder, const QString& runText, bool once) {
    struct Span {
        int piece;
        qsizetype start, end;  // in the paragraph's text
    };
    QString text;
    std::vector<Span> spans;
    std::vector<qsizetype> objects;  // positions of separators: no match may cover one
    for (const Segment& s : paragraph.segments) {
        if (s.piece >= 0) {
            const QString& t = pieces_[s.piece].text;
            spans.push_back({s.piece, text.size(), text.size() + t.size()});
            text += t;
        } else {
            objects.push_back(text.size());
            text += s.separator;
        }
    }

    std::vector<qsizetype> matches;
    const qsizetype length = placeholder.size();
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0)
            break;
        bool spansObject = false;
        // A placeholder holding a tab, such as "x\ty", never matches across a tab element; the
        // search then resumes one character later.
        for (const qsizetype o : objects)
            spansObject = spansObject || (o >= at && o < at + length);
        if (spansObject) {
            from = at + 1;
            continue;
        }
        matches.push_back(at);
        if (once)
            break;
        // Matches never overlap: placeholder "aa" in "aaa" matches once, at 0.
        from = at + length;
    }

    // Right to left, so the offsets of the earlier matches still hold inside the pieces they share.
    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
        const qsizetype a = *m, b = *m + length;
        bool first = true;
        for (const Span& span : spans) {
            if (span.start >= b || span.end <= a)
                continue;
            Piece& piece = pieces_[span.piece];
            // A match [3,8) over spans [0,5) and [5,10) puts runText at characters 3 to 5 of the
            // first piece and removes characters 0 to 3 of the second.
            const qsizetype from = std::max(a, span.start) - span.start;
            const qsizetype to = std::min(b, span.end) - span.start;
            piece.text.replace(from, to - from, first ? runText : QString());
            piece.changed = true;
            first = false;
        }
    }
    return int(matches.size());
}

QStringList WordPart::paragraphs() const {
    QStringList out;
    out.reserve(qsizetype(paragraphs_.size()));
    for (const Paragraph& paragraph : paragraphs_) {
        // Object separators are left out, and each piece's markers are turned back into '\n' and
        // '\t'.
        QString text;
        for (const Segment& s : paragraph.segments) {
            if (s.piece >= 0)
                text += plainText(pieces_[s.piece].text);
            else if (s.separator != kObject)
                text += s.separator;
        }
        out.append(text);
    }
    return out;
}

QByteArray WordPart::bytes() const {
    // Unchanged parts come back as the exact bytes read, mark included.
    if (!changed_)
        return original_;
    QString out;
    out.reserve(source_.size() + 256);
    qsizetype at = 0;
    // Pieces are stored in source order and never overlap, so one forward pass copies the source
    // between changed pieces.
    for (const Piece& piece : pieces_) {
        if (!piece.changed)
            continue;
        out += QStringView(source_).sliced(at, piece.start - at);
        // The whole text element, tags included, is replaced; the new content may be several
        // elements or a single empty one.
        out += runContentXml(piece.text, piece.prefix);
        at = piece.end;
    }
    out += QStringView(source_).sliced(at);
    QStringEncoder encode(utf16_ ? (bigEndian_ ? QStringConverter::Utf16BE : QStringConverter::Utf16LE)
                                 : QStringConverter::Utf8);
    // The kept mark goes back in front of the re-encoded body.
    return bom_ + QByteArray(encode(out));
}

}  // namespace docs

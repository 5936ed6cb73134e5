#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/docs/MinimalDocx.h"
#include "platform/docs/WordPart.h"
#include "platform/docs/ZipArchive.h"

namespace docs {

// All: every occurrence in the body (text boxes and tables included), the headers and the footers.
// Once: the first occurrence in the body's main text (not in text boxes, headers or footers).
enum class Replace { All, Once };

// A word-processor document (.docx) in memory: a template to fill with values, or a new document made
// from paragraphs. Only the parts a replacement changed are written again; every other part of the
// package goes out as it came in, compressed bytes and all.
class Docx {
public:
    // Reads and checks the whole package. Throws DocxError naming the file when it cannot be read, is not
    // a .docx (another kind of file or of zip), is damaged (a cut or corrupted archive, a part that is not
    // well-formed XML) or holds macros.
    static Docx open(const QString& fileName);
    // A new document of these paragraphs (see minimalDocx).
    static Docx create(const std::vector<Paragraph>& paragraphs);

    // Replaces the placeholder, matched on each paragraph's text whatever runs it is split into, by the
    // value (escaped; line breaks become breaks; characters XML forbids dropped), formatted as the first
    // run of the match. One pass: a value holding its own placeholder is not searched again. Returns how
    // many occurrences were replaced.
    int replace(const QString& placeholder, const QString& value, Replace kind = Replace::All);

    // The paragraphs' text: the body's, then each header's and footer's (see WordPart::paragraphs).
    QStringList paragraphs() const;

    // The package as it stands. Throws DocxError when libzip cannot write it.
    QByteArray bytes() const;
    // Writes the package whole or not at all: on any failure (a full disk included) the file is left as it was.
    // Throws DocxError naming the file, or on a full disk its folder.
    void save(const QString& fileName) const;

private:
    Docx(QByteArray package, const QString& fileName);
    QByteArray write(const QString& fileName) const;

    struct Part {
        std::size_t entry;
        WordPart xml;
    };
    QByteArray package_;
    std::vector<ZipEntry> entries_;
    std::vector<Part> parts_;  // the body first, then the headers and footers
    std::optional<ZipReplacement> asDocument_;  // a template's content types, made a document's
};

}  // namespace docs

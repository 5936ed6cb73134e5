/*
 * Loads a .docx package, wraps its body and its header and footer parts in editable WordPart
 * objects, and writes back only what changed. The constructor reads the zip, lets inspectPackage
 * say which entries are the body and which are headers or footers, and turns each library error
 * into a DocxError whose message names the file. replace edits the parts in memory. write gathers
 * the changed parts, plus any content-type change, and hands them to rewriteZip with the original
 * package bytes. bytes and save both go through write.
 */
#include "platform/docs/Docx.h"

#include <QFile>

#include "platform/docs/DocxError.h"
#include "platform/docs/PackageLayout.h"
#include "platform/docs/RunText.h"
#include "platform/os/WholeFile.h"

namespace docs {

Docx::Docx(QByteArray package, const QString& fileName) : package_(std::move(package)) {
    try {
        entries_ = readZip(package_, isXmlEntry);
        const PackageLayout layout = inspectPackage(entries_);
        // The body goes in first, so parts_.front() is always the body, which the Once branch of
        // replace relies on.
        parts_.push_back({layout.body, WordPart(entries_[layout.body].data)});
        for (const std::size_t i : layout.headersAndFooters)
            parts_.push_back({i, WordPart(entries_[i].data)});
        // When set, this change is added on every write, even if nothing was replaced.
        if (layout.contentTypes)
            asDocument_ = ZipReplacement{*layout.contentTypes, layout.contentTypesAsDocument};
    } catch (const ZipError& e) {
        // Only a file that is not a zip at all counts as not a .docx; any other zip failure is
        // reported as damage.
        throw DocxError(e.kind == ZipError::Kind::NotZip ? notADocx(fileName) : damagedDocx(fileName));
    } catch (const PackageError& e) {
        switch (e.kind) {
        case PackageError::Kind::NotDocx: throw DocxError(notADocx(fileName));
        case PackageError::Kind::Macros: throw DocxError(docxWithMacros(fileName));
        // Damaged leaves the switch and reaches the throw below, as does any kind the switch does
        // not list.
        case PackageError::Kind::Damaged: break;
        }
        throw DocxError(damagedDocx(fileName));
    } catch (const std::runtime_error&) {  // a part that is not well-formed XML
        throw DocxError(damagedDocx(fileName));
    }
    // The parts are built from this data at this point, so it is dropped; entries_ still goes to
    // rewriteZip in write.
    for (ZipEntry& entry : entries_)  // the parts hold what is needed of them
        entry.data.clear();
}

Docx Docx::open(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DocxError(cannotRead(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll gives back whatever it managed to read, so checking the error afterwards keeps a
    // partly read file from being taken as a damaged package.
    if (file.error() != QFileDevice::NoError)
        throw DocxError(cannotRead(fileName, file.errorString()));
    return Docx(std::move(bytes), fileName);
}

Docx Docx::create(const std::vector<Paragraph>& paragraphs) {
    // This label takes the place of a file name in any error message about the new package.
    return Docx(minimalDocx(paragraphs), QStringLiteral("(documento novo)"));
}

int Docx::replace(const QString& placeholder, const QString& value, Replace kind) {
    // The value is converted once and reused for every part.
    const QString runText = toRunText(value);
    if (kind == Replace::Once)
        return parts_.front().xml.replace(placeholder, runText, true);
    int count = 0;
    for (Part& part : parts_)
        count += part.xml.replace(placeholder, runText, false);
    return count;
}

QStringList Docx::paragraphs() const {
    QStringList out;
    for (const Part& part : parts_)
        out += part.xml.paragraphs();
    return out;
}

// fileName is only used in the error message; nothing is written to disk here.
QByteArray Docx::write(const QString& fileName) const {
    std::vector<ZipReplacement> changes;
    for (const Part& part : parts_)
        if (part.xml.changed())
            changes.push_back({part.entry, part.xml.bytes()});
    if (asDocument_)
        changes.push_back(*asDocument_);
    try {
        return rewriteZip(package_, entries_, changes);
    } catch (const std::runtime_error& e) {
        throw DocxError(cannotWrite(fileName, QString::fromUtf8(e.what())));
    }
}

QByteArray Docx::bytes() const { return write(QStringLiteral("(documento)")); }

void Docx::save(const QString& fileName) const {
    // The whole package is built in memory first, so a zip failure throws before the file is
    // touched.
    const QByteArray out = write(fileName);
    try {
        os::writeWholeFile(fileName, out);
    } catch (const os::WholeFileError& e) {
        throw DocxError(e.message());
    }
}

}  // namespace docs

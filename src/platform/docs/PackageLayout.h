#pragma once

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/docs/ZipArchive.h"

namespace docs {

// Why a package is not taken as a word-processor document.
class PackageError : public std::runtime_error {
public:
    enum class Kind { NotDocx, Macros, Damaged };
    PackageError(Kind kind, const char* what) : std::runtime_error(what), kind(kind) {}
    Kind kind;
};

// Where the text of a .docx lives, found the way the Open Packaging Conventions say: the content types,
// the package's relationships to the main document, and the main document's to its headers and footers.
struct PackageLayout {
    std::size_t body = 0;                       // index of the main document among the entries
    std::vector<std::size_t> headersAndFooters;
    // A template (.dotx) given a document's name: its content types, declaring the main part a document
    // instead, so what is saved opens as a document (the one part not copied as it came).
    std::optional<std::size_t> contentTypes;
    QByteArray contentTypesAsDocument;
};

// The entries readZip keeps the data of: every XML part and relationship list.
bool isXmlEntry(const QString& name);

// Throws PackageError: NotDocx when the package holds no word-processor document (another kind of zip,
// a spreadsheet); Macros when it holds a macro project or declares macro content; Damaged when a part the
// layout names is missing or is not XML.
PackageLayout inspectPackage(const std::vector<ZipEntry>& entries);

}  // namespace docs

/*
 * Finds, among the entries read from a .docx zip, the main document part and its header and footer
 * parts, and refuses packages that are not word-processor documents or that hold macros. Entries
 * are indexed by lower-cased name. [Content_Types].xml is read into maps by extension and by part
 * name. The code then follows _rels/.rels to the officeDocument target, and that part's own
 * relationship list to its headers and footers, resolving each target against the folder of the
 * part that holds it. For a template main part it also prepares a copy of the content types that
 * declares a document instead.
 */
#include "platform/docs/PackageLayout.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace docs {

namespace {

using Kind = PackageError::Kind;

// The two main-part content types accepted: a document, or a template that is saved as a document.
const QString kDocumentType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString kTemplateType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");

// Part names compare without case (Open Packaging Conventions); zip entries carry them without the
// leading '/'.
QString key(const QString& partName) { return partName.toLower(); }

// Content types as [Content_Types].xml declares them; an Override for a part wins over the Default
// for its extension.
struct ContentTypes {
    QHash<QString, QString> byExtension;  // lower-case extension -> type
    QHash<QString, QString> byPart;       // key of the part name -> type
    QString of(const QString& part) const {
        if (const auto it = byPart.constFind(key(part)); it != byPart.cend())
            return *it;
        const qsizetype dot = part.lastIndexOf(u'.');
        // A name with no dot has no type unless overridden; "word/document.xml" looks up the
        // Default for "xml".
        return dot < 0 ? QString() : byExtension.value(part.mid(dot + 1).toLower());
    }
};

// The root's children of one element name, as attribute maps; throws Damaged on malformed XML.
std::vector<QXmlStreamAttributes> children(const QByteArray& xml, QStringView element) {
    std::vector<QXmlStreamAttributes> out;
    QXmlStreamReader reader(xml);
    // The first start element is the root; each child is read and then skipped whole, so
    // same-named elements nested deeper are never collected.
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            if (reader.name() == element)
                out.push_back(reader.attributes());
            reader.skipCurrentElement();
        }
    }
    // After a clean read the last token is the root's end tag; anything else, including input with
    // no root at all, counts as malformed.
    if (reader.hasError() || reader.tokenType() != QXmlStreamReader::EndElement)
        throw PackageError(Kind::Damaged, "malformed package XML");
    return out;
}

// Resolves a relationship's target against the folder of the part that holds it; empty when it leaves
// the package.
QString resolve(const QString& folder, const QString& target) {
    // Percent-escapes are decoded first, so an escaped parent step is still treated as "..".
    const QString path = QUrl::fromPercentEncoding(target.toUtf8());
    // An absolute target starts at the package root, a relative one at the holder's folder: folder
    // "word" with "../customXml/item1.xml" gives "customXml/item1.xml".
    QStringList parts = path.startsWith(u'/') ? QStringList() : folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") {
            // A ".." above the root leaves the package, so the target is given up as empty.
            if (parts.isEmpty())
                return {};
            parts.removeLast();
        } else if (part != u".") {
            parts.append(part);
        }
    }
    return parts.join(u'/');
}

struct Relationship {
    QString type;
    QString target;  // resolved, without the leading '/'
};

std::vector<Relationship> relationships(const QByteArray& xml, const QString& folder) {
    std::vector<Relationship> out;
    for (const QXmlStreamAttributes& a : children(xml, u"Relationship")) {
        // TargetMode External points outside the package, so such relationships are left out.
        if (a.value(QLatin1String("TargetMode")) == u"External")
            continue;
        out.push_back({a.value(QLatin1String("Type")).toString(), resolve(folder, a.value(QLatin1String("Target")).toString())});
    }
    return out;
}

bool isMacroName(const QString& entryName) {
    // Only the file name is compared, in any folder and any case.
    const QString file = entryName.section(u'/', -1).toLower();
    return file == u"vbaproject.bin" || file == u"vbadata.xml";
}

bool isMacroType(const QString& contentType) {
    const QString t = contentType.toLower();
    // A lower-case substring test, so variants of the macro-enabled main types match as well as
    // the project and data types.
    return t.contains(u"macroenabled") || t.contains(u"vbaproject") || t.contains(u"vbadata");
}

}  // namespace

bool isXmlEntry(const QString& name) {
    // Decided by extension alone, ignoring case: .xml parts and .rels relationship lists.
    return name.endsWith(u".xml", Qt::CaseInsensitive) || name.endsWith(u".rels", Qt::CaseInsensitive);
}

PackageLayout inspectPackage(const std::vector<ZipEntry>& entries) {
    QHash<QString, std::size_t> index;
    for (std::size_t i = 0; i < entries.size(); ++i)
        index.insert(key(entries[i].name), i);
    auto find = [&](const QString& name) -> std::optional<std::size_t> {
        if (const auto it = index.constFind(key(name)); it != index.cend())
            return *it;
        return std::nullopt;
    };

    const auto typesEntry = find(QStringLiteral("[Content_Types].xml"));
    // Without content types the zip is not a package of this kind at all.
    if (!typesEntry)
        throw PackageError(Kind::NotDocx, "no content types");
    ContentTypes types;
    for (const QXmlStreamAttributes& a : children(entries[*typesEntry].data, u"Default"))
        types.byExtension.insert(a.value(QLatin1String("Extension")).toString().toLower(), a.value(QLatin1String("ContentType")).toString());
    // PartName starts with '/', which mid(1) drops so it matches zip entry names.
    for (const QXmlStreamAttributes& a : children(entries[*typesEntry].data, u"Override"))
        types.byPart.insert(key(a.value(QLatin1String("PartName")).toString().mid(1)), a.value(QLatin1String("ContentType")).toString());

    // A macro project is refused wherever it sits and whatever declares it: filling a template must
    // never hand the user a document that runs code.
    for (const ZipEntry& entry : entries)
        if (isMacroName(entry.name) || isMacroType(types.of(entry.name)))
            throw PackageError(Kind::Macros, "macro part");
    // A Default declaring a macro type is refused even when no entry carries that extension.
    for (const QString& type : types.byExtension)
        if (isMacroType(type))
            throw PackageError(Kind::Macros, "macro content type");

    const auto packageRels = find(QStringLiteral("_rels/.rels"));
    if (!packageRels)
        throw PackageError(Kind::NotDocx, "no package relationships");
    std::optional<std::size_t> body;
    QString bodyName;
    // Package-level targets resolve from the root, hence the empty folder; the first
    // officeDocument relationship whose target exists is taken.
    for (const Relationship& r : relationships(entries[*packageRels].data, QString())) {
        if (r.type.endsWith(u"/officeDocument") && (body = find(r.target))) {
            bodyName = entries[*body].name;
            break;
        }
    }
    // The main part must have had its data kept when read and be typed as a document or template;
    // a spreadsheet's main part fails here.
    if (!body || !entries[*body].kept || (types.of(bodyName) != kDocumentType && types.of(bodyName) != kTemplateType))
        throw PackageError(Kind::NotDocx, "no word-processor main part");

    PackageLayout layout;
    layout.body = *body;
    if (types.of(bodyName) == kTemplateType) {
        layout.contentTypes = *typesEntry;
        // Copied before replace, which edits in place; each occurrence of the template type
        // becomes the document type.
        layout.contentTypesAsDocument = QByteArray(entries[*typesEntry].data).replace(kTemplateType.toUtf8(), kDocumentType.toUtf8());
    }
    // "word/document.xml" gives folder "word", file "document.xml" and
    // "word/_rels/document.xml.rels"; a main part at the root gives "_rels/document.xml.rels".
    const QString folder = bodyName.section(u'/', 0, -2);
    const QString file = bodyName.section(u'/', -1);
    const QString relsName = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
    // A main part with no relationship list simply has no headers or footers.
    if (const auto rels = find(relsName)) {
        for (const Relationship& r : relationships(entries[*rels].data, folder)) {
            if (!r.type.endsWith(u"/header") && !r.type.endsWith(u"/footer"))
                continue;
            const auto part = find(r.target);
            // A header or footer that is named but absent or not kept is treated as damage rather
            // than skipped.
            if (!part || !entries[*part].kept)
                throw PackageError(Kind::Damaged, "missing header or footer");
            // Several relationships may target one part; it is listed once, in first-seen order.
            if (std::find(layout.headersAndFooters.begin(), layout.headersAndFooters.end(), *part) ==
                layout.headersAndFooters.end())
                layout.headersAndFooters.push_back(*part);
        }
    }
    return layout;
}

}  // namespace docs

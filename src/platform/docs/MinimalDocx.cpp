/*
 * Builds a new .docx from scratch. Fixed XML supplies the content types, the package and document
 * relationships and the styles, and each Paragraph becomes one w:p element in the body.
 * minimalDocx puts the body together, appends the page section, and zips the five entries under
 * one fixed timestamp. The paths in the relationships and overrides must match the entry names
 * given to createZip.
 */
#include "platform/docs/MinimalDocx.h"

#include <QDateTime>

#include "platform/docs/RunText.h"
#include "platform/docs/ZipArchive.h"

namespace docs {

namespace {

// The two Override part names match the entries minimalDocx writes. The .rels entries and other
// xml entries get their types from the Default extensions.
const char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(</Types>)";

// The package's root relationship points at word/document.xml, the body.
const char kPackageRels[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// This target is relative to word/, so styles.xml here means word/styles.xml.
const char kDocumentRels[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// These defaults cover every run and paragraph, since paragraphXml writes no properties of its own
// except bold and centring.
const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
    R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" w:cs="Arial"/>)"
    R"(<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="pt-BR" w:eastAsia="pt-BR" w:bidi="ar-SA"/>)"
    R"(</w:rPr></w:rPrDefault>)"
    R"(<w:pPrDefault><w:pPr><w:spacing w:after="120" w:line="264" w:lineRule="auto"/></w:pPr></w:pPrDefault>)"
    R"(</w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
    R"(</w:styles>)";

// A4 (210 x 297 mm) in twentieths of a point, margins of 2 cm.
const char kSection[] =
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1134" w:right="1134" w:bottom="1134" w:left="1134" w:header="709" w:footer="709" w:gutter="0"/>)"
    R"(</w:sectPr>)";

// Paragraph properties must come before any run in w:p, so centring is written first. An empty
// text gives a paragraph with no run.
QString paragraphXml(const Paragraph& paragraph) {
    QString xml = QStringLiteral("<w:p>");
    if (paragraph.centered)
        xml += QStringLiteral("<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    if (!paragraph.text.isEmpty()) {
        xml += QStringLiteral("<w:r>");
        if (paragraph.bold)
            xml += QStringLiteral("<w:rPr><w:b/><w:bCs/></w:rPr>");
        // The "w" prefix matches the namespace declared on w:document.
        xml += runContentXml(toRunText(paragraph.text), QStringLiteral("w"));
        xml += QStringLiteral("</w:r>");
    }
    return xml + QStringLiteral("</w:p>");
}

}  // namespace

QByteArray minimalDocx(const std::vector<Paragraph>& paragraphs) {
    QString body = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n"
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)");
    for (const Paragraph& p : paragraphs)
        body += paragraphXml(p);
    // sectPr must be the last child of w:body, so it goes after every paragraph.
    body += QLatin1String(kSection) + QStringLiteral("</w:body></w:document>");

    // Using the current time here instead would make two packages with the same paragraphs differ
    // byte for byte.
    const auto dated = QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    // The entry names are the paths that the overrides and relationships above point to.
    return createZip({{QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes)},
                      {QStringLiteral("_rels/.rels"), QByteArray(kPackageRels)},
                      {QStringLiteral("word/document.xml"), body.toUtf8()},
                      {QStringLiteral("word/_rels/document.xml.rels"), QByteArray(kDocumentRels)},
                      {QStringLiteral("word/styles.xml"), QByteArray(kStyles)}},
                     dated);
}

}  // namespace docs

/*
 * Builds .docx test packages in memory with libzip and reads archives back, with helpers that
 * produce WordprocessingML markup and read or write files. Template::entries assembles the parts,
 * each XML part prefixed with a UTF-8 declaration by xml(), and zipOf packs them. unzip and
 * unzipByName return each entry's decompressed data, compression method and stored bytes, so tests
 * can compare both. documentXml gives the exact main part that entries() writes, so a test can
 * predict a saved body byte for byte.
 */
#include "DocxFixtures.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>

namespace fixture {

namespace {

// Declared on every root element so the markup from para, run and textBox resolves its prefixes.
// mc:Ignorable names wps so readers that do not know that namespace may skip it.
const char kNamespaces[] =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
    R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" )"
    R"(xmlns:v="urn:schemas-microsoft-com:vml" mc:Ignorable="wps")";

const char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Prefixes the declaration and encodes the text as UTF-8, matching the declared encoding.
QByteArray xml(const QString& s) { return QByteArray(kDecl) + s.toUtf8(); }

}  // namespace

// Writes into an empty in-memory buffer source. zip_source_keep holds an extra reference because
// zip_close would otherwise release the source holding the finished archive. After close, the
// buffer is stat'ed for its size, read out and freed.
QByteArray zipOf(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const Entry& e : entries) {
        // The buffer source borrows the entry's bytes rather than owning them. They are read
        // during zip_close, which runs while entries is still alive.
        zip_source_t* data = zip_source_buffer(archive, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t i = zip_file_add(archive, e.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(i, 0) << e.name.toStdString();
        zip_set_file_compression(archive, zip_uint64_t(i), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // Every entry gets the same fixed modification time, so entry timestamps do not depend on
        // when the archive is built.
        zip_file_set_mtime(archive, zip_uint64_t(i), 1204675200, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    zip_stat_t st;
    zip_source_stat(source, &st);
    QByteArray out(qsizetype(st.size), Qt::Uninitialized);
    zip_source_open(source);
    zip_source_read(source, out.data(), st.size);
    zip_source_close(source);
    zip_source_free(source);
    return out;
}

// Opens with consistency checks, so a damaged archive adds a test failure instead of yielding
// entries. Each entry is read twice: once decompressed into data, sized by st.size, and once with
// ZIP_FL_COMPRESSED into raw, sized by st.comp_size. For a stored entry both reads give the same
// bytes.
std::vector<std::pair<QString, Found>> unzip(const QByteArray& bytes) {
    std::vector<std::pair<QString, Found>> out;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // When opening fails, the source still belongs to this function and must be freed here.
    if (!archive) {
        zip_source_free(source);
        ADD_FAILURE() << "the archive does not open: " << zip_error_strerror(&error);
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        Found f;
        f.compression = st.comp_method;
        for (const bool raw : {false, true}) {
            QByteArray& into = raw ? f.raw : f.data;
            into.resize(qsizetype(raw ? st.comp_size : st.size));
            zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), raw ? ZIP_FL_COMPRESSED : 0);
            EXPECT_EQ(zip_fread(file, into.data(), zip_uint64_t(into.size())), into.size()) << st.name;
            zip_fclose(file);
        }
        out.emplace_back(QString::fromUtf8(st.name), f);
    }
    // Closes the read-only archive without writing anything; the archive owns the source and frees
    // it.
    zip_discard(archive);
    return out;
}

// Keyed by name, so archive order is lost, and for a repeated name the later entry wins.
std::map<QString, Found> unzipByName(const QByteArray& archive) {
    std::map<QString, Found> out;
    for (auto& [name, found] : unzip(archive))
        out[name] = found;
    return out;
}

// The text goes in unescaped, so callers pass markup such as &amp; or &#243; exactly as it should
// appear in the XML. xml:space="preserve" keeps leading and trailing spaces.
QString run(const QString& text) { return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(text); }

QString para(const QString& runs) { return QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p>"); }

// arg fills both %1 markers, once in the drawing's wps:txbx and once in the VML fallback's
// v:textbox. One box therefore puts two copies of its paragraph in the part.
QString textBox(const QString& text) {
    const QString inner = para(run(text));
    return QStringLiteral(
               "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:inline distT=\"0\" distB=\"0\" "
               "distL=\"0\" distR=\"0\"><wp:extent cx=\"2540000\" cy=\"508000\"/><wp:docPr id=\"1\" name=\"Caixa de Texto 1\"/>"
               "<a:graphic><a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
               "<wps:wsp><wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"2540000\" "
               "cy=\"508000\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx>"
               "<w:txbxContent>%1</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic>"
               "</wp:inline></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape id=\"Caixa1\" type=\"#_x0000_t202\" "
               "style=\"width:200pt;height:40pt\"><v:textbox><w:txbxContent>%1</w:txbxContent></v:textbox></v:shape>"
               "</w:pict></mc:Fallback></mc:AlternateContent></w:r>")
        .arg(inner);
}

// The sectPr references rId2 and rId3, the ids documentRels gives header1.xml and footer1.xml, so
// the body always links both parts.
QByteArray documentXml(const QString& body) {
    return xml(QStringLiteral("<w:document %1><w:body>%2<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
                              "<w:footerReference w:type=\"default\" r:id=\"rId3\"/></w:sectPr></w:body></w:document>")
                   .arg(QLatin1String(kNamespaces), body));
}

// Parts come out in a fixed order, with word/document.xml inserted at index 3 after the three
// package-level XML parts, and extra appended last. Content types and relationships name
// document.xml even when withBody is false, so that package lacks a part it declares. core.xml and
// customXml also contain Empresa_Nome, outside the body, header and footer.
std::vector<Entry> Template::entries() const {
    const QString types = QStringLiteral(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"%1\"/>"
        "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
        "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "</Types>").arg(mainContentType);
    const QString packageRels = QStringLiteral(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>");
    // The footer target is absolute while the header's is relative, so both target forms appear.
    // rId5 is the external link used by the hyperlink case.
    const QString documentRels = QStringLiteral(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" Target=\"/word/footer1.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"media/image1.png\"/>"
        "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\"https://empresa.com.br\" TargetMode=\"External\"/>"
        "</Relationships>");
    // Eight leading bytes, then 3000 bytes from (i * 7919) % 251, e.g. 0 for i = 0 and 138 for i =
    // 1, so the data is not one repeated value. The picture and customXml are stored uncompressed.
    QByteArray picture("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 3000; ++i)
        picture.append(char((i * 7919) % 251));
    std::vector<Entry> out{
        {QStringLiteral("[Content_Types].xml"), xml(types)},
        {QStringLiteral("_rels/.rels"), xml(packageRels)},
        {QStringLiteral("word/_rels/document.xml.rels"), xml(documentRels)},
        {QStringLiteral("word/styles.xml"),
         xml(QStringLiteral("<w:styles %1><w:docDefaults/></w:styles>").arg(QLatin1String(kNamespaces)))},
        {QStringLiteral("word/header1.xml"), xml(QStringLiteral("<w:hdr %1>%2</w:hdr>").arg(QLatin1String(kNamespaces), header))},
        {QStringLiteral("word/footer1.xml"), xml(QStringLiteral("<w:ftr %1>%2</w:ftr>").arg(QLatin1String(kNamespaces), footer))},
        {QStringLiteral("word/media/image1.png"), picture, true},
        {QStringLiteral("docProps/core.xml"),
         xml(QStringLiteral("<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Empresa_Nome</dc:title></cp:coreProperties>"))},
        {QStringLiteral("customXml/item1.xml"), xml(QStringLiteral("<dados>Empresa_Nome</dados>")), true},
    };
    if (withBody)
        out.insert(out.begin() + 3, {QStringLiteral("word/document.xml"), documentXml(body)});
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

// Uses EXPECT rather than ASSERT, so a file that does not open records a failure and readAll
// returns an empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// ASSERT_TRUE returns from this function only, so the calling test keeps running after a failed
// open.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

}  // namespace fixture

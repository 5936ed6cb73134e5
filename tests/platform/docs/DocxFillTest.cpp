/*
 * Checks docs::Docx filling against small packages built by the fixtures. Each case writes a
 * template, opens it, replaces one placeholder and saves. It then compares the returned count, the
 * paragraphs read back and substrings of the written word/document.xml. The other tests cover
 * header and footer parts, which bytes and compression methods survive a save, successive
 * replacements, a UTF-16 part and a template package. Templates always carry the fixture header
 * and footer, so every paragraph list read back ends with their text.
 */
#include "platform/docs/Docx.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>
#include <zip.h>

#include "DocxFixtures.h"
#include "TempFolders.h"

namespace {

using docs::Replace;
using fixture::Template;
using fixture::para;
using fixture::run;
using fixture::textBox;

const QString kNome = QStringLiteral("Empresa_Nome");
const QString kValor = QStringLiteral("ACME Ltda.");

// One fill scenario. body is the XML placed inside <w:body>, and count is what replace must
// return. The test appends the header's and footer's text to paragraphs itself.
struct Case {
    const char* name;
    QString body;
    QString placeholder;
    QString value;
    Replace kind;
    int count;
    QStringList paragraphs;  // the body's, after the fill
    QStringList xmlHas;      // in word/document.xml as written
};

// Built once on first call and kept in a function-local static. In the split case the value lands
// in the first run and keeps its bold formatting, the middle run is emptied to <w:t/>, and the
// tail " fim" stays in the third run. The text box case counts 2 because the box's text sits in
// both its drawing and its VML copy. Its outer paragraph reads "Antes  depois", with the box's
// text left out.
const std::vector<Case>& cases() {
    // In the escaping case only &, < and > become references, and quotes stay literal. Each of
    // \r\n, \n and \r becomes one <w:br/>, read back as \n. In the control-character case, codes
    // 1, 0x0b, 0x1f, 0xffff, a lone 0xd800 and 0 vanish, while the tab becomes <w:tab/>. The
    // self-containing value counts 2, with the second occurrence spanning two runs, and the
    // inserted "Empresa_Nome" is not matched again.
    static const std::vector<Case> all{
        {"whole in one run", para(run("Empresa: Empresa_Nome, matriz")), kNome, kValor, Replace::All, 1,
         {"Empresa: ACME Ltda., matriz"}, {"<w:r><w:t xml:space=\"preserve\">Empresa: ACME Ltda., matriz</w:t></w:r>"}},
        {"split over three runs of different formatting",
         para("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Nome: Empresa_</w:t></w:r>"
              "<w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:i/></w:rPr><w:t>No</w:t></w:r>"
              "<w:proofErr w:type=\"spellEnd\"/><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">me fim</w:t></w:r>"),
         kNome, kValor, Replace::All, 1, {"Nome: ACME Ltda. fim"},
         {"<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Nome: ACME Ltda.</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
          "<w:r><w:rPr><w:i/></w:rPr><w:t/></w:r>",
          "<w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\"> fim</w:t></w:r>"}},
        {"in a table cell",
         "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/>"
         "</w:tcPr>" + para(run("Razão social: ") + run("Empresa_Nome")) + "</w:tc></w:tr></w:tbl>" + para(""),
         kNome, kValor, Replace::All, 1, {"Razão social: ACME Ltda.", ""}, {"<w:tc><w:tcPr>"}},
        {"in a text box, both of its copies", para(run("Antes ") + textBox("Total: Func_Qtde") + run(" depois")),
         "Func_Qtde", "12", Replace::All, 2, {"Antes  depois", "Total: 12", "Total: 12"},
         {"<w:txbxContent><w:p><w:r><w:t xml:space=\"preserve\">Total: 12</w:t></w:r></w:p></w:txbxContent></wps:txbx>",
          "<v:textbox><w:txbxContent><w:p><w:r><w:t xml:space=\"preserve\">Total: 12</w:t></w:r></w:p></w:txbxContent>"}},
        {"markup characters escaped", para(run("Empresa_Nome")), kNome, "A & B <C> \"D\" 'E' ]]>", Replace::All, 1,
         {"A & B <C> \"D\" 'E' ]]>"}, {"A &amp; B &lt;C&gt; \"D\" 'E' ]]&gt;</w:t>"}},
        {"line breaks become breaks", para(run("Endereço: Empresa_Nome")), kNome, "Rua A, 10\r\nSala 2\nFundos\rB",
         Replace::All, 1, {"Endereço: Rua A, 10\nSala 2\nFundos\nB"},
         {"Endereço: Rua A, 10</w:t><w:br/><w:t xml:space=\"preserve\">Sala 2</w:t><w:br/><w:t xml:space=\"preserve\">"
          "Fundos</w:t><w:br/><w:t xml:space=\"preserve\">B</w:t>"}},
        {"control characters dropped, tab kept", para(run("Empresa_Nome")), kNome,
         QString("A") + QChar(1) + "B" + QChar(0x0b) + "C" + QChar(0x1f) + QChar(0xffff) + QChar(0xd800) + "D\tE" +
             QChar(0) + "F",
         Replace::All, 1, {"ABCD\tEF"}, {"ABCD</w:t><w:tab/><w:t xml:space=\"preserve\">EF</w:t>"}},
        {"a value holding its own placeholder is not searched again",
         para(run("Empresa_Nome e Empresa_") + run("Nome")), kNome, "Nova Empresa_Nome", Replace::All, 2,
         {"Nova Empresa_Nome e Nova Empresa_Nome"}, {}},
        {"once: only the first occurrence",
         para(run("Total: Func_Qtde")) + para(run("De novo: Func_Qtde, Func_Qtde")), "Func_Qtde", "7", Replace::Once, 1,
         {"Total: 7", "De novo: Func_Qtde, Func_Qtde"}, {}},
        {"once: a text box is not the body's text",
         para(textBox("Caixa: Func_Qtde")) + para(run("Corpo: Func_Qtde")), "Func_Qtde", "7", Replace::Once, 1,
         {"", "Caixa: Func_Qtde", "Caixa: Func_Qtde", "Corpo: 7"}, {}},
        {"never across a tab", para(run("Empresa_") + "<w:r><w:tab/></w:r>" + run("Nome")), kNome, kValor,
         Replace::All, 0, {"Empresa_\tNome"}, {}},
        {"tracked deletions and field codes are not text",
         para(run("Empresa_") + "<w:del w:id=\"1\" w:author=\"A\" w:date=\"2008-03-05T00:00:00Z\"><w:r><w:delText>X</w:delText>"
              "</w:r></w:del><w:r><w:instrText xml:space=\"preserve\"> AUTHOR </w:instrText></w:r>" + run("Nome")),
         kNome, kValor, Replace::All, 1, {"ACME Ltda."}, {"<w:delText>X</w:delText>"}},
        {"inside a hyperlink", para("<w:hyperlink r:id=\"rId5\">" + run("Empresa_Nome") + "</w:hyperlink>"), kNome, kValor,
         Replace::All, 1, {"ACME Ltda."}, {"<w:hyperlink r:id=\"rId5\"><w:r><w:t xml:space=\"preserve\">ACME Ltda.</w:t>"}},
        {"another namespace prefix",
         QString("<x:p xmlns:x=\"") + fixture::kWordNs + "\"><x:r><x:t>Empresa_Nome</x:t></x:r></x:p>", kNome, kValor,
         Replace::All, 1, {"ACME Ltda."}, {"<x:r><x:t xml:space=\"preserve\">ACME Ltda.</x:t></x:r>"}},
        {"references and characters beyond the basic plane before it",
         para(run("S&#243;cio &amp; \xF0\x9F\x98\x80 Empresa_Nome")), kNome, kValor, Replace::All, 1,
         {"Sócio & \xF0\x9F\x98\x80 ACME Ltda."}, {"Sócio &amp; \xF0\x9F\x98\x80 ACME Ltda.</w:t>"}},
        {"a part written with indentation, comments and instructions",
         "<w:p>\n  <w:r>\n    <w:t>Empresa_</w:t>\n  </w:r>\n  <!-- <w:t>x</w:t> -->\n  <?marca?>\n  <w:r>\n    <w:t>Nome</w:t>"
         "\n  </w:r>\n</w:p>\n",
         kNome, kValor, Replace::All, 1, {"ACME Ltda."},
         {"<w:p>\n  <w:r>\n    <w:t xml:space=\"preserve\">ACME Ltda.</w:t>\n  </w:r>\n  <!-- <w:t>x</w:t> -->\n  <?marca?>\n"
          "  <w:r>\n    <w:t/>\n  </w:r>\n</w:p>\n"}},
        {"an empty value removes the placeholder", para(run("Nome: ") + run("Empresa_Nome") + run(".")), kNome, "",
         Replace::All, 1, {"Nome: ."}, {"<w:r><w:t/></w:r>"}},
        {"not found: nothing changes", para(run("Sem marcadores")), kNome, kValor, Replace::All, 0, {"Sem marcadores"}, {}},
    };
    // With Once, the box copies come before "Corpo:" in the paragraph list, yet only the body's
    // occurrence changes. A placeholder split by a tab is not found, while deleted text and field
    // instructions between its halves are skipped and kept in the XML. The namespace URI, not the
    // prefix, marks Word elements. &#243; is written back as the literal character. Whitespace,
    // comments and processing instructions between runs stay as they are. An empty value leaves a
    // bare <w:t/>.
    return all;
}

// Every case reuses the same two paths in one temporary folder, overwriting the previous case's
// files. SCOPED_TRACE tags each failure with the case's name.
TEST(DocxFill, Cases) {
    TempFolders folders;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Template t;
        t.body = c.body;
        const QString modelo = folders.documents() + "/modelo.docx";
        const QString saida = folders.documents() + "/saida.docx";
        fixture::writeFile(modelo, t.bytes());

        docs::Docx doc = docs::Docx::open(modelo);
        EXPECT_EQ(doc.replace(c.placeholder, c.value, c.kind), c.count);
        doc.save(saida);

        QStringList expected = c.paragraphs;
        expected << "Cabeçalho" << "Rodapé";
        // The saved file is reopened, so the paragraphs reflect what was written rather than the
        // in-memory state.
        EXPECT_EQ(docs::Docx::open(saida).paragraphs(), expected);
        // Reads the decompressed word/document.xml straight from the saved archive with libzip to
        // search for the expected substrings.
        const QString xml = QString::fromUtf8(fixture::unzipByName(fixture::readFile(saida))["word/document.xml"].data);
        for (const QString& has : c.xmlHas)
            EXPECT_TRUE(xml.contains(has)) << has.toStdString() << "\nnot in\n" << xml.toStdString();
        // With no match, saving must reproduce the template byte for byte, not just equivalent
        // XML.
        if (c.count == 0) {
            EXPECT_EQ(fixture::readFile(saida), fixture::readFile(modelo));
        }
    }
}

// With no kind given, replace covers body, header and footer: 3 here, one of them split over a
// plain and a bold run in the footer. With Once only the body's occurrence changes. The header's
// and footer's compressed bytes must then equal the template's, so those parts are written back as
// they came.
TEST(DocxFill, HeadersAndFootersWithAllNotOnce) {
    Template t;
    t.body = para(run("Empresa_Nome"));
    t.header = para(run("Empresa_Nome - ") + run("Empresa_CNPJ"));
    t.footer = para(run("Pág. Empresa_") + "<w:r><w:rPr><w:b/></w:rPr><w:t>Nome</w:t></w:r>");
    TempFolders folders;
    const QString modelo = folders.documents() + "/modelo.docx";
    fixture::writeFile(modelo, t.bytes());

    docs::Docx all = docs::Docx::open(modelo);
    EXPECT_EQ(all.replace(kNome, kValor), 3);
    EXPECT_EQ(all.paragraphs(), QStringList({"ACME Ltda.", "ACME Ltda. - Empresa_CNPJ", "Pág. ACME Ltda."}));

    docs::Docx once = docs::Docx::open(modelo);
    EXPECT_EQ(once.replace(kNome, kValor, Replace::Once), 1);
    EXPECT_EQ(once.paragraphs(), QStringList({"ACME Ltda.", "Empresa_Nome - Empresa_CNPJ", "Pág. Empresa_Nome"}));
    auto before = fixture::unzipByName(t.bytes());
    auto after = fixture::unzipByName(once.bytes());
    EXPECT_EQ(after["word/header1.xml"].raw, before["word/header1.xml"].raw);
    EXPECT_EQ(after["word/footer1.xml"].raw, before["word/footer1.xml"].raw);
}

// Two parts change, body and header. Entries are compared by position, so the archive's order must
// survive. For unchanged parts both decompressed and stored bytes must match, which core.xml and
// customXml test because they also hold Empresa_Nome.
TEST(DocxFill, EveryOtherPartKeepsItsBytesAndCompression) {
    Template t;
    t.body = para(run("Empresa: Empresa_Nome"));
    t.header = para(run("Empresa_Nome"));
    std::vector<fixture::Entry> entries = t.entries();
    for (fixture::Entry& e : entries)  // a changed part stored uncompressed stays so
        if (e.name == "word/header1.xml")
            e.stored = true;
    const QByteArray original = fixture::zipOf(entries);
    TempFolders folders;
    const QString modelo = folders.documents() + "/modelo.docx";
    const QString saida = folders.documents() + "/saida.docx";
    fixture::writeFile(modelo, original);

    docs::Docx doc = docs::Docx::open(modelo);
    ASSERT_EQ(doc.replace(kNome, kValor), 2);
    doc.save(saida);

    const auto before = fixture::unzip(original);
    const auto after = fixture::unzip(fixture::readFile(saida));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& [name, was] = before[i];
        const auto& [nameAfter, is] = after[i];
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(nameAfter, name);  // same order
        EXPECT_EQ(is.compression, was.compression);
        // The two rewritten parts are only checked for method here; their content is checked
        // below.
        if (name == "word/document.xml" || name == "word/header1.xml")
            continue;
        EXPECT_EQ(is.data, was.data);
        EXPECT_EQ(is.raw, was.raw);
    }
    const auto written = fixture::unzipByName(fixture::readFile(saida));
    EXPECT_EQ(written.at("word/header1.xml").compression, ZIP_CM_STORE);
    EXPECT_EQ(written.at("word/document.xml").compression, ZIP_CM_DEFLATE);
    // Within the changed part, only the text element replaced differs.
    QByteArray expected = fixture::documentXml(t.body);
    expected.replace("<w:t xml:space=\"preserve\">Empresa: Empresa_Nome</w:t>",
                     "<w:t xml:space=\"preserve\">Empresa: ACME Ltda.</w:t>");
    // Exact equality means the XML declaration, namespace list and sectPr are written back
    // unchanged around the one edited element.
    EXPECT_EQ(written.at("word/document.xml").data, expected);
}

// The first value brings a new placeholder and a line break into the run, and the second call
// finds that placeholder in the rewritten text.
TEST(DocxFill, ReplacementsFollowOneAnother) {
    // Each call works on the text as the calls before left it, as the generators call them in turn.
    Template t;
    t.body = para(run("Empresa_Bairro"));
    TempFolders folders;
    const QString modelo = folders.documents() + "/modelo.docx";
    fixture::writeFile(modelo, t.bytes());
    docs::Docx doc = docs::Docx::open(modelo);
    EXPECT_EQ(doc.replace("Empresa_Bairro", "Centro - Empresa_Cidade\nCEP"), 1);
    EXPECT_EQ(doc.replace("Empresa_Cidade", "Campinas"), 1);
    EXPECT_EQ(doc.replace("Cidade\nCEP", "x"), 0);  // a break is no text to match
    EXPECT_EQ(doc.paragraphs().front(), "Centro - Campinas\nCEP");
}

// The header part is a byte-order mark FF FE followed by UTF-16LE text that declares encoding
// UTF-16, while the body stays UTF-8. The count of 2 spans both parts. The rewritten header must
// keep the mark and stay readable as UTF-16LE.
TEST(DocxFill, APartInUtf16StaysSo) {
    Template t;
    t.body = para(run("Empresa_Nome"));
    std::vector<fixture::Entry> entries = t.entries();
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QString header = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n<w:hdr xmlns:w=\"") +
                           fixture::kWordNs + "\">" + para(run("Empresa_Nome")) + "</w:hdr>";
    for (fixture::Entry& e : entries)
        if (e.name == "word/header1.xml")
            e.data = QByteArray("\xFF\xFE") + QByteArray(utf16(header));
    TempFolders folders;
    const QString modelo = folders.documents() + "/modelo.docx";
    fixture::writeFile(modelo, fixture::zipOf(entries));

    docs::Docx doc = docs::Docx::open(modelo);
    EXPECT_EQ(doc.replace(kNome, kValor), 2);
    const QByteArray written = fixture::unzipByName(doc.bytes())["word/header1.xml"].data;
    ASSERT_TRUE(written.startsWith("\xFF\xFE"));
    QStringDecoder decode(QStringConverter::Utf16LE);
    // Decodes after skipping the two mark bytes.
    EXPECT_TRUE(QString(decode(written.mid(2))).contains("<w:t xml:space=\"preserve\">ACME Ltda.</w:t>"));
}

}  // namespace

// A template (.dotx) renamed .docx: filled and saved as a document, its content types declaring the main
// part a document; every part but those two goes out as it came.
TEST(DocxFill, ATemplateIsSavedAsADocument) {
    Template t;
    t.body = para(run("Empresa_Nome"));
    t.mainContentType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
    TempFolders folders;
    const QString modelo = folders.documents() + "/PPRA_VESK.docx";
    fixture::writeFile(modelo, t.bytes());
    docs::Docx d = docs::Docx::open(modelo);
    EXPECT_EQ(d.replace(kNome, kValor), 1);
    auto before = fixture::unzipByName(t.bytes());
    auto after = fixture::unzipByName(d.bytes());
    const QString tipos = QString::fromUtf8(after["[Content_Types].xml"].data);
    EXPECT_TRUE(tipos.contains("wordprocessingml.document.main+xml"));
    EXPECT_FALSE(tipos.contains("wordprocessingml.template.main+xml"));
    // Equal sizes plus a per-name check of stored bytes cover the set of parts, except the two
    // that are allowed to change.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [nome, parte] : before) {
        if (nome != "[Content_Types].xml" && nome != "word/document.xml") {
            EXPECT_EQ(after[nome].raw, parte.raw) << nome.toStdString();
        }
    }
}

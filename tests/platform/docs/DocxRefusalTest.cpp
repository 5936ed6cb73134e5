/*
 * Runs docs::Docx::open, replace and save on a series of bad templates and expects each to throw
 * docs::DocxError. The message must name the template's path and say whether it is not a .docx, is
 * damaged or carries macros. After each refusal, an output written earlier must keep its bytes and
 * no temporary file may remain. Separate tests cover a missing template and outputs that cannot be
 * written.
 */
#include "platform/docs/Docx.h"
#include "platform/docs/DocxError.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

#include "DocxFixtures.h"
#include "TempFolders.h"

namespace {

using fixture::Template;

enum class Says { NotDocx, Damaged, Macros };

// NotDocx and Damaged return inside the switch; Macros breaks out to the final return.
QString message(Says says, const QString& file) {
    switch (says) {
    case Says::NotDocx: return QStringLiteral("O arquivo \"%1\" não é um documento .docx válido.").arg(file);
    case Says::Damaged: return QStringLiteral("O arquivo \"%1\" está danificado e não pode ser aberto.").arg(file);
    case Says::Macros: break;
    }
    return QStringLiteral("O arquivo \"%1\" contém macros e não é aceito como modelo: salve-o como documento .docx, "
                          "sem macros.").arg(file);
}

Template withBody(const QString& body) {
    Template t;
    t.body = body;
    return t;
}

struct Refusal {
    const char* name;
    std::function<QByteArray()> bytes;
    Says says;
};

// Bytes come from lambdas run inside the test loop. A package without word/document.xml still
// declares it in content types and relationships. Cutting the last 10 bytes breaks the
// end-of-central-directory record at the archive's tail. The missing header is still referenced
// from the document relationships and the sectPr.
const Refusal refusals[] = {
    {"plain text", [] { return QByteArray("Empresa_Nome\n"); }, Says::NotDocx},
    {"an empty file", [] { return QByteArray(); }, Says::NotDocx},
    {"a zip of something else", [] { return fixture::zipOf({{"leiame.txt", "oi"}}); }, Says::NotDocx},
    {"a zip without word/document.xml",
     [] {
         Template t;
         t.withBody = false;
         return t.bytes();
     },
     Says::NotDocx},
    {"a spreadsheet's main part",
     [] {
         Template t;
         t.mainContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
         return t.bytes();
     },
     Says::NotDocx},
    {"a zip cut short", [] { const QByteArray b = Template().bytes(); return b.left(b.size() / 2); }, Says::Damaged},
    {"a zip cut at its last bytes", [] { const QByteArray b = Template().bytes(); return b.left(b.size() - 10); },
     Says::Damaged},
    {"a part's data corrupted",
     [] {
         QByteArray b = Template().bytes();
         const qsizetype at = b.indexOf("\x89PNG");  // stored: its bytes lie as they are in the archive
         // XOR with 0x5a always changes the byte, and offset 100 lands inside the 3008-byte
         // picture. The archive's structure stays intact, but the entry's data no longer matches
         // its CRC.
         b[at + 100] = char(b[at + 100] ^ 0x5a);
         return b;
     },
     Says::Damaged},
    {"a body that is not well-formed XML", [] { return withBody("<w:p><w:r><w:t>sem fim</w:r></w:p>").bytes(); },
     Says::Damaged},
    {"a header named but missing",
     [] {
         std::vector<fixture::Entry> entries = Template().entries();
         std::erase_if(entries, [](const fixture::Entry& e) { return e.name == "word/header1.xml"; });
         return fixture::zipOf(entries);
     },
     Says::Damaged},
    {"a macro project",
     [] {
         Template t;
         t.extra.push_back({"word/vbaProject.bin", QByteArray("\xD0\xCF\x11\xE0 macro", 10)});
         return t.bytes();
     },
     Says::Macros},
    {"a macro project under another folder",
     [] {
         Template t;
         // A macro project must be recognized by file name in any folder and in any letter case.
         t.extra.push_back({"outra/VBAPROJECT.BIN", "x"});
         return t.bytes();
     },
     Says::Macros},
    {"a macro-enabled document type",
     [] {
         Template t;
         t.mainContentType = "application/vnd.ms-word.document.macroEnabled.main+xml";
         return t.bytes();
     },
     Says::Macros},
};

// The output is written once before the loop, and every refusal must leave it unchanged, with the
// folder holding exactly it and the template. The error text must equal the expected message for
// the template's path.
TEST(DocxRefusal, NamesTheFileAndKeepsAnEarlierOutput) {
    TempFolders folders;
    const QString saida = folders.documents() + "/PPRA ACME.docx";
    const QByteArray anterior = Template().bytes();
    fixture::writeFile(saida, anterior);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const QString modelo = folders.documents() + "/PPRA_VESK.docx";
        fixture::writeFile(modelo, r.bytes());
        try {
            docs::Docx doc = docs::Docx::open(modelo);
            doc.replace("Empresa_Nome", "ACME");
            doc.save(saida);
            ADD_FAILURE() << "accepted";
        } catch (const docs::DocxError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), message(r.says, modelo));
        }
        EXPECT_EQ(fixture::readFile(saida), anterior);
        EXPECT_EQ(QDir(folders.documents()).entryList(QDir::Files).size(), 2);  // no temporary file left
    }
}

// Only the part up to and including the path is fixed; the reason after it is not compared.
TEST(DocxRefusal, AMissingFileIsNamed) {
    TempFolders folders;
    const QString modelo = folders.documents() + "/PPRA_VESK.docx";
    try {
        docs::Docx::open(modelo);
        ADD_FAILURE() << "opened";
    } catch (const docs::DocxError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Não foi possível ler o arquivo \"" + modelo + "\": "))
            << e.what();
    }
}

TEST(DocxRefusal, AFailedWriteIsNamedAndLeavesNothing) {
    TempFolders folders;
    const QString modelo = folders.documents() + "/PPRA_VESK.docx";
    fixture::writeFile(modelo, withBody("<w:p><w:r><w:t>Empresa_Nome</w:t></w:r></w:p>").bytes());
    docs::Docx doc = docs::Docx::open(modelo);
    doc.replace("Empresa_Nome", "ACME");
    // One target lies in a folder that does not exist; the other is the documents folder itself,
    // which cannot be written as a file.
    for (const QString& saida : {folders.documents() + "/falta/PPRA ACME.docx", folders.documents()}) {
        try {
            doc.save(saida);
            ADD_FAILURE() << "saved " << saida.toStdString();
        } catch (const docs::DocxError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Não foi possível gravar o arquivo \"" + saida + "\": "))
                << e.what();
        }
    }
    // Directories are listed too, so a created "falta" folder or any leftover file would show up.
    EXPECT_EQ(QDir(folders.documents()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"PPRA_VESK.docx"});
}

}  // namespace

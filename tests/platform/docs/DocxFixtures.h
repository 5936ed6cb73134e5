#pragma once
// Small .docx packages written here, byte by byte, with libzip itself (not through the layer under test),
// and read back the same way.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <ostream>
#include <vector>

#include "QStringPrinter.h"

// Readable failure messages for the Qt values these tests compare.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

namespace fixture {

inline const char kWordNs[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

struct Entry {
    QString name;
    QByteArray data;
    bool stored = false;  // else deflated
};

QByteArray zipOf(const std::vector<Entry>& entries);

// An entry as found in an archive: its data after decompression, its method and its bytes as stored.
struct Found {
    QByteArray data;
    int compression = -1;
    QByteArray raw;
};
// Entries in archive order; fails the test when the archive does not open.
std::vector<std::pair<QString, Found>> unzip(const QByteArray& archive);
std::map<QString, Found> unzipByName(const QByteArray& archive);

// A template as a word processor saves it: the body's paragraphs (XML inside <w:body>), a header and a
// footer (XML inside <w:hdr>, <w:ftr>), styles, a stored picture, document properties and custom XML.
struct Template {
    QString body;
    QString header = QStringLiteral("<w:p><w:r><w:t>Cabeçalho</w:t></w:r></w:p>");
    QString footer = QStringLiteral("<w:p><w:r><w:t>Rodapé</w:t></w:r></w:p>");
    std::vector<Entry> extra;  // more parts (a macro project, ...)
    QString mainContentType = QStringLiteral(
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    bool withBody = true;

    std::vector<Entry> entries() const;
    QByteArray bytes() const { return zipOf(entries()); }
};

// Body markup as a word processor writes it: a run, a paragraph, a text box (the drawing, and the VML copy
// that Word 2010 and later add for older readers).
QString run(const QString& text);
QString para(const QString& runs);
QString textBox(const QString& text);

QByteArray documentXml(const QString& body);
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace fixture

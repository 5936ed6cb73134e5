#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Bank files as the banks exchange them: code page 1252 bytes, one record a line.
namespace banking::arquivo {

// The lines of a file: a line ends at CR, LF or CR LF; a last line without an end counts, an empty end
// does not.
QStringList Linhas(QByteArrayView bytes);

// The bytes of a file to write: every line ends with CR LF, the last one too. A character outside the code
// page is refused naming its line (no bank reads it and the file would lie about its positions).
QByteArray Bytes(const QStringList& linhas);

// Writes the lines to `caminho` whole or not at all: on any failure (a full disk included) there is no new
// file, an older one is left as it was, and the error names the folder.
void Gravar(const QString& caminho, const QStringList& linhas);

// The whole file; "O arquivo %s não foi localizado" when it does not exist.
QByteArray Ler(const QString& caminho);

}  // namespace banking::arquivo

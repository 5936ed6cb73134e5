/*
 * Converts bank files between code page 1252 bytes and lists of lines. Reading splits on any line
 * end; writing ends every line with CR LF. Gravar encodes every line before it writes, so a
 * character the code page lacks stops it before the file is touched.
 */
#include "banking/ArquivoTexto.h"

#include <QFile>
#include <QFileInfo>

#include "banking/Cp1252.h"
#include "banking/Erro.h"
#include "platform/os/WholeFile.h"

namespace banking::arquivo {

QStringList Linhas(QByteArrayView bytes) {
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(cp1252::decode(bytes.sliced(inicio, i - inicio)));
        // A CR directly followed by LF is one line end, so "a\r\nb" gives two lines, not an empty
        // one between them.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    // Text after the last line end becomes a line, while bytes that finish with a line end add no
    // empty last line.
    if (inicio < n)
        linhas.append(cp1252::decode(bytes.sliced(inicio)));
    return linhas;
}

QByteArray Bytes(const QStringList& linhas) {
    QByteArray out;
    qsizetype total = 0;
    for (const QString& l : linhas)
        total += l.size() + 2;
    out.reserve(total);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        qsizetype ruim = -1;
        const auto bytes = cp1252::encode(linhas[i], &ruim);
        if (!bytes)
            throw Erro(QStringLiteral("A linha %1 do arquivo tem o caractere \"%2\" (posição %3), que não existe "
                                      "na página de código 1252; o arquivo não foi gravado.")
                           .arg(i + 1)
                           .arg(linhas[i].mid(ruim, linhas[i][ruim].isHighSurrogate() ? 2 : 1))
                           .arg(ruim + 1));
        out += *bytes;
        out += "\r\n";
    }
    return out;
}

void Gravar(const QString& caminho, const QStringList& linhas) {
    const QByteArray bytes = Bytes(linhas);
    try {
        os::writeWholeFile(caminho, bytes);
    } catch (const os::WholeFileError& e) {
        // The file error is rethrown as the banking error with the same message.
        throw Erro(e.message());
    }
}

QByteArray Ler(const QString& caminho) {
    QFile arquivo(caminho);
    if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("O arquivo %1 não foi localizado").arg(caminho));
    return arquivo.readAll();
}

}  // namespace banking::arquivo

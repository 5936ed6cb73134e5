/*
 * Builds the Portuguese messages shown to the user for a DocxError. Each message quotes the file
 * name, and the read and write messages also add the reason the caller passes in.
 */
#include "platform/docs/DocxError.h"

namespace docs {

QString notADocx(const QString& fileName) {
    return QStringLiteral("O arquivo \"%1\" não é um documento .docx válido.").arg(fileName);
}

QString damagedDocx(const QString& fileName) {
    return QStringLiteral("O arquivo \"%1\" está danificado e não pode ser aberto.").arg(fileName);
}

QString docxWithMacros(const QString& fileName) {
    return QStringLiteral("O arquivo \"%1\" contém macros e não é aceito como modelo: salve-o como documento .docx, "
                          "sem macros.")
        .arg(fileName);
}

// In Docx::open, `why` is QFile::errorString.
QString cannotRead(const QString& fileName, const QString& why) {
    return QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(fileName, why);
}

QString cannotWrite(const QString& fileName, const QString& why) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, why);
}

}  // namespace docs

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace db {
class TableDef;
}

namespace catalogs {

// The reference tables the program only reads (the disease classification and the NTEP ranges), filled
// once from files the installation puts in the documents folder's "referencia/".
inline constexpr const char* PastaReferencia = "referencia";
QStringList TabelasReferencia();  // CID10, CID10CAP, CIDINTER, CIDCNAE

// A file that cannot be read as its format says: the file, its line (1 = the header) and what is wrong.
class ReferenciaInvalida : public std::runtime_error {
public:
    ReferenciaInvalida(QString arquivo, int linha, QString motivo);
    QString arquivo, motivo;
    int linha;
};

// The rows for one table: its columns and the values in their order.
struct LinhasReferencia {
    QString tabela;
    QStringList colunas;
    QList<QVariantList> linhas;
    QStringList arquivos;  // the files they came from
    QList<int> linhasArquivo;  // each row's line in the table's own file; empty for the public files
};

// The files of the folder by name (as found there; names compare without case) and their bytes.
using ArquivosReferencia = QHash<QString, QByteArray>;

// The first line of `bytes` (1 = the header) that is not UTF-8; 0 when every line is. Such a file is read as
// Latin-1, the encoding of the public files.
int LinhaNaoUtf8(const QByteArray& bytes);

// The rows of `def`'s table from `arquivos`: its own file "<TABELA>.csv" (a header of the table's column
// names, values separated by ';' or ','), else, for CID10, CID10CAP and CIDINTER, the public CID-10 files
// (semicolon-separated, Latin-1): subcategories, and categories without subcategories (three-character rows of
// the subcategory file, else the categories file), as codes without the point; chapters; groups with their
// chapters. Files are UTF-8, or Latin-1 when they are not valid UTF-8.
// No file for the table: no rows, no files named. A malformed file throws ReferenciaInvalida.
LinhasReferencia LeReferencia(const db::TableDef& def, const ArquivosReferencia& arquivos);

}  // namespace catalogs

#pragma once

#include <QHash>
#include <QString>

namespace report {
class Band;
}

namespace reports {

// The fixed text of a page of the programme documents, kept as a UTF-8 file of the program (assets/textos,
// built in): blocks separated by blank lines; a block whose first line starts with "# " is a heading, one
// starting with "- " an item list; {NAME} takes the value given for NAME. Empty when the text is missing.
QString TextoPrograma(const QString& nome, const QHash<QString, QString>& campos = {});

// A text the provider may reword: its own copy in the documents folder ("textos/<nome>.txt", beside its Word
// templates, where no build overwrites it), else the program's.
QString TextoDoPrestador(const QString& pastaDocumentos, const QString& nome);

// Prints the text's blocks one below the other as children of `band`, across `larguraMm`; returns the last
// band of the chain.
report::Band& AdicionaTextoPrograma(report::Band& band, const QString& nome, double larguraMm,
                                    const QHash<QString, QString>& campos = {});

}  // namespace reports

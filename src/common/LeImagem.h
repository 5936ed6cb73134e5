#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace common {

class Sessao;

// The bytes of the picture file the user chose for a picture field. A file that cannot be read, or that is
// not a picture every report and slip can draw (a metafile, anything unreadable), is refused with a message
// and nothing is stored.
QByteArray LeImagem(Sessao& sessao, const QString& arquivo);

// Asks for a picture file ("Capturar Logo"); empty when the user gives up.
QString EscolheArquivoImagem(QWidget* pai);

}  // namespace common

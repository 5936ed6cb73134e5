/*
 * Reads the bytes of a picture file the user chose, so they can be stored. Files that cannot be
 * opened, and anything the platform cannot decode as a picture, are refused with a message.
 */
#include "common/LeImagem.h"

#include <QFile>
#include <QFileDialog>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/ui/Image.h"

namespace common {

QByteArray LeImagem(Sessao& sessao, const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        sessao.Msg().MsgAbortaUsuario(u("não foi possível ler o arquivo ") + arquivo + u("."));
    QByteArray bytes = f.readAll();
    // The bytes are only checked by decoding them; the value returned is the file's content as it
    // was read.
    if (ui::decodePicture(bytes).isNull())
        sessao.Msg().MsgAbortaUsuario(u("o arquivo escolhido não é uma imagem que o sistema leia "
                                        "(BMP, ICO, PNG, JPG ou GIF; EMF e WMF não são aceitos)."));
    return bytes;
}

QString EscolheArquivoImagem(QWidget* pai) {
    // Starts in the default directory, and the first filter offers every accepted picture kind.
    return QFileDialog::getOpenFileName(pai, u("Capturar Logo"), QString(),
                                        u("Imagens (*.bmp *.ico *.png *.jpg *.jpeg *.gif);;Bitmaps (*.bmp);;"
                                          "Ícones (*.ico);;Todos os arquivos (*)"));
}

}  // namespace common

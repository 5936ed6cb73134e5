/*
 * Writes a prepared PPP report to a PDF file. Before writing, it makes sure the documents'
 * "PPP(s)" folder and the file's own folder exist.
 */
#include "registers/regras/SalvaPPP.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/os/Folders.h"
#include "platform/report/Outputs.h"

namespace registers {

using common::u;

void SalvaPPP(common::Sessao& sessao, const report::Pages& paginas, const QString& arquivo) {
    const common::Mensagens& msg = sessao.Msg();
    // Joined with no separator, so documentsFolder must already end in one.
    const QString pasta = sessao.Pastas().documentsFolder + QStringLiteral("PPP(s)");
    if (!QDir(pasta).exists()) {
        if (!msg.PerguntaUsuario(u("Informamos que o sistema não encontrou a pasta onde são salvos os PPP(s). Deseja "
                                   "criar essa pasta?")))
            return;
        // mkpath also makes missing parents and returns false on any failure, which is turned into
        // an exception.
        if (!QDir().mkpath(pasta))
            throw std::runtime_error((u("O Vesk nao conseguiu criar a pastas ") + pasta).toStdString());
        msg.MsgUsuario(u("o Vesk criou uma pasta ") + pasta + u(" para salvar os PPP(s)."));
    }
    // Taken from arquivo itself, not from pasta, so this folder is checked even when the file lies
    // outside "PPP(s)".
    const QString pastaEmpresa = QFileInfo(arquivo).absolutePath();
    if (!QDir(pastaEmpresa).exists()) {
        if (!QDir().mkpath(pastaEmpresa))
            throw std::runtime_error((u("O Vesk nao conseguiu criar a pasta ") + pastaEmpresa).toStdString());
        msg.MsgUsuario(u("o Vesk criou uma pasta \"") + pastaEmpresa + u("\" para salvar os PPPs dessa empresa."));
    }
    // An error from savePdf propagates, so the success message below is shown only after the file
    // is written.
    report::savePdf(paginas, arquivo);
    msg.MsgUsuario(u("operação realizada com êxito."));
}

}  // namespace registers

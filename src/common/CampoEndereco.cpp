/*
 * Lays a bound web or e-mail address edit with an "Explor" or "e-mail" button beside it. The
 * button stays enabled only while the edit holds non-blank text. A click hands the trimmed address
 * to os::openUrl through the replaceable Abre opener, and a refusal becomes a user message.
 */
#include "common/CampoEndereco.h"

#include <QPushButton>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"

namespace common {

CampoEndereco::CampoEndereco(Sessao& sessao, ui::ControlBuilder& b, TipoEndereco tipo, const QString& campo,
                             const QString& nomeEdit, const QString& nomeBotao, const QString& rotulo)
    : sessao_(sessao), tipo_(tipo) {
    Edit = b.field(campo, nomeEdit).label(rotulo).as<ui::DBEdit>();
    Botao = b.button(tipo == TipoEndereco::Web ? QStringLiteral("Explor") : QStringLiteral("e-mail"), nomeBotao).beside();
    // Every text change, typed or loaded from the row, re-evaluates the button.
    connect(Edit, &QLineEdit::textChanged, this, &CampoEndereco::AtualizaBotao);
    connect(Botao, &QPushButton::clicked, this, [this] { ui::runInForm(Botao, [this] { BotaoClick(); }); });
    // Sets the button for the text present at construction, since textChanged only reacts to later
    // changes.
    AtualizaBotao();
}

void CampoEndereco::AtualizaBotao() { Botao->setEnabled(!Edit->text().trimmed().isEmpty()); }

// Stored texts reach the desktop only as a checked web or mail address, never through a shell.
void CampoEndereco::BotaoClick() {
    const QString endereco = Edit->text().trimmed();
    if (tipo_ == TipoEndereco::Web) {
        // A false return from the opener aborts with the message, so a refused address opens
        // nothing.
        if (!os::openUrl(endereco, Abre))
            sessao_.Msg().MsgAbortaUsuario(u("endereço da Home Page inválido. Favor verificar !"));
    } else if (!os::openUrl(QStringLiteral("mailto:") + endereco, Abre)) {
        sessao_.Msg().MsgAbortaUsuario(u("endereço de e-mail inválido. Favor verificar !"));
    }
}

}  // namespace common

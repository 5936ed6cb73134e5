#pragma once

#include <QObject>
#include <QString>

#include "platform/os/ShellOpen.h"

class QPushButton;

namespace ui {
class ControlBuilder;
class DBEdit;
}  // namespace ui

namespace common {

class Sessao;

enum class TipoEndereco {
    Web,    // "Explor" opens the site
    Email,  // "e-mail" opens a message to the address (mailto:)
};

// A web site or e-mail field of the builder's dataset with its open button beside it, enabled while the
// field shows an address:
//     HomePage = std::make_unique<common::CampoEndereco>(sessao(), b, common::TipoEndereco::Web, "HomePage",
//                                                         "DBEdHomePage", "BtnHomePage", u("Web site"));
// The button hands the address to the desktop only through os::openUrl's check (http, https, a bare host,
// or one plain mailto address); an address it refuses is told, and nothing opens.
class CampoEndereco : public QObject {
public:
    CampoEndereco(Sessao& sessao, ui::ControlBuilder& b, TipoEndereco tipo, const QString& campo,
                  const QString& nomeEdit, const QString& nomeBotao, const QString& rotulo);

    ui::DBEdit* Edit = nullptr;
    QPushButton* Botao = nullptr;
    // How a checked address reaches the desktop; tests put their own.
    os::UrlOpener Abre = os::desktopOpener();

    void BotaoClick();
    void AtualizaBotao();

private:
    Sessao& sessao_;
    TipoEndereco tipo_;
};

}  // namespace common

#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include <memory>
#include <optional>

#include "common/Credenciais.h"
#include "common/FabricasFormularios.h"
#include "common/Mensagens.h"
#include "common/PrincDataSets.h"
#include "common/Programa.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/os/Folders.h"

namespace os {
class Clock;
}
namespace ui {
struct Context;
class OpenForms;
}  // namespace ui

namespace common {

// What the shared datasets are built on: the schema, the data folder opened with it and the message voice.
// A base of Sessao, so it is made before the datasets and outlives them.
struct BaseSessao {
    BaseSessao(db::Schema schema, const os::Folders& folders, ui::Context& context,
               std::function<QString()> nomeUsuarioLogado);

    db::Schema schema_;
    // Receives the engine's word that the server ended the session (before the data folder, which uses it).
    std::unique_ptr<QObject> avisoDePerda_;
    std::unique_ptr<db::Database> database_;
    Mensagens mensagens_;
};

// The run's shared services, below every form: the data folder and its three connections, the main window's
// shared datasets (`TbClientes`, `QryAux`, `TbNroSeq`, ...), the message voice, the credential check, the
// working-date clock, the folders, the logged user and the run's shared values. The main window owns the one
// of the run and hands it to every form; the helpers every form calls take it.
class Sessao : private BaseSessao, public PrincDataSets {
public:
    // Opens (creating or upgrading) the data folder of `folders` with the program's schema, installs the
    // subsystems' blocks, connects the main connection and opens the second views; throws on failure.
    Sessao(ui::Context& context, os::Clock& clock, const os::Folders& folders, Programa programa);
    ~Sessao();
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    db::Database& Banco() const { return *database_; }
    const Mensagens& Msg() const { return mensagens_; }
    common::Credenciais& Credenciais() { return credenciais_; }
    ui::Context& Contexto() const { return context_; }
    ui::OpenForms& Formularios() const;
    // The register forms' factories, filled at start-up.
    FabricasFormularios& Fabricas() { return fabricas_; }
    os::Clock& Relogio() const { return clock_; }
    const os::Folders& Pastas() const { return folders_; }
    // The user of the login (TbUsuarioConect's row); empty before one.
    QString NomeUsuarioLogado() const;
    // After a login: another workstation's lock refusal names this user and this workstation, no longer the
    // operating system's account.
    void IdentificaUsuarioNaBase();

    // Shared run-time values.
    QString DiretorioPrograma;  // with trailing '/'
    QString DiretorioDados;     // with trailing '/'
    QString UnidadePrograma;    // base of the bank-file folders: the documents folder
    int ResultadoSeguranca = 1;
    int TipoClienteDocto = 0;
    int TipoConfigPrestadora = 0;
    int RetornoDialogo = 2;
    // The number and kind (0 CPF, 1 CNPJ, 2 CEI) confirmed in the duplicate-document dialog for the new row
    // the register form is about to show; empty outside a new row that asked for one.
    struct DocumentoNovo {
        QString numero;
        int tipo = 1;
    };
    std::optional<DocumentoNovo> DoctoNovo;

private:
    ui::Context& context_;
    os::Clock& clock_;
    os::Folders folders_;
    common::Credenciais credenciais_;
    FabricasFormularios fabricas_;
};

}  // namespace common

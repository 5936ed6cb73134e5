#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

#include "common/Credenciais.h"
#include "common/Mensagens.h"
#include "platform/os/Folders.h"
#include "shell/PrincBase.h"
#include "shell/PrincDataSets.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QMenu;
namespace os {
class Clock;
}
namespace shell {
class Navegacao;
}
namespace ui {
struct Context;
class Image;
class LinkLabel;
class TreeView;
}  // namespace ui

// The main window: lives for the whole run, owns the database connections and the shared datasets, and
// keeps the run's shared values. Other forms reach the current company, user and parameters through it.
// The shared datasets and their handlers are the PrincDataSets base: `FrmPrinc.TbClientes`.
class TFrmPrinc : public QMainWindow, protected PrincBase, public PrincDataSets {
    Q_OBJECT
    ui::Context& context_;
    os::Clock& clock_;
    os::Folders folders_;
    common::Credenciais credenciais_;

public:
    // Connects the main connection on the data folder (creating or upgrading it); throws on failure.
    TFrmPrinc(ui::Context& context, os::Clock& clock, const os::Folders& folders, QWidget* parent = nullptr);
    ~TFrmPrinc() override;

    // The start-up that follows the first show: checks, start-up tables, first user, login, pictures.
    // False when the program must end (a failed check, a cancelled login, an error already shown).
    bool FormShow();

    // Shared run-time values.
    QString DiretorioPrograma;  // with trailing '/'
    QString DiretorioDados;     // with trailing '/'
    QString UnidadePrograma;    // base of the bank-file folders: the documents folder
    int ResultadoSeguranca = 1;
    int TipoClienteDocto = 0;
    int TipoConfigPrestadora = 0;
    int RetornoDialogo = 2;

    // The data folder; the connections and shared datasets are those of PrincDataSets.
    db::Database& Banco() const { return *database_; }

    const common::Mensagens& Msg() const { return mensagens_; }
    common::Credenciais& Credenciais() { return credenciais_; }
    ui::Context& Contexto() const { return context_; }
    os::Clock& Relogio() const { return clock_; }
    QString NomeUsuarioLogado() const;

    // Visible state.
    QLabel* LbModulo = nullptr;
    QLabel* LbUsuario = nullptr;
    QLabel* LbGloba3 = nullptr;
    QLabel* LbMedCoord = nullptr;
    QLabel* LbEmpresa = nullptr;
    ui::LinkLabel* LbGloba2 = nullptr;
    ui::LinkLabel* LbCID10 = nullptr;
    ui::TreeView* wTreeSys = nullptr;
    QPlainTextEdit* MemoInfor = nullptr;
    QFrame* PanelBackground = nullptr;
    ui::Image* ImageVesk = nullptr;
    // The tree's dispatcher, the search strip, the browse grid and its buttons.
    shell::Navegacao* Navegacao = nullptr;

    // The login, run at start-up and again on F10; false when it was cancelled (the program ends).
    bool PedeSenhaLogin();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montaJanela();
    void montaMenu();
    void linhaMedicoCoordenador();
    void Sair1Click();
    void FormClose();

    bool closed_ = false;
};

#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

#include "common/Sessao.h"
#include "platform/os/Folders.h"
#include "platform/os/ShellOpen.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QMenu;
namespace os {
class Clock;
}
namespace common {
class TFrmSearch;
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

// The main window: lives for the whole run and owns the session (the data folder, its connections, the shared
// datasets and values), which it hands to every form it opens.
class TFrmPrinc : public QMainWindow {
    Q_OBJECT
    ui::Context& context_;
    os::Clock& clock_;
    os::Folders folders_;
    common::Sessao sessao_;
    // The program's printers and printer setup; the report forms print through Impressao.
    report::SystemPrinters impressoras_;
    report::DialogPrintSetup configuraImpressao_;

public:
    // Connects the main connection on the data folder (creating or upgrading it); throws on failure.
    TFrmPrinc(ui::Context& context, os::Clock& clock, const os::Folders& folders, QWidget* parent = nullptr);
    ~TFrmPrinc() override;

    // The start-up that follows the first show: checks, start-up tables, first user, login, pictures.
    // False when the program must end (a failed check, a cancelled login, an error already shown).
    bool FormShow();
    // After a false FormShow: the data folder turned out damaged or not writable (the program ends with an
    // error status).
    bool FalhaNaPastaDeDados() const { return falhaNaPasta_; }

    // The run's shared services and datasets, handed to every form.
    common::Sessao& Sessao() { return sessao_; }
    // The program's printing: the current printer of the run, the printer setup.
    report::Printing Impressao{impressoras_, configuraImpressao_};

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

    // "Formulário de suporte": opens the settings' support address (Links/SupportUrl) through this opener.
    void LbGloba2Click();
    os::UrlOpener AbreEndereco = os::desktopOpener();

    // "&Ajuda" > "Sobre": the about box.
    void Sobre1Click();
    // The search dialog made at start-up, as the program always made one; every search opens its own.
    std::unique_ptr<common::TFrmSearch> FrmSearch;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The checks and start-up tables of FormShow, up to the first user.
    void abreTabelasIniciais();
    bool falhaNaPasta_ = false;
    void montaJanela();
    void montaMenu();
    void linhaMedicoCoordenador();
    void Sair1Click();
    void FormClose();

    bool closed_ = false;
};

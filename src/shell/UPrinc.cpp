/*
 * Builds and runs the main window. The constructor registers every subsystem's forms with the
 * session, lays out the tree, the module strip and the background panel, and builds the menus. It
 * also hooks the users table so the coordinating doctor's line stays current. FormShow then drives
 * start-up in a fixed order: checks and start-up tables, the first supervisor on an empty folder,
 * the login, then the company name, the picture and the sequence table. F10 repeats the login and
 * restarts the navigation. Closing or destroying the window closes the session's datasets and
 * connections, once.
 */
#include "shell/UPrinc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "care/RegistraFormularios.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/regras/CargaReferencia.h"
#include "catalogs/regras/ReferenciaCID.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/USobre.h"
#include "finance/RegistraFormularios.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Settings.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/ElidedLabel.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TreeView.h"
#include "planning/RegistraFormularios.h"
#include "registers/RegistraFormularios.h"
#include "reports/RegistraFormularios.h"
#include "shell/Navegacao.h"
#include "programa/ProgramSchema.h"
#include "shell/UPedSen.h"
#include "shell/UPrimeiroUsuario.h"

namespace {

QLabel* rotulo(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

}  // namespace

TFrmPrinc::TFrmPrinc(ui::Context& context, os::Clock& clock, const os::Folders& folders, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      clock_(clock),
      folders_(folders),
      sessao_(context, clock, folders, programa::Programa()) {
    setObjectName("FrmPrinc");
    setWindowTitle(QApplication::applicationDisplayName());
    // Each subsystem registers its forms by name, so the register procedure opens them.
    catalogs::RegistraFormularios(sessao_.Fabricas());
    registers::RegistraFormularios(sessao_.Fabricas());
    // The report, care and finance forms also receive Impressao. It is a member initialized before
    // the constructor body, so it already exists here.
    reports::RegistraFormularios(sessao_.Fabricas(), Impressao);
    planning::RegistraFormularios(sessao_.Fabricas());
    care::RegistraFormularios(sessao_.Fabricas(), Impressao);
    finance::RegistraFormularios(sessao_.Fabricas(), Impressao);
    montaJanela();
    montaMenu();
    // A user saved or deleted in "Usuários" may be the coordinating doctor: the line follows at once.
    for (db::DataSet::Event* evento : {&sessao_.TbUsuarios.AfterPost, &sessao_.TbUsuarios.AfterDelete})
        *evento = [antes = *evento, this](db::DataSet& ds) {
            // The handler held before this one is captured by value and still runs first, so hooks
            // set elsewhere are kept. TabUsuariosAux is open only after abreTabelasIniciais, so
            // saves before that leave the line alone.
            if (antes)
                antes(ds);
            if (sessao_.TabUsuariosAux.Active())
                linhaMedicoCoordenador();
        };
    FrmSearch = ui::Form::create<common::TFrmSearch>(context_, sessao_);
}

TFrmPrinc::~TFrmPrinc() { FormClose(); }

void TFrmPrinc::montaJanela() {
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* PanelLeft = new QFrame(central);
    PanelLeft->setObjectName("PanelLeft");
    PanelLeft->setFrameShape(QFrame::StyledPanel);
    // PanelLeft keeps at least 260 pixels. The tree takes three parts of the panel's height for
    // each one part given to MemoInfor.
    PanelLeft->setMinimumWidth(260);
    auto* left = new QVBoxLayout(PanelLeft);
    wTreeSys = new ui::TreeView(PanelLeft);
    wTreeSys->setObjectName("wTreeSys");
    left->addWidget(wTreeSys, 3);
    auto* LbInfo = rotulo("Informativo", PanelLeft);
    LbInfo->setObjectName("LbInfo");
    left->addWidget(LbInfo);
    MemoInfor = new QPlainTextEdit(PanelLeft);
    MemoInfor->setObjectName("MemoInfor");
    MemoInfor->setReadOnly(true);
    left->addWidget(MemoInfor, 1);
    outer->addWidget(PanelLeft);

    auto* right = new QVBoxLayout;
    auto* PanelModulo = new QFrame(central);
    PanelModulo->setObjectName("PanelModulo");
    PanelModulo->setFrameShape(QFrame::StyledPanel);
    auto* strip = new QHBoxLayout(PanelModulo);
    // A deep path is cut at its end rather than widen the window past the screen.
    LbModulo = new ui::ElidedLabel(PanelModulo);
    LbModulo->setObjectName("LbModulo");
    // LbUsuario is written by the login through SetLbUsuario.
    LbUsuario = rotulo(QString(), PanelModulo);
    LbUsuario->setObjectName("LbUsuario");
    // LbGloba3 shows the working date. It is written in abreTabelasIniciais and again after each
    // login.
    LbGloba3 = rotulo(QString(), PanelModulo);
    LbGloba3->setObjectName("LbGloba3");
    LbGloba2 = new ui::LinkLabel(QString::fromUtf8("Formulário de suporte"), PanelModulo);
    LbGloba2->setObjectName("LbGloba2");
    LbCID10 = new ui::LinkLabel("CID-10", PanelModulo);
    LbCID10->setObjectName("LbCID10");
    strip->addWidget(LbModulo, 1);
    strip->addWidget(LbUsuario);
    strip->addWidget(LbGloba3);
    strip->addWidget(LbGloba2);
    strip->addWidget(LbCID10);
    right->addWidget(PanelModulo);

    auto* PanelMain = new QFrame(central);
    PanelMain->setObjectName("PanelMain");
    auto* mainLayout = new QVBoxLayout(PanelMain);
    PanelBackground = new QFrame(PanelMain);
    PanelBackground->setObjectName("PanelBackground");
    // The selector names the object, so the white background applies to this frame only and not to
    // the labels and picture inside it.
    PanelBackground->setStyleSheet("#PanelBackground { background: white; }");
    auto* bg = new QVBoxLayout(PanelBackground);
    LbEmpresa = rotulo(QString(), PanelBackground);
    LbEmpresa->setObjectName("LbEmpresa");
    LbEmpresa->setStyleSheet("font-size: 20pt; font-weight: bold; color: #003366;");
    LbEmpresa->setAlignment(Qt::AlignCenter);
    bg->addWidget(LbEmpresa);
    ImageVesk = new ui::Image(PanelBackground);
    ImageVesk->setObjectName("ImageVesk");
    bg->addWidget(ImageVesk, 1);
    auto* coord = rotulo(QString::fromUtf8("Médico(a) do Trabalho - Coordenador(a) do PCMSO"), PanelBackground);
    coord->setAlignment(Qt::AlignCenter);
    bg->addWidget(coord);
    LbMedCoord = rotulo(QString::fromUtf8("Nome do Médico"), PanelBackground);
    LbMedCoord->setObjectName("LbMedCoord");
    LbMedCoord->setAlignment(Qt::AlignCenter);
    LbMedCoord->setStyleSheet("font-weight: bold;");
    bg->addWidget(LbMedCoord);
    auto* lettering = rotulo(QString::fromUtf8("<span style='font-size:28pt;font-weight:bold;color:#F29200'>Vesk</span>"
                                               "<sup>®</sup> <span style='font-size:20pt;color:gray'>2008</span>"
                                               "<br><i>ainda mais fácil</i>"),
                             PanelBackground);
    lettering->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    bg->addWidget(lettering);
    mainLayout->addWidget(PanelBackground, 1);
    Navegacao = new shell::Navegacao(*this, PanelMain, mainLayout);
    // connectGuarded shows a failure of the click through context_.messages instead of letting it
    // leave the slot.
    ui::connectGuarded(LbGloba2, &ui::LinkLabel::clicked, this, context_.messages, [this] { LbGloba2Click(); });
    right->addWidget(PanelMain, 1);
    outer->addLayout(right, 1);
    setCentralWidget(central);
}

void TFrmPrinc::montaMenu() {
    auto* sistema = menuBar()->addMenu("&Sistema");
    auto* sair = sistema->addAction("&Sair");
    sair->setShortcut(QKeySequence("Ctrl+X"));
    connect(sair, &QAction::triggered, this, [this] { Sair1Click(); });
    // The register items press the browse's buttons, and only while those are there to press.
    auto* registro = menuBar()->addMenu("&Registro");
    // Each item names the Navegacao member to press as a pointer to member. The button is looked
    // up at click time, so no button pointer is held by the menu.
    const std::pair<const char*, QPushButton* shell::Navegacao::*> itens[] = {
        {"&Editar", &shell::Navegacao::BtnEditar},
        {"&Novo", &shell::Navegacao::BtnNovo},
        {"&Excluir", &shell::Navegacao::BtnExcluir},
        {"&Atualizar", &shell::Navegacao::Button2}};
    for (const auto& [item, botao] : itens) {
        QAction* acao = registro->addAction(item);
        // item + 1 skips the leading '&', so "&Editar" becomes the object name "Editar1".
        acao->setObjectName(QString::fromLatin1(item + 1) + QLatin1Char('1'));
        connect(acao, &QAction::triggered, this, [this, botao = botao] {
            // Navegacao may still be null. A button that the browse's state has disabled or hidden
            // is not pressed either, so a menu item never does what the screen does not offer.
            QPushButton* b = Navegacao ? Navegacao->*botao : nullptr;
            if (b && b->isEnabled() && b->isVisibleTo(this))
                b->click();
        });
    }
    auto* ajuda = menuBar()->addMenu("&Ajuda");
    auto* sobre = ajuda->addAction("Sobre");
    sobre->setObjectName("Sobre1");
    // A failure in the about box is shown through the messages instead of leaving the slot.
    connect(sobre, &QAction::triggered, this, [this] { ui::guard(this, context_.messages, [this] { Sobre1Click(); }); });
}

void TFrmPrinc::Sobre1Click() { common::MostraSobre(sessao_, QCoreApplication::applicationFilePath()); }

void TFrmPrinc::linhaMedicoCoordenador() {
    // The filter narrows the shared TabUsuariosAux to coordinating doctors. It is cleared at the
    // end so that other readers see every user again.
    sessao_.TabUsuariosAux.SetFilter("TipoUsuario = 'M' and MedCoord = 'S'");
    sessao_.TabUsuariosAux.SetFiltered(true);
    // Without a coordinating doctor (none yet, or the last one unmarked) the line reads as designed.
    LbMedCoord->setText(QString::fromUtf8("Nome do Médico"));
    if (!sessao_.TabUsuariosAux.IsEmpty()) {
        // When several users are marked, only the first one found is shown.
        sessao_.TabUsuariosAux.First();
        const QString tratamento = sessao_.TabUsuariosAux["Tratamento"].AsString();
        // With Tratamento "Dr.", Nome "ANA", RCC "123" and an empty RCC2, the line reads "Dr. ANA
        // - CRM Nº: 123". With RCC2 "456", it gains " - Médico do Trabalho - CRM Nº 456".
        QString texto = tratamento.isEmpty() ? sessao_.TabUsuariosAux["Nome"].AsString()
                                             : tratamento + " " + sessao_.TabUsuariosAux["Nome"].AsString();
        const QString rcc = sessao_.TabUsuariosAux["RCC"].AsString();
        const QString rcc2 = sessao_.TabUsuariosAux["RCC2"].AsString();
        if (!rcc2.isEmpty())
            texto += QString::fromUtf8(" - CRM Nº: ") + rcc + QString::fromUtf8(" - Médico do Trabalho - CRM Nº ") + rcc2;
        else
            texto += QString::fromUtf8(" - CRM Nº: ") + rcc;
        LbMedCoord->setText(texto);
    }
    sessao_.TabUsuariosAux.SetFiltered(false);
    sessao_.TabUsuariosAux.SetFilter(QString());
}

bool TFrmPrinc::FormShow() {
    // Nothing is reachable before a successful login: any failure up to it ends the program.
    bool ok = ui::guard(this, context_.messages, [&] {
        try {
            abreTabelasIniciais();
        } catch (const db::EngineError& e) {
            // A damaged or read-only data folder ends the program with an error status, after the message.
            falhaNaPasta_ = e.folderUnusable();
            throw;
        }
    });
    // The login runs only after the tables opened. A failure in either step, or a cancelled login,
    // returns false.
    if (!ok || !PedeSenhaLogin())
        return false;
    return ui::guard(this, context_.messages, [&] {
        // DiretorioPrograma was set in abreTabelasIniciais. A missing picture just leaves
        // ImageVesk empty.
        const QString entrada = sessao_.DiretorioPrograma + "img/img_entr.jpg";
        if (QFile::exists(entrada))
            ImageVesk->LoadFromFile(entrada);
        // The first provider row gives the company name, and the trailing space is part of the
        // caption.
        sessao_.TbPrestadoraP.First();
        LbEmpresa->setText(sessao_.TbPrestadoraP["Fantasia"].AsString() + " ");
        sessao_.TbNroSeq.Open();
        PanelBackground->show();
    });
}

void TFrmPrinc::abreTabelasIniciais() {
    {
        // The program formats every date itself as pt_BR, so the day-first check always holds here;
        // it stays for a build whose locale setting would break it.
        const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
        // Only the first two fields are checked. For example, "dd/MM/yyyy" and "dd.MM.yy" both
        // pass, while "MM/dd/yyyy" aborts.
        if (!formato.startsWith("dd/MM/") && !formato.startsWith("dd-MM-") && !formato.startsWith("dd.MM."))
            sessao_.Msg().MsgAborta(QString::fromUtf8("Operação abortada. Verifique a formatação da Data do Windows."));
        // The data folder is taken from the open connection, so later forms read the folder
        // actually in use.
        sessao_.DiretorioDados = sessao_.Banco().folder();
        // Lock files of dead sessions only; running workstations keep theirs.
        sessao_.Banco().recoverDeadSessions();
        // Rows an interrupted session's recovery could not put back are reported once.
        if (const QString aviso = sessao_.Banco().recoveryNotice(); !aviso.isEmpty())
            sessao_.Msg().MsgUsuario(aviso);
        // A fresh folder's disease classification and NTEP ranges come from the installation's files.
        catalogs::CarregaReferencias(sessao_.Banco(), QDir(folders_.documentsFolder).filePath(catalogs::PastaReferencia),
                                     sessao_.Msg());
        // These tables open before linhaMedicoCoordenador, which filters TabUsuariosAux and needs
        // it open.
        sessao_.TbPSystem.Open();
        sessao_.TbPrestadoraP.Open();
        sessao_.TbUsuarioConect.Open();
        sessao_.TabUsuariosAux.Open();
        sessao_.TbTcontato.Open();
        linhaMedicoCoordenador();
        // Before the login, the label shows the clock's current date. PedeSenhaLogin writes it
        // again once the typed date is in effect.
        LbGloba3->setText(clock_.today().toString("dd/MM/yyyy"));
        // This must be set before the login, because LoginEnv copies DiretorioPrograma when it is
        // built.
        sessao_.DiretorioPrograma = folders_.programFolder;
        sessao_.UnidadePrograma = folders_.documentsFolder;
        // An empty users table means a fresh folder, so the first supervisor is asked for. A
        // cancel throws ui::Abort, which makes FormShow return false. The refresh lets the
        // auxiliary users view include the new row.
        if (sessao_.TbUsuarioConect.IsEmpty()) {
            if (!PrimeiroUsuario(context_, sessao_.TbUsuarioConect, sessao_.TbPrestadoraP))
                throw ui::Abort();
            sessao_.TabUsuariosAux.Refresh();
        }
    }
}

bool TFrmPrinc::PedeSenhaLogin() {
    // The prefix is read from the session through the lambda, so after F10 the messages name
    // whoever is logged in now.
    common::Mensagens semPrefixo(context_.messages, [this] { return sessao_.NomeUsuarioLogado(); });
    // Termina does nothing here. Ending the run is left to the false return, which the caller
    // turns into closing the window.
    LoginEnv env{context_,
                 semPrefixo,
                 sessao_.TbUsuarioConect,
                 sessao_.Credenciais(),
                 clock_,
                 sessao_.DiretorioPrograma,
                 sessao_.RetornoDialogo,
                 [this](const QString& texto) { LbUsuario->setText(texto); },
                 [this](const QString& data, const QString& sufixo) {
                     return common::PedeData(context_, clock_, data, sufixo);
                 },
                 [] {}};
    // A cancelled login ends the program: the caller closes the window when this returns false.
    return ui::guard(this, context_.messages, [&] {
               ::PedeSenhaLogin(env);
               // ::PedeSenhaLogin throws on cancel. RetornoDialogo is checked both here and in the
               // return, so any result other than 1 counts as cancelled.
               if (sessao_.RetornoDialogo != 1)
                   return;
               // This runs only after a confirmed login.
               sessao_.IdentificaUsuarioNaBase();
               // The date the user typed is the working date the label shows; the coordinator line reads the
               // users as they are now.
               LbGloba3->setText(clock_.today().toString("dd/MM/yyyy"));
               linhaMedicoCoordenador();
           }) &&
           sessao_.RetornoDialogo == 1;
}

void TFrmPrinc::keyPressEvent(QKeyEvent* event) {
    // F10 is consumed here and never reaches QMainWindow. Every other key goes on to the base
    // handler.
    if (event->key() == Qt::Key_F10) {
        // The new user's rights apply at once: nothing the previous user had open stays in reach.
        if (!PedeSenhaLogin())
            close();
        else
            Navegacao->Reinicia();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrinc::Sair1Click() { close(); }

void TFrmPrinc::LbGloba2Click() {
    // The maker's support page, from the settings; an empty or refused address opens nothing.
    const QString endereco = os::Settings(os::Settings::defaultPath()).supportUrl();
    if (!endereco.isEmpty())
        os::openUrl(endereco, AbreEndereco);
}

void TFrmPrinc::closeEvent(QCloseEvent* event) {
    // FormClose runs before the base handler. The destructor calls it too, so whichever comes
    // first closes the session and the other returns at closed_.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFrmPrinc::FormClose() {
    // closed_ makes the second call, from a close followed by destruction, return at once, so
    // closeAll runs only once.
    if (closed_)
        return;
    closed_ = true;
    // Every dataset of both connections is closed, then the connections themselves.
    sessao_.Banco().closeAll();
}

/*
 * Drives the main window's navigation tree, built from NosNavegacao. A click checks the user's
 * read right for the node, then shows either its register's table in the shared grid (through
 * DSBrow, with a search bar and New, Edit and Delete buttons) or a modal form. carregado_ holds
 * the index of the node whose table fills the grid, or -1 for none. Ordering, search and the
 * buttons act only on that table. MostraGrid and MostraFundo switch between the grid panels and
 * the window's background panel. The NoNotasFiscais caption follows the NFe parameter through a
 * DataSource on TbPSystem.
 */
#include "shell/Navegacao.h"

#include "catalogs/regras/Registros.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidgetItem>

#include "catalogs/UPersona.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CID10.h"
#include "common/CadastroAcao.h"
#include "common/ControlesBusca.h"
#include "common/ErroInterno.h"
#include "common/Mensagens.h"
#include "common/OrdemBusca.h"
#include "common/FormularioPorNome.h"
#include "common/Permissoes.h"
#include "common/Registros.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/WaitCursor.h"
#include "shell/NavegacaoNos.h"
#include "shell/UPrinc.h"

namespace shell {

namespace {

void tiraFiltro(db::DataSet& tabela) {
    // Both the flag and the text are cleared, so a later comparison with a node's filter sees a
    // change.
    tabela.SetFiltered(false);
    tabela.SetFilter(QString());
}

}  // namespace

Navegacao::Navegacao(TFrmPrinc& frm, QWidget* area, QBoxLayout* layout)
    : QObject(&frm), frm_(frm), sessao_(frm.Sessao()), nos_(NosNavegacao(sessao_)) {
    setObjectName(QStringLiteral("Navegacao"));
    // The tree and the panels are built before the handlers are connected, since the connections
    // need the widgets.
    montaArvore();
    montaFaixas(area, layout);
    ui::Messages& messages = sessao_.Contexto().messages;
    ui::connectGuarded(frm_.wTreeSys, &ui::TreeView::nodeClicked, &frm_, messages, [this] { wTreeSysClick(); });
    ui::connectGuarded(frm_.LbCID10, &ui::LinkLabel::clicked, &frm_, messages, [this] { LbCID10Click(); });
    ui::connectGuarded(ComboBoxOrdem, &QComboBox::activated, &frm_, messages, [this] { ComboBoxOrdemChange(); });
    ui::connectGuarded(EditBusca, &common::EditMaiusculo::textoDigitado, &frm_, messages, [this] { EditBuscaChange(); });
    // The three buttons share one handler, which tells them apart by the pointer it is given.
    for (QPushButton* b : {BtnNovo, BtnEditar, BtnExcluir})
        ui::connectGuarded(b, &QPushButton::clicked, &frm_, messages, [this, b] { BtnNovoClick(b); });
    ui::connectGuarded(Button2, &QPushButton::clicked, &frm_, messages, [this] { Button2Click(); });
    ui::connectGuarded(BtnPesquisaAvanc, &QPushButton::clicked, &frm_, messages, [this] { BtnPesquisaAvancClick(); });
    ui::connectGuarded(DBGridSysBrow, &QAbstractItemView::doubleClicked, &frm_, messages,
                       [this] { DBGridSysBrowDblClick(); });

    // Node 32 reads as the parameters say, from the first open of the parameters on and after every change.
    parametros_ = new db::DataSource(&sessao_.TbPSystem, this);
    // All three signals give the same refresh: on opening, on an edit and on a move to another
    // row.
    connect(parametros_, &db::DataSource::stateChanged, this, &Navegacao::AtualizaCaptionNotasFiscais);
    connect(parametros_, &db::DataSource::dataChanged, this, &Navegacao::AtualizaCaptionNotasFiscais);
    connect(parametros_, &db::DataSource::recordChanged, this, &Navegacao::AtualizaCaptionNotasFiscais);
    MostraFundo();
}

void Navegacao::montaArvore() {
    ui::TreeView* tree = frm_.wTreeSys;
    tree->clear();
    tree->setFrameShape(QFrame::NoFrame);
    tree->setMouseTracking(true);  // hot tracking
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<QTreeWidgetItem*> itens;
    // itens follows the order of nos_, so a node's pai must point to an earlier node (itens.at
    // reads an item already added); pai below 0 makes a top-level item. E.g. node 0 with pai -1 is
    // a root and node 1 with pai 0 is its child.
    for (const NoNavegacao& no : nos_)
        itens << tree->AddNode(no.pai < 0 ? nullptr : itens.at(no.pai), no.caption);
    tree->expandAll();
}

void Navegacao::montaFaixas(QWidget* area, QBoxLayout* layout) {
    PanelBuscador = new QFrame(area);
    PanelBuscador->setObjectName(QStringLiteral("PanelBuscador"));
    auto* busca = new QHBoxLayout(PanelBuscador);
    busca->setContentsMargins(4, 2, 4, 2);
    LbOdem = new QLabel(QStringLiteral("Pesquisar"), PanelBuscador);
    LbOdem->setObjectName(QStringLiteral("LbOdem"));
    ComboBoxOrdem = new common::ComboOrdem(PanelBuscador);
    ComboBoxOrdem->setObjectName(QStringLiteral("ComboBoxOrdem"));
    ComboBoxOrdem->setMinimumWidth(180);
    EditBusca = new common::EditMaiusculo(PanelBuscador);
    EditBusca->setObjectName(QStringLiteral("EditBusca"));
    busca->addWidget(LbOdem);
    busca->addWidget(ComboBoxOrdem);
    busca->addWidget(EditBusca, 1);
    BtnPesquisaAvanc = new QPushButton(QString::fromUtf8("Pesquisa Avançada"), PanelBuscador);
    BtnPesquisaAvanc->setObjectName(QStringLiteral("BtnPesquisaAvanc"));
    busca->addWidget(BtnPesquisaAvanc);

    DBGridSysBrow = new ui::DBGrid(area);
    DBGridSysBrow->setObjectName(QStringLiteral("DBGridSysBrow"));
    DBGridSysBrow->SetReadOnly(true);
    DBGridSysBrow->SetDataSource(&sessao_.DSBrow);
    DBGridSysBrow->SetOnDrawDataCell([this](db::Field* campo) -> QColor {
        // Colours each cell by regraCor_ (the rule of the node opened last), the cell's dataset
        // and today from the session clock.
        return campo && campo->DataSet() ? common::CorDaLinha(regraCor_, *campo->DataSet(), sessao_.Relogio().today()) : QColor();
    });

    PanelBottom = new QFrame(area);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* botoes = new QHBoxLayout(PanelBottom);
    botoes->setContentsMargins(4, 2, 4, 2);
    const auto botao = [this](const char* nome, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), PanelBottom);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    BtnEditar = botao("BtnEditar", "&Editar");
    BtnNovo = botao("BtnNovo", "&Novo");
    BtnExcluir = botao("BtnExcluir", "&Excluir");
    Button2 = botao("Button2", "Atualizar..");
    botoes->addWidget(BtnEditar);
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch(1);
    botoes->addWidget(Button2);

    // The three panels go in at the top of the layout, ahead of anything it already holds, and
    // only the grid stretches.
    layout->insertWidget(0, PanelBuscador);
    layout->insertWidget(1, DBGridSysBrow, 1);
    layout->insertWidget(2, PanelBottom);
}

QString Navegacao::CaminhoNo(const QTreeWidgetItem* node) {
    QString caminho;
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        caminho = n->text(0) + QStringLiteral(" > ") + caminho;
    return caminho;
}

db::Table* Navegacao::TabelaDoNo(int indice) const {
    // An index outside nos_, or a node with no register, gives null.
    if (indice < 0 || indice >= nos_.size())
        return nullptr;
    const NoNavegacao& no = nos_.at(indice);
    return no.registro ? &no.registro->tabela(sessao_) : nullptr;
}

db::Table* Navegacao::TabelaSelecionada() const { return TabelaDoNo(carregado_); }

const NoNavegacao* Navegacao::noSelecionado() const {
    const int indice = frm_.wTreeSys->SelectedIndex();
    // The tree's selected index is read as an index into nos_; -1 or an index out of range gives
    // null.
    return indice >= 0 && indice < nos_.size() ? &nos_.at(indice) : nullptr;
}

void Navegacao::MostraGrid() {
    frm_.PanelBackground->hide();
    PanelBuscador->show();
    DBGridSysBrow->show();
    PanelBottom->show();
}

void Navegacao::MostraFundo() {
    DBGridSysBrow->hide();
    PanelBuscador->hide();
    PanelBottom->hide();
    frm_.PanelBackground->show();
}

void Navegacao::Reinicia() {
    carregado_ = -1;
    // The grid is detached from any dataset before the other state is cleared, so it shows no
    // table.
    sessao_.DSBrow.SetDataSet(nullptr);
    // The previous user's own-row view of the users goes with him.
    tiraFiltro(sessao_.TbUsuarios);
    ComboBoxOrdem->clear();
    EditBusca->clear();
    frm_.MemoInfor->clear();
    frm_.LbModulo->clear();
    frm_.wTreeSys->setCurrentItem(nullptr);
    MostraFundo();
}

void Navegacao::SelecionaNo(int indice) {
    frm_.wTreeSys->Select(indice);
    wTreeSysClick();
}

void Navegacao::AtualizaCaptionNotasFiscais() {
    const db::Table& parametros = sessao_.TbPSystem;
    QTreeWidgetItem* item = frm_.wTreeSys->Item(NoNotasFiscais);
    // Skipped while the node is missing or the parameters are closed or empty. An absent NFe field
    // passes an empty string to CaptionNotasFiscais.
    if (!item || !parametros.Active() || parametros.IsEmpty())
        return;
    const db::Field* nfe = parametros.FindField(QStringLiteral("NFe"));
    item->setText(0, CaptionNotasFiscais(nfe ? nfe->AsString() : QString()));
}

void Navegacao::wTreeSysClick() {
    frm_.LbModulo->setText(CaminhoNo(frm_.wTreeSys->Selected()));
    NavegaArvore();
}

void Navegacao::NavegaArvore() {
    // Clears what the previous node left before anything is opened, so a refusal or a form node
    // leaves no stale table behind.
    carregado_ = -1;
    frm_.MemoInfor->clear();
    ComboBoxOrdem->clear();
    EditBusca->clear();
    sessao_.TipoClienteDocto = 0;
    db::Table& exames = sessao_.Catalogos().TbExames;
    // The exams table is closed and refiltered only when its filter text or flag differs from
    // FiltroExames.
    if (exames.Filter() != catalogs::FiltroExames() || !exames.Filtered()) {
        exames.Close();
        exames.SetFilter(catalogs::FiltroExames());
        exames.SetFiltered(true);
    }
    db::Table& prestadoras = sessao_.TbPrestadoras;
    // Providers that carry any filter get it removed and are closed.
    if (!prestadoras.Filter().isEmpty()) {
        tiraFiltro(prestadoras);
        prestadoras.Close();
    }

    if (const NoNavegacao* no = noSelecionado()) {
        const common::Mensagens& msg = sessao_.Msg();
        const db::Table& usuario = sessao_.TbUsuarioConect;
        try {
            // The right is checked only for nodes that name a rights field in the user's row.
            if (!no->direito.isEmpty())
                common::VerificaPermissao(msg, usuario[QStringLiteral("TipoUsuario")], usuario[no->direito],
                                          common::SomenteLer, true, true);
        } catch (const ui::Abort&) {
            // The previous register's grid and buttons would act on the refused node's entry: hide them.
            MostraFundo();
            // Rethrown so the rest of the click does not run.
            throw;
        }
        if (no->tipo == TipoNo::Browse)
            abreBrowse(*no);
        else if (no->tipo == TipoNo::Formulario)
            abreFormulario(*no);
    }

    // The order combo gets filled only by a browse that loaded, so form nodes and nodes without a
    // table end on the background.
    if (!ComboBoxOrdem->currentText().isEmpty())
        MostraGrid();
    else
        MostraFundo();
}

void Navegacao::abreBrowse(const NoNavegacao& no) {
    db::Table* tabela = TabelaDoNo(no.indice);
    if (!tabela)
        return;
    // The hourglass while the register opens; the rights message and the forms keep the normal cursor.
    ui::WaitCursor espera;
    // A register with a row rule shows the rows of whoever is logged in now.
    if (const common::Registro* registro = sessao_.RegistroDaEntrada(no.indice); registro && registro->linhas) {
        // The range and the old filter are removed first; an empty row rule leaves the table
        // unfiltered.
        tabela->CancelRange();
        tiraFiltro(*tabela);
        if (const QString regra = common::FiltroLinhas(sessao_, *registro); !regra.isEmpty()) {
            tabela->SetFilter(regra);
            tabela->SetFiltered(true);
        }
    }
    // These two nodes see the exams table without FiltroExames.
    if (no.indice == NoContasReceber || no.indice == NoMovimento)
        tiraFiltro(sessao_.Catalogos().TbExames);
    // The node's filter is set only when its text or flag differs, so an unchanged filter is not
    // applied again.
    if (!no.filtro.isEmpty() && (tabela->Filter() != no.filtro || !tabela->Filtered())) {
        tabela->SetFilter(no.filtro);
        tabela->SetFiltered(true);
    }
    // A click shows the table as stored: an open one is read again, since other routines (an acceptance, a
    // return, a cheque) add and remove its rows by statement and its row count would stay as it was.
    if (!tabela->Active())
        tabela->Open();
    else if (tabela->State() == db::dsBrowse)
        tabela->Refresh();
    // Passwords are never shown as a grid column.
    if (db::Field* senha = tabela->FindField(QStringLiteral("Senha")))
        senha->SetVisible(false);
    regraCor_ = no.cor;
    sessao_.DSBrow.SetDataSet(tabela);
    // Builds the grid's columns and the order combo from the table, selecting no.campoOrdem.
    common::MontaColunasGrid(*tabela, *DBGridSysBrow, *ComboBoxOrdem, no.campoOrdem);
    frm_.MemoInfor->setPlainText(no.memo);
    // Set last, so a failure above leaves carregado_ at -1 and the buttons idle.
    carregado_ = no.indice;
}

void Navegacao::abreFormulario(const NoNavegacao& no) {
    switch (no.indice) {
    case NoAtendimento: {
        // The reception desk always ends as cancelled: back to node 0, whichever way it ended.
        const auto volta = qScopeGuard([this] { SelecionaNo(NoCadastros); });
        MostraFundo();
        const std::unique_ptr<ui::Form> recepcao = common::CriaFormulario(sessao_, QStringLiteral("FrmEmpAtend"));
        recepcao->ShowModal();
        break;
    }
    case NoRemessaCNAB:
    case NoRetornoCNAB: {
        // This runs a full NavegaArvore for NoCadastros before the wizard opens.
        SelecionaNo(NoCadastros);
        // One wizard for both: the caption it is shown with is its mode.
        const std::unique_ptr<ui::Form> cnab = sessao_.Fabricas().Cria(QStringLiteral("FrmGerCnab"), sessao_);
        // The factory gives null for an unregistered name; NaoRegistrado reports it and nothing
        // opens.
        if (!cnab) {
            common::NaoRegistrado(sessao_, QStringLiteral("FrmGerCnab"));
            break;
        }
        if (no.indice == NoRetornoCNAB)
            cnab->SetCaption(QStringLiteral("Vesk - Retorno CNAB"));
        cnab->ShowModal();
        break;
    }
    case NoGerarCobranca: {
        tiraFiltro(sessao_.Catalogos().TbExames);
        const auto volta = qScopeGuard([this] { SelecionaNo(NoCadastros); });
        MostraFundo();
        const std::unique_ptr<ui::Form> cobranca = common::CriaFormulario(sessao_, QStringLiteral("FrmGerCobr"));
        cobranca->ShowModal();
        break;
    }
    case NoRelatFinanceiro:
    case NoReajuste: {
        SelecionaNo(NoCadastros);
        const std::unique_ptr<ui::Form> financeiro = sessao_.Fabricas().Cria(
            no.indice == NoReajuste ? QStringLiteral("FrmReaj_Contrato") : QStringLiteral("FrmRelat_Financeiro"), sessao_);
        if (financeiro)
            financeiro->ShowModal();
        else
            common::NaoRegistrado(sessao_, no.indice == NoReajuste ? QStringLiteral("FrmReaj_Contrato")
                                                                   : QStringLiteral("FrmRelat_Financeiro"));
        break;
    }
    case NoRelatorios: {
        SelecionaNo(NoCadastros);
        // The report chooser, modal, freed when it closes.
        const std::unique_ptr<ui::Form> escolha = sessao_.Fabricas().Cria(QStringLiteral("FrmImpressao"), sessao_);
        if (escolha)
            escolha->ShowModal();
        else
            common::NaoRegistrado(sessao_, QStringLiteral("FrmImpressao"));
        break;
    }
    case NoPersonalizacao: {
        SelecionaNo(NoCadastros);
        auto form = ui::Form::create<catalogs::TFrmPersonaliza>(sessao_.Contexto(), sessao_);
        form->ShowModal();
        // The form is freed before the caption is refreshed, so NFe changes made in it show at
        // once.
        form.reset();
        AtualizaCaptionNotasFiscais();
        MostraFundo();
        break;
    }
    default:
        break;
    }
}

void Navegacao::ComboBoxOrdemChange() {
    db::Table* tabela = TabelaSelecionada();
    if (!tabela)
        return;
    const QString rotulo = ComboBoxOrdem->currentText();
    // Reorders the table by the chosen label and moves that column to the front. The search text
    // is cleared because it was typed for the old order.
    common::OrdenaPorRotulo(sessao_.Msg(), *tabela, rotulo);
    DBGridSysBrow->MoveColumnToFront(rotulo);
    EditBusca->clear();
}

void Navegacao::EditBuscaChange() {
    db::Table* tabela = TabelaSelecionada();
    if (!tabela)
        return;
    // An incremental search on the current order; the empty string is passed as the field
    // argument.
    common::BuscaIncremental(*tabela, QString(), EditBusca->text());
}

void Navegacao::BtnNovoClick(QPushButton* sender) {
    const int indice = carregado_;
    // With no table loaded, the three buttons do nothing.
    if (indice < 0)
        return;
    const db::DataSet* tabela = sessao_.DSBrow.DataSet();
    // Taken before the register procedure runs, since that procedure can change the rows.
    const bool temLinhas = tabela && tabela->Active() && !tabela->IsEmpty();
    // Whatever the register procedure does (an abort included), the grid comes back.
    const auto volta = qScopeGuard([this] { MostraGrid(); });
    if (sender == BtnNovo || sender == BtnEditar) {
        // The background shows while the register form is open.
        MostraFundo();
    }
    if (sender == BtnNovo)
        common::CadastroAcao(sessao_, indice, common::CadastroNovo);
    else if (sender == BtnEditar) {
        if (temLinhas)
            common::CadastroAcao(sessao_, indice, common::CadastroEditar);
    } else if (sender == BtnExcluir) {
        // Delete also needs a yes to the confirmation question.
        if (temLinhas && sessao_.Msg().PerguntaUsuario(QStringLiteral("deseja realmente excluir ( Deletar ) este registro ?")))
            common::CadastroAcao(sessao_, indice, common::CadastroExcluir);
    }
}

// A double click acts as the Edit button, so it needs a loaded node and rows.
void Navegacao::DBGridSysBrowDblClick() { BtnNovoClick(BtnEditar); }

void Navegacao::Button2Click() {
    ui::WaitCursor espera;
    // Rereads the grid's table only when one is attached and open.
    if (db::DataSet* tabela = sessao_.DSBrow.DataSet(); tabela && tabela->Active())
        tabela->Refresh();
}

void Navegacao::BtnPesquisaAvancClick() {
    // Only the company register has the advanced search: the reception desk as a finder, after which the grid
    // stands on the company the desk chose last.
    if (carregado_ != NoEmpresas)
        return;
    const std::unique_ptr<ui::Form> recepcao = common::CriaFormulario(sessao_, QStringLiteral("FrmEmpAtend"));
    // Whatever the desk chooses, the grid is not reloaded here.
    recepcao->ShowModal();
}

// Opens the CID-10 lookup for the session.
void Navegacao::LbCID10Click() { common::ConsultaCID10(sessao_); }

}  // namespace shell

/*
 * A modal search dialog bound to a caller's table. Prepara attaches the table through DatSearch to
 * a read-only grid, fills the order combo, and sets the caption and which maintenance buttons
 * show. Typing runs an incremental search and the combo reorders the table. The confirm button
 * follows whether the table has a row, driven by the data source's signals. PesquisaTabela builds
 * one dialog per call and may narrow the table by the register's row rule. On every exit it
 * detaches the grid and restores the filter, keeping the chosen row current.
 */
#include "common/USearch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/CadastroAcao.h"
#include "common/ControlesBusca.h"
#include "common/Mensagens.h"
#include "common/OrdemBusca.h"
#include "common/Registros.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"

namespace common {

TFrmSearch::TFrmSearch(ui::Context& context, Sessao& sessao) : ui::Form(context, QStringLiteral("FrmSearch")), sessao_(sessao) {}

void TFrmSearch::FormCreate() {
    SetCaption(QStringLiteral("Vesk - Pesquisa"));
    SetBorderStyle(BorderStyle::Sizeable, false);
    SetKeyPreview(true);
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);

    auto* PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* topo = new QHBoxLayout(PanelTop);
    topo->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(QStringLiteral("Ordenado por"), PanelTop);
    Label2->setObjectName(QStringLiteral("Label2"));
    OrdemComboBox = new ComboOrdem(PanelTop);
    OrdemComboBox->setObjectName(QStringLiteral("OrdemComboBox"));
    OrdemComboBox->setToolTip(QStringLiteral("Troca a Ordem de Presquisa"));
    // Click focus keeps the combo out of the Tab chain, so Tab goes from the search text straight
    // to the grid, as setTabOrder sets below.
    OrdemComboBox->setFocusPolicy(Qt::ClickFocus);
    OrdemComboBox->setMinimumWidth(180);
    auto* Label1 = new QLabel(QStringLiteral("Pesquisando"), PanelTop);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: gray; font-weight: bold;"));
    SearchEdit = new EditMaiusculo(PanelTop);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setToolTip(QString::fromUtf8("Digite o que você gostaria de pesquisa"));
    topo->addWidget(Label2);
    topo->addWidget(OrdemComboBox);
    topo->addWidget(Label1);
    topo->addWidget(SearchEdit, 1);
    layout->addWidget(PanelTop);

    DBGridPesq = new ui::DBGrid(this);
    DBGridPesq->setObjectName(QStringLiteral("DBGridPesq"));
    DBGridPesq->SetReadOnly(true);
    DBGridPesq->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(DBGridPesq, 1);

    auto* PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* baixo = new QHBoxLayout(PanelBottom);
    baixo->setContentsMargins(0, 0, 0, 0);
    const auto botao = [&](const char* nome, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), PanelBottom);
        b->setObjectName(QLatin1String(nome));
        // No button becomes the default on focus, so Enter is handled only by the BindEnter
        // binding below.
        b->setAutoDefault(false);
        return b;
    };
    BtnEditar = botao("BtnEditar", "&Editar");
    BtnNovo = botao("BtnNovo", "&Novo");
    BtnExcluir = botao("BtnExcluir", "&Excluir");
    BtnAtualizar = botao("BtnAtualizar", "&Atualizar");
    BtnOk = botao("BtnOk", "&Confirma");
    BtnCancelar = botao("BtnCancelar", "C&ancelar");
    for (QPushButton* b : {BtnEditar, BtnNovo, BtnExcluir, BtnAtualizar})
        baixo->addWidget(b);
    baixo->addStretch(1);
    baixo->addWidget(BtnOk);
    baixo->addWidget(BtnCancelar);
    layout->addWidget(PanelBottom);
    setTabOrder(SearchEdit, DBGridPesq);

    SetButtonModalResult(BtnOk, mrOk);
    SetButtonModalResult(BtnCancelar, mrCancel);
    // Enter presses "&Confirma", which is enabled only on a row.
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    on(OrdemComboBox, &QComboBox::activated, &TFrmSearch::OrdemComboBoxChange);
    on(SearchEdit, &EditMaiusculo::textoDigitado, &TFrmSearch::SearchEditChange);
    on(BtnNovo, &QPushButton::clicked, &TFrmSearch::BtnNovoClick);
    on(BtnEditar, &QPushButton::clicked, &TFrmSearch::BtnEditarClick);
    on(BtnExcluir, &QPushButton::clicked, &TFrmSearch::BtnExcluirClick);
    on(BtnAtualizar, &QPushButton::clicked, &TFrmSearch::BtnAtualizarClick);
    on(DBGridPesq, &QAbstractItemView::doubleClicked, &TFrmSearch::Confirma);
    // Both signals re-evaluate the confirm button, so it follows the table closing, emptying or
    // refilling without each handler doing it.
    connect(&DatSearch, &db::DataSource::stateChanged, this, [this] { atualizaConfirma(); });
    connect(&DatSearch, &db::DataSource::dataChanged, this, [this] { atualizaConfirma(); });
}

void TFrmSearch::Prepara(db::Table& tabela, int entrada, const QString& caption, const QString& campoOrdem,
                         const QString& campoChave) {
    // Opened before binding because the grid and MontaColunasGrid read its fields.
    if (!tabela.Active())
        tabela.Open();
    DatSearch.SetDataSet(&tabela);
    DBGridPesq->SetDataSource(&DatSearch);
    MontaColunasGrid(tabela, *DBGridPesq, *OrdemComboBox, campoOrdem);
    // Stored only after the grid is built; OrdemComboBoxChange and temLinha do nothing useful
    // until this is set.
    tabela_ = &tabela;
    campoChave_ = campoChave;
    entrada_ = entrada;
    // The order is applied at once only when MontaColunasGrid left a label in the combo; otherwise
    // the table keeps its current order.
    if (!OrdemComboBox->currentText().isEmpty())
        OrdemComboBoxChange();
    SetCaption(QStringLiteral("Vesk - Pesquisa - ") + caption);
    // Maintenance only through a register's entry: without one the buttons could only refuse.
    for (QPushButton* b : {BtnEditar, BtnNovo, BtnExcluir})
        b->setVisible(entrada != 0);
    atualizaConfirma();
}

// A row exists only when a table is bound, open and not empty. This gates the confirm button,
// Enter, double click, edit and delete.
bool TFrmSearch::temLinha() const { return tabela_ && tabela_->Active() && !tabela_->IsEmpty(); }

void TFrmSearch::atualizaConfirma() { BtnOk->setEnabled(temLinha()); }

void TFrmSearch::OrdemComboBoxChange() {
    if (!tabela_)
        return;
    // The combo's label chooses the index, and the grid moves that label's column to the front so
    // the ordered field shows first.
    OrdenaPorRotulo(sessao_.Msg(), *tabela_, OrdemComboBox->currentText());
    DBGridPesq->MoveColumnToFront(OrdemComboBox->currentText());
}

void TFrmSearch::SearchEditChange(const QString& texto) {
    // Runs on each typed change; before Prepara binds a table it does nothing.
    if (tabela_)
        BuscaIncremental(*tabela_, QString(), texto);
}

void TFrmSearch::Confirma() {
    if (temLinha())
        SetModalResult(mrOk);
}

// Hands the mode to CadastroAcao for this dialog's entry; with entry 0 the refusal message is
// shown first.
void TFrmSearch::manutencao(int modo) {
    if (entrada_ == 0)
        sessao_.Msg().MsgAbortaUsuario(QString::fromUtf8(
            "não é possivel efetuar manutenções nesta tela de pesquisa. Caso tenha dúvidas consulte o administrador "
            "operacional do sistema !"));
    CadastroAcao(sessao_, entrada_, modo);
}

void TFrmSearch::BtnNovoClick() { manutencao(CadastroNovo); }

void TFrmSearch::BtnEditarClick() {
    // With entry 0 manutencao runs even without a row, so the refusal appears; with an entry,
    // editing needs a current row.
    if (entrada_ == 0 || temLinha())
        manutencao(CadastroEditar);
}

void TFrmSearch::BtnExcluirClick() {
    // Entry 0 skips the delete question and goes straight to the refusal.
    if (entrada_ == 0) {
        manutencao(CadastroExcluir);
        return;
    }
    if (!temLinha())
        return;
    // Re-evaluates the confirm button after the question whether or not a row was deleted, and
    // also if CadastroAcao throws.
    const auto reavalia = qScopeGuard([this] { atualizaConfirma(); });
    if (sessao_.Msg().PerguntaUsuario(QStringLiteral("deseja realmente excluir ( Deletar ) este registro ?")))
        manutencao(CadastroExcluir);
}

void TFrmSearch::BtnAtualizarClick() {
    // Busy cursor for the refresh; it is restored when espera leaves scope.
    ui::WaitCursor espera;
    if (tabela_ && tabela_->Active())
        tabela_->Refresh();
}

void TFrmSearch::FormClose() {
    // OK stores 1, any other close stores 2; PesquisaTabela writes the same value again after
    // ShowModal returns.
    sessao_.RetornoDialogo = ModalResult() == mrOk ? 1 : 2;
}

int PesquisaTabela(Sessao& sessao, db::Table& tabela, int entrada, const QString& caption, const QString& campoOrdem,
                   const QString& campoChave) {
    // A search opened as a register shows only the rows its row rule lets the user see, for its life; the
    // chosen row stays current under the caller's own filter.
    const Registro* registro = entrada != 0 ? sessao.RegistroDaEntrada(entrada) : nullptr;
    const QString regra = registro ? FiltroLinhas(sessao, *registro) : QString();
    const bool filtrada = tabela.Filtered();
    const QString filtro = tabela.Filter();
    // Runs after the dialog closes, only when a rule was applied. The bookmark is taken before the
    // filter changes because that can move the cursor, then the row is restored.
    const auto devolveFiltro = qScopeGuard([&] {
        if (regra.isEmpty())
            return;
        const db::Bookmark escolhida = tabela.GetBookmark();
        tabela.SetFilter(filtro);
        tabela.SetFiltered(filtrada);
        if (!escolhida.isNull())
            tabela.GotoBookmark(escolhida);
    });
    if (!regra.isEmpty()) {
        // With the caller's filter "A" active and rule "B" the result is "(A) and (B)"; if the
        // caller's filter was off or empty, only "B" applies.
        tabela.SetFilter(filtrada && !filtro.isEmpty() ? QStringLiteral("(%1) and (%2)").arg(filtro, regra) : regra);
        tabela.SetFiltered(true);
    }
    auto form = ui::Form::create<TFrmSearch>(sessao.Contexto(), sessao);
    // Declared after devolveFiltro, so it runs first: the grid and data source are detached before
    // the filter is restored and the form is destroyed.
    const auto solta = qScopeGuard([&] {
        form->DBGridPesq->SetDataSource(nullptr);
        form->DatSearch.SetDataSet(nullptr);
    });
    form->Prepara(tabela, entrada, caption, campoOrdem, campoChave);
    const int resultado = form->ShowModal();
    // mrOk maps to 1 and every other close to 2, both in the session and as the return value.
    sessao.RetornoDialogo = resultado == ui::Form::mrOk ? 1 : 2;
    return resultado == ui::Form::mrOk ? 1 : 2;
}

}  // namespace common

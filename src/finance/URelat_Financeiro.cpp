/*
 * Builds a financial report dialog with nine report choices in a radio grid, a date range, and
 * optional filters for party, account group, subaccount, cost centre and bank account, plus a
 * grouping choice. Choosing a report empties every filter, relabels the party field as "Cliente"
 * or "Fornecedor" and reloads the account groups for that side. The label's text is the state that
 * later lookups and searches read. Group and subaccount each pair a masked code edit with a combo
 * box, and the focus, exit and close-up handlers keep the two in step through grupoLembrado_.
 * Filtro turns the filled fields into a FiltroTitulos, and only the first report, the payables
 * list, is previewed from it.
 */
#include "finance/URelat_Financeiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/BuscaCampos.h"
#include "common/DateHelpers.h"
#include "common/ExecutaRelatorio.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/CalendarioCampo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// Parses a code typed in a filter edit and ignores surrounding blanks: " 42 " gives 42, while "",
// "4a" or a number beyond qint64 give no value, so that filter is left unset.
std::optional<qint64> codigoRelat(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

// Only stores the session and the printing target; the controls are built in FormCreate.
TFrmRelat_Financeiro::TFrmRelat_Financeiro(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : ui::Form(context, QStringLiteral("FrmRelat_Financeiro")), sessao_(sessao), impressao_(impressao) {}

void TFrmRelat_Financeiro::FormCreate() {
    SetCaption(u("Vesk - Relatórios Financeiros"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* relatorios = new QGroupBox(u("Selecione Relatório"), this);
    relatorios->setObjectName(QStringLiteral("RadioGroupRelat_Financeiro"));
    auto* lista = new QGridLayout(relatorios);
    // Index i of this list is the report number Relatorio returns, and
    // RadioGroupRelat_FinanceiroClick keys its rules on it: 0 payables, 1 receivables, 2 cash
    // flow, 3 paid, 4 received, 5 to 8 the cheque states.
    const char* const nomes[] = {"Contas a Pagar",      "Contas a Receber",  "Fluxo de Caixa",
                                 "Contas Pagas",        "Contas Recebidas ", "Cheque A Compensar",
                                 "Cheque Compensado",   "Cheque Sustado",    "Cheque Cancelado"};
    for (int i = 0; i < 9; ++i) {
        RadioGroupRelat_Financeiro[i] = new QRadioButton(u(nomes[i]), relatorios);
        RadioGroupRelat_Financeiro[i]->setObjectName(QStringLiteral("RadioRelat%1").arg(i));
        // Choices fill the grid down columns of three: i = 4 goes to row 4 % 3 = 1 and column 4 /
        // 3 = 1, so each column lists three consecutive choices.
        lista->addWidget(RadioGroupRelat_Financeiro[i], i % 3, i / 3);
        on(RadioGroupRelat_Financeiro[i], &QRadioButton::clicked, &TFrmRelat_Financeiro::RadioGroupRelat_FinanceiroClick);
    }
    // Report 0 starts checked, so Relatorio has a checked choice to find before any click.
    RadioGroupRelat_Financeiro[0]->setChecked(true);
    layout->addWidget(relatorios);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder b(grade);
    MaskEdDtaIni = b.edit("MaskEdDtaIni", u("Data Inicial")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
    BtnDtaInicio = b.button(u("Calend"), "BtnDtaInicio").packed();
    MaskEdDtaFin = b.edit("MaskEdDtaFin", u("Data Final")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
    BtnDtaFinal = b.button(u("Calend"), "BtnDtaFinal").packed();
    // Filtro counts this box only while it is enabled, and RadioGroupRelat_FinanceiroClick enables
    // it only for reports 0 and 1.
    CheckBAtrasado = new QCheckBox(u("Inclui os Atrasados"), this);
    CheckBAtrasado->setObjectName(QStringLiteral("CheckBAtrasado"));
    b.add(CheckBAtrasado);
    b.row();
    // Its caption label is the one found below by its text and later switched between "Fornecedor"
    // and "Cliente".
    EdCodCliFor = b.edit("EdCodCliFor", u("Fornecedor")).width(8);
    EdNomeCliFor = b.display("EdNomeCliFor").span(3);
    BtnBuscaCliFor = b.button(u("&Busca"), "BtnBuscaCliFor");
    b.row();
    MaskEdCodContaGrupo = b.edit("MaskEdCodContaGrupo", u("Plano de Conta")).mask(QStringLiteral("99;0; ")).width(4);
    DBLookupCBContaGrupo = new QComboBox(this);
    DBLookupCBContaGrupo->setObjectName(QStringLiteral("DBLookupCBContaGrupo"));
    b.add(DBLookupCBContaGrupo).span(3);
    b.row();
    MaskEdCodContaSub = b.edit("MaskEdCodContaSub", u("Subconta")).mask(QStringLiteral("99.99;0; ")).width(6);
    DBLookupCBContaSub = new QComboBox(this);
    DBLookupCBContaSub->setObjectName(QStringLiteral("DBLookupCBContaSub"));
    b.add(DBLookupCBContaSub).span(3);
    b.row();
    EdCodCentroCusto = b.edit("EdCodCentroCusto", u("Centro de Custo")).width(8);
    EdDscCentroCusto = b.display("EdDscCentroCusto").span(3);
    BtnBuscaCentroCusto = b.button(u("Busca"), "BtnBuscaCentroCusto");
    b.row();
    EdCodCtaBanco = b.edit("EdCodCtaBanco", u("Conta Bancária")).width(8);
    EdBancoNome = b.display("EdBancoNome").span(3);
    BtnBuscaBanco = b.button(u("Busca"), "BtnBuscaBanco");
    b.row();
    ComboBAgrupado = new QComboBox(this);
    ComboBAgrupado->setObjectName(QStringLiteral("ComboBAgrupado"));
    // Filtro sends the current index as it is, so 0 means no grouping and each later position is
    // one grouping key; reordering these items changes the numbers sent.
    ComboBAgrupado->addItems({u("Não Aplicável"), u("Data"), u("Fornecedor"), u("Plano de Conta"), u("Subconta"),
                              u("Centro Custo"), u("Conta Bancária")});
    b.add(ComboBAgrupado, u("Agrupado por"));
    // Finds the party label by its initial text, so this must run before any report click renames
    // it to "Cliente". If no label matches, LbCliFor stays null, cliente() returns false and the
    // supplier tables are always used.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == u("Fornecedor"))
            LbCliFor = l;
    auto* botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    botoes->addStretch();
    BtnVisualizar = ui::namedButton(u("&Visualizar"), QStringLiteral("BtnVisualizar"), this);
    BtnImprimir = ui::namedButton(u("&Imprimir"), QStringLiteral("BtnImprimir"), this);
    BtnOk = ui::namedButton(u("&Fechar"), QStringLiteral("BtnOk"), this);
    for (QPushButton* p : {BtnVisualizar, BtnImprimir, BtnOk})
        botoes->addWidget(p);

    on(BtnOk, &QPushButton::clicked, [this] { Close(); });
    on(BtnVisualizar, &QPushButton::clicked, &TFrmRelat_Financeiro::BtnVisualizarClick);
    // Both date buttons share one handler, which is told the edit to fill and the suffix to pass
    // to CalendarioCampo.
    on(BtnDtaInicio, &QPushButton::clicked, [this] { BtnDtaInicioClick(MaskEdDtaIni, QStringLiteral(" Inicial")); });
    on(BtnDtaFinal, &QPushButton::clicked, [this] { BtnDtaInicioClick(MaskEdDtaFin, QStringLiteral(" Final")); });
    on(EdCodCliFor, &QLineEdit::editingFinished, &TFrmRelat_Financeiro::EdCodCliForExit);
    on(BtnBuscaCliFor, &QPushButton::clicked, &TFrmRelat_Financeiro::BtnBuscaCliForClick);
    on(MaskEdCodContaGrupo, &QLineEdit::editingFinished, &TFrmRelat_Financeiro::MaskEdCodContaGrupoExit);
    on(MaskEdCodContaSub, &QLineEdit::editingFinished, &TFrmRelat_Financeiro::MaskEdCodContaSubExit);
    // Focus arriving on any of these four controls goes through eventFilter, which records the
    // group shown before the user changes it.
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdCodContaGrupo, MaskEdCodContaSub, DBLookupCBContaGrupo,
                                                      DBLookupCBContaSub})
        w->installEventFilter(this);
    // activated fires only on a user's choice and not on the setCurrentIndex calls made by the
    // exit handlers, so those calls never loop back here.
    on(DBLookupCBContaGrupo, &QComboBox::activated, &TFrmRelat_Financeiro::DBLookupCBContaGrupoCloseUp);
    on(DBLookupCBContaSub, &QComboBox::activated, &TFrmRelat_Financeiro::DBLookupCBContaSubCloseUp);
    on(EdCodCentroCusto, &QLineEdit::editingFinished, &TFrmRelat_Financeiro::EdCodCentroCustoExit);
    on(BtnBuscaCentroCusto, &QPushButton::clicked, &TFrmRelat_Financeiro::BtnBuscaCentroCustoClick);
    on(EdCodCtaBanco, &QLineEdit::editingFinished, &TFrmRelat_Financeiro::EdCodCtaBancoExit);
    on(BtnBuscaBanco, &QPushButton::clicked, &TFrmRelat_Financeiro::BtnBuscaBancoClick);
    // Enter in a code runs its check (the name or description beside it) and stays there, never previewing.
    ui::enterBounces({EdCodCliFor, EdCodCentroCusto, EdCodCtaBanco});
}

// Both dates start at the session clock's current day in dd/MM/yyyy, which fits the 99/99/9999
// mask. The report click then applies the rules of the checked report and loads its groups.
void TFrmRelat_Financeiro::FormShow() {
    const QString hoje = sessao_.Relogio().today().toString(QStringLiteral("dd/MM/yyyy"));
    MaskEdDtaIni->setText(hoje);
    MaskEdDtaFin->setText(hoje);
    RadioGroupRelat_FinanceiroClick();
}

// Returns the index of the checked choice, or 0 if none is checked.
int TFrmRelat_Financeiro::Relatorio() const {
    for (int i = 0; i < 9; ++i)
        if (RadioGroupRelat_Financeiro[i]->isChecked())
            return i;
    return 0;
}

// Reads the party side from the label text that RadioGroupRelat_FinanceiroClick sets; it is true
// only under reports 1 and 4.
bool TFrmRelat_Financeiro::cliente() const { return LbCliFor && LbCliFor->text() == u("Cliente"); }

void TFrmRelat_Financeiro::RadioGroupRelat_FinanceiroClick() {
    ui::WaitCursor espera;
    const int r = Relatorio();
    // Late items apply only to payables and receivables, reports 0 and 1.
    CheckBAtrasado->setEnabled(r == 0 || r == 1);
    // Grouping goes back to "Não Aplicável" and stays selectable only for reports 0, 1, 3 and 4.
    ComboBAgrupado->setCurrentIndex(0);
    ComboBAgrupado->setEnabled(r == 0 || r == 1 || r == 3 || r == 4);
    // Every code and its description are emptied, and grupoLembrado_ with them, so a change of
    // report never carries a code from one side into the other side's search.
    for (QLineEdit* e : {EdCodCliFor, EdNomeCliFor, static_cast<QLineEdit*>(MaskEdCodContaGrupo),
                         static_cast<QLineEdit*>(MaskEdCodContaSub), EdCodCentroCusto, EdDscCentroCusto, EdCodCtaBanco,
                         EdBancoNome})
        e->clear();
    DBLookupCBContaGrupo->clear();
    DBLookupCBContaSub->clear();
    grupoLembrado_.clear();
    if (LbCliFor)
        LbCliFor->setText(r == 1 || r == 4 ? u("Cliente") : u("Fornecedor"));
    // Cash flow, report 2, locks the party, group and cost centre entries and their searches; the
    // bank account stays available.
    const bool fluxo = r == 2;
    BtnBuscaCliFor->setEnabled(!fluxo);
    BtnBuscaCentroCusto->setEnabled(!fluxo);
    for (QLineEdit* e : {EdCodCliFor, static_cast<QLineEdit*>(MaskEdCodContaGrupo), EdCodCentroCusto})
        e->setEnabled(!fluxo);
    // The group combo was cleared above, so carregaGrupos always reloads here with the type for
    // the new label: receivables and received get the client groups.
    carregaGrupos();
}

void TFrmRelat_Financeiro::BtnDtaInicioClick(ui::MaskEdit* data, const QString& sufixo) {
    CalendarioCampo(sessao_, context(), data, sufixo);
}

void TFrmRelat_Financeiro::EdCodCliForExit() {
    // The code is a client's while the label reads "Cliente", as its search is.
    db::Table& tabela = sessao_.Compartilhada(cliente() ? QStringLiteral("TbClientes") : QStringLiteral("TbForneced"));
    // Filtro ignores this code unless EdNomeCliFor, passed here, holds a name.
    common::BuscaCodigoEdit(sessao_, tabela, QStringLiteral("Nome"), QString(), EdCodCliFor->text().trimmed(),
                            EdCodCliFor, EdNomeCliFor, false);
}

// Opens the search on clients or suppliers by the same label rule. Any result other than 1 leaves
// both edits as they were; on 1, the table's current row supplies the code and the name.
void TFrmRelat_Financeiro::BtnBuscaCliForClick() {
    const bool c = cliente();
    db::Table& tabela = sessao_.Compartilhada(c ? QStringLiteral("TbClientes") : QStringLiteral("TbForneced"));
    const QString chave = c ? QStringLiteral("CodCli") : QStringLiteral("CodFor");
    if (common::PesquisaTabela(sessao_, tabela, 0, c ? u("Clientes") : u("Fornecedores"), QStringLiteral("Nome"), chave) != 1)
        return;
    EdCodCliFor->setText(tabela[chave].AsString());
    EdNomeCliFor->setText(tabela[QStringLiteral("Nome")].AsString());
}

// Loads the groups of one side, TIPOCONTA "0" for clients and "1" for suppliers. The early return
// keeps the list when the side is unchanged and the list is not empty, so focusing the group edit
// twice under Contas a Pagar reuses the type "1" rows. Each code is stored as item data, which the
// exit handler matches with findData. Index -1 leaves nothing selected, and the subaccounts are
// cleared because they belong to the old list.
void TFrmRelat_Financeiro::carregaGrupos() {
    const QString tipo = cliente() ? QStringLiteral("0") : QStringLiteral("1");
    if (tipo == tipoGrupos_ && DBLookupCBContaGrupo->count() > 0)
        return;
    tipoGrupos_ = tipo;
    DBLookupCBContaGrupo->clear();
    DBLookupCBContaSub->clear();
    db::Query q(&sessao_.DBConecDBVesk2);
    common::AbreSQL(q, QStringLiteral("SELECT CODCONTAGRUPO, DESCRICAO, TIPOCONTA FROM CONTAGRU WHERE TIPOCONTA = :TIPO "
                                      "ORDER BY DESCRICAO"),
                    {{QStringLiteral("TIPO"), tipo}});
    for (q.First(); !q.Eof(); q.Next())
        DBLookupCBContaGrupo->addItem(q[QStringLiteral("DESCRICAO")].AsString(), q[QStringLiteral("CODCONTAGRUPO")].AsString());
    DBLookupCBContaGrupo->setCurrentIndex(-1);
}

// Reloads the subaccounts of the group selected in the combo, not of the typed code. With no
// selection, the list stays empty.
void TFrmRelat_Financeiro::carregaSubcontas() {
    DBLookupCBContaSub->clear();
    const QString grupo = DBLookupCBContaGrupo->currentData().toString();
    if (grupo.isEmpty())
        return;
    db::Query q(&sessao_.DBConecDBVesk2);
    common::AbreSQL(q, QStringLiteral("SELECT CODCONTAGRUPO, CODCONTASUB, DESCRICAO, CODCENTROCUSTO FROM CONTASUB WHERE "
                                      "CODCONTAGRUPO = :GRUPO ORDER BY DESCRICAO"),
                    {{QStringLiteral("GRUPO"), grupo}});
    for (q.First(); !q.Eof(); q.Next())
        DBLookupCBContaSub->addItem(q[QStringLiteral("DESCRICAO")].AsString(), q[QStringLiteral("CODCONTASUB")].AsString());
    DBLookupCBContaSub->setCurrentIndex(-1);
}

// Remembers the group code shown on entry, so the exit and close-up handlers can tell whether it
// changed. It also makes sure the group list matches the current side.
void TFrmRelat_Financeiro::MaskEdCodContaGrupoEnter() {
    grupoLembrado_ = common::SoNumeros(MaskEdCodContaGrupo->text());
    carregaGrupos();
}

// Handles focus-in for the four group and subaccount controls registered in FormCreate. Returning
// true keeps the event, already passed to the control by hand, from being delivered a second time.
bool TFrmRelat_Financeiro::eventFilter(QObject* objeto, QEvent* evento) {
    const bool conta = objeto == MaskEdCodContaGrupo || objeto == MaskEdCodContaSub || objeto == DBLookupCBContaGrupo ||
                       objeto == DBLookupCBContaSub;
    if (conta && evento->type() == QEvent::FocusIn) {
        // The control's own entry first (a mask edit places its cursor), then the code selected over it, so
        // what is typed replaces it.
        objeto->event(evento);
        MaskEdCodContaGrupoEnter();
        if (auto* edit = qobject_cast<QLineEdit*>(objeto))
            edit->selectAll();
        return true;
    }
    return ui::Form::eventFilter(objeto, evento);
}

// Copies the chosen group's code into the edit. Only a group different from the one remembered
// clears the subaccount and reloads its list: with 05 remembered, choosing 07 resets them, while
// choosing 05 again keeps the typed subaccount.
void TFrmRelat_Financeiro::DBLookupCBContaGrupoCloseUp() {
    if (DBLookupCBContaGrupo->currentIndex() < 0)
        return;
    const QString codigo = DBLookupCBContaGrupo->currentData().toString();
    MaskEdCodContaGrupo->setText(codigo);
    if (codigo != grupoLembrado_) {
        MaskEdCodContaSub->clear();
        carregaSubcontas();
    }
    grupoLembrado_ = codigo;
}

// A user's choice of subaccount writes its code into the edit; index -1 changes nothing.
void TFrmRelat_Financeiro::DBLookupCBContaSubCloseUp() {
    if (DBLookupCBContaSub->currentIndex() >= 0)
        MaskEdCodContaSub->setText(DBLookupCBContaSub->currentData().toString());
}

// Matches the typed group to the combo. An empty code clears the group selection, the subaccounts
// and the remembered value. An unknown code leaves the combo at -1, puts focus back on the edit
// and reports through MsgAbortaUsuario.
void TFrmRelat_Financeiro::MaskEdCodContaGrupoExit() {
    carregaGrupos();
    const QString codigo = common::SoNumeros(MaskEdCodContaGrupo->text());
    if (codigo.isEmpty()) {
        DBLookupCBContaGrupo->setCurrentIndex(-1);
        DBLookupCBContaSub->clear();
        MaskEdCodContaSub->clear();
        grupoLembrado_.clear();
        return;
    }
    DBLookupCBContaGrupo->setCurrentIndex(DBLookupCBContaGrupo->findData(codigo));
    if (DBLookupCBContaGrupo->currentIndex() < 0) {
        MaskEdCodContaGrupo->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código não encontrato. Favor digitar novamente!"));
    }
    // The subaccounts are reloaded only when the group differs from the one remembered on entry.
    if (codigo != grupoLembrado_) {
        MaskEdCodContaSub->clear();
        carregaSubcontas();
    }
    grupoLembrado_ = codigo;
}

// An empty code only clears the selection. Otherwise the subaccount list is loaded if it is empty,
// and the code is matched against the CODCONTASUB values stored as item data; if nothing matches,
// focus goes back to the edit with the error message.
void TFrmRelat_Financeiro::MaskEdCodContaSubExit() {
    const QString codigo = common::SoNumeros(MaskEdCodContaSub->text());
    if (codigo.isEmpty()) {
        DBLookupCBContaSub->setCurrentIndex(-1);
        return;
    }
    if (DBLookupCBContaSub->count() == 0)
        carregaSubcontas();
    DBLookupCBContaSub->setCurrentIndex(DBLookupCBContaSub->findData(codigo));
    if (DBLookupCBContaSub->currentIndex() < 0) {
        MaskEdCodContaSub->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código não encontrato. Favor digitar novamente!"));
    }
}

// Same check as the party code, against the cost centres' Descricao, with EdDscCentroCusto as the
// name that Filtro requires.
void TFrmRelat_Financeiro::EdCodCentroCustoExit() {
    common::BuscaCodigoEdit(sessao_, sessao_.Financeiro().TbCentCust, QStringLiteral("Descricao"), QString(),
                            EdCodCentroCusto->text().trimmed(), EdCodCentroCusto, EdDscCentroCusto, false);
}

// Only search result 1 copies the current cost centre row's code and description.
void TFrmRelat_Financeiro::BtnBuscaCentroCustoClick() {
    db::Table& t = sessao_.Financeiro().TbCentCust;
    if (common::PesquisaTabela(sessao_, t, 0, u("Centro de Custo"), QStringLiteral("Descricao"),
                               QStringLiteral("CodCentroCusto")) != 1)
        return;
    EdCodCentroCusto->setText(t[QStringLiteral("CodCentroCusto")].AsString());
    EdDscCentroCusto->setText(t[QStringLiteral("Descricao")].AsString());
}

// Same check against the bank accounts' BancoNome, with EdBancoNome as the name that Filtro
// requires.
void TFrmRelat_Financeiro::EdCodCtaBancoExit() {
    common::BuscaCodigoEdit(sessao_, sessao_.Financeiro().TbCtaBanco, QStringLiteral("BancoNome"), QString(),
                            EdCodCtaBanco->text().trimmed(), EdCodCtaBanco, EdBancoNome, false);
}

// Only search result 1 copies the current bank account row's CodCtaInt and name.
void TFrmRelat_Financeiro::BtnBuscaBancoClick() {
    db::Table& t = sessao_.Financeiro().TbCtaBanco;
    if (common::PesquisaTabela(sessao_, t, 0, u("Contas Bancárias"), QStringLiteral("BancoNome"),
                               QStringLiteral("CodCtaInt")) != 1)
        return;
    EdCodCtaBanco->setText(t[QStringLiteral("CodCtaInt")].AsString());
    EdBancoNome->setText(t[QStringLiteral("BancoNome")].AsString());
}

// Dates count only when both edits hold digits. A DateError from ValidaData is reported through
// MsgAbortaUsuario, and an initial date after the final one is refused with focus on the initial
// date.
FiltroTitulos TFrmRelat_Financeiro::Filtro() {
    const common::Mensagens& msg = sessao_.Msg();
    FiltroTitulos f;
    if (!common::SoNumeros(MaskEdDtaIni->text()).isEmpty() && !common::SoNumeros(MaskEdDtaFin->text()).isEmpty()) {
        try {
            f.inicial = common::ValidaData(MaskEdDtaIni->text());
            f.final = common::ValidaData(MaskEdDtaFin->text());
        } catch (const common::DateError& e) {
            msg.MsgAbortaUsuario(QString::fromStdString(e.what()));
        }
        if (f.inicial > f.final) {
            MaskEdDtaIni->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
        }
        // Late titles count only with a date range and with the box both enabled and checked, so a
        // check left on under report 2 is ignored.
        f.atrasados = CheckBAtrasado->isEnabled() && CheckBAtrasado->isChecked();
    }
    // Each filter counts only when complete: a code with the name it found.
    if (!EdCodCliFor->text().trimmed().isEmpty() && !EdNomeCliFor->text().trimmed().isEmpty())
        f.fornecedor = codigoRelat(EdCodCliFor->text());
    // Group and subaccount count only when the typed code matched a combo row; a code that was
    // typed but not found is dropped.
    const QString grupo = common::SoNumeros(MaskEdCodContaGrupo->text());
    if (!grupo.isEmpty() && DBLookupCBContaGrupo->currentIndex() >= 0)
        f.grupo = grupo;
    const QString sub = common::SoNumeros(MaskEdCodContaSub->text());
    if (!sub.isEmpty() && DBLookupCBContaSub->currentIndex() >= 0)
        f.subconta = sub;
    if (!EdCodCentroCusto->text().trimmed().isEmpty() && !EdDscCentroCusto->text().trimmed().isEmpty())
        f.centroCusto = codigoRelat(EdCodCentroCusto->text());
    if (!EdCodCtaBanco->text().trimmed().isEmpty() && !EdBancoNome->text().trimmed().isEmpty())
        f.contaBancaria = codigoRelat(EdCodCtaBanco->text());
    // The grouping is sent as its combo index, where 0 means none.
    f.agrupado = ComboBAgrupado->currentIndex();
    return f;
}

// Filtro runs before the report check, so its date messages appear whichever report is chosen.
void TFrmRelat_Financeiro::BtnVisualizarClick() {
    const FiltroTitulos f = Filtro();
    // Only the payables list is made; the other choices print nothing.
    if (Relatorio() != 0)
        return;
    // The report form is built inside the callback from the filter already taken, with
    // Destino::Visualizar as the target.
    common::ExecutaRelatorio(sessao_, impressao_, common::Destino::Visualizar,
                             [&]() -> std::unique_ptr<common::FormRelatorio> {
                                 return std::make_unique<TQRListFrmTitulos>(sessao_, f);
                             });
}

}  // namespace finance

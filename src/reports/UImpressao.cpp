/*
 * A dialog that picks a listing or label report from EntradasImpressao(), shows only the filter
 * controls the chosen entry names, and runs it for preview or print. Code edits look up their
 * descriptions in session tables when left or on Enter. Search buttons browse those same tables,
 * sometimes under a temporary filter that FiltroDaBusca puts back. Labels, combo lists and the
 * table behind a code change with the chosen report, so ComboBEscolhaChange resets them. A run
 * either calls the entry's own executa, or checks the filters through painel_, collects them in
 * Valores() and hands the entry's faz to Executa. The session's TbForneced and TbPrestadoras are
 * closed and unfiltered on FormClose.
 */
#include "reports/UImpressao.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/ControlesBusca.h"
#include "common/DateHelpers.h"
#include "common/EngineHelpers.h"
#include "common/ErroInterno.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DropDownList.h"
#include "platform/ui/MaskEdit.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/EntradasImpressao.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/regras/ConsultasEmpresas.h"
#include "platform/os/SwallowedError.h"

namespace reports {

namespace {

using common::u;

// The message every failed code lookup in this form passes to focaETrava.
const QString NaoEncontrato = QStringLiteral("código não encontrato. Favor digitar novamente!");
const QString TextoCNAE = QStringLiteral("C.N.A.E - Código Nacional de Atividade Econômica");
// Ids of the three radio buttons; montaControles gives each button the id of its place in the
// options list.
constexpr int RadioLaboratorio = 0;
constexpr int RadioCredenciada = 1;
constexpr int RadioTodos = 2;

// Each item literal goes through u. The tooltip is set to an empty string.
common::ComboOrdem* combo(QWidget* pai, const char* nome, std::initializer_list<const char*> itens) {
    auto* c = new common::ComboOrdem(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(QString());
    for (const char* item : itens)
        c->addItem(u(item));
    return c;
}

// Refills a combo and selects `escolhido`. This is used where the chosen report changes what a
// combo means, so an old index does not carry over into the new list.
void refaz(QComboBox* c, std::initializer_list<const char*> itens, int escolhido) {
    c->clear();
    for (const char* item : itens)
        c->addItem(u(item));
    c->setCurrentIndex(escolhido);
}

// A read-only edit also takes no focus, so Tab skips the description boxes beside the code edits.
QLineEdit* edit(QWidget* pai, const char* nome, bool somenteLeitura = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (somenteLeitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A search filter lives for one search: the table gets back the filter it had, whatever ends the search,
// so no later lookup or browse sees fewer rows than its own filter says.
class FiltroDaBusca {
public:
    // The previous filter text and flag are saved before anything changes. The table is opened
    // when closed, then filtered.
    FiltroDaBusca(db::Table& tabela, const QString& filtro)
        : tabela_(tabela), anterior_(tabela.Filter()), filtrada_(tabela.Filtered()) {
        if (!tabela_.Active())
            tabela_.Open();
        tabela_.SetFilter(filtro);
        tabela_.SetFiltered(true);
    }
    // Filtering is switched off while the old text goes back, and only then is the saved flag
    // restored.
    ~FiltroDaBusca() {
        try {
            tabela_.SetFiltered(false);
            tabela_.SetFilter(anterior_);
            tabela_.SetFiltered(filtrada_);
        } catch (...) {
            // Reopening under the old filter failed: leave the table closed rather than filtered.
            os::logSwallowed("restoring the report chooser's search filter");
            tabela_.Close();
        }
    }
    FiltroDaBusca(const FiltroDaBusca&) = delete;
    FiltroDaBusca& operator=(const FiltroDaBusca&) = delete;

private:
    // Held by reference, so the table has to outlive the guard.
    db::Table& tabela_;
    QString anterior_;
    bool filtrada_;
};

// Opens a table only when it is closed, so an open table keeps its current row and filter.
void abre(db::Table& t) {
    if (!t.Active())
        t.Open();
}

}  // namespace

// By default, Executa hands a report factory to common::ExecutaRelatorio together with this form's
// session and printing object.
TFrmImpressao::TFrmImpressao(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : ui::Form(context, QStringLiteral("FrmImpressao")), sessao_(sessao), impressao_(impressao), painel_(sessao) {
    Executa = [this](common::Destino destino, const CriaRelatorio& cria) {
        common::ExecutaRelatorio(sessao_, impressao_, destino, cria);
    };
}

TFrmImpressao::~TFrmImpressao() = default;

// The index into EntradasImpressao() and the value compared against the item constants
// (CustosPPRA, Etiquetas, ContasReceber…). The constants must therefore follow the list's order.
int TFrmImpressao::Escolha() const { return ComboBEscolha->currentIndex(); }

// montaControles must run before the connections, since they need the widgets. The combos use
// activated, which Qt emits only on a user's choice, so the setCurrentIndex calls in
// montaControles and refaz do not fire the handlers.
void TFrmImpressao::FormCreate() {
    SetCaption(QStringLiteral("Vesk - Listagens e Etiquetas"));
    SetBorderStyle(BorderStyle::Dialog);
    montaControles();

    on(ComboBEscolha, &QComboBox::activated, &TFrmImpressao::ComboBEscolhaChange);
    on(ComboBCNAE, &QComboBox::activated, &TFrmImpressao::ComboBCNAEChange);
    on(RadioGExameCustoItens, &QButtonGroup::idClicked, &TFrmImpressao::RadioGExameCustoClick);
    on(EdCodPrestadora, &QLineEdit::editingFinished, &TFrmImpressao::EdCodPrestadoraExit);
    on(EdCodContaInt, &QLineEdit::editingFinished, &TFrmImpressao::EdCodContaIntExit);
    on(MaskEdCodCNAE, &QLineEdit::editingFinished, &TFrmImpressao::MaskEdCodCNAEExit);
    on(EdCodCli, &QLineEdit::editingFinished, &TFrmImpressao::EdCodCliExit);
    on(BtnBuscaPrestadora, &QPushButton::clicked, &TFrmImpressao::BtnBuscaPrestadoraClick);
    on(BtnBuscaCNAE, &QPushButton::clicked, &TFrmImpressao::BtnBuscaCNAEClick);
    on(BtnBuscaConta, &QPushButton::clicked, &TFrmImpressao::BtnBuscaContaClick);
    on(BtnBuscaEmpresa, &QPushButton::clicked, &TFrmImpressao::BtnBuscaEmpresaClick);
    for (QPushButton* b : {BtnCalendIni, BtnCalendFin})
        on(b, &QPushButton::clicked, [this, b] { BtnCalendClick(b); });
    for (QPushButton* b : {BtnVisualizar, BtnImprimir})
        on(b, &QPushButton::clicked, [this, b] { BtnVisualizarClick(b); });
    on(BtnOk, &QPushButton::clicked, [this] { Close(); });

    // Enter leaves a code edit (running its lookup) and comes back to it; the code edits take digits only.
    for (QLineEdit* e : {EdCodPrestadora, EdCodContaInt, EdCodCli, static_cast<QLineEdit*>(MaskEdCodCNAE)})
        e->installEventFilter(this);
}

// Builds a four-column grid: label, code, description and search button, with column 2 stretching.
// Every filter control is created once. painel_ then shows or hides the groups registered at the
// end, according to the chosen entry.
void TFrmImpressao::montaControles() {
    auto* raiz = new QVBoxLayout(this);
    // The window fits what the chosen item shows.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    auto* g = new QGridLayout;
    g->setColumnStretch(2, 1);
    g->setColumnMinimumWidth(2, 300);
    raiz->addLayout(g);
    int linha = 0;

    g->addWidget(rotulo(this, "Label1", u("Selecione o relatório")), linha, 0);
    // Items are added in EntradasImpressao() order, so the combo index and the list index always
    // match.
    ComboBEscolha = combo(this, "ComboBEscolha", {});
    for (const EntradaImpressao& e : EntradasImpressao())
        ComboBEscolha->addItem(e.titulo);
    ui::dropListBelow(ComboBEscolha);
    g->addWidget(ComboBEscolha, linha++, 1, 1, 3);

    g->addWidget(rotulo(this, "Label2", QStringLiteral("Contrato")), linha, 0);
    ComboBContrato = combo(this, "ComboBContrato", {"Com contrato", "Cancelada", "Atend. Avulso", "Bloqueada", "Todos"});
    g->addWidget(ComboBContrato, linha++, 1, 1, 2, Qt::AlignLeft);

    g->addWidget(rotulo(this, "Label3", QStringLiteral("Prestadora")), linha, 0);
    EdCodPrestadora = edit(this, "EdCodPrestadora");
    EdDscPrestadora = edit(this, "EdDscPrestadora", true);
    BtnBuscaPrestadora = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBuscaPrestadora"), this);
    g->addWidget(EdCodPrestadora, linha, 1);
    g->addWidget(EdDscPrestadora, linha, 2);
    g->addWidget(BtnBuscaPrestadora, linha++, 3);

    ComboBCNAE = combo(this, "ComboBCNAE", {"C.N.A.E", "Grau de Risco"});
    g->addWidget(ComboBCNAE, linha, 0);
    LbCNAE = rotulo(this, "LbCNAE", TextoCNAE);
    g->addWidget(LbCNAE, linha++, 1, 1, 3);
    // The mask takes five digits for a CNAE code. Max length 6 is those five digits plus the dash.
    MaskEdCodCNAE = new ui::MaskEdit(QStringLiteral("9999-9;0; "), this);
    MaskEdCodCNAE->setObjectName(QStringLiteral("MaskEdCodCNAE"));
    MaskEdCodCNAE->setMaxLength(6);
    EdDscCNAE = edit(this, "EdDscCNAE", true);
    BtnBuscaCNAE = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBuscaCNAE"), this);
    g->addWidget(MaskEdCodCNAE, linha, 1);
    g->addWidget(EdDscCNAE, linha, 2);
    g->addWidget(BtnBuscaCNAE, linha++, 3);

    LbCtaBanco = rotulo(this, "LbCtaBanco", u("Conta Bancária"));
    EdCodContaInt = edit(this, "EdCodContaInt");
    EdDscConta = edit(this, "EdDscConta", true);
    BtnBuscaConta = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBuscaConta"), this);
    g->addWidget(LbCtaBanco, linha, 0);
    g->addWidget(EdCodContaInt, linha, 1);
    g->addWidget(EdDscConta, linha, 2);
    g->addWidget(BtnBuscaConta, linha++, 3);

    g->addWidget(rotulo(this, "Label4", QStringLiteral("Por ordem de")), linha, 0);
    ComboBOrdem = combo(this, "ComboBOrdem", {"Código", "Empresa"});
    g->addWidget(ComboBOrdem, linha++, 1, 1, 2, Qt::AlignLeft);

    LbNroDocto = rotulo(this, "LbNroDocto", QStringLiteral("Nro. C.N.P.J"));
    // A CNPJ has 2+3+3+4+2 = 14 digits; the four punctuation marks bring the length to 18.
    // Valores() keeps only the digits.
    MaskEdNroDocto = new ui::MaskEdit(QStringLiteral("99.999.999/9999-99;0; "), this);
    MaskEdNroDocto->setObjectName(QStringLiteral("MaskEdNroDocto"));
    MaskEdNroDocto->setMaxLength(18);
    g->addWidget(LbNroDocto, linha, 0);
    g->addWidget(MaskEdNroDocto, linha++, 1, 1, 2, Qt::AlignLeft);

    // Its caption changes with the report: "Etiqueta Individual" for Etiquetas, "Agrupar p/ Banco"
    // for ContasReceber and Movimento, otherwise "Inclui atrasados".
    CheckBox1 = new QCheckBox(u("Inclui atrasados"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    g->addWidget(CheckBox1, linha++, 1, 1, 3);

    LbSituacao = rotulo(this, "LbSituacao", u("Situação do Título"));
    ComboBSituacao = combo(this, "ComboBSituacao", {"Em carteira", "Cobrança bancária", "Em cartório", "Todos"});
    g->addWidget(LbSituacao, linha, 0);
    g->addWidget(ComboBSituacao, linha++, 1, 1, 2, Qt::AlignLeft);

    // The date range sits in one frame, so painel_ can show or hide it as a single FiltroPeriodo
    // group.
    PanelPeriodo = new QFrame(this);
    PanelPeriodo->setObjectName(QStringLiteral("PanelPeriodo"));
    PanelPeriodo->setFrameShape(QFrame::StyledPanel);
    auto* periodo = new QHBoxLayout(PanelPeriodo);
    MaskEdDtaIni = new ui::DateEdit(PanelPeriodo);
    MaskEdDtaIni->setObjectName(QStringLiteral("MaskEdDtaIni"));
    MaskEdDtaFin = new ui::DateEdit(PanelPeriodo);
    MaskEdDtaFin->setObjectName(QStringLiteral("MaskEdDtaFin"));
    BtnCalendIni = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnCalendIni"), PanelPeriodo);
    BtnCalendFin = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnCalendFin"), PanelPeriodo);
    periodo->addWidget(rotulo(PanelPeriodo, "Label5", QStringLiteral("Data inicial")));
    periodo->addWidget(MaskEdDtaIni);
    periodo->addWidget(BtnCalendIni);
    periodo->addSpacing(12);
    periodo->addWidget(rotulo(PanelPeriodo, "Label6", QStringLiteral("Data final")));
    periodo->addWidget(MaskEdDtaFin);
    periodo->addWidget(BtnCalendFin);
    periodo->addStretch(1);
    g->addWidget(PanelPeriodo, linha++, 0, 1, 4);

    PanelGeral = new QGroupBox(QStringLiteral("Vencimento do"), this);
    PanelGeral->setObjectName(QStringLiteral("PanelGeral"));
    auto* geral = new QHBoxLayout(PanelGeral);
    // Restricted to its list like every other combo: a typed text named no due date and broke the report.
    ComboBGeral = combo(PanelGeral, "ComboBGeral", {"PPRA", "PCMSO", "Periódico", "Cronograma"});
    geral->addWidget(ComboBGeral);
    geral->addStretch(1);
    g->addWidget(PanelGeral, linha++, 0, 1, 4);

    LbCodCli = rotulo(this, "LbCodCli", QStringLiteral("Empresa"));
    EdCodCli = edit(this, "EdCodCli");
    EdDscEmpresa = edit(this, "EdDscEmpresa", true);
    BtnBuscaEmpresa = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBuscaEmpresa"), this);
    g->addWidget(LbCodCli, linha, 0);
    g->addWidget(EdCodCli, linha, 1);
    g->addWidget(EdDscEmpresa, linha, 2);
    g->addWidget(BtnBuscaEmpresa, linha++, 3);

    RadioGExameCusto = new QGroupBox(QStringLiteral("Filtrando"), this);
    RadioGExameCusto->setObjectName(QStringLiteral("RadioGExameCusto"));
    auto* radios = new QHBoxLayout(RadioGExameCusto);
    RadioGExameCustoItens = new QButtonGroup(this);
    const char* const opcoes[] = {"Laboratório", "Credenciada", "Todos"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(u(opcoes[i]), RadioGExameCusto);
        r->setObjectName(QStringLiteral("RadioGExameCusto%1").arg(i));
        RadioGExameCustoItens->addButton(r, i);
        radios->addWidget(r);
    }
    RadioGExameCustoItens->button(RadioTodos)->setChecked(true);
    g->addWidget(RadioGExameCusto, linha++, 0, 1, 4);

    for (QLineEdit* e : {EdCodPrestadora, EdCodContaInt, EdCodCli})
        e->setMaximumWidth(80);
    MaskEdCodCNAE->setMaximumWidth(80);

    auto* botoes = new QHBoxLayout;
    BtnVisualizar = ui::namedButton(QStringLiteral("&Visualizar"), QStringLiteral("BtnVisualizar"), this);
    BtnImprimir = ui::namedButton(QStringLiteral("&Imprimir"), QStringLiteral("BtnImprimir"), this);
    BtnOk = ui::namedButton(QStringLiteral("&Fechar"), QStringLiteral("BtnOk"), this);
    botoes->addStretch(1);
    botoes->addWidget(BtnVisualizar);
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnOk);
    raiz->addLayout(botoes);

    // Registers which widgets belong to each filter flag. Mostra later takes an entry's filtros
    // and shows or hides these groups. Rows not registered here (Contrato, Prestadora, CNAE,
    // account, order) are not handled by painel_.
    painel_.Filtro(FiltroNroDocto, {LbNroDocto, MaskEdNroDocto});
    painel_.Filtro(FiltroPeriodo, {PanelPeriodo});
    painel_.Filtro(FiltroVencimentoDo, {PanelGeral});
    painel_.Filtro(FiltroOpcao, {CheckBox1});
    painel_.Filtro(FiltroCodigo, {LbCodCli, EdCodCli, EdDscEmpresa, BtnBuscaEmpresa});
    painel_.Filtro(FiltroExameCusto, {RadioGExameCusto});
    painel_.Filtro(FiltroSituacao, {LbSituacao, ComboBSituacao});
    // The panel gets the two date edits so that VerificaPeriodo can check the range.
    painel_.Datas(MaskEdDtaIni, MaskEdDtaFin);

    // The first layout is item 0's, set without running the change handlers.
    ComboBSituacao->setCurrentIndex(3);
    painel_.Mostra(EntradasImpressao().front().filtros);
}

// Focus goes to the report combo. The frame geometry, title bar included, is centred on the
// screen's available area.
void TFrmImpressao::FormShow() {
    ComboBEscolha->setFocus();
    if (const QScreen* tela = screen()) {
        QRect moldura = frameGeometry();
        moldura.moveCenter(tela->availableGeometry().center());
        move(moldura.topLeft());
    }
}

// ---- choosing -----------------------------------------------------------------------------------------

void TFrmImpressao::ComboBEscolhaChange() {
    // The edits are cleared because the same code edits look up different tables per report.
    // Mostra runs before the CustoExames branch, so the hiding done by RadioGExameCustoClick
    // overrides whatever Mostra showed.
    const int i = Escolha();
    LbCtaBanco->setText(i == CustosPPRA ? QStringLiteral("Engenharia") : u("Conta Bancária"));
    EdCodCli->clear();
    EdDscEmpresa->clear();
    EdCodContaInt->clear();
    EdDscConta->clear();

    const EntradaImpressao& e = EntradasImpressao().at(i);
    painel_.Mostra(e.filtros);

    // For ContasReceber and Movimento, the caption set here is replaced a few lines below by
    // "Agrupar p/ Banco".
    CheckBox1->setText(i == Etiquetas ? QStringLiteral("Etiqueta Individual") : QStringLiteral("Inclui atrasados"));
    if (i == CustoExames)
        RadioGExameCustoClick();
    else
        LbCodCli->setText(i == VencLaudos || i == LaudosNaoRealizados ? u("Laudo / Serviços") : QStringLiteral("Empresa"));

    // The order combo is refilled on every change, and its index goes back to 0.
    if (i == ContasReceber || i == Movimento) {
        refaz(ComboBOrdem, {"Data", "Empresa"}, 0);
        CheckBox1->setText(QStringLiteral("Agrupar p/ Banco"));
    } else {
        refaz(ComboBOrdem, {"Código", "Empresa"}, 0);
    }

    // Only these two reports refill the situation combo. The others leave it as it was last
    // filled.
    if (i == ContasReceber) {
        LbSituacao->setText(u("Situação do Título"));
        refaz(ComboBSituacao, {"Em carteira", "Cobrança bancária", "Em cartório", "Todos"}, 3);
    } else if (i == Notas) {
        LbSituacao->setText(QStringLiteral("Notas Fiscais"));
        refaz(ComboBSituacao, {"Normal", "Canceladas", "Todos"}, 0);
    }
}

// Index 1 is risk grade, which is typed without a lookup, so the description and search button are
// hidden. The code is cleared in both directions, since a CNAE code and a grade are not
// interchangeable.
void TFrmImpressao::ComboBCNAEChange() {
    const bool cnae = ComboBCNAE->currentIndex() == 0;
    LbCNAE->setText(cnae ? TextoCNAE : QStringLiteral("Grau de Risco"));
    EdDscCNAE->setVisible(cnae);
    BtnBuscaCNAE->setVisible(cnae);
    MaskEdCodCNAE->SetText(QString());
    EdDscCNAE->clear();
}

void TFrmImpressao::RadioGExameCustoClick() {
    const int r = RadioGExameCustoItens->checkedId();
    const bool visivel = r != RadioTodos;
    for (QWidget* w : std::initializer_list<QWidget*>{LbCodCli, EdCodCli, EdDscEmpresa, BtnBuscaEmpresa})
        w->setVisible(visivel);
    LbCodCli->setText(r == RadioLaboratorio ? u("Laboratório") : QStringLiteral("Credenciada"));
}

// ---- lookups ------------------------------------------------------------------------------------------

void TFrmImpressao::focaETrava(QWidget* edit, const QString& mensagem) {
    // Focus is set before the message, so the edit in question is focused when the message shows.
    edit->setFocus();
    sessao_.Msg().MsgAbortaUsuario(mensagem);
}

// Empty text gives nullopt, meaning no filter. Text is trimmed before parsing, so " 42 " gives 42,
// while "12a" fails toInt and goes to focaETrava with the not-found message.
std::optional<int> TFrmImpressao::codigo(QLineEdit* edit) {
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok)
        focaETrava(edit, NaoEncontrato);
    return valor;
}

void TFrmImpressao::EdCodPrestadoraExit() {
    common::BuscaCodigoEdit(sessao_, sessao_.TbPrestadorasAux, QStringLiteral("Nome"), QString(),
                            EdCodPrestadora->text().trimmed(), EdCodPrestadora, EdDscPrestadora, false);
}

// An empty code just clears the description. For CustosPPRA the code names an engineering firm in
// TbForneced; for every other report it names a bank account in TbCtaBanco.
void TFrmImpressao::EdCodContaIntExit() {
    const QString texto = EdCodContaInt->text().trimmed();
    if (texto.isEmpty()) {
        EdDscConta->clear();
        return;
    }
    if (Escolha() == CustosPPRA)
        common::BuscaCodigoEdit(sessao_, sessao_.Cadastros().TbForneced, QStringLiteral("Nome"), QString(), texto, EdCodContaInt,
                                EdDscConta, false);
    else
        common::BuscaCodigoEdit(sessao_, sessao_.Financeiro().TbCtaBanco, QStringLiteral("BancoNome"), QString(), texto,
                                EdCodContaInt, EdDscConta, false);
}

// In risk-grade mode there is nothing to look up. The typed text is located as-is in CodCNAE,
// opening TbCNAE first if needed.
void TFrmImpressao::MaskEdCodCNAEExit() {
    if (ComboBCNAE->currentIndex() != 0)
        return;
    const QString texto = MaskEdCodCNAE->Text().trimmed();
    if (texto.isEmpty()) {
        EdDscCNAE->clear();
        return;
    }
    db::Table& cnae = sessao_.Catalogos().TbCNAE;
    abre(cnae);
    if (!cnae.Locate(QStringLiteral("CodCNAE"), {texto})) {
        EdDscCNAE->clear();
        focaETrava(MaskEdCodCNAE, NaoEncontrato);
    }
    EdDscCNAE->setText(cnae[QStringLiteral("Descricao")].AsString());
}

// The table follows the report and the radio choice. Laboratories in Forneced need Labor = '0',
// providers need Credenciada = '0', and services need TipoCadastro <> '0' and CodExame < -30.
// These are the same conditions BtnBuscaEmpresaClick filters its searches by, so typed and
// searched codes accept the same rows.
void TFrmImpressao::EdCodCliExit() {
    const QString texto = EdCodCli->text().trimmed();
    if (texto.isEmpty()) {
        EdDscEmpresa->clear();
        return;
    }
    const int i = Escolha();
    if (i == CustoExames) {
        if (RadioGExameCustoItens->checkedId() == RadioLaboratorio)
            common::BuscaCodigoSQL(sessao_, sessao_.Cadastros().TbForneced,
                                   QStringLiteral("select * from Forneced where Labor = '0' and CodFor = :CODIGO"), texto,
                                   QStringLiteral("Nome"), nullptr, EdCodCli, EdDscEmpresa);
        else
            common::BuscaCodigoSQL(
                sessao_, sessao_.TbPrestadoras,
                QStringLiteral("select * from Prestado where Credenciada = '0' and CodPrestadora = :CODIGO"), texto,
                QStringLiteral("Nome"), nullptr, EdCodCli, EdDscEmpresa);
        return;
    }
    if (i == VencLaudos || i == LaudosNaoRealizados) {
        common::BuscaCodigoSQL(
            sessao_, sessao_.Catalogos().TbExames,
            QStringLiteral("select * from Exames where TipoCadastro <> '0' and CodExame < -30 and CodExame = :CODIGO"),
            texto, QStringLiteral("Descricao"), nullptr, EdCodCli, EdDscEmpresa);
        return;
    }
    // Receivables and movement: the main window's current company moves to the one typed.
    const std::optional<int> cod = codigo(EdCodCli);
    // Locate moves TbClientes's current row, which is the row the checks below read from.
    db::Table& clientes = sessao_.Cadastros().TbClientes;
    abre(clientes);
    if (!clientes.Locate(QStringLiteral("CodCli"), {*cod}))
        focaETrava(EdCodCli, NaoEncontrato);
    // With a provider code filled in, the company's CodPrestadora must match it. For example,
    // provider 3 with a company of provider 5 clears both edits and names that company in the
    // message.
    const std::optional<int> prestadora = codigo(EdCodPrestadora);
    if (prestadora && clientes[QStringLiteral("CodPrestadora")].AsInteger() != *prestadora) {
        const QString nome = clientes[QStringLiteral("Nome")].AsString();
        EdCodCli->clear();
        EdDscEmpresa->clear();
        focaETrava(EdCodCli, QStringLiteral("informamos que a Empresa \"") + nome +
                                 u("\" não pertence a Prestadora Selecionada. Favor verificar !"));
    }
    EdDscEmpresa->setText(clientes[QStringLiteral("Nome")].AsString());
}

// ---- searches -----------------------------------------------------------------------------------------

void TFrmImpressao::BtnBuscaPrestadoraClick() {
    // The edits are filled only when PesquisaTabela returns 1; any other result leaves them as
    // they were.
    EdCodPrestadora->setFocus();
    db::Table& t = sessao_.TbPrestadoras;
    abre(t);
    if (common::PesquisaTabela(sessao_, t, 0, QStringLiteral("Prestadora"), QStringLiteral("Nome"),
                               QStringLiteral("CodPrestadora")) != 1)
        return;
    EdCodPrestadora->setText(t[QStringLiteral("CodPrestadora")].AsString());
    EdDscPrestadora->setText(t[QStringLiteral("Nome")].AsString());
}

void TFrmImpressao::BtnBuscaCNAEClick() {
    MaskEdCodCNAE->setFocus();
    db::Table& t = sessao_.Catalogos().TbCNAE;
    abre(t);
    if (common::PesquisaTabela(sessao_, t, 0, QStringLiteral("C.N.A.E"), QStringLiteral("Descricao"),
                               QStringLiteral("CodCNAE")) != 1)
        return;
    MaskEdCodCNAE->SetText(t[QStringLiteral("CodCNAE")].AsString());
    EdDscCNAE->setText(t[QStringLiteral("Descricao")].AsString());
}

void TFrmImpressao::BtnBuscaContaClick() {
    EdCodContaInt->setFocus();
    if (Escolha() == CustosPPRA) {
        db::Table& t = sessao_.Cadastros().TbForneced;
        QString cod, nome;
        {
            // The guard's block also covers the early return, so the Eng = '0' filter is put back
            // however the search ends. Code and name are read inside the block, while the chosen
            // row is still current under that filter.
            FiltroDaBusca filtro(t, QStringLiteral("Eng = '0'"));
            if (common::PesquisaTabela(sessao_, t, 0, QStringLiteral("Engenharias"), QStringLiteral("Nome"),
                                       QStringLiteral("CodFor")) != 1)
                return;
            cod = t[QStringLiteral("CodFor")].AsString();
            nome = t[QStringLiteral("Nome")].AsString();
        }
        EdCodContaInt->setText(cod);
        EdDscConta->setText(nome);
        return;
    }
    db::Table& t = sessao_.Financeiro().TbCtaBanco;
    abre(t);
    if (common::PesquisaTabela(sessao_, t, 0, u("Conta Bancária"), QStringLiteral("BancoNome"),
                               QStringLiteral("CodCtaInt")) != 1)
        return;
    EdCodContaInt->setText(t[QStringLiteral("CodCtaInt")].AsString());
    EdDscConta->setText(t[QStringLiteral("BancoNome")].AsString());
}

// Busca collects the table, filter, title, key and description field for each case. The client
// search has no filter. The laboratory search passes its own entrada to PesquisaTabela.
void TFrmImpressao::BtnBuscaEmpresaClick() {
    EdCodCli->setFocus();
    const int i = Escolha();
    struct Busca {
        db::Table* tabela;
        QString filtro, titulo, chave, descricao;
        int entrada = 0;
    } b;
    if (i == CustoExames && RadioGExameCustoItens->checkedId() == RadioLaboratorio)
        b = {&sessao_.Cadastros().TbForneced, QStringLiteral("Labor = '0'"), u("Laboratório"), QStringLiteral("CodFor"),
             QStringLiteral("Nome"), 17};
    else if (i == CustoExames)
        b = {&sessao_.TbPrestadoras, QStringLiteral("Credenciada = '0'"), QStringLiteral("Prestadora"),
             QStringLiteral("CodPrestadora"), QStringLiteral("Nome")};
    else if (i == VencLaudos || i == LaudosNaoRealizados)
        b = {&sessao_.Catalogos().TbExames, QStringLiteral("TipoCadastro <> '0' and CodExame < -30"), u("Laudos e Serviços"),
             QStringLiteral("CodExame"), QStringLiteral("Descricao")};
    else
        b = {&sessao_.Cadastros().TbClientes, QString(), QStringLiteral("Empresa"), QStringLiteral("CodCli"), QStringLiteral("Nome")};

    QString cod, descricao;
    {
        // A guard is only built when there is a filter, so the unfiltered client table is left
        // untouched. abre runs afterwards and finds the table already open when the guard opened
        // it.
        std::optional<FiltroDaBusca> filtro;
        if (!b.filtro.isEmpty())
            filtro.emplace(*b.tabela, b.filtro);
        abre(*b.tabela);
        if (common::PesquisaTabela(sessao_, *b.tabela, b.entrada, b.titulo, b.descricao, b.chave) != 1)
            return;
        cod = (*b.tabela)[b.chave].AsString();
        descricao = (*b.tabela)[b.descricao].AsString();
    }
    EdCodCli->setText(cod);
    EdDscEmpresa->setText(descricao);
    // A company chosen here still has to belong to the provider filled in.
    if (i == ContasReceber || i == Movimento)
        EdCodCliExit();
}

// Each empty date edit is first set to today's date from the session clock, and each filled one is
// checked with ValidaData. The picker then opens on the button's own edit, with " Inicial" or "
// Final" appended to its title, and its result replaces that edit's text.
void TFrmImpressao::BtnCalendClick(QAbstractButton* sender) {
    const QDate hoje = sessao_.Relogio().today();
    for (ui::DateEdit* e : {MaskEdDtaIni, MaskEdDtaFin}) {
        if (e->Empty())
            e->SetDate(hoje);
        else
            common::ValidaData(e->text());
    }
    ui::DateEdit* alvo = sender == BtnCalendIni ? MaskEdDtaIni : MaskEdDtaFin;
    const QString sufixo = sender == BtnCalendIni ? QStringLiteral(" Inicial") : QStringLiteral(" Final");
    alvo->setText(common::PedeData(context(), sessao_.Relogio(), alvo->text(), sufixo));
}

// ---- the reports --------------------------------------------------------------------------------------

void TFrmImpressao::ValidaPeriodo(bool obrigatorio) { painel_.VerificaPeriodo(obrigatorio); }

// Codes go through codigo, so an empty edit gives nullopt and non-numeric text reaches focaETrava.
// A date is stored only when its edit is filled. NroDocto keeps only the digits, so
// "11.222.333/0001-44" becomes "11222333000144".
ValoresImpressao TFrmImpressao::Valores() {
    ValoresImpressao v;
    v.Item = Escolha();
    v.CodPrestadora = codigo(EdCodPrestadora);
    v.CodContaInt = codigo(EdCodContaInt);
    v.CodCli = codigo(EdCodCli);
    v.Contrato = ComboBContrato->currentIndex();
    v.Geral = ComboBGeral->currentIndex();
    v.CheckBox1 = CheckBox1->isChecked();
    v.Situacao = ComboBSituacao->currentIndex();
    v.Ordem = ComboBOrdem->currentIndex();
    v.GrauRisco = ComboBCNAE->currentIndex() == 1;
    v.CodCNAE = MaskEdCodCNAE->Text().trimmed();
    v.NroDocto = common::SoNumeros(MaskEdNroDocto->Text());
    v.DscConta = EdDscConta->text();
    v.ExameCusto = RadioGExameCustoItens->checkedId();
    // Each tuple pairs a date edit with pointers to the text and date fields it fills in v.
    for (auto [edit, texto, data] : {std::tuple{MaskEdDtaIni, &v.TextoDtaIni, &v.DtaIni},
                                     std::tuple{MaskEdDtaFin, &v.TextoDtaFin, &v.DtaFin}}) {
        if (edit->Empty())
            continue;
        *texto = edit->text();
        *data = common::ValidaData(edit->text());
    }
    return v;
}

void TFrmImpressao::BtnVisualizarClick(QAbstractButton* sender) {
    // Moving focus off a code edit makes Qt emit its editingFinished, so the pending lookup runs
    // before the report. An entry with its own executa skips Confere and Valores entirely.
    ComboBEscolha->setFocus();
    const common::Destino destino = sender == BtnImprimir ? common::Destino::Imprimir : common::Destino::Visualizar;
    const EntradaImpressao& e = EntradasImpressao().at(Escolha());
    if (e.executa) {
        e.executa(*this, destino);
        return;
    }
    // painel_ checks the entry's filters before Valores() reads them. An entry with neither
    // executa nor faz is reported through ErroInterno.
    painel_.Confere(e, *this);
    const ValoresImpressao v = Valores();
    if (!e.faz) {
        common::ErroInterno(sessao_, QStringLiteral("a escolha \"%1\" não tem relatório").arg(e.titulo));
        return;
    }
    Executa(destino, [this, &v, &e] { return e.faz(sessao_, v); });
}

// Only checks that the engineering code edit has text; it does not check whether its lookup found
// a firm.
void TFrmImpressao::ConfereEngenharia() {
    if (EdCodContaInt->text().trimmed().isEmpty())
        focaETrava(EdCodContaInt, u("operação abortada. É necessário informar a Engenharia."));
}

void TFrmImpressao::ImprimeCarteirinhas(common::Destino destino) {
    // The selection outlives program runs under the user's and workstation's name.
    QString tabela = common::NomeTabelaTemporaria(sessao_, QStringLiteral("ct_"));
    // The selection table's name comes from NomeTabelaTemporaria with the "ct_" prefix. Its
    // absence is reported before any report is built.
    if (!sessao_.Banco().tableExists(tabela))
        sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Não existe nenhuma seleção de Carteirinhas.!"));
    Executa(destino, [this, &tabela]() -> std::unique_ptr<common::FormRelatorio> {
        auto f = std::make_unique<TQRLabelFormCarteira>(sessao_);
        ConsultaCarteirinhasSelecao(tabela, f->Query1);
        f->Abre();
        return f;
    });
    // The selection is dropped only when the user agrees, and existence is checked again first.
    if (!sessao_.Msg().PerguntaUsuario(
            u("deseja limpar o Arquivo Temporario  de Carteirinhas para começar uma Nova Seleção?")))
        return;
    if (sessao_.Banco().tableExists(tabela)) {
        // A Table object on DBVesk2008 that exists here only to drop the temporary table.
        db::Table t(&sessao_.DBVesk2008);
        common::ApagaTabelaTemporaria(t, tabela);
    }
}

// These are the tables whose filters this form's searches change. Each is closed and left with no
// filter.
void TFrmImpressao::FormClose() {
    for (db::Table* t : {&sessao_.Cadastros().TbForneced, &sessao_.TbPrestadoras}) {
        t->Close();
        t->SetFiltered(false);
        t->SetFilter(QString());
    }
}

// Non-key events pass through to the base filter. Return and Enter run the watched edit's lookup
// through run and are consumed there, so they do not reach the edit.
bool TFrmImpressao::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return ui::Form::eventFilter(watched, event);
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Leaving runs the lookup; the focus stays to type on.
        if (watched == EdCodPrestadora)
            run([this] { EdCodPrestadoraExit(); });
        else if (watched == EdCodContaInt)
            run([this] { EdCodContaIntExit(); });
        else if (watched == EdCodCli)
            run([this] { EdCodCliExit(); });
        else if (watched == MaskEdCodCNAE)
            run([this] { MaskEdCodCNAEExit(); });
        return true;
    }
    // The CNAE edit is skipped, since its mask governs what it accepts. In the other code edits, a
    // printable key that FiltraTeclaValor turns into null is dropped. One it turns into another
    // character is sent again as a new key event, which passes through this filter once more.
    if (watched != MaskEdCodCNAE && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
        const QChar digitado = tecla->text().at(0);
        const QChar filtrado = common::FiltraTeclaValor(digitado);
        if (filtrado.isNull())
            return true;
        if (filtrado != digitado) {
            QKeyEvent trocado(QEvent::KeyPress, tecla->key(), tecla->modifiers(), QString(filtrado));
            QCoreApplication::sendEvent(watched, &trocado);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace reports

/*
 * Runs the dialog that starts a new exam for the session's current employee and client, and hands
 * the choices to CriaAtendimento as an EscolhaNovoAtendimento. FormShow reads the employee's
 * state, the client's active workplaces and the employee's open sublocations, then enables and
 * fills the controls from it. ComboBTipoExVovezedezirChange and the box handlers switch the
 * workplace list between workplaces, registered positions and open sublocations (lista_), and the
 * sector list between the head office's plan, one workplace's plan and the catalog (modoPosto_).
 * Every list keeps a parallel vector, setores_, funcoes_ or locais_, whose index matches the combo
 * row. BtnOkClick reads that state back, validates it and builds the choice.
 */
#include "care/UNovAtend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "care/ComboSoLista.h"
#include "care/regras/BlocoAtendimento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/LinkLabel.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// Order matters: BtnOkClick sends the row index plus one as the exam type, and demissional() and
// mudancaFuncao() test indexes 1 and 2.
const char* const kTipos[] = {"Admissional", "Demissional", "Mudança de Função", "Periódico", "Retorno ao Trabalho",
                              "Avaliação Médica"};

QComboBox* lista(const QString& nome, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setMinimumWidth(260);
    return c;
}

QCheckBox* caixa(const char* texto, const QString& nome, QWidget* pai) {
    auto* c = new QCheckBox(u(texto), pai);
    c->setObjectName(nome);
    return c;
}

// Empty or non-numeric text gives 0, so an empty origin field counts as code 0 in the comparisons
// in BtnOkClick.
int codigo(const QLineEdit* e) { return e->text().trimmed().toInt(); }

// Several sublocations may stand at one workplace: each is named by its sector and function too.
QString nomeSublocacaoAberta(const SublocacaoAberta& s) {
    return s.nomePosto + QStringLiteral(" - ") + s.dscSetor + QStringLiteral(" - ") + s.dscFuncao;
}

}  // namespace

TFrmNovAtend::TFrmNovAtend(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmNovAtend")), sessao_(sessao) {}

void TFrmNovAtend::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    montaControles();
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(BtnOk, &QPushButton::clicked, &TFrmNovAtend::BtnOkClick);
    on(ComboBTipoExVovezedezir, &QComboBox::activated, &TFrmNovAtend::ComboBTipoExVovezedezirChange);
    // Clicks by the user pass true, which lets the handlers clear or preselect entries; code that
    // calls the same handlers passes false.
    on(CheckBVaiPostoTra2, &QCheckBox::clicked, [this] { CheckBVaiPostoTra2Click(true); });
    on(CheckBTodosLocais, &QCheckBox::clicked, [this] { CheckBTodosLocaisClick(true); });
    on(CheckBVaiPostoTra, &QCheckBox::clicked, &TFrmNovAtend::CheckBVaiPostoTraClick);
    on(CheckBExamePostoTra, &QCheckBox::clicked, &TFrmNovAtend::CheckBExamePostoTraClick);
    on(CheckBoxSublocacaoFin, &QCheckBox::clicked, [this] { CheckBoxSublocacaoFinClick(true); });
    on(CheckBSublocacaoFinT, &QCheckBox::clicked, &TFrmNovAtend::CheckBSublocacaoFinTClick);
    on(BtnDtaFinal, &QPushButton::clicked, &TFrmNovAtend::BtnDtaFinalClick);
    on(DBLookupCBPostoTra, &QComboBox::activated, &TFrmNovAtend::localMudou);
    on(DBLookupCBSetorTra, &QComboBox::activated, &TFrmNovAtend::setorMudou);
    on(DBLookupCBFuncaoST, &QComboBox::activated, &TFrmNovAtend::funcaoMudou);
    on(LbNoSetor, &ui::LinkLabel::clicked, [this] { LbNoCadastroClick(true); });
    on(LbNoFuncao, &ui::LinkLabel::clicked, [this] { LbNoCadastroClick(false); });
}

void TFrmNovAtend::montaControles() {
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    ComboBTipoExVovezedezir = new ComboSoLista(this);
    ComboBTipoExVovezedezir->setObjectName(QStringLiteral("ComboBTipoExVovezedezir"));
    for (const char* t : kTipos)
        ComboBTipoExVovezedezir->addItem(u(t));
    auto* lbTipo = new QLabel(u("Exame"), this);
    lbTipo->setBuddy(ComboBTipoExVovezedezir);
    topo->addWidget(lbTipo, 0, 0);
    topo->addWidget(ComboBTipoExVovezedezir, 0, 1);
    CheckBExamePostoTra = caixa("Realizando Exame no Posto de Trabalho", QStringLiteral("CheckBExamePostoTra"), this);
    CheckBVaiPostoTra2 =
        caixa("Vai trabalhar em um novo Posto de Trabalho", QStringLiteral("CheckBVaiPostoTra2"), this);
    CheckBoxSublocacaoFin =
        caixa("Finalize Sublocação no Posto de Trabalho", QStringLiteral("CheckBoxSublocacaoFin"), this);
    topo->addWidget(CheckBExamePostoTra, 1, 1);
    topo->addWidget(CheckBVaiPostoTra2, 2, 1);
    topo->addWidget(CheckBoxSublocacaoFin, 3, 1);
    layout->addLayout(topo);

    PanelSublocacaoFin = new QGroupBox(u("Finalize Sublocação"), this);
    PanelSublocacaoFin->setObjectName(QStringLiteral("PanelSublocacaoFin"));
    auto* fin = new QGridLayout(PanelSublocacaoFin);
    CheckBSublocacaoFinT =
        caixa("Finalize todas as Sublocações em ABERTO", QStringLiteral("CheckBSublocacaoFinT"), PanelSublocacaoFin);
    DBLookupCBPostoTraFin = lista(QStringLiteral("DBLookupCBPostoTraFin"), PanelSublocacaoFin);
    MaskEdDtaFinal = new ui::DateEdit(PanelSublocacaoFin);
    MaskEdDtaFinal->setObjectName(QStringLiteral("MaskEdDtaFinal"));
    BtnDtaFinal = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnDtaFinal"), PanelSublocacaoFin);
    BtnDtaFinal->setFocusPolicy(Qt::NoFocus);
    fin->addWidget(CheckBSublocacaoFinT, 0, 0, 1, 3);
    fin->addWidget(new QLabel(u("Posto de Trabalho"), PanelSublocacaoFin), 1, 0);
    fin->addWidget(DBLookupCBPostoTraFin, 1, 1, 1, 2);
    auto* lbData = new QLabel(u("Data final"), PanelSublocacaoFin);
    lbData->setBuddy(MaskEdDtaFinal);
    fin->addWidget(lbData, 2, 0);
    fin->addWidget(MaskEdDtaFinal, 2, 1);
    fin->addWidget(BtnDtaFinal, 2, 2);
    layout->addWidget(PanelSublocacaoFin);

    PanelNovo = new QGroupBox(this);
    PanelNovo->setObjectName(QStringLiteral("PanelNovo"));
    auto* novo = new QGridLayout(PanelNovo);
    LbLocalDestino = new QLabel(u("Empresa"), PanelNovo);
    LbLocalDestino->setObjectName(QStringLiteral("LbLocalDestino"));
    DBLookupCBPostoTra = lista(QStringLiteral("DBLookupCBPostoTra"), PanelNovo);
    EdiPostoTraDest = ui::displayEdit(QStringLiteral("EdiPostoTraDest"), PanelNovo);
    CheckBVaiPostoTra = caixa("Vai trabalhar direto no Posto de Trabalho", QStringLiteral("CheckBVaiPostoTra"), PanelNovo);
    CheckBTodosLocais = caixa("Mostre todos os Postos", QStringLiteral("CheckBTodosLocais"), PanelNovo);
    DBLookupCBSetorTra = lista(QStringLiteral("DBLookupCBSetorTra"), PanelNovo);
    DBLookupCBFuncaoST = lista(QStringLiteral("DBLookupCBFuncaoST"), PanelNovo);
    EdDscSetor = ui::displayEdit(QStringLiteral("EdDscSetor"), PanelNovo);
    EdDscFuncao = ui::displayEdit(QStringLiteral("EdDscFuncao"), PanelNovo);
    LbNoSetor = new ui::LinkLabel(u("Novo"), PanelNovo);
    LbNoSetor->setObjectName(QStringLiteral("LbNoSetor"));
    LbNoFuncao = new ui::LinkLabel(u("Novo"), PanelNovo);
    LbNoFuncao->setObjectName(QStringLiteral("LbNoFuncao"));
    novo->addWidget(LbLocalDestino, 0, 0);
    novo->addWidget(DBLookupCBPostoTra, 0, 1);
    // The workplace combo and the client-name field share one cell. Only one of them is shown at a
    // time. The sector and function lists below also share their cells with their description
    // fields.
    novo->addWidget(EdiPostoTraDest, 0, 1);
    novo->addWidget(CheckBVaiPostoTra, 1, 1);
    novo->addWidget(CheckBTodosLocais, 2, 1);
    novo->addWidget(new QLabel(u("Setor"), PanelNovo), 3, 0);
    novo->addWidget(DBLookupCBSetorTra, 3, 1);
    novo->addWidget(EdDscSetor, 3, 1);
    novo->addWidget(LbNoSetor, 3, 2);
    novo->addWidget(new QLabel(u("Função"), PanelNovo), 4, 0);
    novo->addWidget(DBLookupCBFuncaoST, 4, 1);
    novo->addWidget(EdDscFuncao, 4, 1);
    novo->addWidget(LbNoFuncao, 4, 2);
    layout->addWidget(PanelNovo);

    PanelAtual = new QGroupBox(this);
    PanelAtual->setObjectName(QStringLiteral("PanelAtual"));
    auto* atual = new QGridLayout(PanelAtual);
    LbLocalOrigem = new QLabel(u("Local da Admissão"), PanelAtual);
    LbLocalOrigem->setObjectName(QStringLiteral("LbLocalOrigem"));
    EdPostoTraOrig = ui::displayEdit(QStringLiteral("EdPostoTraOrig"), PanelAtual);
    EdCodSetorOrig = ui::displayEdit(QStringLiteral("EdCodSetorOrig"), PanelAtual);
    EdDscDscSetorOrig = ui::displayEdit(QStringLiteral("EdDscDscSetorOrig"), PanelAtual);
    EdCodFuncaoOrig = ui::displayEdit(QStringLiteral("EdCodFuncaoOrig"), PanelAtual);
    EdDscFuncaoOrig = ui::displayEdit(QStringLiteral("EdDscFuncaoOrig"), PanelAtual);
    atual->addWidget(LbLocalOrigem, 0, 0);
    atual->addWidget(EdPostoTraOrig, 0, 1, 1, 2);
    atual->addWidget(new QLabel(u("Setor"), PanelAtual), 1, 0);
    atual->addWidget(EdCodSetorOrig, 1, 1);
    atual->addWidget(EdDscDscSetorOrig, 1, 2);
    atual->addWidget(new QLabel(u("Função"), PanelAtual), 2, 0);
    atual->addWidget(EdCodFuncaoOrig, 2, 1);
    atual->addWidget(EdDscFuncaoOrig, 2, 2);
    layout->addWidget(PanelAtual);

    auto* botoes = new QHBoxLayout;
    BtnOk = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
}

// A client with Status "2" is the walk-in company. Its sectors and functions come from the
// catalogs, and most workplace logic returns early for it.
bool TFrmNovAtend::avulsa() const {
    return sessao_.Cadastros().TbClientes[QStringLiteral("Status")].AsString() == QLatin1String("2");
}
bool TFrmNovAtend::demissional() const { return ComboBTipoExVovezedezir->currentIndex() == 1; }
bool TFrmNovAtend::mudancaFuncao() const { return ComboBTipoExVovezedezir->currentIndex() == 2; }

// Ticks or clears a box with its signals blocked, so the change raises none of them. Callers that
// need the box's behaviour call its handler themselves, passing false.
void TFrmNovAtend::marca(QCheckBox* caixa, bool marcada) {
    const QSignalBlocker b(caixa);
    caixa->setChecked(marcada);
}

// Runs on each show and rebuilds every list and visibility from the current employee and client.
void TFrmNovAtend::FormShow() {
    carregando_ = true;
    const db::Table& fun = sessao_.Cadastros().TbFunciona;
    const db::Table& cli = sessao_.Cadastros().TbClientes;
    const QString nome = fun[QStringLiteral("Nome")].AsString();
    SetCaption(u("Vesk - Novo Exame - ") + nome);
    sessao_.Atendimento().TbExameCli.Tag = 0;
    PanelAtual->hide();
    PanelSublocacaoFin->hide();
    EdiPostoTraDest->setText(cli[QStringLiteral("Nome")].AsString());
    ComboBTipoExVovezedezir->setCurrentIndex(0);
    ComboBTipoExVovezedezir->setProperty("Tag", 0);
    EdDscSetor->hide();
    EdDscFuncao->hide();
    CheckBVaiPostoTra->hide();
    CheckBTodosLocais->hide();
    LbNoSetor->hide();
    LbNoFuncao->hide();
    const int codCli = cli[QStringLiteral("CodCli")].AsInteger();
    // Only checks whether any row exists. temPostos_ then decides whether the "new workplace" and
    // "straight to workplace" boxes can appear.
    temPostos_ = !sessao_.Banco()
                      .select(QStringLiteral("SELECT 1 FROM POSTOTRA WHERE CODCLI = ? AND STATUS = '0' LIMIT 1"),
                              {codCli})
                      .rows.isEmpty();
    abertas_ = SublocacoesAbertas(sessao_);
    // Status "1" marks a dismissed employee. BtnOkClick rejects every exam type but Admissional
    // for such an employee.
    const bool demitido = fun[QStringLiteral("Status")].AsString() == QLatin1String("1");
    const bool comSetor = fun[QStringLiteral("CodSetor")].AsInteger() > 0;
    const bool ocupado = !demitido && comSetor;
    // An employee who is not dismissed and has a sector is already occupied. The type defaults to
    // index 3 (Periódico), the Tag property set to 1 becomes e.comOcupacao, and the current codes
    // become the origin for later destination and function-change checks.
    if (ocupado) {
        ComboBTipoExVovezedezir->setProperty("Tag", 1);
        ComboBTipoExVovezedezir->setCurrentIndex(3);
        EdCodSetorOrig->setText(fun[QStringLiteral("CodSetor")].AsString());
        EdCodFuncaoOrig->setText(fun[QStringLiteral("CodFuncao")].AsString());
    }
    // A client that is not walk-in: an occupied employee gets the full type logic. Anyone else can
    // only be admitted to the head office, so the type combo and boxes stay disabled. funcaoMudou
    // relies on that disabled combo.
    if (!avulsa()) {
        if (ocupado) {
            ComboBTipoExVovezedezirChange();
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{ComboBTipoExVovezedezir, CheckBExamePostoTra,
                                                             CheckBVaiPostoTra2, CheckBoxSublocacaoFin,
                                                             CheckBSublocacaoFinT})
                w->setEnabled(false);
            EdiPostoTraDest->show();
            DBLookupCBPostoTra->hide();
            abreSetores(false, 0);
            DBLookupCBSetorTra->setFocus();
        }
    } else {
        // At the walk-in company only the type and the sector and function catalogs remain. The
        // "Novo" links let the user add entries, and an occupied employee's current sector and
        // function are preselected.
        for (QCheckBox* c : {CheckBExamePostoTra, CheckBVaiPostoTra2, CheckBoxSublocacaoFin})
            c->setEnabled(false);
        EdiPostoTraDest->show();
        DBLookupCBPostoTra->hide();
        for (QComboBox* c : {DBLookupCBSetorTra, DBLookupCBFuncaoST})
            c->setMinimumWidth(360);
        LbNoSetor->show();
        LbNoFuncao->show();
        abreSetores(false, 0);
        if (ocupado) {
            escolheSetor(fun[QStringLiteral("CodSetor")].AsInteger());
            abreFuncoes();
            escolheFuncao(fun[QStringLiteral("CodFuncao")].AsInteger());
        } else {
            ComboBTipoExVovezedezir->setEnabled(false);
        }
    }
    carregando_ = false;
}

// The sector list: the head office's planning with the company's own names of its sectors, a workplace's
// planning, or for a walk-in company the sector catalog.
void TFrmNovAtend::abreSetores(bool dosPostos, int posto) {
    // modoPosto_ records which plan the sector list holds. abreFuncoes and several handlers read
    // it later, so it must be set before the functions are loaded.
    modoPosto_ = dosPostos;
    postoSetores_ = posto;
    const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    db::ResultSet r;
    // With the head office (posto 0), the UNION adds the company's own sector names from SETORTNO
    // next to the catalog descriptions. ORDER BY 3, 2 sorts them by name and then by code.
    if (avulsa())
        r = sessao_.Banco().select(
            QStringLiteral("SELECT 0, CODSETOR, DESCRICAO FROM SETORES WHERE STATUS = '0' ORDER BY DESCRICAO"));
    else if (dosPostos)
        r = sessao_.Banco().select(
            QStringLiteral("SELECT SETORTRA.CODPOSTO, SETORTRA.CODSETOR, SETORES.DESCRICAO FROM SETORTRA INNER JOIN "
                           "SETORES ON SETORTRA.CODSETOR = SETORES.CODSETOR WHERE SETORTRA.CODCLI = ? AND "
                           "SETORTRA.CODPOSTO = ? AND SETORTRA.STATUS = '0' ORDER BY 3"),
            {codCli, posto});
    else
        r = sessao_.Banco().select(
            QStringLiteral("SELECT SETORTRA.CODPOSTO, SETORTRA.CODSETOR, SETORES.DESCRICAO FROM SETORTRA INNER JOIN "
                           "SETORES ON SETORTRA.CODSETOR = SETORES.CODSETOR WHERE SETORTRA.CODCLI = ? AND "
                           "SETORTRA.CODPOSTO = ? AND SETORTRA.STATUS = '0' UNION SELECT SETORTRA.CODPOSTO, "
                           "SETORTNO.CODSETOR, SETORTNO.DESCRICAO FROM SETORTNO INNER JOIN SETORTRA ON "
                           "SETORTNO.CODCLI = SETORTRA.CODCLI AND SETORTNO.CODPOSTO = SETORTRA.CODPOSTO AND "
                           "SETORTNO.CODSETOR = SETORTRA.CODSETOR WHERE SETORTNO.CODCLI = ? AND SETORTRA.CODPOSTO = ? "
                           "AND SETORTRA.STATUS = '0' ORDER BY 3, 2"),
            {codCli, 0, codCli, 0});
    // Each combo row stores its index into setores_, and rows are added in the same order, so
    // currentIndex() can index setores_ directly.
    setores_.clear();
    DBLookupCBSetorTra->clear();
    for (const QVariantList& l : r.rows) {
        setores_ << Item{l[0].toInt(), l[1].toInt(), l[2].toString()};
        DBLookupCBSetorTra->addItem(l[2].toString(), static_cast<int>(setores_.size() - 1));
    }
    // No sector starts chosen, and the function list is emptied because it belongs to the previous
    // sector.
    DBLookupCBSetorTra->setCurrentIndex(-1);
    funcoes_.clear();
    DBLookupCBFuncaoST->clear();
}

// The functions of the chosen sector entry, in the sector list's mode.
void TFrmNovAtend::abreFuncoes() {
    funcoes_.clear();
    DBLookupCBFuncaoST->clear();
    const int i = DBLookupCBSetorTra->currentIndex();
    // Without a chosen sector the function list stays empty. LbNoCadastroClick relies on this when
    // it adds a function.
    if (i < 0)
        return;
    const Item& s = setores_.at(i);
    const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    db::ResultSet r;
    // The query follows the mode of the last abreSetores call. Each function takes the workplace
    // of its sector entry, so BtnOkClick can read the pair.
    if (avulsa())
        r = sessao_.Banco().select(
            QStringLiteral("SELECT CODFUNCAO, DESCRICAO FROM FUNCOES WHERE STATUS = '0' ORDER BY DESCRICAO"));
    else if (modoPosto_)
        r = sessao_.Banco().select(
            QStringLiteral("SELECT FUNCAOST.CODFUNCAO, FUNCOES.DESCRICAO FROM FUNCAOST INNER JOIN FUNCOES ON "
                           "FUNCAOST.CODFUNCAO = FUNCOES.CODFUNCAO WHERE FUNCAOST.CODCLI = ? AND FUNCAOST.CODPOSTO = ? "
                           "AND FUNCAOST.CODSETOR = ? AND FUNCAOST.STATUS = '0' ORDER BY 2"),
            {codCli, s.posto, s.codigo});
    else
        r = sessao_.Banco().select(
            QStringLiteral("SELECT FUNCAOST.CODFUNCAO, FUNCOES.DESCRICAO FROM FUNCAOST INNER JOIN FUNCOES ON "
                           "FUNCAOST.CODFUNCAO = FUNCOES.CODFUNCAO WHERE FUNCAOST.CODCLI = ? AND FUNCAOST.CODPOSTO = ? "
                           "AND FUNCAOST.CODSETOR = ? AND FUNCAOST.STATUS = '0' UNION SELECT FUNCAONO.CODFUNCAO, "
                           "FUNCAONO.DESCRICAO FROM FUNCAONO INNER JOIN FUNCAOST ON FUNCAONO.CODCLI = FUNCAOST.CODCLI "
                           "AND FUNCAONO.CODPOSTO = FUNCAOST.CODPOSTO AND FUNCAONO.CODSETOR = FUNCAOST.CODSETOR AND "
                           "FUNCAONO.CODFUNCAO = FUNCAOST.CODFUNCAO WHERE FUNCAONO.CODCLI = ? AND FUNCAONO.CODPOSTO = ? "
                           "AND FUNCAONO.CODSETOR = ? AND FUNCAOST.STATUS = '0' ORDER BY 2, 1"),
            {codCli, s.posto, s.codigo, codCli, s.posto, s.codigo});
    for (const QVariantList& l : r.rows) {
        funcoes_ << Item{s.posto, l[0].toInt(), l[1].toString()};
        DBLookupCBFuncaoST->addItem(l[1].toString(), static_cast<int>(funcoes_.size() - 1));
    }
    DBLookupCBFuncaoST->setCurrentIndex(-1);
}

// Looks the code up in setores_ and selects the matching row. A code that is not listed leaves
// nothing chosen. escolheFuncao below does the same for functions.
void TFrmNovAtend::escolheSetor(int setor) {
    for (int i = 0; i < setores_.size(); ++i)
        if (setores_.at(i).codigo == setor) {
            DBLookupCBSetorTra->setCurrentIndex(i);
            return;
        }
    DBLookupCBSetorTra->setCurrentIndex(-1);
}

void TFrmNovAtend::escolheFuncao(int funcao) {
    for (int i = 0; i < funcoes_.size(); ++i)
        if (funcoes_.at(i).codigo == funcao) {
            DBLookupCBFuncaoST->setCurrentIndex(i);
            return;
        }
    DBLookupCBFuncaoST->setCurrentIndex(-1);
}

// The exam can be taken at a current sublocation only when one is open and the exam is not a
// dismissal.
void TFrmNovAtend::habilitaExamePostoTra() {
    CheckBExamePostoTra->setEnabled(!demissional() && !abertas_.isEmpty());
}

void TFrmNovAtend::ComboBTipoExVovezedezirChange() {
    // The walk-in company has no workplaces, so none of this type-dependent switching applies to
    // it.
    if (avulsa())
        return;
    const db::Table& fun = sessao_.Cadastros().TbFunciona;
    // A function change always takes the new occupation from the head office's lists. The
    // exam-at-workplace and new-workplace boxes cannot be combined with it.
    if (mudancaFuncao()) {
        LbLocalOrigem->setText(u("Local de Trabalho Atual"));
        LbLocalDestino->setText(u("Novo Local de Trabalho"));
        DBLookupCBPostoTra->hide();
        EdiPostoTraDest->show();
        for (QCheckBox* c : {CheckBExamePostoTra, CheckBVaiPostoTra2}) {
            marca(c, false);
            c->setEnabled(false);
        }
        PanelAtual->show();
        EdPostoTraOrig->setText(sessao_.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
        const auto descricao = [&](const char* tabela, const char* campo, int cod) {
            const auto r = sessao_.Banco()
                               .select(QStringLiteral("SELECT Descricao FROM %1 WHERE %2 = ?")
                                           .arg(QString::fromLatin1(tabela), QString::fromLatin1(campo)),
                                       {cod})
                               .rows;
            return r.isEmpty() ? QString() : r.first().first().toString();
        };
        // Descriptions are looked up only while the fields are empty, so switching the type back
        // and forth repeats no query.
        if (EdDscDscSetorOrig->text().isEmpty())
            EdDscDscSetorOrig->setText(descricao("SETORES", "CodSetor", fun[QStringLiteral("CodSetor")].AsInteger()));
        if (EdDscFuncaoOrig->text().isEmpty())
            EdDscFuncaoOrig->setText(
                descricao("FUNCOES", "CodFuncao", fun[QStringLiteral("CodFuncao")].AsInteger()));
        // The new occupation is chosen in the head office's lists, even after a position filled them in.
        listasDaMatriz();
    } else {
        // Kept so that switching between types that are not a function change leaves the same open
        // sublocation chosen. abertas_ does not change while the dialog is open, so the index
        // still names it.
        const int escolhida = lista_ == ListaLocais::Sublocacoes ? DBLookupCBPostoTra->currentIndex() : -1;
        LbLocalOrigem->setText(u("Local da Admissão"));
        LbLocalDestino->setText(u("Posto de Trabalho - Sublocação"));
        DBLookupCBPostoTra->show();
        EdiPostoTraDest->hide();
        PanelAtual->hide();
        habilitaExamePostoTra();
        // A box the new type disables does not stay ticked: the list and "&Confirma" would disagree with it.
        if (!CheckBExamePostoTra->isEnabled())
            marca(CheckBExamePostoTra, false);
        if (CheckBExamePostoTra->isChecked())
            listaSublocacoes(escolhida);
        else
            mostraLocais(ListaLocais::Postos);
        // A new workplace needs active workplaces and excludes a dismissal and an exam at a
        // current sublocation.
        CheckBVaiPostoTra2->setEnabled(!demissional() && temPostos_ && !CheckBExamePostoTra->isChecked());
    }
    // The caption reads "new" workplace only while the employee has an open sublocation the exam
    // could be taken at.
    CheckBVaiPostoTra2->setText(CheckBExamePostoTra->isEnabled() ? u("Vai trabalhar em um novo Posto de Trabalho")
                                                                 : u("Vai trabalhar no Posto de Trabalho"));
    // Finishing a sublocation needs an open one and is not offered with a dismissal. The handler
    // calls below re-apply each box's state without the user-only defaults.
    CheckBoxSublocacaoFin->setEnabled(!demissional() && !abertas_.isEmpty());
    if (!CheckBoxSublocacaoFin->isEnabled())
        marca(CheckBoxSublocacaoFin, false);
    CheckBoxSublocacaoFinClick(false);
    CheckBVaiPostoTra2Click(false);
    if (CheckBExamePostoTra->isChecked())
        habilitaListaSublocacoes();
}

// The workplace list: the company's workplaces, the positions registered to an occupation, or the
// employee's open sublocations.
void TFrmNovAtend::mostraLocais(ListaLocais lista) {
    // Leaving the sublocation list clears its descriptions and brings back the sector and function
    // lists. Switching from one sublocation list to another keeps them.
    if (lista_ == ListaLocais::Sublocacoes && lista != ListaLocais::Sublocacoes) {
        // The sub-location's sector and function leave with its list.
        EdDscSetor->clear();
        EdDscFuncao->clear();
        mostraDescricoes(false);
    }
    lista_ = lista;
    locais_.clear();
    if (lista == ListaLocais::Postos) {
        const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
        for (const QVariantList& l :
             sessao_.Banco()
                 .select(QStringLiteral("SELECT CODPOSTO, NOME, OCUPASO, ASO FROM POSTOTRA WHERE CODCLI = ? AND "
                                        "STATUS = '0' ORDER BY NOME, CODPOSTO"),
                         {codCli})
                 .rows)
            locais_ << Local{l[0].toInt(), 0, 0, l[1].toString(), l[2].toString(), l[3].toString(), {}, {}, {}};
    } else if (lista == ListaLocais::Posicoes) {
        // Positions are copied from posicoes_, filled beforehand by posicoesDaOcupacao.
        locais_ = posicoes_;
    } else if (lista == ListaLocais::Sublocacoes) {
        // In a sublocation entry, ocupASO and aso hold the workplace's values and ocupASOSub holds
        // the sublocation's own value. BtnOkClick chooses between them.
        for (const SublocacaoAberta& s : abertas_)
            locais_ << Local{s.posto,
                             s.setor,
                             s.funcao,
                             nomeSublocacaoAberta(s),
                             s.ocupASOPosto,
                             s.asoPosto,
                             s.ocupASO,
                             s.dscSetor,
                             s.dscFuncao};
    }
    // Row data is the index into locais_. With currentIndex -1 nothing is chosen until the user or
    // a caller picks a row.
    DBLookupCBPostoTra->clear();
    for (int i = 0; i < locais_.size(); ++i)
        DBLookupCBPostoTra->addItem(locais_.at(i).nome, i);
    DBLookupCBPostoTra->setCurrentIndex(-1);
}

// Returns null when nothing is chosen, so each caller must check before using the entry.
const TFrmNovAtend::Local* TFrmNovAtend::localEscolhido() const {
    const int i = DBLookupCBPostoTra->currentIndex();
    return i >= 0 && i < locais_.size() ? &locais_.at(i) : nullptr;
}

// The workplaces whose planning registers a function to the head office's sector and function.
void TFrmNovAtend::posicoesDaOcupacao(int setor, int funcao) {
    // Workplace 0 is the head office and is excluded by CODPOSTO > 0. Only rows whose own sector
    // and workplace are active count.
    posicoes_.clear();
    const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    for (const QVariantList& l :
         sessao_.Banco()
             .select(QStringLiteral(
                         "SELECT FUNCAOST.CODPOSTO, FUNCAOST.CODSETOR, FUNCAOST.CODFUNCAO, POSTOTRA.NOME, "
                         "POSTOTRA.OCUPASO, POSTOTRA.ASO, SETORES.DESCRICAO, FUNCOES.DESCRICAO FROM FUNCAOST "
                         "INNER JOIN SETORTRA ON SETORTRA.CODCLI = FUNCAOST.CODCLI AND SETORTRA.CODPOSTO = "
                         "FUNCAOST.CODPOSTO AND SETORTRA.CODSETOR = FUNCAOST.CODSETOR INNER JOIN POSTOTRA ON "
                         "POSTOTRA.CODCLI = FUNCAOST.CODCLI AND POSTOTRA.CODPOSTO = FUNCAOST.CODPOSTO INNER JOIN "
                         "SETORES ON SETORES.CODSETOR = FUNCAOST.CODSETOR INNER JOIN FUNCOES ON FUNCOES.CODFUNCAO = "
                         "FUNCAOST.CODFUNCAO WHERE FUNCAOST.CODCLI = ? AND FUNCAOST.CODPOSTO > ? AND "
                         "FUNCAOST.CODSETORREG = ? AND FUNCAOST.CODFUNCAOREG = ? AND FUNCAOST.STATUS = '0' AND "
                         "SETORTRA.STATUS = '0' AND POSTOTRA.STATUS = '0' ORDER BY 4, 1, 2, 3"),
                     {codCli, 0, setor, funcao})
             .rows)
        posicoes_ << Local{l[0].toInt(),    l[1].toInt(), l[2].toInt(), l[3].toString(), l[4].toString(),
                           l[5].toString(), {},           l[6].toString(), l[7].toString()};
}

// The destination among the workplaces whose planning registers a function to the head office's occupation: its
// positions, a single one chosen; all workplaces when there is none.
void TFrmNovAtend::destinoNosPostos(int setor, int funcao) {
    posicoesDaOcupacao(setor, funcao);
    // Puts the sector list in workplace mode. localMudou then loads the chosen workplace's plan,
    // and BtnOkClick's Posto branch reads it.
    abreSetores(true, 0);
    CheckBTodosLocais->show();
    // Without positions, "all workplaces" is ticked and locked. For example, with zero positions
    // the list shows every active workplace, and with exactly one position that position is chosen
    // and its descriptions are filled.
    const bool semPosicoes = posicoes_.isEmpty();
    CheckBTodosLocais->setEnabled(!semPosicoes);
    marca(CheckBTodosLocais, semPosicoes);
    CheckBTodosLocaisClick(false);
    if (posicoes_.size() == 1) {
        DBLookupCBPostoTra->setCurrentIndex(0);
        localMudou();
    }
}

void TFrmNovAtend::CheckBVaiPostoTra2Click(bool doUsuario) {
    const bool marcada = CheckBVaiPostoTra2->isChecked();
    // A function change always needs a destination, even when the box is clear.
    const bool destino = marcada || mudancaFuncao();
    for (QWidget* w : std::initializer_list<QWidget*>{LbLocalDestino, DBLookupCBPostoTra, DBLookupCBSetorTra,
                                                     DBLookupCBFuncaoST})
        w->setEnabled(destino);
    if (marcada) {
        marca(CheckBExamePostoTra, false);
        CheckBExamePostoTra->setEnabled(false);
        // The origin fields hold the employee's current sector and function, filled in FormShow.
        // Positions are searched for that occupation.
        destinoNosPostos(codigo(EdCodSetorOrig), codigo(EdCodFuncaoOrig));
    } else if (doUsuario) {
        habilitaExamePostoTra();
        // Only a list left in workplace mode by destinoNosPostos needs resetting to the head
        // office's lists and all workplaces.
        if (modoPosto_) {
            listasDaMatriz();
            mostraLocais(ListaLocais::Postos);
        }
    }
}

// The head office's sector and function lists, shown as lists again in place of a position's descriptions.
void TFrmNovAtend::listasDaMatriz() {
    // Hides "all workplaces" and reloads the head office's sectors, which clears the function list
    // and returns modoPosto_ to false.
    marca(CheckBTodosLocais, false);
    CheckBTodosLocais->hide();
    DBLookupCBSetorTra->show();
    DBLookupCBFuncaoST->show();
    EdDscSetor->hide();
    EdDscFuncao->hide();
    abreSetores(false, 0);
}

void TFrmNovAtend::CheckBTodosLocaisClick(bool doUsuario) {
    // With the box ticked, any workplace can be chosen along with sector and function lists. With
    // it clear, only positions can be chosen, and each carries its own sector and function as
    // read-only descriptions.
    if (CheckBTodosLocais->isChecked()) {
        mostraLocais(ListaLocais::Postos);
        DBLookupCBSetorTra->show();
        DBLookupCBFuncaoST->show();
        EdDscSetor->hide();
        EdDscFuncao->hide();
    } else {
        mostraLocais(ListaLocais::Posicoes);
        abreSetores(true, 0);
        DBLookupCBSetorTra->hide();
        DBLookupCBFuncaoST->hide();
        EdDscSetor->show();
        EdDscFuncao->show();
    }
    // Only a click by the user clears the choice. Programmatic calls keep the preselection made by
    // destinoNosPostos.
    if (doUsuario) {
        DBLookupCBPostoTra->setCurrentIndex(-1);
        EdDscSetor->clear();
        EdDscFuncao->clear();
    }
}

void TFrmNovAtend::localMudou() {
    if (avulsa())
        return;
    const Local* l = localEscolhido();
    if (!l)
        return;
    // A plain workplace loads its sector plan. A position or sublocation already carries its
    // sector and function, so only their descriptions are shown.
    if (lista_ == ListaLocais::Postos) {
        abreSetores(true, l->posto);
    } else {
        EdDscSetor->setText(l->dscSetor);
        EdDscFuncao->setText(l->dscFuncao);
    }
}

void TFrmNovAtend::setorMudou() {
    // Changing the head office sector withdraws the "straight to workplace" offer until a function
    // is chosen again. In workplace mode the box belongs to a different flow and is left alone.
    if (!avulsa() && CheckBVaiPostoTra->isVisible() && !modoPosto_) {
        marca(CheckBVaiPostoTra, false);
        CheckBVaiPostoTra->hide();
    }
    abreFuncoes();
}

void TFrmNovAtend::funcaoMudou() {
    // An admission chosen in the head office may go straight to a workplace.
    if (!avulsa() && !modoPosto_ && !ComboBTipoExVovezedezir->isEnabled() && temPostos_ &&
        DBLookupCBFuncaoST->currentIndex() >= 0)
        CheckBVaiPostoTra->show();
}

// The head office sector and function are kept in setorMatriz_ and funcaoMatriz_ (0 when none was
// chosen) and shown as the origin. The destination is then looked up among the positions
// registered to them.
void TFrmNovAtend::CheckBVaiPostoTraClick() {
    if (CheckBVaiPostoTra->isChecked()) {
        const int s = DBLookupCBSetorTra->currentIndex(), f = DBLookupCBFuncaoST->currentIndex();
        setorMatriz_ = s >= 0 ? setores_.at(s).codigo : 0;
        funcaoMatriz_ = f >= 0 ? funcoes_.at(f).codigo : 0;
        PanelAtual->show();
        EdPostoTraOrig->setText(sessao_.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
        EdCodSetorOrig->setText(QString::number(setorMatriz_));
        EdDscDscSetorOrig->setText(DBLookupCBSetorTra->currentText());
        EdCodFuncaoOrig->setText(QString::number(funcaoMatriz_));
        EdDscFuncaoOrig->setText(DBLookupCBFuncaoST->currentText());
        LbLocalDestino->setText(u("Posto de Trabalho - Sublocação"));
        DBLookupCBPostoTra->show();
        EdiPostoTraDest->hide();
        destinoNosPostos(setorMatriz_, funcaoMatriz_);
    } else {
        LbLocalDestino->setText(u("Empresa"));
        DBLookupCBPostoTra->hide();
        EdiPostoTraDest->show();
        PanelAtual->hide();
        for (QLineEdit* e : {EdPostoTraOrig, EdCodSetorOrig, EdDscDscSetorOrig, EdCodFuncaoOrig, EdDscFuncaoOrig})
            e->clear();
        listasDaMatriz();
        escolheSetor(setorMatriz_);
        abreFuncoes();
        escolheFuncao(funcaoMatriz_);
    }
}

void TFrmNovAtend::CheckBExamePostoTraClick() {
    if (CheckBExamePostoTra->isChecked()) {
        // Passing -1 keeps no earlier choice, though a single open sublocation is still chosen.
        // The new-workplace box is cleared and locked, because the exam happens at the current
        // place.
        listaSublocacoes(-1);
        marca(CheckBVaiPostoTra2, false);
        CheckBVaiPostoTra2Click(false);
        CheckBVaiPostoTra2->setEnabled(false);
        habilitaListaSublocacoes();
    } else {
        // Returns to the workplace list and re-applies the new-workplace box's state, without
        // re-ticking it.
        CheckBVaiPostoTra2->setEnabled(!demissional() && temPostos_);
        mostraLocais(ListaLocais::Postos);
        CheckBVaiPostoTra2Click(false);
    }
}

// The workplace list as the employee's open sub-locations, the entry `escolhida` kept (a single one is the exam's);
// the chosen one's sector and function shown in place of the lists.
void TFrmNovAtend::listaSublocacoes(int escolhida) {
    mostraLocais(ListaLocais::Sublocacoes);
    // For example, with one open sublocation row 0 is chosen whatever escolhida says. With three
    // open ones and escolhida 1, row 1 is chosen. With escolhida -1 nothing is chosen.
    const int i = locais_.size() == 1 ? 0 : escolhida;
    if (i >= 0 && i < locais_.size())
        DBLookupCBPostoTra->setCurrentIndex(i);
    mostraDescricoes(true);
    // Cleared first because localMudou returns early when nothing is chosen, which would otherwise
    // leave an earlier entry's descriptions visible.
    EdDscSetor->clear();
    EdDscFuncao->clear();
    localMudou();
}

// A single open sub-location is the exam's; among several the user chooses.
void TFrmNovAtend::habilitaListaSublocacoes() {
    // For example, with one open sublocation the list is locked on it. With two the user must
    // choose.
    LbLocalDestino->setEnabled(locais_.size() > 1);
    DBLookupCBPostoTra->setEnabled(locais_.size() > 1);
}

// The chosen entry's sector and function as texts, or the sector and function lists.
void TFrmNovAtend::mostraDescricoes(bool descricoes) {
    DBLookupCBSetorTra->setVisible(!descricoes);
    DBLookupCBFuncaoST->setVisible(!descricoes);
    EdDscSetor->setVisible(descricoes);
    EdDscFuncao->setVisible(descricoes);
}

void TFrmNovAtend::CheckBoxSublocacaoFinClick(bool doUsuario) {
    const bool marcada = CheckBoxSublocacaoFin->isChecked();
    PanelSublocacaoFin->setVisible(marcada);
    // "All" makes sense only with more than one open sublocation, and is cleared when it cannot
    // apply, so BtnOkClick never reads a stale tick.
    CheckBSublocacaoFinT->setEnabled(marcada && abertas_.size() > 1);
    if (!CheckBSublocacaoFinT->isEnabled())
        marca(CheckBSublocacaoFinT, false);
    DBLookupCBPostoTraFin->clear();
    // Rows follow abertas_ in order, so BtnOkClick can use the combo index directly with
    // abertas_.at(i).
    for (const SublocacaoAberta& s : abertas_)
        DBLookupCBPostoTraFin->addItem(nomeSublocacaoAberta(s));
    // A single open sublocation is preselected only on the user's own click. Programmatic
    // refreshes leave the choice to the user.
    DBLookupCBPostoTraFin->setCurrentIndex(doUsuario && marcada && abertas_.size() == 1 ? 0 : -1);
    CheckBSublocacaoFinTClick();
}

void TFrmNovAtend::CheckBSublocacaoFinTClick() {
    const bool todas = CheckBSublocacaoFinT->isChecked();
    DBLookupCBPostoTraFin->setEnabled(!todas);
    // While "all" is ticked, the single-sublocation list is disabled and drawn with the button
    // background.
    DBLookupCBPostoTraFin->setBackgroundRole(todas ? QPalette::Button : QPalette::Base);
}

void TFrmNovAtend::BtnDtaFinalClick() {
    // A date already typed is validated first, so the calendar is not opened with text that is not
    // a date.
    const QString texto = MaskEdDtaFinal->Empty() ? QString() : MaskEdDtaFinal->Text();
    if (!texto.isEmpty()) {
        try {
            common::ValidaData(texto);
        } catch (const common::DateError& e) {
            sessao_.Msg().MsgAbortaUsuario(QString::fromStdString(e.what()));
        }
    }
    // The calendar returns a dd/MM/yyyy string. An empty result leaves the typed date unchanged.
    const QString data = common::PedeData(context(), sessao_.Relogio(), texto, QStringLiteral(" Final"));
    if (!data.isEmpty())
        MaskEdDtaFinal->SetDate(QDate::fromString(data, QStringLiteral("dd/MM/yyyy")));
}

// A walk-in company's new sector or function is its own unit: the catalog is switched for the call to the
// alias connection, where no transaction runs, so its form commits it at once without committing or losing
// the employee's pending work; the list then shows it chosen.
void TFrmNovAtend::LbNoCadastroClick(bool setor) {
    if (!avulsa())
        return;
    const QString tabela = setor ? QStringLiteral("SETORES") : QStringLiteral("FUNCOES");
    const QString campo = setor ? QStringLiteral("CodSetor") : QStringLiteral("CodFuncao");
    // Reads the highest code in the catalog. A new entry is detected by comparing this value
    // before and after the registration form runs.
    const auto ultimo = [&] {
        const auto r = sessao_.Banco().select(QStringLiteral("SELECT MAX(%1) FROM %2").arg(campo, tabela)).rows;
        return r.isEmpty() ? 0 : r.first().first().toInt();
    };
    const int antes = ultimo();
    {
        db::Table& t = setor ? sessao_.Catalogos().TbSetores : sessao_.Catalogos().TbFuncoes;
        const bool aberta = t.Active();
        db::Connection* conexao = t.DatabaseName();
        // The guard runs even if the form throws: it closes the table, puts back its former
        // connection and reopens the table only if it was open before. Errors while restoring are
        // logged, not raised.
        const auto volta = qScopeGuard([&] {
            try {
                t.Close();
                t.SetDatabaseName(conexao);
                if (aberta)
                    t.Open();
            } catch (...) {
                os::logSwallowed("putting a catalog back on its connection");
            }
        });
        t.Close();
        t.SetDatabaseName(&sessao_.DBVesk2008);
        t.Open();
        // The inner scope ends here, so the catalog is already back on its connection before the
        // lists below are reloaded.
        common::CadastroAcao(sessao_, setor ? 16 : 15, common::CadastroNovo);
    }
    const int depois = ultimo();
    // An unchanged highest code means nothing was added, for example when the form was cancelled,
    // and the lists keep their state.
    if (depois == antes)
        return;
    if (setor) {
        abreSetores(false, 0);
        escolheSetor(depois);
        abreFuncoes();
    } else {
        // A new function is chosen only if a sector was chosen, because abreFuncoes leaves the
        // list empty without one.
        const int s = DBLookupCBSetorTra->currentIndex();
        abreFuncoes();
        if (s >= 0)
            escolheFuncao(depois);
    }
}

// Validates in order and stops at the first failure reported through MsgAbortaUsuario. The lines
// after each check, such as the dereference in exigeLocal, are written as if the check passed.
// Only a complete choice reaches CriaAtendimento and closes the dialog with mrOk.
void TFrmNovAtend::BtnOkClick() {
    ui::WaitCursor espera;
    const common::Mensagens& msg = sessao_.Msg();
    const db::Table& fun = sessao_.Cadastros().TbFunciona;
    EscolhaNovoAtendimento e;
    // For example, the Periódico row (index 3) sends tipo 4, and Admissional (index 0) sends tipo
    // 1.
    e.tipo = ComboBTipoExVovezedezir->currentIndex() + 1;
    // Tag 1 was set in FormShow for an employee who already has a sector and is not dismissed.
    e.comOcupacao = ComboBTipoExVovezedezir->property("Tag").toInt() == 1;
    if (e.tipo != 1 && fun[QStringLiteral("Status")].AsString() == QLatin1String("1"))
        msg.MsgAbortaUsuario(u("operação abortada. Funcionário já consta como Demitido."));
    // Returns the chosen workplace entry, or puts focus on the list and reports that it is
    // required.
    const auto exigeLocal = [&]() -> const Local& {
        const Local* l = localEscolhido();
        if (!l) {
            DBLookupCBPostoTra->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento do Posto de Trabalho."));
        }
        return *l;
    };
    // Codes are read from the parallel vectors, with 0 meaning nothing chosen. They are read even
    // when a branch below does not use them.
    const int iSetor = DBLookupCBSetorTra->currentIndex(), iFuncao = DBLookupCBFuncaoST->currentIndex();
    const int setorEscolhido = iSetor >= 0 ? setores_.at(iSetor).codigo : 0;
    const int funcaoEscolhida = iFuncao >= 0 ? funcoes_.at(iFuncao).codigo : 0;
    // Exam at a current sublocation: the chosen sublocation gives workplace, sector and function,
    // and the sector and function lists are not checked.
    if (CheckBExamePostoTra->isEnabled() && CheckBExamePostoTra->isChecked()) {
        const Local& l = exigeLocal();
        e.modo = ModoSublocacao::Atual;
        e.postoSub = l.posto;
        e.setorSub = l.setor;
        e.funcaoSub = l.funcao;
        // When the workplace's own OCUPASO is anything other than "0", "1" is sent. Only with "0"
        // does the sublocation's own value pass through.
        e.ocupASO = l.ocupASO != QLatin1String("0") ? QStringLiteral("1") : l.ocupASOSub;
        e.asoPosto = l.aso;
    } else if (!e.comOcupacao || (CheckBVaiPostoTra2->isEnabled() && CheckBVaiPostoTra2->isChecked()) ||
               mudancaFuncao()) {
        const bool novoPosto = CheckBVaiPostoTra2->isEnabled() && CheckBVaiPostoTra2->isChecked();
        if (novoPosto || (CheckBVaiPostoTra->isVisible() && CheckBVaiPostoTra->isChecked())) {
            const Local& l = exigeLocal();
            // A position already fixes its sector and function. A plain workplace sends only its
            // code and OCUPASO, and the sector and function lists (the workplace's plan) supply
            // the rest below.
            if (lista_ == ListaLocais::Posicoes) {
                e.modo = ModoSublocacao::Posicao;
                e.postoSub = l.posto;
                e.setorSub = l.setor;
                e.funcaoSub = l.funcao;
            } else {
                e.modo = ModoSublocacao::Posto;
                e.postoSub = l.posto;
                e.ocupASO = l.ocupASO;
            }
            e.asoPosto = l.aso;
            // Moving to a workplace where the employee already has an open sublocation is
            // rejected.
            if (novoPosto)
                for (const SublocacaoAberta& s : abertas_)
                    if (s.posto == e.postoSub)
                        msg.MsgAbortaUsuario(u("esse Funcionário já se encontra neste Posto de Trabalho."));
        }
        // Sector and function are required everywhere except for a position, which carries both.
        if (e.modo != ModoSublocacao::Posicao) {
            if (iSetor < 0) {
                DBLookupCBSetorTra->setFocus();
                msg.MsgAbortaUsuario(u("é obrigatório o preenchimento do Setor."));
            }
            if (iFuncao < 0) {
                DBLookupCBFuncaoST->setFocus();
                msg.MsgAbortaUsuario(u("é obrigatório o preenchimento da Função."));
            }
        }
        if (mudancaFuncao()) {
            if (CheckBoxSublocacaoFin->isEnabled()) {
                // For a function change every open sublocation must be finished. With several open
                // ones, "all" is required, and the finish box itself must be ticked.
                if (CheckBSublocacaoFinT->isEnabled() && !CheckBSublocacaoFinT->isChecked())
                    msg.MsgAbortaUsuario(u("existe Sublocações em aberto desse Funcionário, você deve finaliza-las "
                                           "manualmente ou selecionar a opção Finalize todas as Sublocações em ABERTO "
                                           "antes de prosseguir."));
                if (!CheckBoxSublocacaoFin->isChecked())
                    msg.MsgAbortaUsuario(u("existe Sublocações em aberto desse Funcionário, você deve finaliza-las "
                                           "manualmente ou selecionar a opção Finalizar Sublocações antes de "
                                           "prosseguir."));
            }
            // The new occupation must differ from the current one in sector or function. Matching
            // both is rejected.
            if (setorEscolhido == codigo(EdCodSetorOrig) && funcaoEscolhida == codigo(EdCodFuncaoOrig))
                msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar um Local de Trabalho diferente do Atual."));
        }
        // Without a sublocation, the chosen codes become the occupation. With one, the origin
        // fields (the current or chosen head office occupation) stay the occupation, and a plain
        // workplace's chosen sector and function become the sublocation's.
        if (e.modo == ModoSublocacao::Nenhum) {
            e.setor = setorEscolhido;
            e.funcao = funcaoEscolhida;
        } else {
            e.setor = codigo(EdCodSetorOrig);
            e.funcao = codigo(EdCodFuncaoOrig);
            if (e.modo == ModoSublocacao::Posto) {
                e.setorSub = setorEscolhido;
                e.funcaoSub = funcaoEscolhida;
            }
        }
    }
    // Which open sublocation the release finishes, and until when.
    if (CheckBoxSublocacaoFin->isEnabled() && CheckBoxSublocacaoFin->isChecked()) {
        // Finishing defaults to the one sublocation chosen in its list. "All" overrides that
        // choice.
        e.finaliza = ModoFinaliza::Escolhida;
        bool semData = false;
        if (CheckBSublocacaoFinT->isEnabled() && CheckBSublocacaoFinT->isChecked()) {
            e.finaliza = ModoFinaliza::Todas;
            // Finishing everything while the exam happens at a current sublocation needs no end
            // date.
            semData = e.modo == ModoSublocacao::Atual;
        } else {
            const int i = DBLookupCBPostoTraFin->currentIndex();
            if (i < 0) {
                DBLookupCBPostoTraFin->setFocus();
                msg.MsgAbortaUsuario(
                    u("é obrigatório o preenchimento do Posto de Trabalho que você deseja Finalizar a Sublocação."));
            }
            // The combo index matches abertas_, which was filled in the same order in
            // CheckBoxSublocacaoFinClick.
            const SublocacaoAberta& f = abertas_.at(i);
            e.postoFin = f.posto;
            const bool mesma = f.posto == e.postoSub && f.setor == e.setorSub && f.funcao == e.funcaoSub;
            // A move to a workplace or position cannot target the same sublocation that is being
            // finished.
            if (mesma && (e.modo == ModoSublocacao::Posto || e.modo == ModoSublocacao::Posicao))
                msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar um Local de Trabalho diferente da "
                                       "Sublocação que será finalizada."));
            // Finishing the same sublocation the exam happens at needs no end date. Any other
            // finish needs one.
            semData = mesma && e.modo == ModoSublocacao::Atual;
        }
        if (!semData) {
            if (MaskEdDtaFinal->Empty()) {
                MaskEdDtaFinal->setFocus();
                msg.MsgAbortaUsuario(u("é obrigatório o preenchimento da Data Final da Permanência."));
            }
            try {
                // A date that fails ValidaData puts focus back on the field and shows the error's
                // own text.
                e.dataFinal = common::ValidaData(MaskEdDtaFinal->Text());
            } catch (const common::DateError& erro) {
                MaskEdDtaFinal->setFocus();
                msg.MsgAbortaUsuario(QString::fromStdString(erro.what()));
            }
        }
    }
    // Only a fully validated choice reaches here. The dialog then closes as accepted.
    CriaAtendimento(sessao_, e);
    SetModalResult(mrOk);
}

}  // namespace care

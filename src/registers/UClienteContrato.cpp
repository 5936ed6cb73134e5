// The "Contrato" page of the company form: status, dates and kind of the contract, the value per
// occupational exam kind, PPRA and PPP in the contract, the quantity discount bands, the cancellation
// reason and the readjustment.
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"
#include "registers/UCliCobEx.h"
#include "registers/UCliPPRAP.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/Reajuste.h"

namespace registers {

using namespace cliente;

namespace {

// The exam kinds of the group: radio button caption, field suffix, group caption.
struct TipoExame {
    // Used as the radio button's object name; `nome` is the caption it shows.
    const char* radio;
    const char* nome;
    // Appended to "CobrEx", "Ex" and "VlrEx" to rebind the exam group's controls; for example "Pe"
    // gives CobrExPe, ExPe and VlrExPe.
    const char* sufixo;
    const char* titulo;
};
// The entry order must match the botoesExame and radios arrays, which are indexed in step with
// this table; index 4 (RT) is also the fallback when none of the first four radios is checked.
constexpr TipoExame kTiposExame[] = {
    {"RadioBtnExAd", "Admissional", "Ad", "Exame Admissional"},
    {"RadioBtnExDe", "Demissional", "De", "Exame Demissional"},
    {"RadioBtnExMF", "Mudança de Função", "MF", "Exame Mudança de Função"},
    {"RadioBtnExPe", "Periódico", "Pe", "Exame Periódico"},
    {"RadioBtnExRT", "Retorno ao Trabalho", "RT", "Exame Retorno ao Trabalho"},
};

// Gives an invalid QDate for empty, partly typed or otherwise malformed text, which
// CalculaAnoContrato treats as "no period".
QDate dataDoTexto(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// A percentage as the question shows it: "10", "7,35", "7,5".
QString textoPercentual(db::Currency pct) {
    // The loop below only trims while the text holds a comma, so a value with no decimal part is
    // never cut into.
    QString t = pct.toString(2);
    // Drops trailing zeros and then a bare comma: "10,00" becomes "10,0", then "10,", then "10"
    // and stops; "7,50" stops at "7,5"; "7,35" is kept as it is.
    while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
        t.chop(1);
    return t;
}

}  // namespace

// Builds the page in three bands (dates and values, exam kinds beside PPRA/PPP, then discount
// bands beside cancellation and readjustment). It binds most controls to DtsTabela and the
// cancellation and readjustment ones to DtsCliAdAdm, then wires each control to the handler that
// keeps the page's enabled and visible state in step with the record.
void TFrmClientes::montaContrato(QWidget* pagina) {
    auto* geral = new QVBoxLayout(pagina);
    // Dates, status, kind, period.
    auto* g1 = new QGridLayout;
    geral->addLayout(g1);
    ui::ControlBuilder d(g1, &DtsTabela);
    DBEdDtaIniContrato = d.field("DtaIniContrato", "DBEdDtaIniContrato").label(u("Início do contrato")).as<ui::DBEdit>();
    BtnDtaIniContrato = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaIniContrato"), pagina);
    // The calendar button sits in the column right after its date edit; ligaCalendario wires it
    // once the page is built.
    g1->addWidget(BtnDtaIniContrato, 0, 2);
    ui::ControlBuilder d2(g1, &DtsTabela, 0);
    d2.row();
    DBEdDtaFinContrato = d2.field("DtaFinContrato", "DBEdDtaFinContrato").label(u("Final do contrato")).as<ui::DBEdit>();
    BtnDtaFinContrato = ui::namedButton(u("Calend"), QStringLiteral("BtnDtaFinContrato"), pagina);
    g1->addWidget(BtnDtaFinContrato, 1, 2);
    // Filled only by CalculaAnoContrato, never from a field.
    LbAnoContrato = new QLabel(pagina);
    LbAnoContrato->setObjectName(QStringLiteral("LbAnoContrato"));
    g1->addWidget(LbAnoContrato, 1, 3);
    // The item order sets the stored one-character value: "1" is "Cancelada", which
    // ComboBStatusChange tests.
    ComboBStatus = combo("ComboBStatus", &DtsTabela, "Status", {"Com contrato", "Cancelada", "Atend. Avulso", "Bloqueada"},
                         pagina);
    // Stored index "0" means billing by employee count and "1" by occupational exam;
    // ComboBTipoContratoChange and LbPctReajusteClick branch on these values.
    ComboBTipoContrato = combo("ComboBTipoContrato", &DtsTabela, "TipoContrato",
                               {"Número de funcionários", "Exame ocupacional", "Valor fechado"}, pagina);
    ComboBTipoVencimento = combo("ComboBTipoVencimento", &DtsTabela, "TipoVencimento",
                                 {"Mensal", "Bimestral", "Trimestral", "Semestral", "Anual"}, pagina);
    g1->addWidget(new QLabel(u("Status"), pagina), 0, 4);
    g1->addWidget(ComboBStatus, 0, 5);
    g1->addWidget(new QLabel(u("Tipo de contrato"), pagina), 1, 4);
    g1->addWidget(ComboBTipoContrato, 1, 5);
    g1->addWidget(new QLabel(u("Período de cobrança"), pagina), 2, 4);
    g1->addWidget(ComboBTipoVencimento, 2, 5);
    ui::ControlBuilder v(g1, &DtsTabela, 2);
    // The builder reference is kept so both the edit and its label can be taken, because
    // ComboBTipoContratoChange hides the two together.
    auto& vlr = v.field("VlrCobrado", "DBEdVlrCobrado").label(u("Valor do contrato"), "LbVlrCobrado");
    DBEdVlrCobrado = vlr.as<ui::DBEdit>();
    LbVlrCobrado = vlr.labelWidget();
    v.row();
    DBEdQtdeFContrato = v.field("QtdeFContrato", "DBEdQtdeFContrato").label(u("Qtde. mínima de funcionários")).width(6)
                            .as<ui::DBEdit>();
    DBEdVlrAvaliacao = v.field("VlrAvaliacao", "DBEdVlrAvaliacao").label(u("Valor da avaliação")).as<ui::DBEdit>();
    // The flag values are passed swapped from the defaults, so this box is ticked when the field
    // holds "1", unlike the other boxes on the page.
    DBCheckBTipoCobrFunc = caixa("DBCheckBTipoCobrFunc", "Cobrar funcionários demitidos dentro do mês", &DtsTabela,
                                 "TipoCobrFunc", pagina, "1", "0");
    g1->addWidget(DBCheckBTipoCobrFunc, 4, 0, 1, 4);

    // The exam kinds and what the contract does for each.
    GroupBParametro = new QGroupBox(u("Parâmetro"), pagina);
    GroupBParametro->setObjectName(QStringLiteral("GroupBParametro"));
    auto* gp = new QHBoxLayout(GroupBParametro);
    auto* radios = new QVBoxLayout;
    // Holds pointers to the members so the loop can store each new radio into its own member, in
    // kTiposExame order.
    QRadioButton** botoesExame[] = {&RadioBtnExAd, &RadioBtnExDe, &RadioBtnExMF, &RadioBtnExPe, &RadioBtnExRT};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(u(kTiposExame[i].nome), GroupBParametro);
        r->setObjectName(QString::fromLatin1(kTiposExame[i].radio));
        *botoesExame[i] = r;
        radios->addWidget(r);
        // All five radios share one handler, which finds the checked radio itself instead of being
        // told which one was clicked.
        on(r, &QRadioButton::clicked, &TFrmClientes::RadioBtnExAdClick);
    }
    // Admissional starts checked to match the group's initial title and the Ad fields the controls
    // below are first bound to.
    RadioBtnExAd->setChecked(true);
    gp->addLayout(radios);
    GroupBTipoCobertura = new QGroupBox(u("Exame Admissional"), GroupBParametro);
    GroupBTipoCobertura->setObjectName(QStringLiteral("GroupBTipoCobertura"));
    auto* gc = new QGridLayout(GroupBTipoCobertura);
    // First bound to CobrExAd; RadioBtnExAdClick rebinds it, and the two controls after it, when
    // another exam kind is picked.
    DBCheckBCobrExVovezedezir = caixa("DBCheckBCobrExVovezedezir", "Exame cobrado a parte", &DtsTabela, "CobrExAd",
                                      GroupBTipoCobertura);
    DBCheckBCobrExCompl = caixa("DBCheckBCobrExCompl", "Cobre todos os exames complementares", &DtsTabela, "ExAd",
                                GroupBTipoCobertura);
    gc->addWidget(DBCheckBCobrExVovezedezir, 0, 0, 1, 2);
    gc->addWidget(DBCheckBCobrExCompl, 1, 0, 1, 2);
    ui::ControlBuilder ve(gc, &DtsTabela, 2);
    auto& vex = ve.field("VlrExAd", "DBEdVlrExVovezedezir").label(u("Valor cobrado"), "LbVlrExVovezedezir");
    DBEdVlrExVovezedezir = vex.as<ui::DBEdit>();
    LbVlrExVovezedezir = vex.labelWidget();
    BtnExComplementares = ui::namedButton(u("Exames Complementares"), QStringLiteral("BtnExComplementares"), GroupBTipoCobertura);
    gc->addWidget(BtnExComplementares, 3, 0, 1, 2);
    gp->addWidget(GroupBTipoCobertura, 1);

    // PPRA and PPP.
    auto* ppra = new QGroupBox(u("PPRA / PPP"), pagina);
    auto* g2 = new QGridLayout(ppra);
    // With the default flags, "Com PPRA" is ticked when PPRA holds "0", which is the value
    // DBCheckBPPRAClick tests.
    DBCheckBPPRA = caixa("DBCheckBPPRA", "Com PPRA", &DtsTabela, "PPRA", ppra);
    // Item index 2, "Valor parcelado", is the instalment choice that ComboBCobrPPRAChange and the
    // readjustment look for.
    ComboBCobrPPRA = combo("ComboBCobrPPRA", &DtsTabela, "CobrPPRA",
                           {"Coberto", "Funcionários mensal", "Valor parcelado", "Valor fixo mensal", "Valor único anual"},
                           ppra);
    g2->addWidget(DBCheckBPPRA, 0, 0);
    g2->addWidget(ComboBCobrPPRA, 0, 1, 1, 2);
    ui::ControlBuilder pv(g2, &DtsTabela, 1);
    DBEdVlrPPRA = pv.field("VlrPPRA", "DBEdVlrPPRA").label(u("Valor do PPRA")).as<ui::DBEdit>();
    DBEdParcelaPPRA = pv.field("ParcelaPPRA", "DBEdParcelaPPRA").label(u("Parcelas")).width(4).as<ui::DBEdit>();
    BtnParcelaPPRA = ui::namedButton(u("&Detalhe"), QStringLiteral("BtnParcelaPPRA"), ppra);
    g2->addWidget(BtnParcelaPPRA, 1, 4);
    DBCheckBPPP = caixa("DBCheckBPPP", "Com PPP", &DtsTabela, "PPP", ppra);
    ComboBCobrPPP = combo("ComboBCobrPPP", &DtsTabela, "CobrPPP",
                          {"Coberto", "Funcionários mensal", "Admissional  mensal", "Admissional e anual - mensal",
                           "Valor fixo mensal", "Valor único anual"},
                          ppra);
    g2->addWidget(DBCheckBPPP, 2, 0);
    g2->addWidget(ComboBCobrPPP, 2, 1, 1, 2);
    ui::ControlBuilder ppv(g2, &DtsTabela, 3);
    DBEdVlrPPP = ppv.field("VlrPPP", "DBEdVlrPPP").label(u("Valor do PPP")).as<ui::DBEdit>();

    auto* meio = new QHBoxLayout;
    meio->addWidget(GroupBParametro, 1);
    meio->addWidget(ppra, 1);
    geral->addLayout(meio);

    // Discount bands, cancellation, readjustment, notes.
    auto* baixo = new QHBoxLayout;
    auto* desconto = new QGroupBox(u("Tabela de quantidade"), pagina);
    auto* gd = new QGridLayout(desconto);
    // The band rows come from DtsCliDesco, which TbCliDesco feeds; they are edited and deleted
    // through that table.
    DBGridCliDesco = new ui::DBGrid(&DtsCliDesco, desconto);
    DBGridCliDesco->setObjectName(QStringLiteral("DBGridCliDesco"));
    DBGridCliDesco->SetColumns({{QStringLiteral("Qtde"), u("Até"), 70}, {QStringLiteral("VlrCobrado"), u("Valor"), 100}});
    gd->addWidget(DBGridCliDesco, 0, 0, 4, 1);
    BtnNovoCliDesco = ui::namedButton(u("Novo"), QStringLiteral("BtnNovoCliDesco"), desconto);
    BtnExcluiCliDesco = ui::namedButton(u("Exclui"), QStringLiteral("BtnExcluiCliDesco"), desconto);
    DBCheckBTipoTabDesc = caixa("DBCheckBTipoTabDesc", "Valor pacote", &DtsTabela, "TipoTabDesc", desconto);
    DBCheckBAdExcedDesc = caixa("DBCheckBAdExcedDesc", "Adicionar excedente", &DtsTabela, "AdExcedDesc", desconto);
    DBGridCliDesco->SetReadOnly(false);  // the bands are typed in the grid
    DBGridCliDesco->setMinimumWidth(230);
    gd->setColumnStretch(0, 1);
    for (QPushButton* b : {BtnNovoCliDesco, BtnExcluiCliDesco})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    gd->addWidget(BtnNovoCliDesco, 0, 1);
    gd->addWidget(BtnExcluiCliDesco, 1, 1);
    gd->addWidget(DBCheckBTipoTabDesc, 2, 1);
    gd->addWidget(DBCheckBAdExcedDesc, 3, 1);
    baixo->addWidget(desconto, 1);

    auto* direita = new QGridLayout;
    ui::ControlBuilder m(direita, &DtsCliAdAdm);
    // The label is kept so ComboBStatusChange can enable it together with the code edit and its
    // search button.
    auto& motivo = m.field("CodMotivCanc", "DBEdCodMotivCanc").label(u("Motivo cancelamento"), "LbMotivCanc").width(6);
    DBEdCodMotivCanc = motivo.as<ui::DBEdit>();
    LbMotivCanc = motivo.labelWidget();
    EdDscMotivCanc = ui::displayEdit(QStringLiteral("EdDscMotivCanc"), pagina);
    direita->addWidget(EdDscMotivCanc, 0, 2);
    BtnBuscaMotivCanc = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaMotivCanc"), pagina);
    direita->addWidget(BtnBuscaMotivCanc, 0, 3);
    LbPctReajuste = new ui::LinkLabel(u("Reajuste Contrato"), pagina);
    LbPctReajuste->setObjectName(QStringLiteral("LbPctReajuste"));
    // Starts as plain text; DBEdPctReajusteEnter makes it look and act like a link only while
    // readjustment is possible.
    LbPctReajuste->setCursor(Qt::ArrowCursor);
    LbPctReajuste->setFont(pagina->font());
    direita->addWidget(LbPctReajuste, 1, 0);
    DBEdPctReajuste = new ui::DBEdit(&DtsCliAdAdm, QStringLiteral("PctReajuste"), pagina);
    DBEdPctReajuste->setObjectName(QStringLiteral("DBEdPctReajuste"));
    DBEdPctReajuste->DecimalComma = true;
    DBEdPctReajuste->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBEdPctReajuste->setMaximumWidth(90);
    direita->addWidget(DBEdPctReajuste, 1, 1);
    // With the default flags, "auto" is ticked when Reajuste holds "0", and then
    // DBEdPctReajusteEnter leaves the link off.
    DBCheckBReajuste = caixa("DBCheckBReajuste", "auto", &DtsCliAdAdm, "Reajuste", pagina);
    direita->addWidget(DBCheckBReajuste, 1, 2);
    direita->addWidget(new QLabel(u("Observação do contrato"), pagina), 2, 0, Qt::AlignTop);
    DBMemoCliObsC = new ui::DBMemo(&DtsCliObsC, QStringLiteral("Obs"), pagina);
    DBMemoCliObsC->setObjectName(QStringLiteral("DBMemoCliObsC"));
    direita->addWidget(DBMemoCliObsC, 2, 1, 1, 3);
    baixo->addLayout(direita, 2);
    geral->addLayout(baixo, 1);

    // Enter does not confirm the cancellation code; the check runs in DBEdCodMotivCancExit when
    // the edit's editing ends.
    SeguraEnter(DBEdCodMotivCanc);
    // The suffix is passed to the date prompt, and ligaCalendario recalculates the contract year
    // after these two dates are picked.
    ligaCalendario(BtnDtaIniContrato, tabela(), "DtaIniContrato", DBEdDtaIniContrato, " do Inicio do Contrato");
    ligaCalendario(BtnDtaFinContrato, tabela(), "DtaFinContrato", DBEdDtaFinContrato, " Final do Contrato");
    // Typed dates refresh the year label as well as dates picked from the calendar.
    on(DBEdDtaIniContrato, &ui::DBEdit::editingFinished, &TFrmClientes::CalculaAnoContrato);
    on(DBEdDtaFinContrato, &ui::DBEdit::editingFinished, &TFrmClientes::CalculaAnoContrato);
    on(ComboBTipoContrato, &ui::DBComboBox::userChanged, &TFrmClientes::ComboBTipoContratoChange);
    on(ComboBStatus, &ui::DBComboBox::userChanged, &TFrmClientes::ComboBStatusChange);
    on(DBCheckBCobrExVovezedezir, &QCheckBox::clicked, &TFrmClientes::DBCheckBCobrExVovezedezirClick);
    on(DBCheckBCobrExCompl, &QCheckBox::clicked, &TFrmClientes::DBCheckBCobrExVovezedezirClick);
    on(DBCheckBPPRA, &QCheckBox::clicked, &TFrmClientes::DBCheckBPPRAClick);
    on(DBCheckBReajuste, &QCheckBox::clicked, &TFrmClientes::DBCheckBPPRAClick);
    on(ComboBCobrPPRA, &ui::DBComboBox::userChanged, &TFrmClientes::ComboBCobrPPRAChange);
    on(BtnParcelaPPRA, &QPushButton::clicked, &TFrmClientes::BtnParcelaPPRAClick);
    on(DBCheckBPPP, &QCheckBox::clicked, &TFrmClientes::DBCheckBPPPClick);
    on(ComboBCobrPPP, &ui::DBComboBox::userChanged, &TFrmClientes::DBCheckBPPPClick);
    on(DBEdCodMotivCanc, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodMotivCancExit);
    on(BtnBuscaMotivCanc, &QPushButton::clicked, &TFrmClientes::BtnBuscaMotivCancClick);
    on(BtnNovoCliDesco, &QPushButton::clicked, &TFrmClientes::BtnNovoCliDescoClick);
    on(BtnExcluiCliDesco, &QPushButton::clicked, &TFrmClientes::BtnExcluiCliDescoClick);
    on(DBCheckBTipoTabDesc, &QCheckBox::clicked, &TFrmClientes::DBCheckBTipoTabDescClick);
    on(BtnExComplementares, &QPushButton::clicked, &TFrmClientes::BtnExComplementaresClick);
    on(LbPctReajuste, &ui::LinkLabel::clicked, &TFrmClientes::LbPctReajusteClick);
    // Focus in decides whether the "Reajuste Contrato" label acts as a link; focus out turns it
    // off again.
    DBEdPctReajuste->installEventFilter(new FiltroFoco(
        DBEdPctReajuste, [this] { run([this] { DBEdPctReajusteEnter(); }); },
        [this] { run([this] { DBEdPctReajusteExit(); }); }));
}

// Runs each page handler once so the enabled and visible state matches the record being shown;
// none of them is fired by loading a record.
void TFrmClientes::EntraContrato() {
    db::Table& cli = tabela();
    ComboBTipoContratoChange();
    CalculaAnoContrato();
    RadioBtnExAdClick();
    DBCheckBPPRAClick();
    DBCheckBPPPClick();
    // Only the installation's own provider bills by contract kind and exam.
    const bool propria = cli[QStringLiteral("CodPrestadora")].AsInteger() == 1;
    ComboBTipoContrato->setEnabled(propria);
    GroupBParametro->setEnabled(propria);
    ComboBStatusChange();
    // A stored code whose description is still blank is looked up now; an Abort raised by the
    // lookup is dropped so that opening the page never fails over it.
    if (!DBEdCodMotivCanc->text().trimmed().isEmpty() && EdDscMotivCanc->text().isEmpty()) {
        try {
            DBEdCodMotivCancExit();
        } catch (const ui::Abort&) {
        }
    }
}

// The combo stores its item index as text, so "0" is by employee, "1" by exam and "2" a closed
// value; an empty field converts to 0 and is handled like billing by employee.
void TFrmClientes::ComboBTipoContratoChange() {
    db::Table& cli = tabela();
    const int tipo = cli[QStringLiteral("TipoContrato")].AsString().toInt();
    // The due day and its working-days choice stay editable for every kind of company: a linked branch billed
    // alone is due on its own day.
    const bool porFuncionario = tipo == 0;
    for (QWidget* w : {static_cast<QWidget*>(DBGridCliDesco), static_cast<QWidget*>(BtnNovoCliDesco),
                       static_cast<QWidget*>(BtnExcluiCliDesco), static_cast<QWidget*>(DBCheckBTipoTabDesc),
                       static_cast<QWidget*>(DBEdQtdeFContrato)})
        w->setEnabled(porFuncionario);
    // Must run after the loop, because DBCheckBTipoTabDescClick reads whether DBCheckBTipoTabDesc
    // is enabled.
    DBCheckBTipoTabDescClick();
    const bool porExame = tipo == 1;
    // By exam, the contract has no single value; each exam kind shows its own value instead, which
    // the following call makes visible.
    LbVlrCobrado->setVisible(!porExame);
    DBEdVlrCobrado->setVisible(!porExame);
    DBCheckBCobrExVovezedezir->setVisible(!porExame);
    DBCheckBCobrExVovezedezirClick();
}

// Finds the first checked radio in table order; if none of the first four is checked, `i` ends at
// 4 and RT is used.
void TFrmClientes::RadioBtnExAdClick() {
    const QRadioButton* radios[] = {RadioBtnExAd, RadioBtnExDe, RadioBtnExMF, RadioBtnExPe, RadioBtnExRT};
    int i = 0;
    while (i < 4 && !radios[i]->isChecked())
        ++i;
    // For example, with Periódico checked `i` is 3, so the controls bind to CobrExPe, ExPe and
    // VlrExPe and the title becomes "Exame Periódico".
    const QString sufixo = QString::fromLatin1(kTiposExame[i].sufixo);
    DBCheckBCobrExVovezedezir->SetDataField(QStringLiteral("CobrEx") + sufixo);
    DBCheckBCobrExCompl->SetDataField(QStringLiteral("Ex") + sufixo);
    DBEdVlrExVovezedezir->SetDataField(QStringLiteral("VlrEx") + sufixo);
    GroupBTipoCobertura->setTitle(u(kTiposExame[i].titulo));
    // Rerun after rebinding, because the box now shows the newly bound field's flag.
    DBCheckBCobrExVovezedezirClick();
}

void TFrmClientes::DBCheckBCobrExVovezedezirClick() {
    db::Table& cli = tabela();
    const bool porExame = cli[QStringLiteral("TipoContrato")].AsString() == QLatin1String("1");
    // The exam value shows when that exam is billed apart, or always when the whole contract is
    // billed by exam.
    const bool visivel = DBCheckBCobrExVovezedezir->isChecked() || porExame;
    LbVlrExVovezedezir->setVisible(visivel);
    DBEdVlrExVovezedezir->setVisible(visivel);
}

void TFrmClientes::DBCheckBPPRAClick() {
    // "0" is the ticked value of "Com PPRA"; how it is billed only matters while PPRA is in the
    // contract.
    ComboBCobrPPRA->setEnabled(tabela()[QStringLiteral("PPRA")].AsString() == QLatin1String("0"));
    ComboBCobrPPRAChange();
}

void TFrmClientes::ComboBCobrPPRAChange() {
    // "2" is "Valor parcelado". The instalment table is opened on demand, keyed by this company's
    // CodCli.
    const bool parcelado = tabela()[QStringLiteral("CobrPPRA")].AsString() == QLatin1String("2");
    if (parcelado && !TbCliPPRAP.Active())
        abreDetalhes(tabela()[QStringLiteral("CodCli")].AsInteger());
    DBEdParcelaPPRA->setEnabled(parcelado);
    BtnParcelaPPRA->setEnabled(parcelado);
}

void TFrmClientes::BtnParcelaPPRAClick() {
    // Writes what is typed in the edits into the fields before the value and instalment count are
    // checked.
    emit DtsTabela.updateData();
    db::Table& cli = tabela();
    if (cli[QStringLiteral("VlrPPRA")].AsCurrency() <= db::Currency()) {
        // Focus moves to the missing value before the message, so the user lands on the edit to
        // fill.
        DBEdVlrPPRA->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Valor do PPRA"));
    }
    if (cli[QStringLiteral("ParcelaPPRA")].AsInteger() <= 0) {
        DBEdParcelaPPRA->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Quantidade de Parcelas do PPRA"));
    }
    AbreCliPPRAP(sessao(), TbCliPPRAP);
    // Rerun after the dialog to refresh the instalment controls from the field's current value.
    ComboBCobrPPRAChange();
}

void TFrmClientes::DBCheckBPPPClick() {
    // "0" is the ticked value of "Com PPP"; the billing kind and value are editable only then.
    const bool ppp = tabela()[QStringLiteral("PPP")].AsString() == QLatin1String("0");
    ComboBCobrPPP->setEnabled(ppp);
    DBEdVlrPPP->setEnabled(ppp);
}

void TFrmClientes::ComboBStatusChange() {
    // "1" is "Cancelada"; only a cancelled contract takes a cancellation reason.
    const bool cancelada = tabela()[QStringLiteral("Status")].AsString() == QLatin1String("1");
    for (QWidget* w : {static_cast<QWidget*>(LbMotivCanc), static_cast<QWidget*>(DBEdCodMotivCanc),
                       static_cast<QWidget*>(BtnBuscaMotivCanc)})
        w->setEnabled(cancelada);
}

void TFrmClientes::DBEdCodMotivCancExit() {
    common::Sessao& s = sessao();
    // The reason catalogue is opened only on first use.
    if (!s.Catalogos().TbMotivCan.Active())
        s.Catalogos().TbMotivCan.Open();
    common::BuscaCodigoDBEdit(s, s.Catalogos().TbMotivCan, QStringLiteral("Descricao"), QStringLiteral("CodMotivCanc"),
                              DBEdCodMotivCanc->text().trimmed(), EdDscMotivCanc, DBEdCodMotivCanc, false);
}

void TFrmClientes::BtnBuscaMotivCancClick() {
    common::Sessao& s = sessao();
    if (!s.Catalogos().TbMotivCan.Active())
        s.Catalogos().TbMotivCan.Open();
    // Only a result of 1 is taken as a chosen row; any other result leaves the record untouched.
    if (common::PesquisaTabela(s, s.Catalogos().TbMotivCan, 82, u("Motivo de Cancelamento do Contrato"), QStringLiteral("Descricao"),
                               QStringLiteral("CodMotivCanc")) != 1)
        return;
    // Edit is started only from browse, so a record already in edit or insert keeps its state.
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Edit();
    TbCliAdAdm[QStringLiteral("CodMotivCanc")].SetAsInteger(s.Catalogos().TbMotivCan[QStringLiteral("CodMotivCanc")].AsInteger());
    EdDscMotivCanc->setText(s.Catalogos().TbMotivCan[QStringLiteral("Descricao")].AsString());
}

// Read from the edits: leaving one runs this before the edit hands its text to the field.
void TFrmClientes::CalculaAnoContrato() {
    const QDate inicio = dataDoTexto(DBEdDtaIniContrato->text());
    const QDate fim = dataDoTexto(DBEdDtaFinContrato->text());
    // The end date must not precede the start, and both must parse.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        LbAnoContrato->clear();
    else
        LbAnoContrato->setText(QString::number(fim.year() - inicio.year()) + u("º ano de Contrato"));
}

void TFrmClientes::BtnNovoCliDescoClick() {
    // The band table may still be closed when this is the first detail opened for the company.
    if (!TbCliDesco.Active())
        abreDetalhes(tabela()[QStringLiteral("CodCli")].AsInteger());
    // A band still without its limit is the one to fill.
    if (!(TbCliDesco.State() == db::dsInsert && TbCliDesco[QStringLiteral("Qtde")].IsNull())) {
        if (pendente(TbCliDesco))
            TbCliDesco.Post();
        TbCliDesco.Append();
    }
    DBGridCliDesco->setFocus();
}

void TFrmClientes::BtnExcluiCliDescoClick() {
    // A row being inserted has not been stored yet, so cancelling it removes it; otherwise the
    // current stored row is deleted, and nothing happens on an empty table.
    if (TbCliDesco.State() == db::dsInsert)
        TbCliDesco.Cancel();
    else if (!TbCliDesco.IsEmpty())
        TbCliDesco.Delete();
}

void TFrmClientes::DBCheckBTipoTabDescClick() {
    // The excess option applies only to billing by employee (where the package box is enabled)
    // with "Valor pacote" ticked, which is the value "0".
    DBCheckBAdExcedDesc->setEnabled(DBCheckBTipoTabDesc->isEnabled() &&
                                    tabela()[QStringLiteral("TipoTabDesc")].AsString() == QLatin1String("0"));
}

void TFrmClientes::BtnExComplementaresClick() {
    // When a company that has no number yet has pending edits, the user is asked to save it first;
    // refusing throws Abort and the dialog is not opened.
    SalvaAntesDeContinuar(true);
    const QRadioButton* tipos[] = {RadioBtnExAd, RadioBtnExDe, RadioBtnExMF, RadioBtnExPe, RadioBtnExRT};
    int tipo = 0;
    // Same lookup as RadioBtnExAdClick, giving 0 to 4 in kTiposExame order, with RT as the
    // fallback.
    while (tipo < 4 && !tipos[tipo]->isChecked())
        ++tipo;
    AbreCliCobEx(sessao(), tipo);
}

void TFrmClientes::DBEdPctReajusteEnter() {
    // Readjustment is offered only when Reajuste is not "0", that is, when the "auto" box is
    // unticked.
    reajusteAtivo_ = TbCliAdAdm[QStringLiteral("Reajuste")].AsString() != QLatin1String("0");
    QFont f = LbPctReajuste->font();
    f.setUnderline(reajusteAtivo_);
    LbPctReajuste->setFont(f);
    LbPctReajuste->setStyleSheet(reajusteAtivo_ ? QStringLiteral("color: blue") : QString());
    LbPctReajuste->setCursor(reajusteAtivo_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFrmClientes::DBEdPctReajusteExit() {
    // Cleared so that clicking the label does nothing unless the percentage edit has set it again.
    reajusteAtivo_ = false;
    QFont f = LbPctReajuste->font();
    f.setUnderline(false);
    LbPctReajuste->setFont(f);
    LbPctReajuste->setStyleSheet(QString());
    LbPctReajuste->setCursor(Qt::ArrowCursor);
}

// The readjustment is one unit: an engine error (a covered-exam row another workstation holds) undoes
// what it changed and posted, and the form's earlier edits stay.
void TFrmClientes::LbPctReajusteClick() {
    // Set only by DBEdPctReajusteEnter.
    if (!reajusteAtivo_)
        return;
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    // The percentage being typed is written before it is read.
    emit DtsCliAdAdm.updateData();
    double pct = TbCliAdAdm[QStringLiteral("PctReajuste")].AsFloat();
    // `!(pct > 0)` also catches zero, negative and NaN values; the system's percentage is then the
    // fallback, and if that is not positive either, nothing is done.
    if (!(pct > 0)) {
        // The system's percentage, as stored now.
        pct = s.ParametrosSistema()[QStringLiteral("PctReajuste")].AsFloat();
    }
    if (!(pct > 0))
        return;
    // Rounded to two places for both the question and the calculation, so 7.349 is shown and
    // applied as 7.35.
    const db::Currency percentual = db::Currency::fromDouble(pct).round(2);
    if (!s.Msg().PerguntaUsuario(u("Percentual de Reajuste de Contrato ") + textoPercentual(percentual) +
                                 u("%. Deseja realmente Reajustar o Contrato?")))
        throw ui::Abort();
    // A band being typed is the user's, not the readjustment's: it is posted before the undo mark, so a
    // refused readjustment keeps it.
    const bool porFuncionario = cli[QStringLiteral("TipoContrato")].AsString() == QLatin1String("0");
    if (porFuncionario && pendente(TbCliDesco))
        TbCliDesco.Post();
    // Decides the undo path: a company not yet in edit is cancelled as a whole, while one already
    // in edit is rolled back to the mark.
    const bool jaEmEdicao = pendente(cli);
    if (!jaEmEdicao)
        cli.Edit();
    db::Connection& conexao = s.DBConecDBVesk2;
    const db::Connection::Mark marca = conexao.SetMark();
    const char* campos[] = {"VlrCobrado", "VlrAvaliacao", "VlrExAd", "VlrExDe", "VlrExMF", "VlrExPe",
                            "VlrExRT",    "VlrPPRA",      "VlrPPP",  "DtaFinContrato"};
    // The ten company fields are saved as they were before the change; the rollback covers posted
    // rows, while these fields change only in the company's edit buffer.
    QList<QPair<db::Field*, QVariant>> antes;
    for (const char* c : campos)
        antes.append({&cli[QString::fromLatin1(c)], cli[QString::fromLatin1(c)].Value()});
    // Only positive amounts are readjusted; zero or empty values stay as they are, so a cleared
    // value never gains an amount.
    const auto reajusta = [&](db::Field& f) {
        if (f.AsCurrency() > db::Currency())
            f.SetAsCurrency(ValorReajustado(f.AsCurrency(), percentual));
    };
    db::Table& cobertos = s.Cadastros().TbCliCobExAux;
    try {
        for (const char* c : {"VlrCobrado", "VlrAvaliacao", "VlrExAd", "VlrExDe", "VlrExMF", "VlrExPe", "VlrExRT"})
            reajusta(cli[QString::fromLatin1(c)]);
        // Bands exist only for billing by employee; each positive band value is edited and posted
        // on its own.
        if (porFuncionario) {
            TbCliDesco.First();
            while (!TbCliDesco.Eof()) {
                if (TbCliDesco[QStringLiteral("VlrCobrado")].AsCurrency() > db::Currency()) {
                    TbCliDesco.Edit();
                    reajusta(TbCliDesco[QStringLiteral("VlrCobrado")]);
                    TbCliDesco.Post();
                }
                TbCliDesco.Next();
            }
        }
        // Instalments are not readjusted.
        if (cli[QStringLiteral("PPRA")].AsString() == QLatin1String("0") &&
            cli[QStringLiteral("CobrPPRA")].AsString() != QLatin1String("2"))
            reajusta(cli[QStringLiteral("VlrPPRA")]);
        if (cli[QStringLiteral("PPP")].AsString() == QLatin1String("0"))
            reajusta(cli[QStringLiteral("VlrPPP")]);
        // Covered exams are a separate, optional step; the range limits the auxiliary table to
        // this company's rows and is lifted afterwards.
        if (s.Msg().PerguntaUsuario(u("Deseja Reajustar os Exames Complementares?"))) {
            if (!cobertos.Active())
                cobertos.Open();
            const int codigo = cli[QStringLiteral("CodCli")].AsInteger();
            cobertos.SetRange({codigo}, {codigo});
            cobertos.First();
            while (!cobertos.Eof()) {
                if (cobertos[QStringLiteral("VlrExame")].AsCurrency() > db::Currency()) {
                    cobertos.Edit();
                    reajusta(cobertos[QStringLiteral("VlrExame")]);
                    cobertos.Post();
                }
                cobertos.Next();
            }
            cobertos.CancelRange();
        }
        // Renewing adds one year to the end date or, when there is none, to the start date; with
        // neither date set, nothing changes.
        if (s.Msg().PerguntaUsuario(u("Deseja Renova Data Final do Contrato?"))) {
            db::Field& fim = cli[QStringLiteral("DtaFinContrato")];
            const db::Field& inicio = cli[QStringLiteral("DtaIniContrato")];
            // addYears takes 29/02 to 28/02 of a common year.
            if (!fim.IsNull())
                fim.SetAsDate(fim.AsDate().addYears(1));
            else if (!inicio.IsNull())
                fim.SetAsDate(inicio.AsDate().addYears(1));
            // Refreshes the year label, which is read from the edits rather than from the fields.
            CalculaAnoContrato();
        }
    } catch (const db::EngineError&) {
        // Rows left half-edited by the failure are cancelled; a failure while cancelling is only
        // logged, so the original engine error is the one that is rethrown.
        for (db::DataSet* t : {static_cast<db::DataSet*>(&TbCliDesco), static_cast<db::DataSet*>(&cobertos)}) {
            if (pendente(*t)) {
                try {
                    t->Cancel();
                } catch (...) {
                    os::logSwallowed("cancelling a discount or covered-exam row after a failed readjustment");
                }
            }
        }
        // The company range may still be set if the error came from inside the covered-exam loop.
        if (cobertos.Active())
            cobertos.CancelRange();
        if (!jaEmEdicao) {
            cli.Cancel();  // the transaction held this readjustment alone
        } else {
            // Undoes the band and covered-exam rows posted after the mark, then puts back the
            // company fields as they were.
            conexao.RollbackToMark(marca);
            for (const auto& [campo, valor] : antes)
                campo->SetValue(valor);
        }
        // Rereads the bands so the grid shows what is stored after the cancel or rollback, not the
        // partly readjusted values.
        TbCliDesco.Refresh();
        throw;  // the guard shows the engine's message
    }
}

}  // namespace registers

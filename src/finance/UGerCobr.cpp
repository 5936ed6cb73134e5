/*
 * Builds a monthly billing run and lets it be reviewed before acceptance. The options page takes
 * the provider, company, bank account, month and due-day range. geraCobranca checks them, selects
 * the companies through GeracaoCobranca and writes the documents and items into Tabelas' work
 * tables. The review page then shows the documents in TbCobr, with their items and notes linked by
 * CodDoctoInt. estado_ moves from Opcoes to Gerada through entraGerada, and voltaOpcoes brings it
 * back; the main button, the edit guard and the detail buttons all read it. total_ holds the run's
 * amount, adjusted through SomaVlrCobranca, and Contexto hands the run's tables, account and state
 * to the printing code.
 */
#include "finance/UGerCobr.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

#include "common/BuscaCampos.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "finance/LogoBanco.h"
#include "finance/regras/AvisoDevolvidos.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/ItensCobranca.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;
using db::Currency;

// A typed number: whole digits only, else none.
std::optional<int> numeroCobranca(const QString& texto) {
    // The text is trimmed and then parsed by toInt. " 12 " gives 12; "", "12a" and "1,5" give
    // none; "-3" parses as -3, so callers check the range themselves.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Codes, months and days take the keys of an amount only; the point becomes the comma, as typed in amounts.
class FiltroTeclaValorCobranca : public QObject {
public:
    using QObject::QObject;

protected:
    // Only key presses that carry a printable character are handled. When FiltraTeclaValor returns
    // a null character the key is dropped. When it returns the same character the key passes
    // through. Otherwise a copy of the press carrying the new character is sent to the same widget
    // and the original is dropped. The copy passes through this filter again, so a replacement
    // character must map to itself.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->text().isEmpty() || !tecla->text().at(0).isPrint())
            return false;
        const QChar digitado = tecla->text().at(0);
        const QChar filtrado = common::FiltraTeclaValor(digitado);
        if (filtrado.isNull())
            return true;
        if (filtrado == digitado)
            return false;
        QKeyEvent trocado(QEvent::KeyPress, tecla->key(), tecla->modifiers(), QString(filtrado));
        QCoreApplication::sendEvent(alvo, &trocado);
        return true;
    }
};

// Total plus bank fee, minus contribution, ISS, IR and discount. For example, 1000,00 + 5,00 −
// (10,00 + 20,00 + 15,00 + 0,00) gives 960,00.
Currency liquidoCobranca(const db::DataSet& d) {
    return d[QStringLiteral("VlrTotal")].AsCurrency() + d[QStringLiteral("VlrTxBanco")].AsCurrency() -
           (d[QStringLiteral("VlrContrib")].AsCurrency() + d[QStringLiteral("VlrISS")].AsCurrency() +
            d[QStringLiteral("VlrIR")].AsCurrency() + d[QStringLiteral("VlrDesconto")].AsCurrency());
}

}  // namespace

// The document and item tables come from Tabelas. Client and exam data are shown through lookup
// fields read from CLIENTES and EXAMES, on the two connections the session provides.
TFrmGerCobr::TFrmGerCobr(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : ui::Form(context, QStringLiteral("FrmGerCobr")), Tabelas(sessao), TbCobr(Tabelas.TbCobr),
      TbItCobr(Tabelas.TbItCobr), TbCobrObs(Tabelas.TbCobrObs), DtsCobr(&TbCobr), DtsItCobr(&TbItCobr),
      DtsCobrObs(&TbCobrObs), TbClientesCobr(&sessao.DBConecDBVesk2), TbExamesCobr(&sessao.DBConecDBVesk),
      sessao_(sessao), impressao_(impressao) {
    TbClientesCobr.SetTableName(QStringLiteral("CLIENTES"));
    TbExamesCobr.SetTableName(QStringLiteral("EXAMES"));
    TbCobr.Name = QStringLiteral("TbCobr");
    TbItCobr.Name = QStringLiteral("TbItCobr");
    TbCobrObs.Name = QStringLiteral("TbCobrObs");
    // Adds a field named nome to TbCobr that shows the client column campo of the row whose CodCli
    // matches the document's CodCli.
    const auto cliente = [this](const char* nome, const char* campo, db::FieldType tipo, int tamanho) {
        TbCobr.AddLookupField(QString::fromLatin1(nome), tipo, tamanho, TbClientesCobr, QStringLiteral("CodCli"),
                              QStringLiteral("CodCli"), QString::fromLatin1(campo));
    };
    cliente("RazaoSocial", "Nome", db::FieldType::Text, 70);
    cliente("NroDoctoCli", "NroDocto", db::FieldType::Text, 15);
    cliente("Fone", "Fone", db::FieldType::Text, 11);
    cliente("TipoEmpresa", "TipoEmpresa", db::FieldType::Text, 1);
    cliente("TipoVencimento", "TipoVencimento", db::FieldType::Text, 1);
    cliente("TipoDocto", "TipoDocto", db::FieldType::Text, 1);
    TbCobr.AddCalcField(QStringLiteral("VlrLiquido"), db::FieldType::Money, 2);
    TbCobr.OnCalcFields = [](db::DataSet& d) { d[QStringLiteral("VlrLiquido")].SetAsCurrency(liquidoCobranca(d)); };
    // Every edit of a document passes through TbCobrBeforeEdit, which refuses edits once the run
    // has been accepted. Every scroll refreshes the review buttons for the current document.
    TbCobr.BeforeEdit = [this](db::DataSet&) { TbCobrBeforeEdit(); };
    TbCobr.AfterScroll = [this](db::DataSet&) { HabilitaBotoesDetalhe(); };

    TbItCobr.AddLookupField(QStringLiteral("DscExame"), db::FieldType::Text, 60, TbExamesCobr,
                            QStringLiteral("CodExame"), QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    TbItCobr.AddCalcField(QStringLiteral("VlrTotal"), db::FieldType::Money, 2);
    // The item total depends on the quantity, the unit price and the item's Calcula mode, and is
    // recomputed whenever the item's fields are calculated.
    TbItCobr.OnCalcFields = [](db::DataSet& d) {
        d[QStringLiteral("VlrTotal")].SetAsCurrency(ValorItem(d[QStringLiteral("Qtde")].AsInteger(),
                                                              d[QStringLiteral("VlrUnitario")].AsCurrency(),
                                                              d[QStringLiteral("Calcula")].AsString()));
    };
    // Items and notes follow the current document through CodDoctoInt: moving in the documents'
    // grid changes what the two detail views hold.
    TbItCobr.SetMasterSource(&DtsCobr);
    TbItCobr.SetMasterFields(QStringLiteral("CodDoctoInt"));
    TbCobrObs.SetMasterSource(&DtsCobr);
    TbCobrObs.SetMasterFields(QStringLiteral("CodDoctoInt"));
    // A change of an item or of the notes is a change of the document: its guard applies to them.
    const auto documentoEmEdicao = [this](db::DataSet&) {
        // Only a document that is being browsed is put into edit; one already being inserted or
        // edited is left as it is. The Edit call runs TbCobrBeforeEdit, which can abort the item
        // or note edit after acceptance.
        if (TbCobr.State() == db::dsBrowse)
            TbCobr.Edit();
    };
    TbItCobr.BeforeEdit = documentoEmEdicao;
    TbItCobr.BeforeInsert = documentoEmEdicao;
    TbCobrObs.BeforeEdit = documentoEmEdicao;
    TbCobrObs.BeforeInsert = documentoEmEdicao;
    // A new note takes the current document's key, so it belongs to the document shown above it.
    TbCobrObs.OnNewRecord = [this](db::DataSet& o) {
        o[QStringLiteral("CodDoctoInt")].SetAsInteger(TbCobr[QStringLiteral("CodDoctoInt")].AsInteger());
    };
}

TFrmGerCobr::~TFrmGerCobr() = default;

// Builds the banner row over the two pages. montaRodape runs last because it appends its row to
// the QVBoxLayout set here.
void TFrmGerCobr::FormCreate() {
    SetCaption(u("Vesk - Geração de Cobrança"));
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    layout->addLayout(topo);
    Image1 = new ui::Image(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(120, 60);
    Image1->hide();
    topo->addWidget(Image1);
    LbBanner = new QLabel(u("Geração de"), this);
    LbBanner->setObjectName(QStringLiteral("LbBanner"));
    topo->addWidget(LbBanner);
    LbBancoBanner = new QLabel(this);
    LbBancoBanner->setObjectName(QStringLiteral("LbBancoBanner"));
    LbBancoBanner->hide();
    topo->addWidget(LbBancoBanner, 1);
    PageControl1 = new ui::PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    montaOpcoes(PageControl1->AddPage(u("Opções para Geração da Cobrança")));
    montaRevisao(PageControl1->AddPage(u("Corbrança")));
    montaRodape();
}

// The edits and buttons are laid out row by row through the grid builder: provider, company,
// account with its bank logo, company status, year and month, due days, then the progress bar.
void TFrmGerCobr::montaOpcoes(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    ui::ControlBuilder b(grade);
    EdCodPrestadora = b.edit("EdCodPrestadora", u("Prestadora de Serviços -  Medicina Vovezedezir")).width(6).as<QLineEdit>();
    EdNomePrestadora = b.display("EdNomePrestadora").span(3);
    BtnBuscaPrestadora = b.button(u("Busca"), "BtnBuscaPrestadora");
    b.row();
    EdCodEmpresa = b.edit("EdCodEmpresa", u("Empresa")).width(6).as<QLineEdit>();
    EdNomeEmpresa = b.display("EdNomeEmpresa").span(3);
    BtnBuscaEmpresa = b.button(u("Busca"), "BtnBuscaEmpresa");
    b.row();
    EdCodCtaInt = b.edit("EdCodCtaInt", u("Conta Bancária")).width(6).as<QLineEdit>();
    EdDscCtaInt = b.display("EdDscCtaInt").span(3);
    BtnBuscaCtaBanco = b.button(u("Busca"), "BtnBuscaCtaBanco");
    ImgBanco = new ui::Image(pagina);
    ImgBanco->setObjectName(QStringLiteral("ImgBanco"));
    ImgBanco->setFixedSize(120, 40);
    ImgBanco->hide();
    b.add(ImgBanco).beside();
    b.row();
    auto* grupo = new QGroupBox(u("Empresas"), pagina);
    grupo->setObjectName(QStringLiteral("RadioGStatus_Empresa"));
    auto* linha = new QHBoxLayout(grupo);
    const QString nomes[] = {u("Com Contrato"), u("Sem Contrato"), u("Todas")};
    for (int i = 0; i < 3; ++i) {
        RadioGStatus_Empresa[i] = new QRadioButton(nomes[i], grupo);
        RadioGStatus_Empresa[i]->setObjectName(QStringLiteral("RadioGStatus_Empresa%1").arg(i));
        linha->addWidget(RadioGStatus_Empresa[i]);
    }
    // The checked button's index (0 with contract, 1 without, 2 all) becomes
    // OpcoesCobranca::StatusEmpresa; 0 is the default.
    RadioGStatus_Empresa[0]->setChecked(true);
    b.add(grupo).span(4);
    b.row();
    EdAno = b.edit("EdAno", u("Ano")).width(5).maxLength(4).as<QLineEdit>();
    EdMes = b.edit("EdMes", u("Mês")).width(3).maxLength(2).as<QLineEdit>();
    b.row();
    EdDiaIni = b.edit("EdDiaIni", u("Entre o dia")).width(3).maxLength(2).as<QLineEdit>();
    EdDiaFin = b.edit("EdDiaFin", u("até")).width(3).maxLength(2).as<QLineEdit>();
    b.row();
    PrgBar01 = new QProgressBar(pagina);
    PrgBar01->setObjectName(QStringLiteral("PrgBar01"));
    b.add(PrgBar01).span(-1);
    // The spare height goes below the options, not into the group of radio buttons.
    grade->setRowStretch(grade->rowCount(), 1);
    // Enter moves on through these seven fields. Each one gets the amount-key filter, parented to
    // the edit so the filter is deleted with it.
    ui::enterMovesOn({EdCodPrestadora, EdCodEmpresa, EdCodCtaInt, EdAno, EdMes, EdDiaIni, EdDiaFin});
    for (QLineEdit* e : {EdCodPrestadora, EdCodEmpresa, EdCodCtaInt, EdAno, EdMes, EdDiaIni, EdDiaFin})
        e->installEventFilter(new FiltroTeclaValorCobranca(e));
    on(EdCodPrestadora, &QLineEdit::editingFinished, &TFrmGerCobr::EdCodPrestadoraExit);
    on(EdCodEmpresa, &QLineEdit::editingFinished, &TFrmGerCobr::EdCodEmpresaExit);
    on(EdCodCtaInt, &QLineEdit::editingFinished, &TFrmGerCobr::EdCodCtaIntExit);
    on(EdAno, &QLineEdit::editingFinished, &TFrmGerCobr::EdAnoExit);
    // Leaving either the year or the month resets the due days to the whole month.
    on(EdMes, &QLineEdit::editingFinished, &TFrmGerCobr::EdAnoExit);
    on(BtnBuscaPrestadora, &QPushButton::clicked, &TFrmGerCobr::BtnBuscaPrestadoraClick);
    on(BtnBuscaEmpresa, &QPushButton::clicked, &TFrmGerCobr::BtnBuscaEmpresaClick);
    on(BtnBuscaCtaBanco, &QPushButton::clicked, &TFrmGerCobr::BtnBuscaCtaBancoClick);
}

// Builds the documents' grid with the document buttons and their totals, then the items' grid with
// the item buttons.
void TFrmGerCobr::montaRevisao(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    ui::ControlBuilder b(grade);
    // Both grids take the page's width, each column as wide as its title and its longest value (an amount up to
    // 999.999,99) in the screen's font, and the documents' grid is at least as wide as its columns up to "Taxa
    // Banco": on a 1024x768 screen they all show without scrolling sideways, and no amount is cut.
    const QFontMetrics letra = fontMetrics();
    // Each width is the wider of the title and the sample value, plus 12 pixels of padding. If
    // "Valor" measured 35 pixels and "999.999,99" 60, the column would be 72.
    const auto larga = [&letra](const QString& titulo, const QString& maior = {}) {
        return qMax(letra.horizontalAdvance(titulo), letra.horizontalAdvance(maior)) + 12;
    };
    const QString valor = QStringLiteral("999.999,99");
    DBGridCobr = b.dataGrid("DBGridCobr", &DtsCobr,
                            {{QStringLiteral("RazaoSocial"), u("Cliente"), 170},
                             {QStringLiteral("CodDocto"), u("Documento"), larga(u("Documento"), QStringLiteral("999999"))},
                             {QStringLiteral("Parcela"), u("Parc."), larga(u("Parc."), QStringLiteral("AD"))},
                             {QStringLiteral("DtaVencimento"), u("Dt.Vencimento"), larga(u("Dt.Vencimento"))},
                             {QStringLiteral("NossoNumero"), u("Nosso Número"),
                              larga(u("Nosso Número"), QStringLiteral("99999999"))},
                             {QStringLiteral("VlrLiquido"), u("Valor"), larga(u("Valor"), valor)},
                             {QStringLiteral("VlrContrib"), u("Vlr. Contribuição"), larga(u("Vlr. Contribuição"), valor)},
                             {QStringLiteral("VlrISS"), u("Valor ISS"), larga(u("Valor ISS"), valor)},
                             {QStringLiteral("VlrIR"), u("Valor IR"), larga(u("Valor IR"), valor)},
                             {QStringLiteral("VlrTxBanco"), u("Taxa Banco"), larga(u("Taxa Banco"), valor)},
                             {QStringLiteral("NroDoctoCli"), u("C.N.P.J/CEI/CPF"), 110},
                             {QStringLiteral("Fone"), u("Fone"), 90}})
                     .span(-1);
    // The scroll bar, both frame edges and every column except the last two (C.N.P.J/CEI/CPF and
    // Fone) are added up, so the grid cannot be made narrower than its columns up to "Taxa Banco".
    int principais = DBGridCobr->verticalScrollBar()->sizeHint().width() + 2 * DBGridCobr->frameWidth();
    for (int c = 0; c < DBGridCobr->model()->columnCount() - 2; ++c)
        principais += DBGridCobr->columnWidth(c);
    DBGridCobr->setMinimumWidth(principais);
    DBGridCobr->SetOnDrawDataCell([this](db::Field*) {
        // Documents selected for receipts show in blue once the run is accepted.
        if (estado_ == Estado::Aceita && TbCobr[QStringLiteral("Selecao")].AsString() == QLatin1String("1"))
            return QColor(Qt::blue);
        return QColor();
    });
    b.row();
    BtnEditaCobr = b.button(u("&Editar"), "BtnEditaCobr");
    BtnNovoCobr = b.button(u("&Novo"), "BtnNovoCobr");
    BtnExcluiCobr = b.button(u("E&xcluir"), "BtnExcluiCobr");
    b.text("LbCaptionQtde", u("Documentos"));
    LbQtdeCobr = b.text("LbQtdeCobr", QStringLiteral("0"));
    b.text("LbCaptionVlr", u("Valor Total"));
    LbVlrCobr = b.text("LbVlrCobr", QStringLiteral("0,00"));
    b.row();
    DBGridItCobr = b.dataGrid("DBGridItCobr", &DtsItCobr,
                              {{QStringLiteral("DscExame"), u("Descrição"), 260},
                               {QStringLiteral("Qtde"), u("Qtde"), 50},
                               {QStringLiteral("VlrUnitario"), u("Valor Unitário"), larga(u("Valor Unitário"), valor)},
                               {QStringLiteral("VlrTotal"), u("Valor Total"), larga(u("Valor Total"), valor)}})
                       .span(-1);
    b.row();
    BtnEditaItCobr = b.button(u("&Editar"), "BtnEditaItCobr");
    BtnNovoItCobr = b.button(u("&Novo"), "BtnNovoItCobr");
    BtnExcluiItCobr = b.button(u("E&xcluir"), "BtnExcluiItCobr");
    on(BtnEditaCobr, &QPushButton::clicked, &TFrmGerCobr::BtnEditaCobrClick);
    on(BtnNovoCobr, &QPushButton::clicked, &TFrmGerCobr::BtnNovoCobrClick);
    on(BtnExcluiCobr, &QPushButton::clicked, &TFrmGerCobr::BtnExcluiCobrClick);
    on(BtnEditaItCobr, &QPushButton::clicked, &TFrmGerCobr::BtnEditaItCobrClick);
    on(BtnNovoItCobr, &QPushButton::clicked, &TFrmGerCobr::BtnNovoItCobrClick);
    on(BtnExcluiItCobr, &QPushButton::clicked, &TFrmGerCobr::BtnExcluiItCobrClick);
    on(DBGridCobr, &QAbstractItemView::doubleClicked, &TFrmGerCobr::DBGridCobrDblClick);
    // A double click on an empty or closed item list does nothing, instead of opening the edit
    // with no item.
    on(DBGridItCobr, &QAbstractItemView::doubleClicked, [this] {
        if (TbItCobr.Active() && !TbItCobr.IsEmpty())
            BtnEditaItCobrClick();
    });
}

// Adds the bottom row to the form's vertical layout. Which of its controls are visible depends on
// the state: voltaOpcoes hides them and entraGerada shows them.
void TFrmGerCobr::montaRodape() {
    auto* rodape = new QHBoxLayout;
    qobject_cast<QVBoxLayout*>(layout())->addLayout(rodape);
    BtnGerCobranca = ui::namedButton(u("&Gerar Cobrança"), QStringLiteral("BtnGerCobranca"), this);
    BtnAceita = ui::namedButton(u("&Aceitar Cobrança"), QStringLiteral("BtnAceita"), this);
    ComboBTipoImpressao = new ui::ListComboBox(this);
    ComboBTipoImpressao->setObjectName(QStringLiteral("ComboBTipoImpressao"));
    ComboBTipoImpressao->addItems({u("Emitir notas fiscais"), u("Emitir boletos"), u("Emitir recibos")});
    BtnImpressao = ui::namedButton(u("&Emitir Notas"), QStringLiteral("BtnImpressao"), this);
    CheckBSelecao = new QCheckBox(u("Vias Seqüenciais"), this);
    CheckBSelecao->setObjectName(QStringLiteral("CheckBSelecao"));
    auto* demonstrativo = new QLabel(u("Demonstrativo"), this);
    LbDem_Financeiro = new ui::LinkLabel(u("Financeiro"), this);
    LbDem_Financeiro->setObjectName(QStringLiteral("LbDem_Financeiro"));
    LbDem_Faturamento = new ui::LinkLabel(u("Faturamento"), this);
    LbDem_Faturamento->setObjectName(QStringLiteral("LbDem_Faturamento"));
    BtnOK = ui::namedButton(u("&Fechar"), QStringLiteral("BtnOK"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnGerCobranca, BtnAceita, ComboBTipoImpressao, BtnImpressao,
                                                       CheckBSelecao, demonstrativo, LbDem_Financeiro,
                                                       LbDem_Faturamento})
        rodape->addWidget(w);
    rodape->addStretch(1);
    rodape->addWidget(BtnOK);
    on(BtnGerCobranca, &QPushButton::clicked, &TFrmGerCobr::BtnGerCobrancaClick);
    on(BtnAceita, &QPushButton::clicked, &TFrmGerCobr::BtnAceitaClick);
    on(ComboBTipoImpressao, &QComboBox::activated, &TFrmGerCobr::ComboBTipoImpressaoChange);
    on(BtnImpressao, &QPushButton::clicked, &TFrmGerCobr::BtnImpressaoClick);
    on(LbDem_Financeiro, &ui::LinkLabel::clicked, [this] { LbDem_FinanceiroClick(false); });
    // Both report links share one handler; true asks for the billing report and false for the
    // financial one.
    on(LbDem_Faturamento, &ui::LinkLabel::clicked, [this] { LbDem_FinanceiroClick(true); });
    on(BtnOK, &QPushButton::clicked, [this] { Close(); });
}

// The tabs are hidden because the pages are changed only by code, following the state. voltaOpcoes
// comes before the defaults, so the form always opens with the options page and no open run.
// Provider 1 is then filled in and checked, which unlocks the company choice, and the period is
// set to the current month.
void TFrmGerCobr::FormShow() {
    ui::WaitCursor espera;
    db::Table& exames = sessao_.Catalogos().TbExames;
    if (exames.Filtered()) {
        exames.SetFiltered(false);
        exames.SetFilter(QString());
    }
    PageControl1->SetTabVisible(0, false);
    PageControl1->SetTabVisible(1, false);
    PageControl1->SetActivePageIndex(0);
    // The picture is optional: without it the banner takes its room.
    Image1->setVisible(Image1->LoadFromFile(QDir(sessao_.DiretorioPrograma).filePath(QStringLiteral("img/img_cobranca.jpg"))));
    voltaOpcoes();
    EdCodPrestadora->setText(QStringLiteral("1"));
    EdCodPrestadoraExit();
    AjustaPeriodoVencimento();
    EdCodCtaInt->setFocus();
}

// The run's work tables are removed when the form closes, whatever state the run was in.
void TFrmGerCobr::FormClose() {
    Tabelas.Apaga();
    TbClientesCobr.Close();
    TbExamesCobr.Close();
}

// The comparison is on the trimmed text, so only "1" counts as the main provider ("01" does not).
// For any other provider the company status goes back to "Com Contrato" and the company is
// cleared. EdCodEmpresaExit then sets the day fields to match.
void TFrmGerCobr::EdCodPrestadoraExit() {
    const QString codigo = EdCodPrestadora->text().trimmed();
    common::BuscaCodigoEdit(sessao_, sessao_.TbPrestadoras, QStringLiteral("Nome"), QString(), codigo,
                            EdCodPrestadora, EdNomePrestadora, false);
    const bool principal = codigo == QLatin1String("1");
    for (QRadioButton* r : RadioGStatus_Empresa)
        r->setEnabled(principal);
    EdCodEmpresa->setReadOnly(!principal);
    BtnBuscaEmpresa->setEnabled(principal);
    if (!principal) {
        RadioGStatus_Empresa[0]->setChecked(true);
        EdCodEmpresa->clear();
    }
    EdCodEmpresaExit();
}

// A company code must parse and exist in CLIENTES, or the exit is aborted with the focus on the
// code. Both days are set to the company's due day, with 0 or empty becoming 1, and diasDaEmpresa_
// records that they came from the company.
void TFrmGerCobr::EdCodEmpresaExit() {
    const QString codigo = EdCodEmpresa->text().trimmed();
    const bool semEmpresa = codigo.isEmpty();
    if (!semEmpresa) {
        const auto n = numeroCobranca(codigo);
        if (!TbClientesCobr.Active())
            TbClientesCobr.Open();
        if (!n || !TbClientesCobr.Locate(QStringLiteral("CodCli"), {*n})) {
            EdCodEmpresa->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
        }
        EdNomeEmpresa->setText(TbClientesCobr[QStringLiteral("Nome")].AsString());
        const int dia = std::max(1, TbClientesCobr[QStringLiteral("DiaVencimento")].AsInteger());
        EdDiaIni->setText(QString::number(dia));
        EdDiaFin->setText(QString::number(dia));
        diasDaEmpresa_ = true;
    } else {
        EdNomeEmpresa->clear();
        // The company's due day was never the run's range: without it every due day of the month is offered
        // again, or the next full run would take only the companies due on that day.
        if (diasDaEmpresa_)
            AjustaPeriodoVencimento();
    }
    // The status buttons and the day fields are editable only for provider 1 with no company; with
    // a company the days are the company's own.
    const bool livre = EdCodPrestadora->text().trimmed() == QLatin1String("1") && semEmpresa;
    for (QRadioButton* r : RadioGStatus_Empresa)
        r->setEnabled(livre);
    EdDiaIni->setReadOnly(!livre);
    EdDiaFin->setReadOnly(!livre);
}

// An empty code returns at once and keeps the last description. A code that is unknown or not a
// number clears the description, the stored dscConta_ and the logo before aborting, so no earlier
// account's name stays on the screen.
void TFrmGerCobr::EdCodCtaIntExit() {
    const QString codigo = EdCodCtaInt->text().trimmed();
    if (codigo.isEmpty())
        return;
    const auto n = numeroCobranca(codigo);
    db::Table& contas = sessao_.Financeiro().TbCtaBancoAux;
    if (!contas.Active())
        contas.Open();
    if (!n || !contas.Locate(QStringLiteral("CodCtaInt"), {*n})) {
        EdDscCtaInt->clear();
        dscConta_.clear();
        ImgBanco->hide();
        sessao_.Msg().MsgAbortaUsuario(u("Conta Bancária não encontrada. Favor digitar novamente!"));
    }
    const auto campo = [&contas](const char* nome) { return contas[QString::fromLatin1(nome)].AsString(); };
    const QString dsc = DescricaoContaBancaria(campo("BancoNome"), campo("AgenciaCodigo"), campo("AgenciaDigito"),
                                               campo("ContaNumero"), campo("ContaDigito"));
    dscConta_ = dsc;
    EdDscCtaInt->setText(dsc);
    // The logo shows only when LogoBanco finds a picture for the bank code; otherwise it is
    // hidden.
    const std::optional<QByteArray> logo = LogoBanco(sessao_, campo("BancoCodigo"));
    if (logo)
        ImgBanco->SetPicture(*logo);
    ImgBanco->setVisible(logo.has_value());
}

// Only a chosen row (result 1) is used. Its code then goes through the same exit check as a typed
// one.
void TFrmGerCobr::BtnBuscaPrestadoraClick() {
    db::Table& t = sessao_.TbPrestadoras;
    if (common::PesquisaTabela(sessao_, t, 0, u("Prestadora"), QStringLiteral("Nome"), QStringLiteral("CodPrestadora")) != 1)
        return;
    EdCodPrestadora->setText(t[QStringLiteral("CodPrestadora")].AsString());
    EdCodPrestadoraExit();
}

// As with the provider, the chosen client's code is checked again through EdCodEmpresaExit, which
// also fills the due days.
void TFrmGerCobr::BtnBuscaEmpresaClick() {
    db::Table& t = sessao_.Compartilhada(QStringLiteral("TbClientes"));
    if (common::PesquisaTabela(sessao_, t, 0, u("Empresa"), QStringLiteral("Nome"), QStringLiteral("CodCli")) != 1)
        return;
    EdCodEmpresa->setText(t[QStringLiteral("CodCli")].AsString());
    EdCodEmpresaExit();
}

// The chosen account goes through EdCodCtaIntExit, which fills its description and logo.
void TFrmGerCobr::BtnBuscaCtaBancoClick() {
    db::Table& t = sessao_.Financeiro().TbCtaBancoAux;
    if (common::PesquisaTabela(sessao_, t, 0, u("Conta Bancária"), QStringLiteral("BancoNome"),
                               QStringLiteral("CodCtaInt")) != 1)
        return;
    EdCodCtaInt->setText(t[QStringLiteral("CodCtaInt")].AsString());
    EdCodCtaIntExit();
}

void TFrmGerCobr::EdAnoExit() { AjustaPeriodoVencimento(); }

// A missing or non-numeric month or year, or a month outside 1–12, is replaced by today's month
// and year from the session's clock. The days then cover the whole month, so month 4 gives 1 to
// 30. The year is not range-checked here; ValidaVencimento checks it.
void TFrmGerCobr::AjustaPeriodoVencimento() {
    auto mes = numeroCobranca(EdMes->text());
    auto ano = numeroCobranca(EdAno->text());
    if (!mes || !ano || *mes < 1 || *mes > 12) {
        const QDate hoje = sessao_.Relogio().today();
        mes = hoje.month();
        ano = hoje.year();
        EdMes->setText(QString::number(*mes));
        EdAno->setText(QString::number(*ano));
    }
    EdDiaIni->setText(QStringLiteral("1"));
    EdDiaFin->setText(QString::number(common::DiasNoMes(*mes, *ano)));
    diasDaEmpresa_ = false;
}

// The month and year are checked (1–12, year at least 1900) and kept in mes_ and ano_. The days
// are checked only when no company is given: both must parse, neither may be 0, the last may not
// come before the first, and the last may not pass the month's end. In April, 1 to 31 is refused
// because 31 > 30.
OpcoesCobranca TFrmGerCobr::ValidaVencimento() {
    const common::Mensagens& msg = sessao_.Msg();
    OpcoesCobranca o;
    const auto mes = numeroCobranca(EdMes->text());
    const auto ano = numeroCobranca(EdAno->text());
    const QString invalidas = u("operação abortada. Informações Inválidas no Vencimento.");
    if (!mes || !ano || *mes < 1 || *mes > 12 || *ano < 1900) {
        EdMes->setFocus();
        msg.MsgAbortaUsuario(invalidas);
    }
    o.Mes = *mes;
    o.Ano = *ano;
    mes_ = *mes;
    ano_ = *ano;
    // A company given by code is selected whatever its due day, and falls due on it cut to the month's last
    // day: the due days its code put in the fields (31 in April, say) are not the selection's.
    if (!EdCodEmpresa->text().trimmed().isEmpty())
        return o;
    const auto ini = numeroCobranca(EdDiaIni->text());
    const auto fin = numeroCobranca(EdDiaFin->text());
    if (!ini || !fin) {
        EdDiaIni->setFocus();
        msg.MsgAbortaUsuario(invalidas);
    }
    // The first message explains the zero day; the second one ends the operation.
    if (*ini == 0 || *fin == 0) {
        EdDiaIni->setFocus();
        msg.MsgUsuario(u("operação abortada. Vencimento inválido."));
        msg.MsgAbortaUsuario(invalidas);
    }
    if (*fin < *ini) {
        EdDiaFin->setFocus();
        msg.MsgUsuario(u("operação abortada. O Dia Final do vencimento não pede ser menor que o Dia Inicial."));
        msg.MsgAbortaUsuario(invalidas);
    }
    if (*fin > common::DiasNoMes(*mes, *ano) || *ini < 0) {
        EdDiaIni->setFocus();
        msg.MsgAbortaUsuario(invalidas);
    }
    o.DiaIni = *ini;
    o.DiaFin = *fin;
    return o;
}

// One button does three things, chosen by estado_: in Opcoes it generates; in Gerada it cancels
// the run after a confirmation; in Aceita it goes back to the options without asking.
void TFrmGerCobr::BtnGerCobrancaClick() {
    switch (estado_) {
    case Estado::Opcoes:
        geraCobranca();
        break;
    case Estado::Gerada:
        if (!sessao_.Msg().PerguntaUsuario(
                u("esta operação irá cancelar a Cobrança. Deseja realmente prosseguir ?")))
            return;
        voltaOpcoes();
        break;
    case Estado::Aceita:
        voltaOpcoes();
        break;
    }
}

// The checks run in order: a provider was typed, it exists, its Status is not "1" (no contract),
// and the account code is a number. Any failure aborts with nothing generated.
void TFrmGerCobr::geraCobranca() {
    const common::Mensagens& msg = sessao_.Msg();
    const QString prestadora = EdCodPrestadora->text().trimmed();
    if (prestadora.isEmpty()) {
        EdCodPrestadora->setFocus();
        msg.MsgAbortaUsuario(u("operação abortada. É necessário informar a Prestadora de Medicina Vovezedezir."));
    }
    const auto codPrestadora = numeroCobranca(prestadora);
    if (!sessao_.TbPrestadoras.Active())
        sessao_.TbPrestadoras.Open();
    if (!codPrestadora || !sessao_.TbPrestadoras.Locate(QStringLiteral("CodPrestadora"), {*codPrestadora}))
        msg.MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
    if (sessao_.TbPrestadoras[QStringLiteral("Status")].AsString() == QLatin1String("1"))
        msg.MsgAbortaUsuario(u("operação abortada. Informamos não existe nenhum Contrato Comercial com esta Prestadora."));
    const auto conta = numeroCobranca(EdCodCtaInt->text());
    if (EdCodCtaInt->text().trimmed().isEmpty() || !conta) {
        EdCodCtaInt->setFocus();
        msg.MsgAbortaUsuario(u("operação abortada. É obrigatório o preenchimento da Conta Bancária."));
    }
    ui::WaitCursor espera;
    // The guard puts the banner back on every way out, including an abort thrown during the run.
    const auto restaura = qScopeGuard([this] { LbBanner->setText(u("Geração de")); });
    Tabelas.Cria();
    if (*codPrestadora != 1) {
        // Only the main provider's contracts are billed here: a press that did nothing would look like a fault.
        msg.MsgUsuario(u("Nenhum documento de cobrança foi gerado: somente a Prestadora de código 1 é cobrada por "
                         "esta rotina."));
        return;
    }
    // The due-date checks run only for provider 1, after the refusal above.
    OpcoesCobranca o = ValidaVencimento();
    o.CodPrestadora = *codPrestadora;
    o.CodCtaInt = *conta;
    const QString empresa = EdCodEmpresa->text().trimmed();
    if (!empresa.isEmpty()) {
        // A code that is no whole number would select every company of the account.
        const auto codigo = numeroCobranca(empresa);
        if (!codigo || *codigo <= 0) {
            EdCodEmpresa->setFocus();
            msg.MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
        }
        o.CodEmpresa = *codigo;
    }
    // The checked button's index, 0 to 2, becomes the company status.
    for (int i = 0; i < 3; ++i)
        if (RadioGStatus_Empresa[i]->isChecked())
            o.StatusEmpresa = i;
    GeracaoCobranca geracao(sessao_, sessao_.DBConecDBVesk2, o);
    const int empresas = geracao.Seleciona();
    // No company selected means nothing to ask about; the run ends here.
    if (empresas == 0)
        msg.MsgAbortaUsuario(u("operação abortada. O sistema não conseguiu selecionar nenhuma empresa com estas opções."));
    // On a small screen the box asking to go on covers the month and the due days: the banner above the page names
    // them, with the account, while it asks.
    LbBancoBanner->setText(linhaPeriodo());
    LbBancoBanner->setVisible(true);
    // The period line stays only if the run reached Gerada, where entraGerada puts the account in
    // it. A refusal, an abort or a run with no documents hides it.
    const auto semPeriodo = qScopeGuard([this] {
        if (estado_ != Estado::Gerada)
            LbBancoBanner->setVisible(false);
    });
    if (!msg.PerguntaUsuario(u("foram selecionadas %1 Empresas. Deseja realmente prosseguir ?").arg(empresas)))
        return;
    LbBanner->setText(u("Aguarde um momento..... Gerando sua"));
    // The bar's maximum is the number of companies, and GeracaoCobranca reports each position as
    // it goes.
    PrgBar01->setMaximum(empresas);
    geracao.Progresso = [this](int posicao) { PrgBar01->setValue(posicao); };
    Tabelas.AbreGravacao();
    const ResultadoCobranca r = geracao.Gera(Tabelas.TbCobrTmp, Tabelas.TbItCobrTmp);
    // The write tables are closed before the review opens the same data through Tabelas.Abre.
    Tabelas.TbItCobrTmp.Close();
    Tabelas.TbCobrTmp.Close();
    // The account's data is read now for the printing code, which receives it through Contexto.
    conta_ = LeContaCobranca(sessao_.DBConecDBVesk2, o.CodCtaInt);
    ultimoDocto_ = r.ultimoDocumento;
    total_ = r.total;
    // With no document written, the tables are closed, the state stays Opcoes, and the reason is
    // given.
    if (r.documentos == 0) {
        Tabelas.Fecha();
        avisaNadaCobrado(empresas, r.jaCobradas);
        return;
    }
    entraGerada();
    // Months given back (a title or a review's document deleted) and not billed again keep their days for their own
    // run, and a first bill starting elsewhere than on its month's period starts where the clerk may not expect: said,
    // so none waits or bills unseen.
    const QStringList avisos =
        AvisosDevolvidos(sessao_.DBConecDBVesk2, Tabelas.NomeItCobr(), o.Ano * 100 + o.Mes) + r.avisos;
    if (!avisos.isEmpty()) {
        // The banner still shows the "Aguarde" text at this point, so it is reset before the
        // message box opens.
        LbBanner->setText(u("Geração de"));
        msg.MsgUsuario(avisos.join(QLatin1Char('\n')));
    }
}

// Three cases: every company already billed, none billed, or a mix. With 10 selected and 4 already
// billed, the message reads "das 10 empresas selecionadas, 4 já foram cobradas...".
void TFrmGerCobr::avisaNadaCobrado(int empresas, int jaCobradas) const {
    // A run with nothing to review would otherwise end at a full progress bar without a word.
    QString motivo;
    if (jaCobradas == empresas)
        motivo = u("as empresas selecionadas já foram cobradas neste mês.");
    else if (jaCobradas == 0)
        motivo = u("as empresas selecionadas não têm valores a cobrar neste mês.");
    else
        motivo = u("das %1 empresas selecionadas, %2 já foram cobradas neste mês e as demais não têm valores a cobrar.")
                     .arg(empresas)
                     .arg(jaCobradas);
    sessao_.Msg().MsgUsuario(u("Nenhum documento de cobrança foi gerado: ") + motivo);
}

// The client and exam tables are opened before the run's tables because the document and item
// lookups read from them. First positions the grid on the first document.
void TFrmGerCobr::abreRevisao() {
    if (!TbClientesCobr.Active())
        TbClientesCobr.Open();
    if (!TbExamesCobr.Active())
        TbExamesCobr.Open();
    Tabelas.Abre();
    TbCobr.First();
}

// estado_ is set before abreRevisao because HabilitaBotoesDetalhe, which runs on each scroll, does
// nothing in Opcoes. The print controls are shown but stay disabled in Gerada. Calling
// ComboBTipoImpressaoChange matches the print button to the first print type. The banner switches
// from the period to the account's description.
void TFrmGerCobr::entraGerada() {
    estado_ = Estado::Gerada;
    abreRevisao();
    BtnGerCobranca->setText(u("&Cancelar"));
    PageControl1->SetTabVisible(1, true);
    PageControl1->SetActivePageIndex(1);
    PageControl1->widget(0)->setEnabled(false);
    BtnAceita->setVisible(true);
    BtnAceita->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnImpressao, ComboBTipoImpressao, CheckBSelecao}) {
        w->setVisible(true);
        w->setEnabled(false);
    }
    ComboBTipoImpressao->setCurrentIndex(0);
    ComboBTipoImpressaoChange();
    LbDem_Financeiro->setVisible(true);
    LbDem_Faturamento->setVisible(false);
    LbBancoBanner->setText(dscConta_);
    LbBancoBanner->setVisible(true);
    MostraTotais();
}

// Returns to the options and drops the run: its tables are closed, printing is reset, the review
// tab is hidden, and the edit buttons lose the "Detalhe" caption that acceptance gives them.
void TFrmGerCobr::voltaOpcoes() {
    estado_ = Estado::Opcoes;
    notasEmitidas_ = false;
    Tabelas.Fecha();
    BtnGerCobranca->setText(u("&Gerar Cobrança"));
    BtnAceita->setEnabled(true);
    BtnAceita->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnImpressao, ComboBTipoImpressao, CheckBSelecao}) {
        w->setEnabled(false);
        w->setVisible(false);
    }
    CheckBSelecao->setChecked(false);
    PageControl1->widget(0)->setEnabled(true);
    PageControl1->SetActivePageIndex(0);
    PageControl1->SetTabVisible(1, false);
    PrgBar01->setValue(0);
    BtnEditaCobr->setText(u("&Editar"));
    BtnEditaItCobr->setText(u("&Editar"));
    BtnNovoCobr->setEnabled(true);
    LbBanner->setText(u("Geração de"));
    LbBancoBanner->setVisible(false);
    LbDem_Financeiro->setVisible(false);
    LbDem_Faturamento->setVisible(false);
}

// Through documentoEmEdicao, this same guard covers items and notes. After acceptance only
// liberado_ allows a change.
void TFrmGerCobr::TbCobrBeforeEdit() {
    if (estado_ == Estado::Aceita && !liberado_)
        sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Não é possível alterar essa Cobrança."));
}

// Scrolling can run this before montaRevisao has created the buttons, hence the null check. After
// acceptance the documents and items can only be viewed ("Detalhe"). Before it, the document
// buttons and adding an item need a document, and editing or deleting an item needs an item.
void TFrmGerCobr::HabilitaBotoesDetalhe() {
    if (!BtnEditaCobr || estado_ == Estado::Opcoes)
        return;
    const bool aberta = TbCobr.Active();
    const bool docs = aberta && !TbCobr.IsEmpty();
    if (estado_ == Estado::Aceita) {
        for (QPushButton* b : {BtnEditaCobr, BtnEditaItCobr}) {
            b->setEnabled(true);
            b->setText(u("Detalhe"));
        }
        for (QPushButton* b : {BtnNovoCobr, BtnExcluiCobr, BtnNovoItCobr, BtnExcluiItCobr})
            b->setEnabled(false);
        return;
    }
    BtnExcluiCobr->setEnabled(docs);
    BtnEditaCobr->setEnabled(docs);
    BtnNovoItCobr->setEnabled(docs);
    BtnExcluiItCobr->setEnabled(docs && TbItCobr.Active() && !TbItCobr.IsEmpty());
    BtnEditaItCobr->setEnabled(BtnExcluiItCobr->isEnabled());
}

// The amount is total_, not a sum over the grid's rows; the count is the number of documents in
// TbCobr.
void TFrmGerCobr::MostraTotais() {
    LbVlrCobr->setText(total_.toString(2));
    LbQtdeCobr->setText(QString::number(TbCobr.Active() ? TbCobr.RecordCount() : 0));
    HabilitaBotoesDetalhe();
}

// Callers pass the change, not the new amount: an item going from 100,00 to 120,00 adds 20,00.
void TFrmGerCobr::SomaVlrCobranca(Currency diferenca) { total_ += diferenca; }

// The fields are taken as typed, for example "<account> - Ano:a Mês:4 Entre 1 até 30".
QString TFrmGerCobr::linhaPeriodo() const {
    return dscConta_ + QStringLiteral(" - Ano:") + EdAno->text() + u(" Mês:") + EdMes->text() +
           QStringLiteral(" Entre ") + EdDiaIni->text() + u(" até ") + EdDiaFin->text();
}

// Besides the tables, the account and the period line, the printing code receives whether the run
// is accepted and whether sequential copies are checked.
ContextoCobranca TFrmGerCobr::Contexto() {
    return ContextoCobranca{Tabelas, conta_, linhaPeriodo(), estado_ == Estado::Aceita, CheckBSelecao->isChecked()};
}

}  // namespace finance

/*
 * Lets the user pick a bank account, filter that account's open receivables (CTAREC rows with
 * STATUS '0'), collect the chosen títulos in a temporary table and turn them into a CNAB
 * remittance file. When the caption equals CaptionRetorno, it instead hides the título and
 * remittance tabs and lists return files. FormCreate builds the widgets and wires the signals, and
 * FormShow fills the account combo and picks the mode. LbFiltraTitulosClick opens QryCtaRec and
 * saves its WHERE clause and parameters. The add and remove handlers keep the temporary table
 * behind TbArqRM in step with the running counters quantidade_ and total_. BtnGeraArquivoClick
 * generates one file per selection, guarded by arquivoGerado_.
 */
#include "finance/UGerCnab.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

#include "common/BuscaCampos.h"
#include "common/DateHelpers.h"
#include "common/EngineHelpers.h"
#include "common/ExecutaRelatorio.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "common/TextosRelatorio.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/CalendarioCampo.h"
#include "finance/LogoBanco.h"
#include "finance/UPProtoc_CNAB.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/PastasCnab.h"
#include "finance/regras/RemessaCnab.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// The column list has no WHERE or ORDER BY; LbFiltraTitulosClick appends both each time it
// rebuilds QryCtaRec.
const QString kColunasCtaRec = QStringLiteral(
    "SELECT CODDOCTOINT,CODDOCTO,PARCELA,CODCLI,CODNF,CODRECIBO,CODCTAINT,DTAVENCIMENTO,VLRTOTAL,VLRCONTRIB,VLRISS,"
    "VLRIR,VLRDESCONTO,VLRTXBANCO,VLRJUROS,CARTEIRA,BOLETOIMPRESSAO,DTAREMESSA,NOSSONUMERO,CODOCORRENCIA,"
    "DTAEMISSAO,TIPOCLIENTE FROM CTAREC");

// Net value of a título: total plus bank fee and interest, minus contribution, ISS, IR and
// discount. For example, 100 + 2 + 1 − (3 + 5 + 0 + 10) gives 85. The calculated field VLRLIQUIDO
// and the stored VlrLiquido both use it, and BtnAdicionaTodosClick repeats the same formula in
// SQL.
db::Currency liquidoCnab(const db::DataSet& t) {
    const auto v = [&t](const char* f) { return t[QString::fromLatin1(f)].AsCurrency(); };
    return v("VLRTOTAL") + v("VLRTXBANCO") + v("VLRJUROS") -
           (v("VLRCONTRIB") + v("VLRISS") + v("VLRIR") + v("VLRDESCONTO"));
}

// Trims the text and parses it as a whole number. " 42 " gives 42; empty or non-numeric text such
// as "4a" gives nullopt.
std::optional<qint64> codigoCnab(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A plain number with a decimal comma and no thousands points ("1234,50").
QString textoSemMilhar(db::Currency valor) {
    // The value is rounded to two places and the code takes the result as cents. The sign is split
    // off first so that the remainder is never negative: 1234.5 becomes 123450 cents and prints
    // "1234,50", and −0.05 prints "-0,05".
    const qint64 centavos = valor.round(2).units() / 100;
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// DBGridArqRM and DBGridRemessa both show DtsArqRM, so they share these columns and show the same
// chosen títulos.
QList<ui::GridColumn> colunasTrabalhoRM() {
    return {{QStringLiteral("CodDocto"), u("Título"), 70},
            {QStringLiteral("Parcela"), u("Parc."), 40},
            {QStringLiteral("NossoNumero"), u("Nosso Número"), 110},
            {QStringLiteral("VlrLiquido"), u("Valor"), 90},
            {QStringLiteral("DtaVencimento"), u("Dt.Vencimento"), 90},
            {QStringLiteral("DtaEmissao"), u("Dt.Emissão"), 90},
            {QStringLiteral("CodNF"), u("Nota Fiscal"), 80}};
}

}  // namespace

// ModoRetorno compares the current caption with CaptionRetorno. FormCreate sets this remittance
// caption, so the return caption must be set after FormCreate and before FormShow for the return
// layout to appear.
QString TFrmGerCnab::CaptionRemessa() { return u("Vesk - Transferência Eletrônica de Dados - CNAB"); }
QString TFrmGerCnab::CaptionRetorno() { return u("Vesk - Retorno CNAB"); }

// TbCtaBancoAux, QryCtaRec and QryArOcorre use DBConecDBVesk2. The working tables TbArqRM and
// TbArqRT use DBVesk2008, which is why the SQL that inserts into or empties nomeRM_ runs on
// DBVesk2008.
TFrmGerCnab::TFrmGerCnab(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : ui::Form(context, QStringLiteral("FrmGerCnab")), TbCtaBancoAux(&sessao.DBConecDBVesk2), QryCtaRec(&sessao.DBConecDBVesk2),
      DtsCtaRec(&QryCtaRec), TbArqRM(&sessao.DBVesk2008), DtsArqRM(&TbArqRM), TbArqRT(&sessao.DBVesk2008),
      DtsArqRT(&TbArqRT), QryArOcorre(&sessao.DBConecDBVesk2), sessao_(sessao), impressao_(impressao) {
    TbCtaBancoAux.Name = QStringLiteral("TbCtaBancoAux");
    TbCtaBancoAux.SetTableName(QStringLiteral("CtaBanco"));
    QryCtaRec.Name = QStringLiteral("QryCtaRec");
    // VLRLIQUIDO is not a column of CTAREC. It is recalculated for each record by OnCalcFields, so
    // the grid can show and sort it like a real field.
    QryCtaRec.AddCalcField(QStringLiteral("VLRLIQUIDO"), db::FieldType::Money, 2);
    QryCtaRec.OnCalcFields = [](db::DataSet& ds) { ds[QStringLiteral("VLRLIQUIDO")].SetAsCurrency(liquidoCnab(ds)); };
    TbArqRM.Name = QStringLiteral("TbArqRM");
    TbArqRT.Name = QStringLiteral("TbArqRT");
    QryArOcorre.Name = QStringLiteral("QryArOcorre");
    // The :BANCO parameter limits occurrence descriptions to one bank's codes. TbArqRT's
    // DscOcorrencia looks up Descricao by matching CodOcorrencia.
    QryArOcorre.SQL << QStringLiteral("select CodOcorrencia, Descricao from AROCORRE where CodBanco = :BANCO");
    TbArqRT.AddLookupField(QStringLiteral("DscOcorrencia"), db::FieldType::Text, 80, QryArOcorre,
                           QStringLiteral("CodOcorrencia"), QStringLiteral("CodOcorrencia"), QStringLiteral("Descricao"));
    // The return-file chooser is a replaceable member. By default it goes to escolheArquivoRetorno
    // with the folder to browse.
    EscolheArquivo = [this](const QString& pasta) { return escolheArquivoRetorno(pasta); };
}

TFrmGerCnab::~TFrmGerCnab() = default;

bool TFrmGerCnab::ModoRetorno() const { return Caption() == CaptionRetorno(); }

// Yields 0 while no account is selected. FormShow starts the combo at index −1, and
// DBLookupCBContaBancoCloseUp and LbFiltraTitulosClick both treat 0 as "no account".
int TFrmGerCnab::CodCtaInt() const {
    return DBLookupCBContaBanco->currentIndex() < 0 ? 0 : DBLookupCBContaBanco->currentData().toInt();
}

QString TFrmGerCnab::DscConta() const { return DBLookupCBContaBanco->currentText(); }

// Every widget must exist before the mode handlers run. FormShow and MostraFiltros reach the
// filters, the tabs and LbRodape directly, so FormCreate has to run first.
void TFrmGerCnab::FormCreate() {
    SetCaption(CaptionRemessa());
    auto* layout = new QVBoxLayout(this);
    PanelFiltros = new QWidget(this);
    PanelFiltros->setObjectName(QStringLiteral("PanelFiltros"));
    // The filters on the left, the bank's logo at the right of them all, over both rows.
    auto* faixa = new QHBoxLayout(PanelFiltros);
    auto* grade = new QGridLayout;
    faixa->addLayout(grade);
    faixa->addStretch(1);
    layout->addWidget(PanelFiltros);
    {
        ui::ControlBuilder b(grade);
        LbCtaBanco = new ui::LinkLabel(u("Conta Bancária"), PanelFiltros);
        LbCtaBanco->setObjectName(QStringLiteral("LbCtaBanco"));
        b.add(LbCtaBanco);
        DBLookupCBContaBanco = new QComboBox(PanelFiltros);
        DBLookupCBContaBanco->setObjectName(QStringLiteral("DBLookupCBContaBanco"));
        b.add(DBLookupCBContaBanco).span(4);
        b.row();
        // The mask keeps the slashes in the text, so an untouched field still shows "  /  /    ".
        // LbFiltraTitulosClick therefore checks for digits, not for empty text.
        MaskEdDtaIni = b.edit("MaskEdDtaIni", u("Data Inicial")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
        BtnDtaInicio = b.button(u("Calend"), "BtnDtaInicio").packed();
        MaskEdDtaFin = b.edit("MaskEdDtaFin", u("Data Final")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
        BtnDtaFinal = b.button(u("Calend"), "BtnDtaFinal").packed();
        EdCodEmpresa = b.edit("EdCodEmpresa", u("Empresa")).width(8);
        EdNomeEmpresa = b.display("EdNomeEmpresa").span(2);
        BtnBuscaEmpresa = b.button(u("&Busca"), "BtnBuscaEmpresa");
        ComboBOrdem = new QComboBox(PanelFiltros);
        ComboBOrdem->setObjectName(QStringLiteral("ComboBOrdem"));
        ComboBOrdem->addItems({u("Número Título"), u("Vencimento"), u("Nota Fiscal")});
        b.add(ComboBOrdem, u("Ordem"));
        LbFiltraTitulos = new ui::LinkLabel(u("Filtra Títulos"), PanelFiltros);
        LbFiltraTitulos->setObjectName(QStringLiteral("LbFiltraTitulos"));
        b.add(LbFiltraTitulos);
    }
    ImgBanco = new QLabel(PanelFiltros);
    ImgBanco->setObjectName(QStringLiteral("ImgBanco"));
    ImgBanco->hide();
    faixa->addWidget(ImgBanco);
    // Tab positions are fixed by this order (0 Títulos, 1 Arquivo Remessa, 2 Arquivo Retorno); the
    // show and hide calls elsewhere use these indexes.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    auto* titulos = new QWidget(PageControl1);
    titulos->setObjectName(QStringLiteral("TabSheetTitulos"));
    auto* remessa = new QWidget(PageControl1);
    remessa->setObjectName(QStringLiteral("TabSheetRemessa"));
    auto* retorno = new QWidget(PageControl1);
    retorno->setObjectName(QStringLiteral("TabSheetRetorno"));
    PageControl1->addTab(titulos, u("Títulos"));
    PageControl1->addTab(remessa, u("Arquivo Remessa"));
    PageControl1->addTab(retorno, u("Arquivo Retorno"));
    montaTitulos(titulos);
    montaRemessa(remessa);
    montaRetorno(retorno);
    auto* rodape = new QHBoxLayout;
    layout->addLayout(rodape);
    LbRodape = new QLabel(u("Arquivo de remessa CNAB"), this);
    LbRodape->setObjectName(QStringLiteral("LbRodape"));
    QFont grande = LbRodape->font();
    grande.setPointSize(14);
    grande.setBold(true);
    LbRodape->setFont(grande);
    LbRodape->setStyleSheet(QStringLiteral("color: gray"));
    rodape->addWidget(LbRodape, 1);
    BtnFechar = ui::namedButton(u("&Fechar"), QStringLiteral("BtnFechar"), this);
    rodape->addWidget(BtnFechar);

    setWindowState(windowState() | Qt::WindowMaximized);
    on(BtnFechar, &QPushButton::clicked, [this] { Close(); });
    on(DBLookupCBContaBanco, &QComboBox::activated, &TFrmGerCnab::DBLookupCBContaBancoCloseUp);
    on(LbFiltraTitulos, &ui::LinkLabel::clicked, &TFrmGerCnab::LbFiltraTitulosClick);
    on(LbCtaBanco, &ui::LinkLabel::clicked, &TFrmGerCnab::LbCtaBancoClick);
    on(EdCodEmpresa, &QLineEdit::editingFinished, &TFrmGerCnab::EdCodEmpresaExit);
    on(BtnBuscaEmpresa, &QPushButton::clicked, &TFrmGerCnab::BtnBuscaEmpresaClick);
    // Both calendar buttons share one handler; the field to fill and the caption suffix tell them
    // apart.
    on(BtnDtaInicio, &QPushButton::clicked, [this] { BtnDtaInicioClick(MaskEdDtaIni, QStringLiteral(" Inicial")); });
    on(BtnDtaFinal, &QPushButton::clicked, [this] { BtnDtaInicioClick(MaskEdDtaFin, QStringLiteral(" Final")); });
}

// The upper grid lists the filtered receivables and allows several rows to be selected. The lower
// grid lists the títulos already chosen in TbArqRM.
void TFrmGerCnab::montaTitulos(QWidget* pagina) {
    auto* linha = new QHBoxLayout(pagina);
    auto* lado = new QVBoxLayout;
    linha->addLayout(lado);
    auto* texto = new QLabel(u("Nesta fase estão os Títulos do Contas a Receber. Selecione os Títulos que deseja "
                               "enviar ao Banco por meio da Transferência Eletrônica de Dados  CNAB"),
                             pagina);
    texto->setWordWrap(true);
    texto->setMaximumWidth(160);
    lado->addWidget(texto);
    lado->addWidget(new QLabel(u("Adiciona"), pagina));
    BtnAdicionaTitulo = ui::namedButton(u("Título"), QStringLiteral("BtnAdicionaTitulo"), pagina);
    BtnAdicionaTodos = ui::namedButton(u("Todos"), QStringLiteral("BtnAdicionaTodos"), pagina);
    BtnProximo = ui::namedButton(u("&Próximo >"), QStringLiteral("BtnProximo"), pagina);
    lado->addWidget(BtnAdicionaTitulo);
    lado->addWidget(BtnAdicionaTodos);
    lado->addStretch();
    lado->addWidget(BtnProximo);
    auto* grades = new QVBoxLayout;
    linha->addLayout(grades, 1);
    DBGridCtaRec = new ui::DBGrid(&DtsCtaRec, pagina);
    DBGridCtaRec->setObjectName(QStringLiteral("DBGridCtaRec"));
    DBGridCtaRec->SetColumns({{QStringLiteral("CODDOCTO"), u("Título"), 70},
                              {QStringLiteral("PARCELA"), u("Parc."), 40},
                              {QStringLiteral("CODNF"), u("Nota Fiscal"), 80},
                              {QStringLiteral("NOSSONUMERO"), u("Nosso Número"), 110},
                              {QStringLiteral("DTAVENCIMENTO"), u("Dt.Vencimento"), 90},
                              {QStringLiteral("VLRLIQUIDO"), u("Valor"), 90},
                              {QStringLiteral("DTAEMISSAO"), u("Dt.Emissão"), 90},
                              {QStringLiteral("CARTEIRA"), u("Carteira"), 60}});
    DBGridCtaRec->SetMultiSelect(true);
    grades->addWidget(DBGridCtaRec, 1);
    auto* selecionados = new QHBoxLayout;
    grades->addLayout(selecionados);
    selecionados->addWidget(new QLabel(u("Títulos Selecionados"), pagina));
    selecionados->addWidget(new QLabel(u("Qtde. Títulos:"), pagina));
    LbQtdeTitulos = new QLabel(QStringLiteral("0"), pagina);
    LbQtdeTitulos->setObjectName(QStringLiteral("LbQtdeTitulos"));
    selecionados->addWidget(LbQtdeTitulos);
    selecionados->addWidget(new QLabel(u("Valor Total:"), pagina));
    LbVlrTotal = new QLabel(QStringLiteral("0,00"), pagina);
    LbVlrTotal->setObjectName(QStringLiteral("LbVlrTotal"));
    selecionados->addWidget(LbVlrTotal);
    LbRemoveTitulo = new ui::LinkLabel(u("Remove"), pagina);
    LbRemoveTitulo->setObjectName(QStringLiteral("LbRemoveTitulo"));
    LbRemoveTodos = new ui::LinkLabel(u("Todos"), pagina);
    LbRemoveTodos->setObjectName(QStringLiteral("LbRemoveTodos"));
    selecionados->addStretch();
    selecionados->addWidget(LbRemoveTitulo);
    selecionados->addWidget(LbRemoveTodos);
    DBGridArqRM = new ui::DBGrid(&DtsArqRM, pagina);
    DBGridArqRM->setObjectName(QStringLiteral("DBGridArqRM"));
    DBGridArqRM->SetColumns(colunasTrabalhoRM());
    grades->addWidget(DBGridArqRM, 1);

    on(BtnAdicionaTitulo, &QPushButton::clicked, &TFrmGerCnab::BtnAdicionaTituloClick);
    on(BtnAdicionaTodos, &QPushButton::clicked, &TFrmGerCnab::BtnAdicionaTodosClick);
    on(BtnProximo, &QPushButton::clicked, &TFrmGerCnab::BtnProximoClick);
    on(LbRemoveTitulo, &ui::LinkLabel::clicked, &TFrmGerCnab::LbRemoveTituloClick);
    on(LbRemoveTodos, &ui::LinkLabel::clicked, &TFrmGerCnab::LbRemoveTodosClick);
    // The guards stop a double-click on an empty or closed grid from reaching the handler's
    // "select a título" abort. Without them, the remove action would do nothing visible.
    on(DBGridCtaRec, &QAbstractItemView::doubleClicked, [this] {
        if (QryCtaRec.Active() && !QryCtaRec.IsEmpty())
            BtnAdicionaTituloClick();
    });
    on(DBGridArqRM, &QAbstractItemView::doubleClicked, [this] {
        if (TbArqRM.Active() && !TbArqRM.IsEmpty())
            LbRemoveTituloClick();
    });
}

// The left column holds the totals filled by BtnProximoClick. The file name and the protocol link
// stay hidden until a file has been generated.
void TFrmGerCnab::montaRemessa(QWidget* pagina) {
    auto* linha = new QHBoxLayout(pagina);
    auto* lado = new QVBoxLayout;
    linha->addLayout(lado);
    auto* texto = new QLabel(u("Seleção de Títulos para geração do arquivo CNAB"), pagina);
    texto->setWordWrap(true);
    texto->setMaximumWidth(180);
    lado->addWidget(texto);
    const auto campo = [&](const QString& rotulo, const char* nome) {
        lado->addWidget(new QLabel(rotulo, pagina));
        QLineEdit* e = ui::displayEdit(QString::fromLatin1(nome), pagina);
        lado->addWidget(e);
        return e;
    };
    EdVlrTotal = campo(u("Valor Total"), "EdVlrTotal");
    EdQtdeTitulos = campo(u("Qtde. Títulos"), "EdQtdeTitulos");
    EdDtaRemessa = campo(u("Data Remessa"), "EdDtaRemessa");
    LbNomeArquivo = new QLabel(u("Nome do Arquivo"), pagina);
    LbNomeArquivo->setObjectName(QStringLiteral("LbNomeArquivo"));
    lado->addWidget(LbNomeArquivo);
    EdNomeArquivo = ui::displayEdit(QStringLiteral("EdNomeArquivo"), pagina);
    lado->addWidget(EdNomeArquivo);
    LbImprProtocArqRM = new ui::LinkLabel(u("Resultado do Processamento"), pagina);
    LbImprProtocArqRM->setObjectName(QStringLiteral("LbImprProtocArqRM"));
    lado->addWidget(LbImprProtocArqRM);
    lado->addStretch();
    BtnAnterior = ui::namedButton(u("<A&nterior"), QStringLiteral("BtnAnterior"), pagina);
    BtnGeraArquivo = ui::namedButton(u("&Gerar Arquivo"), QStringLiteral("BtnGeraArquivo"), pagina);
    lado->addWidget(BtnAnterior);
    lado->addWidget(BtnGeraArquivo);
    DBGridRemessa = new ui::DBGrid(&DtsArqRM, pagina);
    DBGridRemessa->setObjectName(QStringLiteral("DBGridRemessa"));
    DBGridRemessa->SetColumns(colunasTrabalhoRM());
    linha->addWidget(DBGridRemessa, 1);
    // BtnGeraArquivoClick shows these three widgets and BtnAnteriorClick hides them again, so they
    // are visible only while a generated file belongs to the current selection.
    for (QWidget* w : {static_cast<QWidget*>(LbNomeArquivo), static_cast<QWidget*>(EdNomeArquivo),
                       static_cast<QWidget*>(LbImprProtocArqRM)})
        w->hide();
    on(BtnAnterior, &QPushButton::clicked, &TFrmGerCnab::BtnAnteriorClick);
    on(BtnGeraArquivo, &QPushButton::clicked, &TFrmGerCnab::BtnGeraArquivoClick);
    // The false argument selects the remittance protocol, built from nomeRM_ and the running
    // totals.
    on(LbImprProtocArqRM, &ui::LinkLabel::clicked, [this] { LbImprProtocArqRMClick(false); });
}

// The combo lists only accounts whose Cnab field is '0'. Each item carries CodCtaInt as data, and
// the text is cut to 50 characters. Return mode hides the first two tabs and lists files from the
// program directory, then stops before creating the remittance table. Remittance mode starts
// ordered by due date (combo index 1) with the add buttons off until a filter has run.
void TFrmGerCnab::FormShow() {
    ui::WaitCursor espera;
    TbCtaBancoAux.Open();
    TbCtaBancoAux.SetIndexName(QString());
    TbCtaBancoAux.SetFilter(QStringLiteral("Cnab = '0'"));
    TbCtaBancoAux.SetFiltered(true);
    DBLookupCBContaBanco->clear();
    for (TbCtaBancoAux.First(); !TbCtaBancoAux.Eof(); TbCtaBancoAux.Next()) {
        const auto t = [this](const char* f) { return TbCtaBancoAux[QString::fromLatin1(f)].AsString().trimmed(); };
        const QString dsc = DescricaoContaBancaria(t("BancoNome"), t("AgenciaCodigo"), t("AgenciaDigito"),
                                                   t("ContaNumero"), t("ContaDigito"));
        DBLookupCBContaBanco->addItem(dsc.left(50), TbCtaBancoAux[QStringLiteral("CodCtaInt")].AsInteger());
    }
    DBLookupCBContaBanco->setCurrentIndex(-1);
    if (ModoRetorno()) {
        MostraFiltros(false);
        PageControl1->setTabVisible(0, false);
        PageControl1->setTabVisible(1, false);
        PageControl1->setCurrentIndex(2);
        ComboBOrdem->hide();
        LbRodape->setText(u("Arquivo de retorno CNAB"));
        pastaRetorno_ = sessao_.DiretorioPrograma;
        listaArquivosRetorno();
        return;
    }
    PageControl1->setTabVisible(1, false);
    PageControl1->setTabVisible(2, false);
    PageControl1->setCurrentIndex(0);
    ComboBOrdem->setCurrentIndex(1);
    CriaTabelaRemessa();
    LbCtaBanco->setText(u("Conta Bancária"));
    LbCtaBanco->setCursor(Qt::ArrowCursor);
    habilitaBotoes();
    BtnAdicionaTitulo->setEnabled(false);
    BtnAdicionaTodos->setEnabled(false);
}

// The generated table name is kept in nomeRM_ because raw SQL in BtnAdicionaTodosClick,
// removeTodos and GeraRemessaCnab, the protocol report and FormClose all address the table by
// name.
void TFrmGerCnab::CriaTabelaRemessa() {
    nomeRM_ = common::CriaTabelaTemporaria(sessao_, TbArqRM, QStringLiteral("rm_"));
    TbArqRM.Open();
}

// Turns the filter controls and their captions on or off together. A caption is hidden when it
// sits directly on PanelFiltros, is not a link label, and has no buddy or a buddy among the
// filters. This leaves LbCtaBanco, the logo and the combo untouched. Showing also turns LbCtaBanco
// into the "Nova Conta Bancária" link, and its pointing cursor is what LbCtaBancoClick checks.
void TFrmGerCnab::MostraFiltros(bool mostra) {
    const QList<QWidget*> filtros{MaskEdDtaIni,  MaskEdDtaFin,  BtnDtaInicio,    BtnDtaFinal, EdCodEmpresa,
                                  EdNomeEmpresa, BtnBuscaEmpresa, ComboBOrdem, LbFiltraTitulos};
    for (QWidget* w : filtros)
        w->setVisible(mostra);
    // A filter's caption goes with it; the account's caption and combo stay.
    for (QLabel* rotulo : PanelFiltros->findChildren<QLabel*>())
        if (rotulo != LbCtaBanco && rotulo != ImgBanco && rotulo->parent() == PanelFiltros &&
            !qobject_cast<ui::LinkLabel*>(rotulo) && (rotulo->buddy() == nullptr || filtros.contains(rotulo->buddy())))
            rotulo->setVisible(mostra);
    PanelFiltros->setFixedHeight(mostra ? 90 : 66);
    QFont f = LbCtaBanco->font();
    f.setBold(true);
    f.setUnderline(mostra);
    LbCtaBanco->setFont(f);
    if (mostra) {
        LbCtaBanco->setText(u("Nova Conta Bancária"));
        LbCtaBanco->setStyleSheet(QStringLiteral("color: blue"));
        LbCtaBanco->setCursor(Qt::PointingHandCursor);
    } else {
        LbCtaBanco->setText(u("Conta Bancária Selecionada"));
        LbCtaBanco->setStyleSheet(QString());
        LbCtaBanco->setCursor(Qt::ArrowCursor);
    }
}

// Does nothing when no account is selected or the same account is picked again. Otherwise it moves
// TbCtaBancoAux to that account to read BancoCodigo, then shows the bank's logo or hides the label
// if LogoBanco returns nothing. In return mode, only a change of bank switches the folder, clears
// the chosen file and relists.
void TFrmGerCnab::DBLookupCBContaBancoCloseUp() {
    const int conta = CodCtaInt();
    if (conta == 0 || conta == contaEscolhida_)
        return;
    contaEscolhida_ = conta;
    TbCtaBancoAux.Locate(QStringLiteral("CodCtaInt"), {conta});
    const QString banco = TbCtaBancoAux[QStringLiteral("BancoCodigo")].AsString();
    const std::optional<QByteArray> logo = LogoBanco(sessao_, banco);
    ImgBanco->setVisible(logo.has_value());
    if (logo)
        ImgBanco->setPixmap(QPixmap::fromImage(QImage::fromData(*logo)));
    if (ModoRetorno() && banco.trimmed() != bancoRetorno_) {
        pastaRetorno_ = NomeBanco(sessao_, banco, QStringLiteral("1"));
        bancoRetorno_ = banco.trimmed();
        EdArquivo->clear();
        listaArquivosRetorno();
    }
}

// The scope guard re-evaluates the add buttons however the method is left, including the
// MsgAbortaUsuario exits. The buttons are enabled only when QryCtaRec ends up open with at least
// one row.
void TFrmGerCnab::LbFiltraTitulosClick() {
    const common::Mensagens& msg = sessao_.Msg();
    const auto habilita = qScopeGuard([this] {
        BtnAdicionaTitulo->setEnabled(QryCtaRec.Active() && !QryCtaRec.IsEmpty());
        BtnAdicionaTodos->setEnabled(BtnAdicionaTitulo->isEnabled());
    });
    if (CodCtaInt() == 0) {
        DBLookupCBContaBanco->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório o preenchimento da Conta Bancária."));
    }
    // Locks the account once a filter runs. Unlocking goes through LbCtaBancoClick, which also
    // empties the selection, so TbArqRM never mixes títulos of two accounts.
    DBLookupCBContaBanco->setEnabled(false);
    LbCtaBanco->setText(u("Nova Conta Bancária"));
    QFont f = LbCtaBanco->font();
    f.setBold(true);
    f.setUnderline(true);
    LbCtaBanco->setFont(f);
    LbCtaBanco->setStyleSheet(QStringLiteral("color: blue"));
    LbCtaBanco->setCursor(Qt::PointingHandCursor);
    ui::WaitCursor espera;
    static const char* const ordens[] = {"CODDOCTO", "DTAVENCIMENTO", "CODNF"};
    // The order index is clamped to 0..2, so an unselected combo (−1) falls back to CODDOCTO.
    const QString ordem = QString::fromLatin1(ordens[qBound(0, ComboBOrdem->currentIndex(), 2)]);
    QString condicoes = QStringLiteral("CODCTAINT = :CODCTAINT and STATUS = '0'");
    QVariantMap parametros{{QStringLiteral("CODCTAINT"), CodCtaInt()}};
    // The due-date range applies only when both fields contain digits; filling just one of them is
    // ignored. Both bounds are inclusive, and a start after the end is rejected.
    if (!common::SoNumeros(MaskEdDtaIni->text()).isEmpty() && !common::SoNumeros(MaskEdDtaFin->text()).isEmpty()) {
        QDate inicial, final;
        try {
            inicial = common::ValidaData(MaskEdDtaIni->text());
            final = common::ValidaData(MaskEdDtaFin->text());
        } catch (const common::DateError& e) {
            msg.MsgAbortaUsuario(QString::fromStdString(e.what()));
        }
        if (inicial > final) {
            MaskEdDtaIni->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
        }
        condicoes += QStringLiteral(" AND DTAVENCIMENTO >= :INICIAL AND DTAVENCIMENTO <= :FINAL");
        parametros.insert(QStringLiteral("INICIAL"), inicial);
        parametros.insert(QStringLiteral("FINAL"), final);
    }
    // The company filter needs both the code and the name. The name is filled only by a successful
    // lookup in EdCodEmpresaExit or BtnBuscaEmpresaClick, so a typed code that was never resolved
    // does not filter.
    if (!EdCodEmpresa->text().trimmed().isEmpty() && !EdNomeEmpresa->text().trimmed().isEmpty()) {
        const std::optional<qint64> empresa = codigoCnab(EdCodEmpresa->text());
        if (!empresa) {
            EdCodEmpresa->setFocus();
            msg.MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
        }
        condicoes = QStringLiteral("CODCLI = :CODCLI AND ") + condicoes;
        parametros.insert(QStringLiteral("CODCLI"), *empresa);
    }
    // The exact WHERE text and its parameters are saved so that BtnAdicionaTodosClick can run the
    // same selection directly in SQL.
    condicoes_ = condicoes;
    parametros_ = parametros;
    QryCtaRec.Close();
    QryCtaRec.SQL.clear();
    QryCtaRec.SQL << kColunasCtaRec << QStringLiteral("WHERE ") + condicoes + QStringLiteral(" ORDER BY ") + ordem;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        QryCtaRec.ParamByName(it.key()) = it.value();
    QryCtaRec.Open();
}

// Looks the typed code up in the shared TbClientes table and writes the matching Nome into
// EdNomeEmpresa.
void TFrmGerCnab::EdCodEmpresaExit() {
    common::BuscaCodigoEdit(sessao_, sessao_.Compartilhada(QStringLiteral("TbClientes")), QStringLiteral("Nome"), QString(),
                            EdCodEmpresa->text().trimmed(), EdCodEmpresa, EdNomeEmpresa, false);
}

void TFrmGerCnab::BtnBuscaEmpresaClick() {
    db::Table& clientes = sessao_.Compartilhada(QStringLiteral("TbClientes"));
    // Any result other than 1 leaves both fields as they were; on 1 the shared clients table is
    // read at its current row.
    if (common::PesquisaTabela(sessao_, clientes, 0, u("Empresas"), QStringLiteral("CodCli"), QStringLiteral("Nome")) != 1)
        return;
    EdCodEmpresa->setText(clientes[QStringLiteral("CodCli")].AsString());
    EdNomeEmpresa->setText(clientes[QStringLiteral("Nome")].AsString());
}

void TFrmGerCnab::BtnDtaInicioClick(ui::MaskEdit* data, const QString& sufixo) {
    CalendarioCampo(sessao_, context(), data, sufixo);
}

// A título already present (same CODDOCTOINT) is skipped, so adding the same row twice never
// counts it twice. Source names are uppercased because QryCtaRec's columns are uppercase. Null
// source fields are left unset instead of copied. VlrLiquido is recomputed with liquidoCnab, and
// the counters grow by one row and its net value.
void TFrmGerCnab::IncluiTituloRemessa(const db::DataSet& t) {
    const int cod = t[QStringLiteral("CODDOCTOINT")].AsInteger();
    if (TbArqRM.FindKey({cod}))
        return;
    TbArqRM.Append();
    for (const char* f : {"CodDoctoInt", "CodDocto", "Parcela", "CodCli", "TipoCliente", "DtaVencimento", "VlrTotal",
                          "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrTxBanco", "VlrJuros", "Carteira",
                          "BoletoImpressao", "NossoNumero", "CodNF", "DtaEmissao"}) {
        const db::Field& origem = t[QString::fromLatin1(f).toUpper()];
        if (!origem.IsNull())
            TbArqRM[QString::fromLatin1(f)].SetValue(origem.Value());
    }
    const db::Currency liquido = liquidoCnab(t);
    TbArqRM[QStringLiteral("VlrLiquido")].SetAsCurrency(liquido);
    TbArqRM.Post();
    ++quantidade_;
    total_ += liquido;
    mostraTotais();
}

// The Títulos tab shows the total without thousands separators, while BtnProximoClick shows it
// through FormataMoeda.
void TFrmGerCnab::mostraTotais() {
    LbQtdeTitulos->setText(QString::number(quantidade_));
    LbVlrTotal->setText(textoSemMilhar(total_));
}

// Moving on and removing both need at least one chosen título.
void TFrmGerCnab::habilitaBotoes() {
    const bool linhas = TbArqRM.Active() && !TbArqRM.IsEmpty();
    BtnProximo->setEnabled(linhas);
    LbRemoveTitulo->setEnabled(linhas);
    LbRemoveTodos->setEnabled(linhas);
}

// Walks the grid's selected bookmarks, moving QryCtaRec onto each one before copying it. An empty
// selection stops with a message before anything is added.
void TFrmGerCnab::BtnAdicionaTituloClick() {
    const QList<db::Bookmark> escolhidos = DBGridCtaRec->SelectedRows();
    if (escolhidos.isEmpty()) {
        DBGridCtaRec->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("você deve selecionar o(s) Título(s) que deseja Adicionar para Remessa."));
    }
    for (const db::Bookmark& b : escolhidos) {
        QryCtaRec.GotoBookmark(b);
        IncluiTituloRemessa(QryCtaRec);
    }
    habilitaBotoes();
}

// Needs a filter to have run first, since condicoes_ is empty until then.
void TFrmGerCnab::BtnAdicionaTodosClick() {
    if (!QryCtaRec.Active() || condicoes_.isEmpty())
        return;
    ui::WaitCursor espera;
    // Every row of the selection not yet chosen, in one statement: the same rows, values and labels as adding
    // them one by one, without a post per row.
    const QString liquido = QStringLiteral(
        "round(coalesce(VLRTOTAL, 0) + coalesce(VLRTXBANCO, 0) + coalesce(VLRJUROS, 0) - (coalesce(VLRCONTRIB, 0) + "
        "coalesce(VLRISS, 0) + coalesce(VLRIR, 0) + coalesce(VLRDESCONTO, 0)), 2)");
    // Excluding rows already in the working table mirrors the duplicate check in
    // IncluiTituloRemessa. For example, with 5 matching rows of which 2 were already chosen, qtde
    // is 3 and only those 3 are summed and inserted.
    const QString novos = QStringLiteral(" FROM CTAREC WHERE ") + condicoes_ +
                          QStringLiteral(" AND CODDOCTOINT NOT IN (SELECT CodDoctoInt FROM ") + nomeRM_ + QLatin1Char(')');
    db::Query soma(&sessao_.DBVesk2008);
    // The count and sum must be taken before the INSERT. Afterwards the NOT IN would exclude the
    // new rows and both would come back as zero.
    common::AbreSQL(soma, QStringLiteral("SELECT count(*) AS QTDE, sum(") + liquido + QStringLiteral(") AS TOTAL") + novos,
                    parametros_);
    const int qtde = soma[QStringLiteral("QTDE")].AsInteger();
    const db::Currency total = soma[QStringLiteral("TOTAL")].AsCurrency();
    soma.Close();
    if (qtde > 0) {
        db::Query insere(&sessao_.DBVesk2008);
        insere.SQL << QStringLiteral("INSERT INTO ") + nomeRM_ +
                          QStringLiteral(" (CodDoctoInt, CodDocto, Parcela, CodCli, CodNF, TipoCliente, DtaEmissao, "
                                         "DtaVencimento, VlrTotal, VlrContrib, VlrISS, VlrIR, VlrDesconto, VlrTxBanco, "
                                         "VlrJuros, VlrLiquido, Carteira, BoletoImpressao, NossoNumero) SELECT "
                                         "CODDOCTOINT, CODDOCTO, PARCELA, CODCLI, CODNF, TIPOCLIENTE, DTAEMISSAO, "
                                         "DTAVENCIMENTO, VLRTOTAL, VLRCONTRIB, VLRISS, VLRIR, VLRDESCONTO, VLRTXBANCO, "
                                         "VLRJUROS, ") +
                          liquido + QStringLiteral(", CARTEIRA, BOLETOIMPRESSAO, NOSSONUMERO") + novos;
        for (auto it = parametros_.cbegin(); it != parametros_.cend(); ++it)
            insere.ParamByName(it.key()) = it.value();
        insere.ExecSQL();
        // The rows were inserted behind the dataset's back, so TbArqRM is refreshed for the grids
        // to see them.
        TbArqRM.Refresh();
        quantidade_ += qtde;
        total_ += total;
        mostraTotais();
    }
    habilitaBotoes();
}

// VlrLiquido is read before Delete, because the cursor moves to another row afterwards.
void TFrmGerCnab::LbRemoveTituloClick() {
    DBGridArqRM->setFocus();
    if (!TbArqRM.Active() || TbArqRM.IsEmpty())
        return;
    const db::Currency liquido = TbArqRM[QStringLiteral("VlrLiquido")].AsCurrency();
    // When the deleted row was the only one, the counters are set to zero instead of being
    // decremented, so they end at exactly 0 and 0,00 whatever they held before.
    const bool ultimo = TbArqRM.RecordCount() < 2;
    TbArqRM.Delete();
    if (ultimo) {
        quantidade_ = 0;
        total_ = db::Currency();
    } else {
        --quantidade_;
        total_ -= liquido;
    }
    mostraTotais();
    habilitaBotoes();
}

// Empties the working table with one SQL statement and refreshes the dataset. The counters are
// reset even when the table is not open.
void TFrmGerCnab::removeTodos() {
    if (TbArqRM.Active()) {
        db::Query apaga(&sessao_.DBVesk2008);
        apaga.SQL << QStringLiteral("delete from ") + nomeRM_;
        apaga.ExecSQL();
        TbArqRM.Refresh();
    }
    quantidade_ = 0;
    total_ = db::Currency();
    mostraTotais();
}

void TFrmGerCnab::LbRemoveTodosClick() {
    DBGridArqRM->setFocus();
    removeTodos();
    habilitaBotoes();
}

// Acts only while the label is a link, that is, while it has the pointing cursor set by
// LbFiltraTitulosClick or MostraFiltros(true). It reopens the account choice, discards the chosen
// títulos and the filtered list, and leaves all actions disabled until the next filter.
void TFrmGerCnab::LbCtaBancoClick() {
    if (LbCtaBanco->cursor().shape() != Qt::PointingHandCursor)
        return;
    DBLookupCBContaBanco->setEnabled(true);
    LbCtaBanco->setText(u("Conta Bancária"));
    LbCtaBanco->setStyleSheet(QString());
    LbCtaBanco->setCursor(Qt::ArrowCursor);
    QFont f = LbCtaBanco->font();
    f.setUnderline(false);
    LbCtaBanco->setFont(f);
    removeTodos();
    QryCtaRec.Close();
    for (QWidget* w : {static_cast<QWidget*>(BtnAdicionaTitulo), static_cast<QWidget*>(BtnAdicionaTodos),
                       static_cast<QWidget*>(BtnProximo), static_cast<QWidget*>(LbRemoveTitulo),
                       static_cast<QWidget*>(LbRemoveTodos)})
        w->setEnabled(false);
}

void TFrmGerCnab::BtnProximoClick() {
    PageControl1->setTabVisible(0, false);
    PageControl1->setTabVisible(1, true);
    PageControl1->setCurrentIndex(1);
    MostraFiltros(false);
    // Index_01 sets the order of the títulos on the remittance tab; BtnAnteriorClick clears it
    // again.
    TbArqRM.SetIndexName(QStringLiteral("Index_01"));
    EdVlrTotal->setText(common::FormataMoeda(total_));
    EdQtdeTitulos->setText(QString::number(quantidade_));
    // The remittance date comes from the session clock, not the system one.
    EdDtaRemessa->setText(sessao_.Relogio().today().toString(QStringLiteral("dd/MM/yyyy")));
    // Stays disabled after a file was generated, until BtnAnteriorClick starts a new selection.
    BtnGeraArquivo->setEnabled(!arquivoGerado_);
}

// After a generation, the button reads "Novo Arquivo" and going back discards the selection and
// clears arquivoGerado_. Without a generation, the chosen títulos are kept. The títulos query is
// reopened with its saved SQL and parameters so that it shows CTAREC as it is now.
void TFrmGerCnab::BtnAnteriorClick() {
    MostraFiltros(true);
    PageControl1->setTabVisible(0, true);
    PageControl1->setTabVisible(1, false);
    PageControl1->setCurrentIndex(0);
    if (arquivoGerado_) {
        removeTodos();
        arquivoGerado_ = false;
    }
    if (QryCtaRec.Active())
        common::ReabreSQL(QryCtaRec);
    TbArqRM.SetIndexName(QString());
    for (QWidget* w : {static_cast<QWidget*>(LbNomeArquivo), static_cast<QWidget*>(EdNomeArquivo),
                       static_cast<QWidget*>(LbImprProtocArqRM)})
        w->hide();
    BtnAnterior->setText(u("<A&nterior"));
    BtnGeraArquivo->setEnabled(true);
    EdVlrTotal->clear();
    EdQtdeTitulos->clear();
    habilitaBotoes();
}

// Asks for confirmation, then hands the account and the working table's name to GeraRemessaCnab.
// That call returns the file's name, its remittance number and its full path, and the number and
// path are reported to the user.
void TFrmGerCnab::BtnGeraArquivoClick() {
    if (arquivoGerado_)
        return;
    if (!sessao_.Msg().PerguntaUsuario(u("esta operação irá gerar o arquivo CNAB. Deseja realmente prosseguir?")))
        return;
    ui::WaitCursor espera;
    const Remessa r = GeraRemessaCnab(sessao_, CodCtaInt(), nomeRM_);
    EdNomeArquivo->setText(r.nome);
    context().messages.info(common::Mensagens::Titulo(), u("Gerou remessa ") + QString::number(r.numero) + u(" no arquivo ") + r.caminho);
    // One file per selection: pressing again would send the same títulos under a new number.
    arquivoGerado_ = true;
    BtnGeraArquivo->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(LbNomeArquivo), static_cast<QWidget*>(EdNomeArquivo),
                       static_cast<QWidget*>(LbImprProtocArqRM)})
        w->show();
    BtnAnterior->setText(u("&Novo Arquivo"));
}

// The return protocol is built from nomeRT_, the last path segment of the chosen file and
// dataArquivo_. The remittance protocol is built from nomeRM_, the file name, the remittance date
// and the running totals. In both cases TbCtaBancoAux is moved to the current account to read its
// bank code. Nothing is printed while the selected working table has no name.
void TFrmGerCnab::LbImprProtocArqRMClick(bool retorno) {
    DadosProtocoloCNAB d;
    d.retorno = retorno;
    d.conta = DscConta();
    TbCtaBancoAux.Locate(QStringLiteral("CodCtaInt"), {CodCtaInt()});
    d.bancoCodigo = TbCtaBancoAux[QStringLiteral("BancoCodigo")].AsString();
    if (retorno) {
        d.tabela = nomeRT_;
        d.nomeArquivo = EdArquivo->text().section(QLatin1Char('/'), -1).trimmed();
        d.data = dataArquivo_;
    } else {
        d.tabela = nomeRM_;
        d.nomeArquivo = EdNomeArquivo->text();
        d.data = EdDtaRemessa->text();
        d.qtde = quantidade_;
        d.total = total_;
    }
    if (d.tabela.isEmpty())
        return;
    common::ExecutaRelatorio(sessao_, impressao_, common::Destino::Visualizar,
                             [&]() -> std::unique_ptr<common::FormRelatorio> {
                                 return std::make_unique<TQRListFrmProtoc_CNAB>(sessao_, d);
                             });
}

// Closes the datasets and drops both temporary tables, addressing them by the names kept in
// nomeRM_ and nomeRT_.
void TFrmGerCnab::FormClose() {
    QryCtaRec.Close();
    TbCtaBancoAux.Close();
    common::ApagaTabelaTemporaria(TbArqRM, nomeRM_);
    common::ApagaTabelaTemporaria(TbArqRT, nomeRT_);
    QryArOcorre.Close();
}

}  // namespace finance

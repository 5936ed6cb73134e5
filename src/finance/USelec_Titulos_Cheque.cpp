/*
 * Lets the user pick the payable titles a cheque pays. QryTitulos lists CTAPAG titles by supplier
 * and by due date, title number or invoice number. Chosen rows are copied into the in-memory set
 * CdsCheqTitu, which starts from the cheque's linked titles, and a running count and net total are
 * shown. Both sets compute VLRLIQUIDO with LiquidoPagar, and pagoPor refuses titles already linked
 * to a cheque in status '1' or '4'. On OK, the cheque's link table is emptied and rewritten from
 * the selection, and the value, TipoNominal and title count of the TFrmCheque passed in are
 * updated.
 */
#include "finance/USelec_Titulos_Cheque.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

#include "common/BotoesConfirma.h"
#include "common/BuscaCampos.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/CalendarioCampo.h"
#include "finance/UCheque.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/TitulosCheque.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// VLRLIQUIDO is not selected here; it is the calculated field added in the constructor.
const QString kColunasTitulo = QStringLiteral(
    "CTAPAG.CODDOCTOINT,CTAPAG.CODDOCTO,CTAPAG.PARCELA,CTAPAG.CODFOR,CTAPAG.CODNF,CTAPAG.CODCTAINT,"
    "CTAPAG.CODCENTROCUSTO,CTAPAG.CODCONTAGRUPO,CTAPAG.CODCONTASUB,CTAPAG.CODPGTO,CTAPAG.DTAVENCIMENTO,"
    "CTAPAG.VLRTOTAL,CTAPAG.VLRDESCONTO,CTAPAG.VLRJUROS,CTAPAG.DTAEMISSAO,CTAPAG.HISTORICO");

// Both grids use these columns, so a title shows the same way before and after it is selected;
// VLRLIQUIDO comes from each set's calculated field.
const QList<ui::GridColumn> colunasSelecao() {
    return {{QStringLiteral("CODDOCTO"), u("Número Título"), 90},
            {QStringLiteral("PARCELA"), u("Parc."), 40},
            {QStringLiteral("CODFOR"), u("Fornecedor"), 70},
            {QStringLiteral("DTAVENCIMENTO"), u("Dt.Vencimento"), 90},
            {QStringLiteral("VLRLIQUIDO"), u("Valor Líquido"), 90}};
}

// A typed code: a whole number, or nothing.
std::optional<qint64> numeroDigitado(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    // For example, " 0042 " gives 42, and a number beyond qint64 gives nothing.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

// The query runs on DBConecDBVesk, and the grids reach both sets through the two data sources. The
// session and the cheque form are held by reference and must outlive this form.
TFrmSelec_Titulos_Cheque::TFrmSelec_Titulos_Cheque(ui::Context& context, common::Sessao& sessao, TFrmCheque& cheque)
    : ui::Form(context, QStringLiteral("FrmSelec_Titulos_Cheque")), QryTitulos(&sessao.DBConecDBVesk),
      DtsTitulos(&QryTitulos), DtsCdsCheqTitu(&CdsCheqTitu), sessao_(sessao), cheque_(cheque) {
    QryTitulos.Name = QStringLiteral("QryTitulos");
    // The net value of each row is recalculated from that row's fields by LiquidoPagar, not read
    // from the database.
    QryTitulos.AddCalcField(QStringLiteral("VLRLIQUIDO"), db::FieldType::Money, 2);
    QryTitulos.OnCalcFields = [](db::DataSet& ds) {
        ds[QStringLiteral("VLRLIQUIDO")].SetAsCurrency(LiquidoPagar(ds));
    };
    CdsCheqTitu.Name = QStringLiteral("CdsCheqTitu");
    // The selection's fields match the columns adiciona copies from a title. CODDOCTO and CODNF
    // are text here, 60 wide.
    for (const char* f : {"CODDOCTOINT", "CODFOR", "CODCTAINT", "CODCENTROCUSTO", "CODPGTO"})
        CdsCheqTitu.AddField(QString::fromLatin1(f), db::FieldType::Integer);
    for (const char* f : {"CODDOCTO", "PARCELA", "CODNF", "CODCONTAGRUPO", "CODCONTASUB", "HISTORICO"})
        CdsCheqTitu.AddField(QString::fromLatin1(f), db::FieldType::Text, 60);
    for (const char* f : {"DTAVENCIMENTO", "DTAEMISSAO"})
        CdsCheqTitu.AddField(QString::fromLatin1(f), db::FieldType::Date);
    for (const char* f : {"VLRTOTAL", "VLRDESCONTO", "VLRJUROS"})
        CdsCheqTitu.AddField(QString::fromLatin1(f), db::FieldType::Money);
    // Same calculated net value as the query's, so RemoveTitulo can subtract the row's own
    // VLRLIQUIDO from total_.
    CdsCheqTitu.AddCalcField(QStringLiteral("VLRLIQUIDO"), db::FieldType::Money, 2);
    CdsCheqTitu.OnCalcFields = [](db::DataSet& ds) {
        ds[QStringLiteral("VLRLIQUIDO")].SetAsCurrency(LiquidoPagar(ds));
    };
}

void TFrmSelec_Titulos_Cheque::FormCreate() {
    SetCaption(u("Cheque - Titulos para Pagamento"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder b(grade);
    EdCodFor = b.edit("EdCodFor", u("Fornecedor")).width(8);
    EdNomeForneced = b.display("EdNomeForneced").span(2);
    BtnBusca = b.button(u("&Busca"), "BtnBusca");
    b.row();
    auto* tipos = new QGroupBox(u("Tipo Filtro"), this);
    tipos->setObjectName(QStringLiteral("RadioGroupTipoFiltro"));
    auto* linhaTipos = new QHBoxLayout(tipos);
    // Index i is the filter type TipoFiltro returns: 0 due date, 1 title number, 2 invoice number.
    const QString nomes[] = {u("Dt. Vencimento"), u("Número Título"), u("Nota Fiscal")};
    for (int i = 0; i < 3; ++i) {
        RadioTipoFiltro[i] = new QRadioButton(nomes[i], tipos);
        RadioTipoFiltro[i]->setObjectName(QStringLiteral("RadioTipoFiltro%1").arg(i));
        linhaTipos->addWidget(RadioTipoFiltro[i]);
        on(RadioTipoFiltro[i], &QRadioButton::clicked, &TFrmSelec_Titulos_Cheque::RadioGroupTipoFiltroClick);
    }
    RadioTipoFiltro[0]->setChecked(true);
    b.add(tipos).span(2);
    EdDtaInicial = b.edit("EdDtaInicial", u("Inicial")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
    BtnDtaInicial = b.button(u("Calend"), "BtnDtaInicial").packed();
    EdDtaFinal = b.edit("EdDtaFinal", u("Final")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
    BtnDtaFinal = b.button(u("Calend"), "BtnDtaFinal").packed();
    EdNroDocto = b.edit("EdNroDocto", u("Número")).width(10);
    LbFiltra = new ui::LinkLabel(u("Filtra Títulos"), this);
    LbFiltra->setObjectName(QStringLiteral("LbFiltra"));
    b.add(LbFiltra);
    b.row();
    DBGridSelec = b.dataGrid("DBGridSelec", &DtsTitulos, colunasSelecao()).label(u("Títulos - Contas a Pagar ")).span(6);
    // Multi-select lets AdicionaTitulo add several bookmarked rows at once.
    DBGridSelec->SetMultiSelect(true);
    b.row();
    const auto link = [&](const QString& texto, const char* nome) {
        auto* l = new ui::LinkLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        b.add(l);
        return l;
    };
    LbAdiciona = link(u("Adicona Título"), "LbAdiciona");
    LbAdicionaTodos = link(u("Adicona Todos"), "LbAdicionaTodos");
    LbRemove = link(u("Remove Título"), "LbRemove");
    LbRemoveTodos = link(u("Remove Todos"), "LbRemoveTodos");
    b.row();
    DBGridCtaPag = b.dataGrid("DBGridCtaPag", &DtsCdsCheqTitu, colunasSelecao()).label(u("Títulos Selecionados")).span(6);
    b.row();
    // Count and net total of the selection, rewritten by mostraTotais.
    LbQtdeDoctoRM = b.text("LbQtdeDoctoRM", QStringLiteral("0"));
    LbVlrTotalCheque = b.text("LbVlrTotalCheque", QStringLiteral("0,00"));
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmSelec_Titulos_Cheque::BtnOkClick);
    on(BtnBusca, &QPushButton::clicked, &TFrmSelec_Titulos_Cheque::BtnBuscaClick);
    on(BtnDtaInicial, &QPushButton::clicked, [this] { BtnCalendClick(EdDtaInicial, QStringLiteral(" Inicial")); });
    on(BtnDtaFinal, &QPushButton::clicked, [this] { BtnCalendClick(EdDtaFinal, QStringLiteral(" Final")); });
    ui::enterMovesOn({EdCodFor, EdNroDocto});
    on(EdCodFor, &QLineEdit::editingFinished, &TFrmSelec_Titulos_Cheque::EdCodForExit);
    on(LbFiltra, &ui::LinkLabel::clicked, &TFrmSelec_Titulos_Cheque::FiltraTitulos);
    on(LbAdiciona, &ui::LinkLabel::clicked, &TFrmSelec_Titulos_Cheque::AdicionaTitulo);
    on(LbAdicionaTodos, &ui::LinkLabel::clicked, &TFrmSelec_Titulos_Cheque::AdicionaTodos);
    on(LbRemove, &ui::LinkLabel::clicked, &TFrmSelec_Titulos_Cheque::RemoveTitulo);
    on(LbRemoveTodos, &ui::LinkLabel::clicked, &TFrmSelec_Titulos_Cheque::RemoveTodos);
    // A double-click adds only when the result has rows, and removes the current selected row only
    // when the selection has rows.
    on(DBGridSelec, &QAbstractItemView::doubleClicked, [this] {
        if (!QryTitulos.IsEmpty())
            AdicionaTitulo();
    });
    on(DBGridCtaPag, &QAbstractItemView::doubleClicked, [this] {
        if (!CdsCheqTitu.IsEmpty())
            RemoveTitulo();
    });
}

// The order matters. The filter type sets up the edits, CreateDataSet opens the empty selection,
// and the cheque's linked titles go through adiciona, which also builds the count and total; only
// then are the links enabled.
void TFrmSelec_Titulos_Cheque::FormShow() {
    ui::WaitCursor espera;
    RadioGroupTipoFiltroClick();
    CdsCheqTitu.CreateDataSet();
    // The titles already linked to the cheque start the selection.
    db::Query& ligados = cheque_.QryCheqTitu;
    for (ligados.First(); !ligados.Eof(); ligados.Next())
        adiciona(ligados);
    configuraLinks();
}

// Returns the checked filter type, or 0 when none is checked.
int TFrmSelec_Titulos_Cheque::TipoFiltro() const {
    for (int i = 0; i < 3; ++i)
        if (RadioTipoFiltro[i]->isChecked())
            return i;
    return 0;
}

// Due-date filtering makes the date edits editable, enables their calendar buttons and clears the
// number. The other two types clear and lock the dates and move focus to the number.
void TFrmSelec_Titulos_Cheque::RadioGroupTipoFiltroClick() {
    const bool porData = TipoFiltro() == 0;
    for (ui::MaskEdit* e : {EdDtaInicial, EdDtaFinal}) {
        e->setReadOnly(!porData);
        if (!porData)
            e->clear();
    }
    for (QPushButton* calend : {BtnDtaInicial, BtnDtaFinal})
        calend->setEnabled(porData);
    common::HabilitaDBEdit(EdNroDocto, !porData);
    if (porData) {
        EdNroDocto->clear();
    } else {
        EdNroDocto->setFocus();
    }
}

// FiltraTitulos uses the supplier code only while EdNomeForneced, passed here, is not empty.
void TFrmSelec_Titulos_Cheque::EdCodForExit() {
    common::BuscaCodigoEdit(sessao_, sessao_.Compartilhada(QStringLiteral("TbForneced")), QStringLiteral("Nome"),
                            QString(), EdCodFor->text().trimmed(), EdCodFor, EdNomeForneced, false);
}

// Only search result 1 copies the current supplier row's code and name.
void TFrmSelec_Titulos_Cheque::BtnBuscaClick() {
    db::Table& fornecedores = sessao_.Compartilhada(QStringLiteral("TbForneced"));
    if (common::PesquisaTabela(sessao_, fornecedores, 0, u("Fornecedores"), QStringLiteral("CodFor"),
                               QStringLiteral("Nome")) != 1)
        return;
    EdCodFor->setText(fornecedores[QStringLiteral("CodFor")].AsString());
    EdNomeForneced->setText(fornecedores[QStringLiteral("Nome")].AsString());
}

void TFrmSelec_Titulos_Cheque::BtnCalendClick(ui::MaskEdit* data, const QString& sufixo) {
    CalendarioCampo(sessao_, context(), data, sufixo);
}

// Rebuilds and reopens QryTitulos. Title and invoice filtering need a whole number in EdNroDocto.
// Due-date filtering applies only when both dates hold digits, and it refuses an initial date
// after the final one. Otherwise no date or number condition is added.
void TFrmSelec_Titulos_Cheque::FiltraTitulos() {
    const common::Mensagens& msg = sessao_.Msg();
    ui::WaitCursor espera;
    const int tipo = TipoFiltro();
    QStringList condicoes;
    QVariantMap parametros;
    if (tipo != 0) {
        if (EdNroDocto->text().trimmed().isEmpty()) {
            EdNroDocto->setFocus();
            msg.MsgAbortaUsuario(u("você deve informar o Número."));
        }
        const std::optional<qint64> numero = numeroDigitado(EdNroDocto->text());
        if (!numero) {
            EdNroDocto->setFocus();
            msg.MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
        }
        condicoes << (tipo == 1 ? QStringLiteral("CTAPAG.CODDOCTO = :NUMERO") : QStringLiteral("CTAPAG.CODNF = :NUMERO"));
        // A title number is bound as its decimal text and an invoice number as an integer: " 0042
        // " typed under title number gives CTAPAG.CODDOCTO = '42'.
        parametros.insert(QStringLiteral("NUMERO"), tipo == 1 ? QVariant(QString::number(*numero)) : QVariant(*numero));
    } else if (!common::SoNumeros(EdDtaInicial->text()).isEmpty() && !common::SoNumeros(EdDtaFinal->text()).isEmpty()) {
        QDate inicial, final;
        try {
            inicial = common::ValidaData(EdDtaInicial->text());
            final = common::ValidaData(EdDtaFinal->text());
        } catch (const common::DateError& e) {
            msg.MsgAbortaUsuario(QString::fromStdString(e.what()));
        }
        if (inicial > final) {
            EdDtaInicial->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
        }
        condicoes << QStringLiteral("CTAPAG.DTAVENCIMENTO >= :INICIAL AND CTAPAG.DTAVENCIMENTO <= :FINAL");
        parametros.insert(QStringLiteral("INICIAL"), inicial);
        parametros.insert(QStringLiteral("FINAL"), final);
    }
    if (!EdCodFor->text().trimmed().isEmpty() && !EdNomeForneced->text().trimmed().isEmpty()) {
        const std::optional<qint64> fornecedor = numeroDigitado(EdCodFor->text());
        if (!fornecedor) {
            EdCodFor->setFocus();
            msg.MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
        }
        // Prepended, so the supplier condition comes first: with dates, the WHERE reads
        // CTAPAG.CODFOR = :CODFOR AND CTAPAG.DTAVENCIMENTO >= :INICIAL AND CTAPAG.DTAVENCIMENTO <=
        // :FINAL.
        condicoes.prepend(QStringLiteral("CTAPAG.CODFOR = :CODFOR"));
        parametros.insert(QStringLiteral("CODFOR"), *fornecedor);
    }
    QryTitulos.Close();
    QryTitulos.SQL.clear();
    QryTitulos.SQL << QStringLiteral("SELECT ") + kColunasTitulo + QStringLiteral(" FROM CTAPAG");
    // With no condition, every title in CTAPAG is listed, ordered by due date.
    QryTitulos.SQL << (condicoes.isEmpty() ? QStringLiteral(" ORDER BY DTAVENCIMENTO")
                                           : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")) +
                                                 QStringLiteral(" ORDER BY DTAVENCIMENTO"));
    // Parameters are bound only after the text is set, each under the name its condition uses.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        QryTitulos.ParamByName(it.key()) = it.value();
    QryTitulos.Open();
    // The links follow the new result, so an empty result disables both add links.
    configuraLinks();
}

// Returns the number of a cheque in status '1' or '4' that links this title, taken from the first
// row found, or an empty string when there is none. Callers treat any non-empty value as already
// paid.
QString TFrmSelec_Titulos_Cheque::pagoPor(int codDoctoInt) {
    db::Query q(&sessao_.DBConecDBVesk);
    q.SQL << QStringLiteral(
        "select CHEQUES.NROCHEQUE from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = CHEQTITU.CODCHEQUEINT "
        "where CHEQTITU.CODDOCTOINT = :CODDOCTOINT and CHEQUES.STATUS in ('1', '4')");
    q.ParamByName(QStringLiteral("CODDOCTOINT")) = codDoctoInt;
    q.Open();
    return q.IsEmpty() ? QString() : q[QStringLiteral("NROCHEQUE")].AsString();
}

// Reads the current QryTitulos row, so the cursor must be on the title being checked.
QString TFrmSelec_Titulos_Cheque::mensagemPago(const QString& nroCheque) const {
    return u("o Título \"") + QryTitulos[QStringLiteral("CODDOCTO")].AsString() + u(" Venc.") +
           QryTitulos[QStringLiteral("DTAVENCIMENTO")].AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
           u("\" já foi pago com o Cheque Número ") + nroCheque;
}

// Appends one title to the selection unless its CODDOCTOINT is already there, so repeated adds
// never duplicate a title. Null fields are left unset.
void TFrmSelec_Titulos_Cheque::adiciona(db::DataSet& titulo) {
    const int cod = titulo[QStringLiteral("CODDOCTOINT")].AsInteger();
    if (CdsCheqTitu.Locate(QStringLiteral("CODDOCTOINT"), {cod}))
        return;
    CdsCheqTitu.Append();
    for (const char* f : {"CODDOCTOINT", "CODDOCTO", "PARCELA", "CODNF", "CODCTAINT", "CODCONTAGRUPO", "CODCONTASUB",
                          "HISTORICO", "DTAEMISSAO", "DTAVENCIMENTO", "CODCENTROCUSTO", "CODPGTO"}) {
        const db::Field& origem = titulo[QString::fromLatin1(f)];
        if (!origem.IsNull())
            CdsCheqTitu[QString::fromLatin1(f)].SetValue(origem.Value());
    }
    // The supplier comes from CODFOR, or from CODCLIFOR when the source has no CODFOR field.
    const db::Field* fornecedor = titulo.FindField(QStringLiteral("CODFOR"));
    CdsCheqTitu[QStringLiteral("CODFOR")].SetValue(
        (fornecedor ? *fornecedor : titulo[QStringLiteral("CODCLIFOR")]).Value());
    // The money fields are always copied, through their currency values.
    for (const char* f : {"VLRTOTAL", "VLRDESCONTO", "VLRJUROS"})
        CdsCheqTitu[QString::fromLatin1(f)].SetAsCurrency(titulo[QString::fromLatin1(f)].AsCurrency());
    CdsCheqTitu.Post();
    ++quantidade_;
    // The total grows by the source row's net value, the same figure the selection's calculated
    // field gives.
    total_ = total_ + LiquidoPagar(titulo);
    mostraTotais();
}

void TFrmSelec_Titulos_Cheque::mostraTotais() {
    LbQtdeDoctoRM->setText(QString::number(quantidade_));
    LbVlrTotalCheque->setText(total_.toString(2));
}

// The add links need an open, non-empty result; the remove links need an open, non-empty
// selection.
void TFrmSelec_Titulos_Cheque::configuraLinks() {
    const bool lista = QryTitulos.Active() && !QryTitulos.IsEmpty();
    LbAdiciona->setEnabled(lista);
    LbAdicionaTodos->setEnabled(lista);
    const bool selecao = CdsCheqTitu.Active() && !CdsCheqTitu.IsEmpty();
    LbRemove->setEnabled(selecao);
    LbRemoveTodos->setEnabled(selecao);
}

// Adds the bookmarked rows one at a time. A title already paid ends the loop with its message; the
// links are reset first so they match the titles added before it.
void TFrmSelec_Titulos_Cheque::AdicionaTitulo() {
    const QList<db::Bookmark> escolhidos = DBGridSelec->SelectedRows();
    if (escolhidos.isEmpty()) {
        DBGridSelec->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("você deve selecionar o(s) Título(s) que deseja Adicionar para Pagamento."));
    }
    for (const db::Bookmark& b : escolhidos) {
        QryTitulos.GotoBookmark(b);
        const QString cheque = pagoPor(QryTitulos[QStringLiteral("CODDOCTOINT")].AsInteger());
        if (!cheque.isEmpty()) {
            DBGridSelec->setFocus();
            configuraLinks();
            sessao_.Msg().MsgAbortaUsuario(mensagemPago(cheque));
        }
        adiciona(QryTitulos);
    }
    configuraLinks();
}

// Walks the whole result: paid titles are only reported, one message each, and the rest are added.
void TFrmSelec_Titulos_Cheque::AdicionaTodos() {
    for (QryTitulos.First(); !QryTitulos.Eof(); QryTitulos.Next()) {
        const QString cheque = pagoPor(QryTitulos[QStringLiteral("CODDOCTOINT")].AsInteger());
        if (cheque.isEmpty())
            adiciona(QryTitulos);
        else
            sessao_.Msg().MsgUsuario(mensagemPago(cheque));
    }
    configuraLinks();
}

void TFrmSelec_Titulos_Cheque::RemoveTitulo() {
    DBGridCtaPag->setFocus();
    if (CdsCheqTitu.IsEmpty())
        return;
    // The row's VLRLIQUIDO is subtracted before Delete, while the row still exists.
    total_ = total_ - CdsCheqTitu[QStringLiteral("VLRLIQUIDO")].AsCurrency();
    --quantidade_;
    CdsCheqTitu.Delete();
    // An emptied selection puts the count and total back at zero, whatever the running sums
    // reached.
    if (CdsCheqTitu.IsEmpty()) {
        quantidade_ = 0;
        total_ = db::Currency(0);
    }
    mostraTotais();
    configuraLinks();
}

void TFrmSelec_Titulos_Cheque::RemoveTodos() {
    CdsCheqTitu.EmptyDataSet();
    quantidade_ = 0;
    total_ = db::Currency(0);
    mostraTotais();
    configuraLinks();
}

void TFrmSelec_Titulos_Cheque::BtnOkClick() {
    ui::WaitCursor espera;
    db::Table& links = cheque_.TbCheqTitu;
    db::DataSet& cheque = *cheque_.DtsTabela.DataSet();
    cheque_.TabelaEmEdicao();
    // Held now: issued or changed on another workstation since the cheque was shown, its links are not rewritten;
    // the picker ends and the cheque shows as it is.
    try {
        cheque_.ConfereRascunho();
    } catch (const ui::Abort&) {
        // The picker closes as cancelled before the abort passes on to the caller.
        SetModalResult(mrCancel);
        throw;
    }
    // The link table is refreshed and then emptied row by row from the first, so none of the old
    // links survive and the selection alone decides the new ones.
    links.Refresh();
    while (!links.IsEmpty()) {
        links.First();
        links.Delete();
    }
    // The cheque pays what it links: a title skipped below counts neither in its value nor in its titles.
    int ligados = 0;
    db::Currency valor(0);
    for (CdsCheqTitu.First(); !CdsCheqTitu.Eof(); CdsCheqTitu.Next()) {
        const int cod = CdsCheqTitu[QStringLiteral("CODDOCTOINT")].AsInteger();
        // Each title is checked again, since another cheque may have paid it after it was
        // selected. The message repeats mensagemPago's text but reads the selection's row, where
        // the cursor is.
        const QString pago = pagoPor(cod);
        if (!pago.isEmpty()) {
            sessao_.Msg().MsgUsuario(u("o Título \"") + CdsCheqTitu[QStringLiteral("CODDOCTO")].AsString() + u(" Venc.") +
                                     CdsCheqTitu[QStringLiteral("DTAVENCIMENTO")].AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                     u("\" já foi pago com o Cheque Número ") + pago);
            continue;
        }
        links.Append();
        links[QStringLiteral("CodChequeInt")].SetAsInteger(cheque[QStringLiteral("CodChequeInt")].AsInteger());
        links[QStringLiteral("CodDoctoInt")].SetAsInteger(cod);
        links.Post();
        ++ligados;
        valor = valor + LiquidoPagar(CdsCheqTitu);
    }
    // TipoNominal is "1" for zero or one linked title and "2" for more: three titles with one
    // skipped as paid link two and give "2".
    cheque[QStringLiteral("TipoNominal")].SetAsString(ligados < 2 ? QStringLiteral("1") : QStringLiteral("2"));
    cheque[QStringLiteral("VlrCheque")].SetAsCurrency(valor);
    // The cheque form then reloads its titles and its amount in words and shows the linked count.
    cheque_.AbreTitulos();
    cheque_.MostraExtenso();
    cheque_.LbQtdeTitulos->setText(u("Qtde. Títulos: %1").arg(ligados));
    SetModalResult(mrOk);
}

// Emptying and closing the selection leaves nothing behind for the next FormShow, whose
// CreateDataSet opens it again.
void TFrmSelec_Titulos_Cheque::FormClose() {
    QryTitulos.Close();
    if (CdsCheqTitu.Active())
        CdsCheqTitu.EmptyDataSet();
    CdsCheqTitu.Close();
}

}  // namespace finance

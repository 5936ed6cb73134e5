// The CNAB wizard's return mode: the return file chosen from the account's bank folder, read, settled and
// shown with its statuses.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "banking/Cobranca.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/UGerCnab.h"
#include "platform/db/Errors.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/RetornoCnab.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// Whether a título of the work table `tabela` got an error status: after a run that failed mid-file, the títulos
// rejected before the failure are read back from their rows.
bool errosGravados(common::Sessao& sessao, const QString& tabela) {
    // Lists each distinct Status in the table once and stops at the first one StatusDeErro counts
    // as an error. A table with no rows, or with settled and confirmed rows only, gives false, so
    // the errors label stays hidden.
    db::Query q(&sessao.DBVesk2008);
    q.SQL << QStringLiteral("select distinct Status from ") + tabela;
    q.Open();
    for (; !q.Eof(); q.Next())
        if (StatusDeErro(q[QStringLiteral("Status")].AsInteger()))
            return true;
    return false;
}

// The test is on the name's ending only and ignores case, so "A.RET" and "b.Txt" are listed and a
// name with no extension never is.
bool arquivoDeRetorno(const QString& nome) {
    return nome.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ||
           nome.endsWith(QStringLiteral(".ret"), Qt::CaseInsensitive);
}

}  // namespace

// The page has three parts. The top row holds the chosen path and the two buttons. The middle row
// puts the folder's file list, capped at 220 pixels wide, beside the result grid. The bottom panel
// holds the errors label, the occurrence filter and the result link. The grid and the panel start
// hidden: only mostraResultadoRetorno shows them, and novoArquivoRetorno hides them again.
void TFrmGerCnab::montaRetorno(QWidget* pagina) {
    auto* coluna = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    coluna->addLayout(topo);
    topo->addWidget(new QLabel(u("Arquivo selecionado"), pagina));
    EdArquivo = ui::displayEdit(QStringLiteral("EdArquivo"), pagina);
    topo->addWidget(EdArquivo, 1);
    BtnBuscaArq = ui::namedButton(u("&Busca Arquivo"), QStringLiteral("BtnBuscaArq"), pagina);
    BtnProcArquivo = ui::namedButton(u("&Processar Arquivo"), QStringLiteral("BtnProcArquivo"), pagina);
    topo->addWidget(BtnBuscaArq);
    topo->addWidget(BtnProcArquivo);
    auto* meio = new QHBoxLayout;
    coluna->addLayout(meio, 1);
    TFileListBRetorno = new QListWidget(pagina);
    TFileListBRetorno->setObjectName(QStringLiteral("TFileListBRetorno"));
    TFileListBRetorno->setMaximumWidth(220);
    meio->addWidget(TFileListBRetorno);
    DBGridRetorno = new ui::DBGrid(&DtsArqRT, pagina);
    DBGridRetorno->setObjectName(QStringLiteral("DBGridRetorno"));
    DBGridRetorno->SetColumns({{QStringLiteral("CodDocto"), u("Documento"), 80},
                               {QStringLiteral("DtaVencimento"), u("Vencimento"), 80},
                               {QStringLiteral("VlrDocto"), u("Valor"), 80},
                               {QStringLiteral("DtaEfetiva"), u("Pagamento"), 80},
                               {QStringLiteral("VlrRecebido"), u("Vlr. Recebido"), 80},
                               {QStringLiteral("NossoNumero"), u("Nosso Número"), 100},
                               {QStringLiteral("Carteira"), u("Carteira"), 50},
                               {QStringLiteral("DscOcorrencia"), u("Ocorrência Bancária"), 200},
                               {QStringLiteral("MotivoRejeicao"), u("Motivo da Rejeição"), 250}});
    // The colour comes from the Status of TbArqRT's current record. A closed or empty table keeps
    // the default colour. Confirmed entries show green, settled ones blue, and the four rejection
    // and not-found statuses red; any other status gets the default.
    DBGridRetorno->SetOnDrawDataCell([this](db::Field*) -> QColor {
        if (!TbArqRT.Active() || TbArqRT.IsEmpty())
            return {};
        switch (TbArqRT[QStringLiteral("Status")].AsInteger()) {
        case RetornoEntradaConfirmada: return QColor(Qt::darkGreen);
        case RetornoLiquidado: return QColor(Qt::blue);
        case RetornoEntradaRejeitada:
        case RetornoNaoEncontrado:
        case RetornoOcorrenciaNaoEncontrada:
        case RetornoLiquidacaoSemValor: return QColor(Qt::red);
        default: return {};
        }
    });
    DBGridRetorno->hide();
    meio->addWidget(DBGridRetorno, 1);
    PanelRetorno = new QWidget(pagina);
    PanelRetorno->setObjectName(QStringLiteral("PanelRetorno"));
    auto* baixo = new QHBoxLayout(PanelRetorno);
    LbErros = new QLabel(u("Ocorreram alguns erros"), PanelRetorno);
    LbErros->setObjectName(QStringLiteral("LbErros"));
    LbErros->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    baixo->addWidget(LbErros);
    baixo->addStretch();
    baixo->addWidget(new QLabel(u("Filtrar por ocorrência"), PanelRetorno));
    ComboBHistOcorr = new ui::ListComboBox(PanelRetorno);
    ComboBHistOcorr->setObjectName(QStringLiteral("ComboBHistOcorr"));
    // ComboBHistOcorrChange uses the item's index as the Status value it filters on, so these
    // items must stay in the order of the status numbers, with index 0 meaning every row.
    ComboBHistOcorr->addItems(ItensFiltroRetorno());
    baixo->addWidget(ComboBHistOcorr);
    LbImprProtocArqRT = new ui::LinkLabel(u("Resultado do Processamento"), PanelRetorno);
    LbImprProtocArqRT->setObjectName(QStringLiteral("LbImprProtocArqRT"));
    baixo->addWidget(LbImprProtocArqRT);
    PanelRetorno->hide();
    coluna->addWidget(PanelRetorno);

    on(TFileListBRetorno, &QListWidget::itemDoubleClicked, &TFrmGerCnab::TFileListBRetornoDblClick);
    on(BtnBuscaArq, &QPushButton::clicked, &TFrmGerCnab::BtnBuscaArqClick);
    on(BtnProcArquivo, &QPushButton::clicked, &TFrmGerCnab::BtnProcArquivoClick);
    on(ComboBHistOcorr, &QComboBox::activated, &TFrmGerCnab::ComboBHistOcorrChange);
    // The protocol print is shared with the remittance page; true selects the return's protocol.
    on(LbImprProtocArqRT, &ui::LinkLabel::clicked, [this] { LbImprProtocArqRMClick(true); });
}

// Only plain files of the account's return folder are listed, sorted by name. The list is rebuilt
// from empty on each call, so a file that arrived since the last call shows up after the next
// "Novo Arquivo".
void TFrmGerCnab::listaArquivosRetorno() {
    TFileListBRetorno->clear();
    const QDir pasta(pastaRetorno_);
    // The banks' files come as .ret or .txt in any case.
    for (const QFileInfo& f : pasta.entryInfoList(QDir::Files, QDir::Name))
        if (arquivoDeRetorno(f.fileName()))
            TFileListBRetorno->addItem(f.fileName());
}

// Both filters are spelled in upper and lower case, so the dialog finds the files whatever the
// case of their extension. A cancelled dialog gives an empty path.
QString TFrmGerCnab::escolheArquivoRetorno(const QString& pasta) {
    return QFileDialog::getOpenFileName(this, QString(), pasta, u("Arquivos  (*.TXT *.txt);;Arquivos  (*.RET *.ret)"));
}

// While a result is on the screen the list is disabled, so a double click cannot change the path
// of the file just processed. The path is the folder joined with the item's name.
void TFrmGerCnab::TFileListBRetornoDblClick(QListWidgetItem* item) {
    if (item && TFileListBRetorno->isEnabled())
        EdArquivo->setText(QDir(pastaRetorno_).filePath(item->text()));
}

// The account comes first because its bank's folder is where the dialog opens. An empty answer,
// meaning the dialog was cancelled or EscolheArquivo is not set, keeps the path already typed.
void TFrmGerCnab::BtnBuscaArqClick() {
    if (CodCtaInt() == 0) {
        DBLookupCBContaBanco->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Conta Bancária."));
    }
    const QString escolhido = EscolheArquivo ? EscolheArquivo(pastaRetorno_) : QString();
    if (!escolhido.isEmpty())
        EdArquivo->setText(escolhido);
}

// Puts the page back as it was before processing. The button's caption must return to "&Processar
// Arquivo", because BtnProcArquivoClick reads that caption to choose between processing and
// starting over. The list is reread so newly arrived files appear.
void TFrmGerCnab::novoArquivoRetorno() {
    LbImprProtocArqRT->hide();
    DBGridRetorno->hide();
    PanelRetorno->hide();
    for (QWidget* w : {static_cast<QWidget*>(BtnBuscaArq), static_cast<QWidget*>(TFileListBRetorno),
                       static_cast<QWidget*>(DBLookupCBContaBanco)})
        w->setEnabled(true);
    EdArquivo->clear();
    BtnProcArquivo->setText(u("&Processar Arquivo"));
    TbArqRT.Close();
    LbRodape->setText(u("Arquivo de remessa CNAB"));
    listaArquivosRetorno();
}

void TFrmGerCnab::BtnProcArquivoClick() {
    // The caption is the page's state: after a result it reads "&Novo Arquivo", and a press only
    // clears the page instead of processing the same file twice.
    if (BtnProcArquivo->text() != u("&Processar Arquivo")) {
        novoArquivoRetorno();
        return;
    }
    const common::Mensagens& msg = sessao_.Msg();
    if (EdArquivo->text().trimmed().isEmpty()) {
        TFileListBRetorno->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório selecionar o arquivo (Texto) de Retorno CNAB."));
    }
    if (CodCtaInt() == 0) {
        DBLookupCBContaBanco->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório o preenchimento da Conta Bancária."));
    }
    // Declining leaves everything untouched: the file has not been read yet.
    if (!msg.PerguntaUsuario(u("deseja realmente Processar este Arquivo de Retorno?")))
        return;
    ui::WaitCursor espera;
    banking::TcbCobranca& cobranca = sessao_.Financeiro().cbCobranca1;
    // The reader takes its file from NomeArquivo, so the path must be set before LerRetorno.
    cobranca.NomeArquivo = EdArquivo->text();
    // False is the bank's empty return (header and trailer), processed as a file with no título, its bank and
    // account checked by its header; a file cut short is refused by the reader, naming it, before anything is
    // written.
    cobranca.LerRetorno();
    // When the header gives no valid date, this is empty.
    dataArquivo_ = cobranca.DataArquivo.isValid() ? cobranca.DataArquivo.date().toString(QStringLiteral("dd/MM/yyyy"))
                                                  : QString();
    // Closed before processing, so the grid holds no rows of an earlier run while the work table
    // named by nomeRT_ is filled.
    TbArqRT.Close();
    ResultadoRetorno r;
    try {
        r = ProcessaRetornoCnab(sessao_, CodCtaInt(), cobranca, TbArqRT, nomeRT_);
    } catch (const ui::Abort&) {
        DBLookupCBContaBanco->setFocus();
        throw;
    } catch (const common::ErroDescarte&) {
        // Nothing of the file was kept: no result is shown, and the same file is processed again once there is
        // room.
        throw;
    } catch (const db::EngineError&) {
        // What was settled before the failure stays settled: its rows are shown, as after a whole file, with
        // the errors of the títulos before it.
        if (!nomeRT_.isEmpty())
            mostraResultadoRetorno(true, errosGravados(sessao_, nomeRT_));
        throw;
    }
    // The summary names the file and reports what the result counted.
    mostraResultadoRetorno(r.tabelaCriada, r.erros);
    context().messages.info(common::Mensagens::Titulo(), MensagemRetorno(EdArquivo->text(), r));
}

// When tabela is set, the work table is reopened under nomeRT_. The account's row in TbCtaBancoAux
// gives the bank code; it is trimmed of padding and used to reopen QryArOcorre, which must happen
// before the rows open. With tabela false the grid and panel still show, empty, so the errors
// label can be seen after a failure.
void TFrmGerCnab::mostraResultadoRetorno(bool tabela, bool erros) {
    if (tabela) {
        TbArqRT.Close();
        TbArqRT.SetTableName(nomeRT_);
        TbCtaBancoAux.Locate(QStringLiteral("CodCtaInt"), {CodCtaInt()});
        QryArOcorre.Close();
        QryArOcorre.ParamByName(QStringLiteral("BANCO")) = TbCtaBancoAux[QStringLiteral("BancoCodigo")].AsString().trimmed();
        QryArOcorre.Open();
        TbArqRT.Open();
    }
    // Counted before the occurrence filter below is set, so the footer gives every row the run
    // wrote.
    const int registros = TbArqRT.Active() ? TbArqRT.RecordCount() : 0;
    LbImprProtocArqRT->setVisible(tabela);
    DBGridRetorno->show();
    PanelRetorno->show();
    LbErros->setVisible(erros);
    // While a result is shown, the file, the folder list and the account are locked. Only "&Novo
    // Arquivo" unlocks them, so the rows on the screen always belong to the account and file they
    // were processed with.
    for (QWidget* w : {static_cast<QWidget*>(BtnBuscaArq), static_cast<QWidget*>(TFileListBRetorno),
                       static_cast<QWidget*>(DBLookupCBContaBanco)})
        w->setEnabled(false);
    BtnProcArquivo->setText(u("&Novo Arquivo"));
    // The errors are of several statuses, none of them settled: a run with errors opens on every título, where
    // they show in red; one without, on the settled títulos.
    ComboBHistOcorr->setCurrentIndex(erros ? RetornoTodos : RetornoLiquidado);
    ComboBHistOcorrChange();
    if (TbArqRT.Active())
        LbRodape->setText(u("Arquivo de remessa CNAB - ") + QString::number(registros) + u(" Registro(s)"));
}

// Index 0, or -1 when nothing is chosen, clears the filter. Any other index n keeps only the rows
// with Status = n; choosing the item at RetornoLiquidado, for instance, leaves the settled
// títulos. The index is set again on each change to keep the rows in Index_01 order.
void TFrmGerCnab::ComboBHistOcorrChange() {
    if (!TbArqRT.Active())
        return;
    TbArqRT.SetIndexName(QStringLiteral("Index_01"));
    const int item = ComboBHistOcorr->currentIndex();
    TbArqRT.SetFilter(item <= 0 ? QString() : QStringLiteral("Status = %1").arg(item));
    TbArqRT.SetFiltered(item > 0);
}

}  // namespace finance

// The review page of the billing form: its document and item operations and the acceptance.
#include <QLineEdit>
#include <QPushButton>

#include <exception>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/UCobr.h"
#include "finance/UGerCobr.h"
#include "finance/UItCobr.h"
#include "finance/regras/AceiteCobranca.h"
#include "finance/regras/DocumentosExcluidos.h"
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/ItensCobranca.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;
using db::Currency;

// An item's value from its quantity, its unit value and its Calcula flag, as ValorItem computes
// it. The item delete subtracts exactly this amount from the document's total and the run's total,
// so it must agree with how the item was counted into them.
Currency valorLinhaRevisao(const db::DataSet& i) {
    return ValorItem(i[QStringLiteral("Qtde")].AsInteger(), i[QStringLiteral("VlrUnitario")].AsCurrency(),
                     i[QStringLiteral("Calcula")].AsString());
}

}  // namespace

// Only a generated run that is not yet accepted can be accepted; in any other state the click does
// nothing.
void TFrmGerCobr::BtnAceitaClick() {
    if (estado_ != Estado::Gerada)
        return;
    if (!sessao_.Msg().PerguntaUsuario(
            u("esta operação irá gravar os Lançamentos no contas a receber. Aceita realmente essa cobrança ?")))
        return;
    ui::WaitCursor espera;
    // The grid's refreshes are held off while the acceptance works through the documents. The
    // guard turns them back on and resets the detail buttons even when AceitaCobranca throws, and
    // in that case the state stays Gerada.
    TbCobr.DisableControls();
    const auto religa = qScopeGuard([this] {
        TbCobr.EnableControls();
        HabilitaBotoesDetalhe();
    });
    // The acceptance gets the run's month, year and bank account together with the three work
    // tables.
    AceitaCobranca(sessao_, TbCobr, TbItCobr, TbCobrObs, RunCobranca{mes_, ano_, conta_.CodCtaInt});
    // From here on the run is read-only. The generate button starts a new run, acceptance is
    // switched off, and printing and the selection box become available.
    estado_ = Estado::Aceita;
    BtnGerCobranca->setText(u("&Nova Cobrança"));
    BtnAceita->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnImpressao, ComboBTipoImpressao, CheckBSelecao})
        w->setEnabled(true);
}

void TFrmGerCobr::BtnExcluiCobrClick() {
    if (!TbCobr.Active() || TbCobr.IsEmpty())
        return;
    // A generated document's days go nowhere else: the clerk is told so before choosing.
    if (!sessao_.Msg().PerguntaUsuario(
            PerguntaExclusaoDocumento(*TbCobr.DatabaseName(), TbCobr[QStringLiteral("RazaoSocial")].AsString(), TbCobr,
                                      mes_, ano_)))
        return;
    // The total is read before the deletes move the cursor off this document.
    const Currency total = TbCobr[QStringLiteral("VlrTotal")].AsCurrency();
    // The document goes with its items and note or not at all, its days kept for the acceptance to give back to the
    // month: a delete the engine refuses (of any of them) leaves the document with its items, its total and the run's
    // total as they were.
    common::PassoDesfazivel passo(*TbCobr.DatabaseName());
    passo.AntesDeGravar();
    try {
        GuardaDocumentoExcluido(*TbCobr.DatabaseName(), Tabelas.NomeCobrExcluida(), TbCobr);
        // Each Delete leaves the cursor on the following row, so the loop has no Next. It ends
        // when the item table reaches Eof.
        for (TbItCobr.First(); !TbItCobr.Eof();)
            TbItCobr.Delete();
        // Only the current note row is removed.
        if (!TbCobrObs.IsEmpty())
            TbCobrObs.Delete();
        TbCobr.Delete();
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        // The refusal is what the user is told; a list that cannot be read again is logged. A lost server
        // connection is neither: it goes on to the guard, which ends the session.
        try {
            TbCobr.Refresh();
            TbItCobr.Refresh();
            TbCobrObs.Refresh();
        } catch (const std::exception&) {
            os::logSwallowed("reading the billing review again after a refused document delete");
        }
        throw;
    }
    // The run's total drops only after every delete has been concluded.
    total_ -= total;
    MostraTotais();
}

void TFrmGerCobr::BtnNovoCobrClick() {
    const common::Mensagens& msg = sessao_.Msg();
    // An accepted run is refused with a message before anything else is checked.
    if (estado_ == Estado::Aceita)
        msg.MsgAbortaUsuario(u("operação abortada. Não é possível alterar essa Cobrança."));
    // New documents are added only when the provider code is 1; for any other provider the click
    // does nothing.
    if (EdCodPrestadora->text().trimmed() != QLatin1String("1"))
        return;
    db::Table& clientes = sessao_.Compartilhada(QStringLiteral("TbClientes"));
    // The search must end with a company chosen (result 1) before anything is appended.
    if (common::PesquisaTabela(sessao_, clientes, 22, u("Empresa"), QStringLiteral("Nome"), QStringLiteral("CodCli")) != 1)
        return;
    // A company whose bank account differs from the run's account cannot join this run.
    if (clientes[QStringLiteral("CodCtaInt")].AsInteger() != conta_.CodCtaInt)
        msg.MsgAbortaUsuario(u("operação abortada. Essa empresa tem uma Conta Bancária diferente."));
    const auto de = [&clientes](const char* campo) { return clientes[QString::fromLatin1(campo)].AsString(); };
    const QDate hoje = sessao_.Relogio().today();
    TbCobr.Append();
    const auto poe = [this](const char* campo) -> db::Field& { return TbCobr[QString::fromLatin1(campo)]; };
    poe("CodCli").SetAsInteger(clientes[QStringLiteral("CodCli")].AsInteger());
    poe("CodCtaInt").SetAsInteger(clientes[QStringLiteral("CodCtaInt")].AsInteger());
    for (const char* campo : {"RetemContrib", "RetemISS", "RetemIR", "TipoImpresso", "BoletoImpressao"})
        poe(campo).SetAsString(de(campo));
    poe("Carteira").SetAsString(conta_.Carteira);
    // Classified as the run's own documents are.
    PoeClassificacaoCobranca(TbCobr, LeClassificacaoCobranca(sessao_.ParametrosSistema()));
    // The internal number continues the run's numbering, so with ultimoDocto_ at 57 the new
    // document gets 58.
    poe("CodDoctoInt").SetAsInteger(++ultimoDocto_);
    poe("CodDocto").SetAsInteger(clientes[QStringLiteral("CodCli")].AsInteger());
    poe("Parcela").SetAsString(QStringLiteral("AD"));
    poe("DtaVencimento").SetAsDate(hoje);
    poe("DtaEmissao").SetAsDate(hoje);
    // The values start at zero, and the items added later raise them.
    for (const char* campo : {"VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto"})
        poe(campo).SetAsCurrency(Currency());
    poe("TipoCliente").SetAsString(QStringLiteral("1"));
    poe("TipoOrigem").SetAsString(QStringLiteral("1"));
    poe("Selecao").SetAsString(QStringLiteral("0"));
    // The appended row is left to the document editor to fill in and then post or cancel.
    editorDocumento();
}

void TFrmGerCobr::BtnEditaCobrClick() {
    if (!TbCobr.Active() || TbCobr.IsEmpty())
        return;
    editorDocumento();
}

void TFrmGerCobr::editorDocumento() {
    const auto editor = ui::Form::create<TFrmCobr>(context(), sessao_, *this);
    editor->ShowModal();
    MostraTotais();
}

void TFrmGerCobr::DBGridCobrDblClick() {
    if (!TbCobr.Active() || TbCobr.IsEmpty())
        return;
    // After acceptance a double click only toggles Selecao: "1" becomes "0" and any other value
    // becomes "1".
    if (estado_ == Estado::Aceita) {
        // Receipts go to the documents chosen here.
        liberado_ = true;
        // liberado_ lets this one post past the read-only refusal, and the guard clears it even if
        // Post throws.
        const auto volta = qScopeGuard([this] { liberado_ = false; });
        TbCobr.Edit();
        TbCobr[QStringLiteral("Selecao")].SetAsString(
            TbCobr[QStringLiteral("Selecao")].AsString() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
        TbCobr.Post();
        DBGridCobr->viewport()->update();
        return;
    }
    editorDocumento();
}

void TFrmGerCobr::BtnExcluiItCobrClick() {
    if (!TbItCobr.Active() || TbItCobr.IsEmpty())
        return;
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        return;
    const Currency valor = valorLinhaRevisao(TbItCobr);
    // The document is put into edit only when it is browsing. If it is already being edited or
    // inserted, it stays in that state and is neither cancelled nor opened here.
    const bool editou = TbCobr.State() == db::dsBrowse;
    if (editou)
        TbCobr.Edit();
    // Lowered once the row is gone: a delete the engine refuses leaves the totals, and the document, as they were.
    try {
        TbItCobr.Delete();
    } catch (...) {
        // Only an edit opened here is cancelled.
        if (editou)
            TbCobr.Cancel();
        throw;
    }
    // For example, a document total of 300 with a deleted item of 2 × 50 leaves a total of 200,
    // and the run's total drops by the same 100.
    TbCobr[QStringLiteral("VlrTotal")].SetAsCurrency(TbCobr[QStringLiteral("VlrTotal")].AsCurrency() - valor);
    total_ -= valor;
    // The retentions are worked out again from the lowered total before the post.
    CalculaRetencoes(sessao_, TbCobr);
    TbCobr.Post();
    MostraTotais();
}

void TFrmGerCobr::BtnNovoItCobrClick() {
    // An accepted run is refused with a message before the document checks.
    if (estado_ == Estado::Aceita)
        sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Não é possível alterar essa Cobrança."));
    if (!TbCobr.Active() || TbCobr.IsEmpty())
        return;
    db::Table& exames = sessao_.Catalogos().TbExames;
    if (common::PesquisaTabela(sessao_, exames, 0, u("Itens da cobrança"), QStringLiteral("Descricao"),
                               QStringLiteral("CodExame")) != 1)
        return;
    const int codigo = exames[QStringLiteral("CodExame")].AsInteger();
    // An exam that is already on the document is not added twice: Locate moves to its row and the
    // dialog edits that row.
    if (!TbItCobr.Locate(QStringLiteral("CodExame"), {codigo})) {
        TbItCobr.Append();
        const auto poe = [this](const char* campo) -> db::Field& { return TbItCobr[QString::fromLatin1(campo)]; };
        poe("CodDoctoInt").SetAsInteger(TbCobr[QStringLiteral("CodDoctoInt")].AsInteger());
        poe("CodExame").SetAsInteger(codigo);
        poe("CodCli").SetAsInteger(TbCobr[QStringLiteral("CodCli")].AsInteger());
        poe("CodPosto").SetAsInteger(0);
        poe("Parcela").SetAsInteger(0);
        // A new item starts at quantity 1 with the catalog's exam price.
        poe("VlrUnitario").SetAsCurrency(exames[QStringLiteral("VlrExame")].AsCurrency());
        poe("Qtde").SetAsInteger(1);
        poe("TipoOrigem").SetAsString(QStringLiteral("5"));
        poe("PgtoPPRA").SetAsString(QStringLiteral("0"));
        poe("Calcula").SetAsString(QStringLiteral("0"));
    }
    // The row, new or located, is handed to the item dialog to be completed or cancelled.
    dialogoItem();
}

void TFrmGerCobr::BtnEditaItCobrClick() {
    if (!TbItCobr.Active() || TbItCobr.IsEmpty())
        return;
    dialogoItem();
}

void TFrmGerCobr::dialogoItem() {
    const auto dialogo = ui::Form::create<TFrmItCobr>(context(), sessao_, *this);
    dialogo->ShowModal();
    // The totals are shown again after the modal closes, since the dialog may have changed the
    // document's value.
    MostraTotais();
}

}  // namespace finance

// The outputs of an accepted billing run: its invoices, slips and receipts, and its two statements.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <memory>
#include <vector>

#include "banking/boleto/BoletoTitulo.h"
#include "common/ExecutaRelatorio.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "finance/BoletoA4.h"
#include "finance/UGerCobr.h"
#include "finance/UPBoleto.h"
#include "finance/UPDem_Cobr.h"
#include "finance/UPNF.h"
#include "finance/UPRecibo.h"
#include "finance/UPrintSetup.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/EmissaoCobranca.h"
#include "finance/regras/EnderecoPagador.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Abort.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// Several prints of one kind (the run's invoices, receipts or slips) as one preview, page numbers running on.
class RelatoriosDaCobranca : public common::FormRelatorio {
public:
    RelatoriosDaCobranca(common::Sessao& sessao, const QString& titulo) : common::FormRelatorio(sessao) { Title = titulo; }
    void Acrescenta(std::unique_ptr<common::FormRelatorio> relatorio) { relatorios_.push_back(std::move(relatorio)); }
    bool Vazio() const { return relatorios_.empty(); }
    report::Pages Prepare() override {
        report::CompositeReport composto;
        composto.Title = Title;
        for (const auto& r : relatorios_)
            composto.Reports.push_back(r.get());
        return composto.Prepare();
    }

private:
    std::vector<std::unique_ptr<common::FormRelatorio>> relatorios_;
};

}  // namespace

void TFrmGerCobr::ComboBTipoImpressaoChange() {
    switch (ComboBTipoImpressao->currentIndex()) {
    case 0:
        BtnImpressao->setText(u("&Emitir Notas"));
        CheckBSelecao->setText(u("Vias Seqüenciais"));
        break;
    case 1:
        BtnImpressao->setText(u("&Emitir Boletos"));
        CheckBSelecao->setChecked(true);
        CheckBSelecao->setText(u("Boleto individual"));
        break;
    default:
        BtnImpressao->setText(u("&Emitir Recibos"));
        CheckBSelecao->setChecked(false);
        CheckBSelecao->setText(u("Somente os selecionados"));
        break;
    }
}

void TFrmGerCobr::BtnImpressaoClick() {
    if (estado_ != Estado::Aceita)
        return;
    liberado_ = true;
    const auto volta = qScopeGuard([this] {
        liberado_ = false;
        HabilitaBotoesDetalhe();
    });
    switch (ComboBTipoImpressao->currentIndex()) {
    case 0:
        emiteNotas();
        break;
    case 1:
        emiteBoletos();
        break;
    default:
        emiteRecibos();
        break;
    }
}

void TFrmGerCobr::emiteNotas() {
    const common::Mensagens& msg = sessao_.Msg();
    bool algum = false;
    for (TbCobr.First(); !TbCobr.Eof() && !algum; TbCobr.Next())
        algum = TbCobr[QStringLiteral("TipoImpresso")].AsString() == QLatin1String("0");
    if (!algum)
        msg.MsgAbortaUsuario(u("operação abortada. Não existe nenhuma nota fiscal para ser emitida."));
    // One after the other on a chosen printer: said before an empty printer list is offered, and before any
    // invoice takes its number.
    if (CheckBSelecao->isChecked() && impressao_ && impressao_->printers().names().isEmpty())
        msg.MsgAbortaUsuario(u("operação abortada. Não há impressora instalada: as notas fiscais não podem ser "
                               "impressas."));
    if (!notasEmitidas_ &&
        !msg.PerguntaUsuario(u("esta operação irá gerar as notas fiscais. Após essa operação você não poderá mais fazer "
                               "nenhuma alteração, deseja realmente prosseguir?")))
        return;
    std::vector<int> notas;
    {
        ui::WaitCursor espera;
        notas = EmiteNotasCobranca(sessao_, Tabelas);
    }
    notasEmitidas_ = true;
    LbDem_Faturamento->setVisible(true);
    if (notas.empty() || !impressao_)
        return;
    if (CheckBSelecao->isChecked()) {
        // One job per invoice, one after the other, on the printer chosen once.
        const auto escolha = ui::Form::create<TFrmPrintSetup>(context(), *impressao_);
        if (escolha->ShowModal() != mrOk)
            return;
        const QString impressora = impressao_->currentPrinter();
        for (int nota : notas) {
            TQRListFrmNF relatorio(sessao_, nota);
            impressao_->printTo(relatorio.Prepare(), impressora);
        }
        return;
    }
    common::ExecutaRelatorio(sessao_, impressao_, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        auto todas = std::make_unique<RelatoriosDaCobranca>(sessao_, u("Vesk - Nota Fiscal"));
        for (int nota : notas)
            todas->Acrescenta(std::make_unique<TQRListFrmNF>(sessao_, nota));
        return todas;
    });
}

void TFrmGerCobr::emiteRecibos() {
    const common::Mensagens& msg = sessao_.Msg();
    const bool soSelecionados = CheckBSelecao->isChecked();
    bool restam = false;
    for (TbCobr.First(); !TbCobr.Eof() && !restam; TbCobr.Next())
        restam = TbCobr[QStringLiteral("CodRecibo")].IsNull() && !TbCobr[QStringLiteral("CodDoctoIntF")].IsNull() &&
                 (!soSelecionados || TbCobr[QStringLiteral("Selecao")].AsString() == QLatin1String("1"));
    if (restam && !msg.PerguntaUsuario(u("esta operação irá gerar os Recibos. Deseja realmente prosseguir?")))
        return;
    std::vector<int> titulos;
    {
        ui::WaitCursor espera;
        titulos = EmiteRecibosCobranca(sessao_, Tabelas, soSelecionados, notasEmitidas_);
    }
    if (titulos.empty())
        return;
    common::ExecutaRelatorio(sessao_, impressao_, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        auto todos = std::make_unique<RelatoriosDaCobranca>(sessao_, u("Vesk - Recibo"));
        for (int titulo : titulos)
            todos->Acrescenta(std::make_unique<TFrmPRecibo>(sessao_, TFrmPRecibo::Origem::Titulo, titulo));
        return todos;
    });
}

void TFrmGerCobr::emiteBoletos() {
    const common::Mensagens& msg = sessao_.Msg();
    const bool marcado = CheckBSelecao->isChecked();
    if (conta_.TipoBoleto == QLatin1String("0")) {
        // The continuous form: the run's receivables, those the provider prints when the box is ticked.
        std::vector<int> titulos;
        for (TbCobr.First(); !TbCobr.Eof(); TbCobr.Next())
            if (!TbCobr[QStringLiteral("CodDoctoIntF")].IsNull() &&
                (!marcado || TbCobr[QStringLiteral("BoletoImpressao")].AsString() == QLatin1String("1")))
                titulos.push_back(TbCobr[QStringLiteral("CodDoctoIntF")].AsInteger());
        if (titulos.empty())
            return;
        // Every payer with the address a slip carries, or no slip shows: each one lacking it is named.
        auto todos = std::make_unique<RelatoriosDaCobranca>(sessao_, u("Vesk - Boleto Bancário"));
        QStringList semEndereco;
        for (int titulo : titulos) {
            auto boleto = std::make_unique<TFrmPBoleto>(sessao_, conta_.BancoCodigo, titulo);
            const QString linha = boleto->SemEndereco();
            if (!linha.isEmpty())
                semEndereco << linha;
            todos->Acrescenta(std::move(boleto));
        }
        if (!semEndereco.isEmpty())
            msg.MsgAbortaUsuario(MensagemSemEndereco(semEndereco, u("Nenhum boleto foi emitido.")));
        common::ExecutaRelatorio(sessao_, impressao_, common::Destino::Visualizar,
                                 [&]() -> std::unique_ptr<common::FormRelatorio> { return std::move(todos); });
        return;
    }
    if (conta_.TipoBoleto != QLatin1String("1"))
        return;
    db::Query receber(&sessao_.DBConecDBVesk2), notas(&sessao_.DBConecDBVesk2), conta(&sessao_.DBConecDBVesk);
    common::AbreSQL(conta, QStringLiteral("select * from CtaBanco where CodCtaInt = :CTA"), {{QStringLiteral("CTA"), conta_.CodCtaInt}});
    const auto abreTitulo = [&](int titulo) {
        common::AbreSQL(receber, QStringLiteral("select * from CTAREC where CodDoctoInt = :COD"), {{QStringLiteral("COD"), titulo}});
        common::AbreSQL(notas, QStringLiteral("select * from CtaRecOb where CodDoctoInt = :COD"), {{QStringLiteral("COD"), titulo}});
    };
    // Unticked, the slips the provider prints go to a chosen printer, one document or many (a preview of the
    // current document is what "Boleto individual" asks for).
    if (!marcado) {
        if (!impressao_)
            return;
        // Said before a printer is asked for (an empty list) and before any slip takes its number.
        if (impressao_->printers().names().isEmpty())
            msg.MsgAbortaUsuario(banking::MensagemSemImpressora());
        // Every payer is looked at before any slip takes its number: one not found is told and skipped, one whose
        // address no bank would take refuses them all, each such one named.
        struct BoletoDaCobranca {
            int titulo;
            int codCli;
            QString tipoCliente;
            QString nome;
        };
        std::vector<BoletoDaCobranca> boletos;
        QStringList semEndereco;
        for (TbCobr.First(); !TbCobr.Eof(); TbCobr.Next()) {
            if (TbCobr[QStringLiteral("BoletoImpressao")].AsString() != QLatin1String("1") ||
                TbCobr[QStringLiteral("CodDoctoIntF")].IsNull())
                continue;
            BoletoDaCobranca b{TbCobr[QStringLiteral("CodDoctoIntF")].AsInteger(), TbCobr[QStringLiteral("CodCli")].AsInteger(),
                               TbCobr[QStringLiteral("TipoCliente")].AsString(),
                               NomeDoTitulo(TbCobr[QStringLiteral("CodDocto")].AsString(),
                                            TbCobr[QStringLiteral("Parcela")].AsString())};
            try {
                const PagadorBoleto pagador(sessao_, conta_.BancoCodigo, b.codCli, b.tipoCliente);
                const QString linha = pagador.SemEndereco(b.nome);
                if (!linha.isEmpty())
                    semEndereco << linha;
            } catch (const ui::Abort&) {
                // A payer not found was told; its slip is skipped and keeps its number free.
                continue;
            }
            boletos.push_back(std::move(b));
        }
        if (!semEndereco.isEmpty())
            msg.MsgAbortaUsuario(MensagemSemEndereco(semEndereco, u("Nenhum boleto foi emitido.")));
        // Every slip has its number before the first one prints, or none prints.
        std::vector<int> titulos;
        for (const BoletoDaCobranca& b : boletos)
            titulos.push_back(b.titulo);
        NumeraBoletosCobranca(sessao_, Tabelas, conta_.CodCtaInt, titulos);
        const auto escolha = ui::Form::create<TFrmPrintSetup>(context(), *impressao_);
        if (escolha->ShowModal() != mrOk)
            return;
        sessao_.Financeiro().cbTitulo1.Tag =
            static_cast<int>(impressao_->printers().names().indexOf(impressao_->currentPrinter()));
        // Read again as each prints: a payer changed on another workstation while the printer was being chosen is
        // printed as it is now, or, left without its address, not printed and named at the end.
        QStringList naoImpressos;
        for (const BoletoDaCobranca& b : boletos) {
            try {
                PagadorBoleto pagador(sessao_, conta_.BancoCodigo, b.codCli, b.tipoCliente);
                const QString linha = pagador.SemEndereco(b.nome);
                if (!linha.isEmpty()) {
                    naoImpressos << linha;
                    continue;
                }
                abreTitulo(b.titulo);
                pagador.Imprime(receber, notas, conta, *impressao_);
            } catch (const ui::Abort&) {
                // A payer not found is skipped; the others still print.
            }
        }
        if (!naoImpressos.isEmpty())
            msg.MsgAbortaUsuario(MensagemSemEndereco(naoImpressos, u("Esses boletos não foram impressos.")));
        return;
    }
    if (TbCobr[QStringLiteral("BoletoImpressao")].AsString() == QLatin1String("0"))
        msg.MsgAbortaUsuario(u("operação abortada. Boleto impresso pelo Banco."));
    if (TbCobr[QStringLiteral("CodDoctoIntF")].IsNull())
        return;
    PagadorBoleto pagador(sessao_, conta_.BancoCodigo, TbCobr[QStringLiteral("CodCli")].AsInteger(),
                          TbCobr[QStringLiteral("TipoCliente")].AsString());
    // A slip no bank would register is refused before it takes a number.
    pagador.ConfereEndereco(
        NomeDoTitulo(TbCobr[QStringLiteral("CodDocto")].AsString(), TbCobr[QStringLiteral("Parcela")].AsString()));
    NumeraBoletosCobranca(sessao_, Tabelas, conta_.CodCtaInt, {TbCobr[QStringLiteral("CodDoctoIntF")].AsInteger()});
    abreTitulo(TbCobr[QStringLiteral("CodDoctoIntF")].AsInteger());
    pagador.Visualiza(receber, notas, conta, impressao_);
}

void TFrmGerCobr::LbDem_FinanceiroClick(bool faturamento) {
    if (!Tabelas.Existem())
        return;
    common::ExecutaRelatorio(sessao_, impressao_, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<TQRListFrmDem_Cobr>(sessao_, Tabelas, linhaPeriodo(), faturamento);
    });
}

}  // namespace finance

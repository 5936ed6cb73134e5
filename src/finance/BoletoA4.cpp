/*
 * Gathers the rows an A4 payment slip needs and passes them to the slip-filling code. The
 * constructor opens four tables on the session's connection and positions each one. The bank
 * parameters are narrowed to the bank code, provider 1 is the payee, and the debtor is read from
 * either the provider or the client table. The billing data is the client's row or an empty range.
 * Visualiza and Imprime both fill the session's shared cbTitulo1 from these positioned rows before
 * previewing or printing.
 */
#include "finance/BoletoA4.h"

#include "banking/boleto/BoletoTitulo.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/EnderecoPagador.h"
#include "finance/regras/PreencheBoleto.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/Context.h"

namespace finance {

// Any tipoCliente other than "1" counts as a provider debtor; for example, "0" or "" gives
// prestadora_ true and then tipoCliente_ "0". This relies on prestadora_ being declared before
// tipoCliente_.
PagadorBoleto::PagadorBoleto(common::Sessao& sessao, const QString& bancoCodigo, int codCli, const QString& tipoCliente)
    : sessao_(sessao), codCli_(codCli), prestadora_(tipoCliente != QLatin1String("1")),
      // The slip is filled from the rows read here: its debtor kind says the same as the rows.
      tipoCliente_(prestadora_ ? QStringLiteral("0") : QStringLiteral("1")), bancoPar_(&sessao.DBConecDBVesk),
      prestadoraBoleto_(&sessao.DBConecDBVesk), pagador_(&sessao.DBConecDBVesk), cliAdAdm_(&sessao.DBConecDBVesk) {
    bancoPar_.SetTableName(QStringLiteral("Bancopar"));
    bancoPar_.Open();
    bancoPar_.SetRange({bancoCodigo}, {bancoCodigo});
    prestadoraBoleto_.SetTableName(QStringLiteral("PRESTADO"));
    prestadoraBoleto_.Open();
    prestadoraBoleto_.Locate(QStringLiteral("CodPrestadora"), {1});
    // The debtor's table and key column both follow the debtor kind: PRESTADO by CodPrestadora, or
    // CLIENTES by CodCli.
    pagador_.SetTableName(prestadora_ ? QStringLiteral("PRESTADO") : QStringLiteral("CLIENTES"));
    pagador_.Open();
    if (!pagador_.Locate(prestadora_ ? QStringLiteral("CodPrestadora") : QStringLiteral("CodCli"), {codCli}))
        sessao.Msg().MsgAbortaUsuario(common::u("operação abortada. Cliente (sacado) não localizado"));
    cliAdAdm_.SetTableName(QStringLiteral("CliAdAdm"));
    cliAdAdm_.Open();
    // A debtor without billing data reads empty fields, never another client's row.
    if (prestadora_ || !cliAdAdm_.Locate(QStringLiteral("CodCli"), {codCli}))
        cliAdAdm_.SetRange({-1}, {-1});
}

QString PagadorBoleto::SemEndereco(const QString& titulo) const {
    // The address is built from the debtor row together with the billing row; an empty result from
    // FaltaNoEndereco means nothing is missing.
    const QString falta = FaltaNoEndereco(EnderecoDoPagador(pagador_, cliAdAdm_, prestadora_));
    return falta.isEmpty() ? QString()
                           : PagadorSemEndereco(titulo, prestadora_, codCli_, pagador_[QStringLiteral("Nome")].AsString(),
                                                falta);
}

void PagadorBoleto::ConfereEndereco(const QString& titulo) const {
    const QString linha = SemEndereco(titulo);
    if (!linha.isEmpty())
        sessao_.Msg().MsgAbortaUsuario(MensagemSemEndereco({linha}, common::u("O boleto não foi emitido.")));
}

void PagadorBoleto::Visualiza(const db::DataSet& receber, const db::DataSet& notas, const db::DataSet& conta,
                              report::Printing* impressao) {
    BlocoFinanceiro& fin = sessao_.Financeiro();
    // The slip is refilled on every call, so the shared cbTitulo1 always holds this receivable
    // before the preview.
    PreencheBoleto(fin.cbTitulo1, OrigemBoleto{receber, notas, conta, bancoPar_, pagador_, cliAdAdm_, prestadoraBoleto_},
                   tipoCliente_);
    banking::VisualizarBoleto(fin.cbTitulo1, sessao_.Relogio(), sessao_.Contexto(), impressao,
                              sessao_.Pastas().documentsFolder);
}

void PagadorBoleto::Imprime(const db::DataSet& receber, const db::DataSet& notas, const db::DataSet& conta,
                            report::Printing& impressao) {
    BlocoFinanceiro& fin = sessao_.Financeiro();
    PreencheBoleto(fin.cbTitulo1, OrigemBoleto{receber, notas, conta, bancoPar_, pagador_, cliAdAdm_, prestadoraBoleto_},
                   tipoCliente_);
    // Printing fills the slip the same way but shows no preview.
    banking::ImprimirBoleto(fin.cbTitulo1, sessao_.Relogio(), impressao);
}

}  // namespace finance

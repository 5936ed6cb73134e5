#include "finance/BoletoA4.h"

#include "banking/boleto/BoletoTitulo.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/PreencheBoleto.h"
#include "platform/os/Clock.h"
#include "platform/ui/Context.h"

namespace finance {

PagadorBoleto::PagadorBoleto(common::Sessao& sessao, const QString& bancoCodigo, int codCli, const QString& tipoCliente)
    : sessao_(sessao), tipoCliente_(tipoCliente), bancoPar_(&sessao.DBConecDBVesk), prestadora_(&sessao.DBConecDBVesk),
      pagador_(&sessao.DBConecDBVesk), cliAdAdm_(&sessao.DBConecDBVesk) {
    bancoPar_.SetTableName(QStringLiteral("Bancopar"));
    bancoPar_.Open();
    bancoPar_.SetRange({bancoCodigo}, {bancoCodigo});
    prestadora_.SetTableName(QStringLiteral("PRESTADO"));
    prestadora_.Open();
    prestadora_.Locate(QStringLiteral("CodPrestadora"), {1});
    const bool devedorPrestadora = tipoCliente != QLatin1String("1");
    pagador_.SetTableName(devedorPrestadora ? QStringLiteral("PRESTADO") : QStringLiteral("CLIENTES"));
    pagador_.Open();
    if (!pagador_.Locate(devedorPrestadora ? QStringLiteral("CodPrestadora") : QStringLiteral("CodCli"), {codCli}))
        sessao.Msg().MsgAbortaUsuario(common::u("operação abortada. Cliente (sacado) não localizado"));
    cliAdAdm_.SetTableName(QStringLiteral("CliAdAdm"));
    cliAdAdm_.Open();
    // A debtor without billing data reads empty fields, never another client's row.
    if (devedorPrestadora || !cliAdAdm_.Locate(QStringLiteral("CodCli"), {codCli}))
        cliAdAdm_.SetRange({-1}, {-1});
}

void PagadorBoleto::Visualiza(const db::DataSet& receber, const db::DataSet& notas, const db::DataSet& conta,
                              report::Printing* impressao) {
    BlocoFinanceiro& fin = sessao_.Financeiro();
    PreencheBoleto(fin.cbTitulo1, OrigemBoleto{receber, notas, conta, bancoPar_, pagador_, cliAdAdm_, prestadora_},
                   tipoCliente_);
    banking::VisualizarBoleto(fin.cbTitulo1, sessao_.Relogio(), sessao_.Contexto(), impressao,
                              sessao_.Pastas().documentsFolder);
}

void PagadorBoleto::Imprime(const db::DataSet& receber, const db::DataSet& notas, const db::DataSet& conta,
                            report::Printing& impressao) {
    BlocoFinanceiro& fin = sessao_.Financeiro();
    PreencheBoleto(fin.cbTitulo1, OrigemBoleto{receber, notas, conta, bancoPar_, pagador_, cliAdAdm_, prestadora_},
                   tipoCliente_);
    banking::ImprimirBoleto(fin.cbTitulo1, sessao_.Relogio(), impressao);
}

}  // namespace finance

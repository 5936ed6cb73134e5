/*
 * Fills a bank slip (banking::TcbTitulo) from a set of dataset rows, each read at its current row.
 * The payee and its bank account come from the issuing provider and the account row. Issue mode,
 * numbers, dates and the charged value come from the document row. The instruction lines come from
 * the bank parameters and the note, and the payer from the payer row and CliAdAdm through
 * EnderecoDoPagador. The session overload only bundles its arguments into an OrigemBoleto and
 * fills the session's cbTitulo1.
 */
#include "finance/regras/PreencheBoleto.h"

#include "banking/Titulo.h"
#include "common/Sessao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/EnderecoPagador.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

namespace finance {

namespace {

// Field names are ASCII literals, turned into QString by Latin-1. texto reads a field as its
// string and valorDoBoleto as a currency amount.
QString texto(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsString(); }
db::Currency valorDoBoleto(const db::DataSet& ds, const char* campo) {
    return ds[QString::fromLatin1(campo)].AsCurrency();
}

// The payer's kind as its document says: a client registered with a CPF is a person, and the bank must
// receive it as one (a CPF sent as a CNPJ is read as another number). Providers are companies.
banking::TTipoInscricao tipoDoPagador(const db::DataSet& pagador, const QString& tipoCliente) {
    // A provider debtor ("0") is a legal entity whatever its TipoDocto says.
    if (tipoCliente == QLatin1String("0"))
        return banking::tiPessoaJuridica;
    // Trimmed so a padded code still matches. "0" is a person, "2" is other, and any other value,
    // empty included, is a legal entity.
    const QString tipo = texto(pagador, "TipoDocto").trimmed();
    if (tipo == QLatin1String("0"))
        return banking::tiPessoaFisica;
    if (tipo == QLatin1String("2"))
        return banking::tiOutro;
    return banking::tiPessoaJuridica;
}

// The state is cut to 2 characters and the CEP to 8, the lengths the slip holds. The e-mail always
// comes from the same row's "Email".
void preencheEndereco(banking::TcbEndereco& e, const db::DataSet& ds, const char* rua, const char* bairro,
                      const char* cidade, const char* uf, const char* cep) {
    e.Rua = texto(ds, rua);
    e.Bairro = texto(ds, bairro);
    e.Cidade = texto(ds, cidade);
    e.Estado = texto(ds, uf).left(2);
    e.CEP = texto(ds, cep).left(8);
    e.EMail = texto(ds, "Email");
}

}  // namespace

void PreencheBoleto(banking::TcbTitulo& t, const OrigemBoleto& o, const QString& tipoCliente) {
    // "0" means the bank issues the slip; any other value, empty included, means the client does.
    t.EmissaoBoleto = texto(o.docto, "BoletoImpressao") == QLatin1String("0") ? banking::ebBancoEmite
                                                                                : banking::ebClienteEmite;
    const QString local = texto(o.bancoPar, "LocalPagamento");
    // An empty parameter falls back to the fixed "payable at any bank" text.
    t.LocalPagamento = local.isEmpty() ? QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO") : local;
    t.DataVencimento = o.docto["DtaVencimento"].AsDate();

    banking::TcbCedente& c = t.Cedente;
    c.TipoInscricao = banking::tiPessoaJuridica;
    c.NumeroCPFCGC = texto(o.prestadora, "NroDocto");
    c.Nome = texto(o.prestadora, "Nome");
    c.CodigoCedente = texto(o.conta, "CedenteCodigo");
    c.DigitoCodigoCedente = texto(o.conta, "CedenteDigito");
    preencheEndereco(c.Endereco, o.prestadora, "Endereco", "Bairro", "Cidade", "UF", "Cep");
    c.ContaBancaria.Banco.SetCodigo(texto(o.conta, "BancoCodigo"));
    c.ContaBancaria.CodigoAgencia = texto(o.conta, "AgenciaCodigo");
    c.ContaBancaria.DigitoAgencia = texto(o.conta, "AgenciaDigito");
    c.ContaBancaria.NumeroConta = texto(o.conta, "ContaNumero");
    c.ContaBancaria.DigitoConta = texto(o.conta, "ContaDigito");

    t.SeuNumero = texto(o.docto, "CodDoctoInt");
    const QString nf = texto(o.docto, "CodNF");
    const QString parcela = texto(o.docto, "Parcela");
    // Priority: the invoice number, else CodDocto and Parcela joined by a slash (CodDocto 123,
    // Parcela 2 gives "123/2"), else CodDocto alone.
    if (!nf.isEmpty())
        t.NumeroDocumento = nf;
    else if (!parcela.isEmpty())
        t.NumeroDocumento = texto(o.docto, "CodDocto") + QLatin1Char('/') + parcela;
    else
        t.NumeroDocumento = texto(o.docto, "CodDocto");
    t.NossoNumero = texto(o.docto, "NossoNumero");
    t.Carteira = texto(o.docto, "Carteira");
    t.DataDocumento = o.docto["DtaEmissao"].AsDate();

    const db::Currency taxa = valorDoBoleto(o.docto, "VlrTxBanco");
    // The charged value is the total plus the bank fee and interest, less the deductions. Example:
    // total 100, fee 2.50, interest 0, contribution 1, ISS 3 gives 102.50 − 4 = 98.50.
    db::Currency documento = valorDoBoleto(o.docto, "VlrTotal") + taxa + valorDoBoleto(o.docto, "VlrJuros");
    const db::Currency deducoes = valorDoBoleto(o.docto, "VlrContrib") + valorDoBoleto(o.docto, "VlrISS") +
                                  valorDoBoleto(o.docto, "VlrIR") + valorDoBoleto(o.docto, "VlrDesconto");
    // Deductions are subtracted only when their sum is above zero, so a zero or negative sum
    // leaves the value as it is.
    if (deducoes > db::Currency())
        documento -= deducoes;
    t.ValorDocumento = documento;

    QStringList instrucoes;
    // The first three lines come from the bank parameters and the fourth from the note. Empty ones
    // are dropped, so the lines after them move up.
    for (const QString& linha : {texto(o.bancoPar, "Instrucao1"), texto(o.bancoPar, "Instrucao2"),
                                 texto(o.bancoPar, "Instrucao3"), texto(o.notas, "Instrucao4")})
        if (!linha.isEmpty())
            instrucoes << linha;
    // A fee above zero adds its own line with two decimals after the text lines.
    if (taxa > db::Currency())
        instrucoes << QStringLiteral("TAXA BANCO R$ ") + taxa.toString(2);
    t.SetInstrucoes(instrucoes);

    banking::TcbPessoa& s = t.Sacado;
    s.TipoInscricao = tipoDoPagador(o.pagador, tipoCliente);
    s.NumeroCPFCGC = texto(o.pagador, "NroDocto");
    s.Nome = texto(o.pagador, "Nome");
    // The same "0" test picks the address source. It also picks the e-mail: the provider's own for
    // a provider, CliAdAdm's for a client.
    const bool prestadora = tipoCliente == QLatin1String("0");
    const EnderecoPagador endereco = EnderecoDoPagador(o.pagador, o.cliAdAdm, prestadora);
    s.Endereco.Rua = endereco.Rua;
    s.Endereco.Bairro = endereco.Bairro;
    s.Endereco.Cidade = endereco.Cidade;
    s.Endereco.Estado = endereco.UF.left(2);
    s.Endereco.CEP = endereco.Cep.left(8);
    s.Endereco.EMail = texto(prestadora ? o.pagador : o.cliAdAdm, "Email");
    // The payer's bank data is emptied so no account left from an earlier fill of the same title
    // stays on this one.
    s.ContaBancaria.Banco.SetCodigo(QString());
    s.ContaBancaria.CodigoAgencia.clear();
    s.ContaBancaria.DigitoAgencia.clear();
    s.ContaBancaria.NumeroConta.clear();
    s.ContaBancaria.DigitoConta.clear();
}

void PreencheBoleto(common::Sessao& sessao, const db::DataSet& docto, const db::DataSet& notas, const db::DataSet& conta,
                    const db::DataSet& bancoPar, const db::DataSet& pagador, const db::DataSet& cliAdAdm,
                    const QString& tipoCliente) {
    // The payee is whatever row TbPrestadorasAux is on when this is called.
    PreencheBoleto(sessao.Financeiro().cbTitulo1, {docto, notas, conta, bancoPar, pagador, cliAdAdm, sessao.TbPrestadorasAux},
                   tipoCliente);
}

}  // namespace finance

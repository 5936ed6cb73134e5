/*
 * Tests for the bank registry. A bank code maps to a class name padded to three digits. A missing
 * bank and a missing operation each give their own message. A bank without its own slip formatting
 * still prints defaults. A bank's own error passes through unchanged. Registering after the
 * registry's first use fails.
 */
#include <gtest/gtest.h>

#include "BancosDeTeste.h"
#include "banking/Cobranca.h"
#include "banking/Erro.h"
#include "banking/Registro.h"
#include "banking/RegistroTestes.h"
#include "banking/Titulo.h"

using namespace banking;

namespace {

// Only the library's Erro is caught and turned into its message; any other exception still reaches
// the test. When nothing is thrown, the fixed "(nenhum erro)" lets a case that should fail be
// compared like any other.
QString mensagemDeRegistro(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// The code is brought to three digits in each case shown: "1" becomes 001, "0237" becomes 237, and
// an empty code becomes 000.
TEST(RegistroTest, CodigoDaBuscaComTresDigitos) {
    EXPECT_EQ(Registro::ClasseDoBanco("1"), "TcbBanco001");
    EXPECT_EQ(Registro::ClasseDoBanco("0237"), "TcbBanco237");
    EXPECT_EQ(Registro::ClasseDoBanco(""), "TcbBanco000");
    EXPECT_TRUE(Registro::Sistema().Contem("TcbBanco999"));
    TcbBanco banco;
    banco.SetCodigo("999");
    EXPECT_EQ(banco.Nome(), "BANCO DE TESTE");
}

// All cases share one `cobranca`, and the lambdas capture it by reference. Each remittance case
// clears Titulos first, so a título left by an earlier case cannot change the next message. Bank
// 000 is refused at the bank level. Bank 998 is refused per operation.
TEST(RegistroTest, MensagensDeBancoOuOperacaoAusente) {
    TcbTitulo semBanco;
    TcbTitulo soNome;
    soNome.Cedente.ContaBancaria.Banco.SetCodigo("998");
    TcbCobranca cobranca;
    struct Caso {
        std::function<void()> chamada;
        QString mensagem;
    };
    const Caso casos[] = {
        {[&] { semBanco.Cedente.ContaBancaria.Banco.Nome(); }, "O banco 000 não está disponível"},
        {[&] { semBanco.CalcularDigitoNossoNumero(); }, "Os boletos para o banco 000 não estão disponíveis"},
        {[&] { semBanco.GetCodigoBarra(); }, "Os boletos para o banco 000 não estão disponíveis"},
        {[&] { semBanco.TextosDoBoleto(); }, "Os boletos para o banco 000 não estão disponíveis"},
        {[&] { soNome.CalcularDigitoNossoNumero(); },
         "O cálculo do dígito do nosso número para o banco 998 não está disponível"},
        {[&] { soNome.GetCodigoBarra(); },
         "A geração de código de barras para títulos do banco 998 não está disponível"},
        {[&] {
             cobranca.Titulos.Clear();
             cobranca.Titulos.Adicionar(soNome);
             cobranca.GerarRemessa();
         },
         "A geração de arquivo remessa para o banco 998 não está disponível"},
        {[&] {
             cobranca.Titulos.Clear();
             cobranca.Titulos.Adicionar(semBanco);
             cobranca.GerarRemessa();
         },
         "Processamento de arquivos remessa / retorno para o banco 000 não está disponível"},
        {[&] {
             cobranca.Titulos.Clear();
             cobranca.GerarRemessa();
         },
         "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mensagemDeRegistro(c.chamada), c.mensagem);
    // Checked after all the refusals: they concern only 998's operations, so its name is still
    // answered.
    EXPECT_EQ(soNome.Cedente.ContaBancaria.Banco.Nome(), "BANCO SÓ DE NOME");
}

// The texts are taken with the code set last to 996. That gives the defaults: agency and cedente
// code joined by "/", and the nosso número with a dash and one digit.
TEST(RegistroTest, BancoSemFormatarBoletoImprimeOsPadroes) {
    TcbTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("997");
    t.Cedente.ContaBancaria.CodigoAgencia = "0057";
    t.Cedente.CodigoCedente = "12345";
    t.NossoNumero = "123";
    t.Carteira = "109";
    t.Cedente.ContaBancaria.Banco.SetCodigo("996");
    const TextosBoleto padroes = t.TextosDoBoleto();
    EXPECT_EQ(padroes.AgenciaCodigoCedente, "0057/12345");
    EXPECT_EQ(padroes.NossoNumero, "123-5");
    EXPECT_EQ(padroes.Carteira, "109");
    EXPECT_EQ(padroes.EspecieDocumento, QString());

    // A bank with its own formatting overwrites them.
    t.Cedente.ContaBancaria.Banco.SetCodigo("999");
    // With 999, the account and its digit replace the cedente code. The nosso número is padded to
    // 11 digits, and its digit comes out different.
    t.Cedente.ContaBancaria.NumeroConta = "777";
    t.Cedente.ContaBancaria.DigitoConta = "1";
    const TextosBoleto formatados = t.TextosDoBoleto();
    EXPECT_EQ(formatados.AgenciaCodigoCedente, "0057/777-1");
    EXPECT_EQ(formatados.NossoNumero, "00000000123-6");
    EXPECT_EQ(formatados.Carteira, "109");
    EXPECT_EQ(formatados.EspecieDocumento, "RC");
}

// Both the name lookup and the barcode surface 997's own message, and the counter shows that no
// 997 instance outlives the throws.
TEST(RegistroTest, ErroDoBancoPassaInalteradoESemInstanciaViva) {
    TcbTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("997");
    EXPECT_EQ(mensagemDeRegistro([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), bancos_de_teste::Falha997);
    EXPECT_EQ(mensagemDeRegistro([&] { t.GetCodigoBarra(); }), bancos_de_teste::Falha997);
    EXPECT_EQ(bancos_de_teste::InstanciasVivasDo997(), 0);
}

// Sistema() is called first, so the registry is already in use when the registration is tried.
TEST(RegistroTest, RegistrarDepoisDoPrimeiroUsoFalha) {
    Registro::Sistema();
    EXPECT_THROW(testes::RegistrarBancoDeTeste("TcbBanco995", [] { return nullptr; }), std::logic_error);
}

}  // namespace

// Bank 389 (Banco Mercantil Brasil): CNAB 400 remittance and return against the golden files of data/, the
// layout's own cases and the títulos the file cannot carry.
#include <gtest/gtest.h>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob389.h"

using namespace banking;
using namespace exemplos;

namespace {

// Account behind every título in this file: agency 12, account 1234567 and code 123456789. The
// tests show the agency as 0012 once it is in the nosso-número digit and the return.
const Conta Mercantil{"389", "12", "", "1234567", "", "123456789", "", "1"};

// A fresh TcbBanco389 per call returns the full remittance: header, details, trailer.
QStringList remessa389(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco389 banco;
    banco.GerarRemessa(c, linhas);
    return linhas;
}

// A null `valor` keeps the sample builder's amount; otherwise the string is parsed with a comma
// decimal separator.
void adicionar389(TcbCobranca& c, void (*titulo)(TcbTitulo&, const Conta&, const QString&), const char* nossoNumero,
               const char* valor = nullptr) {
    TcbTitulo t;
    titulo(t, Mercantil, nossoNumero);
    if (valor)
        t.ValorDocumento = db::Currency::fromString(valor);
    c.Titulos.Adicionar(t);
}

// Nosso-número digits (Modulo 11 of agency 0012 and the nosso número as 10 digits, weights 2-9): 1234567 -> 7,
// 1234568 -> 5, 2 -> 5. Title 2's interest and discount are not sent: the layout writes zeros there.
TEST(Banco389Test, RemessaIgualAoArquivoDouradoByteAByte) {
    TcbCobranca um;
    Cobranca(um, laCNAB400);
    adicionar389(um, Titulo1, "1234567");
    // Compares the file's exact bytes, including line endings.
    EXPECT_EQ(arquivo::Bytes(remessa389(um)), Dourado("389-remessa-1.rem"));

    TcbCobranca tres;
    Cobranca(tres, laCNAB240);  // one layout whatever the collection asks for
    adicionar389(tres, Titulo1, "1234567", "1234,5650");
    adicionar389(tres, Titulo2, "1234568", "500,0050");
    adicionar389(tres, Titulo3, "2", "99,9050");
    EXPECT_EQ(arquivo::Bytes(remessa389(tres)), Dourado("389-remessa-3.rem"));
}

TEST(Banco389Test, CasosDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    // The header carries the file number left-justified in the five characters 390-394, as "12
    // ".
    c.NumeroArquivo = 12;
    TcbTitulo t;
    Titulo1(t, Mercantil, "1234567");
    t.EspecieDocumento = edFatura;
    t.AceiteDocumento = adSim;
    c.Titulos.Adicionar(t);
    const QStringList linhas = remessa389(c);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].mid(389, 5), "12   ");
    // Positions 382-386 of the header.
    EXPECT_EQ(linhas[0].mid(381, 5), "01600");
    EXPECT_EQ(linhas[1].mid(107, 3), "101");  // carteira 1, command 01
    EXPECT_EQ(linhas[1].mid(147, 3), "03N");  // species 03, no acceptance, whatever the título says
    EXPECT_EQ(linhas[1].mid(62, 4), "4567");  // the account's last four digits
    // The trailer holds only type 9, spaces and its sequence number 000003: no count or total.
    EXPECT_EQ(linhas[2], QString("9") + QString(393, u' ') + "000003");

    TcbCobranca lida;
    ErrosRetorno erros;
    QStringList retorno = LinhasDouradas("389-retorno-vazio.ret");
    // The return header keeps the file number at the same five positions, so the number written to
    // the remittance is read back as 12.
    retorno[0].replace(389, 5, "12   ");
    TcbBanco389 banco;
    banco.LerRetorno(lida, retorno, erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(lida.NumeroArquivo, 12);
}

// One refusal case: the instance name, the change that breaks the título, and the exact message
// expected.
struct CasoRecusa389 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa389Test : public ::testing::TestWithParam<CasoRecusa389> {};

// The título starts valid from Titulo1 and Mercantil, so each message comes only from the one
// change the case makes.
TEST_P(Recusa389Test, RemessaRecusaNomeandoOTitulo) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo t;
    Titulo1(t, Mercantil, "1234567");
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    QStringList linhas;
    TcbBanco389 banco;
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }), GetParam().mensagem);
}

// The detail carries the fixed command "01": a write-off would reach the bank as a new registration.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa389Test,
    ::testing::Values(
        CasoRecusa389{"baixa_enviada_como_registro", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1234567 / Seu número: 1001")},
        CasoRecusa389{"nosso_numero_de_onze_digitos", [](TcbTitulo& t) { t.NossoNumero = "12345678901"; },
                   QStringLiteral("Título recusado (Nosso número: 12345678901 / Seu número: 1001): o campo nosso "
                                  "número \"12345678901\" tem mais de 10 algarismos")},
        CasoRecusa389{"codigo_do_cedente_de_dez_digitos", [](TcbTitulo& t) { t.Cedente.DigitoCodigoCedente = "0"; },
                   QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o campo código do "
                                  "cedente \"1234567890\" tem mais de 9 algarismos")},
        CasoRecusa389{"sem_vencimento", [](TcbTitulo& t) { t.DataVencimento = QDate(); },
                   QStringLiteral("Título recusado (Nosso número: 1234567 / Seu número: 1001): o título não tem data "
                                  "de vencimento")},
        CasoRecusa389{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("Titulo não pertence ao banco 389 - Banco Mercantil Brasil")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Banco389Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "389.RET";
    // Reads the golden return through the collection's generic byte reader.
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("389-retorno.ret")));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 2);

    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    EXPECT_EQ(primeiro.Cedente.ContaBancaria.Banco.Codigo(), "389");
    EXPECT_EQ(primeiro.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(primeiro.Cedente.ContaBancaria.CodigoAgencia, "0012");
    EXPECT_EQ(primeiro.Cedente.ContaBancaria.NumeroConta, "3456712");  // 24-30, as the bank's table places it
    EXPECT_EQ(primeiro.Cedente.CodigoCedente, "123456789");
    // Seu número comes back padded with spaces, hence the trim.
    EXPECT_EQ(primeiro.SeuNumero.trimmed(), "1001");
    // Nosso número comes back as 10 digits, zero-filled.
    EXPECT_EQ(primeiro.NossoNumero, "0001234567");
    EXPECT_EQ(primeiro.ValorDocumento, db::Currency::fromString("1234,56"));
    // No occurrence is read: nothing is settled from this bank's return.
    EXPECT_EQ(primeiro.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(primeiro.OcorrenciaOriginal, "");

    const TcbTitulo& segundo = c.Titulos.GetItem(1);
    // Collection expense, discount and credit date are read from the second título's detail.
    EXPECT_EQ(segundo.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(segundo.ValorDesconto, db::Currency::fromString("10"));
    EXPECT_EQ(segundo.DataCredito, QDate(2026, 4, 16));
}

TEST(Banco389Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    TcbBanco389 banco;
    // A return with only a header and a trailer gives no títulos, but the file number 42 is still
    // read from the header.
    banco.LerRetorno(c, LinhasDouradas("389-retorno-vazio.ret"), erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 42);

    QStringList linhas = LinhasDouradas("389-retorno-vazio.ret");
    // Positions 77-79 of the header hold the bank code; with 356 there, the file is refused as not
    // this bank's return. The collection and error list from the first read are reused.
    linhas[0].replace(76, 3, "356");
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, linhas, erros); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 389 - Banco Mercantil Brasil"));
}

}  // namespace

// Banks 320, 394, 409 and 745 share one slip rule: the 44-digit code, the typeable line and the slip texts of
// each, against codes worked by hand (steps below each case), and the rule's own cases once. The slip's
// barcode read back by a scanner must equal these codes.
#include <gtest/gtest.h>

#include "CodigosConferidos.h"
#include "ContasCedente7.h"
#include "banking/Cobranca.h"
#include "banking/Registro.h"

using namespace banking;
using namespace exemplos;

namespace {

struct CodigoCalculadoCedente7 {
    const char* nome;
    const Conta* conta;
    const char* nossoNumero;
    const char* valor;
    // Worked by hand:
    const char* digitoNossoNumero;
    const char* campoLivre;
    const char* codigoBarra;
    const char* linhaDigitavel;
    TextosBoleto textos;
};

// Every case is due on 10/03/2026: factor 1381 (1000 on 22/02/2025, plus 381 days).
// Nosso-número digit: Modulo 11 of the nosso número as 14 digits, weights 2-9 from the right, 11 minus the
// remainder (0 for a remainder of 0 or 1). Free field: "5" | assignor code + digit as 7 digits | "00" |
// nosso número as 15 digits. Code digit: Modulo 11 of the 43 digits, weights 2-9; 11 minus the remainder, and
// 1 when that is 0, 1, 10 or 11. Line fields: Modulo 10, weights 2,1,2... from the right, digits of each
// product added, 10 minus the last digit of the sum.
const CodigoCalculadoCedente7 CasosCedente7[] = {
    // 320, assignor code 123456-7, nosso número 123, R$ 1.234,56.
    // Digit: 3x2 + 2x3 + 1x4 = 16; 16 mod 11 = 5 -> 6.
    // Free field: 5 | 1234567 | 00 | 000000000000123.
    // Code: 320 9 1381 0000123456 + free field; sum 445, 445 mod 11 = 5, 11 - 5 = 6.
    // Line: 3209+51234 -> sum 34 -> 6; 5670000000 -> 15 -> 5; 0000000123 -> 10 -> 0; then 6 and 1381 0000123456.
    {"bicbanco_320", &Bicbanco, "123", "1234,56", "6", "5123456700000000000000123",
     "32096138100001234565123456700000000000000123", "32095.12346 56700.000005 00000.001230 6 13810000123456",
     {"1234/123456", "000000000000123-6", "1  ", ""}},
    // 394, assignor code 12345-6, nosso número 1234567, R$ 500,00.
    // Digit: 7x2 + 6x3 + 5x4 + 4x5 + 3x6 + 2x7 + 1x8 = 112; 112 mod 11 = 2 -> 9.
    // Free field: 5 | 0123456 | 00 | 000000001234567.
    // Code: 394 9 1381 0000050000 + free field; sum 465, 465 mod 11 = 3, 11 - 3 = 8.
    // Line: 3949+50123 -> 43 -> 7; 4560000000 -> 11 -> 9; 0001234567 -> 26 -> 4; then 8 and 1381 0000050000.
    {"bmc_394", &Bmc, "1234567", "500", "9", "5012345600000000001234567",
     "39498138100000500005012345600000000001234567", "39495.01237 45600.000009 00012.345674 8 13810000050000",
     {"0001/12345", "000000001234567-9", "1  ", ""}},
    // 409, assignor code 123456-7, nosso número 1234567, R$ 99,90.
    // Digit: as for 394, 112 -> 9.
    // Free field: 5 | 1234567 | 00 | 000000001234567.
    // Code: 409 9 1381 0000009990 + free field; sum 594, 594 mod 11 = 0, 11 - 0 = 11 -> 1.
    // Line: 4099+51234 -> 43 -> 7; 5670000000 -> 15 -> 5; 0001234567 -> 26 -> 4; then 1 and 1381 0000009990.
    {"unibanco_409", &Unibanco, "1234567", "99,90", "9", "5123456700000000001234567",
     "40991138100000099905123456700000000001234567", "40995.12347 56700.000005 00012.345674 1 13810000009990",
     {"123/123456", "000000001234567-9", "5  ", ""}},
    // 745, assignor code 654321-0, nosso número 42, R$ 1,00.
    // Digit: 2x2 + 4x3 = 16; 16 mod 11 = 5 -> 6.
    // Free field: 5 | 6543210 | 00 | 000000000000042.
    // Code: 745 9 1381 0000000100 + free field; sum 398, 398 mod 11 = 2, 11 - 2 = 9.
    // Line: 7459+56543 -> 37 -> 3; 2100000000 -> 4 -> 6; 0000000042 -> 8 -> 2; then 9 and 1381 0000000100.
    {"citibank_745", &Citibank, "42", "1", "6", "5654321000000000000000042",
     "74599138100000001005654321000000000000000042", "74595.65433 21000.000006 00000.000422 9 13810000000100",
     {"12345/654321", "000000000000042-6", "1  ", ""}},
};

class CodigosCedente7Test : public ::testing::TestWithParam<CodigoCalculadoCedente7> {};

TEST_P(CodigosCedente7Test, IgualAoCalculadoAMao) {
    const CodigoCalculadoCedente7& c = GetParam();
    TcbTitulo t;
    Titulo1(t, *c.conta, c.nossoNumero);
    t.ValorDocumento = db::Currency::fromString(c.valor);
    ConferirCodigos(t, c.conta->banco, c.digitoNossoNumero, c.campoLivre, c.codigoBarra, c.linhaDigitavel, c.textos);
}

INSTANTIATE_TEST_SUITE_P(Bancos, CodigosCedente7Test, ::testing::ValuesIn(CasosCedente7),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CodigosCedente7Test, NomesEDigitosDosBancos) {
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* digito;  // Modulo 11 of the code: 0x2+2x3+3x4 = 18 -> 4; 47 -> 8; 34 -> 10 -> 0; 50 -> 5
    };
    const Caso casos[] = {{"320", "BICBANCO", "4"}, {"394", "BMC", "8"}, {"409", "UNIBANCO", "0"}, {"745", "CITIBANK", "5"}};
    for (const auto& c : casos) {
        TcbBanco banco;
        banco.SetCodigo(c.codigo);
        EXPECT_EQ(banco.Nome(), c.nome);
        EXPECT_EQ(banco.Digito(), c.digito) << c.codigo;
        EXPECT_TRUE(Registro::Sistema().Contem(QStringLiteral("TcbBanco") + c.codigo));
    }
}

// The rule's own cases, the same through each of the four banks.
TEST(CodigosCedente7Test, DigitoCampoLivreETextosDaRegra) {
    struct Caso {
        const char* nossoNumero;
        const char* codigoCedente;
        const char* digitoCedente;
        const char* digito;
        const char* campoLivre;
    };
    // 12345678901234: 4x2+3x3+2x4+1x5+0x6+9x7+8x8+7x9+6x2+5x3+4x4+3x5+2x6+1x7 = 297; 297 mod 11 = 0 -> 0.
    const Caso casos[] = {
        {"123", "123456", "7", "6", "5123456700000000000000123"},
        {"1", "123456", "7", "9", "5123456700000000000000001"},
        {"12345678901234", "1", "", "0", "5000000100012345678901234"},
        {"1234567", "12345", "6", "9", "5012345600000000001234567"},
    };
    for (const Conta* conta : {&Bicbanco, &Bmc, &Unibanco, &Citibank}) {
        const auto banco = Registro::Sistema().Procurar(conta->banco, Operacao::GetCampoLivreCodigoBarra);
        ASSERT_TRUE(banco);
        for (const auto& c : casos) {
            TcbTitulo t;
            Titulo1(t, *conta, c.nossoNumero);
            t.Cedente.CodigoCedente = c.codigoCedente;
            t.Cedente.DigitoCodigoCedente = c.digitoCedente;
            EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << conta->banco << " " << c.nossoNumero;
            EXPECT_EQ(banco->GetCampoLivreCodigoBarra(t), c.campoLivre) << conta->banco << " " << c.nossoNumero;
        }
        TcbTitulo t;
        Titulo1(t, *conta, "1");
        t.Cedente.ContaBancaria.CodigoAgencia = "12";
        t.Cedente.CodigoCedente = "345";
        EXPECT_EQ(t.TextosDoBoleto().AgenciaCodigoCedente, "12/345") << conta->banco;
    }
}

// A nosso número of 15 digits, or an assignor code and digit of 8, would be cut: refused in the check digit,
// the barcode and the slip alike.
TEST(CodigosCedente7Test, NumeroQueNaoCabeERecusadoNoCodigoENoBoleto) {
    for (const Conta* conta : {&Bicbanco, &Bmc, &Unibanco, &Citibank}) {
        TcbTitulo longo;
        Titulo1(longo, *conta, "123456789012345");
        const QString inicio = QStringLiteral("Título recusado (Nosso número: 123456789012345 / Seu número: 1001): o campo "
                                              "nosso número \"123456789012345\" tem mais de 14 algarismos");
        EXPECT_EQ(MensagemDe([&] { longo.CalcularDigitoNossoNumero(); }), inicio) << conta->banco;
        EXPECT_EQ(MensagemDe([&] { longo.GetCodigoBarra(); }), inicio) << conta->banco;
        EXPECT_EQ(MensagemDe([&] { longo.TextosDoBoleto(); }), inicio) << conta->banco;

        TcbTitulo cedente;
        Titulo1(cedente, *conta, "1");
        cedente.Cedente.CodigoCedente = "1234567";
        cedente.Cedente.DigitoCodigoCedente = "8";
        EXPECT_EQ(MensagemDe([&] { cedente.GetCodigoBarra(); }),
                  QStringLiteral("Título recusado (Nosso número: 1 / Seu número: 1001): o campo código do cedente "
                                 "\"12345678\" tem mais de 7 algarismos"))
            << conta->banco;
        cedente.Cedente.DigitoCodigoCedente = "X";
        EXPECT_EQ(MensagemDe([&] { cedente.GetCodigoBarra(); }),
                  QStringLiteral("Título recusado (Nosso número: 1 / Seu número: 1001): o campo código do cedente "
                                 "\"1234567X\" não é um número"))
            << conta->banco;
    }
}

}  // namespace

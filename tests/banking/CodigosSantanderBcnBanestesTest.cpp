// The 44-digit code, the typeable line and the slip texts of banks 021, 033, 291 and 353, against codes worked
// by hand from the banks' rules (steps below each case). The slip's barcode read back by a scanner must equal
// these codes.
#include <gtest/gtest.h>

#include "CodigosConferidos.h"
#include "ContasSantanderBcnBanestes.h"
#include "TitulosDeExemplo.h"
#include "banking/Cobranca.h"
#include "banking/Registro.h"
#include "banking/cbCob021.h"

using namespace banking;
using namespace exemplos;

namespace {

struct CodigoCalculadoSantanderBcnBanestes {
    const char* nome;
    const Conta* conta;
    const char* nossoNumero;
    // Worked by hand:
    const char* digitoNossoNumero;
    const char* campoLivre;
    const char* codigoBarra;
    const char* linhaDigitavel;
    TextosBoleto textos;
};

// Every case is título 1 of the golden files: R$ 1.234,56 due on 10/03/2026, 10,381 days after 07/10/1997;
// past 9999 the count restarted at 1000 on 22/02/2025, so the factor is 1000 + 381 = 1381. The code without
// its digit is bank + "9" + 1381 + 0000123456 + the free field; its digit is Modulo 11 with weights 2-9 from
// the right, 11 minus the remainder, 0, 10 and 11 giving 1.
const CodigoCalculadoSantanderBcnBanestes CasosSantanderBcnBanestes[] = {
    // 033, code 123456-7, carteira 101.
    // Digit: nosso número 1234567, weights 8..2 from the left: 8+14+18+20+20+18+14 = 112; 112 mod 11 = 2 -> 9.
    // Free field: "9" | code and digit 1234567 as 9(7) | nosso número and digit 12345679 as 9(13) | "0" | 101.
    // Code: sum 666, 666 mod 11 = 6, 11 - 6 = 5.
    // Line: 0339+91234 -> Modulo 10 sum 43 -> 7; 5670000012 -> 20 -> 0; 3456790101 -> 39 -> 1.
    {"santander_banespa_033", &SantanderBanespa, "1234567", "9", "9123456700000123456790101",
     "03395138100001234569123456700000123456790101", "03399.12347 56700.000120 34567.901011 5 13810000123456",
     {"012/0123456-7", "1234567-9", "101", ""}},
    // 291, agency 12, code 123456-8, carteira 1.
    // Digit: as 033's, 1234567 -> 9 (not in the free field).
    // Free field: agency 012 | code 0123456 as 9(7) | nosso número 0000001234567 as 9(13) | "1" | "7".
    // Code: sum 604, 604 mod 11 = 10, 11 - 10 = 1.
    // Line: 2919+01201 -> sum 31 -> 9; 2345600000 -> 19 -> 1; 0123456717 -> 32 -> 8.
    // Slip: the code as 9(6), 123456; the carteira as X(3), "1" and two blanks.
    {"bcn_291", &Bcn, "1234567", "9", "0120123456000000123456717",
     "29191138100001234560120123456000000123456717", "29190.12019 23456.000001 01234.567178 1 13810000123456",
     {"012/123456-8", "1234567-9", "1  ", ""}},
    // 353, agency 12, account 345-6, carteira 101.
    // Digit: nosso número 0000123, weights 4, 3, 2 on 1, 2, 3: 4+6+6 = 16; 16 mod 11 = 5 -> 11 - 5 = 6.
    // Free field: agency 0012 | account 00000345 | nosso número 0000123 | 6 | 00000.
    // Code: sum 496, 496 mod 11 = 1, 11 - 1 = 10 -> 1.
    // Line: 3539+00120 -> sum 30 -> 0; 0000345000 -> 16 -> 4; 0123600000 -> 16 -> 4.
    {"santander_353", &Santander, "123", "6", "0012000003450000123600000",
     "35391138100001234560012000003450000123600000", "35390.01200 00003.450004 01236.000004 1 13810000123456",
     {"0012/00000345-6", "0000123-6", "101", ""}},
    // 021, agency 0123, account 12345-6, code 12345-6, carteira 2.
    // Digit: D1 = Modulo 11 of 12345678, weights 9..2: 9+16+21+24+25+24+21+16 = 156; 156 mod 11 = 2 -> 9.
    //   D2 = Modulo 11 of 123456789, weights 10..2: 10+18+24+28+30+30+28+24+18 = 210; 210 mod 11 = 1 -> 0.
    // Key: nosso número 12345678 | account 00000012345 | "2" | "021" = 12345678000000123452021.
    //   F: Modulo 10 of the key, sum 55 -> 5. Remainder of key + F with weights 2-7: 272 mod 11 = 8 (not 1, no
    //   retry) -> S = 11 - 8 = 3. Free field: the key, 5, 3.
    // Code: sum 594, 594 mod 11 = 0, 11 - 0 = 11 -> 1.
    // Line: 0219+12345 -> sum 28 -> 2; 6780000001 -> 21 -> 9; 2345202153 -> 30 -> 0.
    {"banestes_021", &Banestes, "12345678", "0", "1234567800000012345202153",
     "02191138100001234561234567800000012345202153", "02191.23452 67800.000019 23452.021530 1 13810000123456",
     {"0123/00000012345-6", "12345678-0", "2", ""}},
};

class CodigosSantanderBcnBanestesTest : public ::testing::TestWithParam<CodigoCalculadoSantanderBcnBanestes> {};

TEST_P(CodigosSantanderBcnBanestesTest, IgualAoCalculadoAMao) {
    const CodigoCalculadoSantanderBcnBanestes& c = GetParam();
    TcbTitulo t;
    Titulo1(t, *c.conta, c.nossoNumero);
    ConferirCodigos(t, c.conta->banco, c.digitoNossoNumero, c.campoLivre, c.codigoBarra, c.linhaDigitavel, c.textos);
}

INSTANTIATE_TEST_SUITE_P(Bancos, CodigosSantanderBcnBanestesTest, ::testing::ValuesIn(CasosSantanderBcnBanestes),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CodigosSantanderBcnBanestesTest, NomesEDigitosDosBancos) {
    struct Caso {
        const char* codigo;
        QString nome;
        const char* digito;  // Modulo 11 of the code: 021-3, 033-7, 291-7, 353-0
    };
    const Caso casos[] = {{"021", "BANESTES", "3"}, {"033", "SANTANDER BANESPA", "7"}, {"291", "BCN", "7"},
                          {"353", "Banco Santander", "0"}};
    for (const auto& c : casos) {
        TcbBanco banco;
        banco.SetCodigo(c.codigo);
        EXPECT_EQ(banco.Nome(), c.nome);
        EXPECT_EQ(banco.Digito(), c.digito) << c.codigo;
        EXPECT_TRUE(Registro::Sistema().Contem(QStringLiteral("TcbBanco") + c.codigo));
    }
}

// The layouts' own cases of the check digits and free fields.
TEST(CodigosSantanderBcnBanestesTest, DigitosECamposLivresDosLeiautes) {
    struct Caso {
        const Conta* conta;
        const char* agencia;
        const char* conta_;
        const char* codigo;
        const char* digitoCodigo;
        const char* carteira;
        const char* nossoNumero;
        const char* digito;
        const char* campoLivre;
    };
    const Caso casos[] = {
        {&SantanderBanespa, "12", "", "123456", "7", "101", "1234567", "9", "9123456700000123456790101"},
        {&SantanderBanespa, "12", "", "123456", "7", "101", "1", "9", "9123456700000000000190101"},
        {&Bcn, "12", "", "1234567", "", "1", "123", "6", "0121234567000000000012317"},
        {&Bcn, "12", "", "1234567", "", "1", "1", "9", "0121234567000000000000117"},
        {&Santander, "12", "345", "", "", "101", "123", "6", "0012000003450000123600000"},
        {&Santander, "12", "345", "", "", "101", "1234567", "9", "0012000003451234567900000"},
        // 021: 1 gives 1 (D1 9, then 000000019 gives 1); 123 and 12345678 give 0; 7 gives 7 (written "07").
        {&Banestes, "0123", "12345", "", "", "2", "1", "1", "0000000100000012345202180"},
        {&Banestes, "0123", "12345", "", "", "2", "123", "0", nullptr},
        {&Banestes, "0123", "12345", "", "", "2", "7", "7", nullptr},
        // Pair 68: F 5 leaves remainder 1, becomes 6, S 8. Pair 06: F 9 leaves remainder 1, becomes 0, S 6.
        {&Banestes, "0123", "12345", "", "", "2", "4", nullptr, "0000000400000012345202168"},
        {&Banestes, "0123", "12345", "", "", "2", "273", nullptr, "0000027300000012345202106"},
    };
    for (const auto& c : casos) {
        TcbTitulo t;
        Titulo1(t, *c.conta, c.nossoNumero);
        auto& conta = t.Cedente.ContaBancaria;
        conta.CodigoAgencia = c.agencia;
        conta.NumeroConta = c.conta_;
        t.Cedente.CodigoCedente = c.codigo;
        t.Cedente.DigitoCodigoCedente = c.digitoCodigo;
        t.Carteira = c.carteira;
        const auto banco = Registro::Sistema().Procurar(c.conta->banco, Operacao::GetCampoLivreCodigoBarra);
        ASSERT_TRUE(banco);
        if (c.digito) {
            EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.conta->banco << " " << c.nossoNumero;
        }
        if (c.campoLivre) {
            EXPECT_EQ(banco->GetCampoLivreCodigoBarra(t), c.campoLivre) << c.conta->banco << " " << c.nossoNumero;
        }
    }
}

TEST(CodigosSantanderBcnBanestesTest, ChaveDo021) {
    // 00000001000000123452021: F 8 leaves remainder 0, so S is 0.
    EXPECT_EQ(TcbBanco021::DigitosDaChave("00000001000000123452021"), "80");
    EXPECT_EQ(TcbBanco021::DigitosDaChave("00000004000000123452021"), "68");
    EXPECT_EQ(TcbBanco021::DigitosDaChave("00000273000000123452021"), "06");
}

TEST(CodigosSantanderBcnBanestesTest, TextosDoBoletoDosLeiautes) {
    TcbTitulo b033;
    Titulo1(b033, SantanderBanespa, "1");
    b033.Cedente.CodigoCedente = "345";
    b033.Cedente.DigitoCodigoCedente = "6";
    EXPECT_EQ(b033.TextosDoBoleto().AgenciaCodigoCedente, "012/0000345-6");
    TcbTitulo b291;
    Titulo1(b291, Bcn, "1");
    b291.Cedente.CodigoCedente = "345";
    b291.Cedente.DigitoCodigoCedente = "6";
    EXPECT_EQ(b291.TextosDoBoleto().AgenciaCodigoCedente, "012/000345-6");
}

// A number that does not fit is refused wherever it would be cut: check digit, barcode and slip. Nosso
// número holds 7 digits for 033, 291 and 353 and 8 for 021; 291's slip shows the assignor code as 9(6).
TEST(CodigosSantanderBcnBanestesTest, NumeroQueNaoCabeERecusado) {
    const std::pair<const Conta*, const char*> casos[] = {
        {&SantanderBanespa, "12345678"}, {&Bcn, "12345678"}, {&Santander, "12345678"}, {&Banestes, "123456789"},
        {&Bcn, "12A"}};
    for (const auto& [conta, nossoNumero] : casos) {
        TcbTitulo t;
        Titulo1(t, *conta, nossoNumero);
        const QString inicio = QStringLiteral("Título recusado (Nosso número: %1 / Seu número: 1001): o campo nosso número").arg(nossoNumero);
        EXPECT_TRUE(MensagemDe([&] { t.GetCodigoBarra(); }).startsWith(inicio)) << conta->banco;
        EXPECT_TRUE(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }).startsWith(inicio)) << conta->banco;
        EXPECT_TRUE(MensagemDe([&] { t.TextosDoBoleto(); }).startsWith(inicio)) << conta->banco;
    }
    // Leading zeros are no digits of the number.
    TcbTitulo zeros;
    Titulo1(zeros, Santander, "000000000123");
    EXPECT_EQ(zeros.CalcularDigitoNossoNumero(), "6");

    TcbTitulo codigo;
    Titulo1(codigo, Bcn, "1");
    codigo.Cedente.CodigoCedente = "1234567";
    EXPECT_NO_THROW(codigo.GetCodigoBarra());
    EXPECT_EQ(MensagemDe([&] { codigo.TextosDoBoleto(); }),
              QStringLiteral("Título recusado (Nosso número: 1 / Seu número: 1001): o campo código do cedente "
                             "\"1234567\" tem mais de 6 algarismos"));
}

}  // namespace

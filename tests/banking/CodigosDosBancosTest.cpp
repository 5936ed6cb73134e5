// The 44-digit code, the typeable line and the slip texts of each bank, against codes worked by hand from the
// banks' rules (steps below each case). The slip's barcode read back by a scanner must equal these codes.
#include <gtest/gtest.h>

#include "CodigosConferidos.h"
#include "TitulosDeExemplo.h"
#include "banking/Cobranca.h"
#include "banking/Registro.h"

using namespace banking;
using namespace exemplos;

namespace {

struct CodigoCalculadoDosBancos {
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

// Every case is due on 10/03/2026, 10,381 days after 07/10/1997; past 9999 the count restarted at 1000 on
// 22/02/2025, so the factor is 1000 + 381 = 1381.
const CodigoCalculadoDosBancos CasosDosBancos[] = {
    // 341, carteira 109.
    // Digit: Modulo 10 of agency 0057 + account 12345 + carteira 109 + nosso número 12345678
    //   = "00571234510912345678", weights 2,1,2,1... from the right, digits of each product added:
    //   7+7+3+5+8+3+4+1+9+0+2+5+8+3+4+1+5+5+0+0 = 80; 80 mod 10 = 0 -> digit 0.
    // Agency/account digit: Modulo 10 of "005712345": 1+4+6+2+2+7+1+0+0 = 23 -> 10 - 3 = 7.
    // Free field: 109 | 12345678 | 0 | 0057 | 12345 | 7 | 000.
    // Code without its digit: 341 9 1381 0000123456 + free field (43 digits); Modulo 11, weights 2-9 from the
    //   right: sum 743, 743 mod 11 = 6, 11 - 6 = 5 -> "3419" 5 "1381...".
    // Line: 3419+10912 -> digit 3; 3456780005 -> 6; 7123457000 -> 1; then 5 and 1381 0000123456.
    {"itau_341", &Itau, "12345678", "1234,56", "0", "1091234567800057123457000",
     "34195138100001234561091234567800057123457000", "34191.09123 34567.800056 71234.570001 5 13810000123456",
     {"0057/12345-7", "109/12345678-0", "109", ""}},
    // 237, carteira 09.
    // Digit: Modulo 11 of carteira 09 + nosso número 00000123456 = "0900000123456", weights 2-7 from the right:
    //   6x2 + 5x3 + 4x4 + 3x5 + 2x6 + 1x7 + 9x7 = 12+15+16+15+12+7+63 = 140; 140 mod 11 = 8 -> 11 - 8 = 3.
    // Free field: agency 1234 | carteira 09 | nosso número 00000123456 (as registered, not the year of
    //   printing) | account 0076543 | 0.
    // Code: 237 9 1381 0000050000 + free field; sum 558, 558 mod 11 = 8, 11 - 8 = 3.
    // Line: 2379+12340 -> 5; 9000001234 -> 5; 5600765430 -> 6; then 3 and 1381 0000050000.
    {"bradesco_237", &Bradesco, "123456", "500", "3", "1234090000012345600765430",
     "23793138100000500001234090000012345600765430", "23791.23405 90000.012345 56007.654306 3 13810000050000",
     {"1234-5/0076543-2", "009/1234/0123456-3", "009", ""}},
    // 104.
    // Digit: Modulo 11 of nosso número 0000000042, weights 2-9 from the right: 2x2 + 4x3 = 16; 16 mod 11 = 5 ->
    //   11 - 5 = 6.
    // Free field: nosso número 0000000042 | agency 1234 | assignor code 00000054321.
    // Code: 104 9 1381 0000009990 + free field; sum 466, 466 mod 11 = 4, 11 - 4 = 7.
    // Line: 1049+00000 -> 1; 0004212340 -> 6; 0000054321 -> 5; then 7 and 1381 0000009990.
    {"caixa_104", &Caixa, "42", "99,90", "6", "0000000042123400000054321",
     "10497138100000099900000000042123400000054321", "10490.00001 00042.123406 00000.543215 7 13810000009990",
     {"1234.00000054321.8", "0000000042.6", "01", "DM"}},
};

class CodigosDosBancosTest : public ::testing::TestWithParam<CodigoCalculadoDosBancos> {};

TEST_P(CodigosDosBancosTest, IgualAoCalculadoAMao) {
    const CodigoCalculadoDosBancos& c = GetParam();
    TcbTitulo t;
    Titulo1(t, *c.conta, c.nossoNumero);
    t.ValorDocumento = db::Currency::fromString(c.valor);
    ConferirCodigos(t, c.conta->banco, c.digitoNossoNumero, c.campoLivre, c.codigoBarra, c.linhaDigitavel, c.textos);
}

INSTANTIATE_TEST_SUITE_P(Bancos, CodigosDosBancosTest, ::testing::ValuesIn(CasosDosBancos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CodigosDosBancosTest, NomesEDigitosDosBancos) {
    struct Caso {
        const char* codigo;
        QString nome;
        const char* digito;  // Modulo 11 of the code: 341-7, 237-2, 104-0
    };
    const Caso casos[] = {{"341", QStringLiteral("Banco Itaú S.A."), "7"}, {"237", "BRADESCO", "2"},
                          {"104", "Caixa Econ. Federal", "0"}};
    for (const auto& c : casos) {
        TcbBanco banco;
        banco.SetCodigo(c.codigo);
        EXPECT_EQ(banco.Nome(), c.nome);
        EXPECT_EQ(banco.Digito(), c.digito) << c.codigo;
        EXPECT_TRUE(Registro::Sistema().Contem(QStringLiteral("TcbBanco") + c.codigo));
    }
}

TEST(CodigosDosBancosTest, DigitoPDo237) {
    // 09 + 00000000002: 2x2 + 9x7 = 67; 67 mod 11 = 1 -> "P".
    // 09 + 00000123457: 7x2 + 5x3 + 4x4 + 3x5 + 2x6 + 1x7 + 9x7 = 142; 142 mod 11 = 10 -> 11 - 10 = 1.
    const std::pair<const char*, const char*> casos[] = {{"2", "P"}, {"123457", "1"}, {"123456", "3"}};
    for (const auto& [nossoNumero, digito] : casos) {
        TcbTitulo t;
        Titulo1(t, Bradesco, nossoNumero);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), digito) << nossoNumero;
    }
}

// A number that does not fit is refused wherever it would be cut: check digit, barcode and slip.
TEST(CodigosDosBancosTest, NumeroQueNaoCabeERecusadoNoCodigoENoBoleto) {
    const std::pair<const Conta*, const char*> casos[] = {{&Itau, "123456789"}, {&Bradesco, "123456789012"},
                                                           {&Caixa, "12345678901"}};
    for (const auto& [conta, nossoNumero] : casos) {
        TcbTitulo t;
        Titulo1(t, *conta, nossoNumero);
        const QString inicio = QStringLiteral("Título recusado (Nosso número: %1 / Seu número: 1001): o campo nosso número").arg(nossoNumero);
        EXPECT_TRUE(MensagemDe([&] { t.GetCodigoBarra(); }).startsWith(inicio)) << conta->banco;
        EXPECT_TRUE(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }).startsWith(inicio)) << conta->banco;
        EXPECT_TRUE(MensagemDe([&] { t.TextosDoBoleto(); }).startsWith(inicio)) << conta->banco;
    }
}

}  // namespace

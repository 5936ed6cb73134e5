// Banks 038 to 479: the 44-digit code, the typeable line and the slip texts against codes worked by hand
// (steps beside each case; the slip's barcode read back by a scanner must equal these codes), the check
// digits and the refusals of banks 038, 151, 244, 347 and 399, whose files the library does not exchange.
#include <gtest/gtest.h>

#include "CodigosConferidos.h"
#include "ContasDosBancos038a479.h"
#include "TitulosDeExemplo.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/Registro.h"

using namespace banking;
using namespace exemplos;

namespace {

struct CodigoCalculadoDosBancos038a479 {
    const char* nome;
    const Conta* conta;
    const char* nossoNumero;
    QDate vencimento;  // every case is título 1 (R$ 1.234,56, seu número 1001) due on this day
    // Worked by hand:
    const char* digitoNossoNumero;
    const char* campoLivre;
    const char* codigoBarra;
    const char* linhaDigitavel;
    TextosBoleto textos;
};

// Due 10/03/2026: 10,381 days after 07/10/1997, the count restarted at 1000 on 22/02/2025 -> factor 1381.
// Due 04/07/2006: 3,192 days after 07/10/1997 -> factor 3192. No due date: factor 0000.
// The code's digit: Modulo 11 of its other 43 digits, weights 2-9 from the right; 0, 10 and 11 give 1.
// The line's three digits: Modulo 10 (weights 2, 1, ... from the right, digits of the products added) of
// bank + currency + free field 1-5, of free field 6-15 and of free field 16-25.
const CodigoCalculadoDosBancos038a479 CasosDosBancos038a479[] = {
    // 038. Digit: Modulo 11 of 00000000123, weights 2-9: 3x2 + 2x3 + 1x4 = 16; 16 mod 11 = 5 -> 6.
    // Free field: 1 | agency 123 | account 456789 | account digit 5 | 00000000123 | 6 | 00.
    // Code: 038 9 1381 0000123456 + free field: sum 623, 623 mod 11 = 7 -> 4.
    // Line: 0389+11234 -> 3; 5678950000 -> 8; 0000123600 -> 9.
    {"banestado_038", &Banestado, "123", QDate(2026, 3, 10), "6", "1123456789500000000123600",
     "03894138100001234561123456789500000000123600", "03891.12343 56789.500008 00001.236009 4 13810000123456",
     {"123/456789-5", "00000000123-6", "01 ", ""}},
    // 244, carteira 01. Digit: Modulo 11 of 000123, weights 2-7: 3x2 + 2x3 + 1x4 = 16 -> 11 - 5 = 6.
    // Free field: agency 012 | assignor 012345 | its digit 6 | carteira 01 | 000000123 | 6 | 000.
    // Code: sum 495, 495 mod 11 = 0 -> 11 -> 1. Line: 2449+01201 -> 8; 2345601000 -> 0; 0000123600 -> 4.
    {"cidade_244", &Cidade, "123", QDate(2026, 3, 10), "6", "0120123456010000001236000",
     "24491138100001234560120123456010000001236000", "24490.12018 23456.010000 00012.360004 1 13810000123456",
     {"0012.00000012345.6", "0000000123.6", "01", "01"}},
    // 244, carteira 80: the free field ends with seu número 1001 as 13 digits, no nosso número.
    // Free field: 012 | 012345 | 6 | 80 | 0000000001001. Code: sum 489, 489 mod 11 = 5 -> 6.
    // Line: 2449+01201 -> 8; 2345680000 -> 4; 0000001001 -> 7.
    {"cidade_244_carteira_80", &Cidade80, "123", QDate(2026, 3, 10), "6", "0120123456800000000001001",
     "24496138100001234560120123456800000000001001", "24490.12018 23456.800004 00000.010017 6 13810000123456",
     {"0012.00000012345.6", "0000000123.6", "80", "01"}},
    // 347. Digit: Modulo 11 of carteira 11 + 000123, weights 2-9: 3x2 + 2x3 + 1x4 + 1x8 + 1x9 = 33 -> 0.
    // Free field: agency 123 | assignor 01234567 | 000000123 | 00000. Code: sum 549, 549 mod 11 = 10 -> 1.
    // Line: 3479+12301 -> 4; 2345670000 -> 6; 0012300000 -> 2.
    {"sudameris_347", &Sudameris, "123", QDate(2026, 3, 10), "0", "1230123456700000012300000",
     "34791138100001234561230123456700000012300000", "34791.23014 23456.700006 00123.000002 1 13810000123456",
     {"0123.00001234567.8", "0000000123.0", "11", "01"}},
    // 399. D1: Modulo 11 of 0000000000123 = 6; type 4 (due date); sum 12364 + 1234567 + 040706 = 1287637;
    //   D2: 7x2 + 3x3 + 6x4 + 7x5 + 8x6 + 2x7 + 1x8 = 152; 152 mod 11 = 9 -> 2. Digit 642.
    // Free field: assignor 1234567 | 0000000000123 | day 185 of 2006 and 6 | 2. Code: sum 625, mod 11 = 9 -> 2.
    // Line: 3999+12345 -> 2; 6700000000 -> 9; 0012318562 -> 1.
    {"hsbc_399", &Hsbc, "123", QDate(2006, 7, 4), "642", "1234567000000000012318562",
     "39992319200001234561234567000000000012318562", "39991.23452 67000.000009 00123.185621 2 31920000123456",
     {"1234/1234567", "0000000000123-642", "CNR", ""}},
    // 399 without a due date. Type 5; sum 12365 + 1234567 = 1246932; D2: 2x2 + 3x3 + 9x4 + 6x5 + 4x6 + 2x7 + 1x8
    //   = 125; 125 mod 11 = 4 -> 7. Digit 657. Free field: 1234567 | 0000000000123 | 0000 | 2.
    // Code: factor 0000; sum 446, 446 mod 11 = 6 -> 5. Line: 2; 9; 0012300002 -> 8.
    {"hsbc_399_sem_vencimento", &Hsbc, "123", QDate(), "657", "1234567000000000012300002",
     "39995000000001234561234567000000000012300002", "39991.23452 67000.000009 00123.000028 5 00000000123456",
     {"1234/1234567", "0000000000123-657", "CNR", ""}},
    // 356. Digit: Modulo 10 of nosso número 0000001234567 + agency 0123 + account 7654321, weights 2, 1, ... from
    //   the right, digits of the products added: 65 -> 10 - 5 = 5. It shows after the account, not after the
    //   nosso número. Free field: agency 0123 | account 7654321 | 5 | 0000001234567.
    // Code: sum 629, 629 mod 11 = 2 -> 9. Line: 3569+01237 -> 4; 6543215000 -> 4; 0001234567 -> 4.
    {"real_356", &Real, "1234567", QDate(2026, 3, 10), "5", "0123765432150000001234567",
     "35699138100001234560123765432150000001234567", "35690.12374 65432.150004 00012.345674 9 13810000123456",
     {"0123/7654321-5", "0000001234567", "01", "DM"}},
    // 389. Digit: Modulo 11 of agency 0012 + nosso número 0001234567, weights 2-9: 125; 125 mod 11 = 4 -> 7.
    // Free field: 0012 | 0001234567 | 7 | assignor 123456789 | 2.
    // Code: sum 772, 772 mod 11 = 2 -> 9. Line: 3899+00120 -> 4; 0012345677 -> 4; 1234567892 -> 9.
    {"mercantil_389", &Mercantil, "1234567", QDate(2026, 3, 10), "7", "0012000123456771234567892",
     "38999138100001234560012000123456771234567892", "38990.01204 00123.456774 12345.678929 9 13810000123456",
     {"0012 / 123456789", "00012345677", "1  ", ""}},
    // 422. Digit: Modulo 11 of 01234567, weights 2-9: 7x2 + 6x3 + 5x4 + 4x5 + 3x6 + 2x7 + 1x8 = 112; 112 mod 11
    //   = 2 -> 9. Free field: 7 | agency 0123 | assignor and its digit 0000123456 | 001234567 | 2.
    // Code: sum 604, 604 mod 11 = 10 -> 1. Line: 4229+70123 -> 2; 0000123456 -> 6; 0012345672 -> 5.
    {"safra_422", &Safra, "1234567", QDate(2026, 3, 10), "9", "7012300001234560012345672",
     "42291138100001234567012300001234560012345672", "42297.01232 00001.234566 00123.456725 1 13810000123456",
     {"123/12345", "001234567-9", "1", ""}},
    // 479. Digit: Modulo 11 of 01234567 = 9, as for 422. Free field: assignor 000001234 | 000000001234567 | 9.
    // Code: sum 504, 504 mod 11 = 9 -> 2. Line: 4799+00000 -> 7; 1234000000 -> 4; 0012345679 -> 0.
    {"boston_479", &Boston, "1234567", QDate(2026, 3, 10), "9", "0000012340000000012345679",
     "47992138100001234560000012340000000012345679", "47990.00007 12340.000004 00123.456790 2 13810000123456",
     {"1234/1234-5", "00000001234567-9", "CSB", ""}},
};

class CodigosDosBancos038a479Test : public ::testing::TestWithParam<CodigoCalculadoDosBancos038a479> {};

TEST_P(CodigosDosBancos038a479Test, IgualAoCalculadoAMao) {
    const CodigoCalculadoDosBancos038a479& c = GetParam();
    TcbTitulo t;
    Titulo1(t, *c.conta, c.nossoNumero);
    t.DataVencimento = c.vencimento;
    ConferirCodigos(t, c.conta->banco, c.digitoNossoNumero, c.campoLivre, c.codigoBarra, c.linhaDigitavel, c.textos);
}

INSTANTIATE_TEST_SUITE_P(Bancos, CodigosDosBancos038a479Test, ::testing::ValuesIn(CasosDosBancos038a479),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CodigosDosBancos038a479Test, NomesEDigitosDosBancos) {
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* digito;  // Modulo 11 of the code
    };
    const Caso casos[] = {{"038", "BANESTADO", "8"}, {"151", "Nossa Caixa", "1"}, {"244", "Banco Cidade", "5"},
                          {"347", "SUDAMERIS", "6"}, {"399", "HSBC", "9"}, {"356", "Banco Real ABN AMRO", "5"},
                          {"389", "Banco Mercantil Brasil", "1"}, {"422", "Banco Safra", "7"},
                          {"479", "Bank Boston", "0"}};
    for (const auto& c : casos) {
        TcbBanco banco;
        banco.SetCodigo(c.codigo);
        EXPECT_EQ(banco.Nome(), QString::fromUtf8(c.nome));
        EXPECT_EQ(banco.Digito(), c.digito) << c.codigo;
    }
}

// 151: the 23 digits agency 1234, account 000012345, its digit 6 and nosso número 000000123 times the weights
// 31973197319731319731973 add up to 173 -> 10 - 3 = 7. No rule for its free field: no code, no slip.
TEST(CodigosDosBancos038a479Test, NossaCaixaDaODigitoENaoDaCodigo) {
    TcbTitulo t;
    Titulo1(t, NossaCaixa, "123");
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "7");
    const TextosBoleto textos = t.TextosDoBoleto();
    EXPECT_EQ(textos.AgenciaCodigoCedente, "1234.00000012345.7");
    EXPECT_EQ(textos.NossoNumero, "0000000123.7");
    EXPECT_EQ(textos.Carteira, "01");
    EXPECT_EQ(textos.EspecieDocumento, "DM");
    EXPECT_EQ(MensagemDe([&] { t.GetCodigoBarra(); }),
              QStringLiteral("Geração de boleto bancário não está disponível para o banco 151 - Nossa Caixa"));
}

TEST(CodigosDosBancos038a479Test, DigitosDosCasosDoBanco) {
    struct Caso {
        const Conta* conta;
        const char* nossoNumero;
        QDate vencimento;
        const char* digito;
    };
    const Caso casos[] = {
        {&Cidade, "123456", QDate(2026, 3, 10), "0"},  // 6x2 + 5x3 + 4x4 + 3x5 + 2x6 + 1x7 = 77, a multiple of 11
        // 356, agency 12 and account 3456: Modulo 10 of 000000000000100120003456 -> 6.
        {&RealAgencia12, "1", QDate(2026, 3, 10), "6"},
        // 15 digits 000000214748375 (D1 = 5, type 4) + 1234567 + 040706 = 2148759027, past 32 bits: 541.
        {&Hsbc, "21474837", QDate(2006, 7, 4), "541"},
        // 000000214748367 + 1234567 + 040706 = 2148758947, the first nosso número past 32 bits: 748.
        {&Hsbc, "21474836", QDate(2006, 7, 4), "748"},
        {&Hsbc, "9999999999999", QDate(2006, 7, 4), "740"},
    };
    for (const auto& c : casos) {
        TcbTitulo t;
        Titulo1(t, *c.conta, c.nossoNumero);
        t.DataVencimento = c.vencimento;
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.conta->banco << " " << c.nossoNumero;
    }
}

// A number that does not fit is refused wherever it would be cut: check digit, barcode and slip texts.
TEST(CodigosDosBancos038a479Test, NumeroQueNaoCabeERecusado) {
    struct Caso {
        const Conta* conta;
        const char* nossoNumero;
        const char* seuNumero;
        const char* campo;
        int algarismos;
        bool codigo;  // the barcode is made from it
        bool digito;
    };
    const Caso casos[] = {
        {&Banestado, "123456789012", "1001", "nosso número", 11, true, true},
        {&NossaCaixa, "1234567890", "1001", "nosso número", 9, false, true},
        {&Cidade, "1234567", "1001", "nosso número", 6, true, true},
        {&Sudameris, "1234567", "1001", "nosso número", 6, true, true},
        {&Hsbc, "12345678901234", "1001", "nosso número", 13, true, true},
        {&Cidade80, "123", "12345678901234", "seu número", 13, true, false},
        {&Real, "12345678901234", "1001", "nosso número", 13, true, true},
        {&Mercantil, "12345678901", "1001", "nosso número", 10, true, true},
        {&Safra, "123456789", "1001", "nosso número", 8, true, true},
        {&Boston, "123456789", "1001", "nosso número", 8, true, true},
    };
    for (const auto& c : casos) {
        TcbTitulo t;
        Titulo1(t, *c.conta, c.nossoNumero);
        t.SeuNumero = c.seuNumero;
        const QString valor = QString::fromUtf8(std::string_view(c.campo) == "seu número" ? c.seuNumero : c.nossoNumero);
        const QString esperado = QStringLiteral("Título recusado (Nosso número: %1 / Seu número: %2): o campo %3 \"%4\" tem mais de %5 algarismos")
                                     .arg(QString::fromUtf8(c.nossoNumero), QString::fromUtf8(c.seuNumero),
                                          QString::fromUtf8(c.campo), valor)
                                     .arg(c.algarismos);
        if (c.codigo) {
            EXPECT_EQ(MensagemDe([&] { t.GetCodigoBarra(); }), esperado) << c.conta->banco;
        }
        if (c.digito) {
            EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), esperado) << c.conta->banco;
            EXPECT_EQ(MensagemDe([&] { t.TextosDoBoleto(); }), esperado) << c.conta->banco;
        }
    }
    TcbTitulo letras;
    Titulo1(letras, Cidade80, "123");
    letras.SeuNumero = "NF1001";
    EXPECT_EQ(MensagemDe([&] { letras.GetCodigoBarra(); }),
              QStringLiteral("Título recusado (Nosso número: 123 / Seu número: NF1001): o campo seu número \"NF1001\" não é "
                             "um número"));
}

TEST(CodigosDosBancos038a479Test, ArquivosRecusadosEmQualquerLeiaute) {
    struct Caso {
        const Conta* conta;
        const char* remessa;
        const char* retorno;
    };
    const Caso casos[] = {
        {&Banestado, "Geração de arquivo remessa não está disponível para o banco 038 - BANESTADO",
         "Processamento de arquivo retorno não está disponível para o banco 038 - BANESTADO"},
        {&NossaCaixa, "Geração de arquivo remessa não está disponível para o banco 151 - Nossa Caixa",
         "Processamento de arquivo retorno não está disponível para o banco 151 - Nossa Caixa"},
        {&Cidade, "Geração de arquivo remessa não está disponível para o banco 244 - Banco Cidade",
         "Processamento de arquivo retorno não está disponível para o banco 244 - Banco Cidade"},
        {&Sudameris, "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
        {&Hsbc, "Geração de arquivo remessa não está disponível para o banco 399 - HSBC",
         "Processamento de arquivo retorno não está disponível para o banco 399 - HSBC"},
    };
    for (const auto& c : casos) {
        for (TLayoutArquivo layout : {laCNAB240, laCNAB400, laOutro}) {
            TcbCobranca cobranca;
            Cobranca(cobranca, layout);
            TcbTitulo t;
            Titulo1(t, *c.conta, "123");
            cobranca.Titulos.Adicionar(t);
            const auto banco = Registro::Sistema().Procurar(c.conta->banco, Operacao::GerarRemessa);
            ASSERT_TRUE(banco);
            QStringList linhas;
            EXPECT_EQ(MensagemDe([&] { banco->GerarRemessa(cobranca, linhas); }), QString::fromUtf8(c.remessa));
            EXPECT_TRUE(linhas.isEmpty());
            ErrosRetorno erros;
            EXPECT_EQ(MensagemDe([&] { banco->LerRetorno(cobranca, {QString(layout == laCNAB240 ? 240 : 400, u'0')}, erros); }),
                      QString::fromUtf8(c.retorno));
        }
    }
}

}  // namespace

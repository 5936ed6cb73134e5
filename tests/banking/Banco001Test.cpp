// Bank 001 (Banco do Brasil): the slip's code worked by hand, the CNAB 400 remittance and return against the
// golden files of data/, and the layout's edge cases.
#include <gtest/gtest.h>

#include <memory>

#include "ContaBancoDoBrasil.h"
#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/Registro.h"
#include "banking/cbCob001.h"

using namespace banking;
using namespace exemplos;

namespace {

// Due 10/03/2026: factor 1381 (10,381 days after 07/10/1997; the count restarted at 1000 on 22/02/2025).
// Nosso número 12345, R$ 1.234,56.
// Digit: Modulo 11 of 00000012345, weights 2, 3, ... 9 from the right, remainder mode:
//   5x2 + 4x3 + 3x4 + 2x5 + 1x6 = 10 + 12 + 12 + 10 + 6 = 50; 50 mod 11 = 6 -> "6".
// Free field: nosso número 00000012345 | agency 1234 | agreement 01234567 | carteira 17 (the digit is not in it).
// Code without its digit: 001 9 1381 0000123456 + free field (43 digits); Modulo 11, weights 2-9 from the right:
//   sum 582, 582 mod 11 = 10, 11 - 10 = 1 -> "0019" 1 "1381...".
// Line: 0019+00000 -> Modulo 10 (weights 2,1 from the right, digits of products added): 9x1 + 1x2 = 11 -> 9;
//   0123451234 -> 8+3+4+1+(1+0)+4+6+2+2 = 31 -> 9; 0123456717 -> (1+4)+1+(1+4)+6+(1+0)+4+6+2+2 = 32 -> 8;
//   then the code's digit 1 and 1381 0000123456.
constexpr const char* CampoLivre = "0000001234512340123456717";
// The full 44-digit code in order: bank 001, currency 9, the check digit 1 worked above, factor
// 1381, amount 0000123456, then the 25 digits of CampoLivre. The check digit sits at index 4,
// between the currency and the factor.
constexpr const char* CodigoBarra = "00191138100001234560000001234512340123456717";
// Field one is 0019 plus the free field's first five digits. Fields two and three each carry ten
// more free-field digits. Each of these three fields ends in its own Modulo 10 digit and has a dot
// after its fifth character; then come the code's digit and the factor with the amount.
constexpr const char* LinhaDigitavel = "00190.00009 01234.512349 01234.567178 1 13810000123456";

// Checks every layer against the hand-worked constants: the nosso número digit, the free field
// from the bank found in the registry by code and operation, the code with its line, and the texts
// printed on the slip.
TEST(Banco001Test, BoletoIgualAoCalculadoAMao) {
    TcbTitulo t;
    Titulo1(t, BancoDoBrasil, "12345");
    // ASSERT_TRUE ends the test when the lookup yields nothing, so the later -> is never reached
    // on an empty result.
    const auto banco = Registro::Sistema().Procurar("001", Operacao::GetCampoLivreCodigoBarra);
    ASSERT_TRUE(banco);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "6");
    EXPECT_EQ(banco->GetCampoLivreCodigoBarra(t), CampoLivre);
    const auto codigo = t.GetCodigoBarra();
    EXPECT_EQ(codigo->CodigoBarra, CodigoBarra);
    EXPECT_EQ(codigo->GetLinhaDigitavel(), LinhaDigitavel);
    const TextosBoleto textos = t.TextosDoBoleto();
    // Agency zero-filled to four digits, assignor code to eleven, then its digit, joined by dots.
    // The agencia_e_codigo_no_boleto row below shows the same padding with 12, 345 and 6.
    EXPECT_EQ(textos.AgenciaCodigoCedente, "1234.00001234567.8");
    // The nosso número is zero-filled to eleven digits, then a dot and the digit 6 worked above.
    EXPECT_EQ(textos.NossoNumero, "00000012345.6");
    EXPECT_EQ(textos.Carteira, "17");
    EXPECT_EQ(textos.EspecieDocumento, "");
}

TEST(Banco001Test, NomeEDigitoDoBanco) {
    TcbBanco banco;
    banco.SetCodigo("001");
    EXPECT_EQ(banco.Nome(), "BANCO DO BRASIL");
    EXPECT_EQ(banco.Digito(), "9");  // 1x2 = 2; 11 - 2 = 9
    // Besides the lookup by code used in the first test, the bank class must also be registered
    // under this name.
    EXPECT_TRUE(Registro::Sistema().Contem("TcbBanco001"));
}

// A number that does not fit, or a carteira that leaves the free field short of 25 digits, refuses the slip.
TEST(Banco001Test, BoletoRecusado) {
    // Only the start of each expected message is compared, through startsWith, so each message may
    // go on past the given prefix.
    struct Caso {
        const char* nossoNumero;
        const char* carteira;
        QString inicio;
    };
    // 12 digits overflow the 11-digit field and "12A" is not numeric. "7" is one character short,
    // "171" is one too many, and "1A" is not made only of digits.
    const Caso casos[] = {
        {"123456789012", "17",
         QStringLiteral("Título recusado (Nosso número: 123456789012 / Seu número: 1001): o campo nosso número")},
        {"12A", "17", QStringLiteral("Título recusado (Nosso número: 12A / Seu número: 1001): o campo nosso número")},
        {"123", "7",
         QStringLiteral("Título recusado (Nosso número: 123 / Seu número: 1001): a carteira \"7\" não dá os dois "
                        "algarismos do campo livre do código de barras")},
        {"123", "171", QStringLiteral("Título recusado (Nosso número: 123 / Seu número: 1001): a carteira \"171\"")},
        {"123", "1A", QStringLiteral("Título recusado (Nosso número: 123 / Seu número: 1001): a carteira \"1A\"")},
    };
    for (const auto& c : casos) {
        TcbTitulo t;
        Titulo1(t, BancoDoBrasil, c.nossoNumero);
        t.Carteira = c.carteira;
        // The nosso número and carteira are streamed after the check so that a failing row names
        // itself.
        EXPECT_TRUE(MensagemDe([&] { t.GetCodigoBarra(); }).startsWith(c.inicio)) << c.nossoNumero << " " << c.carteira;
    }
    // The 12-digit number must also be refused by the digit calculation and the slip texts, not
    // only on the barcode path. The prefix of casos[0] is reused for both checks.
    TcbTitulo t;
    Titulo1(t, BancoDoBrasil, "123456789012");
    EXPECT_TRUE(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }).startsWith(casos[0].inicio));
    EXPECT_TRUE(MensagemDe([&] { t.TextosDoBoleto(); }).startsWith(casos[0].inicio));
}

// --- The layout's edge cases, one row each ---

QString digito(const char* nossoNumero) {
    // Builds título 1 with the given number and returns just its digit, so each digit row names
    // only the number.
    TcbTitulo t;
    Titulo1(t, BancoDoBrasil, nossoNumero);
    return t.CalcularDigitoNossoNumero();
}

// Adds each pointed-to título to a collection of the given layout and runs the 001 remittance.
// Unlike remessa001 below, the boolean result of GerarRemessa is not checked here.
QStringList gerado(TLayoutArquivo layout, std::vector<TcbTitulo*> titulos) {
    TcbCobranca c;
    Cobranca(c, layout);
    for (TcbTitulo* t : titulos)
        c.Titulos.Adicionar(*t);
    QStringList linhas;
    TcbBanco001 banco;
    banco.GerarRemessa(c, linhas);
    return linhas;
}

QString erroDoArquivo(TLayoutArquivo layout, std::vector<TcbTitulo*> titulos) {
    // Gives back the message that producing the file yields. The título pointers are moved into
    // the call.
    return MensagemDe([&] { gerado(layout, std::move(titulos)); });
}

// Reads the lines as a 001 return. The line errors collected are dropped, so rows using this check
// only the parsed fields. The unique_ptr keeps the collection alive for the chained -> in each
// row.
std::unique_ptr<TcbCobranca> lido(const QStringList& linhas) {
    auto c = std::make_unique<TcbCobranca>();
    ErrosRetorno erros;
    TcbBanco001 banco;
    banco.LerRetorno(*c, linhas, erros);
    return c;
}

// Each row pairs a name with a lambda yielding a QString and the expected text. All rows are
// compared in one loop at the end, and the name labels a failure.
TEST(Banco001Test, CasosDoLeiaute) {
    struct Caso {
        const char* nome;
        std::function<QString()> obtido;
        QString esperado;
    };
    // Loaded once and captured by reference by the return rows. Each row that edits it works on
    // its own copy.
    const QStringList retorno = LinhasDouradas("001-cnab400-retorno.ret");
    const Caso casos[] = {
        // 123: 3x2 + 2x3 + 1x4 = 16 -> 5. 5: 5x2 = 10 -> "X". 12345678901: 1x2 + 0x3 + 9x4 + 8x5 + 7x6 + 6x7 + 5x8
        // + 4x9 + 3x2 + 2x3 + 1x4 = 254; 254 mod 11 = 1 -> "1". 0 -> "0".
        {"digito_de_123", [] { return digito("123"); }, "5"},
        {"digito_x", [] { return digito("5"); }, "X"},
        {"digito_1", [] { return digito("12345678901"); }, "1"},
        {"digito_0", [] { return digito("0"); }, "0"},
        {"campo_livre",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "123");
             // With nosso número 123, the expected 25 digits are 00000000123 (11), agency 1234
             // (4), agreement 01234567 (8) and carteira 17 (2).
             return TcbBanco001().GetCampoLivreCodigoBarra(t);
         },
         "00000000123" "1234" "01234567" "17"},
        // "7" would leave "7 " in the code: refused, naming the carteira.
        {"carteira_de_um_caractere",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "123");
             t.Carteira = "7";
             // The exception's text is the result, compared in full with the message that
             // BoletoRecusado checks by prefix.
             return MensagemDe([&] { TcbBanco001().GetCampoLivreCodigoBarra(t); });
         },
         QStringLiteral("Título recusado (Nosso número: 123 / Seu número: 1001): a carteira \"7\" não dá os dois "
                        "algarismos do campo livre do código de barras")},
        {"agencia_e_codigo_no_boleto",
         [] {
             // Agency 12, code 345 and digit 6 show the padding: "0012", then "00000000345", then
             // ".6". Number 123 takes digit 5, as in the digito_de_123 row. Square brackets make
             // an empty species visible.
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "123");
             t.Cedente.ContaBancaria.CodigoAgencia = "12";
             t.Cedente.CodigoCedente = "345";
             t.Cedente.DigitoCodigoCedente = "6";
             QString agenciaCodigo, nossoNumero, carteira, especie;
             TcbBanco001().FormatarBoleto(t, agenciaCodigo, nossoNumero, carteira, especie);
             return agenciaCodigo + " " + nossoNumero + " " + carteira + " [" + especie + "]";
         },
         "0012.00000000345.6 00000000123.5 17 []"},
        // The barcode's and the return's number, then five zeros (not "123" and thirteen zeros).
        {"cnab400_nosso_numero_123",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "123");
             // Index 1 is the first detail line. mid(62, 16) covers columns 63 to 78, the same
             // window as the nosso_numero_123 row of CasosDaRemessaCnab400.
             return gerado(laCNAB400, {&t})[1].mid(62, 16);
         },
         "0000000012300000"},
        {"cnab400_cabecalho_do_primeiro_titulo",
         [] {
             // The second título differs in processing date and assignor name, yet the header must
             // show the first título's data. mid(26, 74) is columns 27 to 100: 5 + 15 + 30 + 3 +
             // 15 + 6 characters for agency with its digit, agreement, name, bank code, bank name
             // and date.
             TcbTitulo a, b;
             Titulo1(a, BancoDoBrasil, "1");
             Titulo1(b, BancoDoBrasil, "2");
             a.DataProcessamento = QDate(2026, 1, 14);
             b.DataProcessamento = QDate(2026, 1, 13);
             b.Cedente.Nome = "Outra";
             return gerado(laCNAB400, {&a, &b})[0].mid(26, 74);
         },
         "12345" + QString("1234567").leftJustified(15) + "CLINICA SAUDE OCUPACIONAL LTDA" "001" "BANCO DO BRASIL" "140126"},
        // A command without a code is refused (it went as "00"), also after a título that had one.
        {"cnab400_desconto_depois_de_titulo_com_codigo",
         [] {
             TcbTitulo a, b;
             Titulo1(a, BancoDoBrasil, "1");
             Titulo1(b, BancoDoBrasil, "2");
             b.TipoOcorrencia = toRemessaConcederDesconto;
             return erroDoArquivo(laCNAB400, {&a, &b});
         },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 2 / Seu número: 1001")},
        {"cnab240_dois_titulos",
         [] {
             TcbTitulo a, b;
             Titulo1(a, BancoDoBrasil, "1");
             Titulo1(b, BancoDoBrasil, "2");
             const QStringList l = gerado(laCNAB240, {&a, &b});
             return QString::number(l.size()) + " " + l[2].mid(8, 5) + l[3].mid(8, 5) + l[4].mid(8, 5) +
                    l[5].mid(8, 5) + " " + l[6].mid(17, 6) + " " + l[7].mid(23, 6);
         },
         "8 00001000020000300004 000006 000008"},
        {"cnab240_debitar_em_conta",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "1");
             // In CNAB 240 a debit-in-account command is refused with the same message as the
             // remittance rows with no code.
             t.TipoOcorrencia = toRemessaDebitarEmConta;
             return erroDoArquivo(laCNAB240, {&t});
         },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1 / Seu número: 1001")},
        {"cnab240_juros_zero_com_data",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "1");
             // A mora date with no amount: the 24 characters from column 118 stay all zeros. The
             // date is not written without a value.
             t.DataMoraJuros = QDate(2026, 3, 11);
             return gerado(laCNAB240, {&t})[2].mid(117, 24);
         },
         "0" + QString(23, u'0')},
        {"cnab240_juros_sem_data",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "1");
             // An amount with no date: the code becomes 1, the eight date digits stay zero, and
             // 0,50 is written as 50 in fifteen digits.
             t.ValorMoraJuros = db::Currency::fromString("0,50");
             return gerado(laCNAB240, {&t})[2].mid(117, 24);
         },
         "1" + QString(8, u'0') + "000000000000050"},
        {"cnab240_protesto_no_vencimento",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "1");
             // Protest on the due date itself: the three characters at columns 221 to 223 are the
             // code 3 and zero days.
             t.DataProtesto = t.DataVencimento;
             return gerado(laCNAB240, {&t})[2].mid(220, 3);
         },
         "300"},
        // 120 days would reach the bank as 20.
        {"cnab240_protesto_de_120_dias",
         [] {
             TcbTitulo t;
             Titulo1(t, BancoDoBrasil, "1");
             // 120 days after the due date do not fit the two-digit day field, so the file is
             // refused and no wrapped value is written.
             t.DataProtesto = t.DataVencimento.addDays(120);
             return erroDoArquivo(laCNAB240, {&t});
         },
         QStringLiteral("Título recusado (Nosso número: 1 / Seu número: 1001): O prazo de protesto de 120 dias passa "
                        "do máximo de 99 dias do leiaute")},
        {"retorno_de_duas_linhas", [&] { return QString::number(lido({retorno[0], retorno[1]})->Titulos.Count()); }, "0"},
        {"retorno_ano_69",
         [&] {
             QStringList l = retorno;
             // The header date at columns 95 to 100 with year 69 is read as 2069. A detail date
             // with year 70 in the next row is read as 1970, so the two-digit year turns over
             // between these two values.
             l[0].replace(94, 6, "010169");
             return lido(l)->DataArquivo.date().toString(Qt::ISODate);
         },
         "2069-01-01"},
        {"retorno_ano_70",
         [&] {
             QStringList l = retorno;
             l[1].replace(110, 6, "311270");
             return lido(l)->Titulos.GetItem(0).DataOcorrencia.toString(Qt::ISODate);
         },
         "1970-12-31"},
        {"rejeicao_66",
         [&] {
             QStringList l = retorno;
             l[3].replace(80, 2, "66");
             return lido(l)->Titulos.GetItem(2).MotivoRejeicaoComando;
         },
         QStringLiteral("66-Título/carne rejeitado")},
        {"rejeicao_67", [&] { return lido(retorno)->Titulos.GetItem(3).MotivoRejeicaoComando; }, ""},
        {"rejeicao_em_branco", [&] { return lido(retorno)->Titulos.GetItem(0).MotivoRejeicaoComando; }, ""},
    };
    // Every row runs, even after a failure, because EXPECT_EQ does not stop the loop.
    for (const auto& caso : casos)
        EXPECT_EQ(caso.obtido(), caso.esperado) << caso.nome;
}

// --- CNAB 400 remittance ---

QStringList remessa001(TcbCobranca& c) {
    QStringList linhas;
    TcbBanco001 banco;
    // Unlike gerado, this helper requires GerarRemessa to report success.
    EXPECT_TRUE(banco.GerarRemessa(c, linhas));
    return linhas;
}

// Título 1 is processed on 14/01 and título 2 a day earlier. Título 3 carries a protest command
// plus interest and a discount without dates. Added in this order, título 1's date heads the file.
void tresTitulos001(TcbCobranca& c) {
    TcbTitulo t1, t2, t3;
    Titulo1(t1, BancoDoBrasil, "12345");
    Titulo2(t2, BancoDoBrasil, "98765432101");
    Titulo3(t3, BancoDoBrasil, "777");
    t1.DataProcessamento = QDate(2026, 1, 14);
    t2.DataProcessamento = QDate(2026, 1, 13);
    t3.TipoOcorrencia = toRemessaProtestar;
    t3.ValorMoraJuros = db::Currency::fromString("0,20");  // interest and discount without their dates
    t3.ValorDesconto = db::Currency::fromString("1");
    c.Titulos.Adicionar(t1);
    c.Titulos.Adicionar(t2);
    c.Titulos.Adicionar(t3);
}

// Both files, one título and three, must match their golden files byte for byte through
// arquivo::Bytes.
TEST(Banco001Test, RemessaIgualAoArquivoDouradoByteAByte) {
    TcbCobranca um;
    Cobranca(um, laCNAB400);
    TcbTitulo t;
    Titulo1(t, BancoDoBrasil, "12345");
    t.DataProcessamento = QDate(2026, 1, 14);
    um.Titulos.Adicionar(t);
    EXPECT_EQ(arquivo::Bytes(remessa001(um)), Dourado("001-cnab400-remessa-1.rem"));

    TcbCobranca c;
    Cobranca(c, laCNAB400);
    tresTitulos001(c);
    const QStringList tres = remessa001(c);
    EXPECT_EQ(arquivo::Bytes(tres), Dourado("001-cnab400-remessa-3.rem"));
    // Header, three details, trailer.
    ASSERT_EQ(tres.size(), 5);
    EXPECT_EQ(tres[0].mid(94, 6), "140126");  // the first título's processing day, not the file's 15/01
    EXPECT_EQ(tres[2].mid(62, 16), "9876543210100000");  // eleven digits keep the layout's bytes
    // Título 3's protest command appears as "09" in columns 109 and 110 of its detail.
    EXPECT_EQ(tres[3].mid(108, 2), "09");
}

// Each row: a change to título 1 and what the detail (or header) then carries.
TEST(Banco001Test, CasosDaRemessaCnab400) {
    // linha is 0 for the header and 1 for the detail. inicio and fim are 1-based inclusive columns
    // as in the layout.
    struct Caso {
        const char* nome;
        std::function<void(TcbTitulo&)> muda;
        int linha, inicio, fim;
        QString esperado;
    };
    // agencia_curta shows the agency right-aligned in four places with spaces, "  12", followed by
    // the digit 5. A blank agency digit stays a space. A one-letter state is right-aligned. A
    // species with no code, or a missing processing date, is written as zeros.
    const Caso casos[] = {
        // The barcode's and the return's number, not "123" and thirteen zeros.
        {"nosso_numero_123", [](TcbTitulo& t) { t.NossoNumero = "123"; }, 1, 63, 78, "0000000012300000"},
        // The seu número the return echoes at 38-62, not the assignor code's digit.
        {"seu_numero", [](TcbTitulo& t) { t.SeuNumero = "REC-2026/0042"; }, 1, 38, 62, "REC-2026/0042            "},
        {"baixa", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 1, 109, 110, "02"},
        {"alterar_nome", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado; }, 1, 109, 110, "12"},
        {"agencia_curta", [](TcbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "12"; }, 0, 27, 31, "  125"},
        {"sem_digito_da_agencia", [](TcbTitulo& t) { t.Cedente.ContaBancaria.DigitoAgencia = ""; }, 0, 27, 31, "1234 "},
        {"codigo_do_cedente_x15", [](TcbTitulo& t) { t.Cedente.CodigoCedente = "123456789012345"; }, 1, 23, 37,
         "123456789012345"},
        {"apolice", [](TcbTitulo& t) { t.EspecieDocumento = edApoliceSeguro; }, 1, 148, 149, "15"},
        {"especie_sem_codigo", [](TcbTitulo& t) { t.EspecieDocumento = edFatura; }, 1, 148, 149, "00"},
        {"sem_processamento", [](TcbTitulo& t) { t.DataProcessamento = QDate(); }, 0, 95, 100, "000000"},
        {"estado_de_uma_letra", [](TcbTitulo& t) { t.Sacado.Endereco.Estado = "S"; }, 1, 350, 351, " S"},
    };
    for (const auto& caso : casos) {
        TcbCobranca c;
        Cobranca(c, laCNAB400);
        TcbTitulo t;
        Titulo1(t, BancoDoBrasil, "12345");
        t.DataProcessamento = QDate(2026, 1, 14);
        caso.muda(t);
        c.Titulos.Adicionar(t);
        const QStringList linhas = remessa001(c);
        // Header, one detail and trailer. ASSERT stops the row before a short list is indexed.
        ASSERT_EQ(linhas.size(), 3) << caso.nome;
        // Turns the 1-based inclusive columns into mid's arguments: for 63 to 78, start 62 and
        // length 16.
        EXPECT_EQ(linhas[caso.linha].mid(caso.inicio - 1, caso.fim - caso.inicio + 1), caso.esperado) << caso.nome;
    }
}

// Each case has a name, a change that spoils the second título, and the exact message expected.
struct CasoRecusa001 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa001Test : public ::testing::TestWithParam<CasoRecusa001> {};

// The good título comes first, so the message must name the spoiled one (777 / 1003) even after
// one título has already been written. The whole message is compared, not a prefix.
TEST_P(Recusa001Test, RemessaCnab400RecusaNomeandoOTitulo) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo bom, t;
    Titulo1(bom, BancoDoBrasil, "12345");
    Titulo3(t, BancoDoBrasil, "777");
    GetParam().estraga(t);
    c.Titulos.Adicionar(bom);
    c.Titulos.Adicionar(t);
    QStringList linhas;
    TcbBanco001 banco;
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }), GetParam().mensagem);
}

// Each instance is named after the case's nome by the last lambda.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa001Test,
    ::testing::Values(
        // "00" would reach the bank as no command: the discount (and a write-off) would never be made.
        CasoRecusa001{"desconto_sem_codigo", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 777 / Seu número: 1003")},
        CasoRecusa001{"outras_ocorrencias", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaOutrasOcorrencias; },
                   QStringLiteral("Ocorrência inválida em remessa - Nosso número: 777 / Seu número: 1003")},
        CasoRecusa001{"nosso_numero_de_12", [](TcbTitulo& t) { t.NossoNumero = "123456789012"; },
                   QStringLiteral("Título recusado (Nosso número: 123456789012 / Seu número: 1003): o campo nosso "
                                  "número \"123456789012\" tem mais de 11 algarismos")},
        CasoRecusa001{"seu_numero_de_26", [](TcbTitulo& t) { t.SeuNumero = QString(26, u'9'); },
                   QStringLiteral("Título recusado (Nosso número: 777 / Seu número: %1): o campo seu número \"%1\" "
                                  "tem mais de 25 caracteres")
                       .arg(QString(26, u'9'))},
        CasoRecusa001{"codigo_do_cedente_de_16", [](TcbTitulo& t) { t.Cedente.CodigoCedente = "1234567890123456"; },
                   QStringLiteral("Título recusado (Nosso número: 777 / Seu número: 1003): o campo código do cedente "
                                  "\"1234567890123456\" tem mais de 15 caracteres")},
        CasoRecusa001{"sem_vencimento", [](TcbTitulo& t) { t.DataVencimento = QDate(); },
                   QStringLiteral("Título recusado (Nosso número: 777 / Seu número: 1003): o título não tem data de "
                                  "vencimento")},
        CasoRecusa001{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
                   QStringLiteral("Titulo não pertence ao banco 001 - BANCO DO BRASIL")}),
    [](const auto& info) { return std::string(info.param.nome); });

// With a layout that has no remittance, GerarRemessa reports failure instead of producing lines.
TEST(Banco001Test, LayoutOutroNaoGeraRemessa) {
    TcbCobranca c;
    Cobranca(c, laOutro);
    TcbTitulo t;
    Titulo1(t, BancoDoBrasil, "12345");
    c.Titulos.Adicionar(t);
    QStringList linhas{"velha"};
    TcbBanco001 banco;
    EXPECT_FALSE(banco.GerarRemessa(c, linhas));
}

// --- CNAB 400 return ---

void lerDireto001(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // LerRetorno must report success even when line errors are collected, as in
    // CodigosSemNumeroSaoErrosDaLinha.
    TcbBanco001 banco;
    EXPECT_TRUE(banco.LerRetorno(c, linhas, erros));
}

// Goes through LerRetornoDeBytes, which finds the CNAB 400 layout and reads the header's date and
// file number before the four details.
TEST(Banco001Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "001.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("001-cnab400-retorno.ret")));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 16));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 4);

    const TcbTitulo& confirmado = c.Titulos.GetItem(0);
    EXPECT_EQ(confirmado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(confirmado.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(confirmado.Cedente.NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.Banco.Codigo(), "001");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(confirmado.Cedente.ContaBancaria.DigitoConta, "5");
    // Seu número, document number and sacado name keep their field widths of 25, 10 and 30. They
    // are not trimmed.
    EXPECT_EQ(confirmado.SeuNumero, QString("1001").leftJustified(25, u' '));
    EXPECT_EQ(confirmado.NossoNumero, "00000012345");
    EXPECT_EQ(confirmado.NumeroDocumento, "NF1001    ");
    EXPECT_EQ(confirmado.Carteira, "17");
    EXPECT_EQ(confirmado.OcorrenciaOriginal, "02");
    EXPECT_EQ(confirmado.DescricaoOcorrenciaOriginal, QStringLiteral("02-Confirmação de Entrada de Título"));
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoBaixado);  // the bank's own numbering, kept
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, "");
    EXPECT_EQ(confirmado.DataOcorrencia, QDate(2026, 1, 16));
    EXPECT_EQ(confirmado.DataCredito, QDate(2026, 1, 16));
    EXPECT_EQ(confirmado.ValorDocumento, db::Currency::fromString("1234,56"));
    EXPECT_EQ(confirmado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    // A confirmation carries no amount paid, and the due date is left invalid.
    EXPECT_EQ(confirmado.ValorPago, db::Currency());
    EXPECT_FALSE(confirmado.DataVencimento.isValid());
    EXPECT_EQ(confirmado.Sacado.Nome, QString("JOSE DA CONCEICAO").leftJustified(30, u' '));

    // The amount paid is what the return processing settles the receivable with.
    const TcbTitulo& liquidado = c.Titulos.GetItem(1);
    EXPECT_EQ(liquidado.NossoNumero, "98765432101");
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_EQ(liquidado.ValorDocumento, db::Currency::fromString("500"));
    EXPECT_EQ(liquidado.ValorDesconto, db::Currency::fromString("10"));
    EXPECT_EQ(liquidado.ValorMoraJuros, db::Currency::fromString("0,50"));
    // The figures agree: 500 - 10 + 0,50 = 490,50.
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("490,50"));
    EXPECT_EQ(liquidado.ValorOutrosCreditos, db::Currency());  // blanks
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 4, 15));

    const TcbTitulo& recusado = c.Titulos.GetItem(2);
    EXPECT_EQ(recusado.DescricaoOcorrenciaOriginal, "03-Comando recusado");
    EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringLiteral("19-Código do cedente inválido"));
    EXPECT_EQ(recusado.Sacado.Nome.trimmed(), "MARIA");

    EXPECT_EQ(c.Titulos.GetItem(3).MotivoRejeicaoComando, "");  // 67 has no text
}

// A file with only a header and a trailer yields no título and no error, yet the header's date and
// number are still read.
TEST(Banco001Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    lerDireto001(c, LinhasDouradas("001-cnab400-retorno-vazio.ret"), erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 16));
    EXPECT_EQ(c.NumeroArquivo, 42);
}

TEST(Banco001Test, ValorPagoComBrancosAparados) {
    QStringList linhas = LinhasDouradas("001-cnab400-retorno.ret");
    // The amount paid at columns 254 to 266 starts with blanks instead of zeros and still reads as
    // 49050 cents.
    linhas[2].replace(253, 13, "        49050");
    TcbCobranca c;
    ErrosRetorno erros;
    lerDireto001(c, linhas, erros);
    ASSERT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.GetItem(1).ValorPago, db::Currency::fromString("490,50"));
}

TEST(Banco001Test, CodigosSemNumeroSaoErrosDaLinha) {
    struct Caso {
        int inicio;
        const char* texto;
        const char* campo;
    };
    const Caso casos[] = {{109, "  ", "código de ocorrência"}, {81, "1X", "motivo da rejeição"}, {254, "00000000490X0", "valor pago"}};
    for (const auto& caso : casos) {
        QStringList linhas = LinhasDouradas("001-cnab400-retorno.ret");
        linhas[3].replace(caso.inicio - 1, int(qstrlen(caso.texto)), caso.texto);
        TcbCobranca c;
        ErrosRetorno erros;
        lerDireto001(c, linhas, erros);
        ASSERT_EQ(erros.Itens().size(), 1u) << caso.campo;
        EXPECT_EQ(erros.Itens()[0].linha, 4);
        EXPECT_EQ(erros.Itens()[0].campo, caso.campo);
    }
}

// Codes with no entry, and blank ones, give an empty text instead of a message.
TEST(Banco001Test, TextosDeOcorrenciaERejeicao) {
    const std::pair<QString, QString> ocorrencias[] = {
        {"02", QStringLiteral("02-Confirmação de Entrada de Título")}, {"  ", ""}, {"04", ""}, {"99", ""},
        {"98", QStringLiteral("98-Débito de Custas Antecipadas")}};
    for (const auto& [codigo, texto] : ocorrencias)
        EXPECT_EQ(TcbBanco001::DescricaoOcorrencia(codigo), texto) << qPrintable(codigo);
    const std::pair<QString, QString> rejeicoes[] = {
        {"01", QStringLiteral("01-Identificação inválida")},
        {"22", QStringLiteral("22Quantidade de valor variável inválida")},
        {"66", QStringLiteral("66-Título/carne rejeitado")},
        {"67", ""}, {"79", ""}, {"80", QStringLiteral("80-Nosso número inválido")},
        {"84", QStringLiteral("84-Título não localizado na existencia")}, {"85", ""}, {"98", ""},
        {"99", "99-Outros motivos"}, {"  ", ""}, {"00", ""},
    };
    for (const auto& [codigo, texto] : rejeicoes)
        EXPECT_EQ(TcbBanco001::MotivoRejeicao(codigo), texto) << qPrintable(codigo);
    // Counts the codes 00 to 99 that have a text. The expected 72 is 66 + 5 + 1.
    int comTexto = 0;
    for (int codigo = 0; codigo <= 99; ++codigo)
        comTexto += TcbBanco001::MotivoRejeicao(QString::number(codigo).rightJustified(2, u'0')).isEmpty() ? 0 : 1;
    EXPECT_EQ(comTexto, 72);  // 1 to 66, 80 to 84 and 99
}

// A CNAB 240 return is not read by this bank: refused, never reported as a return processed with no título.
TEST(Banco001Test, RetornoCnab240ERecusadoENaoLidoComoSucessoVazio) {
    // A 240-character header with bank 001 and '2' at index 142, followed by one line of 3s and
    // one of 9s. This is enough for the layout to be found as CNAB 240 before the reading is
    // refused.
    QString cabecalho(240, u' ');
    cabecalho.replace(0, 3, "001");
    cabecalho[142] = u'2';
    TcbCobranca c;
    c.NomeArquivo = "001.RET";
    TcbTitulo velho;
    // The old título shows that the collection is emptied even though the reading is refused.
    c.Titulos.Adicionar(velho);
    const QByteArray bytes = arquivo::Bytes({cabecalho, QString(240, u'3'), QString(240, u'9')});
    EXPECT_EQ(MensagemDe([&] { c.LerRetornoDeBytes(bytes); }),
              QStringLiteral("A leitura de arquivo de retorno para o BANCO DO BRASIL não está disponível para o layout laCNAB240"));
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
}

// Each case spoils the golden return in one way: no lines, a 399-character header, a changed
// record start, or bank 237 at columns 77 to 79. Each must give its exact message, and the file
// name appears in the layout message.
TEST(Banco001Test, MensagensDoCabecalhoDoRetorno) {
    const QStringList bom = LinhasDouradas("001-cnab400-retorno.ret");
    struct Caso {
        std::function<void(QStringList&)> estraga;
        QString mensagem;
    };
    const Caso casos[] = {
        {[](QStringList& l) { l.clear(); }, QStringLiteral("O retorno está vazio. Não há dados para processar")},
        {[](QStringList& l) { l[0].chop(1); }, QStringLiteral("Tamanho de registro inválido: 399")},
        {[](QStringList& l) { l[0].replace(0, 2, "01"); },
         QStringLiteral("001.RET não é um arquivo de retorno de cobrança com layout CNAB400")},
        {[](QStringList& l) { l[0].replace(76, 3, "237"); },
         QStringLiteral("Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL")},
    };
    for (const auto& caso : casos) {
        QStringList linhas = bom;
        caso.estraga(linhas);
        TcbCobranca c;
        c.NomeArquivo = "001.RET";
        ErrosRetorno erros;
        TcbBanco001 banco;
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(c, linhas, erros); }), caso.mensagem);
    }
}

}  // namespace

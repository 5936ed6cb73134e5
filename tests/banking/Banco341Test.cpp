// Bank 341 (Itaú): CNAB 400 remittance and return against the golden files of data/, the layout's own cases,
// and the refusals that keep a file from naming another título.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TitulosDeExemplo.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/cbCob341.h"

using namespace banking;
using namespace exemplos;

namespace {

// The third título asks for protest, so the golden file covers a command other than registration.
void tresTitulos341(TcbCobranca& c) {
    TcbTitulo t1, t2, t3;
    Titulo1(t1, Itau, "12345678");
    Titulo2(t2, Itau, "12345679");
    Titulo3(t3, Itau, "42");
    t3.TipoOcorrencia = toRemessaProtestar;
    c.Titulos.Adicionar(t1);
    c.Titulos.Adicionar(t2);
    c.Titulos.Adicionar(t3);
}

// Like the 291 test, the file is produced through RemessaGravada in a temporary directory and
// compared byte for byte.
TEST(Banco341Test, RemessaIgualAoArquivoDouradoByteAByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TcbCobranca c;
        Cobranca(c, laCNAB400);
        TcbTitulo t;
        Titulo1(t, Itau, "12345678");
        c.Titulos.Adicionar(t);
        EXPECT_EQ(RemessaGravada(c, dir), Dourado("341-remessa-1.rem"));
    }
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    tresTitulos341(c);
    EXPECT_EQ(RemessaGravada(c, dir), Dourado("341-remessa-3.rem"));
}

// The three golden títulos plus one with two instructions. No message records are added, so four
// títulos give n + 2 = 6 lines.
TEST(Banco341Test, CasosDoLeiaute) {
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    tresTitulos341(c);
    TcbTitulo ab;
    Titulo1(ab, Itau, "7");
    ab.Instrucoes = {"A", "B"};
    c.Titulos.Adicionar(ab);
    QStringList linhas;
    TcbBanco341 banco;
    ASSERT_TRUE(banco.GerarRemessa(c, linhas));
    ASSERT_EQ(linhas.size(), 4 + 2);  // n + 2 records
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 400);
    // The bank's name fills header positions 80 to 94.
    EXPECT_EQ(linhas[0].mid(79, 15), "BANCO ITAU S.A.");
    EXPECT_EQ(linhas[1].mid(173, 6), "000000");  // DataDesconto not set
    // The second detail, from Titulo2, carries a discount date written as DDMMYY.
    EXPECT_EQ(linhas[2].mid(173, 6), "050426");
    // The instructions "A" and "B" are joined with two spaces into one 40-character field at
    // positions 352 to 391, padded on the right.
    EXPECT_EQ(linhas[4].mid(351, 40), QString("A  B").leftJustified(40, u' '));
    EXPECT_EQ(linhas[4].right(6), "000005");  // the last detail n + 1
    EXPECT_EQ(linhas[5].right(6), "000006");  // the trailer n + 2

    // As for bank 291, CNAB 240 gives false and the output list is left untouched.
    c.LayoutArquivo = laCNAB240;
    linhas = QStringList{"antes"};
    EXPECT_FALSE(banco.GerarRemessa(c, linhas));
    EXPECT_EQ(linhas, QStringList{"antes"});
}

struct CasoRecusa341 {
    const char* nome;
    std::function<void(TcbTitulo&)> estraga;
    QString mensagem;
};

class Recusa341Test : public ::testing::TestWithParam<CasoRecusa341> {};

// A value that does not fit its field, or a título the file cannot carry, stops the remittance naming it.
TEST_P(Recusa341Test, RemessaRecusaNomeandoOTitulo) {
    // Each case breaks one field of a valid Titulo1 and expects the message that names the título.
    TcbCobranca c;
    Cobranca(c, laCNAB400);
    TcbTitulo t;
    Titulo1(t, Itau, "12345678");
    GetParam().estraga(t);
    c.Titulos.Adicionar(t);
    QStringList linhas;
    TcbBanco341 banco;
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(c, linhas); }), GetParam().mensagem);
}

// The limits behind these messages: nosso número 8 digits, account 5, value 13 digits.
// "123456789012,34" becomes "12345678901234", 14 digits. An agency with a dash is refused as not a
// number.
INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa341Test,
    ::testing::Values(
        CasoRecusa341{"nosso_numero_de_nove_digitos", [](TcbTitulo& t) { t.NossoNumero = "123456789"; },
                   "Título recusado (Nosso número: 123456789 / Seu número: 1001): o campo nosso número \"123456789\" tem "
                   "mais de 8 algarismos"},
        CasoRecusa341{"agencia_com_letra", [](TcbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "57-1"; },
                   "Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo agência \"57-1\" não é um número"},
        CasoRecusa341{"conta_de_seis_digitos", [](TcbTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "123456"; },
                   "Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo conta \"123456\" tem mais de 5 "
                   "algarismos"},
        CasoRecusa341{"valor_alem_de_13_digitos",
                   [](TcbTitulo& t) { t.ValorDocumento = db::Currency::fromString("123456789012,34"); },
                   "Título recusado (Nosso número: 12345678 / Seu número: 1001): o campo valor do título "
                   "\"12345678901234\" tem mais de 13 algarismos"},
        CasoRecusa341{"sem_vencimento", [](TcbTitulo& t) { t.DataVencimento = QDate(); },
                   "Título recusado (Nosso número: 12345678 / Seu número: 1001): o título não tem data de vencimento"},
        CasoRecusa341{"comando_sem_codigo", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
                   "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: 1001"},
        CasoRecusa341{"titulo_de_outro_banco", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("237"); },
                   QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A.")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Banco341Test, ZerosAEsquerdaCabemNoCampo) {
    TcbTitulo t;
    Titulo1(t, Itau, "0000012345678");  // 13 characters, 8 significant digits
    TcbBanco341 banco;
    // The free field holds the 8 significant digits at its 4th to 11th characters: the leading
    // zeros are dropped.
    EXPECT_EQ(banco.GetCampoLivreCodigoBarra(t).mid(3, 8), "12345678");
}

// Calls the bank's LerRetorno directly, so per-line problems land in ErrosRetorno instead of
// reaching the caller; header problems still raise, as the last test shows.
void lerDireto341(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    TcbBanco341 banco;
    banco.LerRetorno(c, linhas, erros);
}

TEST(Banco341Test, RetornoDouradoTituloATitulo) {
    TcbCobranca c;
    c.NomeArquivo = "341.RET";
    ASSERT_TRUE(c.LerRetornoDeBytes(Dourado("341-retorno.ret")));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    // The date and the file number come from the header.
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 3);

    const TcbTitulo& liquidado = c.Titulos.GetItem(0);
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(liquidado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
    EXPECT_EQ(liquidado.Cedente.TipoInscricao, tiPessoaJuridica);
    // The agency is read with four digits, "0057".
    EXPECT_EQ(liquidado.Cedente.ContaBancaria.CodigoAgencia, "0057");
    EXPECT_EQ(liquidado.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(liquidado.Cedente.DigitoCodigoCedente, "7");
    EXPECT_EQ(liquidado.NossoNumero, "12345678");
    EXPECT_EQ(liquidado.Carteira, "109");
    EXPECT_EQ(liquidado.OcorrenciaOriginal, "06");
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(liquidado.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(liquidado.DataOcorrencia, QDate(2026, 3, 12));
    EXPECT_EQ(liquidado.DataVencimento, QDate(2026, 3, 10));
    EXPECT_EQ(liquidado.ValorDocumento, db::Currency::fromString("1234,56"));
    EXPECT_EQ(liquidado.ValorPago, db::Currency::fromString("1234,56"));
    // The collection fee is read alongside the amount paid.
    EXPECT_EQ(liquidado.ValorDespesaCobranca, db::Currency::fromString("2,50"));
    EXPECT_EQ(liquidado.DataCredito, QDate(2026, 3, 13));
    EXPECT_EQ(liquidado.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(liquidado.MotivoRejeicaoComando, "");

    // Right after a settlement: no credit date, no amount paid of the detail before it.
    const TcbTitulo& confirmado = c.Titulos.GetItem(1);
    EXPECT_EQ(confirmado.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_FALSE(confirmado.DataCredito.isValid());
    EXPECT_EQ(confirmado.ValorPago, db::Currency());
    EXPECT_EQ(confirmado.DataVencimento, QDate(2026, 4, 15));
    // The document type is read per detail: duplicata de serviço here, recibo in the third.
    EXPECT_EQ(confirmado.EspecieDocumento, edDuplicataServico);
    EXPECT_EQ(confirmado.Sacado.Nome.trimmed(), "INDUSTRIA E COMERCIO SAO JOAO");
    // The payer's registration type comes back as tiOutro.
    EXPECT_EQ(confirmado.Sacado.TipoInscricao, tiOutro);

    const TcbTitulo& recusado = c.Titulos.GetItem(2);
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    // The reason text is taken from the line's reason codes.
    EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringLiteral("OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"));
    EXPECT_EQ(recusado.EspecieDocumento, edRecibo);
    // The payee's name comes from the header and is set on every detail, the rejected one
    // included.
    EXPECT_EQ(recusado.Cedente.Nome, "CLINICA SAUDE OCUPACIONAL LTDA");
}

TEST(Banco341Test, RetornoSoDeCabecalhoETrailer) {
    TcbCobranca c;
    ErrosRetorno erros;
    // With only a header and a trailer, there are no títulos and no errors, yet the header still
    // sets the date and the file number.
    lerDireto341(c, LinhasDouradas("341-retorno-vazio.ret"), erros);
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
    EXPECT_EQ(c.NumeroArquivo, 42);
}

// Two-digit years split between 69 and 70: "010169" is read as 2069 and "311270" as 1970. Index
// 146 is the due date and index 110 the occurrence date.
TEST(Banco341Test, AnoDe69E70) {
    QStringList linhas = LinhasDouradas("341-retorno.ret");
    linhas[1].replace(146, 6, "010169");
    linhas[1].replace(110, 6, "311270");
    TcbCobranca c;
    ErrosRetorno erros;
    lerDireto341(c, linhas, erros);
    ASSERT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.GetItem(0).DataVencimento, QDate(2069, 1, 1));
    EXPECT_EQ(c.Titulos.GetItem(0).DataOcorrencia, QDate(1970, 12, 31));
}

TEST(Banco341Test, RejeicaoComLetraEErroDaLinha) {
    QStringList linhas = LinhasDouradas("341-retorno.ret");
    linhas[3].replace(377, 8, "03X9    ");
    TcbCobranca c;
    ErrosRetorno erros;
    lerDireto341(c, linhas, erros);
    // The bad code is recorded as a single line error, with the file's line number 4 and the
    // field's name, instead of stopping the read.
    ASSERT_EQ(erros.Itens().size(), 1u);
    EXPECT_EQ(erros.Itens()[0].linha, 4);
    EXPECT_EQ(erros.Itens()[0].campo, "erros/mensagem informativa");
}

TEST(Banco341Test, TextosDeOcorrenciaERejeicao) {
    // 07 has no text; blanks give an empty string.
    const std::pair<QString, QString> ocorrencias[] = {
        {"02", "02-ENTRADA CONFIRMADA"}, {"  ", ""}, {"07", ""}, {"57", QStringLiteral("57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)")}};
    for (const auto& [codigo, texto] : ocorrencias)
        EXPECT_EQ(TcbBanco341::VerificaOcorrenciaOriginal(codigo), texto) << qPrintable(codigo);
    // The rejection field has eight characters read as 2-character codes. All zeros, or all
    // blanks, give an empty string.
    const std::pair<QString, QString> rejeicoes[] = {
        {"0319    ", QStringLiteral("OCORRÊNCIA - OCORRÊNCIA INVÁLIDA")},
        {"00000000", ""},
        {"        ", ""},
        {"190301  ", QStringLiteral("AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO")},
        {"  11    ", QStringLiteral("CEP\t- CEP NÃO NUMÉRICO")},
    };
    for (const auto& [codigos, texto] : rejeicoes)
        EXPECT_EQ(TcbBanco341::VerificaMotivoRejeicaoComando(codigos), texto) << qPrintable(codigos);
}

// A título added before the read is gone after the refusal, so a refused CNAB 240 return never
// leaves earlier títulos that look like a result.
TEST(Banco341Test, RetornoCnab240ERecusadoENaoLidoComoSucessoVazio) {
    QString cabecalho(240, u' ');
    cabecalho.replace(0, 3, "341");
    cabecalho[142] = u'2';
    TcbCobranca c;
    c.NomeArquivo = "341.RET";
    TcbTitulo velho;
    c.Titulos.Adicionar(velho);
    // A minimal CNAB 240 header with 341 as the bank code and '2' at index 142, followed by a
    // detail-length line and a line of 9s.
    const QByteArray bytes = arquivo::Bytes({cabecalho, QString(240, u'3'), QString(240, u'9')});
    EXPECT_EQ(MensagemDe([&] { c.LerRetornoDeBytes(bytes); }),
              QStringLiteral("A leitura de arquivo de retorno para o Banco Itaú S.A. não está disponível para o layout laCNAB240"));
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// Each case breaks one thing in the golden lines: no lines at all, a 399-character header, a
// header starting "01" instead of the return's mark, and another bank's code at positions 77 to
// 79. Header faults raise a message instead of being recorded as line errors.
TEST(Banco341Test, MensagensDoCabecalhoDoRetorno) {
    const QStringList bom = LinhasDouradas("341-retorno.ret");
    struct Caso {
        std::function<void(QStringList&)> estraga;
        QString mensagem;
    };
    const Caso casos[] = {
        {[](QStringList& l) { l.clear(); }, QStringLiteral("O retorno está vazio. Não há dados para processar")},
        {[](QStringList& l) { l[0].chop(1); }, QStringLiteral("Tamanho de registro inválido: 399")},
        {[](QStringList& l) { l[0].replace(0, 2, "01"); }, QStringLiteral("341.RET não é um arquivo de retorno de cobrança")},
        {[](QStringList& l) { l[0].replace(76, 3, "237"); },
         QStringLiteral("Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.")},
    };
    for (const auto& caso : casos) {
        // Each case works on its own copy of the golden lines, so one case's change doesn't carry
        // into the next.
        QStringList linhas = bom;
        caso.estraga(linhas);
        TcbCobranca c;
        c.NomeArquivo = "341.RET";
        ErrosRetorno erros;
        EXPECT_EQ(MensagemDe([&] { lerDireto341(c, linhas, erros); }), caso.mensagem);
    }
}

}  // namespace

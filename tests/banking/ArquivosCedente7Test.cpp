// The CNAB 400 files of banks 320, 394, 409 and 745: remittances against the golden files of data/, what
// every one of the four does alike (the nosso número zero-filled on the left, an occurrence without a code
// refused, a CNAB 240 return refused, only the CNAB 400 layout written).
#include <gtest/gtest.h>

#include "ContasCedente7.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/LeituraRetorno.h"
#include "banking/Registro.h"

using namespace banking;
using namespace exemplos;

namespace {

// One row per bank for the parameterized suite; every test reads it through GetParam(), so a new
// bank needs only a new row here and its golden files.
struct Banco {
    const char* nome;
    const Conta* conta;
    QString nomeBanco;
    int inicioNossoNumero;  // 1-based, in the detail
    int larguraNossoNumero;
    TTipoOcorrencia semCodigo;  // an occurrence the layout has no code for
};

// Each entry becomes one instantiation, named by its first field at the bottom of the file. For
// example, Citibank's nosso número starts at column 65 and spans 12, so 0-based characters 64 to
// 75 of its detail hold it.
const Banco Bancos[] = {
    {"bicbanco_320", &Bicbanco, "BICBANCO", 63, 8, toRemessaCancelarInstrucaoProtesto},
    {"bmc_394", &Bmc, "BMC", 63, 14, toRemessaDebitarEmConta},
    {"unibanco_409", &Unibanco, "UNIBANCO", 63, 11, toRemessaCancelarAbatimento},
    {"citibank_745", &Citibank, "CITIBANK", 65, 12, toRemessaBaixar},
};

class ArquivosCedente7Test : public ::testing::TestWithParam<Banco> {
protected:
    // Builds a golden file name from the account's bank code: code "320" with "-remessa-1.rem"
    // gives "320-remessa-1.rem".
    QString dourado(const char* sufixo) const { return QString::fromLatin1(GetParam().conta->banco) + sufixo; }
};

TEST_P(ArquivosCedente7Test, RemessaIgualAoArquivoDouradoByteAByte) {
    // The same builder with false and then true yields the two remittances. The true variant holds
    // at least three titles, since later tests index item 2.
    TcbCobranca um;
    TitulosCedente7(um, *GetParam().conta, false);
    EXPECT_EQ(arquivo::Bytes(RemessaDoBanco(um)), Dourado(dourado("-remessa-1.rem")));
    TcbCobranca tres;
    TitulosCedente7(tres, *GetParam().conta, true);
    // Only bank 394 gets four-decimal amounts, so its "-remessa-3" golden file alone carries the
    // rounded cents.
    if (QString::fromLatin1(GetParam().conta->banco) == "394") {
        // Amounts of four decimals: each detail writes its cents rounded (half a cent up).
        tres.Titulos.GetItem(0).ValorDocumento = db::Currency::fromString("1234,5650");
        tres.Titulos.GetItem(1).ValorDocumento = db::Currency::fromString("500,0050");
    }
    EXPECT_EQ(arquivo::Bytes(RemessaDoBanco(tres)), Dourado(dourado("-remessa-3.rem")));
}

// The nosso número is zero-filled on the left in its field, so the bank registers the number the barcode
// carries; a number that fills the field is written as it is, and a longer one is refused.
TEST_P(ArquivosCedente7Test, NossoNumeroPreenchidoAEsquerda) {
    const Banco& b = GetParam();
    // Exactly as wide as the field: for width 8 this is "12345678".
    const QString cheio = QString("123456789012345").left(b.larguraNossoNumero);
    // The cases are a short number padded on the left ("1234567" at width 14 becomes
    // "00000001234567"), a full-width number kept as it is, and one extra leading zero dropped. A
    // leading zero therefore does not count against the width.
    const std::pair<QString, QString> casos[] = {
        {"1234567", QString("1234567").rightJustified(b.larguraNossoNumero, u'0')},
        {cheio, cheio},
        {"0" + cheio, cheio},
    };
    for (const auto& [nossoNumero, esperado] : casos) {
        TcbCobranca c;
        TitulosCedente7(c, *b.conta, false);
        c.Titulos.GetItem(0).NossoNumero = nossoNumero;
        const QStringList linhas = RemessaDoBanco(c);
        // The detail is expected at index 1 of three lines, and this check keeps mid() off a
        // missing line.
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[1].mid(b.inicioNossoNumero - 1, b.larguraNossoNumero), esperado) << nossoNumero.toStdString();
    }
    TcbCobranca c;
    TitulosCedente7(c, *b.conta, false);
    // One significant digit past the width, e.g. "123456789" for width 8, so the refusal quotes
    // this number and the width.
    const QString longo = QString("123456789012345").left(b.larguraNossoNumero + 1);
    c.Titulos.GetItem(0).NossoNumero = longo;
    EXPECT_EQ(MensagemDe([&] { RemessaDoBanco(c); }),
              QStringLiteral("Título recusado (Nosso número: %1 / Seu número: 1001): o campo nosso número \"%1\" tem mais "
                             "de %2 algarismos")
                  .arg(longo)
                  .arg(b.larguraNossoNumero));
}

TEST_P(ArquivosCedente7Test, OcorrenciaSemCodigoERecusada) {
    TcbCobranca c;
    TitulosCedente7(c, *GetParam().conta, true);
    // Item 1 (nosso número 42, seu número 1002) gets an occurrence its layout has no code for, and
    // the message names that title.
    c.Titulos.GetItem(1).TipoOcorrencia = GetParam().semCodigo;
    EXPECT_EQ(MensagemDe([&] { RemessaDoBanco(c); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 42 / Seu número: 1002"));
}

TEST_P(ArquivosCedente7Test, TituloSemVencimentoOuDeOutroBancoERecusado) {
    TcbCobranca c;
    TitulosCedente7(c, *GetParam().conta, true);
    c.Titulos.GetItem(2).DataVencimento = QDate();
    EXPECT_EQ(MensagemDe([&] { RemessaDoBanco(c); }),
              QStringLiteral("Título recusado (Nosso número: 2 / Seu número: 1003): o título não tem data de vencimento"));
    // The due date is restored so the next refusal comes from item 1's foreign bank rather than
    // repeating the missing-date one.
    c.Titulos.GetItem(2).DataVencimento = QDate(2026, 5, 20);
    c.Titulos.GetItem(1).Cedente.ContaBancaria.Banco.SetCodigo("341");
    EXPECT_EQ(MensagemDe([&] { RemessaDoBanco(c); }),
              QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(GetParam().conta->banco, GetParam().nomeBanco));
}

TEST_P(ArquivosCedente7Test, SoOLeiauteCnab400EEscrito) {
    // For both layouts other than CNAB 400, GerarRemessa returns false and must leave the
    // prefilled "velha" line untouched, not clear or partly write the output.
    for (TLayoutArquivo layout : {laCNAB240, laOutro}) {
        TcbCobranca c;
        TitulosCedente7(c, *GetParam().conta, true);
        c.LayoutArquivo = layout;
        QStringList linhas{"velha"};
        const auto banco = Registro::Sistema().Procurar(GetParam().conta->banco, Operacao::GerarRemessa);
        ASSERT_TRUE(banco);
        EXPECT_FALSE(banco->GerarRemessa(c, linhas));
        EXPECT_EQ(linhas, QStringList{"velha"});
    }
}

// A CNAB 240 return was read as an empty success; it is refused as bank 341's is.
TEST_P(ArquivosCedente7Test, RetornoCnab240ERecusado) {
    // A 240-character header with the bank code in its first three characters and '2' at index
    // 142; the expected message shows the reader takes this as laCNAB240.
    QString cabecalho(240, u'0');
    cabecalho.replace(0, 3, GetParam().conta->banco);
    cabecalho[142] = u'2';
    TcbCobranca c;
    c.NomeArquivo = "RETORNO.RET";
    TcbTitulo velho;
    // The old title must be gone afterwards, so reading drops earlier titles even when it then
    // refuses the file.
    c.Titulos.Adicionar(velho);
    EXPECT_EQ(MensagemDe([&] { c.LerRetornoDeBytes(arquivo::Bytes({cabecalho, QString(240, u'3'), QString(240, u'9')})); }),
              QStringLiteral("A leitura de arquivo de retorno para o %1 não está disponível para o layout laCNAB240")
                  .arg(GetParam().nomeBanco));
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST_P(ArquivosCedente7Test, RetornoRecusadoAntesDeLer) {
    const auto banco = Registro::Sistema().Procurar(GetParam().conta->banco, Operacao::LerRetorno);
    ASSERT_TRUE(banco);
    const QStringList bom = LinhasDouradas(dourado("-retorno-vazio.ret"));
    ASSERT_EQ(bom.size(), 2);
    struct Caso {
        QStringList linhas;
        QString mensagem;
        TLayoutArquivo layout;
    };
    // Characters 77 to 79 are replaced with another bank's code, while semMarca only corrupts
    // index 2 of an otherwise valid header.
    QString outroBanco = bom[0];
    outroBanco.replace(76, 3, "341");
    QString semMarca = bom[0];
    semMarca[2] = u'X';
    // The layout column records what the reader set before refusing: laOutro for a 399-character
    // record, laCNAB400 for every other case, the empty file included.
    const Caso casos[] = {
        {{}, "O retorno está vazio. Não há dados para processar", laCNAB400},
        {{bom[0].left(399), bom[1]}, "Tamanho de registro inválido: 399", laOutro},
        {{semMarca, bom[1]}, "RET.RET não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {{outroBanco, bom[1]},
         QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(GetParam().conta->banco, GetParam().nomeBanco),
         laCNAB400},
    };
    for (const Caso& caso : casos) {
        TcbCobranca c;
        // The name is given because the third case's message quotes it.
        c.NomeArquivo = "RET.RET";
        ErrosRetorno erros;
        EXPECT_EQ(MensagemDe([&] { banco->LerRetorno(c, caso.linhas, erros); }), caso.mensagem);
        EXPECT_EQ(c.LayoutArquivo, caso.layout) << caso.mensagem.toStdString();
    }
}

TEST_P(ArquivosCedente7Test, RetornoSoDeCabecalhoETrailer) {
    const auto banco = Registro::Sistema().Procurar(GetParam().conta->banco, Operacao::LerRetorno);
    ASSERT_TRUE(banco);
    TcbCobranca c;
    // Preset to 7 so bank 745, whose header has no file number, can be seen keeping it, while the
    // others read 42.
    c.NumeroArquivo = 7;
    ErrosRetorno erros;
    EXPECT_TRUE(banco->LerRetorno(c, LinhasDouradas(dourado("-retorno-vazio.ret")), erros));
    EXPECT_TRUE(erros.Vazio());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 3, 16));
    // Bank 745's return header carries no file number: the collection keeps its own.
    EXPECT_EQ(c.NumeroArquivo, QString::fromLatin1(GetParam().conta->banco) == "745" ? 7 : 42);
}

INSTANTIATE_TEST_SUITE_P(Bancos, ArquivosCedente7Test, ::testing::ValuesIn(Bancos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

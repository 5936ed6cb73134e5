/*
 * Tests the text-file layer and the remittance and return paths of TcbCobranca: splitting lines,
 * encoding to CP-1252, writing a 400-column remittance to disk, recognising a return's layout and
 * bank from its header, and reading returns from bytes or from disk. Failures surface as Erro
 * exceptions, and mensagemDeArquivos captures their messages so the tests can compare them
 * exactly. Return tests begin with a stale título in the collection, which shows that a refused or
 * empty read clears the list. Inputs come either from the bank-999 test helpers or from golden
 * sample files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PastaCheia.h"
#include "TitulosDeExemplo.h"
#include "banking/testing/Retorno999.h"
#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/Erro.h"
#include "banking/LeituraRetorno.h"

using namespace banking;
namespace ar = banking::testes::retorno999;

namespace {

// Runs f and returns the message of the Erro it throws, or a fixed marker if it throws nothing.
// Exceptions of any other type propagate and fail the test.
QString mensagemDeArquivos(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// Returns a file's whole content, or a marker string if the file cannot be opened, so a missing
// file fails the byte comparison instead of reading as empty.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

TEST(ArquivoTextoTest, LinhasTerminamEmCrLfOuAmbos) {
    // Each pair holds input bytes and the expected lines. CR LF, LF and a lone CR each end a line,
    // and a final terminator adds no empty line. "a\r\r\nb" gives an empty line in the middle (a
    // lone CR, then CR LF), and empty input gives no lines. The last pair checks that bytes are
    // decoded as CP-1252 into é and €.
    const std::pair<QByteArray, QStringList> casos[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, {"a\r\n", {"a"}},        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},           {"", {}},                {"a", {"a"}},
        {"\xe9\x80\r\n", {QStringLiteral("é€")}}};
    for (const auto& [bytes, linhas] : casos)
        EXPECT_EQ(arquivo::Linhas(bytes), linhas) << bytes.toStdString();
}

TEST(ArquivoTextoTest, BytesEmCp1252ComCrLfAteNaUltima) {
    // Every line gets CR LF, the last one too, while an empty list gives no bytes at all.
    EXPECT_EQ(arquivo::Bytes({"A", QStringLiteral("é€")}), QByteArray("A\r\n\xe9\x80\r\n"));
    EXPECT_EQ(arquivo::Bytes({}), QByteArray());
    const QString msg = mensagemDeArquivos([] { arquivo::Bytes({"ok", QStringLiteral("x\U0001F600")}); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("A linha 2 do arquivo"))) << qPrintable(msg);
}

// Fills a bank-999 título with a fixed cedente, sacado document, nosso número, carteira and due
// date, so only the sacado's name and the value vary between calls. The value string uses a comma
// as its decimal separator.
void tituloDe(TcbTitulo& t, const QString& sacado, const char* valor) {
    t.Cedente.ContaBancaria.Banco.SetCodigo("999");
    t.Cedente.ContaBancaria.CodigoAgencia = "57";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Cedente.Nome = QStringLiteral("Clínica Saúde");
    t.Sacado.Nome = sacado;
    t.Sacado.NumeroCPFCGC = "12345678901";
    t.NossoNumero = "12345678";
    t.Carteira = "109";
    t.DataVencimento = QDate(2026, 3, 1);
    t.ValorDocumento = db::Currency::fromString(valor);
}

// Each test gets a fresh temporary folder and a collection with two títulos, set to write
// CB010101.REM inside that folder.
class RemessaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TcbCobranca cobranca;
    QString caminho() const { return dir.filePath("CB010101.REM"); }
    void SetUp() override {
        // An ASSERT in SetUp stops the test before any write if the temporary folder could not be
        // created.
        ASSERT_TRUE(dir.isValid());
        cobranca.NomeArquivo = caminho();
        TcbTitulo t;
        tituloDe(t, QStringLiteral("José Ação"), "1234,5");
        cobranca.Titulos.Adicionar(t);
        tituloDe(t, QStringLiteral("Maria"), "10");
        cobranca.Titulos.Adicionar(t);
    }
};

TEST_F(RemessaTest, GravaCp1252ComCrLfEmTodasAsLinhas) {
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
    const QByteArray bytes = conteudo(caminho());
    // A header, two details and a trailer, each 400 characters plus CR LF, give 4 × 402 = 1608
    // bytes.
    ASSERT_EQ(bytes.size(), 4 * 402);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bytes.mid(i * 402 + 400, 2), QByteArray("\r\n")) << i;
        // No record holds a CR, so the line end appears only in each record's last two bytes.
        EXPECT_EQ(bytes.mid(i * 402, 400).indexOf('\r'), -1) << i;
    }
    for (char c : bytes)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80);  // fields are plain ASCII after formatting
    const QByteArray detalhe = bytes.mid(402, 400);
    // The detail's name field (0-based offset 93, 40 wide) holds the name uppercased and without
    // accents: "José Ação" is written as "JOSE ACAO", space-padded.
    EXPECT_EQ(detalhe.mid(93, 40).trimmed(), QByteArray("JOSE ACAO"));
    // The value 1234,5 is written in cents, zero-padded to 13 digits: 123450 becomes
    // 0000000123450.
    EXPECT_EQ(detalhe.mid(71, 13), QByteArray("0000000123450"));
    // The last record, the trailer, starts with record type 9.
    EXPECT_EQ(bytes.mid(3 * 402, 1), QByteArray("9"));
}

// After writing, a test remittance keeps its test movement type, but a return-test type is
// replaced by a plain remittance.
TEST_F(RemessaTest, RemessaDeTesteContinuaDeTeste) {
    cobranca.TipoMovimento = tmRemessaTeste;
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessaTeste);
    cobranca.TipoMovimento = tmRetornoTeste;
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
}

// A título with a negative value makes the write throw. The older file of the same name keeps its
// exact bytes.
TEST_F(RemessaTest, FalhaNaoDeixaArquivoEGuardaOAntigo) {
    {
        QFile antigo(caminho());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("remessa anterior\r\n");
    }
    TcbTitulo ruim;
    tituloDe(ruim, "Negativo", "-5");
    cobranca.Titulos.Adicionar(ruim);
    EXPECT_TRUE(mensagemDeArquivos([&] { cobranca.GerarRemessa(); }).contains("negativo"));
    EXPECT_EQ(conteudo(caminho()), QByteArray("remessa anterior\r\n"));
    // The old file is the only file in the folder, so the failed write left no second file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"CB010101.REM"});

    // A folder that does not exist: the error names the file and nothing appears.
    cobranca.Titulos.Clear();
    TcbTitulo bom;
    tituloDe(bom, "Bom", "1");
    cobranca.Titulos.Adicionar(bom);
    // A path under folders that do not exist makes the write fail, and the message names the file.
    cobranca.NomeArquivo = dir.filePath("nao/existe/CB.REM");
    EXPECT_TRUE(mensagemDeArquivos([&] { cobranca.GerarRemessa(); }).startsWith("Não foi possível gravar o arquivo"));
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
}

// A remittance onto a folder whose disk is full is not written: the error names the folder and an older file of
// that name stays as it was.
TEST_F(RemessaTest, DiscoCheioNaoDeixaArquivoEGuardaOAntigo) {
    // Enche runs only after the older file is in place, and Libera runs right after the attempt,
    // so only the remittance write meets the full folder. Recusa then checks the captured message
    // against the file name and prints it when the check fails.
    teste::PastaCheia pasta(dir.filePath("REMESSA"));
    cobranca.NomeArquivo = dir.filePath("REMESSA/CB010101.REM");
    {
        QFile antigo(cobranca.NomeArquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("remessa anterior\r\n");
    }
    pasta.Enche();
    const QString msg = mensagemDeArquivos([&] { cobranca.GerarRemessa(); });
    pasta.Libera();
    EXPECT_TRUE(pasta.Recusa(msg, cobranca.NomeArquivo)) << qPrintable(msg);
    EXPECT_EQ(conteudo(cobranca.NomeArquivo), QByteArray("remessa anterior\r\n"));
    EXPECT_EQ(pasta.Arquivos(), QStringList{"CB010101.REM"});
}

// One header-recognition case: the input lines, the layout the collection must end with, and the
// exact error text expected.
struct CasoReconhecimento {
    const char* nome;
    QStringList linhas;
    TLayoutArquivo layout;
    QString mensagem;  // empty: no error, false returned
};

// Lets gtest print a case by its name instead of dumping its fields.
void PrintTo(const CasoReconhecimento& c, std::ostream* os) { *os << c.nome; }

class ReconhecimentoTest : public ::testing::TestWithParam<CasoReconhecimento> {};

// Each case starts from laCNAB400, tmRemessa and one stale título, so it shows what the read
// changes. The layout must match the case, and the título list must end empty whether the read
// throws or returns false.
TEST_P(ReconhecimentoTest, CabecalhoEscolheLayoutEBanco) {
    const auto& c = GetParam();
    TcbCobranca cobranca;
    cobranca.NomeArquivo = "RET.TXT";
    cobranca.LayoutArquivo = laCNAB400;
    cobranca.TipoMovimento = tmRemessa;
    TcbTitulo velho;
    cobranca.Titulos.Adicionar(velho);
    const QByteArray bytes = ar::bytes(c.linhas);
    // An empty expected message means the read returns false without throwing and leaves the
    // movement type as it was.
    if (c.mensagem.isEmpty()) {
        EXPECT_FALSE(cobranca.LerRetornoDeBytes(bytes));
        EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
    } else {
        // The whole message must match, including the file name taken from NomeArquivo.
        EXPECT_EQ(mensagemDeArquivos([&] { cobranca.LerRetornoDeBytes(bytes); }), c.mensagem);
    }
    EXPECT_EQ(cobranca.LayoutArquivo, c.layout);
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
}

// Pads inicio with spaces to tamanho characters; a longer inicio is left uncut. When pos is
// positive, the character at 1-based position pos is set to c. For example, com(240, "104", 143,
// '2') is "104" padded to 240 characters with '2' at index 142.
QString com(int tamanho, const QString& inicio, int pos = 0, QChar c = QChar()) {
    QString l = inicio.leftJustified(tamanho, u' ');
    if (pos > 0)
        l[pos - 1] = c;
    return l;
}

// A header and trailer of a return, at either width, read as false with no error and leave the
// layout unchanged. A 241-wide header gives laOutro, and headers of an unknown bank, or of a bank
// that cannot read returns, are named by code in the error. Files cut short are refused as
// incomplete, with the position of the record-type field given as 1 for 400 columns and 8 for 240.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReconhecimentoTest,
    ::testing::Values(
        CasoReconhecimento{"duas_linhas", {ar::cabecalho(), ar::trailer()}, laCNAB400, QString()},
        CasoReconhecimento{"cabecalho_de_241", {com(241, "02RETORNO01COBRANCA"), ar::detalhe(1), ar::trailer()},
                           laOutro, "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
        CasoReconhecimento{"cnab240_de_banco_desconhecido", {com(240, "995", 143, u'2'), com(240, "1"), com(240, "9")}, laCNAB240,
                           "Processamento de arquivos remessa / retorno para o banco 995 não está disponível"},
        CasoReconhecimento{"cnab240_que_nao_eh_retorno", {com(240, "104", 143, u'1'), com(240, "1"), com(240, "9")},
                           laCNAB240, "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB240"},
        CasoReconhecimento{"cnab400_que_nao_eh_retorno", {com(400, "01REMESSA01COBRANCA"), ar::detalhe(1), ar::trailer()},
                           laCNAB400, "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB400"},
        CasoReconhecimento{"cnab400_de_banco_desconhecido", {ar::cabecalho("995"), ar::detalhe(1), ar::trailer()}, laCNAB400,
                           "Processamento de arquivos remessa / retorno para o banco 995 não está disponível"},
        CasoReconhecimento{"banco_sem_leitura", {ar::cabecalho("998"), ar::detalhe(1), ar::trailer()}, laCNAB400,
                           "O processamento de arquivo retorno do banco 998 não está disponível"},
        // Cut short before its trailer, or with no header: refused as incomplete, naming the file, the layout as it was.
        CasoReconhecimento{"arquivo_vazio", {}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 1, campo tipo de registro (posições 1 a 1): \"\" - o arquivo está vazio, sem o registro "
                           "header e o trailer (\"9\"): o arquivo está incompleto"},
        CasoReconhecimento{"so_o_cabecalho", {ar::cabecalho()}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 1, campo tipo de registro (posições 1 a 1): \"0\" - o arquivo tem uma linha só, e um "
                           "retorno tem pelo menos o registro header e o trailer (\"9\"): o arquivo está incompleto"},
        CasoReconhecimento{"cnab240_so_o_cabecalho", {com(240, "104", 143, u'2')}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 1, campo tipo de registro (posições 8 a 8): \" \" - o arquivo tem uma linha só, e um "
                           "retorno tem pelo menos o registro header e o trailer (\"9\"): o arquivo está incompleto"},
        CasoReconhecimento{"cabecalho_cortado", {ar::cabecalho().left(200)}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 1, campo tipo de registro (posições 1 a 1): \"0\" - o arquivo tem uma linha só, e um "
                           "retorno tem pelo menos o registro header e o trailer (\"9\"): o arquivo está incompleto"},
        CasoReconhecimento{"cabecalho_e_parte_do_detalhe", {ar::cabecalho(), ar::detalhe(1).left(250)}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 2, campo tipo de registro (posições 1 a 1): \"1\" - a última linha não é o registro "
                           "trailer (\"9\"): o arquivo está incompleto"},
        CasoReconhecimento{"cabecalho_e_detalhe", {ar::cabecalho(), ar::detalhe(1)}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 2, campo tipo de registro (posições 1 a 1): \"1\" - a última linha não é o registro "
                           "trailer (\"9\"): o arquivo está incompleto"},
        CasoReconhecimento{"trailer_cortado", {ar::cabecalho(), ar::trailer().left(100)}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 2, campo registro trailer (posições 101 a 400): \"\" - a linha tem só 100 caracteres: o "
                           "arquivo está incompleto"},
        CasoReconhecimento{"cnab240_sem_o_trailer_do_arquivo", {com(240, "104", 143, u'2'), com(240, "10400011")}, laCNAB400,
                           "O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura; nenhum título foi lido.\n"
                           "Linha 2, campo tipo de registro (posições 8 a 8): \"1\" - a última linha não é o registro "
                           "trailer (\"9\"): o arquivo está incompleto"},
        CasoReconhecimento{"duas_linhas_de_uma_remessa", {com(400, "01REMESSA01COBRANCA"), ar::trailer()}, laCNAB400,
                           "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB400"},
        CasoReconhecimento{"cnab240_duas_linhas", {com(240, "104", 143, u'2'), com(240, "10499999")}, laCNAB400,
                           QString()}),
    [](const auto& info) { return std::string(info.param.nome); });

// The same three-título return, read with CR LF, LF or CR line ends, must give the same header
// fields and títulos. The third título (index 2) is checked field by field.
TEST(RetornoTest, LeTodosOsDetalhesEmQualquerFimDeLinha) {
    for (const QByteArray& fim : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        TcbCobranca c;
        c.NomeArquivo = "RET.TXT";
        ASSERT_TRUE(c.LerRetornoDeBytes(ar::bytes(ar::retornoBom(3), fim)));
        EXPECT_EQ(c.LayoutArquivo, laCNAB400);
        EXPECT_EQ(c.TipoMovimento, tmRetorno);
        EXPECT_EQ(c.NumeroArquivo, 42);
        EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 1, 15));
        ASSERT_EQ(c.Titulos.Count(), 3);
        const TcbTitulo& t = c.Titulos.GetItem(2);
        EXPECT_EQ(t.SeuNumero, "SEU3");
        EXPECT_EQ(t.NossoNumero, "00012345678");
        EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(t.ValorPago, db::Currency::fromString("1234,50"));
        EXPECT_EQ(t.ValorDespesaCobranca, db::Currency::fromString("2,50"));
        EXPECT_EQ(t.DataOcorrencia, QDate(2026, 1, 14));
        EXPECT_EQ(t.DataVencimento, QDate(2025, 3, 1));
        EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSÉ DA CONCEIÇÃO"));  // texts read keep their accents
    }
}

// Three different faults in one file are all reported, each by its 1-based line, and nothing is
// applied. The stale título is cleared, and NumeroArquivo, DataArquivo and the layout keep the
// values they had before the read.
TEST(RetornoTest, TresLinhasRuinsTodasNomeadasENadaLido) {
    QStringList linhas = ar::retornoBom(5);
    linhas[2] = linhas[2].left(100);                                             // line 3: cut
    linhas[4] = ar::detalhe(4, "00012345678", "00000001234X5");                  // line 5: a letter in a number
    linhas[5] = ar::registro({{1, "1"}, {85, "310225"}}).replace(0, 1, "1");     // line 6: 31 February, and more
    TcbCobranca c;
    c.NomeArquivo = "RET.TXT";
    c.NumeroArquivo = 7;
    c.DataArquivo = QDateTime(QDate(2025, 12, 1), QTime(8, 0));
    TcbTitulo velho;
    c.Titulos.Adicionar(velho);
    try {
        c.LerRetornoDeBytes(ar::bytes(linhas));
        // Reaching this line means nothing was thrown, but the read must throw ErroRetorno.
        FAIL() << "lido sem erro";
    } catch (const ErroRetorno& e) {
        std::set<int> linhasRuins;
        for (const auto& erro : e.Erros())
            linhasRuins.insert(erro.linha);
        EXPECT_EQ(linhasRuins, (std::set<int>{3, 5, 6}));
        for (const char* trecho : {"Linha 3, campo valor pago (posições 91 a 103): \"0000000123\" - a linha tem só 100 caracteres", "Linha 5, campo valor pago (posições 91 a 103): \"00000001234X5\"",
                                   "Linha 6, campo vencimento (posições 85 a 90): \"310225\" - data impossível"})
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(trecho))) << trecho << "\n" << qPrintable(e.mensagem());
    }
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 7);
    EXPECT_EQ(c.DataArquivo, QDateTime(QDate(2025, 12, 1), QTime(8, 0)));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
}

// There are 25 bad details, at indices 1 to 25 between the header and the trailer. The message
// counts all 25 errors but lists only the first 20 lines, then sums up the remaining 5.
TEST(RetornoTest, MensagemListaVinteEContaOResto) {
    QStringList linhas = ar::retornoBom(25);
    for (int i = 1; i <= 25; ++i)
        linhas[i] = ar::detalhe(i, "00012345678", "000000012345X");
    TcbCobranca c;
    c.NomeArquivo = "RET.TXT";
    const QString msg = mensagemDeArquivos([&] { c.LerRetornoDeBytes(ar::bytes(linhas)); });
    EXPECT_EQ(msg.count("\nLinha "), 20) << qPrintable(msg);
    EXPECT_TRUE(msg.endsWith("\n... e mais 5 erro(s).")) << qPrintable(msg);
    EXPECT_TRUE(msg.startsWith("O arquivo retorno RET.TXT não foi processado: 25 erro(s)")) << qPrintable(msg);
}

// A return cut short (a download that stopped at a line's end) has lost its trailer, and every bank takes its
// last line for the trailer: the last detail would be dropped and the rest taken as the whole file.
TEST(RetornoTest, SemOTrailerNadaELido) {
    // Each golden file is paired with the position of the record-type field that the error must
    // name: 8 for the 240-column file and 1 for the 400-column ones.
    const std::pair<const char*, QString> casos[] = {
        {"001-cnab400-retorno.ret", "1 a 1"}, {"021-retorno.ret", "1 a 1"}, {"104-cnab400-retorno.ret", "1 a 1"},
        {"104-cnab240-retorno.ret", "8 a 8"}, {"237-retorno.ret", "1 a 1"}, {"291-retorno.ret", "1 a 1"},
        {"320-retorno.ret", "1 a 1"},         {"341-retorno.ret", "1 a 1"}, {"353-retorno.ret", "1 a 1"},
        {"356-retorno.ret", "1 a 1"},         {"389-retorno.ret", "1 a 1"}, {"394-retorno.ret", "1 a 1"},
        {"409-retorno.ret", "1 a 1"},         {"422-retorno.ret", "1 a 1"}, {"479-retorno.ret", "1 a 1"},
        {"745-retorno.ret", "1 a 1"},
    };
    for (const auto& [nome, posicoes] : casos) {
        QStringList linhas = arquivo::Linhas(exemplos::Dourado(QString::fromLatin1(nome)));
        ASSERT_GE(linhas.size(), 4) << nome;
        // Dropping the trailer makes the last detail the last line, so the error must name it by
        // its 1-based number, linhas.size().
        linhas.removeLast();
        TcbCobranca c;
        c.NomeArquivo = "RET.TXT";
        TcbTitulo velho;
        c.Titulos.Adicionar(velho);
        const QString msg = mensagemDeArquivos([&] { c.LerRetornoDeBytes(arquivo::Bytes(linhas)); });
        EXPECT_TRUE(msg.contains(QStringLiteral("Linha %1, campo tipo de registro (posições %2)").arg(linhas.size()).arg(posicoes)))
            << nome << "\n" << qPrintable(msg);
        EXPECT_TRUE(msg.contains("não é o registro trailer")) << nome << "\n" << qPrintable(msg);
        EXPECT_EQ(c.Titulos.Count(), 0) << nome;
    }
}

// Every bank's return (CNAB 400 and 240, with títulos and the bank's empty return) cut short at every byte, as a
// download that stopped at a line's end or inside a line leaves it: refused as incomplete naming the file, no
// título, unless all that was lost is the last line's end, when it reads as the whole file does.
TEST(RetornoTest, CortadoEmQualquerByteNadaELido) {
    // All golden return files, in name order. At least 30 must be found, which keeps a wrong
    // folder from passing with no files checked.
    const QStringList nomes = QDir(exemplos::CaminhoDourado(QString())).entryList({"*.ret"}, QDir::Files, QDir::Name);
    ASSERT_GE(nomes.size(), 30);
    for (const QString& nome : nomes) {
        const QByteArray inteiro = exemplos::Dourado(nome);
        ASSERT_TRUE(inteiro.endsWith("\r\n")) << qPrintable(nome);
        TcbCobranca todo;
        todo.NomeArquivo = "RET.TXT";
        // The whole file's result and título count are the reference for cuts that lose only the
        // final line end.
        const bool lido = todo.LerRetornoDeBytes(inteiro);
        const int titulos = todo.Titulos.Count();
        // Only the files whose names end in -vazio.ret read with no títulos.
        EXPECT_EQ(titulos == 0, nome.endsWith("-vazio.ret")) << qPrintable(nome);
        int falhas = 0;
        // At most three failures are reported for each file.
        for (qsizetype n = 0; n < inteiro.size() && falhas < 3; ++n) {
            TcbCobranca c;
            c.NomeArquivo = "RET.TXT";
            TcbTitulo velho;
            c.Titulos.Adicionar(velho);
            // A cut at size−2 drops CR LF and a cut at size−1 drops only the LF. Both must read
            // exactly as the whole file does.
            if (n >= inteiro.size() - 2) {
                EXPECT_EQ(c.LerRetornoDeBytes(inteiro.left(n)), lido) << qPrintable(nome) << " cut at " << n;
                EXPECT_EQ(c.Titulos.Count(), titulos) << qPrintable(nome) << " cut at " << n;
                continue;
            }
            const QString msg = mensagemDeArquivos([&] { c.LerRetornoDeBytes(inteiro.left(n)); });
            // Any other cut must be refused with a single read error that ends in the
            // incomplete-file text, and the stale título must be cleared.
            const bool recusado = msg.startsWith("O arquivo retorno RET.TXT não foi processado: 1 erro(s) de leitura") &&
                                  msg.endsWith(": o arquivo está incompleto") && c.Titulos.Count() == 0;
            if (!recusado) {
                ++falhas;
                ADD_FAILURE() << qPrintable(nome) << " cut at " << n << " of " << inteiro.size() << ": "
                              << qPrintable(msg) << " (" << c.Titulos.Count() << " títulos)";
            }
        }
    }
}

// Blank lines or an end-of-file mark after the trailer are no record: the file is read as without them.
TEST(RetornoTest, LinhasEmBrancoDepoisDoTrailer) {
    // Each tail is added to the same golden file, and the título count must equal what the file
    // gives without it.
    for (const QByteArray& fim : {QByteArray("\r\n"), QByteArray("\r\n\x1a"), QByteArray("   \r\n\r\n")}) {
        TcbCobranca c;
        c.NomeArquivo = "RET.TXT";
        // toHex prints the tail's bytes when the check fails.
        ASSERT_TRUE(c.LerRetornoDeBytes(exemplos::Dourado("341-retorno.ret") + fim)) << fim.toHex().constData();
        TcbCobranca sem;
        sem.NomeArquivo = "RET.TXT";
        ASSERT_TRUE(sem.LerRetornoDeBytes(exemplos::Dourado("341-retorno.ret")));
        EXPECT_EQ(c.Titulos.Count(), sem.Titulos.Count()) << fim.toHex().constData();
    }
}

// The bank and account a return's header names, which is all the bank's empty return (header and trailer) says of
// its account: read for it as for a longer return, as far as each bank's header carries them (Itaú's agency and
// account, Bradesco's company code, Caixa's CNAB 240 agency and account), and never left over from the file read
// before it into the same collection, nor after a file refused.
TEST(RetornoTest, BancoEContaDoCabecalho) {
    // lido is the value the read must return. An empty string means the field must be blank after
    // trimming.
    struct Caso {
        const char* arquivo;
        bool lido;
        const char* banco;
        const char* agencia;
        const char* conta;
        const char* digito;
        const char* codigoEmpresa;
    };
    const Caso casos[] = {
        {"341-retorno-da-conta-vazio.ret", false, "341", "0057", "12345", "7", ""},
        {"237-retorno-da-conta-vazio.ret", false, "237", "", "", "", "00000000000045678901"},
        {"341-retorno-de-outra-conta-vazio.ret", false, "341", "0057", "98765", "4", ""},
        {"341-retorno-vazio.ret", false, "341", "", "", "", ""},
        {"237-retorno-de-outra-conta-vazio.ret", false, "237", "", "", "", "00000000000076543291"},
        {"237-retorno.ret", true, "237", "", "", "", ""},
        {"104-cnab240-retorno-vazio.ret", true, "104", "01234", "000000054321", "9", ""},
        {"104-cnab240-retorno-de-outra-conta-vazio.ret", true, "104", "01234", "000000098765", "2", ""},
        {"341-retorno.ret", true, "341", "", "", "", ""},
        {"001-cnab400-retorno-vazio.ret", false, "001", "", "", "", ""},
    };
    // One collection is reused for every file, in this order. Neighbouring rows differ in bank or
    // account, so a value left over from the file before would be seen.
    TcbCobranca c;
    c.NomeArquivo = "RET.TXT";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        // The -vazio files of banks 341, 237 and 001 read as false, while the empty 240-column
        // files of bank 104 read as true.
        EXPECT_EQ(c.LerRetornoDeBytes(exemplos::Dourado(QString::fromLatin1(caso.arquivo))), caso.lido);
        EXPECT_EQ(c.CodigoBanco, caso.banco);
        const TcbContaBancaria& conta = c.CedenteRetorno.ContaBancaria;
        EXPECT_EQ(conta.Banco.Codigo(), caso.banco);
        EXPECT_EQ(conta.CodigoAgencia.trimmed(), caso.agencia);
        EXPECT_EQ(conta.NumeroConta.trimmed(), caso.conta);
        EXPECT_EQ(conta.DigitoConta.trimmed(), caso.digito);
        EXPECT_EQ(c.CedenteRetorno.CodigoCedente.trimmed(), caso.codigoEmpresa);
    }
    // A file refused leaves no bank or account behind to be checked.
    const QByteArray vazio = exemplos::Dourado("341-retorno-da-conta-vazio.ret");
    // The first 600 bytes of that file are a cut read that throws, after which the bank code and
    // the account fields must be blank.
    EXPECT_NE(mensagemDeArquivos([&] { c.LerRetornoDeBytes(vazio.left(600)); }), "(nenhum erro)");
    EXPECT_EQ(c.CodigoBanco, "");
    EXPECT_EQ(c.CedenteRetorno.ContaBancaria.Banco.Codigo(), "");
    EXPECT_EQ(c.CedenteRetorno.ContaBancaria.NumeroConta, "");
}

// A missing file throws, naming its path, and still clears the stale título. Once a good
// two-título return is written to NomeArquivo, LerRetorno reads it from disk.
TEST(RetornoTest, DoDiscoOuArquivoAusente) {
    QTemporaryDir dir;
    TcbCobranca c;
    TcbTitulo velho;
    c.Titulos.Adicionar(velho);
    c.NomeArquivo = dir.filePath("NAOHA.RET");
    EXPECT_EQ(mensagemDeArquivos([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + " não foi localizado");
    EXPECT_EQ(c.Titulos.Count(), 0);

    c.NomeArquivo = dir.filePath("CB.RET");
    {
        QFile f(c.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ar::bytes(ar::retornoBom(2)));
    }
    EXPECT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 2);
}

}  // namespace

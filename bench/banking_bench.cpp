// The bank files at the size of a large month: 10,000 títulos appended to a collection and written as a
// remittance, and a return of 10,000 details read back, through the stand-in bank 999 and through the real
// layouts (bank 341's and bank 001's CNAB 400 both ways, the CNAB 240 remittances of banks 104 and 001).
// Beside each figure, the same bytes handled the plain way (formatting fixed fields into a buffer and writing
// it; splitting the lines and converting three numbers per detail) and the goal.
//
//   banking_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/RegistroFixo.h"
#include "banking/testing/Retorno999.h"
#include "banking/testing/cbCob999.h"

namespace {

// The count used everywhere in this file: títulos appended to each remittance, details written
// into each return file, and the count lerRetorno requires `Titulos.Count()` to match after
// reading.
constexpr int Titulos = 10000;

// The three return files are built once and kept in one temporary folder. The remittances the
// benchmarks write land in the same folder, so it must live as long as the function-local static
// in world() that holds it.
struct World {
    QTemporaryDir dir;
    QString retorno;
    QString retorno341;
    QString retorno001;
};

// A settlement detail of bank 341's CNAB 400 return, at the positions the bank's return layout gives.
QString detalhe341(int i) {
    using banking::remessa::Figura;
    // Fields are given as 1-based inclusive positions that follow one another from 1 to 400. Field
    // 38–62 carries i and 63–70 carries 10000000 + i, so every detail differs. RetornoSimples341
    // reads the second of these at 0-based offset 62, length 8. The sequence number at 395–400 is
    // i + 1 because the header is record 1.
    return banking::remessa::MontarRegistro(400, {
        {1, 3, Figura::Fixo, "102"},
        {4, 17, Figura::Fixo, "12345678000195"},
        {18, 29, Figura::Fixo, "005700123457"},
        {30, 37, Figura::X, ""},
        {38, 62, Figura::X, QString::number(i)},
        {63, 70, Figura::N, QString::number(10000000 + i)},
        {71, 82, Figura::X, ""},
        {83, 85, Figura::Fixo, "109"},
        {86, 108, Figura::X, ""},
        {109, 116, Figura::Fixo, "06120326"},
        {117, 126, Figura::X, "NF" + QString::number(i)},
        {127, 146, Figura::X, ""},
        {147, 165, Figura::Fixo, "1003260000000123456"},
        {166, 173, Figura::X, ""},
        {174, 188, Figura::Fixo, "010000000000250"},
        {189, 214, Figura::X, ""},
        {215, 253, Figura::N, ""},
        {254, 266, Figura::Fixo, "0000000123456"},
        {267, 292, Figura::N, ""},
        {293, 295, Figura::X, ""},
        {296, 301, Figura::Fixo, "130326"},
        {302, 324, Figura::X, ""},
        {325, 354, Figura::X, QStringLiteral("INDÚSTRIA E COMÉRCIO SÃO JOÃO")},
        {355, 394, Figura::X, ""},
        {395, 400, Figura::N, QString::number(i + 1)},
    });
}

QStringList retorno341(int detalhes) {
    // The header starts as 400 blanks and its fields are overwritten at 0-based offsets with
    // replacements of equal length, so the line stays 400 long; e.g. replace(76, 3, "341") puts
    // the bank code at 1-based positions 77–79.
    QString cabecalho(400, u' ');
    cabecalho.replace(0, 19, "02RETORNO01COBRANCA");
    cabecalho.replace(46, 30, "CLINICA SAUDE OCUPACIONAL LTDA");
    cabecalho.replace(76, 3, "341");
    cabecalho.replace(94, 6, "150126");
    cabecalho.replace(108, 5, "00042");
    cabecalho.replace(394, 6, "000001");
    QStringList linhas{cabecalho};
    for (int i = 1; i <= detalhes; ++i)
        linhas << detalhe341(i);
    // The trailer is "9" padded to 394 characters, then the record count (header + details +
    // trailer) as six digits; for 10,000 details that is "010002", giving 400 characters.
    linhas << QString("9").leftJustified(394, u' ') + QString::number(detalhes + 2).rightJustified(6, u'0');
    return linhas;
}

// A settlement detail of bank 001's CNAB 400 return, at the positions the bank's return layout gives.
QString detalhe001(int i) {
    using banking::remessa::Figura;
    return banking::remessa::MontarRegistro(400, {
        {1, 3, Figura::Fixo, "102"},
        {4, 17, Figura::Fixo, "12345678000195"},
        {18, 22, Figura::Fixo, "12345"},
        {23, 37, Figura::X, "1234567"},
        {38, 62, Figura::X, QString::number(i)},
        {63, 73, Figura::N, QString::number(10000000 + i)},
        {74, 80, Figura::N, ""},
        {81, 82, Figura::X, ""},
        {83, 106, Figura::X, ""},
        {107, 116, Figura::Fixo, "1706120326"},
        {117, 126, Figura::X, "NF" + QString::number(i)},
        {127, 146, Figura::X, ""},
        {147, 165, Figura::Fixo, "1003260000000123456"},
        {166, 188, Figura::N, ""},
        {189, 201, Figura::Fixo, "0000000000250"},
        {202, 253, Figura::N, ""},
        {254, 266, Figura::Fixo, "0000000123456"},
        {267, 292, Figura::N, ""},
        {293, 346, Figura::X, ""},
        {347, 376, Figura::X, QStringLiteral("INDÚSTRIA E COMÉRCIO SÃO JOÃO")},
        {377, 394, Figura::X, ""},
        {395, 400, Figura::N, QString::number(i + 1)},
    });
}

QStringList retorno001(int detalhes) {
    QString cabecalho(400, u' ');
    cabecalho.replace(0, 19, "02RETORNO01COBRANCA");
    cabecalho.replace(46, 30, "CLINICA SAUDE OCUPACIONAL LTDA");
    cabecalho.replace(76, 3, "001");
    // Thirteen characters here: a ddMMyy date followed by a seven-digit number, where bank 341's
    // header splits them across two replacements.
    cabecalho.replace(94, 13, "1501260000042");
    cabecalho.replace(394, 6, "000001");
    QStringList linhas{cabecalho};
    for (int i = 1; i <= detalhes; ++i)
        linhas << detalhe001(i);
    linhas << QString("9").leftJustified(394, u' ') + QString::number(detalhes + 2).rightJustified(6, u'0');
    return linhas;
}

// The lambda runs on the first call only, under C++'s thread-safe static initialisation. Any file
// that cannot be opened or written aborts the program, because every return benchmark reads these
// paths.
World& world() {
    static World w = [] {
        World w;
        QStringList linhas = banking::testes::retorno999::retornoBom(Titulos);
        w.retorno = w.dir.filePath("CB999.RET");
        QFile f(w.retorno);
        if (!f.open(QIODevice::WriteOnly) || f.write(banking::testes::retorno999::bytes(linhas)) < 0)
            std::abort();
        w.retorno341 = w.dir.filePath("CB341.RET");
        QFile f341(w.retorno341);
        if (!f341.open(QIODevice::WriteOnly) || f341.write(banking::arquivo::Bytes(retorno341(Titulos))) < 0)
            std::abort();
        w.retorno001 = w.dir.filePath("CB001.RET");
        QFile f001(w.retorno001);
        if (!f001.open(QIODevice::WriteOnly) || f001.write(banking::arquivo::Bytes(retorno001(Titulos))) < 0)
            std::abort();
        return w;
    }();
    return w;
}

// The bank-999 título every remittance starts from; the benchmarks change only NossoNumero and
// SeuNumero between Adicionar calls.
void modelo(banking::TcbTitulo& t) {
    t.Cedente.ContaBancaria.Banco.SetCodigo("999");
    t.Cedente.ContaBancaria.CodigoAgencia = "0057";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Cedente.Nome = QStringLiteral("Clínica de Saúde Ocupacional");
    t.Sacado.Nome = QStringLiteral("Indústria e Comércio São João Ltda");
    t.Sacado.TipoInscricao = banking::tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "12345678000199";
    t.Sacado.Endereco.Rua = QStringLiteral("Avenida Paulista");
    t.Sacado.Endereco.Numero = "1000";
    t.Sacado.Endereco.Bairro = "Bela Vista";
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "01310100";
    t.Carteira = "109";
    t.DataVencimento = QDate(2026, 3, 10);
    t.DataDocumento = QDate(2026, 2, 10);
    t.ValorDocumento = db::Currency::fromString("1234,56");
    t.Instrucoes = QStringList{QStringLiteral("Não receber após o vencimento")};
}

// The same título for a real bank's layout: its account, a due date and a protest date.
void modeloDoBanco(banking::TcbTitulo& t, const char* banco) {
    // modelo runs first and the bank code is overwritten after it, so the rest of the base título
    // stays and only the real-layout fields are added.
    modelo(t);
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t.Cedente.TipoInscricao = banking::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.ContaBancaria.DigitoConta = "7";
    t.Cedente.CodigoCedente = "12345";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Sacado.Endereco.Complemento = "Conjunto 12";
    t.ValorMoraJuros = db::Currency::fromString("0,50");
    t.DataProtesto = QDate(2026, 3, 15);
}

// The título is built outside the timed loop, so only appending and writing are measured. Each
// iteration starts from an empty collection, so every pass writes exactly Titulos títulos.
void remessaDoBanco(benchmark::State& state, const char* banco, banking::TLayoutArquivo layout) {
    banking::TcbTitulo t;
    modeloDoBanco(t, banco);
    for (auto _ : state) {
        banking::TcbCobranca c;
        // The file is named after the bank, e.g. "CB341.REM"; both bank 001 layouts write
        // CB001.REM, each overwriting the other's.
        c.NomeArquivo = world().dir.filePath(QStringLiteral("CB%1.REM").arg(banco));
        c.LayoutArquivo = layout;
        // A fixed file date keeps each iteration's output the same, so the runs stay comparable.
        c.DataArquivo = QDateTime(QDate(2026, 1, 15), QTime(10, 30));
        for (int i = 0; i < Titulos; ++i) {
            t.NossoNumero = QString::number(10000000 + i);
            t.SeuNumero = QString::number(i);
            c.Titulos.Adicionar(t);
        }
        // After SkipWithError the benchmark library stops iterating and reports the run as an
        // error rather than a time.
        if (!c.GerarRemessa())
            state.SkipWithError("remittance not written");
    }
}

void Remessa341Cnab400(benchmark::State& state) { remessaDoBanco(state, "341", banking::laCNAB400); }
void Remessa104Cnab240(benchmark::State& state) { remessaDoBanco(state, "104", banking::laCNAB240); }
void Remessa001Cnab400(benchmark::State& state) { remessaDoBanco(state, "001", banking::laCNAB400); }
void Remessa001Cnab240(benchmark::State& state) { remessaDoBanco(state, "001", banking::laCNAB240); }

// The plain way for CNAB 240: 2n + 4 records of 240 bytes formatted with snprintf, written with QFile.
void RemessaSimples240(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray buffer;
        // There are 2n + 4 records (20,004 for 10,000 títulos), each 240 bytes plus CRLF, hence
        // 242 per record.
        buffer.reserve((2 * Titulos + 4) * 242);
        char linha[242];
        for (int i = 0; i < 2 * Titulos + 4; ++i) {
            // The widths add up to exactly 240 characters (7 + 1 + 5 + 4 + 5 + 1 + 12 + 2 + 9 + 11
            // + 5 + 11 + 167). So a 242-byte buffer holds the record and its terminator, and
            // append(linha, 240) takes the record alone.
            std::snprintf(linha, sizeof linha, "1040001%d%05dP 01%05d0%012d93%-9s%011d11222%011d%-167s", 3, i + 1, 1234,
                          54321, "", 10000000 + i, i, "INDUSTRIA E COMERCIO SAO JOAO LTDA");
            buffer.append(linha, 240);
            buffer.append("\r\n", 2);
        }
        QFile f(world().dir.filePath("SIMPLES240.REM"));
        if (!f.open(QIODevice::WriteOnly) || f.write(buffer) != buffer.size())
            state.SkipWithError("plain write failed");
    }
}

// The plain bank-999 remittance the first printed goal row reports; it uses the base título
// without a real layout.
void RemessaDezMilTitulos(benchmark::State& state) {
    banking::TcbTitulo t;
    modelo(t);
    for (auto _ : state) {
        banking::TcbCobranca c;
        c.NomeArquivo = world().dir.filePath("CB999.REM");
        for (int i = 0; i < Titulos; ++i) {
            t.NossoNumero = QString::number(10000000 + i);
            t.SeuNumero = QString::number(i);
            c.Titulos.Adicionar(t);
        }
        if (!c.GerarRemessa())
            state.SkipWithError("remittance not written");
    }
}

// The plain way: the same 400-byte records formatted with snprintf into one buffer, written with QFile.
void RemessaSimples(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray buffer;
        // There are Titulos + 2 records, the details plus a header and a trailer, each reserved
        // with two bytes for CRLF.
        buffer.reserve((Titulos + 2) * 402);
        char linha[402];
        for (int i = 0; i < Titulos + 2; ++i) {
            std::snprintf(linha, sizeof linha, "1%02d%014lld%04d%07d%-10d%011d%-344s%06d", 2, 12345678000199LL, 57,
                          12345, i, 10000000 + i, "INDUSTRIA E COMERCIO SAO JOAO LTDA", i + 1);
            buffer.append(linha, 400);
            buffer.append("\r\n", 2);
        }
        QFile f(world().dir.filePath("SIMPLES.REM"));
        if (!f.open(QIODevice::WriteOnly) || f.write(buffer) != buffer.size())
            state.SkipWithError("plain write failed");
    }
}

// The library's reading of a return file of `Titulos` details.
void lerRetorno(benchmark::State& state, const QString& caminho) {
    for (auto _ : state) {
        banking::TcbCobranca c;
        c.NomeArquivo = caminho;
        // A file that reads but yields a different number of títulos counts as a failure, the same
        // as a refused read.
        if (!c.LerRetorno() || c.Titulos.Count() != Titulos)
            state.SkipWithError("return not read");
    }
}

void RetornoDezMilDetalhes(benchmark::State& state) { lerRetorno(state, world().retorno); }
void Retorno341DezMilDetalhes(benchmark::State& state) { lerRetorno(state, world().retorno341); }
void Retorno001DezMilDetalhes(benchmark::State& state) { lerRetorno(state, world().retorno001); }

// A number of a detail line: its first character (0-based) and length.
struct Trecho {
    // This is a 0-based offset, as QByteArray::mid takes it, one less than the layouts' 1-based
    // positions.
    qsizetype inicio;
    qsizetype tamanho;
};

// The plain way: read the file, split at line ends, convert three numbers of each detail (a line starting with
// "1" and at least `minimo` long).
void lerSimples(benchmark::State& state, const QString& caminho, qsizetype minimo, Trecho a, Trecho b, Trecho c) {
    for (auto _ : state) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("plain read failed");
        // The whole file is read at once and then split, so the time covers reading, splitting and
        // converting, as the library's read must.
        const QByteArray bytes = f.readAll();
        long long soma = 0;
        for (const QByteArray& linha : bytes.split('\n')) {
            // Details are lines starting with '1' (headers start with '0', trailers with '9').
            // `minimo` must cover the furthest field read: 253 + 13 = 266 for banks 341 and 001,
            // 103 + 13 = 116 for bank 999.
            if (linha.size() >= minimo && linha[0] == '1')
                soma += linha.mid(a.inicio, a.tamanho).toLongLong() + linha.mid(b.inicio, b.tamanho).toLongLong() +
                        linha.mid(c.inicio, c.tamanho).toLongLong();
        }
        // Handing the sum to DoNotOptimize keeps the compiler from dropping the conversions that
        // produce it.
        benchmark::DoNotOptimize(soma);
    }
}

// Over bank 001's and bank 341's returns: nosso número, amount and amount paid of each detail.
void RetornoSimples001(benchmark::State& state) { lerSimples(state, world().retorno001, 266, {62, 11}, {152, 13}, {253, 13}); }
// Bank 341's nosso número is 8 digits at 1-based 63–70, against bank 001's 11 at 63–73. Offset 152
// length 13 reads the last 13 characters of the fixed field 147–165, "0000000123456"; offset 253
// reads field 254–266.
void RetornoSimples341(benchmark::State& state) { lerSimples(state, world().retorno341, 266, {62, 8}, {152, 13}, {253, 13}); }
void RetornoSimples(benchmark::State& state) { lerSimples(state, world().retorno, 116, {38, 11}, {90, 13}, {103, 13}); }

// A reporter that keeps each run's real time in milliseconds, keyed by benchmark name, for main's
// goal table, and still prints the usual console output.
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            ms[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// Benchmarks run in the order registered; every one reports in milliseconds, matching the goal
// table's units.
BENCHMARK(RemessaDezMilTitulos)->Unit(benchmark::kMillisecond);
BENCHMARK(RemessaSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(RetornoDezMilDetalhes)->Unit(benchmark::kMillisecond);
BENCHMARK(RetornoSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(Remessa341Cnab400)->Unit(benchmark::kMillisecond);
BENCHMARK(Remessa104Cnab240)->Unit(benchmark::kMillisecond);
BENCHMARK(RemessaSimples240)->Unit(benchmark::kMillisecond);
BENCHMARK(Retorno341DezMilDetalhes)->Unit(benchmark::kMillisecond);
BENCHMARK(RetornoSimples341)->Unit(benchmark::kMillisecond);
BENCHMARK(Remessa001Cnab400)->Unit(benchmark::kMillisecond);
BENCHMARK(Remessa001Cnab240)->Unit(benchmark::kMillisecond);
BENCHMARK(Retorno001DezMilDetalhes)->Unit(benchmark::kMillisecond);
BENCHMARK(RetornoSimples001)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The Qt application object is created before anything else touches Qt (QFile, QTemporaryDir,
    // strings).
    QCoreApplication app(argc, argv);
    banking::testes::RegistrarBancosDeTeste();
    // Initialize consumes the --benchmark_* arguments, such as --benchmark_filter, before the run.
    benchmark::Initialize(&argc, argv);
    // The return files are built here so their writing is never timed inside the first return
    // benchmark.
    world();
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    // `count` is checked first so the map gains no entries. A benchmark left out by a filter
    // prints -1.0, e.g. --benchmark_filter=Retorno leaves every remittance row at -1.0.
    auto ms = [&](const char* n) { return relator.ms.count(n) ? relator.ms[n] : -1.0; };
    // Each row sets a library figure beside its plain way and the 1000 ms limit. The limit is only
    // printed, never compared.
    std::printf("\n%-52s %10s %10s %10s\n", "goal", "measured", "plain way", "limit");
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "10,000 títulos: Adicionar + GerarRemessa to a file",
                ms("RemessaDezMilTitulos"), ms("RemessaSimples"), 1000.0);
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "return of 10,000 details: LerRetorno from a file",
                ms("RetornoDezMilDetalhes"), ms("RetornoSimples"), 1000.0);
    // The CNAB 400 rows of banks 341 and 001 are set beside RemessaSimples, and the CNAB 240 rows
    // beside RemessaSimples240.
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "bank 341 CNAB 400: 10,000 títulos to a remittance",
                ms("Remessa341Cnab400"), ms("RemessaSimples"), 1000.0);
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "bank 104 CNAB 240: 10,000 títulos to a remittance",
                ms("Remessa104Cnab240"), ms("RemessaSimples240"), 1000.0);
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "bank 341 CNAB 400: return of 10,000 details",
                ms("Retorno341DezMilDetalhes"), ms("RetornoSimples341"), 1000.0);
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "bank 001 CNAB 400: 10,000 títulos to a remittance",
                ms("Remessa001Cnab400"), ms("RemessaSimples"), 1000.0);
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "bank 001 CNAB 240: 10,000 títulos to a remittance",
                ms("Remessa001Cnab240"), ms("RemessaSimples240"), 1000.0);
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "bank 001 CNAB 400: return of 10,000 details",
                ms("Retorno001DezMilDetalhes"), ms("RetornoSimples001"), 1000.0);
    benchmark::Shutdown();
    // The exit status is 0 whatever the figures, so only the printed table shows a missed limit.
    return 0;
}

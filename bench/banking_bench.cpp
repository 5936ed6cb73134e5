// The bank files at the size of a large month: 10,000 títulos appended to a collection and written as a
// remittance, and a return of 10,000 details read back, both through the stand-in bank 999. Beside each
// figure, the same bytes handled the plain way (formatting fixed fields into a buffer and writing it;
// splitting the lines and converting three numbers per detail) and the goal.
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

#include "banking/Cobranca.h"
#include "banking/testing/Retorno999.h"
#include "banking/testing/cbCob999.h"

namespace {

constexpr int Titulos = 10000;

struct World {
    QTemporaryDir dir;
    QString retorno;
};

World& world() {
    static World w = [] {
        World w;
        QStringList linhas = banking::testes::retorno999::retornoBom(Titulos);
        w.retorno = w.dir.filePath("CB999.RET");
        QFile f(w.retorno);
        if (!f.open(QIODevice::WriteOnly) || f.write(banking::testes::retorno999::bytes(linhas)) < 0)
            std::abort();
        return w;
    }();
    return w;
}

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

void RetornoDezMilDetalhes(benchmark::State& state) {
    for (auto _ : state) {
        banking::TcbCobranca c;
        c.NomeArquivo = world().retorno;
        if (!c.LerRetorno() || c.Titulos.Count() != Titulos)
            state.SkipWithError("return not read");
    }
}

// The plain way: read the file, split at line ends, convert three numbers of each detail.
void RetornoSimples(benchmark::State& state) {
    for (auto _ : state) {
        QFile f(world().retorno);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("plain read failed");
        const QByteArray bytes = f.readAll();
        long long soma = 0;
        for (const QByteArray& linha : bytes.split('\n')) {
            if (linha.size() >= 116 && linha[0] == '1')
                soma += linha.mid(38, 11).toLongLong() + linha.mid(90, 13).toLongLong() + linha.mid(103, 13).toLongLong();
        }
        benchmark::DoNotOptimize(soma);
    }
}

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

BENCHMARK(RemessaDezMilTitulos)->Unit(benchmark::kMillisecond);
BENCHMARK(RemessaSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(RetornoDezMilDetalhes)->Unit(benchmark::kMillisecond);
BENCHMARK(RetornoSimples)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    banking::testes::RegistrarBancosDeTeste();
    benchmark::Initialize(&argc, argv);
    world();
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    auto ms = [&](const char* n) { return relator.ms.count(n) ? relator.ms[n] : -1.0; };
    std::printf("\n%-52s %10s %10s %10s\n", "goal", "measured", "plain way", "limit");
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "10,000 títulos: Adicionar + GerarRemessa to a file",
                ms("RemessaDezMilTitulos"), ms("RemessaSimples"), 1000.0);
    std::printf("%-52s %7.1f ms %7.1f ms %7.0f ms\n", "return of 10,000 details: LerRetorno from a file",
                ms("RetornoDezMilDetalhes"), ms("RetornoSimples"), 1000.0);
    benchmark::Shutdown();
    return 0;
}

// Random inputs built from good files (the stand-in bank's returns and the real banks' golden returns of
// tests/banking/data) with a fixed seed: flipped bytes, cut lines, other line ends, letters in numbers, lines
// lost or repeated. Every input must end (within a bound) without a crash or a stray
// exception; the probes themselves check what a bad input must leave behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <random>

#include "banking/testing/Retorno999.h"
#include "banking/testing/Sondas.h"

namespace ar = banking::testes::retorno999;

namespace {

constexpr int Entradas = 30000;
constexpr qint64 LimitePorEntradaMs = 2000;  // far above the few milliseconds an input takes: a hang, not a slow run

class Mutador {
public:
    explicit Mutador(std::uint32_t semente) : rng_(semente) {}

    int ate(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QByteArray mutar(QByteArray b) {
        const int vezes = 1 + ate(4);
        for (int i = 0; i < vezes && !b.isEmpty(); ++i) {
            switch (ate(8)) {
            case 0: b[ate(int(b.size()))] = char(ate(256)); break;  // a flipped byte
            case 1: {  // a line cut short
                const int fim = int(b.indexOf('\n', ate(int(b.size()))));
                const int corte = ate(400);
                if (fim > corte)
                    b.remove(fim - corte, corte);
                break;
            }
            case 2: b.replace("\r\n", ate(2) ? QByteArray("\n") : QByteArray("\r")); break;
            case 3: {  // a letter where a digit was
                const int at = ate(int(b.size()));
                const int d = int(b.indexOf("0", at));
                if (d >= 0)
                    b[d] = char('A' + ate(26));
                break;
            }
            case 4: b.truncate(ate(int(b.size()))); break;
            case 5: {  // a line repeated
                const int ini = ate(int(b.size()));
                b.insert(ini, b.mid(ini, 402));
                break;
            }
            case 6: b.insert(ate(int(b.size())), QByteArray(1 + ate(8), char(ate(256)))); break;
            default: b.replace("\r\n", "\n\r"); break;
            }
        }
        return b;
    }

private:
    std::mt19937 rng_;
};

// The golden returns of the real banks (tests/banking/data), read as they are.
std::vector<QByteArray> retornosDourados() {
    std::vector<QByteArray> arquivos;
    const QDir dir(QStringLiteral(VESK_BANKING_DATA));
    for (const QString& nome : dir.entryList({QStringLiteral("*.ret")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            arquivos.push_back(f.readAll());
    }
    return arquivos;
}

TEST(EntradasAleatoriasTest, NenhumaEntradaDerrubaOuPrendeALeitura) {
    QStringList cnab240{QString(240, u'0').replace(142, 1, u'2').replace(0, 3, QStringLiteral("999")), QString(240, u'1'),
                        QString(240, u'9')};
    std::vector<QByteArray> bons = {
        ar::bytes(ar::retornoBom(20)), ar::bytes(ar::retornoBom(3), "\n"), ar::bytes(cnab240),
        QByteArray("99996100700001234501090001234567800570012345"),
        QByteArray("99991.09003 01234.567806 05700.123457 6 10070000123450"),
        QByteArray("34195138100001234561091234567800057123457000"),
        QByteArray("23791.23405 90000.012345 56007.654306 3 13810000050000")};
    const std::vector<QByteArray> dourados = retornosDourados();
    // Every bank's golden returns; the count only grows as banks are added.
    ASSERT_GE(dourados.size(), 32u) << "golden returns missing from " VESK_BANKING_DATA;
    bons.insert(bons.end(), dourados.begin(), dourados.end());
    Mutador m(20261213);
    for (int i = 0; i < Entradas; ++i) {
        const QByteArray entrada = m.mutar(bons[std::size_t(m.ate(int(bons.size())))]);
        QElapsedTimer relogio;
        relogio.start();
        ASSERT_NO_THROW(banking::testes::SondarRetorno(entrada)) << "entrada " << i;
        ASSERT_NO_THROW(banking::testes::SondarCodigo(entrada.left(120))) << "entrada " << i;
        ASSERT_LT(relogio.elapsed(), LimitePorEntradaMs) << "entrada " << i;
    }
}

}  // namespace

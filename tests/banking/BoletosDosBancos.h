#pragma once

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "ContaBancoDoBrasil.h"
#include "ContasCedente7.h"
#include "ContasDosBancos038a479.h"
#include "ContasSantanderBcnBanestes.h"
#include "TitulosDeExemplo.h"
#include "banking/Titulo.h"
#include "platform/db/Currency.h"
#include "platform/os/Clock.h"

// The slips printed in the tests: título 1 of each bank (and of the stand-in bank 999) with the 44 digits its
// barcode must read back as and the texts the slip shows for agency/code, nosso número and carteira, worked by
// hand beside each bank's codes (CodigosDosBancosTest.cpp, Banco001Test.cpp, CodigosSantanderBcnBanestesTest.cpp,
// CodigosCedente7Test.cpp, CodigosDosBancos038a479Test.cpp; 999's below). Bank 151 prints no slip: it has no
// barcode rule, and its refusal is tested with the other failures.
namespace boletos {

// Stand-in bank 999: free field carteira 001 | nosso número 00000012345 | agency 1234 | account 7654321.
// Code without its digit: 999 9 1381 0000123456 + free field; Modulo 11, weights 2-9 from the right: sum 665,
// 665 mod 11 = 5, 11 - 5 = 6.
inline const exemplos::Conta Teste{"999", "1234", "", "7654321", "0", "7654321", "0", "001"};

struct Caso {
    const char* nome;  // also the golden file's name
    const exemplos::Conta* conta;
    const char* nossoNumero;
    const char* valor;
    const char* codigoBarra;
    std::array<const char*, 3> textos;  // agency/code, nosso número and carteira as printed
    QDate vencimento{2026, 3, 10};      // not valid: a título without due date
};

inline const Caso Casos[] = {
    {"banco_999", &Teste, "12345", "1234,56", "99996138100001234560010000001234512347654321",
     {"1234/7654321-0", "00000012345-5", "001"}},
    {"itau_341", &exemplos::Itau, "12345678", "1234,56", "34195138100001234561091234567800057123457000",
     {"0057/12345-7", "109/12345678-0", "109"}},
    {"bradesco_237", &exemplos::Bradesco, "123456", "500", "23793138100000500001234090000012345600765430",
     {"1234-5/0076543-2", "009/1234/0123456-3", "009"}},
    {"caixa_104", &exemplos::Caixa, "42", "99,90", "10497138100000099900000000042123400000054321",
     {"1234.00000054321.8", "0000000042.6", "01"}},
    {"banco_do_brasil_001", &exemplos::BancoDoBrasil, "12345", "1234,56",
     "00191138100001234560000001234512340123456717", {"1234.00001234567.8", "00000012345.6", "17"}},
    {"santander_banespa_033", &exemplos::SantanderBanespa, "1234567", "1234,56",
     "03395138100001234569123456700000123456790101", {"012/0123456-7", "1234567-9", "101"}},
    {"bcn_291", &exemplos::Bcn, "1234567", "1234,56", "29191138100001234560120123456000000123456717",
     {"012/123456-8", "1234567-9", "1"}},
    {"santander_353", &exemplos::Santander, "123", "1234,56", "35391138100001234560012000003450000123600000",
     {"0012/00000345-6", "0000123-6", "101"}},
    {"banestes_021", &exemplos::Banestes, "12345678", "1234,56", "02191138100001234561234567800000012345202153",
     {"0123/00000012345-6", "12345678-0", "2"}},
    {"bicbanco_320", &exemplos::Bicbanco, "123", "1234,56", "32096138100001234565123456700000000000000123",
     {"1234/123456", "000000000000123-6", "1"}},
    {"bmc_394", &exemplos::Bmc, "1234567", "500", "39498138100000500005012345600000000001234567",
     {"0001/12345", "000000001234567-9", "1"}},
    {"unibanco_409", &exemplos::Unibanco, "1234567", "99,90", "40991138100000099905123456700000000001234567",
     {"123/123456", "000000001234567-9", "5"}},
    {"citibank_745", &exemplos::Citibank, "42", "1", "74599138100000001005654321000000000000000042",
     {"12345/654321", "000000000000042-6", "1"}},
    {"banestado_038", &exemplos::Banestado, "123", "1234,56", "03894138100001234561123456789500000000123600",
     {"123/456789-5", "00000000123-6", "01"}},
    {"cidade_244", &exemplos::Cidade, "123", "1234,56", "24491138100001234560120123456010000001236000",
     {"0012.00000012345.6", "0000000123.6", "01"}},
    {"cidade_244_carteira_80", &exemplos::Cidade80, "123", "1234,56", "24496138100001234560120123456800000000001001",
     {"0012.00000012345.6", "0000000123.6", "80"}},
    {"sudameris_347", &exemplos::Sudameris, "123", "1234,56", "34791138100001234561230123456700000012300000",
     {"0123.00001234567.8", "0000000123.0", "11"}},
    {"hsbc_399", &exemplos::Hsbc, "123", "1234,56", "39992319200001234561234567000000000012318562",
     {"1234/1234567", "0000000000123-642", "CNR"}, QDate(2006, 7, 4)},
    {"hsbc_399_sem_vencimento", &exemplos::Hsbc, "123", "1234,56", "39995000000001234561234567000000000012300002",
     {"1234/1234567", "0000000000123-657", "CNR"}, QDate()},
    {"real_356", &exemplos::Real, "1234567", "1234,56", "35699138100001234560123765432150000001234567",
     {"0123/7654321-5", "0000001234567", "01"}},
    {"mercantil_389", &exemplos::Mercantil, "1234567", "1234,56", "38999138100001234560012000123456771234567892",
     {"0012 / 123456789", "00012345677", "1"}},
    {"safra_422", &exemplos::Safra, "1234567", "1234,56", "42291138100001234567012300001234560012345672",
     {"123/12345", "001234567-9", "1"}},
    {"boston_479", &exemplos::Boston, "1234567", "1234,56", "47992138100001234560000012340000000012345679",
     {"1234/1234-5", "00000001234567-9", "CSB"}},
};

// The case of a bank code or a case name ("399", "hsbc_399_sem_vencimento"): the first that matches, or null.
inline const Caso* CasoDe(const QString& bancoOuNome) {
    for (const Caso& c : Casos)
        if (bancoOuNome == QLatin1String(c.nome) || bancoOuNome == QLatin1String(c.conta->banco))
            return &c;
    return nullptr;
}

inline void Preencher(banking::TcbTitulo& t, const Caso& c) {
    exemplos::Titulo1(t, *c.conta, c.nossoNumero);
    t.ValorDocumento = db::Currency::fromString(c.valor);
    t.DataVencimento = c.vencimento;
}

// A working clock at 05/03/2026 10:30, whatever the real date.
inline std::unique_ptr<os::Clock> RelogioFixo() {
    auto clock = std::make_unique<os::Clock>([] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); });
    clock->setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    return clock;
}

// An external tool's standard output; `ok` false when it did not run or failed (its error output in `erro`).
inline QString Executar(const QString& programa, const QStringList& argumentos, bool& ok, QString* erro = nullptr) {
    QProcess p;
    p.start(programa, argumentos);
    ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (erro)
        *erro = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace boletos

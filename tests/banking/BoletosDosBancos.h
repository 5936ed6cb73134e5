#pragma once

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <memory>

#include "TitulosDeExemplo.h"
#include "banking/Titulo.h"
#include "platform/db/Currency.h"
#include "platform/os/Clock.h"

// The slips printed in the tests: título 1 of each bank (and of the stand-in bank 999) with the 44 digits its
// barcode must read back as (worked by hand in CodigosDosBancosTest.cpp; 999's below).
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
};

inline const Caso Casos[] = {
    {"banco_999", &Teste, "12345", "1234,56", "99996138100001234560010000001234512347654321"},
    {"itau_341", &exemplos::Itau, "12345678", "1234,56", "34195138100001234561091234567800057123457000"},
    {"bradesco_237", &exemplos::Bradesco, "123456", "500", "23793138100000500001234090000012345600765430"},
    {"caixa_104", &exemplos::Caixa, "42", "99,90", "10497138100000099900000000042123400000054321"},
};

inline void Preencher(banking::TcbTitulo& t, const Caso& c) {
    exemplos::Titulo1(t, *c.conta, c.nossoNumero);
    t.ValorDocumento = db::Currency::fromString(c.valor);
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

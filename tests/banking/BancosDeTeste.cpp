/*
 * Adds banks 997 and 996 to the test registry during static initialisation, right after
 * RegistrarBancosDeTeste has run, and reports how many 997 objects are alive. 997 lists three
 * operations and throws Falha997 from each of them. Its constructor and destructor move an atomic
 * counter, so a test can check that every 997 handler made for a failed slip was destroyed. 996
 * lists only the name and the nosso-número digit, and returns a fixed name and the digit "5".
 */
#include "BancosDeTeste.h"

#include <atomic>
#include <memory>

#include "banking/Erro.h"
#include "banking/RegistroTestes.h"
#include "banking/testing/cbCob999.h"

namespace bancos_de_teste {

namespace {

std::atomic<int> vivas{0};

class TcbBanco997 : public banking::TcbManipulador {
public:
    // The count goes up here and down in the destructor. After any run that let go of every
    // handler, InstanciasVivasDo997 reads 0.
    TcbBanco997() { ++vivas; }
    ~TcbBanco997() override { --vivas; }
    QStringList Operacoes() const override {
        return {banking::NomeOperacao(banking::Operacao::GetNomeBanco),
                banking::NomeOperacao(banking::Operacao::CalcularDigitoNossoNumero),
                banking::NomeOperacao(banking::Operacao::GetCampoLivreCodigoBarra)};
    }
    QString GetNomeBanco() override { throw banking::Erro(Falha997); }
    QString CalcularDigitoNossoNumero(const banking::TcbTitulo&) override { throw banking::Erro(Falha997); }
    QString GetCampoLivreCodigoBarra(const banking::TcbTitulo&) override { throw banking::Erro(Falha997); }
};

// A bank with a digit but no slip formatting of its own.
class TcbBanco996 : public banking::TcbManipulador {
public:
    QStringList Operacoes() const override {
        return {banking::NomeOperacao(banking::Operacao::GetNomeBanco),
                banking::NomeOperacao(banking::Operacao::CalcularDigitoNossoNumero)};
    }
    QString GetNomeBanco() override { return QStringLiteral("BANCO SEM BOLETO PRÓPRIO"); }
    QString CalcularDigitoNossoNumero(const banking::TcbTitulo&) override { return QStringLiteral("5"); }
};

// This lambda exists only for its side effect. Initialising this namespace-scope constant runs the
// registrations once, before main and so before any test.
const bool registrados = [] {
    banking::testes::RegistrarBancosDeTeste();
    banking::testes::RegistrarBancoDeTeste(QStringLiteral("TcbBanco997"), [] { return std::make_unique<TcbBanco997>(); });
    banking::testes::RegistrarBancoDeTeste(QStringLiteral("TcbBanco996"), [] { return std::make_unique<TcbBanco996>(); });
    return true;
}();

}  // namespace

int InstanciasVivasDo997() { return vivas.load(); }

}  // namespace bancos_de_teste

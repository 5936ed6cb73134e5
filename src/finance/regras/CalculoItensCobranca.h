#pragma once

#include <QDate>

#include <memory>

#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/ContratoCobranca.h"
#include "finance/regras/ItensCobranca.h"
#include "finance/regras/PassosCobranca.h"

namespace db {
class Connection;
class Query;
}  // namespace db

namespace finance {

// Where a company (or a branch billed with its head office) stands in the run: the document it bills into, its
// due date, the days each step of its bill covers this month (its period always; a step not billed has none),
// whether its periodic contract falls due, and whether the clerk waived its month (a document of it emptied on the
// billing review and accepted so: CtaPeriodoDispensado).
struct SituacaoCobranca {
    QDate vencimento;
    PeriodoCobranca periodo;
    // The month's own billing period, which its document shows when its period has no day left (a month run after a
    // later one that billed its days).
    PeriodoCobranca doMes;
    DiasPorPasso dias;
    bool vence = true;
    bool dispensado = false;
    int mes = 0;
    int ano = 0;
};

// The billing lines of one company's contract (contract value, occupational and complementary exams, PPRA,
// PPP, additional charges), counted from the employees, exams, bands, instalments and charges tables through
// bound statements on `conexao`, written into `itens`.
class CalculoItensCobranca {
public:
    explicit CalculoItensCobranca(db::Connection& conexao);
    ~CalculoItensCobranca();
    CalculoItensCobranca(const CalculoItensCobranca&) = delete;
    CalculoItensCobranca& operator=(const CalculoItensCobranca&) = delete;

    void Gera(const ContratoCobranca& c, const SituacaoCobranca& s, ItensDocumento& itens);

    // Employees to bill over the period: the contract extras' fixed number, else the active billed employees
    // admitted up to its end (and those dismissed within it, when the contract bills them), at least the
    // contract's least number.
    int QtdeFuncCobrar(const ContratoCobranca& c, const PeriodoCobranca& p);
    // Active employees admitted within the period; for "3" also those admitted before its end in the billing
    // month of any year (their yearly renewal).
    int QtdeFuncAdmitidos(const ContratoCobranca& c, const PeriodoCobranca& p, int mes);
    struct PrecoFaixa {
        db::Currency preco;
        bool pacote = false;
        int excedente = 0;
    };
    // The price of the discount bands for `funcionarios` employees.
    PrecoFaixa VlrTabDesconto(const ContratoCobranca& c, int funcionarios);

private:
    int contaLinhas(const QString& sql, const QVariantList& params);
    void geraExOcupacionais(const ContratoCobranca& c, const PeriodoCobranca& p, ItensDocumento& itens);
    void geraExames(const ContratoCobranca& c, const PeriodoCobranca& p, ItensDocumento& itens);

    db::Connection& conexao_;
    std::unique_ptr<db::Query> consulta_;
    // Per company: the package flag, and the origin the later lines carry.
    QString calcula_;
    QString tipoOrigem_;
};

}  // namespace finance

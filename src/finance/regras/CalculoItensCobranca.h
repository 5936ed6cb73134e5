#pragma once

#include <QDate>

#include <memory>

#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/ContratoCobranca.h"
#include "finance/regras/ItensCobranca.h"

namespace db {
class Connection;
class Query;
}  // namespace db

namespace finance {

// Where a company (or a branch billed with its head office) stands in the run: the document it bills into,
// its due date and period, and for a periodic contract its last billing date, whether it falls due, the first
// day its cycle counts from and the first day of a cycle a later month billed already (its cycle ends before).
// A monthly contract that was periodic bills the days its open cycle held from `inicioCicloAberto`, up to the
// first day of a cycle a later month billed already.
struct SituacaoCobranca {
    QDate vencimento;
    PeriodoCobranca periodo;
    QDate ultima;
    bool vence = true;
    QDate inicioCiclo;
    QDate inicioCicloSeguinte;
    QDate inicioCicloAberto;
    int mes = 0;
    int ano = 0;
};

// For a monthly contract, where its chain leaves the cycle a periodic contract left open (InicioDoCicloAberto) and
// the first day of a cycle a later month billed already.
void CicloAbertoDaCadeia(const CadeiaCobranca& k, const ContratoCobranca& c, int diaFechamento, SituacaoCobranca& s);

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
    int contaLinhas(const QString& sql, const QVariantMap& params);
    void geraExOcupacionais(const ContratoCobranca& c, const PeriodoCobranca& p, ItensDocumento& itens);
    void geraExames(const ContratoCobranca& c, const PeriodoCobranca& p, ItensDocumento& itens);

    db::Connection& conexao_;
    std::unique_ptr<db::Query> consulta_;
    // Per company: the package flag, and the origin the later lines carry.
    QString calcula_;
    QString tipoOrigem_;
};

}  // namespace finance

#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "common/FormRelatorio.h"
#include "platform/db/Currency.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace finance {

// The groupings of the titles list, as the form's "Agrupado por" lists them.
enum AgrupamentoTitulos {
    AgrupaNenhum = 0,
    AgrupaData = 1,
    AgrupaFornecedor = 2,
    AgrupaPlanoConta = 3,
    AgrupaSubconta = 4,
    AgrupaCentroCusto = 5,
    AgrupaContaBancaria = 6,
};

// What the financial reports form hands the titles list: the filters complete on the form, codes as numbers.
struct FiltroTitulos {
    QDate inicial;                     // both set: the period is active
    QDate final;
    bool atrasados = false;            // everything due up to the final date
    std::optional<qint64> fornecedor;
    QString grupo;                     // two digits
    QString subconta;                  // four digits
    std::optional<qint64> centroCusto;
    std::optional<qint64> contaBancaria;
    int agrupado = AgrupaNenhum;
    bool periodo() const { return inicial.isValid() && final.isValid(); }
};

// The open payables with their supplier, account group and sub-account, optionally grouped, with group and
// grand totals; each title with the first issued or compensated cheque that pays it.
class TQRListFrmTitulos : public common::FormRelatorio {
public:
    TQRListFrmTitulos(common::Sessao& sessao, const FiltroTitulos& filtro);

    db::Query& QryTitulo;
    report::Label* QRLbPeriodo = nullptr;

private:
    db::Currency totalGrupo_;
    db::Currency totalGeral_;
    int qtdeGrupo_ = 0;
    int qtdeGeral_ = 0;
};

}  // namespace finance

#pragma once

#include "common/FormRelatorio.h"
#include "platform/db/Currency.h"
#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// What the PPRA documents of one engineering firm's companies cost: per company the employees to pay for, the
// situation, the value by the firm's way of charging, the difference from the survey and the renewal month.
class TQRListConfPPRA : public common::FormRelatorio {
public:
    TQRListConfPPRA(common::Sessao& sessao, const ValoresImpressao& valores);

    db::Query& Query1;
    report::Label* QRLbEngenharia;
    int Ativas = 0, Canceladas = 0, Empresas = 0;
    int Levantados = 0, Pagos = 0;
    db::Currency Total;

private:
    int pagos_ = 0;
    db::Currency valor_;
};

// The lives (employees) of each client company with the admission and dismissal exams of the period.
class TQRListGerencVidas : public common::FormRelatorio {
public:
    TQRListGerencVidas(common::Sessao& sessao, const ValoresImpressao& valores);

    db::Query& Query1;
    report::Label* QRLbPeriodo;
    int Empresas = 0, Funcionarios = 0, Demissionais = 0, Admissionais = 0;

private:
    int funcionarios_ = 0;
};

// "DEZ/2009" for a PPRA of 15/12/2008: its month's first three letters and the next year; empty without a date.
QString RenovacaoPPRA(const QDate& dtaPPRA);

}  // namespace reports

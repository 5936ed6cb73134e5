#pragma once

#include "platform/db/Currency.h"
#include "common/FormRelatorio.h"
#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The receivables (item 9: delay in days, "Relatório de Inadimplentes" when the period is past) or the
// financial movement (item 10: settlement date and amount received, bold when it differs), of client
// companies and of providers, each under its own debtor; optionally grouped by bank account.
class TQRListFormCtaRecebidas : public common::FormRelatorio {
public:
    static constexpr int ItemContasReceber = 9;
    static constexpr int ItemMovimento = 10;
    static constexpr int SituacaoTodos = 3;
    TQRListFormCtaRecebidas(common::Sessao& sessao, const ValoresImpressao& valores);

    db::Query& Query1;
    report::Label* QRLbTitulo;
    report::Label* QRLbSubTitulo;
    report::Label* QRLbPeriodo;
    report::Label* QRLbValor;
    report::Label* QRLbRecebido;
    report::Label* QRLbBanco;
    report::Label *QRLbQtdeBanco, *QRLbTotalBanco, *QRLbRecebidoBanco;
    report::Label *QRLbQtdeGeral, *QRLbTotalGeral, *QRLbRecebidoGeral;
    QString Heading;
    int Qtde = 0, QtdeBanco = 0;
    db::Currency Total, TotalBanco, Recebido, RecebidoBanco;

private:
    db::Query& banco_;  // the group's bank account
};

}  // namespace reports

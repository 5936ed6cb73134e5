#pragma once

#include <QString>

#include "common/FormRelatorio.h"
#include "platform/db/Currency.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace finance {

// What the CNAB wizard hands its protocol: the work table, the account line, the file's name and date, and
// for a remittance the count and total its labels show.
struct DadosProtocoloCNAB {
    QString tabela;        // the remittance ("rm_") or return ("rt_") work table
    bool retorno = false;
    QString conta;         // the account's description
    QString bancoCodigo;   // for the occurrences' descriptions
    QString nomeArquivo;
    QString data;          // dd/mm/yyyy
    int qtde = 0;          // remittance: the wizard's count
    db::Currency total;    // remittance: the wizard's total
};

// The protocol of one CNAB file: every row of the work table, with the debtor's name and, for a return, the
// payment date and the bank's occurrence; A4 landscape. A return's count and total are its rows'.
class TQRListFrmProtoc_CNAB : public common::FormRelatorio {
public:
    TQRListFrmProtoc_CNAB(common::Sessao& sessao, const DadosProtocoloCNAB& dados);

    db::Query& TbCNAB;
    report::Label* QRLbCNAB = nullptr;
    report::Label* QRLbSubTitulo = nullptr;
    report::Label* QRLbQtde = nullptr;
    report::Label* QRLbTotal = nullptr;

private:
    db::Currency totalRetorno_;
    int linhasRetorno_ = 0;
};

}  // namespace finance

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

class TabelasCobranca;

// The statement of a billing run over its work tables: "Financeiro", one list with a block per document and
// a grand total, or "Faturamento", one invoice-like page per document with the client's address. The rows
// of a document stay together (ordered by its client's name, then the document, then the company of each
// line), each document is one group headed by its own client, and a linked branch's lines carry the
// branch's CNPJ; so each document's totals print and count once.
class TQRListFrmDem_Cobr : public common::FormRelatorio {
public:
    TQRListFrmDem_Cobr(common::Sessao& sessao, const TabelasCobranca& tabelas, const QString& linhaPeriodo,
                       bool faturamento);

    db::Query& QryCobr;
    db::Query& QryPrestadora;
    report::Label* QRLbPeriodo = nullptr;

private:
    void DetailBand1BeforePrint();
    void QRBandGroupFooterBeforePrint();

    db::Currency totalGeral_;
    int documentos_ = 0;
};

}  // namespace finance

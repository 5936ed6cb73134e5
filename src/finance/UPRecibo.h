#pragma once

#include "common/FormRelatorio.h"

namespace db {
class Query;
}

namespace finance {

// The receipt of a receivable or of an invoice on Letter paper, under the letterhead of the current company's
// provider (its Logo2): the payer, the amount received in words, the items, the taxes and the totals. The
// amount received is the net of the taxes and the discount, the "VALOR LIQUIDO:" of the taxes' layout; an
// item prints its amount as the invoice does (quantity x value, or the value alone when not calculated). A
// provider debtor is the payer with its own data. With the system parameter `ImpostoRecibo` "1" the taxes
// are not shown.
class TFrmPRecibo : public common::FormRelatorio {
public:
    enum class Origem { Titulo, Nota };
    // The receivable (CodDoctoInt) or the invoice (CodNFInt) `codigo`.
    TFrmPRecibo(common::Sessao& sessao, Origem origem, int codigo);

    db::Query& TbRecibo;
    db::Query& TbItRecibo;
    db::Query& TbPrestadora;

    // The amount in words: one line of 90; longer words print whole in the same box, the font reduced until
    // they fit its width.
    static constexpr double kLarguraExtensoMm = 150.0;

private:
    void PageHeaderBand1BeforePrint();
    void QRSubDetail1BeforePrint();

    bool semImpostos_ = false;  // ImpostoRecibo "1"
};

}  // namespace finance

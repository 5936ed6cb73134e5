#pragma once

#include "common/FormRelatorio.h"
#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The companies whose PPRA, PCMSO, periodic exams or action schedule fall due in the period, with the days
// overdue (red) or left (blue; none on the day), the counts of each, and who registered the dates.
class TQRListFormGeral : public common::FormRelatorio {
public:
    TQRListFormGeral(common::Sessao& sessao, const ValoresImpressao& valores);

    db::Query& Query1;
    report::Label* QRLbTitulo;
    report::Label* QRLbPeriodo;
    report::Label* QRLbPosicao;
    report::Label* QRLbVencidas;
    report::Label* QRLbVencendo;
    report::Label* QRLbTotal;
    QString CampoVencimento;  // the due-date field of the chosen entry
    int Vencidas = 0;
    int Vencendo = 0;
    int Total = 0;

private:
    QString nomeUsuario(int codigo);
    db::Query& usuario_;
};

}  // namespace reports

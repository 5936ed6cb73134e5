#pragma once

#include <QDate>
#include <QStringList>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "reports/ContextoDocumento.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The twelve month headings of the schedule from the start date's month ("nov/08" .. "out/09"); an empty
// start counts as the calendar's day zero, 30/12/1899, as the planning's schedule chart does ("dez/99" ...).
QStringList CabecalhosMesesAcoes(const QDate& inicio);

// Annex II of the PPRA, A4 landscape: the annual schedule of the company's actions and goals and of the
// measures scheduled on their own, with where each applies ("GERAL" when nowhere in particular), its goal,
// and twelve empty month cells for the employer to fill.
class TQRListFrmAcoesMet : public common::FormRelatorio {
public:
    TQRListFrmAcoesMet(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRListFrmAcoesMet() override;

    db::Query& TbCliAcMetAux;
    report::Label* QRLbLocal = nullptr;
    report::Label* QRLbMes[12] = {};

    // The place text of the current row (its lines).
    QString TextoLocal();

private:
    void montaBandas();

    ContextoDocumento contexto_;
};

}  // namespace reports

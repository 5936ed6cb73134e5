#pragma once

#include <QString>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "reports/ContextoDocumento.h"

namespace db {
class Query;
}
namespace report {
class Label;
class Memo;
}  // namespace report

namespace reports {

// The PCMSO annex, A4 landscape: for every active function of every active sector of the head office or of the
// open workplace marked for the PCMSO, its risk types and agents, its exams and when each is due (admission,
// periodically by age band, dismissal with the validity of an earlier exam), and the sector's medical notes.
class TQRListFrmPCMSO : public common::FormRelatorio {
public:
    TQRListFrmPCMSO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRListFrmPCMSO() override;

    db::Query& Query1;
    report::Label* QRLbEmpresa = nullptr;
    // Whether the dismissal validity parameter of the company's risk grade was found, and its values.
    bool TemParametro = false;
    QString TipoValidadeParametro;
    QVariant ValidadeParametro;

private:
    void leParametro();
    void montaBandas();

    ContextoDocumento contexto_;
    QVariant setorAnterior_;
};

}  // namespace reports

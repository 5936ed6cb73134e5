#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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
    void lePlanejamento();

    ContextoDocumento contexto_;
    QVariant setorAnterior_;
    // The place's planning, read when the annex starts printing, by "sector/function" (notes by sector).
    QHash<QString, QStringList> riscos_, agentes_;
    QHash<QString, QList<QVariantList>> exames_;
    QHash<qint64, QString> obsSetor_;
};

}  // namespace reports

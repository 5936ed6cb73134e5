#pragma once

#include <QHash>
#include <QString>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorioComposto.h"

namespace report {
class Band;
}

namespace care {

// The work-accident report of the main window's current report row in the layout of the official form: page 1
// the issuer, employer, worker and accident, page 2 the witnesses and the medical certificate (blank boxes
// without one). Two one-band reports printed as one job; no letterhead. The rows are read on the report
// window's connection, so a report just saved in the employee's open transaction prints as saved.
class TQRListFrmPCat : public common::FormRelatorioComposto {
public:
    TQRListFrmPCat(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRListFrmPCat() override;

    // The text of each box by its title ("Emitente", "CID - 10"); page 2's certificate boxes are
    // "Atestado/..." and the witnesses' "Testemunha1/...", "Testemunha2/...".
    QHash<QString, QString> Caixas;
    bool TemAtestado = false;

private:
    void leDados();
    void montaPagina1(report::Band& band);
    void montaPagina2(report::Band& band);
};

}  // namespace care

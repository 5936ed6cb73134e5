#pragma once

// The exposure lines of the PPP the employee form makes for the employee it shows (period | type | factor), the
// manual final date given as the form's box gives it (31/03/2026).
#include <QCheckBox>
#include <QStringList>

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "registers/UFunciona.h"
#include "reports/UPPPP.h"

inline QStringList ExposicaoNoPPP(common::Sessao& sessao, registers::TFrmFunciona& f) {
    common::OpcoesRelatorio o;
    o.CodCli = 1;
    if (f.CheckBDataFinalPPP->isEnabled())
        o.DtaFinalPPP = QDate(2026, 3, 31);
    reports::TQRListFrmPPP ppp(sessao, o);
    ppp.Prepare();
    QStringList linhas;
    for (ppp.Exposicao.First(); !ppp.Exposicao.Eof(); ppp.Exposicao.Next())
        linhas << ppp.Exposicao["C0"].AsString() + " | " + ppp.Exposicao["C1"].AsString() + " | " +
                      ppp.Exposicao["C2"].AsString();
    return linhas;
}

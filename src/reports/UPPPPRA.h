#pragma once

#include <QDate>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"

namespace report {
class Label;
}

namespace reports {

// The delivery receipt of a PPRA, a PCMSO (`Variante`, VarianteProtocolo) or a technical report: a one-page
// letter the client signs. The caller hands the delivery day (`Entrega`), the document's validity (`Inicio`,
// `Fim`) and its name (`Titulo`); in workplace mode the company's name carries the workplace's.
class TQRListFormProtocPPRA : public common::FormRelatorio {
public:
    TQRListFormProtocPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    // The hints, read each time the report is prepared.
    QDate DtaEntrega, DtaPeriodo1, DtaPeriodo2;
    report::Label *QRLbEndereco1, *QRLbEndereco2, *QRLbDia, *QRLbNomeEmpresa, *QRLbLaudo, *QRLbPeriodo1,
        *QRLbPeriodo2, *QRLbContato;

private:
    QString cidade_;
};

// The period line's dates: "MARÇO/2008", the end's with a closing point ("MARÇO/2009."); empty for no date.
QString PeriodoProtocolo(const QDate& data, bool fim);

}  // namespace reports

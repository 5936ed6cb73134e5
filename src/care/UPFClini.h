#pragma once

#include "care/FichaClinicaImpressao.h"

namespace report {
class Band;
}

namespace care {

// The clinical record's front page in the standard layout: header, family, personal and occupational blocks,
// jobs and notes, then the physical exam or, for a provider whose record has none, the signature band with the
// doctor's notes of the attendance.
class TQRListFormFClinica : public PaginaFichaClinica {
public:
    TQRListFormFClinica(common::Sessao& sessao, ModoFicha modo, const common::OpcoesRelatorio& opcoes,
                        FonteRegistroFicha registro);

    report::Band* QRChildBandExFisico = nullptr;
    report::Band* QRChildBandAssinatura = nullptr;
    report::RichText* QRRichObsMedica = nullptr;

protected:
    bool Personalizada() const override { return false; }
    void PreencheLayout() override;
};

}  // namespace care

#pragma once

#include "care/FichaClinicaImpressao.h"

namespace report {
class Band;
}

namespace care {

// The clinical record's front page in the provider's customised layout: the whole anamnesis with vaccination
// and the questions for women only, then the physical exam with normal/altered and absent/present, the vital
// signs, the medical report's aptitude and the coordinating and examining doctors.
class TQRFrmFrente_Pers : public PaginaFichaClinica {
public:
    TQRFrmFrente_Pers(common::Sessao& sessao, ModoFicha modo, const common::OpcoesRelatorio& opcoes,
                      FonteRegistroFicha registro);

    report::Band* QRChildBandExFisico = nullptr;
    report::Label* QRLbMedCoord = nullptr;
    report::Label* QRLbCRMCoord = nullptr;
    report::Label* QRLbApto[4] = {};

protected:
    bool Personalizada() const override { return true; }
    void PreencheLayout() override;
};

}  // namespace care

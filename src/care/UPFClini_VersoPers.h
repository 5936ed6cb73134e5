#pragma once

#include "care/FichaClinicaImpressao.h"

namespace care {

// The back of the customised clinical record: the provider's heading, the employee block as on the front and
// six blank follow-up blocks (exam type, aptitude, date, notes) for the later exams.
class TQRFrmVerso_Pers : public PaginaFichaClinica {
public:
    TQRFrmVerso_Pers(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, FonteRegistroFicha registro);

protected:
    bool Personalizada() const override { return true; }
};

}  // namespace care

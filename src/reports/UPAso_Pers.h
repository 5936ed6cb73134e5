#pragma once

#include "reports/FormASO.h"

namespace report {
class Picture;
}

namespace reports {

// The occupational health certificate in the customised layout: the provider's letterhead at the top, six
// exam types, the company's address, the employee's age, the risks, a table of up to 13 exams with their
// periodicity and validity, the verdict with the CID-10 codes and the doctors.
class TFrmPAso_Pers : public FormASO {
public:
    TFrmPAso_Pers(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    report::Label *QRLbMedCoord, *QRLbNome, *QRLbRG, *QRLbIdade, *QRLbFuncao, *QRLbApto, *QRLbInapto, *QRLbCID,
        *QRLbDtaAtestado, *QRLbMedExam, *QRLbCRMExam;
    report::Label* QRLbMarca[6];
    // The exam table by row (0..12): date done, description, periodicity, validity.
    report::Label *QRLbDtaExCompl[LinhasASO], *QRLbDscExCompl[LinhasASO], *QRLbPerExCompl[LinhasASO],
        *QRLbValExCompl[LinhasASO];
    report::Memo *QRMemoRiscos, *QRMemoObs;
    report::Picture* QRImgAssinatura;

private:
    void QRGroupFuncionarioBeforePrint();
};

}  // namespace reports

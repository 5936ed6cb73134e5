#pragma once

#include <vector>

#include "reports/FormASO.h"

namespace report {
class Picture;
}

namespace reports {

// The occupational health certificate in the customised layout: the provider's letterhead at the top, six
// exam types, the company's address, the employee's age, the risks, a table of the exams (13 rows drawn, a row
// more for each further exam) with their periodicity and validity, the verdict with the CID-10 codes and the
// doctors.
class TFrmPAso_Pers : public FormASO {
public:
    TFrmPAso_Pers(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    report::Label *QRLbMedCoord, *QRLbNome, *QRLbRG, *QRLbIdade, *QRLbFuncao, *QRLbApto, *QRLbInapto, *QRLbCID,
        *QRLbDtaAtestado, *QRLbMedExam, *QRLbCRMExam;
    report::Label* QRLbMarca[6];
    // The exam table by row (0..12, and on for the run's longest list): date done, description, periodicity,
    // validity.
    std::vector<report::Label*> QRLbDtaExCompl, QRLbDscExCompl, QRLbPerExCompl, QRLbValExCompl;
    report::Memo *QRMemoRiscos, *QRMemoObs;
    report::Picture* QRImgAssinatura;

private:
    void QRGroupFuncionarioBeforePrint();
    report::Band* QRBandRodape = nullptr;
};

}  // namespace reports

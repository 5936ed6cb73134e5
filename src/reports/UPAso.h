#pragma once

#include "reports/FormASO.h"

namespace report {
class Picture;
}

namespace reports {

// The occupational health certificate in the standard layout: a sheet per certificate (a long one goes on
// to a second), its upper half the group's header (logo, title, coordinating doctor, exam type and the
// certificate sentence), its lower half the group's footer (exams, risks, release date, observation,
// examining doctor, letterhead).
class TQRListFormAso : public FormASO {
public:
    TQRListFormAso(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    report::Label *QRLbMedCoord, *QRLbNome, *QRLbRG, *QRLbFuncao, *QRLbEmpresa, *QRLbApto, *QRLbInapto,
        *QRLbDtaAtestado, *QRLbMedExam, *QRLbCRMExam;
    report::Label* QRLbMarca[5];
    report::Memo *QRMemoExCompl, *QRMemoRiscos, *QRMemoObs;
    report::Picture* QRImgAssinatura;

private:
    void QRGroupFuncionarioBeforePrint();
};

}  // namespace reports

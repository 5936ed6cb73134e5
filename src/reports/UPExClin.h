#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"

namespace report {
class Label;
class Memo;
}  // namespace report

namespace reports {

// The clinical exam sheet of the main window's current attendance: the employee, the vital signs taken, the
// findings marked (captioned as the attendance form shows them) and the complementary exams requested.
class TQRListFormExamCli : public common::FormRelatorio {
public:
    TQRListFormExamCli(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    report::Label* QRLbExamCli;  // its Tag: the exam-type index
    report::Label *QRLbEmpresa, *QRLbNome, *QRLbRG, *QRLbFuncao, *QRLbDtaNasc, *QRLbSetor, *QRLbUsoEPI, *QRLbPA,
        *QRLbPulso, *QRLbPeso, *QRLbAltura, *QRLbDUM, *QRLbDtaCad;
    report::Label* QRLbMarca[5];
    // The twenty findings: Exam01..Exam10, then Exam21..Exam30; their captions and marks.
    report::Label* QRLbExam[20];
    report::Label* QRLbMarcaExam[20];
    report::Memo* QRMemoExames;
};

// The blood pressure as the sheet prints it: PAD, "   X    ", PAS (empty when neither was taken).
QString PressaoArterialExame(const QString& pad, const QString& pas);

}  // namespace reports

#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "reports/regras/CodigosAudiometria.h"

namespace db {
class Query;
}
namespace report {
class Band;
class Label;
class Memo;
}  // namespace report

namespace reports {

// The audiometry report of one exam: the employee and company, the audiometer, both audiograms with their
// threshold tables, the findings and result of each ear, the remarks and the signatures. The audiometry form
// hands the exam's keys and what it shows in the report's options.
class TQRListFrmAudio : public common::FormRelatorio {
public:
    TQRListFrmAudio(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    report::Label* QRLbFuncAudio;  // its Tag: the exam-type index
    report::Label* QRLbAnamnese;   // its Tag: 1 prints the findings blank
    report::Label *QRLbNome, *QRLbRG, *QRLbDtaNasc, *QRLbEmpresa, *QRLbNroDocto, *QRLbSetor, *QRLbFuncao, *QRLbDtaAdm,
        *QRLbDtaExame, *QRLbIdade, *QRLbRepouso, *QRLbAudiometro, *QRLbAfericao, *QRLbExaminador, *QRLbRegistro;
    report::Label* QRLbMarca[5];
    // Per ear (0 right, 1 left): the findings by field, the masking text, result and degree.
    struct Orelha {
        report::Label* Campos[9] = {};  // Audio1..5, Audio6 box and value, Audio7 box and value
        report::Label *Mascaramento = nullptr, *TextoMascaramento = nullptr, *Resultado = nullptr, *Grau = nullptr;
        report::Memo* Obs = nullptr;
    } Orelhas[2];
    report::Label *QRLbUsoEPI1, *QRLbUsoEPI2, *QRLbEncaminhado;
    report::Memo* QRMemoConclusao;

private:
    void QRListFrmAudioBeforePrint();
    void mostraCampo(report::Label& label, CampoAudio campo, const QString& codigo);
    db::Query& audio_;
    db::Query& obs_;
};

}  // namespace reports

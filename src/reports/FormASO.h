#pragma once

#include <QRectF>
#include <QString>

#include "common/FormRelatorio.h"
#include "platform/db/MemDataSet.h"
#include "reports/DadosASO.h"

namespace report {
class Band;
class Label;
class Memo;
}  // namespace report

namespace reports {

// What the two ASO layouts share: the certificates gathered when the form is made, one row of the report's
// data set per certificate, a group per employee code (a page each) and the current certificate.
class FormASO : public common::FormRelatorio {
public:
    FormASO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, bool personalizado);

    const DadosASO Dados;
    report::Label* QRLbTipoExVovezedezir = nullptr;  // its Tag: the exam-type index
    report::Label* QRLbExCompl = nullptr;            // its Tag: 1 for the header only

protected:
    const CertificadoASO& Atual() const;
    // The group of the certificates: its header starts a page for each employee.
    report::Band& GrupoCertificado(double alturaMm);
    report::Label& Texto(report::Band& band, const QString& nome, QRectF caixa, const QString& texto,
                         bool negrito = false, double pontos = 9);
    report::Memo& Quadro(report::Band& band, const QString& nome, QRectF caixa);

private:
    db::MemDataSet certificados_;
};

}  // namespace reports

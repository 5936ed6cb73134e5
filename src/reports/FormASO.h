#pragma once

#include <QRectF>
#include <QString>

#include <vector>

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

    // Laid out twice when a certificate runs onto a second sheet, so each sheet knows how many there are.
    report::Pages Prepare() override;

protected:
    const CertificadoASO& Atual() const;
    // The group of the certificates: its header starts a page for each employee.
    report::Band& GrupoCertificado(double alturaMm);
    report::Label& Texto(report::Band& band, const QString& nome, QRectF caixa, const QString& texto,
                         bool negrito = false, double pontos = 9);
    report::Memo& Quadro(report::Band& band, const QString& nome, QRectF caixa);
    // The sheet mark of a certificate's first sheet ("Folha 1/2"), shown only when it takes more than one;
    // the layouts call InicioCertificado from their group's event.
    void MarcaFolha(report::Band& grupo, QRectF caixa);
    void InicioCertificado();

private:
    // Every further sheet of a certificate opens with who it is for and its sheet mark.
    void CabecalhoContinuacao();
    QString Folha(int folha) const;

    db::MemDataSet certificados_;
    report::Label* QRLbFolha = nullptr;
    int indiceAtual_ = -1;           // the certificate whose sheets are being laid out
    int folhaAtual_ = 0;
    std::vector<int> folhas_;        // sheets of each certificate, counted by this layout
    std::vector<int> totalFolhas_;   // ... and by the one before, for the marks
};

}  // namespace reports

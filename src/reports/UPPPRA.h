#pragma once

#include <QHash>
#include <QString>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorioComposto.h"
#include "reports/ContextoDocumento.h"
#include "reports/regras/AssinaturasPPRA.h"

namespace report {
class Band;
class Label;
class Report;
}  // namespace report

namespace reports {

// The PPRA base document of the company or of the open workplace: 21 pages printed as one job (cover, index,
// identification, the programme's management flowchart, the programme's text, the responsibilities with the
// site visit, and the signature page with the signers the caller's boxes chose).
class TQRListFrmPPRA : public common::FormRelatorioComposto {
public:
    TQRListFrmPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRListFrmPPRA() override;

    // The texts the pages print, by the label's name ("QRLbAno", "QRLbVigencia", ...).
    QString Texto(const QString& rotulo) const;
    const PaginaAssinaturas& Assinaturas() const { return assinaturas_; }

    // True when the company signs for its engineering and the technician (of the responsible record's
    // supplier) has a signature picture.
    bool VerificaAssinaturaTecnico(const QVariant& codTecnico) const;

private:
    void leDados(const common::OpcoesRelatorio& opcoes);
    void leAssinaturas(const common::OpcoesRelatorio& opcoes);
    report::Band& pagina(report::Report& rel, int numero);
    void montaCapa(report::Band& b);
    void montaIdentificacao(report::Band& b);
    void montaFluxograma(report::Band& b);
    void montaAssinaturas(report::Band& b);

    ContextoDocumento contexto_;
    QHash<QString, QString> textos_;
    PaginaAssinaturas assinaturas_;
    QVariant codForResponsavel_;
};

}  // namespace reports

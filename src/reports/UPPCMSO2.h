#pragma once

#include <QByteArray>
#include <QString>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorioComposto.h"
#include "reports/ContextoDocumento.h"

namespace report {
class Band;
class Label;
class Report;
}  // namespace report

namespace reports {

// The PCMSO base document of the company or of the open workplace: eight pages (cover, identification with the
// number of employees and the coordinating doctor, the programme's text, the doctor's term of responsibility)
// printed as one job. The per-function controls are the PCMSO annex's.
class TQRListFrmPCMSO2 : public common::FormRelatorioComposto {
public:
    TQRListFrmPCMSO2(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRListFrmPCMSO2() override;

    // The texts the pages print, by the label's name ("QRLbAno", "QRLbQtdeFunc", ...).
    QString Texto(const QString& rotulo) const;

private:
    void leDados();
    report::Band& pagina(report::Report& rel, int numero);
    void montaCapa(report::Band& b);
    void montaIdentificacao(report::Band& b);
    void montaTermo(report::Band& b);
    report::Label& rotulo(report::Band& b, const char* nome, QRectF caixa, const QString& texto, double pontos = 9,
                          bool negrito = false);

    ContextoDocumento contexto_;
    QHash<QString, QString> textos_;
    QByteArray assinatura_;
};

}  // namespace reports

#include "reports/ContinuacaoDocumento.h"

#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"

namespace reports {

namespace {

report::Label& rotuloContinuacao(report::Band& b, const QString& nome, QRectF caixa, const QString& texto,
                                 bool negrito = false) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = 9;
    l.Font.bold = negrito;
    return l;
}

}  // namespace

report::Band& AdicionaContinuacao(report::Report& rel, report::Band& cabecalho, const QString& titulo,
                                  const QString& nome, const QString& rotuloRG, const QString& rg) {
    const double y = titulo.isEmpty() ? 0 : 6;
    auto& continuacao = cabecalho.AddChild(QStringLiteral("QRChildContinuacao"), y + 8);
    if (!titulo.isEmpty()) {
        auto& t = rotuloContinuacao(continuacao, QStringLiteral("QRLbContTitulo"), {0, 0, 190, 5}, titulo, true);
        t.Font.pointSize = 11;
    }
    rotuloContinuacao(continuacao, QStringLiteral("QRLbContNomeTit"), {0, y, 14, 5}, QStringLiteral("Nome:"), true);
    rotuloContinuacao(continuacao, QStringLiteral("QRLbContNome"), {14, y, 110, 5}, nome);
    rotuloContinuacao(continuacao, QStringLiteral("QRLbContRGTit"), {126, y, 8, 5}, rotuloRG, true);
    rotuloContinuacao(continuacao, QStringLiteral("QRLbContRG"), {134, y, 56, 5}, rg);
    continuacao.Add<report::Shape>(QStringLiteral("QRShapeCont"), QRectF(0, y + 5.5, 190, 0.3),
                                   report::Shape::HorizontalLine);
    continuacao.BeforePrint = [&rel](report::Band&, bool& imprime) { imprime = rel.ReportPageNumber() > 1; };
    return continuacao;
}

}  // namespace reports

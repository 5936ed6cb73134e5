/*
 * Adds a child band under a document's page header that repeats the employee's name and RG on
 * every sheet after the first. The optional title takes a 6 mm line at the top, and the band
 * prints only when the report's page number is above 1.
 */
#include "reports/ContinuacaoDocumento.h"

#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"
#include "reports/RotulosLista.h"

namespace reports {

namespace {

// The continuation's texts are the sheet's own size, 9 pt.
report::Label& rotuloContinuacao(report::Band& b, const char* nome, QRectF caixa, const QString& texto,
                                 bool negrito = false) {
    // Any size that `RotuloLista` sets is replaced by 9 pt.
    report::Label& l = RotuloLista(b, nome, caixa, texto, negrito);
    l.Font.pointSize = 9;
    return l;
}

}  // namespace

report::Band& AdicionaContinuacao(report::Report& rel, report::Band& cabecalho, const QString& titulo,
                                  const QString& nome, const QString& rotuloRG, const QString& rg) {
    // The title takes the first 6 mm. Without a title, the name line moves to the top and the band
    // shrinks from 14 to 8 mm.
    const double y = titulo.isEmpty() ? 0 : 6;
    auto& continuacao = cabecalho.AddChild(QStringLiteral("QRChildContinuacao"), y + 8);
    if (!titulo.isEmpty()) {
        auto& t = rotuloContinuacao(continuacao, "QRLbContTitulo", {0, 0, 190, 5}, titulo, true);
        t.Font.pointSize = 11;
    }
    rotuloContinuacao(continuacao, "QRLbContNomeTit", {0, y, 14, 5}, QStringLiteral("Nome:"), true);
    rotuloContinuacao(continuacao, "QRLbContNome", {14, y, 110, 5}, nome);
    rotuloContinuacao(continuacao, "QRLbContRGTit", {126, y, 8, 5}, rotuloRG, true);
    rotuloContinuacao(continuacao, "QRLbContRG", {134, y, 56, 5}, rg);
    continuacao.Add<report::Shape>(QStringLiteral("QRShapeCont"), QRectF(0, y + 5.5, 190, 0.3),
                                   report::Shape::HorizontalLine);
    // The lambda keeps a reference to `rel`, so the report must outlive the printing of this band.
    // Page 1 is skipped because its own body already names the employee.
    continuacao.BeforePrint = [&rel](report::Band&, bool& imprime) { imprime = rel.ReportPageNumber() > 1; };
    return continuacao;
}

}  // namespace reports

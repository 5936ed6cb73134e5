/*
 * Builds the referral letter as a single title band, with all of its content set in the
 * constructor and no print-time hook. The employee and company data and the logo come from
 * LeDadosDocumento. The specialist's description comes from the open exam-request form when there
 * is one. The fixed request text, the date in words, two blank lines for the reason, the signature
 * line and the footer letterhead complete the page.
 */
#include "reports/UPEncMed.h"

#include <QImage>

#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "reports/DadosDocumento.h"

namespace reports {

using common::u;

namespace {
// Every label of this letter is 10 points; the title is enlarged after creation.
report::Label& rotuloEncMed(report::Band& b, const QString& nome, QRectF caixa, const QString& texto,
                            bool negrito = false) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = 10;
    l.Font.bold = negrito;
    return l;
}
}  // namespace

TQRListFormEncamMed::TQRListFormEncamMed(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : FormRelatorio(sessao) {
    Title = QStringLiteral("Vesk - Encaminhamento");
    Copias = opcoes.Copias;
    const DadosDocumento d = LeDadosDocumento(sessao);
    QString especialista;
    // With no open form of that name and type, the name after "Ao" prints empty.
    if (const auto* e = sessao.Formularios().as<common::ExameSolicitadoAberto>(QStringLiteral("FrmExameSolic")))
        especialista = e->DescricaoEspecialista();

    auto& b = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 170);
    // An empty Logo2 gives a null image, so the logo area prints blank.
    b.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 18)).Image = QImage::fromData(d.Logo2);
    auto& titulo = rotuloEncMed(b, QStringLiteral("QRLbTitulo"), {45, 4, 145, 8}, QStringLiteral("Encaminhamento"), true);
    titulo.Font.pointSize = 14;
    titulo.Alignment = Qt::AlignHCenter;
    rotuloEncMed(b, QStringLiteral("QRLbEmpresaTit"), {0, 26, 20, 5}, QStringLiteral("Empresa:"), true);
    QRLbEmpresa = &rotuloEncMed(b, QStringLiteral("QRLbEmpresa"), {20, 26, 170, 5}, d.Empresa);
    rotuloEncMed(b, QStringLiteral("QRLbNomeTit"), {0, 33, 20, 5}, QStringLiteral("Nome:"), true);
    QRLbNome = &rotuloEncMed(b, QStringLiteral("QRLbNome"), {20, 33, 170, 5}, d.Nome);
    rotuloEncMed(b, QStringLiteral("QRLbRGTit"), {0, 40, 20, 5}, QStringLiteral("RG."), true);
    QRLbRG = &rotuloEncMed(b, QStringLiteral("QRLbRG"), {20, 40, 60, 5}, d.NroRG);
    rotuloEncMed(b, QStringLiteral("QRLbDtaNascTit"), {90, 40, 28, 5}, QStringLiteral("Data de Nasc.:"), true);
    QRLbDtaNasc = &rotuloEncMed(b, QStringLiteral("QRLbDtaNasc"), {118, 40, 72, 5}, d.DtaNasc);
    rotuloEncMed(b, QStringLiteral("QRLbSetorTit"), {0, 47, 20, 5}, QStringLiteral("Setor:"), true);
    QRLbSetor = &rotuloEncMed(b, QStringLiteral("QRLbSetor"), {20, 47, 170, 5}, d.Setor);
    rotuloEncMed(b, QStringLiteral("QRLbFuncaoTit"), {0, 54, 20, 5}, u("Função:"), true);
    QRLbFuncao = &rotuloEncMed(b, QStringLiteral("QRLbFuncao"), {20, 54, 170, 5}, d.Funcao);
    // The date in words, right-aligned above the addressee.
    QRLbData = &rotuloEncMed(b, QStringLiteral("QRLbData"), {0, 66, 190, 5}, common::DataPorExtenso(sessao));
    QRLbData->Alignment = Qt::AlignRight;
    rotuloEncMed(b, QStringLiteral("QRLbAo"), {0, 78, 10, 5}, QStringLiteral("Ao"));
    QRLbEspecialista = &rotuloEncMed(b, QStringLiteral("QRLbEspecialista"), {10, 78, 180, 5}, especialista, true);
    rotuloEncMed(b, QStringLiteral("QRLbEnvio"), {0, 90, 70, 5}, QStringLiteral("Envio-lhe o funcionário acima com"));
    // Two ruled lines on which the reason for referral is written by hand, the first continuing
    // the sentence on the left.
    b.Add<report::Shape>(QStringLiteral("QRShapeMotivo"), QRectF(70, 94, 120, 0.3), report::Shape::HorizontalLine);
    b.Add<report::Shape>(QStringLiteral("QRShapeMotivo2"), QRectF(0, 101, 190, 0.3), report::Shape::HorizontalLine);
    rotuloEncMed(b, QStringLiteral("QRLbParecer"), {0, 104, 190, 5},
                 u("para fins do seu parecer, orientação e conduta em relatório sucinto. Anexos"));
    rotuloEncMed(b, QStringLiteral("QRLbGrato"), {0, 118, 40, 5}, QStringLiteral("Grato(a) !"));
    b.Add<report::Shape>(QStringLiteral("QRShapeAssinatura"), QRectF(100, 150, 90, 0.3), report::Shape::HorizontalLine);
    rotuloEncMed(b, QStringLiteral("QRLbAssinatura"), {100, 151, 90, 5}, u("Ass. do Médico(a) Responsável/Carimbo"))
        .Alignment = Qt::AlignHCenter;
    // Adds the footer letterhead across the 190 mm width of the page.
    common::AdicionaRodapeTimbrado(*this, 190);
}

}  // namespace reports

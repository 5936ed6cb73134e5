/*
 * Prints the medical prescription of the current attendance on letterhead. The page header holds
 * the logo, a fixed heading and the employee's data from LeDadosDocumento. The summary band holds
 * the framed prescription, which grows and may continue on the next sheet. A child band after it
 * carries the signature line and the attendance date. TextoReceituario picks the prescription
 * text: it uses the open attendance form's table when that has a record, and otherwise the
 * database row for the attendance code.
 */
#include "reports/UPReceit.h"

#include <QImage>

#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "reports/DadosDocumento.h"

namespace reports {

using common::u;

namespace {
// Every label here is 9 points; bold only for the captions.
report::Label& rotuloReceit(report::Band& b, const QString& nome, QRectF caixa, const QString& texto, bool negrito = false) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = 9;
    l.Font.bold = negrito;
    return l;
}
}  // namespace

// When the attendance form is open and its prescription table is active with a record, that
// record's text is returned without a query; otherwise the RECEITUA row of codAtend, or empty when
// there is none.
QString TextoReceituario(common::Sessao& sessao, int codAtend) {
    if (auto* a = sessao.Formularios().as<common::AtendimentoAberto>(QStringLiteral("FrmAtend"))) {
        db::Table& t = a->TabelaReceitua();
        if (t.Active() && !t.IsEmpty())
            return t[QStringLiteral("Receituario")].AsString();
    }
    const auto rs = sessao.Banco().select(QStringLiteral("SELECT Receituario FROM RECEITUA WHERE CodAtend = ?"), {codAtend});
    return rs.rows.isEmpty() ? QString() : rs.rows.first().value(0).toString();
}

TQRListFormReceitu::TQRListFormReceitu(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : FormRelatorio(sessao) {
    Title = QStringLiteral("Vesk - Receituário");
    // The number of copies comes from the options.
    Copias = opcoes.Copias;
    const DadosDocumento d = LeDadosDocumento(sessao);
    const db::DataSet& atend = AtendimentoAtual(sessao);
    // Guards both reads of the attendance; without a current record the code passed is 0 and the
    // date label stays empty.
    const bool temAtend = atend.Active() && !atend.IsEmpty();

    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 60);
    // The header uses the document data's second logo.
    cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 18)).Image = QImage::fromData(d.Logo2);
    auto& cabecalho = cab.Add<report::Memo>(
        QStringLiteral("QRLbCabecalho"), QRectF(45, 0, 145, 10),
        u("AVALIAÇÃO MÉDICA ADMISSIONAL, PERIÓDICO, DE RETORNO AO TRABALHO, MUDANÇA DE FUNÇÃO E DEMISSIONAL"));
    cabecalho.Font.pointSize = 9;
    cabecalho.Font.bold = true;
    cabecalho.Alignment = Qt::AlignHCenter;
    auto& titulo = rotuloReceit(cab, QStringLiteral("QRLbTitulo"), {0, 20, 190, 8}, u("Receituário Médico"), true);
    titulo.Font.pointSize = 14;
    titulo.Alignment = Qt::AlignHCenter;
    rotuloReceit(cab, QStringLiteral("QRLbNomeTit"), {0, 31, 14, 5}, QStringLiteral("Nome:"), true);
    QRLbNome = &rotuloReceit(cab, QStringLiteral("QRLbNome"), {14, 31, 176, 5}, d.Nome);
    rotuloReceit(cab, QStringLiteral("QRLbEmpresaTit"), {0, 37, 18, 5}, QStringLiteral("Empresa:"), true);
    QRLbEmpresa = &rotuloReceit(cab, QStringLiteral("QRLbEmpresa"), {18, 37, 172, 5}, d.Empresa);
    rotuloReceit(cab, QStringLiteral("QRLbSetorTit"), {0, 43, 14, 5}, QStringLiteral("Setor:"), true);
    QRLbSetor = &rotuloReceit(cab, QStringLiteral("QRLbSetor"), {14, 43, 80, 5}, d.Setor);
    rotuloReceit(cab, QStringLiteral("QRLbFuncaoTit"), {96, 43, 14, 5}, u("Função:"), true);
    QRLbFuncao = &rotuloReceit(cab, QStringLiteral("QRLbFuncao"), {110, 43, 80, 5}, d.Funcao);
    // The catalogs' sector and function (50 and 60 characters) outrun their half of the line: smaller type
    // first, then a second line that moves the birth date and RG down.
    for (report::Label* l : {QRLbSetor, QRLbFuncao})
        l->AutoStretch = l->ShrinkBeforeWrap = true;
    // Lets the birth-date and RG line move down when the sector or function needs a second line.
    cab.PushDown = true;
    rotuloReceit(cab, QStringLiteral("QRLbDtaNascTit"), {0, 49, 24, 5}, QStringLiteral("Data de Nasc.:"), true);
    QRLbDtaNasc = &rotuloReceit(cab, QStringLiteral("QRLbDtaNasc"), {24, 49, 40, 5}, d.DtaNasc);
    rotuloReceit(cab, QStringLiteral("QRLbRGTit"), {96, 49, 8, 5}, QStringLiteral("RG."), true);
    QRLbRG = &rotuloReceit(cab, QStringLiteral("QRLbRG"), {104, 49, 86, 5}, d.NroRG);

    // The prescription grows its framed band with its lines; one longer than the sheet goes on to the next
    // (the header names the employee again), the signature after its end.
    auto& det = AddBand(report::BandType::Summary, QStringLiteral("QRBandReceituario"), 20);
    // Without this the band could not break across sheets, and a long prescription would not
    // continue on the next one.
    det.AllowSplit = true;
    QRRichReceituario = &det.Add<report::RichText>(
        QStringLiteral("QRRichReceituario"), QRectF(2, 2, 186, 16),
        TextoReceituario(sessao, temAtend ? atend[QStringLiteral("CodAtend")].AsInteger() : 0));
    QRRichReceituario->Font.pointSize = 10;
    QRRichReceituario->WordWrap = true;
    QRRichReceituario->AutoStretch = true;
    // The frame starts at the band's 20-unit height and stretches with it, so it always encloses
    // the text.
    auto& moldura = det.Add<report::Shape>(QStringLiteral("QRShapeReceituario"), QRectF(0, 0, 190, 20),
                                           report::Shape::Rectangle);
    moldura.StretchWithBand = true;

    // As a child of the summary band, the signature prints right after the prescription ends.
    auto& ass = det.AddChild(QStringLiteral("QRBandAssinatura"), 24);
    ass.Add<report::Shape>(QStringLiteral("QRShapeAssinatura"), QRectF(100, 14, 90, 0.3), report::Shape::HorizontalLine);
    rotuloReceit(ass, QStringLiteral("QRLbAssinatura"), {100, 15, 90, 5}, u("Ass. do Médico(a) Responsável/Carimbo"))
        .Alignment = Qt::AlignHCenter;
    // The attendance's registration date, in the field's display form.
    QRLbDtaCad = &rotuloReceit(ass, QStringLiteral("QRLbDtaCad"), {0, 15, 60, 5},
                               temAtend ? atend[QStringLiteral("DtaCad")].DisplayText() : QString());
    // Letterhead footer at the same 190 width as the body.
    common::AdicionaRodapeTimbrado(*this, 190);
}

}  // namespace reports

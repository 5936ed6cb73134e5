/*
 * Builds the clinical exam sheet of the session's current attendance. A page header carries the
 * logo and five exam-type boxes. A title band carries the employee data, vital signs, EPI use and
 * twenty findings. A splittable summary band lists the requested exams, and its child band holds
 * the notes box and the doctor's signature. Employee data comes from LeDadosDocumento, vital signs
 * and findings from the attendance dataset, and EPI use and the exam list from direct SQL. The
 * boxes and marks are decided at print time: the exam-type box in the report's BeforePrint from
 * QRLbExamCli's Tag, and each finding mark in its OnPrint from the attendance's current record.
 */
#include "reports/UPExClin.h"

#include <QImage>

#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ConfigAtendimento.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/ContinuacaoDocumento.h"
#include "reports/DadosDocumento.h"

namespace reports {

using common::u;

namespace {

// The captions of the five boxes, in box order; a box's index is compared with the exam-type index
// held in QRLbExamCli's Tag.
const char* const tiposExClin[] = {"Admissional", "Demissional", "Mudança de Função", "Periódico",
                                   "Retorno ao Trabalho"};

// Maps finding index 0..19 to a field name. Indexes 0..9 give Exam01..Exam10, and 10..19 give i +
// 11, that is Exam21..Exam30, zero-padded to two digits. For example, i = 3 gives Exam04 and i =
// 12 gives Exam23.
QString campoExClin(int i) { return QStringLiteral("Exam%1").arg(i < 10 ? i + 1 : i + 11, 2, 10, QLatin1Char('0')); }

// Every caption gets 9 points, optionally bold, and the label is returned for further setup.
report::Label& rotuloExClin(report::Band& b, const QString& nome, QRectF caixa, const QString& texto, bool negrito = false) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = 9;
    l.Font.bold = negrito;
    return l;
}

// Returns an empty string when the dataset is closed or has no record, so every value on the sheet
// prints blank without an attendance; otherwise returns the field's display text on the current
// record.
QString campoAtendExClin(const db::DataSet& a, const char* campo) {
    return a.Active() && !a.IsEmpty() ? a[QString::fromLatin1(campo)].DisplayText() : QString();
}

}  // namespace

// Empty only when both readings are empty. "12" and "8" give "12   X    8", and "12" with an empty
// PAS gives "12   X    ".
QString PressaoArterialExame(const QString& pad, const QString& pas) {
    return pad.isEmpty() && pas.isEmpty() ? QString() : pad + QStringLiteral("   X    ") + pas;
}

TQRListFormExamCli::TQRListFormExamCli(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : FormRelatorio(sessao) {
    Title = QStringLiteral("Vesk - Exame Clínico");
    // This sheet takes its copy count from the caller's options.
    Copias = opcoes.Copias;
    const DadosDocumento d = LeDadosDocumento(sessao);
    db::DataSet& atend = AtendimentoAtual(sessao);

    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 24);
    cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 18)).Image = QImage::fromData(d.Logo2);
    rotuloExClin(cab, QStringLiteral("QRLbPrograma"), {45, 1, 145, 5}, u("Programa de Controle Médico de Saúde Vovezedezir"),
                 true)
        .Alignment = Qt::AlignHCenter;
    // With no caption and zero width this label does not show; it carries the exam-type index in
    // Tag for BeforePrint.
    QRLbExamCli = &rotuloExClin(cab, QStringLiteral("QRLbExamCli"), {45, 8, 0, 5}, QString());
    QRLbExamCli->Tag = opcoes.TipoExame;
    for (int i = 0; i < 5; ++i) {
        // The five boxes are 29 wide starting at 45, the last ending at 45 + 5 × 29 = 190; each is
        // a 7-wide mark followed by a 22-wide caption.
        const double x = 45 + i * 29;
        QRLbMarca[i] = &rotuloExClin(cab, QStringLiteral("QRLbMarca%1").arg(i + 1), {x, 12, 7, 5}, QStringLiteral("(  )"));
        rotuloExClin(cab, QStringLiteral("QRLbTipo%1").arg(i + 1), {x + 7, 12, 22, 5}, u(tiposExClin[i])).Font.pointSize = 7;
    }

    // The employee, vital signs and findings; a finding's wording the provider made long takes a second line
    // and moves the rows below it down.
    auto& b = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 120);
    // PushDown lets a finding label stretched to two lines move the controls below it down.
    b.PushDown = true;
    auto& titulo = rotuloExClin(b, QStringLiteral("QRLbTitulo"), {0, 0, 190, 7}, QStringLiteral("Exame Clínico"), true);
    titulo.Font.pointSize = 14;
    titulo.Alignment = Qt::AlignHCenter;
    rotuloExClin(b, QStringLiteral("QRLbEmpresaTit"), {0, 10, 18, 5}, QStringLiteral("Empresa:"), true);
    QRLbEmpresa = &rotuloExClin(b, QStringLiteral("QRLbEmpresa"), {18, 10, 172, 5}, d.Empresa);
    rotuloExClin(b, QStringLiteral("QRLbNomeTit"), {0, 16, 14, 5}, QStringLiteral("Nome:"), true);
    QRLbNome = &rotuloExClin(b, QStringLiteral("QRLbNome"), {14, 16, 110, 5}, d.Nome);
    rotuloExClin(b, QStringLiteral("QRLbRGTit"), {126, 16, 8, 5}, QStringLiteral("RG."), true);
    QRLbRG = &rotuloExClin(b, QStringLiteral("QRLbRG"), {134, 16, 56, 5}, d.NroRG);
    rotuloExClin(b, QStringLiteral("QRLbFuncaoTit"), {0, 22, 14, 5}, u("Função:"), true);
    QRLbFuncao = &rotuloExClin(b, QStringLiteral("QRLbFuncao"), {14, 22, 110, 5}, d.Funcao);
    rotuloExClin(b, QStringLiteral("QRLbDtaNascTit"), {126, 22, 24, 5}, QStringLiteral("Data de Nasc.:"), true);
    QRLbDtaNasc = &rotuloExClin(b, QStringLiteral("QRLbDtaNasc"), {150, 22, 40, 5}, d.DtaNasc);
    rotuloExClin(b, QStringLiteral("QRLbSetorTit"), {0, 28, 14, 5}, QStringLiteral("Setor:"), true);
    QRLbSetor = &rotuloExClin(b, QStringLiteral("QRLbSetor"), {14, 28, 176, 5}, d.Setor);

    auto& corpo = b.Add<report::Picture>(QStringLiteral("QRImgExFisico"), QRectF(0, 36, 60, 80));
    // The body image comes from the system parameter "ImgExFisico" as bytes and fills the left 60
    // × 80. The vital signs and findings start to its right at 65.
    corpo.Image = QImage::fromData(sessao.ParametrosSistema()[QStringLiteral("ImgExFisico")].AsBytes());

    // The values the attendance holds, as the attendance form shows them (a change not saved yet included, like
    // the vital signs above); "Observações" stays for the doctor's hand.
    QString usoEPI;
    // If the session's ExClinAd table is open on this same attendance, its current value is taken,
    // unsaved edits included. Otherwise the stored row is read. Without an attendance the value
    // stays empty.
    if (atend.Active() && !atend.IsEmpty()) {
        const int codAtend = atend[QStringLiteral("CodAtend")].AsInteger();
        const db::Table& ad = sessao.Atendimento().TbExClinAd;
        if (ad.Active() && !ad.IsEmpty() && ad[QStringLiteral("CodAtend")].AsInteger() == codAtend) {
            usoEPI = ad[QStringLiteral("UsoEPI")].AsString();
        } else {
            // No stored row leaves usoEPI empty.
            const auto salvo = sessao.Banco().select(QStringLiteral("SELECT UsoEPI FROM ExClinAd WHERE CodAtend = ?"),
                                                     {codAtend});
            if (!salvo.rows.isEmpty())
                usoEPI = salvo.rows.first().value(0).toString();
        }
    }
    rotuloExClin(b, QStringLiteral("QRLbUsoEPITit"), {65, 36, 35, 5}, QStringLiteral("Usa E.P.I ? (Quais)"), true);
    QRLbUsoEPI = &rotuloExClin(b, QStringLiteral("QRLbUsoEPI"), {100, 36, 90, 5}, usoEPI);
    rotuloExClin(b, QStringLiteral("QRLbPATit"), {65, 43, 10, 5}, QStringLiteral("P.A"), true);
    // The diastolic and systolic readings are combined by PressaoArterialExame; both empty print
    // nothing.
    QRLbPA = &rotuloExClin(b, QStringLiteral("QRLbPA"), {75, 43, 42, 5},
                           PressaoArterialExame(campoAtendExClin(atend, "PAD"), campoAtendExClin(atend, "PAS")));
    rotuloExClin(b, QStringLiteral("QRLbPulsoTit"), {120, 43, 22, 5}, QStringLiteral("Pulso (b/m)"), true);
    QRLbPulso = &rotuloExClin(b, QStringLiteral("QRLbPulso"), {142, 43, 20, 5}, campoAtendExClin(atend, "Pulso"));
    rotuloExClin(b, QStringLiteral("QRLbPesoTit"), {65, 50, 12, 5}, QStringLiteral("Peso:"), true);
    QRLbPeso = &rotuloExClin(b, QStringLiteral("QRLbPeso"), {77, 50, 25, 5}, campoAtendExClin(atend, "Peso"));
    rotuloExClin(b, QStringLiteral("QRLbAlturaTit"), {105, 50, 14, 5}, QStringLiteral("Altura:"), true);
    QRLbAltura = &rotuloExClin(b, QStringLiteral("QRLbAltura"), {119, 50, 20, 5}, campoAtendExClin(atend, "Altura"));
    rotuloExClin(b, QStringLiteral("QRLbDUMTit"), {142, 50, 14, 5}, QStringLiteral("D.U.M:"), true);
    QRLbDUM = &rotuloExClin(b, QStringLiteral("QRLbDUM"), {156, 50, 34, 5}, campoAtendExClin(atend, "DtaDUM"));

    // The findings, captioned by the provider's attendance configuration as the attendance form shows them.
    db::Table& cfg = Possui<db::Table>(&sessao.DBConecDBVesk);
    cfg.SetTableName(QStringLiteral("Cfg_aten"));
    care::FiltraCfgAtendimento(sessao, cfg, campoAtendExClin(atend, "Exame"));
    rotuloExClin(b, QStringLiteral("QRLbAlterado"), {65, 58, 60, 5}, QStringLiteral("Alterado"), true);
    rotuloExClin(b, QStringLiteral("QRLbPresente"), {130, 58, 60, 5}, QStringLiteral("Presente"), true);
    // Indexes 0..9 go in the left column at x = 65 and 10..19 in the right at x = 130, with y = 64
    // + (i % 10) × 5. For example, i = 15 lands at (130, 89). The last row ends at 109 + 4.5 =
    // 113.5, inside the 120-high band.
    for (int i = 0; i < 20; ++i) {
        const double x = i < 10 ? 65 : 130;
        const double y = 64 + (i % 10) * 5;
        const QString campo = campoExClin(i);
        // The mark's caption is the field name; OnPrint replaces the text that is printed.
        QRLbMarcaExam[i] = &rotuloExClin(b, QStringLiteral("QRLbS") + campo, {x, y, 6, 4.5}, campo);
        QRLbExam[i] = &rotuloExClin(b, QStringLiteral("QRLb") + campo, {x + 6, y, 54, 4.5},
                                    care::DescricaoCampoCfg(campo, cfg));
        QRLbExam[i]->Font.pointSize = 8;
        // A long caption first shrinks, then wraps and stretches the label, which PushDown passes
        // on to the rows below.
        QRLbExam[i]->AutoStretch = QRLbExam[i]->ShrinkBeforeWrap = true;
        // A mark prints "X" for a finding marked "S" on the attendance, nothing otherwise.
        QRLbMarcaExam[i]->OnPrint = [&atend, campo](report::TextControl&, QString& texto) {
            texto = campoAtendExClin(atend, campo.toLatin1().constData()) == QLatin1String("S") ? QStringLiteral("X")
                                                                                               : QString();
        };
    }

    // The complementary exams requested: every exam of the attendance but the clinical one.
    QStringList exames;
    if (atend.Active() && !atend.IsEmpty()) {
        // The exams are listed in exam-code order; the filter ties each row to the attendance's
        // client, employee and attendance codes.
        const auto rs = sessao.Banco().select(
            QStringLiteral("SELECT x.Descricao FROM EXAMEASO e LEFT JOIN EXAMES x ON x.CodExame = e.CodExame "
                           "WHERE e.CodCli = ? AND e.CodFunc = ? AND e.CodAtend = ? AND e.CodExame <> 0 ORDER BY e.CodExame"),
            {atend[QStringLiteral("CodCli")].AsInteger(), atend[QStringLiteral("CodFunc")].AsInteger(),
             atend[QStringLiteral("CodAtend")].AsInteger()});
        for (const QVariantList& r : rs.rows)
            exames << r.value(0).toString();
    }
    // The requested exams grow with their list and push the notes and the signature down; a list longer than
    // the sheet goes on to a second one, and the notes and the signature, kept whole, come after it.
    auto& pedidos = AddBand(report::BandType::Summary, QStringLiteral("QRBandExames"), 30);
    // AllowSplit lets a long list break across pages, and PushDown moves the child band below it.
    pedidos.AllowSplit = pedidos.PushDown = true;
    rotuloExClin(pedidos, QStringLiteral("QRLbExamesTit"), {0, 0, 190, 5}, QStringLiteral("Exames Complementares Solicitados"),
                 true);
    // The names are joined by " / ", so two exams "A" and "B" print as "A / B". An empty list
    // leaves the memo blank, but the caption still prints.
    QRMemoExames = &pedidos.Add<report::Memo>(QStringLiteral("QRMemoExames"), QRectF(0, 6, 190, 20),
                                             exames.join(QStringLiteral(" / ")));
    QRMemoExames->Font.pointSize = 9;
    // Within the 55-high child band, the notes box spans 6 to 38, the signature rule sits at 48,
    // and its caption and the registration date print at 49.
    auto& fim = pedidos.AddChild(QStringLiteral("QRChildObs"), 55);
    rotuloExClin(fim, QStringLiteral("QRLbObsTit"), {0, 0, 190, 5}, u("Observações"), true);
    fim.Add<report::Shape>(QStringLiteral("QRShapeObs"), QRectF(0, 6, 190, 32), report::Shape::Rectangle);
    fim.Add<report::Shape>(QStringLiteral("QRShapeMedico"), QRectF(110, 48, 80, 0.3), report::Shape::HorizontalLine);
    rotuloExClin(fim, QStringLiteral("QRLbMedico"), {110, 49, 80, 5}, QStringLiteral("Médico Examinador")).Alignment =
        Qt::AlignHCenter;
    QRLbDtaCad = &rotuloExClin(fim, QStringLiteral("QRLbDtaCad"), {0, 49, 60, 5}, campoAtendExClin(atend, "DtaCad"));

    // A second sheet names whose sheet it continues, and a list of exams that goes on there its caption.
    AdicionaContinuacao(*this, cab, u("Exame Clínico (continuação)"), d.Nome, QStringLiteral("RG."), d.NroRG);
    // When the exam list splits, its caption is printed again at the top of the next page.
    pedidos.RepeatHeadOnSplit = true;

    // Runs before each print. Each box index 0..4 is compared with Tag: Tag 3 marks the fourth
    // box, "Periódico", as "(X)". A Tag outside 0..4 leaves all five empty.
    BeforePrint = [this](report::Report&) {
        for (int i = 0; i < 5; ++i)
            QRLbMarca[i]->Caption = i == QRLbExamCli->Tag ? QStringLiteral("(X)") : QStringLiteral("(  )");
    };
}

}  // namespace reports

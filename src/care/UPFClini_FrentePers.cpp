/*
 * Builds the customised front of the clinical record as one full-page band plus a child band for
 * the physical exam, then marks the medical report's aptitude when printing. The constructor
 * stacks the header, family, personal and occupational blocks, the jobs and the notes, each placed
 * at the y the previous block returned, and reads the coordinating doctor once from the database.
 * PreencheLayout sets the four aptitude marks from the current attendance on each fill. The exam
 * band drops to height zero when the provider's record has no physical exam.
 */
#include "care/UPFClini_FrentePers.h"

#include <array>

#include "care/regras/BlocoAtendimento.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// The company's coordinating doctor: the name with its form of address, and the registration line.
std::pair<QString, QString> medicoCoordenador(common::Sessao& sessao) {
    // An inactive or empty client table, or a coordinator code of zero or less, yields two empty
    // strings, so both doctor labels print blank.
    const db::Table& clientes = sessao.Cadastros().TbClientes;
    if (!clientes.Active() || clientes.IsEmpty() || clientes[QStringLiteral("CodMedCoord")].AsInteger() <= 0)
        return {};
    const auto r = sessao.Banco().select(
        QStringLiteral("SELECT Tratamento, Nome, RCC, RCC2 FROM Usuarios WHERE CodUsuario = ?"),
        {clientes[QStringLiteral("CodMedCoord")].AsInteger()});
    if (r.rows.isEmpty())
        return {};
    const QVariantList& l = r.rows.first();
    const QString tratamento = l.at(0).toString(), nome = l.at(1).toString(), rcc2 = l.at(3).toString();
    // With RCC "12345" and RCC2 "678" the line reads "CRM Nº: 12345 - Médico do Trabalho - CRM Nº
    // 678"; an empty RCC2 stops after the first number.
    QString registro = u("CRM Nº: ") + l.at(2).toString();
    if (!rcc2.isEmpty())
        registro += u(" - Médico do Trabalho - CRM Nº ") + rcc2;
    // Without a form of address the bare name is used, so no leading space is printed.
    return {tratamento.isEmpty() ? nome : tratamento + QLatin1Char(' ') + nome, registro};
}

}  // namespace

TQRFrmFrente_Pers::TQRFrmFrente_Pers(common::Sessao& sessao, ModoFicha modo, const common::OpcoesRelatorio& o,
                                     FonteRegistroFicha registro)
    : PaginaFichaClinica(sessao, modo, o, std::move(registro)) {
    Title = u("Vesk - Ficha Clínica");
    db::Table& sys = sessao.ParametrosSistema();  // its pictures as stored now
    auto& pag = PaginaInteira(0);
    Cabecalho(pag, 18, false);

    // Each block returns the y where it ends, and the next starts a small gap below it.
    double y = BlocoFamiliar(pag, 46, false);
    y = BlocoPessoal(pag, y + 1);
    y = BlocoOcupacional(pag, y + 0.5);
    // The picture and the jobs share the same top; if the occupational block ends at y = 100, the
    // picture spans 100.5 to 116.5, the notes start at 117.5 and the band is 131 high.
    Figura(pag, QStringLiteral("QRImgUltEmpr"), {0, y + 0.5, 190, 16}, sys, QStringLiteral("UltEmpr"));
    Empregos(pag, y + 0.5);
    Notas(pag, y + 17.5, 9);
    pag.Height = y + 31;

    auto& ex = pag.AddChild(QStringLiteral("QRChildBandExFisico"), 63);
    ex.PushDown = true;  // an exam item's wording may take two lines
    QRChildBandExFisico = &ex;
    Figura(ex, QStringLiteral("QRImgExFisico"), {0, 0, 190, 38}, sys, QStringLiteral("ImgExFisico"));
    // Each column's title over its mark, side by side without touching.
    Texto(ex, QStringLiteral("QRLbNormal"), {75, 0, 8, 3.5}, QStringLiteral("Normal"), true, 6);
    // Each title box ends 0.5 before the next begins (75–83, 83.5–92.5, 171–180, 180.5–190), so
    // the four small titles never overlap.
    Texto(ex, QStringLiteral("QRLbAlterado"), {83.5, 0, 9, 3.5}, QStringLiteral("Alterado"), true, 6);
    Texto(ex, QStringLiteral("QRLbAusente"), {171, 0, 9, 3.5}, QStringLiteral("Ausente"), true, 6);
    Texto(ex, QStringLiteral("QRLbPresente"), {180.5, 0, 9.5, 3.5}, QStringLiteral("Presente"), true, 6);
    // The exam questions come from the ranges 1..10 and 21..30; the numeric arguments place their
    // rows and marks under the column titles above.
    Questoes(ex, QStringLiteral("Exam"), Faixa(1, 10), Faixa(21, 30), 3.5, 3.3, 74, 85, 77,
             false, true);
    SinaisVitais(ex, 37);
    auto& declara = Texto(ex, QStringLiteral("QRLbDeclara"), {0, 41.5, 190, 4},
                          u("Declaro que todas as informações prestadas são verídicas e que fui submetido (a) a "
                            "minucioso exame físico."));
    declara.Font.italic = true;
    Texto(ex, QStringLiteral("QRLbAssPaciente"), {0, 46, 40, 4}, u("Assinatura do paciente:"), true);
    ex.Add<report::Shape>(QStringLiteral("QRShapeAssPaciente"), QRectF(40, 49.5, 80, 0.3), report::Shape::HorizontalLine);
    Texto(ex, QStringLiteral("QRLbLaudo"), {0, 51, 60, 4}, u("LAUDO MÉDICO"), true);
    static constexpr std::array<const char*, 4> aptidoes{"Apto para função sem restrições", "Apto com restrições",
                                                         "Inapto", "Inapto por incapacidade temporária"};
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, so the four choices form a 2×2 grid; i = 3
        // lands at x 60, y 58.5.
        const double x = 60.0 * (i % 2), y = 55 + 3.5 * (i / 2);
        // Each mark starts empty; PreencheLayout writes its caption on every fill.
        QRLbApto[i] = &Texto(ex, QStringLiteral("QRLbApto%1").arg(i), {x, y, 6, 3.5}, {}, true);
        Texto(ex, QStringLiteral("QRLbAptoTit%1").arg(i), {x + 6, y, 54, 3.5}, u(aptidoes[std::size_t(i)]));
    }
    Texto(ex, QStringLiteral("QRLbMedCoordTit"), {122, 46, 68, 3.5}, u("MÉDICO COORDENADOR"), true);
    // The coordinator is read only here, so the labels keep the name and registration found when
    // the page was built.
    const auto [nome, crm] = medicoCoordenador(sessao);
    QRLbMedCoord = &Texto(ex, QStringLiteral("QRLbMedCoord"), {122, 49.5, 68, 3.5}, nome);
    QRLbCRMCoord = &Texto(ex, QStringLiteral("QRLbCRMCoord"), {122, 53, 68, 3.5}, crm);
    Texto(ex, QStringLiteral("QRLbMedExamTit"), {122, 56.5, 68, 3.5}, u("MÉDICO EXAMINADOR"), true);
    Texto(ex, QStringLiteral("QRLbCarimbo"), {122, 60, 68, 3.5}, QStringLiteral("Carimbo e Assinatura"));

    const db::Table& prestadora = sessao.TbPrestadoraP;
    // The same provider flag as the standard layout: "1" gives the exam band zero height, so it
    // prints nothing.
    if (prestadora.Active() && !prestadora.IsEmpty() &&
        prestadora[QStringLiteral("FClinicaExFisico")].AsString() == QLatin1String("1"))
        ex.Height = 0;
    Liga(pag);
}

// The aptitude of a released attendance ("0" .. "3"), marked under "LAUDO MÉDICO".
void TQRFrmFrente_Pers::PreencheLayout() {
    const db::Table& atend = Sessao().Atendimento().TbExameCli;
    // A box is marked only when answers are shown and the attendance has a certificate date;
    // otherwise apto stays empty and every box prints "(  )".
    const bool liberado = ComRespostas() && atend.Active() && !atend.IsEmpty() &&
                          !atend[QStringLiteral("DtaAtestado")].IsNull();
    const QString apto = liberado ? atend[QStringLiteral("Apto")].AsString() : QString();
    // Apto "2" marks the third box ("Inapto"); any value outside "0".."3" leaves all four boxes
    // open.
    for (int i = 0; i < 4; ++i)
        QRLbApto[i]->Caption = apto == QString::number(i) ? QStringLiteral("(X)") : QStringLiteral("(  )");
}

}  // namespace care

#include "care/UPFClini.h"

#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace care {


using common::u;

TQRListFormFClinica::TQRListFormFClinica(common::Sessao& sessao, ModoFicha modo, const common::OpcoesRelatorio& o,
                                         FonteRegistroFicha registro)
    : PaginaFichaClinica(sessao, modo, o, std::move(registro)) {
    Title = u("Vesk - Ficha Clínica");
    db::Table& sys = sessao.ParametrosSistema();  // its pictures as stored now
    auto& pag = PaginaInteira(0);
    Cabecalho(pag, 18, true);

    double y = BlocoFamiliar(pag, 46, true);
    y = BlocoPessoal(pag, y + 1);
    y = BlocoOcupacional(pag, y + 0.5);
    Figura(pag, QStringLiteral("QRImgUltEmpr"), {0, y + 0.5, 190, 17}, sys, QStringLiteral("UltEmpr"));
    Empregos(pag, y + 0.5);
    Notas(pag, y + 18.5, 9);
    pag.Height = y + 32;

    // The physical exam: what was found altered or present.
    auto& ex = pag.AddChild(QStringLiteral("QRChildBandExFisico"), 64);
    ex.PushDown = true;  // an exam item's wording may take two lines
    QRChildBandExFisico = &ex;
    Figura(ex, QStringLiteral("QRImgExFisico"), {0, 0, 190, 47}, sys, QStringLiteral("ImgExFisico"));
    SinaisVitais(ex, 1);
    Texto(ex, QStringLiteral("QRLbAlterado"), {82, 6, 12, 3.5}, QStringLiteral("Alterado"), true);
    Texto(ex, QStringLiteral("QRLbPresente"), {178, 6, 12, 3.5}, QStringLiteral("Presente"), true);
    Questoes(ex, QStringLiteral("Exam"), Faixa(1, 9), Faixa(21, 29), 10, 4, 80, 84, -1, false, true);
    Texto(ex, QStringLiteral("QRLbDeclara"), {0, 47.5, 190, 4}, u("Assino como prova de ter declarado a verdade"), true);
    ex.Add<report::Shape>(QStringLiteral("QRShapeAssCandidato"), QRectF(100, 59, 90, 0.3),
                          report::Shape::HorizontalLine);
    Texto(ex, QStringLiteral("QRLbAssCandidato"), {100, 60, 90, 4}, u("Assinatura do Candidato"))
        .Alignment = Qt::AlignHCenter;

    // A provider whose record has no physical exam: the signatures and the doctor's notes instead.
    auto& ass = ex.AddChild(QStringLiteral("QRChildBandAssinatura"), 60);
    QRChildBandAssinatura = &ass;
    Texto(ass, QStringLiteral("QRLbAssDeclara"), {0, 2, 190, 4}, u("Assino como prova de ter declarado a verdade"),
          true);
    Texto(ass, QStringLiteral("QRLbAssLocalLinha"), {0, 12, 60, 4}, QStringLiteral("______________________________"));
    Texto(ass, QStringLiteral("QRLbAssLocal"), {0, 16, 60, 4}, QStringLiteral("Local")).Alignment = Qt::AlignHCenter;
    Texto(ass, QStringLiteral("QRLbAssDataLinha"), {65, 12, 40, 4}, QStringLiteral("____/____/____"));
    Texto(ass, QStringLiteral("QRLbAssData"), {65, 16, 40, 4}, QStringLiteral("Data")).Alignment = Qt::AlignHCenter;
    ass.Add<report::Shape>(QStringLiteral("QRShapeAssinatura"), QRectF(110, 15, 80, 0.3), report::Shape::HorizontalLine);
    Texto(ass, QStringLiteral("QRLbAssinatura"), {110, 16, 80, 4}, u("Assinatura do Candidato"))
        .Alignment = Qt::AlignHCenter;
    Texto(ass, QStringLiteral("QRLbObsMedicaTit"), {0, 24, 190, 4}, u("Observação médica"), true);
    // The doctor's notes print whole: the band grows with them.
    QRRichObsMedica = &ass.Add<report::RichText>(QStringLiteral("QRRichObsMedica"), QRectF(0, 28, 190, 30));
    QRRichObsMedica->Font.pointSize = 8;

    const db::Table& prestadora = sessao.TbPrestadoraP;
    const bool semExame = prestadora.Active() && !prestadora.IsEmpty() &&
                          prestadora[QStringLiteral("FClinicaExFisico")].AsString() == QLatin1String("1");
    // One of the two prints: the other keeps no room (a band without height prints nothing, its chain goes on).
    (semExame ? ex : ass).Height = 0;
    Liga(pag);
}

void TQRListFormFClinica::PreencheLayout() {
    // The "sem Anamnese" choice leaves the doctor's notes out too.
    QRRichObsMedica->Lines = ComRespostas() ? Registro.ObsMedica : QString();
}

}  // namespace care

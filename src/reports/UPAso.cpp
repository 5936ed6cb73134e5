/*
 * Lays out the standard occupational health certificate on the certificate group that FormASO
 * provides, then fills it once per certificate. The constructor sets what stays fixed for the
 * whole run: logo, coordinator, company, examiner and letterhead. It then chains the footer bands:
 * exams, then risks as the exams' child, then signatures as the risks' child. Before each group
 * header prints, QRGroupFuncionarioBeforePrint calls InicioCertificado, takes Atual() and rewrites
 * every per-certificate field, so nothing from the previous employee carries over.
 */
#include "reports/UPAso.h"

#include <QImage>

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace reports {

using common::u;

namespace {
// Kept in the order of the five marks: position i pairs with MarcaTipoExame(Dados.Indice, i).
const char* const tiposAsoPadrao[] = {"Admissional", "Demissional", "Mudança de Função", "Periódico",
                                      "Retorno ao Trabalho"};
QString marcaAsoPadrao(bool marcado) { return marcado ? QStringLiteral("(X)") : QStringLiteral("(  )"); }
}  // namespace

TQRListFormAso::TQRListFormAso(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : FormASO(sessao, opcoes, false) {
    auto& g = GrupoCertificado(86);
    auto& logo = g.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 45, 20));
    logo.Image = QImage::fromData(Dados.Logo2);
    Texto(g, QStringLiteral("QRLbPrograma"), {50, 1, 140, 5}, u("Programa de Controle Médico de Saúde Vovezedezir"))
        .Alignment = Qt::AlignHCenter;
    Texto(g, QStringLiteral("QRLbTitulo"), {50, 8, 140, 8}, u("ATESTADO DE SAÚDE VOVEZEDEZIR"), true, 14)
        .Alignment = Qt::AlignHCenter;
    QRLbMedCoord = &Texto(g, QStringLiteral("QRLbMedCoord"), {0, 23, 190, 5}, QString(), false, 8);
    // Without a found coordinator, the line stays empty.
    if (Dados.Coordenador.Achado)
        QRLbMedCoord->Caption = CoordenadorASO(Dados.Coordenador.Tratamento, Dados.Coordenador.Nome,
                                               Dados.Coordenador.RCC, Dados.Coordenador.RCC2);
    // A zero-width label whose Tag carries Dados.Indice.
    QRLbTipoExVovezedezir = &Texto(g, QStringLiteral("QRLbTipoExVovezedezir"), {0, 30, 0, 5}, QString());
    QRLbTipoExVovezedezir->Tag = Dados.Indice;
    // Pairs sit 38 apart, each a 7-wide mark and a 31-wide name. x runs 0, 38, 76, 114, 152, and
    // the last pair ends at 190, the width of the full-line controls.
    for (int i = 0; i < 5; ++i) {
        const double x = i * 38.0;
        QRLbMarca[i] = &Texto(g, QStringLiteral("QRLbMarca%1").arg(i + 1), {x, 31, 7, 5}, marcaAsoPadrao(false));
        Texto(g, QStringLiteral("QRLbTipo%1").arg(i + 1), {x + 7, 31, 31, 5}, u(tiposAsoPadrao[i]));
    }
    auto& atesto = Quadro(g, QStringLiteral("QRLbAtesto"), {0, 40, 190, 10});
    atesto.Lines = u("Atesto para fins do disposto nos sub-itens 7.4.4. e 7.4.4.3, em regime CLT da NR7, Portaria nº 8, "
                     "do MTB de 13/05/96, ");
    Texto(g, QStringLiteral("QRLbQueSr"), {0, 52, 22, 5}, u("que o Sr.(a)"));
    QRLbNome = &Texto(g, QStringLiteral("QRLbNome"), {22, 52, 100, 5}, QString(), true);
    Texto(g, QStringLiteral("QRLbPortador"), {123, 52, 20, 5}, u("portador(a)"));
    Texto(g, QStringLiteral("QRLbRGTit"), {143, 52, 8, 5}, QStringLiteral("RG."));
    Texto(g, QStringLiteral("QRLbNro"), {151, 52, 6, 5}, u("nº"));
    QRLbRG = &Texto(g, QStringLiteral("QRLbRG"), {157, 52, 33, 5}, QString(), true);
    Texto(g, QStringLiteral("QRLbExaminado"), {0, 60, 80, 5}, u(", foi clinicamente examinado, sendo considerado"));
    QRLbApto = &Texto(g, QStringLiteral("QRLbApto"), {81, 60, 7, 5}, marcaAsoPadrao(false));
    Texto(g, QStringLiteral("QRLbAptoTit"), {88, 60, 10, 5}, QStringLiteral("apto"));
    QRLbInapto = &Texto(g, QStringLiteral("QRLbInapto"), {99, 60, 7, 5}, marcaAsoPadrao(false));
    Texto(g, QStringLiteral("QRLbInaptoTit"), {106, 60, 14, 5}, QStringLiteral("inapto,"));
    Texto(g, QStringLiteral("QRLbParaFuncao"), {0, 68, 40, 5}, u("para exercer a função de"));
    QRLbFuncao = &Texto(g, QStringLiteral("QRLbFuncao"), {40, 68, 150, 5}, QString(), true);
    Texto(g, QStringLiteral("QRLbNaEmpresa"), {0, 76, 20, 5}, QStringLiteral("na empresa"));
    // The company name is fixed for the run and set here, unlike the per-employee fields.
    QRLbEmpresa = &Texto(g, QStringLiteral("QRLbEmpresa"), {20, 76, 170, 5}, Dados.Empresa, true);
    g.BeforePrint = [this](report::Band&, bool&) { QRGroupFuncionarioBeforePrint(); };

    MarcaFolha(g, {150, 17, 40, 4});

    // The lower half in three bands, so the exams and the risks each grow and push what follows down; they
    // fill the first sheet and go on to a second one, while the signatures, kept whole, always come last.
    auto& exames = AddGroupFooter(g, QStringLiteral("QRBandRodape"), 28);
    // AllowSplit lets a long exam list break across sheets; PushDown moves the chained child bands
    // down as the memo grows.
    exames.AllowSplit = exames.PushDown = true;
    QRLbExCompl = &Texto(exames, QStringLiteral("QRLbExCompl"), {0, 0, 190, 5}, QStringLiteral("Exames Complementares"), true);
    QRLbExCompl->Tag = Dados.SoCabecalho ? 1 : 0;
    QRMemoExCompl = &Quadro(exames, QStringLiteral("QRMemoExCompl"), {0, 6, 190, 20});
    QRMemoExCompl->AutoStretch = true;
    auto& riscos = exames.AddChild(QStringLiteral("QRChildRiscos"), 40);
    riscos.AllowSplit = riscos.PushDown = true;
    Texto(riscos, QStringLiteral("QRLbRiscosTit"), {0, 0, 190, 5}, QStringLiteral("Riscos Ocupacionais Existentes"), true);
    QRMemoRiscos = &Quadro(riscos, QStringLiteral("QRMemoRiscos"), {0, 6, 190, 30});
    QRMemoRiscos->AutoStretch = true;
    auto& r = riscos.AddChild(QStringLiteral("QRChildAssinaturas"), 60);
    r.PushDown = true;  // a long observation moves the letterhead down
    Texto(r, QStringLiteral("QRLbRecebi"), {0, 0, 70, 5}, QStringLiteral("Recebi a segunda via deste atestado:"));
    Texto(r, QStringLiteral("QRLbAssTrab"), {0, 8, 30, 5}, QStringLiteral("Ass. Trabalhador:"));
    r.Add<report::Shape>(QStringLiteral("QRShapeAssTrab"), QRectF(30, 12, 70, 0.3), report::Shape::HorizontalLine);
    QRLbDtaAtestado = &Texto(r, QStringLiteral("QRLbDtaAtestado"), {120, 0, 70, 5}, QStringLiteral("____/____/_______"));
    QRLbDtaAtestado->Alignment = Qt::AlignHCenter;
    Texto(r, QStringLiteral("QRLbObsTit"), {0, 18, 40, 5}, u("O b s e r v a ç ã o"), true);
    QRMemoObs = &Quadro(r, QStringLiteral("QRMemoObs"), {0, 24, 110, 20});
    QRMemoObs->AutoStretch = true;
    QRImgAssinatura = &r.Add<report::Picture>(QStringLiteral("QRImgAssinatura"), QRectF(120, 18, 70, 14));
    r.Add<report::Shape>(QStringLiteral("QRShapeAssMedico"), QRectF(120, 33, 70, 0.3), report::Shape::HorizontalLine);
    QRLbMedExam = &Texto(r, QStringLiteral("QRLbMedExam"), {120, 34, 70, 4}, u("MÉDICO(A) EXAMINADOR(A)"), false, 8);
    QRLbCRMExam = &Texto(r, QStringLiteral("QRLbCRMExam"), {120, 38, 70, 4}, QStringLiteral("(Assinatura e carimbo)"),
                         false, 8);
    for (report::Label* l : {QRLbMedExam, QRLbCRMExam})
        l->Alignment = Qt::AlignHCenter;
    // Name, CRM and signature appear only in attendance mode with a found examiner. Otherwise the
    // placeholder captions and an empty picture print.
    if (Dados.Modo == common::ModoASO::Atendimento && Dados.Examinador.Achado) {
        QRLbMedExam->Caption = Dados.Examinador.Nome;
        QRLbCRMExam->Caption = QStringLiteral("CRM: ") + Dados.Examinador.RCC;
        QRImgAssinatura->Image = QImage::fromData(Dados.Examinador.Assinatura);
    }
    auto& endereco = Texto(r, QStringLiteral("QRLbEndereco"), {0, 50, 190, 4}, Dados.Timbrado.Endereco, false, 7);
    auto& contato = Texto(r, QStringLiteral("QRLbContato"), {0, 54, 190, 4}, Dados.Timbrado.Contato, false, 7);
    for (report::Label* l : {&endereco, &contato})
        l->Alignment = Qt::AlignHCenter;
}

// InicioCertificado runs before Atual() so the fields come from this certificate. Every varying
// field is reset first, because the same controls print every certificate.
void TQRListFormAso::QRGroupFuncionarioBeforePrint() {
    InicioCertificado();
    const CertificadoASO& c = Atual();
    QRLbNome->Caption = c.Nome;
    QRLbRG->Caption = c.NroRG;
    QRLbFuncao->Caption = c.Funcao;
    QRLbApto->Caption = QRLbInapto->Caption = marcaAsoPadrao(false);
    QRMemoObs->Lines.clear();
    QRMemoRiscos->Lines = TextoRiscosASO(c.Agentes).join(QLatin1Char('\n'));
    QRMemoExCompl->Lines.clear();
    switch (Dados.Modo) {
    case common::ModoASO::Atendimento:
        // An attendance without a certificate date prints today's date and leaves the verdict and
        // observation blank. With a date, it prints that date, marks apto or inapto by c.Inapto,
        // and shows c.ObsASO.
        if (!c.DtaAtestado.isValid()) {
            QRLbDtaAtestado->Caption = clock().today().toString(QStringLiteral("dd/MM/yyyy"));
        } else {
            QRLbDtaAtestado->Caption = c.DtaAtestado.toString(QStringLiteral("dd/MM/yyyy"));
            (c.Inapto ? QRLbInapto : QRLbApto)->Caption = marcaAsoPadrao(true);
            QRMemoObs->Lines = c.ObsASO;
        }
        QRMemoExCompl->Lines = TextoExamesAtendimentoASO(c.Exames);
        break;
    // A convocation lists the called exams; any other mode lists the planned exams for
    // Dados.Indice.
    case common::ModoASO::Convocacao: QRMemoExCompl->Lines = TextoExamesConvocacaoASO(c.Exames); break;
    default: QRMemoExCompl->Lines = TextoExamesPlanejadosASO(c.Planejados, Dados.Indice); break;
    }
    // A box is marked where MarcaTipoExame returns "X" for the run's index and position i.
    for (int i = 0; i < 5; ++i)
        QRLbMarca[i]->Caption = marcaAsoPadrao(common::MarcaTipoExame(Dados.Indice, i) == QLatin1String("X"));
}

}  // namespace reports

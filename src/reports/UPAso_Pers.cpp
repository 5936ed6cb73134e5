/*
 * Lays out the personalized certificate on FormASO's certificate group and fills it once per
 * certificate. The group header carries the provider letterhead, six exam-type marks, the company,
 * the employee's identity and age, and the risks. The footer holds an exam table with one label
 * row per line, sized at construction for the longest list in the run. Its child band carries the
 * conclusion and signatures. Before each header prints, QRGroupFuncionarioBeforePrint resets the
 * fields, builds the exam lines for the mode and computes the age. It then enables only the rows
 * this certificate uses and resizes the footer to match.
 */
#include "reports/UPAso_Pers.h"

#include <QImage>

#include <algorithm>

#include "common/DateHelpers.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace reports {

using common::u;

namespace {

QString marcaAsoPers(bool marcado) { return marcado ? QStringLiteral("( X )") : QStringLiteral("(   )"); }

// The employee's age at `data`; none without a birth date (or with one after the date).
common::Idade idadeAsoPers(const QDate& nascimento, const QDate& data) {
    // A missing birth date, or one after `data`, returns a default Idade instead of computing an
    // age.
    if (!nascimento.isValid() || nascimento > data)
        return {};
    return common::CalculaIdade(nascimento, data);
}

// Table rows start 11 into the footer, each 4.5 high. With LinhasASO at 13, the last row ends at
// 11 + 13 × 4.5 = 69.5, inside the footer's base height of 72.
constexpr double kTopoLinhasAsoPers = 11, kLinhaAsoPers = 4.5, kRodapeAsoPers = 72;

// Rows the exam table needs in this run: its 13, or the longest list of a certificate (every exam gets a row).
int linhasTabelaAsoPers(const std::vector<CertificadoASO>& certificados) {
    // Labels are created only once, so the table must hold the longest list of any certificate.
    // For lists of 10, 16 and 9 it returns 16, and it never returns fewer than LinhasASO.
    size_t linhas = LinhasASO;
    for (const CertificadoASO& c : certificados)
        linhas = std::max({linhas, c.Exames.size(), c.Planejados.size()});
    return static_cast<int>(linhas);
}

}  // namespace

TFrmPAso_Pers::TFrmPAso_Pers(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : FormASO(sessao, opcoes, true) {
    auto& g = GrupoCertificado(104);
    auto& logo = g.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 18));
    logo.Image = QImage::fromData(Dados.Logo);
    Texto(g, QStringLiteral("QRLbNomePrestadora"), {45, 0, 145, 8}, Dados.Timbrado.Nome, true, 14);
    Texto(g, QStringLiteral("QRLbEndereco"), {45, 9, 145, 4}, Dados.Timbrado.Endereco, false, 7);
    Texto(g, QStringLiteral("QRLbContato"), {45, 13, 145, 4}, Dados.Timbrado.Contato, false, 7);
    Texto(g, QStringLiteral("QRLbTitulo"), {0, 20, 190, 7}, u("ATESTADO DE SAÚDE VOVEZEDEZIR"), true, 13).Alignment =
        Qt::AlignHCenter;
    QRLbTipoExVovezedezir = &Texto(g, QStringLiteral("QRLbTipoExVovezedezir"), {0, 28, 0, 5}, QString());
    QRLbTipoExVovezedezir->Tag = Dados.Indice;
    // Six pairs sit 31.6 apart, each an 8-wide mark and a 23.6-wide name from NomeTipoExameASO,
    // spanning 6 × 31.6 = 189.6. The sixth mark is set separately in
    // QRGroupFuncionarioBeforePrint.
    for (int i = 0; i < 6; ++i) {
        const double x = i * 31.6;
        QRLbMarca[i] = &Texto(g, QStringLiteral("QRLbMarca%1").arg(i + 1), {x, 29, 8, 5}, marcaAsoPers(false), false, 8);
        Texto(g, QStringLiteral("QRLbTipo%1").arg(i + 1), {x + 8, 29, 23.6, 5}, NomeTipoExameASO(i), false, 8);
    }
    Texto(g, QStringLiteral("QRLbEmpresaTit"), {0, 37, 20, 5}, QStringLiteral("EMPRESA:"), true);
    // The company and its address are fixed for the run.
    Texto(g, QStringLiteral("QRLbEmpresa"), {20, 37, 170, 5}, Dados.Empresa);
    Texto(g, QStringLiteral("QRLbEnderecoTit"), {0, 43, 22, 5}, u("ENDEREÇO:"), true);
    Texto(g, QStringLiteral("QRLbEndEmpresa"), {22, 43, 168, 5}, Dados.EnderecoEmpresa);
    Texto(g, QStringLiteral("QRLbAtesto"), {0, 50, 35, 5}, QStringLiteral("Atesto que o(a) Sr(a)."));
    QRLbNome = &Texto(g, QStringLiteral("QRLbNome"), {35, 50, 155, 5}, QString(), true);
    Texto(g, QStringLiteral("QRLbPortador"), {0, 56, 35, 5}, u("Portador(a) do RG nº"));
    QRLbRG = &Texto(g, QStringLiteral("QRLbRG"), {35, 56, 60, 5}, QString(), true);
    Texto(g, QStringLiteral("QRLbIdadeTit"), {100, 56, 12, 5}, QStringLiteral("Idade:"));
    QRLbIdade = &Texto(g, QStringLiteral("QRLbIdade"), {112, 56, 30, 5}, QString(), true);
    auto& lei = Quadro(g, QStringLiteral("QRLbLei"), {0, 63, 190, 10});
    lei.Lines = u("Em cumprimento à Lei estadual 610/50 e/ou 6514/77 - artigo 168 § 1º e 3º e Portarias Nºs 3214/78, "
                  "3164/82, 12/83, 24/94 e 8/96 NR 7 do Ministério do Trabalho para fins de exame:");
    Texto(g, QStringLiteral("QRLbExposto"), {0, 75, 190, 5},
          u("Foi clinicamente examinado(a), estando exposto(a) aos riscos ocupacionais:"));
    QRMemoRiscos = &Quadro(g, QStringLiteral("QRMemoRiscos"), {0, 81, 190, 20});
    QRMemoRiscos->AutoStretch = true;
    g.PushDown = true;  // a long risk list keeps the space drawn under it
    MarcaFolha(g, {150, 22, 40, 4});
    g.BeforePrint = [this](report::Band&, bool&) { QRGroupFuncionarioBeforePrint(); };

    // The lower half in two bands, each kept whole: the exam table, then the conclusion (function, verdict,
    // CID-10, doctors, observation and the receipt). A long description, CID-10 line or observation moves what
    // lies below it down; a conclusion that no longer fits goes on to a second sheet.
    auto& r = AddGroupFooter(g, QStringLiteral("QRBandRodape"), kRodapeAsoPers);
    r.PushDown = true;
    // Kept so each certificate can resize the footer to its own row count.
    QRBandRodape = &r;
    QRLbExCompl = &Texto(r, QStringLiteral("QRLbExCompl"), {0, 0, 190, 5},
                         u("Sendo submetido(a) aos seguintes exames complementares:"));
    QRLbExCompl->Tag = Dados.SoCabecalho ? 1 : 0;
    // Light grey background for the four column titles.
    const QColor cinza(0xD3, 0xD3, 0xD3);
    const struct {
        const char* nome;
        const char* titulo;
        double x, largura;
    } colunas[] = {{"QRLbDtaTit", "Data Realizada", 0, 25},
                   {"QRLbDscTit", "Procedimentos Realizados", 25, 95},
                   {"QRLbPerTit", "Periodicidade", 120, 35},
                   {"QRLbValTit", "Validade", 155, 35}};
    for (const auto& c : colunas) {
        auto& t = Texto(r, QString::fromLatin1(c.nome), {c.x, 6, c.largura, 5}, u(c.titulo), true, 8);
        t.Background = cinza;
        t.Alignment = Qt::AlignHCenter;
    }
    // A 14th exam and on take rows of their own below the 13: the conclusion moves down, to the next sheet when
    // it no longer fits.
    for (int i = 0; i < linhasTabelaAsoPers(Dados.Certificados); ++i) {
        // Row i starts at 11 + 4.5i, so the 14th row (i = 13) starts at 69.5. Label names are
        // numbered from 1.
        const double y = kTopoLinhasAsoPers + i * kLinhaAsoPers;
        const QString n = QString::number(i + 1);
        QRLbDtaExCompl.push_back(
            &Texto(r, QStringLiteral("QRLbDta%1ExCompl").arg(n), {0, y, 25, kLinhaAsoPers}, QString(), false, 8));
        QRLbDscExCompl.push_back(
            &Texto(r, QStringLiteral("QRLbDsc%1ExCompl").arg(n), {25, y, 95, kLinhaAsoPers}, QString(), false, 8));
        // Only the description may grow or shrink to fit; the other cells stay one row high.
        QRLbDscExCompl.back()->AutoStretch = QRLbDscExCompl.back()->ShrinkBeforeWrap = true;
        QRLbPerExCompl.push_back(
            &Texto(r, QStringLiteral("QRLbPer%1ExCompl").arg(n), {120, y, 35, kLinhaAsoPers}, QString(), false, 8));
        QRLbValExCompl.push_back(
            &Texto(r, QStringLiteral("QRLbVal%1ExCompl").arg(n), {155, y, 35, kLinhaAsoPers}, QString(), false, 8));
    }

    auto& c = r.AddChild(QStringLiteral("QRChildConclusao"), 74);
    // PushDown lets a taller CID-10 line or observation move the lines below it down.
    c.PushDown = true;
    Texto(c, QStringLiteral("QRLbParaFuncao"), {0, 0, 40, 5}, u("Para exercer a função de:"));
    QRLbFuncao = &Texto(c, QStringLiteral("QRLbFuncao"), {40, 0, 150, 5}, QString(), true);
    Texto(c, QStringLiteral("QRLbConsiderado"), {0, 7, 35, 5}, QStringLiteral("Sendo considerado(a):"));
    QRLbApto = &Texto(c, QStringLiteral("QRLbApto"), {36, 7, 8, 5}, marcaAsoPers(false));
    Texto(c, QStringLiteral("QRLbAptoTit"), {44, 7, 20, 5}, QStringLiteral("APTO(A)"), true);
    QRLbInapto = &Texto(c, QStringLiteral("QRLbInapto"), {65, 7, 8, 5}, marcaAsoPers(false));
    Texto(c, QStringLiteral("QRLbInaptoTit"), {73, 7, 22, 5}, QStringLiteral("INAPTO(A)"), true);
    Texto(c, QStringLiteral("QRLbCIDTit"), {100, 7, 15, 5}, QStringLiteral("CID-10:"), true);
    // The underscores are a blank to fill in by hand. Each certificate resets them before its CID
    // list may replace them.
    QRLbCID = &Texto(c, QStringLiteral("QRLbCID"), {115, 7, 75, 5}, QStringLiteral("_________"));
    QRLbCID->AutoStretch = QRLbCID->ShrinkBeforeWrap = true;
    Texto(c, QStringLiteral("QRLbCidade"), {0, 15, 50, 5}, Dados.CidadePrestadora);
    Texto(c, QStringLiteral("QRLbDataTit"), {50, 15, 12, 5}, QStringLiteral("DATA:"), true);
    QRLbDtaAtestado =
        &Texto(c, QStringLiteral("QRLbDtaAtestado"), {62, 15, 40, 5}, QStringLiteral("____/____/_______"));
    QRImgAssinatura = &c.Add<report::Picture>(QStringLiteral("QRImgAssinatura"), QRectF(110, 14, 80, 12));
    c.Add<report::Shape>(QStringLiteral("QRShapeAssMedico"), QRectF(110, 27, 80, 0.3), report::Shape::HorizontalLine);
    QRLbMedExam = &Texto(c, QStringLiteral("QRLbMedExam"), {110, 28, 80, 4}, u("MÉDICO(A) EXAMINADOR(A)"), false, 8);
    QRLbCRMExam = &Texto(c, QStringLiteral("QRLbCRMExam"), {110, 32, 80, 4}, QStringLiteral("(Assinatura e carimbo)"),
                         false, 8);
    for (report::Label* l : {QRLbMedExam, QRLbCRMExam})
        l->Alignment = Qt::AlignHCenter;
    // Name, CRM and signature appear only in attendance mode with a found examiner; otherwise the
    // placeholders print.
    if (Dados.Modo == common::ModoASO::Atendimento && Dados.Examinador.Achado) {
        QRLbMedExam->Caption = Dados.Examinador.Nome;
        QRLbCRMExam->Caption = QStringLiteral("CRM: ") + Dados.Examinador.RCC;
        QRImgAssinatura->Image = QImage::fromData(Dados.Examinador.Assinatura);
    }
    // The default coordinator text stays unless a coordinator was found.
    QRLbMedCoord = &Texto(c, QStringLiteral("QRLbMedCoord"), {0, 38, 190, 4}, u(CoordenadorASOPadrao), false, 8);
    if (Dados.Coordenador.Achado)
        QRLbMedCoord->Caption = CoordenadorASOPersonalizado(Dados.Coordenador.Nome, Dados.Coordenador.RCC);
    Texto(c, QStringLiteral("QRLbObsTit"), {0, 44, 25, 5}, u("OBSERVAÇÃO:"), true);
    QRMemoObs = &Quadro(c, QStringLiteral("QRMemoObs"), {25, 44, 165, 10});
    QRMemoObs->AutoStretch = true;
    c.Add<report::Shape>(QStringLiteral("QRShapeRecebi"), QRectF(0, 63, 90, 0.3), report::Shape::HorizontalLine);
    Texto(c, QStringLiteral("QRLbRecebi"), {0, 64, 90, 4}, u("RECEBI A 2º VIA - FUNCIONÁRIO(A)"), false, 8);
    Texto(c, QStringLiteral("QRLbArquivar"), {0, 69, 190, 4},
          u("Este documento deve ser arquivado no Departamento Médico da Empresa ou do serviço contratado, na ficha do "
            "funcionário."),
          false, 7);
}

// InicioCertificado comes before Atual(), and every varying field is reset because the same
// controls print each certificate. The age is measured on today's date unless an attendance has a
// certificate date. It is computed after the switch because the planned lines need the age in
// years.
void TFrmPAso_Pers::QRGroupFuncionarioBeforePrint() {
    InicioCertificado();
    const CertificadoASO& c = Atual();
    QRLbNome->Caption = c.Nome;
    QRLbRG->Caption = c.NroRG;
    QRLbFuncao->Caption = c.Funcao;
    QRLbApto->Caption = QRLbInapto->Caption = marcaAsoPers(false);
    QRMemoObs->Lines.clear();
    QRMemoRiscos->Lines = TextoRiscosASO(c.Agentes).join(QLatin1Char('\n'));
    QRLbCID->Caption = QStringLiteral("_________");
    QDate dataIdade = clock().today();
    std::vector<LinhaExameASO> linhas;
    switch (Dados.Modo) {
    case common::ModoASO::Atendimento:
        // Several CIDs share one line, joined by " / ".
        if (!c.CIDs.isEmpty())
            QRLbCID->Caption = c.CIDs.join(QStringLiteral(" / "));
        QRLbDtaAtestado->Caption = QStringLiteral("____/____/_______");
        if (c.DtaAtestado.isValid()) {
            dataIdade = c.DtaAtestado;
            QRLbDtaAtestado->Caption = c.DtaAtestado.toString(QStringLiteral("dd/MM/yyyy"));
            (c.Inapto ? QRLbInapto : QRLbApto)->Caption = marcaAsoPers(true);
            QRMemoObs->Lines = c.ObsASO;
        }
        linhas = LinhasExamesAtendimento(c.Exames, Dados.Indice);
        break;
    case common::ModoASO::Convocacao: linhas = LinhasExamesConvocacao(c.Exames, Dados.Indice); break;
    // Other modes leave the lines empty here; employee and company modes fill them below, once the
    // age is known.
    default: break;
    }
    const common::Idade idade = idadeAsoPers(c.DtaNasc, dataIdade);
    QRLbIdade->Caption = TextoIdadeASO(idade.anos, idade.meses);
    if (Dados.Modo == common::ModoASO::Funcionario || Dados.Modo == common::ModoASO::Empresa)
        linhas = LinhasExamesPlanejados(c.Planejados, Dados.Indice, idade.anos);
    // The table as long as this certificate's list, never shorter than its 13 rows.
    const size_t usadas = std::max(linhas.size(), static_cast<size_t>(LinhasASO));
    // Every created row is visited. Rows past usadas are disabled. Rows within usadas but past
    // this certificate's list stay enabled and blank, so a short list still shows the full empty
    // table.
    for (size_t i = 0; i < QRLbDscExCompl.size(); ++i) {
        const LinhaExameASO l = i < linhas.size() ? linhas[i] : LinhaExameASO();
        for (report::Label* celula : {QRLbDtaExCompl[i], QRLbDscExCompl[i], QRLbPerExCompl[i], QRLbValExCompl[i]})
            celula->Enabled = i < usadas;
        QRLbDtaExCompl[i]->Caption = l.Data;
        QRLbDscExCompl[i]->Caption = l.Descricao;
        QRLbPerExCompl[i]->Caption = l.Periodicidade;
        QRLbValExCompl[i]->Caption = l.Validade;
    }
    // usadas is never below LinhasASO, so the unsigned difference cannot wrap. With LinhasASO at
    // 13 and 15 lines, the footer grows by 2 × 4.5 = 9, from 72 to 81.
    QRBandRodape->Height = kRodapeAsoPers + static_cast<double>(usadas - LinhasASO) * kLinhaAsoPers;
    // The first five marks come from MarcaTipoExame for positions 0 to 4.
    for (int i = 0; i < 5; ++i)
        QRLbMarca[i]->Caption = marcaAsoPers(common::MarcaTipoExame(Dados.Indice, i) == QLatin1String("X"));
    // "Avaliação Médica" is marked for an attendance of that type only; the convocation's blank form marks none.
    QRLbMarca[5]->Caption = marcaAsoPers(Dados.Modo == common::ModoASO::Atendimento && Dados.Indice == 5);
}

}  // namespace reports

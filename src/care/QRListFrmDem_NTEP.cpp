/*
 * Builds the NTEP statement: a query of CID-10 ranges for the activity's class, printed under a
 * header with logo, title and date, and a title band with the CNAE and SAT. The activity from
 * AtividadeParaNTEP sets the query's parameter. It also decides whether the company block prints,
 * which moves the CNAE rows through topoCNAE. The group on CAP prints each chapter's description
 * once, the detail band prints one range per row, and the summary closes with the provider's name
 * and the letterhead footer.
 */
#include "care/QRListFrmDem_NTEP.h"

#include <QImage>

#include "care/AtividadeNTEP.h"
#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// Page width; the centred titles take it minus 84, leaving the left 40 for the logo and the right
// 40 for the date.
constexpr double kLarguraNTEP = 190;

// The logo of the current company's provider, else of the first provider.
QImage logoDemonstrativoNTEP(common::Sessao& sessao) {
    // The current provider's logo is used while its table is open and not empty. Otherwise a local
    // query reads the first provider by code; with no provider the image is empty.
    db::Table& atual = sessao.TbPrestadoraP;
    if (atual.Active() && !atual.IsEmpty())
        return QImage::fromData(atual[QStringLiteral("Logo2")].AsBytes());
    db::Query primeira(&sessao.DBConecDBVesk);
    primeira.SQL = {QStringLiteral("SELECT Logo2 FROM Prestado ORDER BY CodPrestadora")};
    primeira.Open();
    return primeira.IsEmpty() ? QImage() : QImage::fromData(primeira[QStringLiteral("Logo2")].AsBytes());
}

// Every caller passes size and weight. The returned label lets callers keep pointers to the ones
// they fill or stretch.
report::Label& rotuloNTEP(report::Band& banda, const char* nome, QRectF caixa, const QString& texto, double pontos,
                          bool negrito, Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto& l = banda.AddLabel(QString::fromLatin1(nome), caixa, texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    l.Alignment = alinhamento;
    return l;
}

}  // namespace

TQRListFrmDem_NTEP::TQRListFrmDem_NTEP(common::Sessao& sessao)
    : common::FormRelatorio(sessao), QryCIDCNAE(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Demonstrativo NTEP");
    const AtividadeNTEP atividade = AtividadeParaNTEP(sessao);
    // The class is bound as it is stored, never read back from a printed text.
    QryCIDCNAE.Name = QStringLiteral("QryCIDCNAE");
    // The statement is opened in the constructor with the activity's class as CNAE, so the
    // report's data set is ready before printing.
    QryCIDCNAE.SQL = {ConsultaFaixasNTEP(true)};
    QryCIDCNAE.ParamByName(QStringLiteral("CNAE")).SetAsString(atividade.Classe());
    QryCIDCNAE.Open();
    DataSet = &QryCIDCNAE;

    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 30);
    cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 16)).Image = logoDemonstrativoNTEP(sessao);
    rotuloNTEP(cab, "QRLbTitulo", {42, 1, kLarguraNTEP - 84, 7}, QStringLiteral("DEMONSTRATIVO - NTEP"), 14, true,
               Qt::AlignHCenter);
    rotuloNTEP(cab, "QRLbNexo", {42, 10, kLarguraNTEP - 84, 5}, u("Nexo Técnico Epidemiológico Previdenciário"), 10,
               true, Qt::AlignHCenter);
    rotuloNTEP(cab, "QRLbDecreto", {42, 16, kLarguraNTEP - 84, 5}, u("DECRETO Nº 6.042, DE 12 DE FEVEREIRO DE 2007."),
               9, false, Qt::AlignHCenter);
    auto& data = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(kLarguraNTEP - 40, 1, 40, 4),
                                          report::SysData::DateTime);
    data.Font.pointSize = 8;
    data.Alignment = Qt::AlignRight;
    cab.Add<report::Shape>(QStringLiteral("QRShapeCabecalho"), QRectF(0, 28, kLarguraNTEP, 0.3),
                           report::Shape::HorizontalLine);

    // The company prints only when the statement is not of a class chosen in the CNAE register.
    const double topoCNAE = atividade.doCadastro ? 2 : 14;
    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), topoCNAE + 24);
    // The company's name and the activity's description print smaller, then on more lines, moving what follows.
    titulo.PushDown = true;
    if (!atividade.doCadastro) {
        const db::Table& cli = sessao.Cadastros().TbClientes;
        const QString doc = cli[QStringLiteral("NroDocto")].AsString();
        rotuloNTEP(titulo, "QRLbRotEmpresa", {0, 2, 120, 4}, QStringLiteral("Nome da Empresa"), 8, false);
        QRLbNomeEmpresa = &rotuloNTEP(titulo, "QRLbNomeEmpresa", {0, 6, 120, 5}, cli[QStringLiteral("Nome")].AsString(),
                                      10, true);
        QRLbNomeEmpresa->AutoStretch = QRLbNomeEmpresa->ShrinkBeforeWrap = true;
        rotuloNTEP(titulo, "QRLbRotNroDocto", {125, 2, 65, 4}, u("Número do CNPJ"), 8, false);
        // TipoDocto "0" gets the CPF mask; any other value gets the CNPJ mask.
        QRLbNroDocto = &rotuloNTEP(
            titulo, "QRLbNroDocto", {125, 6, 65, 5},
            cli[QStringLiteral("TipoDocto")].AsString() == QLatin1String("0")
                ? db::formatMaskText(QStringLiteral("999.999.999-99;0; "), doc)
                : db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), doc),
            10, true);
    }
    rotuloNTEP(titulo, "QRLbRotCNAE", {0, topoCNAE, 160, 4}, u("CNAE - Código Nacional de Atividade Econômica"), 8,
               false);
    // An empty activity code leaves both CNAE and SAT blank. Otherwise the CNAE reads "formatted
    // code - description", and SAT prints with two decimals, e.g. 2 as "2.00".
    QRLbCNAE = &rotuloNTEP(titulo, "QRLbCNAE", {0, topoCNAE + 4, 160, 5},
                           atividade.codigo.isEmpty() ? QString()
                                                      : atividade.Formatado() + QStringLiteral(" - ") + atividade.descricao,
                           10, true);
    QRLbCNAE->AutoStretch = QRLbCNAE->ShrinkBeforeWrap = true;
    rotuloNTEP(titulo, "QRLbRotSAT", {165, topoCNAE, 25, 4}, QStringLiteral("SAT"), 8, false);
    QRLbSAT = &rotuloNTEP(titulo, "QRLbSAT", {165, topoCNAE + 4, 25, 5},
                          atividade.codigo.isEmpty() ? QString() : db::formatNumber(QStringLiteral("0.00"), atividade.pctSAT), 10, true);
    rotuloNTEP(titulo, "QRLbDoencas", {0, topoCNAE + 14, kLarguraNTEP, 6}, u("DOENÇAS RELACIONADAS COM O TRABALHO"), 11,
               true, Qt::AlignHCenter);

    // A new header prints whenever the CAP value changes between rows.
    auto& grupo = AddGroupHeader(QStringLiteral("QRGroupCAP"), 13, QStringLiteral("CAP"));
    auto& capitulo = grupo.Add<report::Memo>(QStringLiteral("QRMemoCapitulo"), QRectF(0, 1, kLarguraNTEP, 5));
    capitulo.Font.bold = true;
    capitulo.AutoStretch = true;
    rotuloNTEP(grupo, "QRLbIntervalo", {10, 7.5, 60, 4.5}, QStringLiteral("Intervalo CID-10"), 8, true);
    // Filled from the chapter's first row; e.g. CAP "V" ends the text with " (Grupo V da CID-10)".
    // The memo stretches for long descriptions.
    grupo.BeforePrint = [this, &capitulo](report::Band&, bool&) {
        capitulo.Lines = QryCIDCNAE[QStringLiteral("DESCR")].AsString() + QStringLiteral(" (Grupo ") +
                         QryCIDCNAE[QStringLiteral("CAP")].AsString() + QStringLiteral(" da CID-10)");
    };
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    det.AddField(QStringLiteral("QRDBIntervalo"), {10, 0.5, 60, 4.5}, QryCIDCNAE, QStringLiteral("INTERVALO"));
    AddGroupFooter(grupo, QStringLiteral("QRBandRodapeGrupo"), 3);

    auto& resumo = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 20);
    rotuloNTEP(resumo, "QRLbAtenciosamente", {0, 6, 80, 5}, QStringLiteral("Atenciosamente,"), 10, false);
    // The provider's name comes from PreencheCabecalhoRel for this session.
    rotuloNTEP(resumo, "QRLbPrestadora", {0, 13, 120, 5}, common::PreencheCabecalhoRel(sessao).Nome, 10, true);
    common::AdicionaRodapeTimbrado(*this, kLarguraNTEP);
}

}  // namespace care

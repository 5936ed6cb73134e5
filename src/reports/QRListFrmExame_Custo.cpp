/*
 * Prices the exams done by laboratories or accredited clinics in a period, grouped by provider and
 * then by exam. The two public constructors reduce their inputs to a Filtro, and the third builds
 * the SQL, parameters and bands from it. The zero-height detail band prints nothing; it prices the
 * row through custoUnitario and adds it into per-exam, per-provider and report totals. The exam
 * footer prints a line per exam, the provider footer prints provider totals, and the summary
 * prints report totals. Each group header zeroes its own totals and the report's BeforePrint
 * zeroes the report's, so each subtotal covers only its group.
 */
#include "reports/QRListFrmExame_Custo.h"

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "reports/RotulosLista.h"

namespace reports {

namespace {

using common::u;
// Printable width in millimetres, shared by the title, the rules and the letterhead footer.
constexpr double kLarguraCusto = 190;

}  // namespace

// When ExameCustoTodos is chosen, v.CodCli is dropped, so that choice is never narrowed by it.
TQRListFrmExame_Custo::TQRListFrmExame_Custo(common::Sessao& sessao, const ValoresImpressao& v)
    : TQRListFrmExame_Custo(sessao, Filtro{std::nullopt, v.ExameCusto,
                                           v.ExameCusto == ValoresImpressao::ExameCustoTodos ? std::nullopt : v.CodCli,
                                           v.DtaIni, v.DtaFin}) {}

// Takes o.CodCli and o's period, and always both kinds of provider.
TQRListFrmExame_Custo::TQRListFrmExame_Custo(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : TQRListFrmExame_Custo(sessao, Filtro{o.CodCli, ValoresImpressao::ExameCustoTodos, std::nullopt, o.Inicio, o.Fim}) {}

TQRListFrmExame_Custo::TQRListFrmExame_Custo(common::Sessao& sessao, const Filtro& f)
    : common::FormRelatorio(sessao), QryExameCusto(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Custo de Exames");
    // Laboratory exams count when they are not the clinical exam (code 0, never a laboratory's); clinic exams
    // whatever their code; exams not done never.
    QString condicao;
    // Each optional test ends in "and ", so the realization test that always follows closes the
    // condition.
    if (f.CodCli)
        condicao = QStringLiteral("ExameAso.CodCli = :CODCLI and ");
    if (f.Codigo)
        condicao += QStringLiteral("ExameAso.CodLaboratorio = :CODLAB and ");
    // Any Onde value other than laboratory or accredited clinic, ExameCustoTodos included, takes
    // both kinds.
    if (f.Onde == ValoresImpressao::ExameCustoLaboratorio)
        condicao += QStringLiteral("ExameAso.Realizacao = '1' and ExameAso.CodExame <> 0");
    else if (f.Onde == ValoresImpressao::ExameCustoCredenciada)
        condicao += QStringLiteral("ExameAso.Realizacao = '3'");
    else
        condicao += QStringLiteral("((ExameAso.Realizacao = '1' and ExameAso.CodExame <> 0) or ExameAso.Realizacao = '3')");
    // Laboratories and clinics are numbered apart, so a laboratory and a clinic may share a code: the group is
    // the code and the kind together, each priced and headed by its own kind.
    QryExameCusto.SQL = {
        QStringLiteral("Select ExameAso.CodCli,ExameAso.CodFunc,ExameAso.CodAtend,ExameAso.CodExame,"
                       "ExameAso.TipoExVovezedezir,ExameAso.ResultExame,ExameAso.DtaExame,ExameAso.VlrExame,"
                       "ExameAso.Realizacao,ExameAso.ExCoberto,ExameAso.CodLaboratorio,Exames.Descricao as DscExame,"
                       "ExamLab.VlrCusto as CustoLab,ExamPre.VlrCustoC as CustoCred,Prestado.VlrCustoC as CustoClinico,"
                       "Forneced.Nome as NomeLab,Prestado.Nome as NomeCred from ExameAso left outer join Exames on "
                       "ExameAso.CodExame = Exames.CodExame left outer join ExamLab on ExamLab.CodFor = "
                       "ExameAso.CodLaboratorio and ExamLab.CodExame = ExameAso.CodExame left outer join ExamPre on "
                       "ExamPre.CodPrestadora = ExameAso.CodLaboratorio and ExamPre.CodExame = ExameAso.CodExame "
                       "left outer join Prestado on Prestado.CodPrestadora = ExameAso.CodLaboratorio left outer join "
                       "Forneced on Forneced.CodFor = ExameAso.CodLaboratorio"),
        QStringLiteral(" where ") + condicao +
            QStringLiteral(" and ExameAso.ResultExame <> 'N' and ExameAso.DtaExame >= :INI and ExameAso.DtaExame <= "
                           ":FIN"),
        QStringLiteral("order by ExameAso.CodLaboratorio,ExameAso.Realizacao,ExameAso.CodExame")};
    // Parameters are bound under the same tests that added CODCLI and CODLAB to the SQL.
    if (f.CodCli)
        QryExameCusto.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(*f.CodCli);
    if (f.Codigo)
        QryExameCusto.ParamByName(QStringLiteral("CODLAB")).SetAsInteger(*f.Codigo);
    QryExameCusto.ParamByName(QStringLiteral("INI")).Value = f.Inicio;
    QryExameCusto.ParamByName(QStringLiteral("FIN")).Value = f.Fim;
    QryExameCusto.Open();
    DataSet = &QryExameCusto;

    const CabecalhoLista cab = AdicionaCabecalhoLista(
        *this,
        f.CodCli ? u("RELATÓRIO DE ANÁLISE DE CUSTOS DOS EXAMES") : u("RELATÓRIO GERAL DE ANÁLISE DE CUSTOS DOS EXAMES"),
        kLarguraCusto, 20);
    QRLbTitulo = cab.QRLbTitulo;
    QRLbPeriodo = cab.QRLbPeriodo;
    QRLbPeriodo->Caption = LegendaPeriodo(f.Inicio, f.Fim);
    // The company name band appears only for a single company; a code with no Clientes row prints
    // an empty name.
    if (f.CodCli) {
        db::Query empresa(&sessao.DBConecDBVesk);
        empresa.SQL = {QStringLiteral("select Nome from Clientes where CodCli = :CODCLI")};
        empresa.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(*f.CodCli);
        empresa.Open();
        auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 8);
        RotuloLista(titulo, "QRLbEmpresa", {0, 1, kLarguraCusto, 6},
                    empresa.IsEmpty() ? QString() : empresa[QStringLiteral("Nome")].AsString(), true)
            .Font.pointSize = 11;
    }

    // The key joins code and kind, so laboratory 7 gives "7/1" and clinic 7 gives "7/3", two
    // groups; the query's order by CodLaboratorio and Realizacao keeps each key's rows together.
    auto& lab = AddGroupHeader(QStringLiteral("QRGroupLab"), 13, [this] {
        return QVariant(QryExameCusto[QStringLiteral("CodLaboratorio")].AsString() + QLatin1Char('/') +
                        QryExameCusto[QStringLiteral("Realizacao")].AsString());
    });
    auto& tipo = RotuloLista(lab, "QRLbTipoLab", {0, 1, 28, 5}, QString(), true);
    auto& nome = RotuloLista(lab, "QRLbNomeLab", {29, 1, 130, 5}, QString());
    // The kind decides both the caption and which joined name to show; the provider totals restart
    // here for the new group.
    lab.BeforePrint = [this, &tipo, &nome](report::Band&, bool&) {
        const bool laboratorio = QryExameCusto[QStringLiteral("Realizacao")].AsString() == QLatin1String("1");
        tipo.Caption = laboratorio ? u("Laboratório:") : u("Credenciada:");
        nome.Caption = QryExameCusto[laboratorio ? QStringLiteral("NomeLab") : QStringLiteral("NomeCred")].AsString();
        labQtde_ = 0;
        labTotal_ = db::Currency();
    };
    // A zero-height header: it only restarts the exam totals whenever CodExame changes inside a
    // provider.
    auto& exame = AddGroupHeader(QStringLiteral("QRGroupExame"), 0, QStringLiteral("CodExame"));
    exame.BeforePrint = [this](report::Band&, bool&) {
        exameQtde_ = 0;
        exameTotal_ = db::Currency();
    };
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 0);
    det.BeforePrint = [this](report::Band&, bool&) {
        // unitario_ keeps the latest row's price, which the exam footer's unit price column reads;
        // three rows at 25.00 leave exameQtde_ at 3 and exameTotal_ at 75.00.
        unitario_ = custoUnitario();
        ++exameQtde_;
        ++labQtde_;
        ++Exames;
        exameTotal_ += unitario_;
        labTotal_ += unitario_;
        Total += unitario_;
    };
    auto& rodapeExame = AddGroupFooter(exame, QStringLiteral("QRGroupFooterExame"), 5);
    // Headings go in the provider header at y 7 of its 13 mm, and cells go in the exam footer, so
    // each exam prints one summarised line; the value lambdas run when that footer prints.
    report::Columns(
        {{.caption = u("Qtde"), .name = u("QRLbQtde"), .left = 0, .width = 14, .alignment = Qt::AlignRight,
          .value = [this] { return QString::number(exameQtde_); }},
         {.caption = u("Exame"), .name = u("QRLbDscExame"), .left = 17, .width = 90,
          .value = [this] { return QryExameCusto[QStringLiteral("DscExame")].AsString(); }},
         {.caption = u("Código"), .name = u("QRLbCodExame"), .left = 108, .width = 16, .alignment = Qt::AlignRight,
          .value = [this] { return QryExameCusto[QStringLiteral("CodExame")].AsString(); }},
         {.caption = u("Valor Unitário"), .name = u("QRLbUnitario"), .left = 126, .width = 30,
          .alignment = Qt::AlignRight, .value = [this] { return common::FormataMoeda(unitario_); }},
         {.caption = u("Valor Total"), .name = u("QRLbTotalExame"), .left = 158, .width = 32,
          .alignment = Qt::AlignRight, .value = [this] { return common::FormataMoeda(exameTotal_); }}},
        report::TextFont{.bold = true, .underline = true})
        .Add(lab, 7, rodapeExame, QryExameCusto);
    auto& rodapeLab = AddGroupFooter(lab, QStringLiteral("QRGroupFooterLab"), 9);
    rodapeLab.Add<report::Shape>(QStringLiteral("QRShapeLab"), QRectF(0, 1, kLarguraCusto, 0.3),
                                 report::Shape::HorizontalLine);
    RotuloLista(rodapeLab, "QRLbQtdeLabTit", {0, 2, 38, 5}, QStringLiteral("Total de Exames:"), true);
    auto& qtdeLab = RotuloLista(rodapeLab, "QRLbQtdeLab", {39, 2, 20, 5}, QString());
    RotuloLista(rodapeLab, "QRLbTotalLabTit", {120, 2, 30, 5}, QStringLiteral("Valor Total:"), true);
    auto& totalLab = RotuloLista(rodapeLab, "QRLbTotalLab", {150, 2, 40, 5}, QString());
    totalLab.Alignment = Qt::AlignRight;
    // The provider footer prints the totals the detail band added since the provider header zeroed
    // them.
    rodapeLab.BeforePrint = [this, &qtdeLab, &totalLab](report::Band&, bool&) {
        qtdeLab.Caption = QString::number(labQtde_);
        totalLab.Caption = common::FormataMoeda(labTotal_);
    };

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraCusto, 0.3),
                               report::Shape::HorizontalLine);
    RotuloLista(sumario, "QRLbQtdeGeralTit", {0, 3, 48, 5}, QStringLiteral("Total Geral de Exames:"), true);
    QRLbQtdeGeral = &RotuloLista(sumario, "QRLbQtdeGeral", {49, 3, 20, 5}, QString());
    RotuloLista(sumario, "QRLbTotalGeralTit", {120, 3, 30, 5}, QStringLiteral("Total Geral:"), true);
    QRLbTotalGeral = &RotuloLista(sumario, "QRLbTotalGeral", {150, 3, 40, 5}, QString());
    QRLbTotalGeral->Alignment = Qt::AlignRight;
    // Exames and Total gather every priced row across all providers.
    sumario.BeforePrint = [this](report::Band&, bool&) {
        QRLbQtdeGeral->Caption = QString::number(Exames);
        QRLbTotalGeral->Caption = common::FormataMoeda(Total);
    };
    // Report totals restart at each run, since only the detail band adds to them.
    BeforePrint = [this](report::Report&) {
        Exames = 0;
        Total = db::Currency();
    };
    common::AdicionaRodapeTimbrado(*this, kLarguraCusto);
}

// A laboratory's price of the exam; a clinic's price of the exam, or its own price of the clinical exam (code 0);
// no price row costs 0 and the exam still counts.
db::Currency TQRListFrmExame_Custo::custoUnitario() const {
    // The query admits only Realizacao '1' or '3', so anything other than '1' reaching the lines
    // below is an accredited clinic.
    const db::DataSet& q = QryExameCusto;
    if (q[QStringLiteral("Realizacao")].AsString() == QLatin1String("1"))
        return q[QStringLiteral("CustoLab")].AsCurrency();
    if (q[QStringLiteral("CodExame")].AsInteger() != 0)
        return q[QStringLiteral("CustoCred")].AsCurrency();
    return q[QStringLiteral("CustoClinico")].AsCurrency();
}

}  // namespace reports

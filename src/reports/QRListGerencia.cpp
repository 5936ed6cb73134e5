/*
 * Builds two management lists from the second connection, plus the PPRA renewal label. For the
 * PPRA cost list, the detail band's BeforePrint works out each company's employees to pay and its
 * value, then adds them into counters. The lives list does the same for employees, admissions and
 * dismissals. In both lists the summary band copies the counters into labels made by
 * totalGerencia, and the report's BeforePrint zeroes them before each run.
 */
#include "reports/QRListGerencia.h"

#include <QColor>

#include <algorithm>

#include "common/DateHelpers.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "reports/RotulosLista.h"
#include "reports/regras/ConsultasEmpresas.h"

namespace reports {

namespace {

using common::u;
constexpr double kLarguraGerencia = 190;

// A summary line: its bold title, its value and, for the lives, what it means.
report::Label& totalGerencia(report::Band& b, double topo, const QString& titulo, const QString& nota = {}) {
    const QString nome = QStringLiteral("QRLbTotal%1").arg(int(topo));
    b.AddLabel(nome + QStringLiteral("Tit"), {0, topo, 55, 5}, titulo).Font.bold = true;
    report::Label& valor = b.AddLabel(nome, {56, topo, 35, 5}, QString());
    valor.Alignment = Qt::AlignRight;
    if (!nota.isEmpty())
        b.AddLabel(nome + QStringLiteral("Nota"), {95, topo, kLarguraGerencia - 95, 5}, nota).Font.pointSize = 7;
    return valor;
}

}  // namespace

// Takes the month name from NomeMes on the dd/MM/yyyy text, keeps its first three letters in upper
// case and adds the following year, so a date in 2024 gives "/2025". An invalid date gives an
// empty string.
QString RenovacaoPPRA(const QDate& dtaPPRA) {
    if (!dtaPPRA.isValid())
        return {};
    return common::NomeMes(dtaPPRA.toString(QStringLiteral("dd/MM/yyyy"))).left(3).toUpper() + QLatin1Char('/') +
           QString::number(dtaPPRA.year() + 1);
}

TQRListConfPPRA::TQRListConfPPRA(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao), Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Title = u("Vesk - Relatório de Custos dos PPRAs");
    ConsultaCustosPPRA(v, Query1);
    Query1.Open();
    DataSet = &Query1;

    AdicionaCabecalhoLista(*this, u("Relatório de Custos dos PPRA"), kLarguraGerencia, 20);
    control<report::SysData>(QStringLiteral("QRSysData2")).Text = QStringLiteral("Page ");
    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 8);
    // The title band prints the chosen account's description once, in bold 11 point.
    QRLbEngenharia = &RotuloLista(titulo, "QRLbEngenharia", {0, 1, kLarguraGerencia, 6}, v.DscConta, true);
    QRLbEngenharia->Font.pointSize = 11;
    auto& colunas = AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 7);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // Makes a cell getter that prints an integer field of the current row. The field name pointer
    // is kept, so it must be a literal.
    const auto numero = [this](const char* campo) {
        return [this, campo] { return QString::number(Query1[QString::fromLatin1(campo)].AsInteger()); };
    };
    // Qtde p/ Pgto., Difer. and Valor read pagos_ and valor_, which the detail band's BeforePrint
    // sets for the current row.
    report::Columns(
        {{.caption = u("Empresa"), .name = u("QRDBNome"), .field = u("Nome"), .left = 0, .width = 70},
         {.caption = u("Situação"), .name = u("QRLbSituacao"), .left = 71, .width = 22,
          .value = [this] {
              return Query1[QStringLiteral("Status")].AsString() == QLatin1String("0") ? QStringLiteral("ATIVO")
                                                                                      : QStringLiteral("CANCELADO");
          }},
         {.caption = u("Levantamento"), .name = u("QRDBQtdeFLPPRA"), .left = 94, .width = 22,
          .alignment = Qt::AlignRight, .value = numero("QtdeFLPPRA")},
         {.caption = u("Qtde p/ Pgto."), .name = u("QRLbPagos"), .left = 117, .width = 20, .alignment = Qt::AlignRight,
          .value = [this] { return QString::number(pagos_); }},
         {.caption = u("Difer."), .name = u("QRLbDiferenca"), .left = 138, .width = 12, .alignment = Qt::AlignRight,
          .value = [this] { return QString::number(pagos_ - Query1[QStringLiteral("QtdeFLPPRA")].AsInteger()); }},
         {.caption = u("Valor"), .name = u("QRLbValor"), .left = 151, .width = 22, .alignment = Qt::AlignRight,
          .value = [this] { return common::FormataMoeda(valor_); }},
         {.caption = u("Renovação"), .name = u("QRLbRenovacao"), .left = 174, .width = 16,
          .value = [this] { return RenovacaoPPRA(Query1[QStringLiteral("DtaPPRA")].AsDate()); }}},
        report::TextFont{.bold = true})
        .Add(colunas, 1, det, Query1);
    det.BeforePrint = [this](report::Band&, bool&) {
        const int ativos = Query1[QStringLiteral("QtdeFunc")].AsInteger();
        const int minimo = Query1[QStringLiteral("QtdeFCPPRA")].AsInteger();
        // A minimum of zero or less means only the employees are paid for; otherwise the larger of
        // the two counts. With 8 employees and a minimum of 10, pagos_ is 10; with a minimum of 0
        // it is 8.
        pagos_ = minimo <= 0 ? ativos : std::max(ativos, minimo);
        Pagos += pagos_;
        Levantados += Query1[QStringLiteral("QtdeFLPPRA")].AsInteger();
        ++Empresas;
        valor_ = db::Currency();
        // Cancelled companies still count toward the employees, the survey and the total of
        // companies, but their value stays zero.
        if (Query1[QStringLiteral("Status")].AsString() != QLatin1String("0")) {
            ++Canceladas;
        } else {
            ++Ativas;
            const QString custo = Query1[QStringLiteral("CustoPPRA")].AsString();
            const db::Currency preco = Query1[QStringLiteral("VlrCustoPPRA")].AsCurrency();
            // CustoPPRA "1" charges the fixed price and "2" charges the price per paid employee,
            // so 50 × 10 gives 500. Any other code charges nothing.
            if (custo == QLatin1String("1"))
                valor_ = preco;
            else if (custo == QLatin1String("2"))
                valor_ = db::Currency::fromUnits(preco.units() * pagos_);
        }
        Total += valor_;
    };
    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 32);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraGerencia, 0.3),
                               report::Shape::HorizontalLine);
    report::Label& ativas = totalGerencia(sumario, 2, QStringLiteral("Empresas Ativas:"));
    report::Label& canceladas = totalGerencia(sumario, 6, QStringLiteral("Empresas Canceladas:"));
    report::Label& empresas = totalGerencia(sumario, 10, QStringLiteral("Total de Empresas:"));
    report::Label& lev = totalGerencia(sumario, 14, u("Nro. Funcionário Lev.:"));
    report::Label& atual = totalGerencia(sumario, 18, u("Nro. Funcionário Atual:"));
    report::Label& dif = totalGerencia(sumario, 22, u("Nro. Diferença de Func.:"));
    report::Label& valor = totalGerencia(sumario, 26, QStringLiteral("Valor Total:"));
    sumario.BeforePrint = [this, &ativas, &canceladas, &empresas, &lev, &atual, &dif, &valor](report::Band&, bool&) {
        ativas.Caption = QString::number(Ativas);
        canceladas.Caption = QString::number(Canceladas);
        empresas.Caption = QString::number(Empresas);
        lev.Caption = QString::number(Levantados);
        atual.Caption = QString::number(Pagos);
        // With no surveyed employees the difference shows 0 rather than the full paid count.
        dif.Caption = Levantados <= 0 ? QStringLiteral("0") : QString::number(Pagos - Levantados);
        valor.Caption = common::FormataMoeda(Total);
    };
    BeforePrint = [this](report::Report&) {
        Ativas = Canceladas = Empresas = Levantados = Pagos = 0;
        Total = db::Currency();
    };
}

TQRListGerencVidas::TQRListGerencVidas(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao), Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Title = QStringLiteral("Vesk - Relatório de Numero de Vidas");
    // The query is given today's date from the session clock together with the chosen values.
    ConsultaNumeroVidas(v, sessao.Relogio().today(), Query1);
    Query1.Open();
    DataSet = &Query1;

    const CabecalhoLista cab =
        AdicionaCabecalhoLista(*this, u("RELATÓRIO GERENCIAL DE NÚMERO DE VIDAS"), kLarguraGerencia, 20);
    QRLbPeriodo = cab.QRLbPeriodo;
    // Unlike the invoice list, the period caption is always written, even when the dates are
    // blank.
    QRLbPeriodo->Caption = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a ") + v.TextoDtaFin;
    auto& colunas = AddBand(report::BandType::ColumnHeader, QStringLiteral("ChildBand1"), 7);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // The Empresa heading is widened to 60 and left-aligned so it covers both the code column and
    // the untitled name column.
    const report::ColumnControls cel = report::Columns(
        {{.caption = u("Empresa"), .name = u("QRDBCodCli"), .field = u("CodCli"), .left = 0, .width = 14,
          .alignment = Qt::AlignRight, .heading = {.width = 60, .alignment = Qt::AlignLeft}},
         {.name = u("QRDBNome"), .field = u("Nome"), .left = 16, .width = 90},
         {.caption = u("Contrato"), .name = u("QRLbContrato"), .left = 108, .width = 16, .alignment = Qt::AlignHCenter},
         {.caption = u("Funcionários"), .name = u("QRLbFuncionarios"), .left = 126, .width = 22,
          .alignment = Qt::AlignRight, .value = [this] { return QString::number(funcionarios_); }},
         {.caption = u("Demissionais"), .name = u("QRLbDem"), .left = 149, .width = 20, .alignment = Qt::AlignRight,
          .value = [this] { return QString::number(Query1[QStringLiteral("QtdeDem")].AsInteger()); }},
         {.caption = u("Admissionais"), .name = u("QRLbAdm"), .left = 170, .width = 20, .alignment = Qt::AlignRight,
          .value = [this] { return QString::number(Query1[QStringLiteral("QtdeAdm")].AsInteger()); }}},
        report::TextFont{.bold = true})
                                               .Add(colunas, 1, det, Query1);
    report::Label& contrato = cel.label(u("QRLbContrato"));
    det.BeforePrint = [this, &contrato](report::Band&, bool&) {
        // Status "0" prints S in black; any other value prints N in red.
        const bool comContrato = Query1[QStringLiteral("Status")].AsString() == QLatin1String("0");
        contrato.Caption = comContrato ? QStringLiteral("S") : QStringLiteral("N");
        contrato.Color = comContrato ? QColor(Qt::black) : QColor(Qt::red);
        // A contract's minimum of employees is what the company is counted for when it has fewer.
        funcionarios_ = std::max(Query1[QStringLiteral("QtdeFunc")].AsInteger(),
                                 Query1[QStringLiteral("QtdeFContrato")].AsInteger());
        Funcionarios += funcionarios_;
        Demissionais += Query1[QStringLiteral("QtdeDem")].AsInteger();
        Admissionais += Query1[QStringLiteral("QtdeAdm")].AsInteger();
        ++Empresas;
    };
    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 20);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraGerencia, 0.3),
                               report::Shape::HorizontalLine);
    report::Label& empresas = totalGerencia(sumario, 2, QStringLiteral("Total de Empresas:"),
                                            u("-> Quantidade total de empresa até a data final"));
    report::Label& funcionarios = totalGerencia(sumario, 6, u("Total de Funcionários:"),
                                                u("-> Representa a quantidade total de funcionários"));
    report::Label& dem = totalGerencia(
        sumario, 10, QStringLiteral("Demissional:"),
        u("-> Representa a quantidade de exame Demissionais realizados dentro do período"));
    report::Label& adm = totalGerencia(
        sumario, 14, QStringLiteral("Admissionais:"),
        u("-> Representa a quantidade de exame Admissionais realizados dentro do período"));
    sumario.BeforePrint = [this, &empresas, &funcionarios, &dem, &adm](report::Band&, bool&) {
        empresas.Caption = QString::number(Empresas);
        funcionarios.Caption = QString::number(Funcionarios);
        dem.Caption = QString::number(Demissionais);
        adm.Caption = QString::number(Admissionais);
    };
    BeforePrint = [this](report::Report&) { Empresas = Funcionarios = Demissionais = Admissionais = 0; };
    common::AdicionaRodapeTimbrado(*this, kLarguraGerencia);
}

}  // namespace reports

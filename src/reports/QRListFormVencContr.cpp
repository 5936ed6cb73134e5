/*
 * Lists active companies (Status '0') whose contract end date falls in the period, ordered by
 * company code, on Letter paper. With CheckBox1 set, any end date up to the period's end qualifies
 * instead. Each detail row reruns funcA_ for that row's CodCli to print its employee count, and
 * adds one to Empresas. The summary prints Empresas, and the report's BeforePrint zeroes it.
 */
#include "reports/QRListFormVencContr.h"

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"

namespace reports {

namespace {
using common::u;
// 12.7 mm is half an inch on every side.
constexpr double kMargem = 12.7;
// Letter is 215.9 mm wide, so the printable width is 215.9 - 25.4 = 190.5 mm.
constexpr double kLarguraVencContr = 215.9 - 2 * kMargem;
}  // namespace

TQRListFormVencContr::TQRListFormVencContr(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      funcA_(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Page.PaperSize = report::Paper::Letter;
    Page.LeftMargin = Page.TopMargin = Page.RightMargin = Page.BottomMargin = kMargem;

    // The engine gives the rows in no set order; the company code makes every run print alike.
    QStringList sql;
    // The first piece ends either with "and " or with "where", and the next piece starts with a
    // space, so the date test follows either form.
    if (v.CodPrestadora)
        sql << QStringLiteral("Select Clientes.CodCli,Clientes.Nome,Clientes.DtaIniContrato,Clientes.DtaFinContrato  "
                              "from Clientes where Clientes.CodPrestadora = :CODPRESTADORA and ");
    else
        sql << QStringLiteral("Select Clientes.CodCli,Clientes.Nome,Clientes.DtaIniContrato,Clientes.DtaFinContrato "
                              "from Clientes where");
    // CheckBox1 drops the lower bound, so contracts that ended before DtaIni are listed too, and
    // DTAINI is absent from the SQL.
    if (v.CheckBox1)
        sql << QStringLiteral(" Clientes.DtaFinContrato <= :DTAFIN and Clientes.Status = '0'");
    else
        sql << QStringLiteral(" Clientes.DtaFinContrato >= :DTAINI and Clientes.DtaFinContrato <= :DTAFIN and "
                              "Clientes.Status = '0'");
    sql << QStringLiteral(" order by Clientes.CodCli");
    Query1.SQL = sql;
    if (v.CodPrestadora)
        Query1.ParamByName(QStringLiteral("CODPRESTADORA")).SetAsInteger(*v.CodPrestadora);
    // DTAINI is bound only when the SQL has it, under the same test that added it.
    if (!v.CheckBox1)
        Query1.ParamByName(QStringLiteral("DTAINI")).Value = v.DtaIni;
    Query1.ParamByName(QStringLiteral("DTAFIN")).Value = v.DtaFin;
    Query1.Open();
    funcA_.SQL = {QStringLiteral("select count(*) as Qtde from Funciona where CodCli = :CODCLI and Status = '0' and "
                                 "Vinculo = '0'")};
    DataSet = &Query1;

    const CabecalhoLista cab =
        AdicionaCabecalhoLista(*this, QStringLiteral("RELATÓRIO DE VENCIMENTO DE CONTRATO"), kLarguraVencContr, 32);
    QRLbPeriodo = cab.QRLbPeriodo;
    QRLbPeriodo->Caption = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a  ") + v.TextoDtaFin;
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // The "Empresa" heading is 100 wide to span the code and name columns; the last heading is
    // 190.5 - 145 = 45.5 wide, reaching the right margin.
    const report::Columns colunas(
        {{.caption = u("Empresa"), .name = u("QRDBCodCli"), .field = u("CodCli"), .left = 0, .width = 12,
          .alignment = Qt::AlignRight, .heading = {.width = 100, .alignment = Qt::AlignLeft, .name = u("QRLbEmpresa")}},
         {.name = u("QRDBNome"), .field = u("Nome"), .left = 14, .width = 86},
         {.caption = u("Qtde. Func"), .name = u("QRLbQtdeFunc"), .left = 101, .width = 16, .alignment = Qt::AlignRight,
          .heading = {.width = 20, .alignment = Qt::AlignLeft, .name = u("QRLbQtde")}},
         {.caption = u("Contrato"), .name = u("QRDBDtaIniContrato"), .field = u("DtaIniContrato"), .left = 122,
          .width = 22, .heading = {.name = u("QRLbContrato")}},
         {.caption = u("Vencimento do Contrato"), .name = u("QRDBDtaFinContrato"), .field = u("DtaFinContrato"),
          .left = 145, .width = 30, .heading = {.width = kLarguraVencContr - 145, .name = u("QRLbVencimento")}}},
        report::TextFont{.bold = true});
    // Only the employee count label is kept, because the other cells print straight from Query1's
    // fields.
    QRLbQtdeFunc = &colunas.Add(*FindBand(QStringLiteral("PageHeaderBand1")), 26, det, Query1).label(u("QRLbQtdeFunc"));
    // count(*) always gives one row, so Qtde is read directly; closing first makes the new CODCLI
    // apply.
    det.BeforePrint = [this](report::Band&, bool&) {
        funcA_.Close();
        funcA_.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(Query1[QStringLiteral("CodCli")].AsInteger());
        funcA_.Open();
        QRLbQtdeFunc->Caption = QString::number(funcA_[QStringLiteral("Qtde")].AsInteger());
        ++Empresas;
    };

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraVencContr, 0.3),
                               report::Shape::HorizontalLine);
    QRLbQuantidade = &sumario.AddLabel(QStringLiteral("QRLbQuantidade"), {0, 3, 100, 5}, QString());
    QRLbQuantidade->Font.bold = true;
    sumario.BeforePrint = [this](report::Band&, bool&) {
        QRLbQuantidade->Caption = QStringLiteral("Quantidade de Empresas : ") + QString::number(Empresas);
    };
    // Resetting at the start of each run keeps the company count from adding onto a previous run.
    BeforePrint = [this](report::Report&) { Empresas = 0; };
    common::AdicionaRodapeTimbrado(*this, kLarguraVencContr);
}

}  // namespace reports

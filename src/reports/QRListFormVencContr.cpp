#include "reports/QRListFormVencContr.h"

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "common/TextosRelatorio.h"

namespace reports {

namespace {
constexpr double kMargem = 12.7;
constexpr double kLargura = 215.9 - 2 * kMargem;
}  // namespace

TQRListFormVencContr::TQRListFormVencContr(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      funcA_(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Page.PaperSize = report::Paper::Letter;
    Page.LeftMargin = Page.TopMargin = Page.RightMargin = Page.BottomMargin = kMargem;

    // The engine gives the rows in no set order; the company code makes every run print alike.
    QStringList sql;
    if (v.CodPrestadora)
        sql << QStringLiteral("Select Clientes.CodCli,Clientes.Nome,Clientes.DtaIniContrato,Clientes.DtaFinContrato  "
                              "from Clientes where Clientes.CodPrestadora = :CODPRESTADORA and ");
    else
        sql << QStringLiteral("Select Clientes.CodCli,Clientes.Nome,Clientes.DtaIniContrato,Clientes.DtaFinContrato "
                              "from Clientes where");
    if (v.CheckBox1)
        sql << QStringLiteral(" Clientes.DtaFinContrato <= :DTAFIN and Clientes.Status = '0'");
    else
        sql << QStringLiteral(" Clientes.DtaFinContrato >= :DTAINI and Clientes.DtaFinContrato <= :DTAFIN and "
                              "Clientes.Status = '0'");
    sql << QStringLiteral(" order by Clientes.CodCli");
    Query1.SQL = sql;
    if (v.CodPrestadora)
        Query1.ParamByName(QStringLiteral("CODPRESTADORA")).SetAsInteger(*v.CodPrestadora);
    if (!v.CheckBox1)
        Query1.ParamByName(QStringLiteral("DTAINI")).Value = v.DtaIni;
    Query1.ParamByName(QStringLiteral("DTAFIN")).Value = v.DtaFin;
    Query1.Open();
    funcA_.SQL = {QStringLiteral("select count(*) as Qtde from Funciona where CodCli = :CODCLI and Status = '0' and "
                                 "Vinculo = '0'")};
    DataSet = &Query1;

    const CabecalhoLista cab =
        AdicionaCabecalhoLista(*this, QStringLiteral("RELATÓRIO DE VENCIMENTO DE CONTRATO"), kLargura, 32);
    QRLbPeriodo = cab.QRLbPeriodo;
    QRLbPeriodo->Caption = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a  ") + v.TextoDtaFin;
    report::Band& cabecalho = *FindBand(QStringLiteral("PageHeaderBand1"));
    struct Coluna {
        const char* nome;
        const char* titulo;
        double x, largura;
    };
    for (const Coluna& c : {Coluna{"QRLbEmpresa", "Empresa", 0, 100}, Coluna{"QRLbQtde", "Qtde. Func", 101, 20},
                            Coluna{"QRLbContrato", "Contrato", 122, 22},
                            Coluna{"QRLbVencimento", "Vencimento do Contrato", 145, kLargura - 145}}) {
        cabecalho.AddLabel(QString::fromLatin1(c.nome), {c.x, 26, c.largura, 5}, QString::fromUtf8(c.titulo))
            .Font.bold = true;
    }

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    det.AddField(QStringLiteral("QRDBCodCli"), {0, 0, 12, 5}, Query1, QStringLiteral("CodCli")).Alignment =
        Qt::AlignRight;
    det.AddField(QStringLiteral("QRDBNome"), {14, 0, 86, 5}, Query1, QStringLiteral("Nome"));
    QRLbQtdeFunc = &det.AddLabel(QStringLiteral("QRLbQtdeFunc"), {101, 0, 16, 5}, QString());
    QRLbQtdeFunc->Alignment = Qt::AlignRight;
    det.AddField(QStringLiteral("QRDBDtaIniContrato"), {122, 0, 22, 5}, Query1, QStringLiteral("DtaIniContrato"));
    det.AddField(QStringLiteral("QRDBDtaFinContrato"), {145, 0, 30, 5}, Query1, QStringLiteral("DtaFinContrato"));
    det.BeforePrint = [this](report::Band&, bool&) {
        funcA_.Close();
        funcA_.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(Query1[QStringLiteral("CodCli")].AsInteger());
        funcA_.Open();
        QRLbQtdeFunc->Caption = QString::number(funcA_[QStringLiteral("Qtde")].AsInteger());
        ++Empresas;
    };

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLargura, 0.3),
                               report::Shape::HorizontalLine);
    QRLbQuantidade = &sumario.AddLabel(QStringLiteral("QRLbQuantidade"), {0, 3, 100, 5}, QString());
    QRLbQuantidade->Font.bold = true;
    sumario.BeforePrint = [this](report::Band&, bool&) {
        QRLbQuantidade->Caption = QStringLiteral("Quantidade de Empresas : ") + QString::number(Empresas);
    };
    BeforePrint = [this](report::Report&) { Empresas = 0; };
    common::AdicionaRodapeTimbrado(*this, kLargura);
}

}  // namespace reports

#include "reports/QRListFrmRel_Notas.h"

#include <array>

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "common/TextosRelatorio.h"

namespace reports {

namespace {
constexpr double kLargura = 190;
// Nº Nota, Cliente, Valor Total, Vlr.Cofins, Vlr. ISS, Vlr. IR
constexpr double kX[] = {0, 20, 100, 123, 146, 169};
constexpr double kW[] = {18, 78, 22, 22, 22, 21};
}  // namespace

TQRListFrmRel_Notas::TQRListFrmRel_Notas(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk)),
      cliente_(Possui<db::Query>(&sessao.DBConecDBVesk)),
      prestadora_(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Relatório de Notas Emitidas");
    const bool comPeriodo = v.DtaIni.isValid() && v.DtaFin.isValid();
    QString condicao;
    if (comPeriodo)
        condicao = QStringLiteral("DtaEmissao >= :DTAINI and  DtaEmissao <= :DTAFIN");
    if (v.Situacao != SituacaoTodos)
        condicao += (condicao.isEmpty() ? QString() : QStringLiteral(" and ")) + QStringLiteral("Status = :STATUS");
    Query1.SQL = {QStringLiteral("SELECT CodNFInt, CodNF, CodCli, CodRecibo, VlrTotal, RetemContrib, VlrContrib, "
                                 "RetemISS, VlrISS, RetemIR, VlrIR, VlrDesconto, DtaVencimento, DtaEmissao, "
                                 "TipoCliente, TipoOrigem, Status FROM NF"),
                  condicao.isEmpty() ? QStringLiteral("order by DtaEmissao,CodNF")
                                     : QStringLiteral("where ") + condicao + QStringLiteral(" order by DtaEmissao,CodNF")};
    if (comPeriodo) {
        Query1.ParamByName(QStringLiteral("DTAINI")).Value = v.DtaIni;
        Query1.ParamByName(QStringLiteral("DTAFIN")).Value = v.DtaFin;
    }
    if (v.Situacao != SituacaoTodos)
        Query1.ParamByName(QStringLiteral("STATUS")).SetAsString(QString::number(v.Situacao));
    Query1.Open();
    cliente_.SQL = {QStringLiteral("select Nome from Clientes where CodCli = :COD")};
    prestadora_.SQL = {QStringLiteral("select Nome from Prestado where CodPrestadora = :COD")};
    DataSet = &Query1;

    const CabecalhoLista cab =
        AdicionaCabecalhoLista(*this, QStringLiteral("RELATÓRIO DE NOTAS EMITIDAS"), kLargura, 26);
    QRLbPeriodo = cab.QRLbPeriodo;
    if (comPeriodo)
        QRLbPeriodo->Caption = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a ") + v.TextoDtaFin;
    report::Band& cabecalho = *FindBand(QStringLiteral("PageHeaderBand1"));
    const std::array<const char*, 6> titulos{"Nº Nota", "Cliente", "Valor Total", "Vlr.Cofins", "Vlr. ISS", "Vlr. IR"};
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        auto& l = cabecalho.AddLabel(QStringLiteral("QRLbCol%1").arg(i), {kX[i], 20, kW[i], 5},
                                     QString::fromUtf8(titulos[i]));
        l.Font.bold = true;
        if (i >= 2)
            l.Alignment = Qt::AlignRight;
    }

    auto& grupo = AddGroupHeader(QStringLiteral("QRGroup1"), 6, QStringLiteral("DtaEmissao"));
    grupo.AddField(QStringLiteral("QRDBDtaEmissao"), {0, 0.5, 40, 5}, Query1, QStringLiteral("DtaEmissao")).Font.bold =
        true;
    grupo.BeforePrint = [this](report::Band&, bool&) { DaData = Somas(); };

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    det.AddField(QStringLiteral("QRDBCodNF"), {kX[0], 0, kW[0], 5}, Query1, QStringLiteral("CodNF"));
    QRLbCliente = &det.AddLabel(QStringLiteral("QRLbCliente"), {kX[1], 0, kW[1], 5}, QString());
    QRLbLiquido = &det.AddLabel(QStringLiteral("QRLbLiquido"), {kX[2], 0, kW[2], 5}, QString());
    std::array<report::Label*, 3> impostos{};
    const std::array<const char*, 3> campos{"VlrContrib", "VlrISS", "VlrIR"};
    for (std::size_t i = 0; i < 3; ++i)
        impostos[i] = &det.AddLabel(QStringLiteral("QRLb") + QString::fromLatin1(campos[i]),
                                    {kX[i + 3], 0, kW[i + 3], 5}, QString());
    QRLbLiquido->Alignment = Qt::AlignRight;
    for (report::Label* l : impostos)
        l->Alignment = Qt::AlignRight;
    det.BeforePrint = [this, impostos, campos](report::Band&, bool& imprime) {
        if (Query1.IsEmpty()) {
            imprime = false;
            return;
        }
        const auto moeda = [this](const char* campo) { return Query1[QString::fromLatin1(campo)].AsCurrency(); };
        QRLbCliente->Caption = nomeDevedor();
        const Somas linha{moeda("VlrTotal") - (moeda("VlrContrib") + moeda("VlrISS") + moeda("VlrIR") +
                                               moeda("VlrDesconto")),
                          moeda("VlrContrib"), moeda("VlrISS"), moeda("VlrIR")};
        QRLbLiquido->Caption = common::FormataMoeda(linha.Liquido);
        for (std::size_t i = 0; i < 3; ++i)
            impostos[i]->Caption = common::FormataMoeda(moeda(campos[i]));
        for (Somas* s : {&DaData, &Geral}) {
            s->Liquido += linha.Liquido;
            s->Contrib += linha.Contrib;
            s->ISS += linha.ISS;
            s->IR += linha.IR;
        }
    };

    const auto totais = [this](report::Band& band, const QString& sufixo, const QString& titulo, const Somas& somas) {
        band.AddLabel(QStringLiteral("QRLbTitulo") + sufixo, {kX[1], 1, kW[1], 5}, titulo).Font.bold = true;
        std::array<report::Label*, 4> labels{};
        for (std::size_t i = 0; i < 4; ++i) {
            labels[i] = &band.AddLabel(QStringLiteral("QRLbSoma%1").arg(i) + sufixo, {kX[i + 2], 1, kW[i + 2], 5},
                                       QString());
            labels[i]->Alignment = Qt::AlignRight;
            labels[i]->Font.bold = true;
        }
        band.Add<report::Shape>(QStringLiteral("QRShape") + sufixo, QRectF(kX[2], 0.3, kLargura - kX[2], 0.3),
                                report::Shape::HorizontalLine);
        band.BeforePrint = [labels, &somas](report::Band&, bool&) {
            labels[0]->Caption = common::FormataMoeda(somas.Liquido);
            labels[1]->Caption = common::FormataMoeda(somas.Contrib);
            labels[2]->Caption = common::FormataMoeda(somas.ISS);
            labels[3]->Caption = common::FormataMoeda(somas.IR);
        };
    };
    totais(AddGroupFooter(grupo, QStringLiteral("QRBandTotalData"), 8), QStringLiteral("Data"),
           QStringLiteral("Total:"), DaData);
    totais(AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 8), QStringLiteral("Geral"),
           QStringLiteral("Total Geral:"), Geral);
    BeforePrint = [this](report::Report&) { DaData = Geral = Somas(); };
    common::AdicionaRodapeTimbrado(*this, kLargura);
}

QString TQRListFrmRel_Notas::nomeDevedor() {
    db::Query& q = Query1[QStringLiteral("TipoCliente")].AsString() == QLatin1String("0") ? prestadora_ : cliente_;
    q.Close();
    q.ParamByName(QStringLiteral("COD")).SetAsInteger(Query1[QStringLiteral("CodCli")].AsInteger());
    q.Open();
    return q.IsEmpty() ? QString() : q[QStringLiteral("Nome")].AsString();
}

}  // namespace reports

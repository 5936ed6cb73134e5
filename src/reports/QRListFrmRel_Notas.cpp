/*
 * Builds the list of issued invoices, with a total per issue date and a grand total. The
 * constructor composes the NF query from the optional period and situation, opens it, and lays out
 * the header, a date group, the detail band and two total bands. For each printed row, the detail
 * band works out the net value and adds it, with the three taxes, into both the date sums and the
 * overall sums. The group header clears the date sums and the report's BeforePrint clears both, so
 * every run starts at zero. Each row's debtor name comes from one of two parameterized lookups.
 */
#include "reports/QRListFrmRel_Notas.h"

#include <array>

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
constexpr double kLarguraRelNotas = 190;
// Cell format for the tax columns: reads the field as currency and formats it as money.
QString emMoeda(const db::Field& f) {
    return common::FormataMoeda(f.AsCurrency());
}
}  // namespace

TQRListFrmRel_Notas::TQRListFrmRel_Notas(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk)),
      cliente_(Possui<db::Query>(&sessao.DBConecDBVesk)),
      prestadora_(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Relatório de Notas Emitidas");
    // The date filter applies only when both dates are valid; one valid date alone filters
    // nothing.
    const bool comPeriodo = v.DtaIni.isValid() && v.DtaFin.isValid();
    QString condicao;
    if (comPeriodo)
        condicao = QStringLiteral("DtaEmissao >= :DTAINI and  DtaEmissao <= :DTAFIN");
    // The status test is joined with " and " only after a period test. With a period and situation
    // 1, the clause reads "where DtaEmissao >= :DTAINI and  DtaEmissao <= :DTAFIN and Status =
    // :STATUS". With SituacaoTodos there is no status test at all.
    if (v.Situacao != SituacaoTodos)
        condicao += (condicao.isEmpty() ? QString() : QStringLiteral(" and ")) + QStringLiteral("Status = :STATUS");
    // Ordering by DtaEmissao first keeps each date's rows together, which the group header on
    // DtaEmissao relies on to break once per date.
    Query1.SQL = {QStringLiteral("SELECT CodNFInt, CodNF, CodCli, CodRecibo, VlrTotal, RetemContrib, VlrContrib, "
                                 "RetemISS, VlrISS, RetemIR, VlrIR, VlrDesconto, DtaVencimento, DtaEmissao, "
                                 "TipoCliente, TipoOrigem, Status FROM NF"),
                  condicao.isEmpty() ? QStringLiteral("order by DtaEmissao,CodNF")
                                     : QStringLiteral("where ") + condicao + QStringLiteral(" order by DtaEmissao,CodNF")};
    // Parameters are bound under the same conditions that put them into the SQL.
    if (comPeriodo) {
        Query1.ParamByName(QStringLiteral("DTAINI")).Value = v.DtaIni;
        Query1.ParamByName(QStringLiteral("DTAFIN")).Value = v.DtaFin;
    }
    if (v.Situacao != SituacaoTodos)
        Query1.ParamByName(QStringLiteral("STATUS")).SetAsString(QString::number(v.Situacao));
    Query1.Open();
    // The two name lookups are only prepared here; nomeDevedor reopens one of them for each row.
    cliente_.SQL = {QStringLiteral("select Nome from Clientes where CodCli = :COD")};
    prestadora_.SQL = {QStringLiteral("select Nome from Prestado where CodPrestadora = :COD")};
    DataSet = &Query1;

    const CabecalhoLista cab =
        AdicionaCabecalhoLista(*this, QStringLiteral("RELATÓRIO DE NOTAS EMITIDAS"), kLarguraRelNotas, 26);
    QRLbPeriodo = cab.QRLbPeriodo;
    // Without a full period the header's period label keeps whatever caption the header set.
    if (comPeriodo)
        QRLbPeriodo->Caption = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a ") + v.TextoDtaFin;
    auto& grupo = AddGroupHeader(QStringLiteral("QRGroup1"), 6, QStringLiteral("DtaEmissao"));
    grupo.AddField(QStringLiteral("QRDBDtaEmissao"), {0, 0.5, 40, 5}, Query1, QStringLiteral("DtaEmissao")).Font.bold =
        true;
    // Clearing the date sums at each new date keeps a date footer from carrying the previous
    // dates' values.
    grupo.BeforePrint = [this](report::Band&, bool&) { DaData = Somas(); };

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // Cliente and Valor Total have no field: Cliente is filled by nomeDevedor and Valor Total by
    // the detail band's BeforePrint.
    const report::Columns colunas(
        {{.caption = u("Nº Nota"), .name = u("QRDBCodNF"), .field = u("CodNF"), .left = 0, .width = 18},
         {.caption = u("Cliente"), .name = u("QRLbCliente"), .left = 20, .width = 78, .value = [this] { return nomeDevedor(); }},
         {.caption = u("Valor Total"), .name = u("QRLbLiquido"), .left = 100, .width = 22, .alignment = Qt::AlignRight},
         {.caption = u("Vlr.Cofins"), .name = u("QRLbVlrContrib"), .field = u("VlrContrib"), .left = 123, .width = 22,
          .alignment = Qt::AlignRight, .format = emMoeda},
         {.caption = u("Vlr. ISS"), .name = u("QRLbVlrISS"), .field = u("VlrISS"), .left = 146, .width = 22,
          .alignment = Qt::AlignRight, .format = emMoeda},
         {.caption = u("Vlr. IR"), .name = u("QRLbVlrIR"), .field = u("VlrIR"), .left = 169, .width = 21,
          .alignment = Qt::AlignRight, .format = emMoeda}},
        report::TextFont{.bold = true});
    // Headings go into the page header that AdicionaCabecalhoLista created, at top 20; cells go
    // into the detail band.
    const report::ColumnControls celulas = colunas.Add(*FindBand(QStringLiteral("PageHeaderBand1")), 20, det, Query1);
    QRLbCliente = &celulas.label(u("QRLbCliente"));
    QRLbLiquido = &celulas.label(u("QRLbLiquido"));
    det.BeforePrint = [this](report::Band&, bool& imprime) {
        // An empty result suppresses the single blank detail row, so nothing is added to the sums.
        if (Query1.IsEmpty()) {
            imprime = false;
            return;
        }
        const auto moeda = [this](const char* campo) { return Query1[QString::fromLatin1(campo)].AsCurrency(); };
        // Net value is VlrTotal minus Cofins, ISS, IR and discount. For example, 1000 − (30 + 50 +
        // 15 + 5) gives 900.
        const Somas linha{moeda("VlrTotal") - (moeda("VlrContrib") + moeda("VlrISS") + moeda("VlrIR") +
                                               moeda("VlrDesconto")),
                          moeda("VlrContrib"), moeda("VlrISS"), moeda("VlrIR")};
        QRLbLiquido->Caption = common::FormataMoeda(linha.Liquido);
        // Every row feeds both the current date's sums and the report's sums.
        for (Somas* s : {&DaData, &Geral}) {
            s->Liquido += linha.Liquido;
            s->Contrib += linha.Contrib;
            s->ISS += linha.ISS;
            s->IR += linha.IR;
        }
    };

    // The totals print under the money columns.
    const auto totais = [&colunas](report::Band& band, const QString& sufixo, const QString& titulo, const Somas& somas) {
        const report::Column& cliente = colunas[u("QRLbCliente")];
        band.AddLabel(QStringLiteral("QRLbTitulo") + sufixo, {cliente.left, 1, cliente.width, 5}, titulo).Font.bold =
            true;
        std::array<report::Label*, 4> labels{};
        const std::array<QString, 4> somados{u("QRLbLiquido"), u("QRLbVlrContrib"), u("QRLbVlrISS"), u("QRLbVlrIR")};
        for (std::size_t i = 0; i < 4; ++i) {
            const report::Column& c = colunas[somados[i]];
            labels[i] = &band.AddLabel(QStringLiteral("QRLbSoma%1").arg(i) + sufixo, {c.left, 1, c.width, 5}, QString());
            labels[i]->Alignment = Qt::AlignRight;
            labels[i]->Font.bold = true;
        }
        // The rule runs from the Valor Total column to the right margin, over the four summed
        // columns only.
        const double inicio = colunas[somados[0]].left;
        band.Add<report::Shape>(QStringLiteral("QRShape") + sufixo, QRectF(inicio, 0.3, kLarguraRelNotas - inicio, 0.3),
                                report::Shape::HorizontalLine);
        band.BeforePrint = [labels, &somas](report::Band&, bool&) {
            labels[0]->Caption = common::FormataMoeda(somas.Liquido);
            labels[1]->Caption = common::FormataMoeda(somas.Contrib);
            labels[2]->Caption = common::FormataMoeda(somas.ISS);
            labels[3]->Caption = common::FormataMoeda(somas.IR);
        };
    };
    // The same layout serves the per-date footer, fed by DaData, and the summary band, fed by
    // Geral; the suffix keeps the control names distinct.
    totais(AddGroupFooter(grupo, QStringLiteral("QRBandTotalData"), 8), QStringLiteral("Data"),
           QStringLiteral("Total:"), DaData);
    totais(AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 8), QStringLiteral("Geral"),
           QStringLiteral("Total Geral:"), Geral);
    // Zeroing both sums before each run stops a second print from adding onto the first.
    BeforePrint = [this](report::Report&) { DaData = Geral = Somas(); };
    common::AdicionaRodapeTimbrado(*this, kLarguraRelNotas);
}

// TipoCliente "0" looks the name up in Prestado, and any other value in Clientes. Both use the
// row's CodCli as the code. The query is closed before the parameter changes and reopened, and a
// missing row yields an empty name.
QString TQRListFrmRel_Notas::nomeDevedor() {
    db::Query& q = Query1[QStringLiteral("TipoCliente")].AsString() == QLatin1String("0") ? prestadora_ : cliente_;
    q.Close();
    q.ParamByName(QStringLiteral("COD")).SetAsInteger(Query1[QStringLiteral("CodCli")].AsInteger());
    q.Open();
    return q.IsEmpty() ? QString() : q[QStringLiteral("Nome")].AsString();
}

}  // namespace reports

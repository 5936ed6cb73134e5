/*
 * Lists the employees to bill for one client in a billing period, then the ones dismissed in it
 * and the ones admitted in it. The constructor reads the client row and fixes the period, either
 * from the typed dates or from the client's due and closing days. It builds and opens the three
 * employee queries, works out the amount from the contract type, and lays out the main report and
 * two sub-reports. The band handlers hold references to these queries and labels and fill the
 * counts and the amount only at print time. Prepare then chains the three reports into one job.
 */
#include "reports/QRLFrmFunc_Cobr.h"

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "reports/RotulosLista.h"

namespace reports {

namespace {

using common::u;
// Every rule and full-width label spans 190 units, and the right-hand items are placed from it:
// the page number starts at 150 and the title is 100 wide from 45.
constexpr double kLarguraCobr = 190;

// A list of employees (code, name, RG and one date) under `cabecalho`'s column titles.
report::ColumnControls colunasCobranca(report::Band& cabecalho, report::Band& detalhe, db::DataSet& ds,
                                       const char* campoData, const char* tituloData) {
    // Only the code column's heading is 100 wide, so "Funcionário" also runs over the name column,
    // which has no caption of its own. The date column takes its title and field from the caller.
    const report::Columns colunas(
        {{.caption = u("Funcionário"), .name = u("QRDBCodFunc"), .field = u("CodFunc"), .left = 0, .width = 14,
          .alignment = Qt::AlignRight, .heading = {.width = 100, .alignment = Qt::AlignLeft}},
         {.name = u("QRDBNome"), .field = u("Nome"), .left = 16, .width = 100},
         {.caption = u("R.G"), .name = u("QRDBNroRG"), .field = u("NroRG"), .left = 120, .width = 35},
         {.caption = u(tituloData), .name = u("QRDBData"), .field = QString::fromLatin1(campoData), .left = 160,
          .width = 30}},
        report::TextFont{.bold = true});
    // Headings go into `cabecalho` at top 1, and the data controls go into `detalhe`, bound to
    // `ds`.
    return colunas.Add(cabecalho, 1, detalhe, ds);
}

// The dismissed or the admitted list: its title, its rows and its count; an empty list prints its title and
// "Quantidade:" 0 only.
report::Label& montaListaCobranca(report::Report& r, db::Query& q, const char* titulo, const char* campoData,
                                  const char* tituloData) {
    // Each sub-report runs over its own query, so its detail band repeats once per row of that
    // list.
    r.DataSet = &q;
    auto& t = r.AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 9);
    RotuloLista(t, "QRLbTitulo", {0, 2, kLarguraCobr, 6}, u(titulo), true).Font.pointSize = 11;
    auto& cab = r.AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 7);
    auto& det = r.AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    colunasCobranca(cab, det, q, campoData, tituloData);
    // The handlers keep `q` by reference, so the query must live as long as the report does; here
    // it is a member owned by the form.
    cab.BeforePrint = [&q](report::Band&, bool& imprime) { imprime = !q.IsEmpty(); };
    det.BeforePrint = [&q](report::Band&, bool& imprime) { imprime = !q.IsEmpty(); };
    auto& sum = r.AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 8);
    sum.Add<report::Shape>(QStringLiteral("QRShape1"), QRectF(0, 1, kLarguraCobr, 0.3), report::Shape::HorizontalLine);
    RotuloLista(sum, "QRLbQuantidade", {0, 2, 30, 5}, u("Quantidade:"), true);
    report::Label& qtde = RotuloLista(sum, "QRLbQtde", {32, 2, 30, 5}, QString());
    // The count is read when the summary prints, after the query has been opened in the
    // constructor.
    sum.BeforePrint = [&q, &qtde](report::Band&, bool&) { qtde.Caption = QString::number(q.RecordCount()); };
    // The count label is returned so the form can keep a pointer to it.
    return qtde;
}

// Only a 14-character document gets the company-number mask, so "12345678000190" prints as
// "12.345.678/0001-90"; any other length prints as stored.
QString cnpjCobranca(const QString& documento) {
    return documento.size() == 14 ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), documento)
                                  : documento;
}

}  // namespace

TQRLFrmFunc_Cobr::TQRLFrmFunc_Cobr(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao),
      dem_(std::make_unique<report::Report>(sessao.Relogio())),
      adm_(std::make_unique<report::Report>(sessao.Relogio())),
      QryFunc(Possui<db::Query>(&sessao.DBConecDBVesk)),
      QryFuncDem(Possui<db::Query>(&sessao.DBConecDBVesk)),
      QryFuncAdm(Possui<db::Query>(&sessao.DBConecDBVesk)),
      QRFunc_Dem(*dem_),
      QRFunc_Adm(*adm_) {
    // The same 10-unit margins are set on all three reports, so the chained pages line up.
    Title = u("Vesk - Listagem de Funcionários - Cobrança");
    for (report::Report* r : {static_cast<report::Report*>(this), dem_.get(), adm_.get()})
        r->Page.LeftMargin = r->Page.RightMargin = r->Page.TopMargin = r->Page.BottomMargin = 10;

    // This client row supplies the due and closing days, the billing type, the contract, the price
    // and the header fields.
    db::Query& empresa = Possui<db::Query>(&sessao.DBConecDBVesk);
    empresa.SQL = {QStringLiteral("select CodCli,Nome,NroDocto,DiaVencimento,DiaFechamento,TipoCobrFunc,"
                                  "TipoContrato,VlrCobrado from Clientes where CodCli = :CODCLI")};
    empresa.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(o.CodCli);
    empresa.Open();
    // The typed period is used only when both dates are valid; if one is missing, the client's
    // days decide the period.
    const bool digitado = o.Inicio.isValid() && o.Fim.isValid();
    Periodo = digitado ? PeriodoCobrancaDigitado(o.Inicio, o.Fim)
                       : PeriodoCobrancaDoDia(sessao.Relogio().today(),
                                              empresa[QStringLiteral("DiaVencimento")].AsInteger(),
                                              empresa[QStringLiteral("DiaFechamento")].AsInteger());

    // Namesakes keep their code order, so every engine prints the list alike.
    // Employees kept out of billing (Cobrar "1") are left out of every branch, the dismissed ones of a typed
    // period too: the amount and the dismissed list count the same people.
    QString condicao;
    // With a typed period, the query takes active employees admitted by the end, plus those
    // registered by the end and dismissed on or after the start. If the billing type is not "1",
    // it takes active employees registered by the end. With type "1", it takes active employees
    // admitted by the end plus those dismissed inside the period.
    if (digitado)
        condicao = QStringLiteral(" where Funciona.CodCli = :CODCLI and (((Funciona.DtaAdm <= :FIN) and "
                                  "(Funciona.Status = '0') and (Funciona.Cobrar = '0')) or ((Funciona.DtaCad <= :FIN) "
                                  "and (Funciona.DtaDem >= :INI) and (Funciona.Cobrar = '0'))) Order By Funciona.Nome,Funciona.CodFunc");
    else if (empresa[QStringLiteral("TipoCobrFunc")].AsString() != QLatin1String("1"))
        condicao = QStringLiteral(" where Funciona.CodCli = :CODCLI and Funciona.Cobrar = '0' and Funciona.Status = "
                                  "'0' and Funciona.DtaCad <= :FIN Order By Funciona.Nome,Funciona.CodFunc");
    else
        condicao = QStringLiteral(" where Funciona.CodCli = :CODCLI and Funciona.Cobrar = '0' and (((Funciona.Status "
                                  "= '0') and (Funciona.DtaAdm <= :FIN)) or (Funciona.Status = '1' and "
                                  "Funciona.DtaDem >= :INI and Funciona.DtaDem <= :FIN)) Order By Funciona.Nome,Funciona.CodFunc");
    // The clause is joined into both the dismissed and the admitted queries. A typed period also
    // requires admission by the end; otherwise the clause adds the billing flag again.
    const QString x = digitado ? QStringLiteral(" and Funciona.DtaAdm <= :FIN") : QStringLiteral(" and Funciona.Cobrar = '0'");
    QryFunc.SQL = {QStringLiteral("Select Funciona.CodCli,Funciona.CodFunc,Funciona.Nome,Funciona.DtaAdm,"
                                  "Funciona.NroRG from Funciona"),
                   condicao};
    QryFuncDem.SQL = {QStringLiteral("Select Funciona.CodCli,Funciona.CodFunc,Funciona.Nome,Funciona.DtaDem,"
                                     "Funciona.NroRG from Funciona where Funciona.CodCli = :CODCLI") +
                      x +
                      QStringLiteral(" and Funciona.Status = '1' and Funciona.Cobrar = '0' and Funciona.DtaDem >= "
                                     ":INI and Funciona.DtaDem <= :FIN Order By Funciona.Nome,Funciona.CodFunc")};
    QryFuncAdm.SQL = {QStringLiteral("Select Funciona.CodCli,Funciona.CodFunc,Funciona.Nome,Funciona.DtaAdm,"
                                     "Funciona.NroRG from Funciona where Funciona.CodCli = :CODCLI") +
                      x +
                      QStringLiteral(" and Funciona.Status = '0' and Funciona.Cobrar = '0' and Funciona.DtaAdm >= "
                                     ":INI and Funciona.DtaAdm <= :FIN Order By Funciona.Nome,Funciona.CodFunc")};
    // The middle branch's main query has no :INI, so INI is set only on queries whose text names
    // it.
    for (db::Query* q : {&QryFunc, &QryFuncDem, &QryFuncAdm}) {
        q->ParamByName(QStringLiteral("CODCLI")).SetAsInteger(o.CodCli);
        if (q->SQL.join(QString()).contains(QStringLiteral(":INI")))
            q->ParamByName(QStringLiteral("INI")).Value = Periodo.Inicio;
        q->ParamByName(QStringLiteral("FIN")).Value = Periodo.Fim;
        q->Open();
    }
    // With contract "0", the price is charged per billed employee, using whole currency units: a
    // price of 12.50 for 8 rows gives 100.00. Contract "2" charges the price once. Any other code
    // leaves `Valor` at its default.
    const QString contrato = empresa[QStringLiteral("TipoContrato")].AsString();
    const db::Currency preco = empresa[QStringLiteral("VlrCobrado")].AsCurrency();
    if (contrato == QLatin1String("0"))
        Valor = db::Currency::fromUnits(preco.units() * QryFunc.RecordCount());
    else if (contrato == QLatin1String("2"))
        Valor = preco;

    // The main report walks the billed employees; the dismissed and admitted queries feed only the
    // sub-reports.
    DataSet = &QryFunc;
    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 26);
    auto& data = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(0, 1, 45, 4), report::SysData::DateTime);
    data.Font.pointSize = 8;
    auto& titulo = RotuloLista(cab, "QRLbTitulo", {45, 1, kLarguraCobr - 90, 6},
                                  u("Listagem de Funcionários - Cobrança"), true);
    titulo.Font.pointSize = 12;
    titulo.Alignment = Qt::AlignHCenter;
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(kLarguraCobr - 40, 1, 40, 4),
                                            report::SysData::PageNumber, QStringLiteral("Page "));
    pagina.Font.pointSize = 8;
    pagina.Alignment = Qt::AlignRight;
    // The period caption comes from `Periodo`, which was computed above, so it is fixed at
    // construction.
    QRLbPeriodo = &RotuloLista(cab, "QRLbPeriodo", {0, 8, kLarguraCobr, 5}, Periodo.Legenda);
    QRLbPeriodo->Alignment = Qt::AlignHCenter;
    RotuloLista(cab, "QRLbEmpresa", {0, 14, 20, 5}, QStringLiteral("Empresa:"), true);
    RotuloLista(cab, "QRLbNome", {21, 14, 110, 5}, empresa[QStringLiteral("Nome")].AsString());
    RotuloLista(cab, "QRLbCodigo", {133, 14, 15, 5}, u("Código:"), true);
    RotuloLista(cab, "QRLbCodCli", {149, 14, 40, 5}, QString::number(o.CodCli));
    RotuloLista(cab, "QRLbCNPJ", {0, 19, 20, 5}, QStringLiteral("C.N.P.J:"), true);
    RotuloLista(cab, "QRLbNroDocto", {21, 19, 60, 5}, cnpjCobranca(empresa[QStringLiteral("NroDocto")].AsString()));
    cab.Add<report::Shape>(QStringLiteral("QRShapeCabecalho"), QRectF(0, 25, kLarguraCobr, 0.3),
                           report::Shape::HorizontalLine);
    auto& colunas = AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 7);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // The main list shows the admission date, the one field the main query selects besides name
    // and RG.
    colunasCobranca(colunas, det, QryFunc, "DtaAdm", "Admissão");
    auto& sum = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 22);
    sum.Add<report::Shape>(QStringLiteral("QRShape1"), QRectF(0, 1, kLarguraCobr, 0.3), report::Shape::HorizontalLine);
    RotuloLista(sum, "QRLbInformacoes", {0, 3, 80, 5}, u("Informações até momento"), true);
    RotuloLista(sum, "QRLbQuantidade", {0, 9, 55, 5}, u("Quantidade Funcionários:"), true);
    QRLbQtde = &RotuloLista(sum, "QRLbQtde", {56, 9, 40, 5}, QString());
    RotuloLista(sum, "QRLbValorCobranca", {0, 15, 55, 5}, u("Valor da Cobrança:"), true);
    QRLbValor = &RotuloLista(sum, "QRLbValor", {56, 15, 40, 5}, QString());
    // Both values are set at print time: the count of billed rows and the amount computed in the
    // constructor.
    sum.BeforePrint = [this](report::Band&, bool&) {
        QRLbQtde->Caption = QString::number(QryFunc.RecordCount());
        QRLbValor->Caption = common::FormataMoeda(Valor);
    };

    // The two sub-reports keep their own title, rows and count; the count labels are kept as
    // pointers on the form.
    QRLbQtdeDem = &montaListaCobranca(*dem_, QryFuncDem, "Funcionários Demitidos", "DtaDem", "Demissão");
    QRLbQtdeAdm = &montaListaCobranca(*adm_, QryFuncAdm, "Funcionários Admitidos", "DtaAdm", "Admissão");
}

TQRLFrmFunc_Cobr::~TQRLFrmFunc_Cobr() = default;

// The form comes first and the dismissed and admitted lists follow in that order, so pages and
// numbering run on across all three.
report::Pages TQRLFrmFunc_Cobr::Prepare() {
    report::CompositeReport job;
    job.Title = Title;
    job.Reports = {this, dem_.get(), adm_.get()};
    return job.Prepare();
}

}  // namespace reports

/*
 * Builds the company list from Query1: a header, a row per company with three employee counts, an
 * optional activity line and a summary of totals. For each row, the detail band's BeforePrint
 * calls conta twice to rerun the count queries with that row's CodCli. It fills the row's labels
 * and adds into Empresas, TotAtivos and TotDemitidos, which the summary band prints. The report's
 * BeforePrint zeroes those counters so each run starts from nothing. Item 1 swaps the third column
 * to the risk grade and adds the CNAE line under every company.
 */
#include "reports/QRListFormEmpresas.h"

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "reports/regras/ConsultasEmpresas.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"

namespace reports {

namespace {
using common::u;
// Printable width, in millimetres like every rectangle here; the header, the summary rule and the
// letterhead footer all use it.
constexpr double kLarguraEmpresas = 190;
// 18 px at 96 per inch is 18 × 25.4 / 96 = 4.7625 mm, the height of the activity band in the CIPA
// variant.
constexpr double kLinhaAtividade = 18 * 25.4 / 96;  // one line, as designed in pixels
}  // namespace

TQRListFormEmpresas::TQRListFormEmpresas(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      funcA_(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      funcD_(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Title = QStringLiteral("Vesk - Relação de Empresa");
    // Item 1 is the CIPA variant; any other item gives the plain list.
    const bool cipa = v.Item == 1;
    ConsultaListaEmpresas(v, Query1);
    Query1.Open();
    // Mask "9999-9;0; " shows the stored digits with a dash before the last one, so a stored 12345
    // prints as 1234-5.
    Query1[QStringLiteral("CodCNAE")].SetEditMask(QStringLiteral("9999-9;0; "));
    // Only the SQL is set on the two count queries here; conta binds CODCLI and reopens them for
    // every detail row.
    funcA_.SQL = {QStringLiteral("select count(*) as Qtde from Funciona where CodCli = :CODCLI and Status = '0'")};
    funcD_.SQL = {QStringLiteral(
        "select count(*) as Qtde from Funciona where CodCli = :CODCLI and Status = '1' and Vinculo = '0'")};
    DataSet = &Query1;

    const CabecalhoLista cab = AdicionaCabecalhoLista(
        *this, cipa ? QStringLiteral("RELATÓRIO DE EMPRESAS PARA CURSO CIPA") : QStringLiteral("RELATÓRIO DE EMPRESAS"),
        kLarguraEmpresas, 18);
    QRLbTitulo = cab.QRLbTitulo;
    // The column headings sit in a 7 mm child of the page header, so they repeat on every page
    // below the title.
    auto& colunas = FindBand(QStringLiteral("PageHeaderBand1"))->AddChild(QStringLiteral("ChildBand2"), 7);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // The "Empresa" heading is 90 wide so it spans the code and name columns; the counts heading
    // starts at 143 and is 47 wide, covering the three count columns up to 190.
    const report::Columns colunasDecl(
        {{.caption = u("Empresa"), .name = u("QRDBCodCli"), .field = u("CodCli"), .left = 0, .width = 10,
          .alignment = Qt::AlignRight, .heading = {.width = 90, .alignment = Qt::AlignLeft, .name = u("QRLabel13")}},
         {.name = u("QRDBNome"), .field = u("Nome"), .left = 12, .width = 78},
         {.caption = cipa ? u("Grau Risco") : u("Fantasia"), .name = u("QRDBFantasia"),
          .field = cipa ? u("GrauRisco") : u("Fantasia"), .left = 91, .width = 30, .heading = {.name = u("QRLabel15")}},
         {.caption = u("Contrato"), .name = u("QRDBDtaIniContrato"), .field = u("DtaIniContrato"), .left = 122,
          .width = 20, .heading = {.name = u("QRLabel16")}},
         {.caption = u("Func. Atividade - Demitidos - Total"), .name = u("QRLbAtivos"), .left = 145, .width = 14,
          .alignment = Qt::AlignRight, .heading = {.left = 143, .width = 47, .name = u("QRLabel17")}},
         {.name = u("QRLbDemitidos"), .left = 160, .width = 14, .alignment = Qt::AlignRight},
         {.name = u("QRLbTotal"), .left = 176, .width = 14, .alignment = Qt::AlignRight}},
        report::TextFont{.bold = true});
    // Columns with no field become plain labels on the detail band, and the detail band's
    // BeforePrint fills them.
    const report::ColumnControls celulas = colunasDecl.Add(colunas, 1, det, Query1);
    // The shared counts heading is shrunk to 7 points so its long text fits its 47 mm.
    celulas.heading(u("QRLbAtivos"))->Font.pointSize = 7;
    QRLabel15 = celulas.heading(u("QRDBFantasia"));
    QRDBFantasia = &celulas.field(u("QRDBFantasia"));
    QRLbAtivos = &celulas.label(u("QRLbAtivos"));
    QRLbDemitidos = &celulas.label(u("QRLbDemitidos"));
    QRLbTotal = &celulas.label(u("QRLbTotal"));
    det.BeforePrint = [this](report::Band&, bool& imprime) {
        // With an empty query the row is suppressed, so no counts are run and the totals stay
        // zero.
        if (Query1.IsEmpty()) {
            imprime = false;
            return;
        }
        const int ativos = conta(funcA_);
        const int demitidos = conta(funcD_);
        // Active employees print as at least the contract minimum QtdeFContrato; for 3 active, 2
        // dismissed and a minimum of 5 the row shows 5, 2 and 5 (3 + 2), and TotAtivos grows by 5.
        const int minimo = Query1[QStringLiteral("QtdeFContrato")].AsInteger();
        const int mostrados = ativos < minimo ? minimo : ativos;
        QRLbAtivos->Caption = QString::number(mostrados);
        QRLbDemitidos->Caption = QString::number(demitidos);
        QRLbTotal->Caption = QString::number(ativos + demitidos);
        TotAtivos += mostrados;
        TotDemitidos += demitidos;
        ++Empresas;
    };
    // The activity band is created in both variants; with height 0 outside CIPA it takes no room.
    ChildBand1 = &det.AddChild(QStringLiteral("ChildBand1"), cipa ? kLinhaAtividade : 0);
    if (cipa) {
        det.KeepWithNext = true;  // a company's row and its activity line on one sheet
        ChildBand1->AddLabel(QStringLiteral("QRLabel20"), {12, 0, 16, 4.5}, QStringLiteral("C.N.A.E:"));
        ChildBand1->AddField(QStringLiteral("QRDBCodCNAE"), {29, 0, 16, 4.5}, Query1, QStringLiteral("CodCNAE"));
        auto& atividade =
            ChildBand1->AddField(QStringLiteral("QRDBDscCNAE"), {46, 0, 144, 4.5}, Query1, QStringLiteral("DscCNAE"));
        atividade.AutoStretch = atividade.ShrinkBeforeWrap = true;  // a long activity takes more lines
    }

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraEmpresas, 0.3),
                               report::Shape::HorizontalLine);
    sumario.AddLabel(QStringLiteral("QRLabel18"), {12, 3, 40, 5}, QStringLiteral("Total de Empresas")).Font.bold = true;
    QRLbQtdeEmpresas = &sumario.AddLabel(QStringLiteral("QRLbQtdeEmpresas"), {53, 3, 20, 5}, QString());
    QRLbTotAtivos = &sumario.AddLabel(QStringLiteral("QRLbTotAtivos"), {145, 3, 14, 5}, QString());
    QRLbTotDemitidos = &sumario.AddLabel(QStringLiteral("QRLbTotDemitidos"), {160, 3, 14, 5}, QString());
    QRLbTotGeral = &sumario.AddLabel(QStringLiteral("QRLbTotGeral"), {176, 3, 14, 5}, QString());
    for (report::Label* l : {QRLbQtdeEmpresas, QRLbTotAtivos, QRLbTotDemitidos, QRLbTotGeral}) {
        l->Alignment = Qt::AlignRight;
        l->Font.bold = true;
    }
    sumario.BeforePrint = [this](report::Band&, bool&) {
        QRLbQtdeEmpresas->Caption = QString::number(Empresas);
        QRLbTotAtivos->Caption = QString::number(TotAtivos);
        QRLbTotDemitidos->Caption = QString::number(TotDemitidos);
        QRLbTotGeral->Caption = QString::number(TotAtivos + TotDemitidos);
    };
    // Counters reset at the start of each run, because the detail and summary bands only add to
    // and read them.
    BeforePrint = [this](report::Report&) { Empresas = TotAtivos = TotDemitidos = 0; };
    common::AdicionaRodapeTimbrado(*this, kLarguraEmpresas);
}

// count(*) with no grouping always yields one row, so Qtde is read without an emptiness check; the
// query is closed first so the new CODCLI takes effect on reopening.
int TQRListFormEmpresas::conta(db::Query& q) {
    q.Close();
    q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(Query1[QStringLiteral("CodCli")].AsInteger());
    q.Open();
    return q[QStringLiteral("Qtde")].AsInteger();
}

}  // namespace reports

/*
 * Lists the companies whose chosen due date falls in the period, showing the phone, the date, the
 * days from it to today and the user who registered it. v.Geral picks one of four CliAdAdm date
 * fields through kVencimentos, and that field drives the SQL, the column and the title. Each
 * detail row computes and colours the day position while counting overdue, due and total
 * companies. The summary prints those counts, and the report's BeforePrint zeroes them. The user
 * name comes from a second query on the other connection, rerun by nomeUsuario for each row.
 */
#include "reports/QRListFormGeral.h"

#include <QColor>

#include <algorithm>
#include <array>

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"

namespace reports {

namespace {

using common::u;

// Pairs a CliAdAdm date column with the report title printed for it.
struct Vencimento {
    const char* campo;
    const char* titulo;
};
// By ComboBGeral's entry: "PPRA", "PCMSO", "Periódico", "Cronograma".
constexpr std::array<Vencimento, 4> kVencimentos{{
    {"DtaValPPRA", "RELATÓRIO DE VENCIMENTO DE PPRA"},
    {"DtaValPCMSO", "RELATÓRIO DE VENCIMENTO DE PCMSO"},
    {"DtaPeriodico", "RELATÓRIO DE VENCIMENTO DE PERÍODICO"},
    {"DtaCronogr", "RELATÓRIO DE VENCIMENTO DE CRONOGRAMA"},
}};

constexpr double kLarguraGeral = 190;

}  // namespace

TQRListFormGeral::TQRListFormGeral(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      usuario_(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Relatório Geral");
    // Clamping keeps at() in range: a Geral of 5 takes the schedule entry, and -1 takes PPRA.
    const Vencimento& venc = kVencimentos.at(std::size_t(std::clamp(v.Geral, 0, 3)));
    CampoVencimento = QString::fromLatin1(venc.campo);
    // The qualified field appears in both bounds of the period test.
    const QString f = QStringLiteral("CliAdAdm.") + CampoVencimento;

    QString condicao;
    if (v.CodPrestadora)
        condicao = QStringLiteral("Clientes.CodPrestadora = :CODPRESTADORA and ");
    // For Geral 1 this gives "CliAdAdm.DtaValPCMSO >= :DTAINI and  CliAdAdm.DtaValPCMSO <=
    // :DTAFIN", both ends inclusive.
    condicao += f + QStringLiteral(" >= :DTAINI and  ") + f + QStringLiteral(" <= :DTAFIN");
    // The status test and its parameter appear together, only when a contract status other than
    // ContratoTodos is chosen; 0 binds as the string '0'.
    if (v.Contrato != ValoresImpressao::ContratoTodos)
        condicao += QStringLiteral(" and Clientes.Status = :STATUS");
    Query1.SQL = {
        QStringLiteral("Select Clientes.CodCli,Clientes.Nome,Clientes.Fone,CliAdAdm.DtaValPPRA,CliAdAdm.DtaValPCMSO,"
                       "CliAdAdm.DtaPeriodico,CliAdAdm.DtaCronogr,CliAdAdm.CodRespCad from Clientes inner join "
                       "CliAdAdm on Clientes.CodCli = CliAdAdm.CodCli"),
        QStringLiteral(" where ") + condicao + QStringLiteral(" order By Clientes.Nome")};
    // Parameters are bound just for the clauses that were added, using the same tests that built
    // condicao.
    if (v.CodPrestadora)
        Query1.ParamByName(QStringLiteral("CODPRESTADORA")).SetAsInteger(*v.CodPrestadora);
    Query1.ParamByName(QStringLiteral("DTAINI")).Value = v.DtaIni;
    Query1.ParamByName(QStringLiteral("DTAFIN")).Value = v.DtaFin;
    if (v.Contrato != ValoresImpressao::ContratoTodos)
        Query1.ParamByName(QStringLiteral("STATUS")).SetAsString(QString::number(v.Contrato));
    Query1.Open();
    common::MostraTelefone(Query1[QStringLiteral("Fone")]);
    // Users are read on DBConecDBVesk while the list is on DBConecDBVesk2, so the name is fetched
    // per row rather than joined.
    usuario_.SQL = {QStringLiteral("select Usuario from Usuarios where CodUsuario = :CODUSUARIO")};
    DataSet = &Query1;

    // A header height of 32 leaves room under the title for the period line and the column
    // headings placed at 26.
    const CabecalhoLista cab = AdicionaCabecalhoLista(*this, QString::fromUtf8(venc.titulo), kLarguraGeral, 32);
    QRLbTitulo = cab.QRLbTitulo;
    QRLbPeriodo = cab.QRLbPeriodo;
    QRLbPeriodo->Caption = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a ") + v.TextoDtaFin;
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // The last column has no field; its value lambda looks up the user named by the row's
    // CodRespCad when the row prints.
    const report::Columns colunas(
        {{.caption = u("Empresa"), .name = u("QRDBNome"), .field = u("Nome"), .left = 0, .width = 75},
         {.caption = u("Telefone"), .name = u("QRDBFone"), .field = u("Fone"), .left = 76, .width = 26},
         {.caption = u("Vencimento"), .name = u("QRDBVencimento"), .field = CampoVencimento, .left = 103, .width = 22},
         {.caption = u("Posição(dia)"), .name = u("QRLbPosicao"), .left = 126, .width = 22,
          .alignment = Qt::AlignRight, .heading = {.alignment = Qt::AlignLeft}},
         {.caption = u("Resp. Lançamento"), .name = u("QRDBDscUsuario"), .left = 150, .width = 40,
          .value = [this] { return nomeUsuario(Query1[QStringLiteral("CodRespCad")].AsInteger()); }}},
        report::TextFont{.bold = true});
    const report::ColumnControls celulas =
        colunas.Add(*FindBand(QStringLiteral("PageHeaderBand1")), 26, det, Query1);
    QRLbPosicao = &celulas.label(u("QRLbPosicao"));
    det.BeforePrint = [this](report::Band&, bool&) {
        const QDate hoje = clock().today();
        const QDate d = Query1[CampoVencimento].AsDateTime().date();
        // daysTo gives the days from the due date to today: due on the 10th and printed on the
        // 15th shows 5 in red and counts as overdue; due on the 20th shows -5 in blue; due today
        // shows 0 in black, and both of the latter count as due.
        QRLbPosicao->Caption = QString::number(d.daysTo(hoje));
        if (hoje > d) {
            QRLbPosicao->Color = Qt::red;
            ++Vencidas;
        } else {
            QRLbPosicao->Color = d == hoje ? QColor(Qt::black) : QColor(Qt::blue);
            ++Vencendo;
        }
        ++Total;
    };

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 24);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraGeral, 0.3),
                               report::Shape::HorizontalLine);
    sumario.AddLabel(QStringLiteral("QRLbTotalTitulo"), {0, 2, 30, 5}, QStringLiteral("TOTAL")).Font.bold = true;
    // Each summary line is a caption at x 40 and a right-aligned value at x 86; the returned value
    // label is filled by the summary's BeforePrint.
    const auto linha = [&sumario](const char* nome, const char* texto, double y) {
        sumario.AddLabel(QString::fromLatin1(nome) + QStringLiteral("Titulo"), {40, y, 45, 5}, QString::fromUtf8(texto));
        auto& valor = sumario.AddLabel(QString::fromLatin1(nome), {86, y, 20, 5}, QString());
        valor.Alignment = Qt::AlignRight;
        return &valor;
    };
    // Lines sit 5 mm apart, at 7, 12 and 17, under the TOTAL caption.
    QRLbVencidas = linha("QRLbVencidas", "Empresas Vencidas:", 7);
    QRLbVencendo = linha("QRLbVencendo", "Empresas Vencendo:", 12);
    QRLbTotal = linha("QRLbTotal", "Total de Empresa:", 17);
    sumario.BeforePrint = [this](report::Band&, bool&) {
        QRLbVencidas->Caption = QString::number(Vencidas);
        QRLbVencendo->Caption = QString::number(Vencendo);
        QRLbTotal->Caption = QString::number(Total);
    };
    // Counters reset at the start of each run, since the detail band only adds to them.
    BeforePrint = [this](report::Report&) { Vencidas = Vencendo = Total = 0; };
    common::AdicionaRodapeTimbrado(*this, kLarguraGeral);
}

// A code with no user row gives an empty name rather than reading a field of an empty result.
QString TQRListFormGeral::nomeUsuario(int codigo) {
    usuario_.Close();
    usuario_.ParamByName(QStringLiteral("CODUSUARIO")).SetAsInteger(codigo);
    usuario_.Open();
    return usuario_.IsEmpty() ? QString() : usuario_[QStringLiteral("Usuario")].AsString();
}

}  // namespace reports

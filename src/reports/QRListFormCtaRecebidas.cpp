/*
 * Prints either the receivables of the accounts file or the financial movements, filtered by
 * client, account, contract status, situation and period. When no client filter narrows it, the
 * client rows are joined by a union with the providers' rows, whose names come from the provider
 * table. Parameters are bound by name after the text is built, so only the filters that were added
 * get values. The layout can add a group per internal account with the bank's name. The detail
 * band computes each row's net value and either the received amount or the days overdue, adding it
 * to per-account and overall counters. Those counters are reset when the report starts and when
 * each group starts, and printed by the group footer and the summary.
 */
#include "reports/QRListFormCtaRecebidas.h"

#include <QDate>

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

// Every rule and full-width label spans 190 units; the totals are placed from 100 to the right
// edge.
constexpr double kLarguraCtaRecebidas = 190;

// This adds " and " only between parts: "" plus "A" gives "A", and "A" plus "B" gives "A and B".
void junta(QString& condicao, const QString& parte) {
    condicao += (condicao.isEmpty() ? QString() : QStringLiteral(" and ")) + parte;
}

// Indexed by the contract choice, clamped to 0..3.
const char* const kSubtitulos[] = {"Empresas Ativas", "Empresas Canceladas", "Empresas Avulsas", "Empresas Bloqueadas"};
// Indexed by the situation choice, clamped to 0..2.
const char* const kSituacoes[] = {"Em carteira", "Cobrança bancária", "Em cartório"};

}  // namespace

TQRListFormCtaRecebidas::TQRListFormCtaRecebidas(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      banco_(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    const bool movimento = v.Item == ItemMovimento;
    const bool comPeriodo = v.DtaIni.isValid() && v.DtaFin.isValid();
    const bool agrupa = v.CheckBox1;
    // The first select names the account column, so the order of a union reads it on every engine.
    QString subtitulo;
    QString c;
    QString p;
    // When grouping, the account code leads the ordering, so all rows of one account come together
    // and the group header breaks once per account.
    QString ordem = agrupa ? QStringLiteral("CodCtaInt,") : QString();
    if (!movimento) {
        Heading = QStringLiteral("Contas a Receber");
        // Order choice 0 sorts by due date; any other value sorts by name.
        ordem += v.Ordem == 0 ? QStringLiteral("DtaVencimento") : QStringLiteral("Nome");
        // The client's code is bound later, only because its parameter then appears in the text.
        if (v.CodCli)
            c = QStringLiteral("CtaRec.CodCli = :CODCLI");
        if (v.CodContaInt)
            junta(c, QStringLiteral("CtaRec.CodCtaInt = :CODCTAINT"));
        // With a client or account filter already set, only the client status is added and no
        // provider branch is built. Otherwise the client branch filters by status, and the
        // providers take status '0' for contract 0 and '1' for any other choice.
        if (v.Contrato != ValoresImpressao::ContratoTodos) {
            subtitulo = QString::fromUtf8(kSubtitulos[std::clamp(v.Contrato, 0, 3)]);
            if (!c.isEmpty()) {
                c += QStringLiteral(" and Clientes.Status = :STATUS");
            } else {
                c = QStringLiteral("CtaRec.TipoCliente = '1' and Clientes.Status = :STATUS");
                p = v.Contrato == 0 ? QStringLiteral("CtaRec.TipoCliente = '0' and Prestado.Status = '0'")
                                    : QStringLiteral("CtaRec.TipoCliente = '0' and Prestado.Status = '1'");
            }
        } else if (c.isEmpty()) {
            // Every debtor: providers' receivables under the provider's name, not under a company's of the
            // same code.
            p = QStringLiteral("CtaRec.TipoCliente = '0'");
        }
        // A client statement reads only client receivables, whatever else filters it.
        if (!c.startsWith(QLatin1String("CtaRec.TipoCliente")))
            c = c.isEmpty() ? QStringLiteral("CtaRec.TipoCliente = '1'")
                            : QStringLiteral("CtaRec.TipoCliente = '1' and ") + c;
        // The provider branch gets its own SITUACAOP name; the binding loop gives both names the
        // same value by prefix.
        if (v.Situacao != SituacaoTodos) {
            junta(c, QStringLiteral("CtaRec.Status = :SITUACAO"));
            if (!p.isEmpty())
                p += QStringLiteral(" and CtaRec.Status = :SITUACAOP");
            const QString s = QString::fromUtf8(kSituacoes[std::clamp(v.Situacao, 0, 2)]);
            // A contract and a situation combine as "Empresas Ativas - Em carteira".
            subtitulo = subtitulo.isEmpty() ? s : subtitulo + QStringLiteral(" - ") + s;
        }
        if (comPeriodo) {
            // A period that ended today or earlier turns the heading into the delinquents report.
            if (clock().today() >= v.DtaFin)
                Heading = QStringLiteral("Relatório de Inadimplentes");
            // The provider branch uses P-suffixed date names; the binding loop fills them by
            // prefix, with the same dates.
            if (!p.isEmpty())
                p += QStringLiteral(" and CtaRec.DtaVencimento >= :DTAINIP and  CtaRec.DtaVencimento <= :DTAFINP");
            junta(c, QStringLiteral("CtaRec.DtaVencimento >= :DTAINI and  CtaRec.DtaVencimento <= :DTAFIN"));
        }
        // The name is cast to 60 characters and the account code is aliased, so both branches of
        // the union give comparable columns.
        QStringList sql{QStringLiteral(
            "select CtaRec.CodDoctoInt,CtaRec.CodCtaInt as CodCtaInt,CtaRec.CodDocto,CtaRec.Parcela,CtaRec.CodCli,CtaRec.CodNF,"
            "CtaRec.DtaVencimento,CtaRec.VlrTotal,CtaRec.VlrContrib,CtaRec.VlrISS,CtaRec.VlrIR,CtaRec.VlrDesconto,"
            "CtaRec.VlrTxBanco,CtaRec.TipoCliente,cast(Clientes.Nome AS CHAR(60)) as Nome from CtaRec inner join "
            "Clientes on CtaRec.CodCli = Clientes.CodCli")};
        // `c` is never empty here, since it holds at least the client-type test, so " where "
        // always has a condition.
        sql << QStringLiteral(" where ") + c;
        // The provider rows are added only when `p` was built, which happens only without a client
        // or account filter.
        if (!p.isEmpty())
            sql << QStringLiteral(
                       "union select CtaRec.CodDoctoInt,CtaRec.CodCtaInt,CtaRec.CodDocto,CtaRec.Parcela,CtaRec.CodCli,"
                       "CtaRec.CodNF,CtaRec.DtaVencimento,CtaRec.VlrTotal,CtaRec.VlrContrib,CtaRec.VlrISS,CtaRec.VlrIR,"
                       "CtaRec.VlrDesconto,CtaRec.VlrTxBanco,CtaRec.TipoCliente,Prestado.Nome from CtaRec inner join "
                       "Prestado on CtaRec.CodCli = Prestado.CodPrestadora where ") +
                       p;
        // The order by follows the last select, so it sorts the whole union.
        sql << QStringLiteral("order by ") + ordem;
        Query1.SQL = sql;
    } else {
        Heading = QStringLiteral("Movimento Financeiro");
        ordem += v.Ordem == 0 ? QStringLiteral("DtaEfetiva") : QStringLiteral("Nome");
        // A chosen client limits the movement to that client's rows and builds no provider branch.
        if (v.CodCli) {
            c = QStringLiteral("CtaMov.CodCliFor = :CODCLI and CtaMov.TipoCliente = '1'");
        } else {
            c = QStringLiteral("CtaMov.TipoCliente = '1'");
            p = QStringLiteral("CtaMov.TipoCliente = '0'");
        }
        // Movements filter by the day actually paid, not by the due date.
        if (comPeriodo) {
            junta(c, QStringLiteral("CtaMov.DtaEfetiva >= :DTAINI and  CtaMov.DtaEfetiva <= :DTAFIN"));
            if (!p.isEmpty())
                junta(p, QStringLiteral("CtaMov.DtaEfetiva >= :DTAINIP and  CtaMov.DtaEfetiva <= :DTAFINP"));
        }
        QStringList sql{QStringLiteral(
            "select CtaMov.CodDoctoInt,CtaMov.CodCtaInt as CodCtaInt,CtaMov.CodDocto,CtaMov.Parcela,CtaMov.CodCliFor,CtaMov.CodNF,"
            "CtaMov.DtaVencimento,CtaMov.VlrTotal,CtaMov.VlrContrib,CtaMov.VlrISS,CtaMov.VlrIR,CtaMov.VlrDesconto,"
            "CtaMov.VlrTxBanco,CtaMov.DtaEfetiva,CtaMov.VlrEfetivo,CtaMov.TipoCliente,cast(Clientes.Nome AS CHAR(60)) "
            "as Nome from CtaMov  inner join Clientes on CtaMov.CodCliFor = Clientes.CodCli")};
        sql << QStringLiteral(" where ") + c;
        if (!p.isEmpty())
            sql << QStringLiteral(
                       "union select CtaMov.CodDoctoInt,CtaMov.CodCtaInt,CtaMov.CodDocto,CtaMov.Parcela,CtaMov.CodCliFor,"
                       "CtaMov.CodNF,CtaMov.DtaVencimento,CtaMov.VlrTotal,CtaMov.VlrContrib,CtaMov.VlrISS,CtaMov.VlrIR,"
                       "CtaMov.VlrDesconto,CtaMOv.VlrTxBanco,CtaMov.DtaEfetiva,CtaMov.VlrEfetivo,CtaMov.TipoCliente,"
                       "Prestado.Nome from CtaMov  inner join Prestado on CtaMov.CodCliFor = Prestado.CodPrestadora "
                       "where ") +
                       p;
        sql << QStringLiteral("order by ") + ordem;
        Query1.SQL = sql;
    }
    // Only the parameters present in the text are set. CODCLI and CODCTAINT appear only when their
    // values were given, so the dereference reads a present value. STATUS and SITUACAO take the
    // choice's number as text, so contract 1 binds '1'.
    for (db::Param& param : Query1.Params()) {
        const QString& nome = param.Name();
        if (nome == QLatin1String("CODCLI"))
            param.SetAsInteger(*v.CodCli);
        else if (nome == QLatin1String("CODCTAINT"))
            param.SetAsInteger(*v.CodContaInt);
        else if (nome == QLatin1String("STATUS"))
            param.SetAsString(QString::number(v.Contrato));
        else if (nome.startsWith(QLatin1String("SITUACAO")))
            param.SetAsString(QString::number(v.Situacao));
        else if (nome.startsWith(QLatin1String("DTAINI")))
            param.Value = v.DtaIni;
        else if (nome.startsWith(QLatin1String("DTAFIN")))
            param.Value = v.DtaFin;
    }
    Query1.Open();
    // The bank query is only prepared here; the group header reopens it for each account.
    banco_.SQL = {QStringLiteral("select BancoNome,ContaNumero,ContaDigito from CtaBanco where CodCtaInt = :CODCTAINT")};
    DataSet = &Query1;
    Title = QStringLiteral("Vesk - Financeiro") + Heading;

    // The shared header is 24 high and returns its title and period labels.
    const CabecalhoLista cab = AdicionaCabecalhoLista(*this, Heading, kLarguraCtaRecebidas, 24);
    QRLbTitulo = cab.QRLbTitulo;
    QRLbPeriodo = cab.QRLbPeriodo;
    // The period caption is set only when both dates were given.
    if (comPeriodo)
        QRLbPeriodo->Caption = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a ") + v.TextoDtaFin;
    // The period moves down to 14 so the subtitle, at 8, fits between it and the title.
    QRLbPeriodo->Box.moveTop(14);
    QRLbSubTitulo = &FindBand(QStringLiteral("PageHeaderBand1"))
                         ->AddLabel(QStringLiteral("QRLbSubTitulo"), {42, 8, kLarguraCtaRecebidas - 84, 5}, subtitulo);
    QRLbSubTitulo->Alignment = Qt::AlignHCenter;

    // With grouping, the column headings go into the group header at 6.5, so each account repeats
    // them. Without it, a plain column header band holds them at 0.5.
    report::Band* grupo = nullptr;
    if (agrupa) {
        grupo = &AddGroupHeader(QStringLiteral("QRGroup1"), 12, QStringLiteral("CodCtaInt"));
        QRLbBanco = &grupo->AddLabel(QStringLiteral("QRLbBanco"), {0, 1, 150, 5}, QString());
        QRLbBanco->Font.bold = true;
        // Each account starts its counters at zero and looks up its bank by the current row's
        // account code. With no bank row the line is blank, and with no account number it shows
        // the bank name only, e.g. "name Cta:1234-5".
        grupo->BeforePrint = [this](report::Band&, bool&) {
            QtdeBanco = 0;
            TotalBanco = RecebidoBanco = db::Currency();
            banco_.Close();
            banco_.ParamByName(QStringLiteral("CODCTAINT")).SetAsInteger(Query1[QStringLiteral("CodCtaInt")].AsInteger());
            banco_.Open();
            QString texto;
            if (!banco_.IsEmpty()) {
                texto = banco_[QStringLiteral("BancoNome")].AsString();
                const QString numero = banco_[QStringLiteral("ContaNumero")].AsString();
                if (!numero.isEmpty())
                    texto += QStringLiteral(" Cta:") + numero + QStringLiteral("-") +
                             banco_[QStringLiteral("ContaDigito")].AsString();
            }
            QRLbBanco->Caption = texto;
        };
    } else {
        QRLbBanco = nullptr;
        AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 6);
    }

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // The date a list is about prints its heading in bold: the due date, or the day paid in the movement.
    std::vector<report::Column> colunas{
        {.caption = u("Empresa"), .name = u("QRDBNome"), .field = u("Nome"), .left = 0, .width = 60},
        {.caption = u("Documento"), .name = u("QRLbDocumento"), .left = 61, .width = 24, .value = [this] {
             // The document reads "1500/2" for document 1500, installment 2, and "1500" when there
             // is no installment.
             const QString parcela = Query1[QStringLiteral("Parcela")].AsString();
             return Query1[QStringLiteral("CodDocto")].AsString() +
                    (parcela.isEmpty() ? QString() : QStringLiteral("/") + parcela);
         }},
        {.caption = u("Nota Fiscal"), .name = u("QRDBCodNF"), .field = u("CodNF"), .left = 86, .width = 18},
        {.caption = u("Vencimento"), .name = u("QRDBDtaVencimento"), .field = u("DtaVencimento"), .left = 105,
         .width = 20},
        {.caption = u("Vlr. Docto"), .name = u("QRLbValor"), .left = 147, .width = 21, .alignment = Qt::AlignRight},
        {.caption = movimento ? u("Vlr. Recebido") : u("Atraso"), .name = u("QRLbRecebido"), .left = 169, .width = 21,
         .alignment = Qt::AlignRight}};
    // In the movement list, the paid date goes at index 4, between the due date (105 to 125) and
    // the document value (147), in the 126 to 146 gap.
    if (movimento)
        colunas.insert(colunas.begin() + 4, {.caption = u("Efetiva"), .name = u("QRDBDtaEfetiva"),
                                             .field = u("DtaEfetiva"), .left = 126, .width = 20});
    const report::ColumnControls celulas =
        report::Columns(std::move(colunas), report::TextFont{.underline = true})
            .Add(grupo ? *grupo : *FindBand(QStringLiteral("ColumnHeaderBand1")), grupo ? 6.5 : 0.5, det, Query1);
    celulas.heading(movimento ? u("QRDBDtaEfetiva") : u("QRDBDtaVencimento"))->Font.bold = true;
    QRLbValor = &celulas.label(u("QRLbValor"));
    QRLbRecebido = &celulas.label(u("QRLbRecebido"));
    // An empty result hides the detail, so no blank row is printed or counted.
    det.BeforePrint = [this, movimento](report::Band&, bool& imprime) {
        if (Query1.IsEmpty()) {
            imprime = false;
            return;
        }
        const auto moeda = [this](const char* campo) { return Query1[QString::fromLatin1(campo)].AsCurrency(); };
        // The net value is the total plus the bank fee, minus contribution, ISS, IR and discount:
        // 1000 + 5 - (10 + 20 + 15 + 0) gives 960.
        const db::Currency valor = moeda("VlrTotal") + moeda("VlrTxBanco") -
                                   (moeda("VlrContrib") + moeda("VlrISS") + moeda("VlrIR") + moeda("VlrDesconto"));
        QRLbValor->Caption = common::FormataMoeda(valor);
        TotalBanco = TotalBanco + valor;
        Total = Total + valor;
        if (movimento) {
            const db::Currency recebido = moeda("VlrEfetivo");
            QRLbRecebido->Caption = common::FormataMoeda(recebido);
            // The received amount is bolded when it differs from the net value.
            QRLbRecebido->Font.bold = recebido != valor;
            RecebidoBanco = RecebidoBanco + recebido;
            Recebido = Recebido + recebido;
        } else {
            const QDate vencimento = Query1[QStringLiteral("DtaVencimento")].AsDateTime().date();
            const QDate hoje = clock().today();
            // The days overdue run from the due date to today: due on the 10th and printed on the
            // 15th gives "5 Dia(s)". A due date today or later, or an invalid one, prints "0".
            QRLbRecebido->Caption = vencimento.isValid() && hoje > vencimento
                                        ? QString::number(vencimento.daysTo(hoje)) + QStringLiteral(" Dia(s)")
                                        : QStringLiteral("0");
        }
        ++QtdeBanco;
        ++Qtde;
    };

    // The totals line up under the columns: the count under the date columns at 126, the value
    // under the document value at 147, and the received amount at 169. That last label is disabled
    // in receivables, where its column holds days overdue.
    const auto totais = [this, movimento](report::Band& band, const QString& sufixo, const QString& titulo,
                                          report::Label*& qtde, report::Label*& total, report::Label*& recebido) {
        band.Add<report::Shape>(QStringLiteral("QRShape") + sufixo, QRectF(100, 0.5, kLarguraCtaRecebidas - 100, 0.3),
                                report::Shape::HorizontalLine);
        band.AddLabel(QStringLiteral("QRLbTitulo") + sufixo, {100, 1.5, 25, 5}, titulo).Font.bold = true;
        qtde = &band.AddLabel(QStringLiteral("QRLbQtde") + sufixo, {126, 1.5, 20, 5}, QString());
        total = &band.AddLabel(QStringLiteral("QRLbTotal") + sufixo, {147, 1.5, 21, 5}, QString());
        recebido = &band.AddLabel(QStringLiteral("QRLbRecebido") + sufixo, {169, 1.5, 21, 5}, QString());
        for (report::Label* l : {qtde, total, recebido}) {
            l->Alignment = Qt::AlignRight;
            l->Font.bold = true;
        }
        if (!movimento)
            recebido->Enabled = false;
    };
    if (grupo) {
        // The account footer prints the counters that the group header reset and the detail band
        // added to.
        auto& rodape = AddGroupFooter(*grupo, QStringLiteral("QRBandRodapeBanco"), 8);
        totais(rodape, QStringLiteral("Banco"), QStringLiteral("Total Banco:"), QRLbQtdeBanco, QRLbTotalBanco,
               QRLbRecebidoBanco);
        rodape.BeforePrint = [this](report::Band&, bool&) {
            QRLbQtdeBanco->Caption = QString::number(QtdeBanco);
            QRLbTotalBanco->Caption = common::FormataMoeda(TotalBanco);
            QRLbRecebidoBanco->Caption = common::FormataMoeda(RecebidoBanco);
        };
    } else {
        // Without grouping, these labels stay null and no band refers to them.
        QRLbQtdeBanco = QRLbTotalBanco = QRLbRecebidoBanco = nullptr;
    }
    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    totais(sumario, QStringLiteral("Geral"), QStringLiteral("Total Geral:"), QRLbQtdeGeral, QRLbTotalGeral,
           QRLbRecebidoGeral);
    sumario.BeforePrint = [this](report::Band&, bool&) {
        // A run with no rows leaves the general count blank rather than "0".
        QRLbQtdeGeral->Caption = Qtde > 0 ? QString::number(Qtde) : QString();
        QRLbTotalGeral->Caption = common::FormataMoeda(Total);
        QRLbRecebidoGeral->Caption = common::FormataMoeda(Recebido);
    };
    // Every counter is cleared when printing starts, so a later print of the same report does not
    // add to the totals of an earlier one.
    BeforePrint = [this](report::Report&) {
        Qtde = QtdeBanco = 0;
        Total = TotalBanco = Recebido = RecebidoBanco = db::Currency();
    };
    // The letterhead footer spans the same 190 units as the body.
    common::AdicionaRodapeTimbrado(*this, kLarguraCtaRecebidas);
}

}  // namespace reports

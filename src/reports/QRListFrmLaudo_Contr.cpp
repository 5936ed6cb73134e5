/*
 * Lists company reports (laudos) by validity, either those due in a date range or those with no
 * validity date, grouped by company. The constructor builds one SQL text from ValoresImpressao.
 * For the dated list, that text is a CliLaudo select, joined by a union with PPRA rows from
 * CliAdAdm when no exam code is given; Tipo '0' or '1' tells the two kinds of row apart. It binds
 * only the parameters the chosen text contains and opens the query. It then lays out bands whose
 * handlers look up the company and the exam description through two reusable queries, closing and
 * reopening them for each group or row.
 */
#include "reports/QRListFrmLaudo_Contr.h"

#include "common/PreencheCabecalhoRel.h"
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
constexpr double kLarguraLaudoContr = 190;
}  // namespace

TQRListFrmLaudo_Contr::TQRListFrmLaudo_Contr(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      QryLaudos(Possui<db::Query>(&sessao.DBConecDBVesk)),
      empresa_(Possui<db::Query>(&sessao.DBConecDBVesk)),
      exame_(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Laudos");
    // ItemNaoRealizados selects the list of reports with no validity date; any other item lists
    // reports by validity.
    const bool naoRealizados = v.Item == ItemNaoRealizados;
    // v.CodCli, when set, is bound to :CODEXAME and limits the list to one exam; without it, the
    // dated list also takes in the PPRA rows.
    const bool comCodigo = v.CodCli.has_value();
    const QString k = QStringLiteral("CliLaudo.CodExame = :CODEXAME");
    // The first select names its columns, so the closing order reads the result's columns on every engine.
    QStringList sql{QStringLiteral("Select CliLaudo.CodCli as CodCli,CliLaudo.DtaLaudo as DtaLaudo,CliLaudo.CodExame "
                                   "as CodExame,CliLaudo.DtaValidade as DtaValidade,'0' as Tipo from CliLaudo inner join Clientes on CliLaudo.CodCli = Clientes.CodCli")};
    QString periodo;
    if (!naoRealizados) {
        periodo = QStringLiteral("Período : ") + v.TextoDtaIni + QStringLiteral(" a ") + v.TextoDtaFin;
        QString condicao = comCodigo ? QStringLiteral("Clientes.Status = '0' and ") + k +
                                           QStringLiteral(" and CliLaudo.Status = '0'")
                                     : QStringLiteral("Clientes.Status = '0' and CliLaudo.Status = '0'");
        // With CheckBox1 only the upper bound applies, so any report valid until DtaFin is listed,
        // however early; otherwise the validity must fall between DtaIni and DtaFin.
        condicao += v.CheckBox1 ? QStringLiteral(" and CliLaudo.DtaValidade <= :DTAFIN")
                                : QStringLiteral(" and CliLaudo.DtaValidade >= :DTAINI and CliLaudo.DtaValidade <= "
                                                 ":DTAFIN");
        sql << QStringLiteral("where ") + condicao;
        if (!comCodigo) {
            // PPRA rows have no exam: -20 fills CodExame, and Tipo '1' tells the detail handler to
            // print the PPRA text instead of looking up an exam.
            sql << QStringLiteral("union Select CliAdAdm.CodCli,CliAdAdm.DtaPPRA as DtaLaudo, -20 as CodExame,"
                                  "CliAdAdm.DtaValPPRA as DtaValidade,'1' as Tipo from CliAdAdm inner join Clientes on  "
                                  "CliAdAdm.CodCli = Clientes.CodCli where Clientes.Status = '0' and Clientes.PPRA = '0'");
            sql << (v.CheckBox1 ? QStringLiteral("and CliAdAdm.DtaValPPRA <= :DTAFINPPRA")
                                : QStringLiteral("and CliAdAdm.DtaValPPRA >= :DTAINIPPRA and CliAdAdm.DtaValPPRA <= "
                                                 ":DTAFINPPRA"));
        }
    } else {
        // No date filter applies here, so no date parameters are bound below, and the period
        // caption stays empty.
        sql << QStringLiteral("where ") +
                   (comCodigo ? k + QStringLiteral(" and Clientes.Status = '0' and CliLaudo.DtaValidade IS NULL")
                              : QStringLiteral("Clientes.Status = '0' and CliLaudo.DtaValidade IS NULL"));
    }
    // Sorts the whole union by validity and then by company. The group below breaks whenever
    // CodCli changes in this order, so a company whose dates are split by another company's dates
    // gets a new header.
    sql << QStringLiteral("order by DtaValidade,CodCli");
    QryLaudos.SQL = sql;
    if (comCodigo)
        QryLaudos.ParamByName(QStringLiteral("CODEXAME")).SetAsInteger(*v.CodCli);
    // Binds exactly the date parameters the text above contains: DTAFIN always, DTAFINPPRA with
    // the union, and the INI twin of each only without CheckBox1.
    if (!naoRealizados) {
        QStringList datas{QStringLiteral("DTAFIN")};
        if (!comCodigo)
            datas << QStringLiteral("DTAFINPPRA");
        for (const QString& nome : datas) {
            QryLaudos.ParamByName(nome).Value = v.DtaFin;
            if (!v.CheckBox1)
                QryLaudos.ParamByName(QString(nome).replace(QLatin1String("FIN"), QLatin1String("INI"))).Value = v.DtaIni;
        }
    }
    QryLaudos.Open();
    // Prepared once here and reopened for each group; the left join leaves Contato empty for a
    // company without a CliAdAdm row.
    empresa_.SQL = {QStringLiteral("select Clientes.Nome,Clientes.Fone,CliAdAdm.Contato from Clientes left join "
                                   "CliAdAdm on CliAdAdm.CodCli = Clientes.CodCli where Clientes.CodCli = :CODCLI")};
    exame_.SQL = {QStringLiteral("select Descricao from Exames where CodExame = :CODEXAME")};
    DataSet = &QryLaudos;

    const CabecalhoLista cab = AdicionaCabecalhoLista(
        *this,
        naoRealizados ? QStringLiteral("RELATÓRIO DE LAUDOS NÃO REALIZADOS")
                      : QStringLiteral("RELATÓRIO DE VENCIMENTO DE LAUDOS"),
        kLarguraLaudoContr, 20);
    QRLbTitulo = cab.QRLbTitulo;
    QRLbPeriodo = cab.QRLbPeriodo;
    QRLbPeriodo->Caption = periodo;

    auto& grupo = AddGroupHeader(QStringLiteral("QRGroup1"), 17, QStringLiteral("CodCli"));
    grupo.AddLabel(QStringLiteral("QRLbEmpresaTitulo"), {0, 1, 18, 5}, QStringLiteral("Empresa")).Font.bold = true;
    auto& nome = grupo.AddLabel(QStringLiteral("QRDBNome"), {19, 1, 95, 5}, QString());
    grupo.AddLabel(QStringLiteral("QRLbFoneTitulo"), {116, 1, 12, 5}, QStringLiteral("Fone:")).Font.bold = true;
    auto& fone = grupo.AddLabel(QStringLiteral("QRDBFone"), {129, 1, 30, 5}, QString());
    auto& contato = grupo.AddLabel(QStringLiteral("QRDBContato"), {19, 6, 140, 5}, QString());
    // A long name or contact prints smaller, then on more lines, moving the lines below it down.
    for (report::Label* l : {&nome, &contato})
        l->AutoStretch = l->ShrinkBeforeWrap = true;
    grupo.PushDown = true;
    // Closes before rebinding, so each group shows its own company; a code that is not found
    // blanks all three labels.
    grupo.BeforePrint = [this, &nome, &fone, &contato](report::Band&, bool&) {
        empresa_.Close();
        empresa_.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(QryLaudos[QStringLiteral("CodCli")].AsInteger());
        empresa_.Open();
        common::MostraTelefone(empresa_[QStringLiteral("Fone")]);
        const bool achou = !empresa_.IsEmpty();
        nome.Caption = achou ? empresa_[QStringLiteral("Nome")].AsString() : QString();
        fone.Caption = achou ? empresa_[QStringLiteral("Fone")].DisplayText() : QString();
        contato.Caption = achou ? empresa_[QStringLiteral("Contato")].AsString() : QString();
    };

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    const report::Columns colunas(
        {{.caption = u("Descrição do Laudo"), .name = u("QRLbDscLaudo"), .left = 0, .width = 120},
         {.caption = u("Data"), .name = u("QRDBDtaLaudo"), .field = u("DtaLaudo"), .left = 122, .width = 30},
         {.caption = u("Validade"), .name = u("QRDBDtaValidade"), .field = u("DtaValidade"), .left = 155, .width = 35}},
        report::TextFont{.bold = true, .underline = true});
    // Keeps the description cell, which has no field and gets its text from the detail handler.
    QRLbDscLaudo = &colunas.Add(grupo, 11.5, det, QryLaudos).label(u("QRLbDscLaudo"));
    det.BeforePrint = [this](report::Band&, bool&) {
        // Tipo '1' marks a PPRA row from the union, which has no exam to look up.
        if (QryLaudos[QStringLiteral("Tipo")].AsString() == QLatin1String("1")) {
            QRLbDscLaudo->Caption = QStringLiteral("Eleboração do PPRA (NR-9)");
        } else {
            // Reopened for every exam row; an exam code missing from Exames prints an empty
            // description.
            exame_.Close();
            exame_.ParamByName(QStringLiteral("CODEXAME"))
                .SetAsInteger(QryLaudos[QStringLiteral("CodExame")].AsInteger());
            exame_.Open();
            QRLbDscLaudo->Caption = exame_.IsEmpty() ? QString() : exame_[QStringLiteral("Descricao")].AsString();
        }
        ++Laudos;
    };

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraLaudoContr, 0.3),
                               report::Shape::HorizontalLine);
    sumario.AddLabel(QStringLiteral("QRLbTotalTitulo"), {0, 3, 35, 5}, QStringLiteral("Total de Laudos:")).Font.bold =
        true;
    QRLbTotal = &sumario.AddLabel(QStringLiteral("QRLbTotal"), {36, 3, 20, 5}, QString());
    sumario.BeforePrint = [this](report::Band&, bool&) { QRLbTotal->Caption = QString::number(Laudos); };
    // Zeroes Laudos when each run starts, so the summary counts only that run's rows.
    BeforePrint = [this](report::Report&) { Laudos = 0; };
    common::AdicionaRodapeTimbrado(*this, kLarguraLaudoContr);
}

}  // namespace reports

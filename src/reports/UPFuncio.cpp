/*
 * Lists the employees either of a company or of one of its workplaces. The constructor picks one
 * of two SQL statements depending on whether a workplace code was given, opens Query1 and makes it
 * the report's dataset. It then lays out a page header with the title and the company or workplace
 * name, a child band of column headings, a detail band and a summary with the count. Detail cells
 * read Query1's current row; the function column does so through a lambda, and the summary's count
 * is set in the summary's BeforePrint.
 */
#include "reports/UPFuncio.h"

#include <functional>
#include <utility>
#include <vector>

#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "reports/ContextoDocumento.h"
#include "reports/RotulosLista.h"

namespace reports {

namespace {

using common::u;
// The width of the header lines, the title and the rule under each detail row; the last column
// ends at 154 + 36 = 190.
constexpr double kLarguraFuncio = 190;

// The workplace's name as its form shows it while open, else as stored.
QString nomePostoFuncio(common::Sessao& sessao, const ContextoDocumento& c, int codCli, int codPosto) {
    // The open form's name is used only in workplace mode, for the same workplace, with local data
    // present. Otherwise the stored name is queried. With no row found the header reads just
    // "Posto de Trabalho - ".
    if (c.Posto && c.CodPosto == codPosto && !c.Local.isEmpty())
        return c.TextoLocal("Nome");
    db::Query q(&sessao.DBConecDBVesk);
    q.SQL = {QStringLiteral("select Nome from PostoTra where CodCli = :CODCLI and CodPosto = :CODPOSTO")};
    q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
    q.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(codPosto);
    q.Open();
    return q.IsEmpty() ? QString() : q[QStringLiteral("Nome")].AsString();
}

// The company lists' order: "Código" by code, "Nome" by name (namesakes by code), no choice none.
QString ordemFuncio(int ordem) {
    if (ordem == 0)
        return QStringLiteral(" Order By Funciona.CodFunc");
    if (ordem == 1)
        return QStringLiteral(" Order By Funciona.Nome,Funciona.CodFunc");
    return {};
}

}  // namespace

TQRListFormFunciona::TQRListFormFunciona(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao), Query1(Possui<db::Query>(&sessao.DBConecDBVesk)), Posto(o.CodPosto > 0) {
    Title = u("Vesk - Relação de Funçionários");
    // Dismissed employees are listed only in company mode with Variante equal to Demitidos (3).
    // EmAtividade or any other variant lists Status "0".
    const bool demitidos = !Posto && o.Variante == Demitidos;
    // An employee without a documents row (FuncAd) is still listed, his note empty.
    if (Posto) {
        // The INNER JOIN on FUNCPOS keeps only employees with a sub-location row, and DTAFINAL IS
        // NULL keeps only open ones. The function comes from FUNCPOS.CODFUNCAO. There is no status
        // filter, and the order is always by name.
        Query1.SQL = {
            QStringLiteral("SELECT FUNCIONA.CODCLI,FUNCIONA.CODFUNC,FUNCIONA.NOME,FUNCIONA.NRORG,FUNCIONA.DTANASC,"
                           "FUNCIONA.DTAADM,FUNCIONA.DTADEM,FUNCAD.OBS,FUNCOES.DESCRICAO as DSCFUNCAO FROM FUNCIONA "
                           "LEFT OUTER JOIN FUNCAD ON FUNCIONA.CODCLI = FUNCAD.CODCLI AND FUNCIONA.CODFUNC = "
                           "FUNCAD.CODFUNC INNER JOIN FUNCPOS ON FUNCIONA.CODCLI = FUNCPOS.CODCLI AND "
                           "FUNCIONA.CODFUNC = FUNCPOS.CODFUNC LEFT OUTER JOIN FUNCOES ON FUNCPOS.CODFUNCAO = "
                           "FUNCOES.CODFUNCAO"),
            QStringLiteral(" WHERE FUNCPOS.CODCLI = :CODCLI AND FUNCPOS.CODPOSTOSUB = :CODPOSTO AND FUNCPOS.DTAFINAL "
                           "IS NULL"),
            QStringLiteral(" ORDER BY FUNCIONA.NOME")};
        Query1.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(o.CodPosto);
    } else {
        // Here the function comes from the employee's own CodFuncao. The order clause, if any, is
        // appended to the last SQL piece.
        Query1.SQL = {
            QStringLiteral("Select Funciona.CodCli,Funciona.CodFunc,Funciona.Nome,Funciona.NroRG,Funciona.DtaNasc,"
                           "Funciona.DtaAdm,Funciona.DtaDem,FuncAd.Obs,Funcoes.Descricao as DscFuncao from Funciona "
                           "left outer join Funcoes on Funciona.CodFuncao = Funcoes.CodFuncao "),
            QStringLiteral("left outer join FuncAd on Funciona.CodCli = FuncAd.CodCli and Funciona.CodFunc = "
                           "FuncAd.CodFunc"),
            QStringLiteral(" where Funciona.CodCli = :CODCLI"),
            QStringLiteral(" and Funciona.Status = :STATUS") + ordemFuncio(o.Ordem)};
        Query1.ParamByName(QStringLiteral("STATUS")).SetAsString(demitidos ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // CODCLI is bound after either branch because both statements use it.
    Query1.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(o.CodCli);
    Query1.Open();
    // Query1 is opened before it becomes the dataset, so the detail band sees its rows from the
    // first print.
    DataSet = &Query1;

    const ContextoDocumento c = LeContextoDocumento(sessao, o);
    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 22);
    QString titulo = o.Titulo;
    // A title given by the caller wins; only an empty one falls back to the mode's default.
    if (titulo.isEmpty())
        titulo = Posto ? u("Listagem de Funcionários - Posto de Trabalho")
                       : demitidos ? u("Listagem de Funcionários - Demitidos") : u("Listagem de Funcionários - Em Atividade");
    QRLbTitulo = &RotuloLista(cab, "QRLbTitulo", {0, 0, kLarguraFuncio, 7}, titulo, true);
    QRLbTitulo->Font.pointSize = 12;
    QRLbTitulo->Alignment = Qt::AlignHCenter;
    auto& agora = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(0, 8, 60, 4), report::SysData::DateTime);
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(150, 8, 40, 4),
                                            report::SysData::PageNumber, QStringLiteral("Page "));
    pagina.Alignment = Qt::AlignRight;
    agora.Font.pointSize = pagina.Font.pointSize = 8;
    cab.Add<report::Shape>(QStringLiteral("QRShape1"), QRectF(0, 13, kLarguraFuncio, 0.3), report::Shape::HorizontalLine);
    QRLbEmpresa = &RotuloLista(cab, "QRLbEmpresa", {20, 15, 150, 6},
                               Posto ? u("Posto de Trabalho - ") + nomePostoFuncio(sessao, c, o.CodCli, o.CodPosto)
                                     : c.TextoEmpresa("Nome"),
                               true);
    QRLbEmpresa->Alignment = Qt::AlignHCenter;
    // In workplace mode no code prints beside the workplace's name.
    QRDBTCodCli = &RotuloLista(cab, "QRDBTCodCli", {172, 15, 18, 6}, Posto ? QString() : QString::number(o.CodCli), true);

    auto& titulos = cab.AddChild(QStringLiteral("ChildBand1"), 7);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 6);
    det.PushDown = true;  // the line under a row follows a name that takes two lines
    const QString tituloData = demitidos ? u("Demissão") : u("Admissão");
    // In the dismissed list the date column and its heading switch from admission to dismissal.
    const QString campoData = demitidos ? u("DtaDem") : u("DtaAdm");
    // The catalog function, else the note of the employee's documents row.
    const std::function<QString()> funcao = [this] {
        const QString catalogo = Query1[QStringLiteral("DscFuncao")].AsString();
        return catalogo.isEmpty() ? Query1[QStringLiteral("Obs")].AsString() : catalogo;
    };
    // The left edges and widths place the columns at 0..12, 14..80, 82..106, 108..129, 131..152
    // and 154..190.
    std::vector<report::Column> declaradas{
        ColunaLista(u("Funcionário"), "QRDBTCodFunc", u("CodFunc"), 0, 12, Qt::AlignRight),
        ColunaLista(QString(), "QRDBTNome", u("Nome"), 14, 66),
        ColunaLista(u("R.G"), "QRDBTNroRG", u("NroRG"), 82, 24),
        ColunaLista(u("Nascimento"), "QRDBTDtaNasc", u("DtaNasc"), 108, 21),
        ColunaLista(tituloData, "QRDBTDtaStatus", campoData, 131, 21),
        ColunaLista(u("Função"), "QRLbFuncao", QString(), 154, 36)};
    // The first heading is widened to span 0..80, covering both the code (0..12) and the name
    // (14..80); the name column itself has no heading.
    declaradas[0].heading.width = 80;  // over the code and the name
    declaradas[0].heading.alignment = Qt::AlignLeft;
    // The date heading gets its own control name, different from its field control's.
    declaradas[4].heading.name = u("QRLbDtaStatus");
    // The function column has no field name; its text comes only from the lambda.
    declaradas[5].value = funcao;
    const report::Columns colunas(std::move(declaradas), report::TextFont{.bold = true});
    // Headings are placed on the child band and cells on the detail band, bound to Query1.
    const report::ColumnControls cel = colunas.Add(titulos, 1, det, Query1);
    QRLbDtaStatus = cel.heading(u("QRDBTDtaStatus"));
    QRDBTDtaStatus = &cel.field(u("QRDBTDtaStatus"));
    QRLbFuncao = &cel.label(u("QRLbFuncao"));
    // The rule at 5.6 sits just inside the 6-high detail band.
    det.Add<report::Shape>(QStringLiteral("QRShape2"), QRectF(0, 5.6, kLarguraFuncio, 0.2), report::Shape::HorizontalLine);

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    RotuloLista(sumario, "QRLbTotal", {0, 3, 50, 5}, u("Total de Funcionários:"), true);
    QRLbQtdeFunc = &RotuloLista(sumario, "QRLbQtdeFunc", {51, 3, 20, 5}, QString(), true);
    // The count is read when the summary prints; a company with no matching employees prints "0".
    sumario.BeforePrint = [this](report::Band&, bool&) { QRLbQtdeFunc->Caption = QString::number(Query1.RecordCount()); };
}

}  // namespace reports

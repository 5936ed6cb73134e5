/*
 * Builds two company reports on the Vesk database from common::OpcoesRelatorio: the exams done by
 * a company's employees in a period, and the employees now on leave. Each constructor sets its
 * query's SQL and parameters, opens the query and makes it the report's DataSet. It then lays out
 * bands whose BeforePrint handlers copy the current row into labels and keep running counts. The
 * exam report groups rows by employee and numbers each employee's exams from 1; in billing mode it
 * swaps the result column for the price and adds a money total. Its counters are zeroed in the
 * report's BeforePrint, so each run starts from zero.
 */
#include "reports/QRListFrmExame_Realiz.h"

#include <QColor>

#include <array>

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
#include "reports/CabecalhoLista.h"
#include "reports/RotulosLista.h"

namespace reports {

namespace {

using common::u;
// Printable width shared by both reports; the header, the horizontal rules, the footer and the
// widest labels all span it.
constexpr double kLarguraRealiz = 190;

// The exam kind by its code "1" to "6"; any other code prints nothing.
QString tipoExameRealizado(const QString& codigo) {
    // The index is the code minus one: "3" gives nomes[2], "Mudança de Função"; "0", "7" or
    // non-numeric text fails the range check or the parse and returns an empty string.
    static const std::array<const char*, 6> nomes{"Admissional",         "Demissional",     "Mudança de Função",
                                                  "Periódico",           "Retorno ao Trabalho", "Avaliação Médica"};
    bool ok = false;
    const int i = codigo.toInt(&ok);
    return ok && i >= 1 && i <= 6 ? QString::fromUtf8(nomes[std::size_t(i - 1)]) : QString();
}

// "O" prints Normal and "A" prints Alterado; any other code, such as "N", prints nothing.
QString resultadoExameRealizado(const QString& codigo) {
    if (codigo == QLatin1String("O"))
        return QStringLiteral("Normal");
    if (codigo == QLatin1String("A"))
        return QStringLiteral("Alterado");
    return {};
}

// Runs its own query on each call, so the leave report's two calls read Clientes twice; campo
// names the column returned, and a company that is not found gives an empty string.
QString empresaRealiz(common::Sessao& sessao, int codCli, const char* campo) {
    db::Query q(&sessao.DBConecDBVesk);
    q.SQL = {QStringLiteral("select Nome,NroDocto from Clientes where CodCli = :CODCLI")};
    q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
    q.Open();
    return q.IsEmpty() ? QString() : q[QString::fromLatin1(campo)].AsString();
}

}  // namespace

TQRListFrmExame_Realiz::TQRListFrmExame_Realiz(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao), QryExameRealiz(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Exames Realizados");
    // Cobrando picks the billing layout for everything below: the title, the Valor or Resultado
    // column, and the money total.
    Cobrando = o.Variante == Cobranca;
    // Covered exams done here and not left undone are the ones billed.
    const QString cobranca = Cobrando ? QStringLiteral(" and ExameAso.Realizacao <> '2' and ExameAso.ExCoberto = '1' "
                                                       "and ExameAso.ResultExame <> 'N'")
                                      : QString();
    // By name, then by employee, so namesakes' exams never interleave and each employee's group holds all of
    // them; the exam code orders one day's exams alike on every engine.
    QryExameRealiz.SQL = {
        QStringLiteral("Select ExameAso.CodCli,ExameAso.CodFunc,ExameAso.CodAtend,ExameAso.CodExame,"
                       "ExameAso.TipoExVovezedezir,ExameAso.ResultExame,ExameAso.DtaExame,ExameAso.VlrExame,"
                       "ExameAso.Realizacao,ExameAso.ExCoberto,Funciona.Nome,Funciona.NroRG,Funciona.DtaNasc,"
                       "Funciona.DtaAdm,Exames.Descricao as DscExame,Setores.Descricao as DscSetor,"
                       "Funcoes.Descricao as DscFuncao from ExameAso inner join Funciona on  ExameAso.CodCli = "
                       "Funciona.CodCli and ExameAso.CodFunc = Funciona.CodFunc left outer join Exames on "
                       "ExameAso.CodExame = Exames.CodExame left outer join Setores on Funciona.CodSetor = "
                       "Setores.CodSetor left outer join Funcoes on Funciona.CodFuncao = Funcoes.CodFuncao"),
        QStringLiteral(" where ExameAso.CodCli = :CODCLI") + cobranca +
            QStringLiteral(" and ExameAso.DtaExame >= :INI and ExameAso.DtaExame <= :FIN order by "
                           "Funciona.Nome,ExameAso.CodFunc,ExameAso.DtaExame,ExameAso.CodExame")};
    QryExameRealiz.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(o.CodCli);
    QryExameRealiz.ParamByName(QStringLiteral("INI")).Value = o.Inicio;
    QryExameRealiz.ParamByName(QStringLiteral("FIN")).Value = o.Fim;
    QryExameRealiz.Open();
    // The detail band prints once per row of this query.
    DataSet = &QryExameRealiz;

    const CabecalhoLista cab = AdicionaCabecalhoLista(
        *this,
        Cobrando ? u("RELATÓRIO DE COBRANÇA DOS EXAMES REALIZADOS") : u("RELATÓRIO DE HISTÓRICO DOS EXAMES REALIZADOS"),
        kLarguraRealiz, 20);
    QRLbTitulo = cab.QRLbTitulo;
    QRLbPeriodo = cab.QRLbPeriodo;
    // The period caption comes from the options' dates, not from the query, so it prints even when
    // no exam falls in the range.
    QRLbPeriodo->Caption = LegendaPeriodo(o.Inicio, o.Fim);
    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 8);
    // The company name is looked up once, when the report is built; an unknown company leaves this
    // line blank.
    RotuloLista(titulo, "QRLbEmpresa", {0, 1, kLarguraRealiz, 6}, empresaRealiz(sessao, o.CodCli, "Nome"), true)
        .Font.pointSize = 11;

    // Breaks on CodFunc. Because the rows are ordered by Nome and then CodFunc, each employee's
    // rows are contiguous, so each employee gets exactly one header.
    auto& grupo = AddGroupHeader(QStringLiteral("QRGroup1"), 19, QStringLiteral("CodFunc"));
    const auto campo = [this](const char* nome) { return QryExameRealiz[QString::fromLatin1(nome)].DisplayText(); };
    RotuloLista(grupo, "QRLbNomeTit", {0, 1, 14, 5}, QStringLiteral("Nome:"), true);
    auto& nome = RotuloLista(grupo, "QRDBNome", {15, 1, 93, 5}, QString());
    RotuloLista(grupo, "QRLbRGTit", {110, 1, 9, 5}, QStringLiteral("RG:"), true);
    auto& rg = RotuloLista(grupo, "QRDBNroRG", {120, 1, 27, 5}, QString());
    RotuloLista(grupo, "QRLbNascTit", {148, 1, 22, 5}, QStringLiteral("Nascimento:"), true);
    auto& nasc = RotuloLista(grupo, "QRDBDtaNasc", {171, 1, 19, 5}, QString());
    RotuloLista(grupo, "QRLbSetorTit", {0, 6, 14, 5}, QStringLiteral("Setor:"), true);
    auto& setor = RotuloLista(grupo, "QRDBDscSetor", {15, 6, 60, 5}, QString());
    RotuloLista(grupo, "QRLbFuncaoTit", {77, 6, 14, 5}, u("Função:"), true);
    auto& funcao = RotuloLista(grupo, "QRDBDscFuncao", {92, 6, 60, 5}, QString());
    RotuloLista(grupo, "QRLbAdmTit", {148, 6, 22, 5}, u("Admissão:"), true);
    auto& adm = RotuloLista(grupo, "QRDBDtaAdm", {171, 6, 19, 5}, QString());
    // A long name, sector or function prints smaller, then on more lines, moving the lines below it down.
    for (report::Label* l : {&nome, &setor, &funcao})
        l->AutoStretch = l->ShrinkBeforeWrap = true;
    grupo.PushDown = true;
    // Runs once per employee before the header prints. It fills the header from the row that
    // starts the group and sets item_ to 0, so the first detail's increment numbers that row 1.
    grupo.BeforePrint = [this, campo, &nome, &rg, &nasc, &setor, &funcao, &adm](report::Band&, bool&) {
        nome.Caption = campo("Nome");
        rg.Caption = campo("NroRG");
        nasc.Caption = campo("DtaNasc");
        setor.Caption = campo("DscSetor");
        funcao.Caption = campo("DscFuncao");
        adm.Caption = campo("DtaAdm");
        item_ = 0;
    };

    // One of "Valor" and "Resultado" by the mode: the price when billing, the result in the history.
    std::vector<report::Column> colunas{
        {.name = u("QRLbItem"), .left = 0, .width = 7, .alignment = Qt::AlignRight,
         .value = [this] { return QString::number(item_); }},
        {.caption = u("Exame"), .name = u("QRDBDscExame"), .field = u("DscExame"), .left = 9, .width = 62},
        {.caption = u("Código"), .name = u("QRDBCodExame"), .field = u("CodExame"), .left = 72, .width = 14,
         .alignment = Qt::AlignRight}};
    // Billing puts Valor at 88, and the history puts Resultado at 136. Data stays at 114 in both
    // layouts, so the other columns keep their places.
    if (Cobrando)
        colunas.push_back({.caption = u("Valor"), .name = u("QRDBVlrExame"), .left = 88, .width = 24,
                           .alignment = Qt::AlignRight, .value = [this] {
                               // Formats the current row's VlrExame as money at print time.
                               return common::FormataMoeda(QryExameRealiz[QStringLiteral("VlrExame")].AsCurrency());
                           }});
    colunas.push_back({.caption = u("Data"), .name = u("QRDBDtaExame"), .field = u("DtaExame"), .left = 114,
                       .width = 20});
    if (!Cobrando)
        colunas.push_back({.caption = u("Resultado"), .name = u("QRLbResultado"), .left = 136, .width = 18,
                           .value = [this] {
                               return resultadoExameRealizado(QryExameRealiz[QStringLiteral("ResultExame")].AsString());
                           }});
    colunas.push_back({.caption = u("Tipo Exame"), .name = u("QRLbTipoExame"), .left = 156, .width = 34,
                       .value = [this] {
                           // TipoExVovezedezir holds the "1" to "6" code that tipoExameRealizado
                           // turns into a name.
                           return tipoExameRealizado(QryExameRealiz[QStringLiteral("TipoExVovezedezir")].AsString());
                       }});
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // The captions go in the group header at 13, under the employee lines, so they repeat for
    // every employee; the cells go in the detail band, bound to QryExameRealiz.
    report::Columns(std::move(colunas), report::TextFont{.bold = true, .underline = true}).Add(grupo, 13, det,
                                                                                             QryExameRealiz);
    // For each printed row, item_ counts within the employee and Exames counts across the report.
    // ValorTotal adds VlrExame in both modes, although only billing shows it.
    det.BeforePrint = [this](report::Band&, bool&) {
        ++item_;
        ++Exames;
        ValorTotal = ValorTotal + QryExameRealiz[QStringLiteral("VlrExame")].AsCurrency();
    };

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 15);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraRealiz, 0.3),
                               report::Shape::HorizontalLine);
    RotuloLista(sumario, "QRLbTotalTit", {0, 3, 38, 5}, QStringLiteral("Total de Exames:"), true);
    QRLbTotal = &RotuloLista(sumario, "QRLbTotal", {39, 3, 20, 5}, QString());
    // Stays null outside billing; the summary handler tests it before writing the money total.
    QRLbValorTotal = nullptr;
    if (Cobrando) {
        RotuloLista(sumario, "QRLbValorTit", {0, 9, 38, 5}, QStringLiteral("Valor Total:"), true);
        QRLbValorTotal = &RotuloLista(sumario, "QRLbValorTotal", {39, 9, 40, 5}, QString());
    }
    // Prints the totals the detail handler collected: three rows at 50 each show 3 and the money
    // form of 150.
    sumario.BeforePrint = [this](report::Band&, bool&) {
        QRLbTotal->Caption = QString::number(Exames);
        if (QRLbValorTotal)
            QRLbValorTotal->Caption = common::FormataMoeda(ValorTotal);
    };
    // Zeroes the totals when a run starts, so a second run of the same report does not add to the
    // first run's totals.
    BeforePrint = [this](report::Report&) {
        Exames = 0;
        ValorTotal = db::Currency();
    };
    common::AdicionaRodapeTimbrado(*this, kLarguraRealiz);
}

// Lists one company's absences that are still open, with their expected return, and colors the
// overdue ones red.
TQRListFrmFunc_Afastados::TQRListFrmFunc_Afastados(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao), QryAbsentei(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Funcionários Afastados");
    // DTARETORNO IS NULL keeps only absences with no return recorded, that is, leaves still open.
    QryAbsentei.SQL = {
        QStringLiteral("SELECT ABSENTEI.CODCLI,ABSENTEI.CODFUNC,ABSENTEI.TIPOABSENTEISMO,ABSENTEI.CODTIPOABSENTEISMO,"
                       "ABSENTEI.DTASAIDA,ABSENTEI.DTAPREVRETORNO,FUNCIONA.NOME,FUNCIONA.NRORG,"
                       "ABSETIPO.DESCRICAO AS DSC_TIPOABSENTEISMO"),
        QStringLiteral("FROM ABSENTEI INNER JOIN FUNCIONA ON"),
        QStringLiteral("ABSENTEI.CODCLI = FUNCIONA.CODCLI AND ABSENTEI.CODFUNC = FUNCIONA.CODFUNC"),
        QStringLiteral("LEFT OUTER JOIN ABSETIPO ON ABSENTEI.CODTIPOABSENTEISMO = ABSETIPO.CODTIPOABSENTEISMO"),
        // The code and the leave's start keep namesakes and one employee's leaves in one order on every engine.
        QStringLiteral("WHERE ABSENTEI.CODCLI = :CODCLI AND ABSENTEI.DTARETORNO IS NULL ORDER BY "
                       "FUNCIONA.NOME,ABSENTEI.CODFUNC,ABSENTEI.DTASAIDA")};
    QryAbsentei.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(o.CodCli);
    QryAbsentei.Open();
    DataSet = &QryAbsentei;

    AdicionaCabecalhoLista(*this, u("Relatório  de Funcionários Afastados"), kLarguraRealiz, 20);
    // Changes the text of the header's page-number control, which AdicionaCabecalhoLista created,
    // to "Pag.".
    control<report::SysData>(QStringLiteral("QRSysData2")).Text = QStringLiteral("Pag.");
    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 20);
    RotuloLista(titulo, "QRLbEmpresaTit", {0, 1, 38, 5}, QStringLiteral("Nome da Empresa"), true);
    RotuloLista(titulo, "QRLbEmpresa", {40, 1, 150, 5}, empresaRealiz(sessao, o.CodCli, "Nome"));
    RotuloLista(titulo, "QRLbCNPJTit", {0, 7, 38, 5}, QStringLiteral("Número do CNPJ"), true);
    // A 14-character document gets the mask; any other length, empty included, prints as stored.
    const QString documento = empresaRealiz(sessao, o.CodCli, "NroDocto");
    RotuloLista(titulo, "QRLbCNPJ", {40, 7, 60, 5},
                 documento.size() == 14 ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), documento)
                                        : documento);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    // Today's date is read once, when the report is built, and every row is compared against that
    // day.
    const QDate hoje = sessao.Relogio().today();
    const report::ColumnControls cel = report::Columns(
        {{.caption = u("Funcionário"), .name = u("QRDBNome"), .field = u("NOME"), .left = 0, .width = 60},
         {.caption = u("Cód."), .name = u("QRDBCodFunc"), .field = u("CODFUNC"), .left = 61, .width = 12,
          .alignment = Qt::AlignRight},
         {.caption = u("R.G"), .name = u("QRDBNroRG"), .field = u("NRORG"), .left = 75, .width = 24},
         {.caption = u("Dt. Saída"), .name = u("QRDBDtaSaida"), .field = u("DTASAIDA"), .left = 100, .width = 20},
         {.caption = u("Prv. Retorno"), .name = u("QRDBDtaPrevRetorno"), .field = u("DTAPREVRETORNO"), .left = 121,
          .width = 22},
         {.caption = u("Nat."), .name = u("QRLbNatureza"), .left = 144, .width = 10,
          .value = [this] {
              // TIPOABSENTEISMO "0" prints Ocup; every other value prints Assist.
              return QryAbsentei[QStringLiteral("TIPOABSENTEISMO")].AsString() == QLatin1String("0")
                         ? QStringLiteral("Ocup")
                         : QStringLiteral("Assist");
          }},
         {.caption = u("Tipo de Absenteísmo"), .name = u("QRDBDscTipo"), .field = u("DSC_TIPOABSENTEISMO"),
          .left = 155, .width = 35}},
        report::TextFont{.bold = true, .underline = true})
                                               .Add(titulo, 14, det, QryAbsentei);
    report::TextControl& retorno = cel.cell(u("QRDBDtaPrevRetorno"));
    // Sets the color on every row because the cell control is reused; without the black branch,
    // one overdue row would leave the following rows red. A return due yesterday prints red, while
    // one due today or with no expected date prints black.
    det.BeforePrint = [this, hoje, &retorno](report::Band&, bool&) {
        const db::Field& f = QryAbsentei[QStringLiteral("DTAPREVRETORNO")];
        retorno.Color = !f.IsNull() && hoje > f.AsDate() ? QColor(Qt::red) : QColor(Qt::black);
    };
    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLarguraRealiz, 0.3),
                               report::Shape::HorizontalLine);
    RotuloLista(sumario, "QRLbTotalTit", {0, 3, 75, 5}, u("Total de Funcionários Afastados:"), true);
    QRLbTotal = &RotuloLista(sumario, "QRLbTotal", {76, 3, 20, 5}, QString());
    // Takes the total from the query's RecordCount rather than counting printed rows, so it covers
    // every open absence fetched.
    sumario.BeforePrint = [this](report::Band&, bool&) { QRLbTotal->Caption = QString::number(QryAbsentei.RecordCount()); };
    common::AdicionaRodapeTimbrado(*this, kLarguraRealiz);
}

}  // namespace reports

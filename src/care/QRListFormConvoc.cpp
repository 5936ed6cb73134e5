/*
 * Builds the printed list of employees called for exams in a period. ConsultaConvocacao composes
 * one SQL statement over the chosen work table, and the form's constructor opens it as its data
 * set and lays out the bands. In the sector order, a group keyed on the sector's description wraps
 * each employee's group. Each employee's header and its child band print the name, dates and
 * occupation. The detail band prints one exam per row, with a status worked out from the last and
 * due dates against the session's clock. Band hooks count sectors, employees and exams into the
 * form's counters, which the summary prints and the report's own hook zeroes before each print.
 */
#include "care/QRListFormConvoc.h"

#include "care/RelatoriosConvocacao.h"
#include "care/regras/Convocacao.h"
#include "care/regras/GeraConvocacao.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

using common::u;

namespace {

// Width of the header and summary rules and of the letterhead footer, in the same units as the
// band rectangles.
constexpr double kLarguraConvoc = 190;

// Formats a date column as dd/MM/yyyy, or returns an empty caption for a null value, so a missing
// date leaves its cell blank.
QString dataConvoc(const db::Field& f) {
    return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Unions two selects over the table. Rows with TIPO '1' take their sector, function and exam
// descriptions from joins, and rows with TIPO '0' get fixed texts instead. The inner join on
// Funciona drops rows whose employee is not found for the same client, while the left joins keep
// rows with no matching sector, function or exam, with null descriptions. UNION without ALL also
// folds identical rows into one.
QString ConsultaConvocacao(const QString& tabela, bool porSetor, bool soClinico) {
    const QString t = IdentificadorTabela(tabela);
    // The clinical-only variant adds CODEXAME = 0 to the WHERE clause of both branches.
    const QString clinico = soClinico ? QStringLiteral(" AND ") + t + QStringLiteral(".CODEXAME = 0 ") : QString();
    return QStringLiteral("select * from (select ") + t + QStringLiteral(".CodFunc,") + t + QStringLiteral(".CodExame,") + t +
           QStringLiteral(".CodPosto,") + t + QStringLiteral(".CodSetor,") + t + QStringLiteral(".CodFuncao,") + t +
           QStringLiteral(".DtaUltExame,") + t + QStringLiteral(".DtaConvoca,") + t +
           QStringLiteral(".DeveLaudo,Setores.Descricao as DscSetor,Funcoes.Descricao as DscFuncao,Funciona.Nome as "
                          "NomeFuncionario,Funciona.DtaNasc,Funciona.DtaAdm,Funciona.NroRG,Funciona.Afastado,"
                          "Exames.Descricao as DscExame from ") +
           t + QStringLiteral(" left outer join Setores on ") + t +
           QStringLiteral(".CodSetor = Setores.CodSetor left outer join Funcoes on ") + t +
           QStringLiteral(".CodFuncao = Funcoes.CodFuncao inner join Funciona on ") + t +
           QStringLiteral(".CodCli = Funciona.CodCli and ") + t +
           QStringLiteral(".CodFunc = Funciona.CodFunc left outer join Exames on ") + t +
           QStringLiteral(".CodExame = Exames.CodExame WHERE ") + t + QStringLiteral(".TIPO = '1'") + clinico +
           QStringLiteral(" union select ") + t + QStringLiteral(".CodFunc,") + t + QStringLiteral(".CodExame,") + t +
           QStringLiteral(".CodPosto,") + t + QStringLiteral(".CodSetor,") + t + QStringLiteral(".CodFuncao,") + t +
           QStringLiteral(".DtaUltExame,") + t + QStringLiteral(".DtaConvoca,") + t +
           QStringLiteral(".DeveLaudo,CAST('Sem Setor' AS CHAR(50)) AS DscSetor,CAST('Sem Funcao' AS CHAR(60)) AS "
                          "DscFuncao,Funciona.Nome as NomeFuncionario,Funciona.DtaNasc,Funciona.DtaAdm,Funciona.NroRG,"
                          "Funciona.Afastado,") +
           u("CAST('Exame Clínico' AS CHAR(80)) AS DscExame from ") + t +
           QStringLiteral(" inner join Funciona on ") + t + QStringLiteral(".CodCli = Funciona.CodCli and ") + t +
           QStringLiteral(".CodFunc = Funciona.CodFunc WHERE ") + t + QStringLiteral(".TIPO = '0'") + clinico +
           QStringLiteral(") convocados") +
           (porSetor ? QStringLiteral(" ORDER BY DSCSETOR,NOMEFUNCIONARIO,CODFUNC,CODEXAME")
                     : QStringLiteral(" ORDER BY NOMEFUNCIONARIO,CODFUNC,CODEXAME"));
}

// QryConvoca is created against the session's DBVesk2008 database and owned by the form; Ordem 1
// selects the sector order.
TQRListFormConvoc::TQRListFormConvoc(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao), QryConvoca(Possui<db::Query>(&sessao.DBVesk2008)), porSetor_(o.Ordem == 1) {
    Title = u("Vesk - Listagem de Convocação");
    QryConvoca.Name = QStringLiteral("QryConvoca");
    // The SQL must be set before Open, and the report then walks this query as its data set.
    QryConvoca.SQL = {ConsultaConvocacao(o.TabelaTrabalho, porSetor_, o.Variante == 1)};
    QryConvoca.Open();
    DataSet = &QryConvoca;
    // Loads the client's work posts once into postos_, so each detail row finds its Local text in
    // memory instead of running a query.
    for (const auto& linha : sessao.Banco()
                                 .select(QStringLiteral("SELECT CodPosto, Nome FROM PostoTra WHERE CodCli = ?"), {o.CodCli})
                                 .rows)
        postos_.insert(linha.value(0).toInt(), linha.value(1).toString());
    // The company name and code in the header come from the session's client row and the options'
    // CodCli.
    const db::Table& cli = sessao.Cadastros().TbClientes;

    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 27);
    cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 36, 14)).Image = LogoConvocacao(sessao);
    RotuloConvocacao(cab, QStringLiteral("QRLbRotEmpresa"), {40, 0, 15, 4.5}, QStringLiteral("Empresa:"), 8, true);
    // A long company name prints smaller, then on a second line that moves the header's lines down.
    cab.PushDown = true;
    auto& empresa =
        RotuloConvocacao(cab, QStringLiteral("QRLbEmpresa"), {55, 0, 95, 4.5}, cli[QStringLiteral("Nome")].AsString(), 8);
    empresa.AutoStretch = empresa.ShrinkBeforeWrap = true;
    RotuloConvocacao(cab, QStringLiteral("QRLbRotCodigo"), {40, 5, 15, 4.5}, u("Código:"), 8, true);
    RotuloConvocacao(cab, QStringLiteral("QRLbCodigo"), {55, 5, 30, 4.5}, QString::number(o.CodCli), 8);
    // The date-time and page-number system fields sit right-aligned on the header's first two
    // lines.
    auto& data = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(150, 0, 40, 4.5), report::SysData::DateTime);
    data.Font.pointSize = 8;
    data.Alignment = Qt::AlignRight;
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(150, 5, 40, 4.5),
                                            report::SysData::PageNumber, QStringLiteral("Pag. "));
    pagina.Font.pointSize = 8;
    pagina.Alignment = Qt::AlignRight;
    RotuloConvocacao(cab, QStringLiteral("QRLbTitulo"), {40, 10, 150, 6}, u("LISTAGEM DE CONVOCADOS POR PERÍODO"), 12,
                     true, Qt::AlignHCenter);
    const auto dia = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    // The period shows the options' Inicio and Fim, each as dd/MM/yyyy, joined by " a ".
    QRLbPeriodo = &RotuloConvocacao(cab, QStringLiteral("QRLbPeriodo"), {40, 17, 150, 5},
                                    QStringLiteral("Período : ") + dia(o.Inicio) + QStringLiteral(" a ") + dia(o.Fim), 9,
                                    false, Qt::AlignHCenter);
    cab.Add<report::Shape>(QStringLiteral("QRShapeCabecalho"), QRectF(0, 25, kLarguraConvoc, 0.3),
                           report::Shape::HorizontalLine);

    // By sector: the sector's block over its employees (by employee there is no sector group at all, so an
    // employee's exams of two sectors stay one block).
    report::Band* setor = nullptr;
    if (porSetor_) {
        // The group is keyed on DscSetor, so rows with two sector codes but one description fall
        // in one group; the header prints again on each new page.
        setor = &AddGroupHeader(QStringLiteral("QRGroupSetor"), 7, QStringLiteral("DscSetor"));
        setor->ReprintOnNewPage = true;
        RotuloConvocacao(*setor, QStringLiteral("QRLbRotSetor"), {0, 1, 14, 5}, QStringLiteral("Setor:"), 9, true);
        auto& dscSetor = RotuloConvocacao(*setor, QStringLiteral("QRLbSetor"), {14, 1, 176, 5}, QString(), 9, true);
        // Counts each printed sector header and captions it as code, dash and trimmed description,
        // e.g. CodSetor 3 and "Produção  " give "3 - Produção". A null code leaves just the
        // description.
        setor->BeforePrint = [this, &dscSetor](report::Band&, bool&) {
            ++Setores;
            const db::Field& cod = QryConvoca[QStringLiteral("CodSetor")];
            dscSetor.Caption = (cod.IsNull() ? QString() : cod.AsString() + QStringLiteral(" - ")) +
                               QryConvoca[QStringLiteral("DscSetor")].AsString().trimmed();
        };
    }

    // An employee's block starts with his first exam on the same sheet, and one that carries on to the next
    // sheet names him there again with the column titles.
    auto& func = AddGroupHeader(QStringLiteral("QRGroupFunc"), 6, QStringLiteral("CodFunc"));
    func.ReprintOnNewPage = true;
    QRLbNome = &RotuloConvocacao(func, QStringLiteral("QRLbNome"), {0, 1, 110, 4.5}, QString(), 9, true);
    RotuloConvocacao(func, QStringLiteral("QRLbRotNasc"), {112, 1, 20, 4.5}, QStringLiteral("Nascimento:"), 8);
    func.AddField(QStringLiteral("QRDBDtaNasc"), {132, 1, 20, 4.5}, QryConvoca, QStringLiteral("DtaNasc")).Font.pointSize = 8;
    RotuloConvocacao(func, QStringLiteral("QRLbRotRG"), {154, 1, 14, 4.5}, u("Nº R.G:"), 8);
    auto& rg = func.AddField(QStringLiteral("QRDBNroRG"), {168, 1, 22, 4.5}, QryConvoca, QStringLiteral("NroRG"));
    rg.Font.pointSize = 8;
    rg.AutoStretch = rg.ShrinkBeforeWrap = true;  // a long RG prints smaller, then on a second line
    // Counts the employee and captions his name, appending "  **Afastado(a)" when the Afastado
    // column reads "0".
    func.BeforePrint = [this](report::Band&, bool&) {
        ++FuncionariosContados;
        QRLbNome->Caption = QryConvoca[QStringLiteral("NomeFuncionario")].AsString() +
                            (QryConvoca[QStringLiteral("Afastado")].AsString() == QLatin1String("0")
                                 ? QStringLiteral("  **Afastado(a)")
                                 : QString());
    };
    // The child band under the employee header holds the occupation line and the column titles;
    // PushDown lets a stretched occupation line move the titles down.
    auto& titulos = func.AddChild(QStringLiteral("ChildBandFunc"), 10);
    QRLbOcupacao = &RotuloConvocacao(titulos, QStringLiteral("QRLbOcupacao"), {4, 0, 150, 4.5}, QString(), 8);
    // Long sector and function names print smaller, then on a second line above the column titles.
    QRLbOcupacao->AutoStretch = QRLbOcupacao->ShrinkBeforeWrap = true;
    titulos.PushDown = true;
    RotuloConvocacao(titulos, QStringLiteral("QRLbRotAdm"), {154, 0, 16, 4.5}, u("Admissão:"), 8);
    titulos.AddField(QStringLiteral("QRDBDtaAdm"), {170, 0, 20, 4.5}, QryConvoca, QStringLiteral("DtaAdm")).Font.pointSize = 8;
    const struct {
        const char* nome;
        const char* texto;
        double x, w;
    } cols[] = {{"QRLbColExame", "Exame", 4, 86},        {"QRLbColUltimo", "Ultimo Exame", 92, 22},
                {"QRLbColRealizar", "Realizar em", 116, 22}, {"QRLbColStatus", "Status", 140, 24},
                {"QRLbColLocal", "Local", 166, 24}};
    for (const auto& c : cols)
        RotuloConvocacao(titulos, QString::fromLatin1(c.nome), {c.x, 5, c.w, 4.5}, u(c.texto), 8, true);
    // By sector, the group header already names the sector, so only the function is shown. By
    // employee the sector leads, e.g. "Setor:Produção (3)   Função:Operador (12)". Each
    // description is trimmed, with its code following in brackets.
    titulos.BeforePrint = [this](report::Band&, bool&) {
        const auto ocup = [this](const char* dsc, const char* cod) {
            return QryConvoca[QString::fromLatin1(dsc)].AsString().trimmed() + QStringLiteral(" (") +
                   QryConvoca[QString::fromLatin1(cod)].AsString() + QLatin1Char(')');
        };
        const QString funcao = u("Função:") + ocup("DscFuncao", "CodFuncao");
        QRLbOcupacao->Caption =
            porSetor_ ? funcao : QStringLiteral("Setor:") + ocup("DscSetor", "CodSetor") + QStringLiteral("   ") + funcao;
    };

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 4.5);
    QRLbExame = &RotuloConvocacao(det, QStringLiteral("QRLbExame"), {4, 0, 86, 4.5}, QString(), 8);
    QRLbExame->AutoStretch = QRLbExame->ShrinkBeforeWrap = true;  // an exam's long name takes more lines of its row
    auto& ultimo = RotuloConvocacao(det, QStringLiteral("QRLbUltimo"), {92, 0, 22, 4.5}, QString(), 8);
    auto& realizar = RotuloConvocacao(det, QStringLiteral("QRLbRealizar"), {116, 0, 22, 4.5}, QString(), 8);
    QRLbStatus = &RotuloConvocacao(det, QStringLiteral("QRLbStatus"), {140, 0, 24, 4.5}, QString(), 8);
    QRLbLocal = &RotuloConvocacao(det, QStringLiteral("QRLbLocal"), {166, 0, 24, 4.5}, QString(), 8);
    // Runs for each exam row: counts it and captions description and code, adding "Deve Laudo"
    // when DeveLaudo reads "0", e.g. Audiometria (5)  "Deve Laudo".
    det.BeforePrint = [this, &ultimo, &realizar](report::Band&, bool&) {
        ++Exames;
        const bool deveLaudo = QryConvoca[QStringLiteral("DeveLaudo")].AsString() == QLatin1String("0");
        QRLbExame->Caption = QryConvoca[QStringLiteral("DscExame")].AsString().trimmed() + QStringLiteral(" (") +
                             QryConvoca[QStringLiteral("CodExame")].AsString() +
                             (deveLaudo ? QStringLiteral(")  \"Deve Laudo\"") : QStringLiteral(")"));
        const db::Field& ult = QryConvoca[QStringLiteral("DtaUltExame")];
        const db::Field& conv = QryConvoca[QStringLiteral("DtaConvoca")];
        ultimo.Caption = dataConvoc(ult);
        realizar.Caption = dataConvoc(conv);
        // Null dates reach StatusDaConvocacao as invalid QDates. It weighs both dates against the
        // session clock's today and returns the text and whether the status prints red.
        const StatusConvocacao s = StatusDaConvocacao(ult.IsNull() ? QDate() : ult.AsDate(),
                                                      conv.IsNull() ? QDate() : conv.AsDate(), Sessao().Relogio().today());
        QRLbStatus->Caption = s.texto;
        QRLbStatus->Color = s.vermelho ? QColor(Qt::red) : QColor(Qt::black);
        const int posto = QryConvoca[QStringLiteral("CodPosto")].AsInteger();
        // Post code 0 prints "Matriz". Any other code prints the first 15 characters of its name
        // in lower case, and a code missing from postos_ prints empty.
        QRLbLocal->Caption = posto == 0 ? QStringLiteral("Matriz") : postos_.value(posto).left(15).toLower();
    };
    // Footers close the employee group and, in the sector order, the sector group, leaving a small
    // gap after each block.
    AddGroupFooter(func, QStringLiteral("QRBandRodapeFunc"), 2);
    if (setor)
        AddGroupFooter(*setor, QStringLiteral("QRBandRodapeSetor"), 2);

    auto& resumo = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 16);
    resumo.Add<report::Shape>(QStringLiteral("QRShapeResumo"), QRectF(0, 1, kLarguraConvoc, 0.3),
                              report::Shape::HorizontalLine);
    RotuloConvocacao(resumo, QStringLiteral("QRLbRotTotExames"), {0, 3, 40, 4.5}, QStringLiteral("Total de Exames:"), 8, true);
    QRLbTotExames = &RotuloConvocacao(resumo, QStringLiteral("QRLbTotExames"), {40, 3, 20, 4.5}, QString(), 8);
    RotuloConvocacao(resumo, QStringLiteral("QRLbRotTotSetores"), {0, 7.5, 40, 4.5}, QStringLiteral("Total de Setores:"), 8, true);
    QRLbTotSetores = &RotuloConvocacao(resumo, QStringLiteral("QRLbTotSetores"), {40, 7.5, 20, 4.5}, QString(), 8);
    RotuloConvocacao(resumo, QStringLiteral("QRLbRotTotFunc"), {0, 12, 40, 4.5}, u("Total de Funcionários:"), 8, true);
    QRLbTotFuncionarios = &RotuloConvocacao(resumo, QStringLiteral("QRLbTotFuncionarios"), {40, 12, 20, 4.5}, QString(), 8);
    // By employee no sector header runs to count, so the sector total is left blank.
    resumo.BeforePrint = [this](report::Band&, bool&) {
        QRLbTotExames->Caption = QString::number(Exames);
        QRLbTotSetores->Caption = porSetor_ ? QString::number(Setores) : QString();
        QRLbTotFuncionarios->Caption = QString::number(FuncionariosContados);
    };
    common::AdicionaRodapeTimbrado(*this, kLarguraConvoc);
    // Zeroes the counters at the start of each print, so a second print of the same form does not
    // add to the totals of the first.
    BeforePrint = [this](report::Report&) { Exames = Setores = FuncionariosContados = 0; };
}

}  // namespace care

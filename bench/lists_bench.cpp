// Two lists to PDF, each beside the same rows read by the same statements and drawn straight into a
// QPdfWriter (goal: within 1.5x): the receivables grouped by bank account over 50,000 títulos (20 accounts),
// the company list over 5,000 companies and 250,000 employees, and the employee lists of a company of 100,000
// employees (its active ones by name) and of its workplace (every one sub-located there).
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "PlainPdf.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/Fonts.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/Context.h"
#include "platform/ui/ScriptedMessages.h"
#include "reports/QRListFormCtaRecebidas.h"
#include "reports/QRListFormEmpresas.h"
#include "reports/UPFuncio.h"
#include "common/TextosRelatorio.h"
#include "programa/ProgramSchema.h"

namespace {

// Times each list report's Prepare-and-save path against a hand-drawn PDF of the very same query
// rows. It uses one session seeded once in a temporary folder. world() builds that World on its
// first call, filling bank accounts, companies, spread employees and receivables with
// recursive-CTE inserts, plus one large company with functions, notes and workplace assignments.
// Each benchmark hands a writer function to paginas, which runs it per iteration and stores the
// resulting page count in figures. FigureReporter adds each run's time to the same map, and main
// reads both kinds of entry to print times, the report-to-plain ratio and the page counts.
constexpr int kTitulos = 50000;
constexpr int kEmpresas = 5000;
constexpr int kFuncionarios = 250000;
constexpr int kEmpresaGrande = 9000;  // the company of the employee lists, its workplace 1
// These employees get codes 1..kFuncionariosEmpresa under kEmpresaGrande. kEmpresaGrande is above
// kEmpresas, so none of the spread employees (CodCli 1..kEmpresas) fall into this company.
constexpr int kFuncionariosEmpresa = 100000;

// State shared by every benchmark: the temporary folder, a session whose database the constructor
// seeds, and a clock frozen at one moment, so dates and overdue days print alike on every run.
// Member order matters: dir precedes folders, whose initializer reads dir.path(), and messages
// precedes context, which is built from it.
struct World {
    QTemporaryDir dir;
    // Any message raised during a run is handed to this empty handler and dropped.
    ui::ScriptedMessages messages{[](const QString&) {}};
    ui::Context context{messages, nullptr};
    // now() always returns the same moment; the headers and the overdue-days column read it.
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders{dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
    std::unique_ptr<common::Sessao> sessao;

    World() {
        // The data and documents folders are made before the session is created below.
        QDir().mkpath(folders.dataFolder);
        QDir().mkpath(folders.documentsFolder);
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        auto& b = sessao->Banco();
        // Twenty bank accounts with CodCtaInt 1..20. ContaDigito is i % 10, so account 13 gets
        // digit 3.
        b.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
               "insert into CtaBanco (CodCtaInt, BancoNome, ContaNumero, ContaDigito) "
               "select i, 'BANCO ' || i, 10000 + i, i % 10 from n");
        // Companies 1..kEmpresas, all with Status '0'. Each has QtdeFContrato 40, which the plain
        // company list uses as the floor for the active count.
        b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into Clientes (CodCli, Nome, Fantasia, Status, DtaIniContrato, QtdeFContrato) "
                              "select i, 'EMPRESA NUMERO ' || i, 'FANT ' || i, '0', '2025-01-01', 40 from n")
                   .arg(kEmpresas));
        // Employee i goes to company 1 + i % 5000, giving each company 50 employees. Since 5000 is
        // a multiple of 10, i % 10 equals (company - 1) % 10. So companies 1, 11, 21, … get all 50
        // employees dismissed (Status '1'), and every other company gets none.
        b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into Funciona (CodCli, CodFunc, Nome, Status, Vinculo) select 1 + i % %2, i, "
                              "'FUNC ' || i, case when i % 10 = 0 then '1' else '0' end, '0' from n")
                   .arg(kFuncionarios)
                   .arg(kEmpresas));
        // Receivables go to account 1 + i % 20 (2,500 per account) and to company 1 + i % 5000.
        // Due dates are spread over 120 consecutive days and VlrTotal runs from 100 to 999. The
        // plain way's net value is therefore VlrTotal - 2: for i = 1 that is 101 + 2.5 - (1 + 2 +
        // 1.5 + 0) = 99.
        b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into CtaRec (CodDoctoInt, CodCtaInt, CodDocto, Parcela, CodCli, CodNF, "
                              "DtaVencimento, VlrTotal, VlrContrib, VlrISS, VlrIR, VlrDesconto, VlrTxBanco, "
                              "TipoCliente, Status) select i, 1 + i % 20, 'D' || i, '01', 1 + i % 5000, i, "
                              "date('2026-01-01', '+' || (i % 120) || ' days'), 100 + i % 900, 1, 2, 1.5, 0, 2.5, "
                              "'1', '0' from n")
                   .arg(kTitulos));
        // The employee lists' company: 50 functions, a documents row for every other employee, every employee
        // sub-located at its workplace, one in ten dismissed.
        b.exec(QStringLiteral("insert into Clientes (CodCli, Nome, Status) values (%1, 'EMPRESA GRANDE', '0')")
                   .arg(kEmpresaGrande));
        // Workplace 1 of the large company, which opcoesLista(true) selects through CodPosto.
        b.exec(QStringLiteral("insert into PostoTra (CodCli, CodPosto, Nome, Status) values (%1, 1, 'POSTO GRANDE', '0')")
                   .arg(kEmpresaGrande));
        // Functions 9001..9050, the only codes the large company's employees point at.
        b.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 50) "
               "insert into Funcoes (CodFuncao, Descricao) select 9000 + i, 'FUNCAO ' || i from n");
        // Names use (i * 7919) % 100000, so name order differs from code order: i = 1 gives
        // 'EMPREGADO 7919' and i = 2 gives 'EMPREGADO 15838'. Every tenth employee is dismissed
        // with a DtaDem. Every third has a null CodFuncao; the others get 9001 + i % 50.
        b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into Funciona (CodCli, CodFunc, Nome, NroRG, DtaNasc, DtaAdm, DtaDem, CodFuncao, "
                              "Status, Vinculo) select %2, i, 'EMPREGADO ' || ((i * 7919) % %1), 'RG' || i, "
                              "'1980-05-04', '2020-01-10', case when i % 10 = 0 then '2025-12-01' end, "
                              "case when i % 3 = 0 then null else 9001 + i % 50 end, "
                              "case when i % 10 = 0 then '1' else '0' end, '0' from n")
                   .arg(kFuncionariosEmpresa)
                   .arg(kEmpresaGrande));
        // Only even employee codes get a FuncAd row. An employee without a function and with an
        // odd code, such as 3, therefore has no Obs to fall back on in the plain list.
        b.exec(QStringLiteral("insert into FuncAd (CodCli, CodFunc, Obs) select CodCli, CodFunc, 'NOTA ' || CodFunc "
                              "from Funciona where CodCli = %1 and CodFunc % 2 = 0")
                   .arg(kEmpresaGrande));
        // Every employee of the large company, dismissed ones included, gets a row with CodPosto 0
        // and CodPostoSub 1, the workplace the workplace list names.
        b.exec(QStringLiteral("insert into FuncPos (CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, "
                              "CodPostoSub, CodSetorSub, CodFuncaoSub, DtaInicioSub) select CodCli, CodFunc, 0, 1, "
                              "9001 + CodFunc % 50, '2025-01-01', 1, 1, 9001 + CodFunc % 50, '2026-01-01' from Funciona "
                              "where CodCli = %1")
                   .arg(kEmpresaGrande));
    }
    // Options for the receivables report. reportPdf and plainPdf both build the report with them,
    // so both read one identical statement.
    reports::ValoresImpressao valores() const {
        reports::ValoresImpressao v;
        v.Item = reports::TQRListFormCtaRecebidas::ItemContasReceber;
        v.Contrato = 0;
        v.Situacao = reports::TQRListFormCtaRecebidas::SituacaoTodos;
        v.CheckBox1 = true;
        return v;
    }
};

// A function-local static, built on the first call only. main calls it before any benchmark so
// seeding is never part of a timing.
World& world() {
    static World w;
    return w;
}

// Holds two kinds of entry: benchmark times keyed by run name (for example
// "PlainPdf/iterations:2") and page counts keyed by the labels set in the benchmark functions.
std::map<std::string, double> figures;

// Options for the company list: every contract, everything else left at its default.
reports::ValoresImpressao valoresEmpresas() {
    reports::ValoresImpressao v;
    v.Contrato = reports::ValoresImpressao::ContratoTodos;
    return v;
}

// The report's own path: Prepare lays out all pages, then savePdf writes them. The file is deleted
// at once; the page count goes back for comparison with the plain way.
int empresasPdf(World& w) {
    reports::TQRListFormEmpresas rel(*w.sessao, valoresEmpresas());
    const report::Pages pages = rel.Prepare();
    report::savePdf(pages, w.dir.filePath("empresas.pdf"));
    QFile::remove(w.dir.filePath("empresas.pdf"));  // the machine's disk is shared
    return pages.count();
}

// The plain way: the list's statement and the same two counts per company, drawn straight into a QPdfWriter.
int empresasPlainPdf(World& w) {
    // The report is built only to borrow its Query1, so both ways read the same rows; the loop
    // below starts at First() without opening q itself.
    reports::TQRListFormEmpresas rel(*w.sessao, valoresEmpresas());
    db::Query& q = rel.Query1;
    // Two count statements, reopened for every company row. The plain list therefore runs two
    // extra queries per company, 10,000 in all.
    db::Query ativos(&w.sessao->DBConecDBVesk2), demitidos(&w.sessao->DBConecDBVesk2);
    ativos.SQL = {"select count(*) as Qtde from Funciona where CodCli = :C and Status = '0'"};
    demitidos.SQL = {"select count(*) as Qtde from Funciona where CodCli = :C and Status = '1' and Vinculo = '0'"};
    // Closes the count query, binds the CodCli of q's current row, reopens and returns Qtde. It
    // must be called while q is still on that company.
    auto conta = [&](db::Query& c) {
        c.Close();
        c.ParamByName("C").SetAsInteger(q["CodCli"].AsInteger());
        c.Open();
        return c["Qtde"].AsInteger();
    };
    PlainPdfWriter pdf(w.dir.filePath("empresas-plain.pdf"));
    QPdfWriter& writer = pdf.writer;
    QPainter& painter = pdf.painter;
    const QFont normal = pdf.font(10, false), big = pdf.font(10, true);
    auto text = [&pdf](double x, double y, double width, const QString& s, bool right = false) {
        pdf.text(x, y, width, s, right);
    };
    int pagina = 0;
    double y = 0;
    // Draws the address line only when leaving a page (pagina > 0), so it lands on a page only if
    // another page follows. Each call then draws the header and restarts y at 36, below the column
    // heading at 29.
    auto newPage = [&] {
        if (pagina > 0) {
            text(0, 278, 190, "Rua A, 10 - Centro - Campinas - 13010-000 - SP", true);
            writer.newPage();
        }
        ++pagina;
        painter.setFont(big);
        text(42, 11, 106, "RELATÓRIO DE EMPRESAS");
        text(0, 29, 90, "Empresa");
        painter.setFont(normal);
        text(150, 16, 40, QStringLiteral("Página: %1").arg(pagina), true);
        y = 36;
    };
    newPage();
    for (q.First(); !q.Eof(); q.Next()) {
        // Breaks the page when a 5-high row would pass 275: y = 271 breaks (276 > 275), while y =
        // 270 still fits.
        if (y + 5 > 275)
            newPage();
        // The active column shows the larger of the count and QtdeFContrato. Company 1 has every
        // employee dismissed, so a = 0 shows as 40, d = 50, and a + d = 50 uses the counted a.
        // Company 2 shows 50, 0, 50.
        const int a = conta(ativos), d = conta(demitidos), minimo = q["QtdeFContrato"].AsInteger();
        text(0, y, 10, q["CodCli"].AsString(), true);
        text(12, y, 78, q["Nome"].AsString());
        text(91, y, 30, q["Fantasia"].AsString());
        text(122, y, 20, q["DtaIniContrato"].DisplayText());
        text(145, y, 14, QString::number(a < minimo ? minimo : a), true);
        text(160, y, 14, QString::number(d), true);
        text(176, y, 14, QString::number(a + d), true);
        y += 5;
    }
    // Ending the painter completes the PDF, so the timed work includes finishing the file before
    // it is deleted.
    painter.end();
    QFile::remove(w.dir.filePath("empresas-plain.pdf"));
    return pagina;
}

// posto = false selects the large company's active employees (Variante EmAtividade, CodPosto 0).
// posto = true selects its workplace 1 with Variante 0. The title differs to match.
common::OpcoesRelatorio opcoesLista(bool posto) {
    common::OpcoesRelatorio o;
    o.CodCli = kEmpresaGrande;
    o.CodPosto = posto ? 1 : 0;
    o.Variante = posto ? 0 : reports::TQRListFormFunciona::EmAtividade;
    o.Ordem = 1;
    o.Titulo = posto ? QStringLiteral("Listagem de Funcionários - Posto de Trabalho")
                     : QStringLiteral("Listagem de Funcionários - Em Atividade");
    return o;
}

// Same pattern as empresasPdf, for the employee report with the chosen options.
int funcionariosPdf(World& w, bool posto) {
    reports::TQRListFormFunciona rel(*w.sessao, opcoesLista(posto));
    const report::Pages pages = rel.Prepare();
    report::savePdf(pages, w.dir.filePath("funcionarios.pdf"));
    QFile::remove(w.dir.filePath("funcionarios.pdf"));
    return pages.count();
}

// The plain way: the list's own statement, its rows drawn straight into a QPdfWriter, positions by hand.
int funcionariosPlainPdf(World& w, bool posto) {
    reports::TQRListFormFunciona rel(*w.sessao, opcoesLista(posto));  // the statement, opened
    db::Query& q = rel.Query1;
    PlainPdfWriter pdf(w.dir.filePath("funcionarios-plain.pdf"));
    QPdfWriter& writer = pdf.writer;
    QPainter& painter = pdf.painter;
    // Device pixels per unit. drawLine needs device coordinates, while pdf.text takes the unscaled
    // positions.
    const double dpmm = pdf.dpmm;
    const QFont normal = pdf.font(10, false), bold = pdf.font(10, true), big = pdf.font(12, true), tiny = pdf.font(8, false);
    auto text = [&pdf](double x, double y, double width, const QString& s, bool right = false) {
        pdf.text(x, y, width, s, right);
    };
    int pagina = 0;
    double y = 0;
    // No footer here. The header takes the title and company captions from the report object, and
    // the timestamp from the frozen clock.
    auto newPage = [&] {
        if (pagina > 0)
            writer.newPage();
        ++pagina;
        painter.setFont(big);
        text(0, 10, 190, rel.QRLbTitulo->Caption);
        painter.setFont(tiny);
        text(0, 18, 60, w.clock.now().toString("dd/MM/yyyy hh:mm:ss"));
        text(150, 18, 40, QStringLiteral("Page %1").arg(pagina), true);
        painter.drawLine(QPointF(10 * dpmm, 23 * dpmm), QPointF(200 * dpmm, 23 * dpmm));
        painter.setFont(bold);
        text(20, 25, 150, rel.QRLbEmpresa->Caption);
        text(0, 33, 80, "Funcionário");
        text(82, 33, 24, "R.G");
        text(108, 33, 21, "Nascimento");
        text(131, 33, 21, "Admissão");
        text(154, 33, 36, "Função");
        painter.setFont(normal);
        y = 40;
    };
    newPage();
    for (q.First(); !q.Eof(); q.Next()) {
        // Rows are 6 apart and break when the next one would pass 275.
        if (y + 6 > 275)
            newPage();
        const QString funcao = q["DscFuncao"].AsString();
        text(0, y, 12, q["CodFunc"].AsString(), true);
        text(14, y, 66, q["Nome"].AsString());
        text(82, y, 24, q["NroRG"].AsString());
        text(108, y, 21, q["DtaNasc"].DisplayText());
        text(131, y, 21, q["DtaAdm"].DisplayText());
        // Falls back to the FuncAd note when the function description is empty, as it is for every
        // third employee, whose CodFuncao is null.
        text(154, y, 36, funcao.isEmpty() ? q["Obs"].AsString() : funcao);
        // A rule 5.6 below the row's top, just above the next row at +6.
        painter.drawLine(QPointF(10 * dpmm, (y + 5.6) * dpmm), QPointF(200 * dpmm, (y + 5.6) * dpmm));
        y += 6;
    }
    painter.setFont(bold);
    text(0, y + 3, 50, "Total de Funcionários:");
    // The total is the query's RecordCount, read after the loop, not a count kept while drawing.
    text(51, y + 3, 20, QString::number(q.RecordCount()));
    painter.end();
    QFile::remove(w.dir.filePath("funcionarios-plain.pdf"));
    return pagina;
}

// Runs one way of writing a list and gives the pages it wrote.
int paginas(benchmark::State& state, int (*escreve)(World&)) {
    // Reuses the one World. escreve runs once per timed iteration, and the page count of the last
    // iteration is the one returned.
    World& w = world();
    int pages = 0;
    for (auto _ : state)
        pages = escreve(w);
    return pages;
}

// Stores the report's page count under the label main prints beside the plain way's.
void CompanyListToPdf(benchmark::State& state) { figures["company pages"] = paginas(state, &empresasPdf); }

void CompanyListPlain(benchmark::State& state) { figures["company plain pages"] = paginas(state, &empresasPlainPdf); }

void EmployeeListToPdf(benchmark::State& state) {
    figures["employee pages"] = paginas(state, [](World& w) { return funcionariosPdf(w, false); });
}
void EmployeeListPlain(benchmark::State& state) {
    figures["employee plain pages"] = paginas(state, [](World& w) { return funcionariosPlainPdf(w, false); });
}
void WorkplaceListToPdf(benchmark::State& state) {
    figures["workplace pages"] = paginas(state, [](World& w) { return funcionariosPdf(w, true); });
}
void WorkplaceListPlain(benchmark::State& state) {
    figures["workplace plain pages"] = paginas(state, [](World& w) { return funcionariosPlainPdf(w, true); });
}

// The receivables report's own path, measured the same way as empresasPdf.
int reportPdf(World& w) {
    reports::TQRListFormCtaRecebidas rel(*w.sessao, w.valores());
    const report::Pages pages = rel.Prepare();
    report::savePdf(pages, w.dir.filePath("report.pdf"));
    QFile::remove(w.dir.filePath("report.pdf"));
    return pages.count();
}

// The plain way: the report's own statement, rows drawn straight into a QPdfWriter, positions counted by hand.
int plainPdf(World& w) {
    reports::TQRListFormCtaRecebidas rel(*w.sessao, w.valores());  // the statement, opened
    db::Query& q = rel.Query1;
    // Looks up the bank name and account number once per account group, not once per row.
    db::Query banco(&w.sessao->DBConecDBVesk);
    banco.SQL = {"select BancoNome,ContaNumero,ContaDigito from CtaBanco where CodCtaInt = :C"};
    PlainPdfWriter pdf(w.dir.filePath("plain.pdf"));
    QPdfWriter& writer = pdf.writer;
    QPainter& painter = pdf.painter;
    const QFont normal = pdf.font(10, false), bold = pdf.font(10, true), big = pdf.font(12, true), tiny = pdf.font(7, false);
    auto text = [&pdf](double x, double y, double width, const QString& s, bool right = false) {
        pdf.text(x, y, width, s, right);
    };
    int pagina = 0;
    double y = 0;
    // Before leaving a page, draws the address footer in the small font; the last page gets it
    // from no call here. It then draws the header with the frozen clock's time and restarts rows
    // at 34.
    auto newPage = [&] {
        if (pagina > 0) {
            painter.setFont(tiny);
            text(0, 278, 190, "Rua A, 10 - Centro - Campinas - 13010-000 - SP", true);
            writer.newPage();
        }
        ++pagina;
        painter.setFont(big);
        text(42, 11, 106, "Contas a Receber");
        painter.setFont(normal);
        text(150, 11, 40, w.clock.now().toString("dd/MM/yyyy hh:mm:ss"), true);
        text(150, 16, 40, QStringLiteral("Página: %1").arg(pagina), true);
        y = 34;
    };
    // Starts a new page if a block of height h would end past 275. For example, y = 270 with
    // room(8) gives 278 and breaks.
    auto room = [&](double h) {
        if (y + h > 275)
            newPage();
    };
    newPage();
    // conta = -1 means no group is open yet; seeded accounts start at 1, so the first row always
    // opens one.
    int conta = -1, qtdeBanco = 0;
    db::Currency totalBanco;
    // Writes the finished account's count and total, needing 8 of height.
    auto rodapeBanco = [&] {
        room(8);
        painter.setFont(bold);
        text(100, y + 1.5, 25, "Total Banco:");
        text(126, y + 1.5, 20, QString::number(qtdeBanco), true);
        text(147, y + 1.5, 21, common::FormataMoeda(totalBanco), true);
        y += 8;
    };
    for (q.First(); !q.Eof(); q.Next()) {
        const int c = q["CodCtaInt"].AsInteger();
        // Every change of CodCtaInt closes the previous group and opens a new one. Each account
        // shows as one group only if Query1 returns its rows together.
        if (c != conta) {
            // Skips the total before the first group's heading.
            if (conta >= 0)
                rodapeBanco();
            conta = c;
            qtdeBanco = 0;
            totalBanco = db::Currency();
            banco.Close();
            banco.ParamByName("C").SetAsInteger(c);
            banco.Open();
            // Reserves 12 so the account line and the "Empresa" heading stay on one page.
            room(12);
            painter.setFont(bold);
            text(0, y + 1, 150, banco["BancoNome"].AsString() + " Cta:" + banco["ContaNumero"].AsString() + "-" +
                                    banco["ContaDigito"].AsString());
            text(0, y + 6.5, 60, "Empresa");
            y += 12;
        }
        room(5);
        painter.setFont(normal);
        auto m = [&](const char* f) { return q[f].AsCurrency(); };
        // Net value is VlrTotal plus VlrTxBanco, less contribution, ISS, IR and discount. A row
        // with VlrTotal 101 gives 99.
        const db::Currency valor = m("VlrTotal") + m("VlrTxBanco") - (m("VlrContrib") + m("VlrISS") + m("VlrIR") + m("VlrDesconto"));
        text(0, y, 60, q["Nome"].AsString());
        text(61, y, 24, q["CodDocto"].AsString() + "/" + q["Parcela"].AsString());
        text(86, y, 18, q["CodNF"].DisplayText());
        text(105, y, 20, q["DtaVencimento"].DisplayText());
        text(147, y, 21, common::FormataMoeda(valor), true);
        const QDate d = q["DtaVencimento"].AsDateTime().date();
        // A due date before the clock's day prints its distance in days, for example "10 Dia(s)"
        // for ten days back. A due date on that day or later prints "0".
        text(169, y, 21, d < w.clock.today() ? QString::number(d.daysTo(w.clock.today())) + " Dia(s)" : "0", true);
        totalBanco += valor;
        ++qtdeBanco;
        y += 5;
    }
    // Closes the last group. It also runs when q had no rows, printing a zero count and total.
    rodapeBanco();
    painter.end();
    QFile::remove(w.dir.filePath("plain.pdf"));
    return pagina;
}

void ReceivablesToPdf(benchmark::State& state) { figures["pages"] = paginas(state, &reportPdf); }

void PlainPdf(benchmark::State& state) { figures["plain pages"] = paginas(state, &plainPdf); }

// Prints each run as the console reporter would, then records its adjusted real time, in
// milliseconds given Unit(kMillisecond), under the run's name.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            figures[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

}  // namespace

// Iterations(2) runs each writer exactly twice and makes the run name end in "/iterations:2", the
// key main looks up.
BENCHMARK(ReceivablesToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(PlainPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CompanyListToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CompanyListPlain)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(EmployeeListToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(EmployeeListPlain)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(WorkplaceListToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(WorkplaceListPlain)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already chosen, so painting needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before fonts are installed and any QPdfWriter or QPainter
    // is made.
    QApplication app(argc, argv);
    report::installFonts();
    benchmark::Initialize(&argc, argv);
    // Builds and seeds the World before timing starts.
    world();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Returns -1 for a missing entry, for example a benchmark left out by --benchmark_filter. A
    // ratio built from such an entry is then meaningless.
    auto ms = [](const char* name) { return figures.count(name) ? figures[name] : -1.0; };
    std::printf("\n%-52s %12s %12s %10s\n", "goal", "report", "plain way", "limit");
    std::printf("%-52s %9.0f ms %9.0f ms %10s\n", "50,000 receivables by account to PDF (wall time)",
                ms("ReceivablesToPdf/iterations:2"), ms("PlainPdf/iterations:2"), "");
    std::printf("%-52s %10.2f x %12s %8.1f x\n", "  report / plain way",
                ms("ReceivablesToPdf/iterations:2") / ms("PlainPdf/iterations:2"), "", 1.5);
    std::printf("%-52s %12.0f %12.0f %10s\n", "  pages", ms("pages"), ms("plain pages"), "");
    std::printf("%-52s %9.0f ms %9.0f ms %10s\n", "company list, 5,000 companies / 250,000 employees",
                ms("CompanyListToPdf/iterations:2"), ms("CompanyListPlain/iterations:2"), "");
    std::printf("%-52s %10.2f x %12s %8.1f x\n", "  report / plain way",
                ms("CompanyListToPdf/iterations:2") / ms("CompanyListPlain/iterations:2"), "", 1.5);
    std::printf("%-52s %12.0f %12.0f %10s\n", "  pages", ms("company pages"), ms("company plain pages"), "");
    // Prints the three lines of one report/plain pair: times, ratio against 1.5, and page counts.
    const auto lista = [&](const char* titulo, const char* rel, const char* plain, const char* pages,
                           const char* plainPages) {
        std::printf("%-52s %9.0f ms %9.0f ms %10s\n", titulo, ms(rel), ms(plain), "");
        std::printf("%-52s %10.2f x %12s %8.1f x\n", "  report / plain way", ms(rel) / ms(plain), "", 1.5);
        std::printf("%-52s %12.0f %12.0f %10s\n", "  pages", ms(pages), ms(plainPages), "");
    };
    lista("employee list, active of 100,000 employees, by name", "EmployeeListToPdf/iterations:2",
          "EmployeeListPlain/iterations:2", "employee pages", "employee plain pages");
    lista("workplace list, 100,000 employees sub-located", "WorkplaceListToPdf/iterations:2",
          "WorkplaceListPlain/iterations:2", "workplace pages", "workplace plain pages");
    return 0;
}

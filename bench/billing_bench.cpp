// A billing run over 1,000 companies (100 head offices with two linked branches each, the rest per employee
// with discount bands and packages, per exam and fixed amounts, with PPRA and PPP kinds and additional charges)
// with 50,000 employees and 20,000 exams in the month, after five years of settled billing (a movement with
// its lines per company and month, each company it billed keeping its period and the days of each step with it,
// and where each company's steps have reached): the run from the answered question to the generated work tables,
// beside the same selects and inserts run plain (its documents and lines written in one transaction), each taken three
// times in turn (medians); then its acceptance, beside the same rows written plain in one transaction just before and
// just after it (their mean). Goals: the run under 5 s and within 1.15x of plain; the acceptance within 1.25x; both on
// a loaded machine too. Then the same folder
// as an earlier version left it (no step records, no chain records) opened: its titles read step by step and each
// company's chain written at the session's start, once, within 2x of plain (3x on a server), and a start with
// nothing to read under 5 ms (one look at the folder's mark, on the folder as a start has just opened it, beside the
// same one-row select there). Then, in a fresh folder after the same five years,
// twelve consecutive months each generated and accepted, run before, on and after their due dates in turn (a
// closing-day and a working-day share of the companies, a quarterly share billing its exams at its cycle, one month
// generated twice, one deleted after the year and run again), checking that every exam is on exactly one accepted
// document and that its date lies inside the period of exactly one accepted document of its company; printed beside
// the time the previous release took for the same twelve months on this machine (VESK_BENCH_MESES_ANTES, in ms),
// which is its goal: not slower. On the embedded engine by default; with VESK_TEST_PGHOST/PORT/USER set, on that
// server. Build it in the Release configuration (cmake -DCMAKE_BUILD_TYPE=Release) to measure.
//
//   [VESK_BENCH_EMPRESAS=n] [VESK_BENCH_MESES_ANTES=ms] billing_bench
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "SemCaixas.h"
#include "common/CadastroAcao.h"
#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/AceiteCobranca.h"
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/RegistroCadeia.h"
#include "finance/regras/TabelasCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "programa/ProgramSchema.h"

namespace {

constexpr double MetaRunMs = 5000.0;
constexpr double MetaRazaoRun = 1.15;
constexpr double MetaRazaoAceite = 1.25;
constexpr double MetaRazao = 2.0;
constexpr double MetaRegistrosServidor = 3.0;
constexpr double MetaNadaMs = 5.0;

double msCobranca(const std::function<void()>& trabalho) {
    const auto t0 = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The companies, employees, exams, bands, instalments and charges, written in one transaction.
// With `meses`, a fifth of the companies close their period on the 20th, a fifth count five working days,
// the quarterly ones bill their exams at their cycle, and exams spread from February to September.
void preencheCobranca(db::Database& b, db::Connection& c, int empresas, bool meses = false) {
    c.StartTransaction();
    const auto tx = c.transaction();
    b.insertRow("CtaBanco", {"CodCtaInt", "BancoCodigo", "Carteira", "TipoBoleto", "NossoNumero", "VlrTxBanco"},
                {1, "341", "109", "1", 1000.0, 2.5}, tx);
    int funcionarios = 0, exames = 0;
    const int matrizes = empresas / 10;
    int cod = 0;
    const auto empresa = [&](int tipo, int matriz) {
        const int cli = ++cod;
        const int k = cli % 4;
        b.insertRow("CLIENTES",
                    {"CodCli", "Nome", "Status", "CodPrestadora", "TipoEmpresa", "CodMatriz", "CodCtaInt", "DiaVencimento",
                     "DiasUteis", "TipoVencimento", "TipoContrato", "VlrCobrado", "CobrExInclui", "CobrExSemResult",
                     "CobrExAd", "CobrExDe", "CobrExMF", "CobrExPe", "CobrExRT", "VlrExAd", "VlrExPe", "PPRA", "CobrPPRA",
                     "VlrPPRA", "PPP", "CobrPPP", "VlrPPP", "TipoTabDesc", "AdExcedDesc", "RetemContrib", "RetemISS",
                     "RetemIR", "TaxaBanco", "TipoImpresso", "BoletoImpressao", "NMensalExOcup", "NMensalExComp",
                     "NMensalAdCobr", "TipoCobrFunc"},
                    {cli, QString("EMPRESA %1").arg(cli), "0", 1, QString::number(tipo), matriz, 1, 10, "0",
                     k == 3 ? "2" : "0", QString::number(k == 1 ? 1 : (k == 2 ? 2 : 0)), 12.5, "3", "1", "0", "0", "0",
                     "0", "0", 40.0, 35.0, "0", k == 0 ? "1" : "3", 8.0, "0", k == 2 ? "2" : "1", 6.0,
                     k == 0 ? "0" : "1", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0", "1"},
                    tx);
        if (meses) {
            const int kind = cli % 5;
            b.exec("update CLIENTES set DiaFechamento = ?, DiasUteis = ?, DiaVencimento = ?, NMensalExOcup = ?, "
                   "NMensalExComp = ?, DtaIniContrato = ? where CodCli = ?",
                   {kind == 1 ? 20 : 0, kind == 2 ? "1" : "0", kind == 2 ? 5 : 10, k == 3 ? "1" : "0",
                    k == 3 ? "1" : "0", QDate(2025, 9, 10), cli},
                   tx);
            for (int e = 0; e < 24; ++e)
                b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "TipoExVovezedezir", "DtaExame",
                                         "ExCoberto", "VlrExame", "ResultExame"},
                            {cli, 1 + e % 50, 2 + e, e % 4 == 0 ? 5 + e % 3 : 0, QString::number(1 + e % 5),
                             QDate(2026, 2, 1).addDays(10 * e), e % 4 == 0 ? "1" : "0", 20.0, "S"},
                            tx);
            exames += 24;
        }
        if (k == 0)
            for (int q : {20, 40, 60})
                b.insertRow("CliDesco", {"CodCli", "Qtde", "VlrCobrado"}, {cli, q, 10.0 * q}, tx);
        b.insertRow("CobrAd", {"CodCli", "CodPosto", "CodExame", "Qtde", "VlrUnitario", "Calcula", "TipoCobrAd",
                               "QtdeParcelas", "QtdeFatura"},
                    {cli, 0, 9, 1, 15.0, "0", QString::number(cli % 3), cli % 3 == 1 ? 3 : 0, 0}, tx);
        for (int f = 1; f <= 50; ++f)
            b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "Status", "Cobrar", "DtaAdm"},
                        {cli, f, "FUNCIONARIO", f % 10 == 0 ? "1" : "0", "0",
                         f % 7 == 0 ? QDate(2026, 2, 20) : QDate(2020, 1, 10)},
                        tx);
        funcionarios += 50;
        for (int e = 1; e <= 20; ++e)
            b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "TipoExVovezedezir", "DtaExame",
                                     "ExCoberto", "VlrExame", "ResultExame"},
                        {cli, e, 1, e % 4 == 0 ? 5 + e % 3 : 0, QString::number(1 + e % 5), QDate(2026, 2, 15 + e % 10),
                         e % 4 == 0 ? "1" : "0", 20.0 + e % 3, "S"},
                        tx);
        exames += 20;
        return cli;
    };
    for (int m = 0; m < matrizes; ++m) {
        const int matriz = empresa(1, 0);
        empresa(3, matriz);
        empresa(3, matriz);
    }
    while (cod < empresas)
        empresa(0, 0);
    c.Commit();
    std::printf("data: %d companies (%d head offices, %d branches), %d employees, %d exams\n", cod, matrizes,
                2 * matrizes, funcionarios, exames);
}

// Five years of billing settled before month `primeiro`: a movement per head office and company billed alone
// each month (its own and its branches' contract and exam lines), with its month, its period (the 11th of the
// month before to the 10th) and the days of the steps its lines bill (the contract value, the occupational exams)
// kept for each company it billed and, for the quarterly contracts, every third month's cycle; then where each
// company's steps have reached, as this program's acceptances leave them. Written in one transaction.
void preencheHistorico(db::Database& b, db::Connection& c, int empresas, const QDate& primeiro) {
    c.StartTransaction();
    const auto tx = c.transaction();
    const int matrizes = empresas / 10;
    int titulo = 5000000, titulos = 0, linhas = 0;
    const QStringList campos{"CodDoctoInt", "CodDocto", "Parcela", "CodCliFor", "CodCtaInt", "DtaVencimento", "VlrTotal",
                             "TipoCliente", "TipoOrigem", "Status", "CodUsuario", "DtaCad", "DtaEfetiva", "VlrEfetivo",
                             "AnoMesCobranca", "DtaIniPeriodo", "DtaFimPeriodo"};
    const QStringList camposLinha{"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "Parcela",
                                  "TipoOrigem", "Calcula"};
    const QStringList camposPeriodo{"CodDoctoInt", "CodCli", "DtaIniPeriodo", "DtaFimPeriodo", "AnoMesCobranca",
                                    "DtaIniValor", "DtaFimValor", "DtaIniExOcup", "DtaFimExOcup"};
    QDate ultimo, ultimoCiclo;
    for (QDate m = primeiro.addMonths(-60); m < primeiro; m = m.addMonths(1)) {
        const QDate venc(m.year(), m.month(), 10);
        const QDate inicio = venc.addMonths(-1).addDays(1);
        ultimo = venc;
        if (m.month() % 3 == 0)
            ultimoCiclo = venc;
        for (int cli = 1; cli <= empresas; ++cli) {
            const bool filial = cli <= 3 * matrizes && cli % 3 != 1;
            if (filial)
                continue;
            ++titulo;
            b.insertRow("CTAMOV", campos,
                        {titulo, cli, QString("%1").arg(m.month(), 2, 10, QLatin1Char('0')), cli, 1, venc, 150.0, "1", "0",
                         "0", 1, venc, venc.addDays(3), 150.0, m.year() * 100 + m.month(), inicio, venc},
                        tx);
            ++titulos;
            QList<int> clientes{cli};
            if (cli <= 3 * matrizes)
                clientes << cli + 1 << cli + 2;
            for (int codCli : clientes) {
                for (int exame : {-10, -1, -4}) {
                    b.insertRow("CtaMovMv", camposLinha, {titulo, codCli, 0, exame, 40.0, 2, 0, "0", "0"}, tx);
                    ++linhas;
                }
                // Each company billed keeps its period and its steps' days with the title, with its month.
                b.insertRow("CtaPeriodo", camposPeriodo,
                            {titulo, codCli, inicio, venc, m.year() * 100 + m.month(), inicio, venc, inicio, venc}, tx);
                // The quarterly contracts' cycles, every third month.
                if (codCli % 4 == 3 && m.month() % 3 == 0)
                    b.insertRow("CtaCiclo", {"CodDoctoInt", "CodCli", "DtaCicloCobranca"}, {titulo, codCli, venc}, tx);
            }
        }
    }
    for (int cli = 1; cli <= empresas; ++cli)
        b.insertRow("CtaCadeia", {"CodCli", "DtaFimCobranca", "DtaFimValor", "DtaFimExOcup", "DtaUltCiclo"},
                    {cli, ultimo, ultimo, ultimo, cli % 4 == 3 ? QVariant(ultimoCiclo) : QVariant()}, tx);
    c.Commit();
    std::printf("history: %d settled titles with %d lines, five years before %s\n", titulos, linhas,
                qPrintable(primeiro.toString("MM/yyyy")));
}

// What a run reads with each company, as plain statements: its contract, where its steps have reached and the month
// a delete gave back.
QString empresasPlain(const QString& onde) {
    QStringList passos;
    for (const char* p : {"Periodo", "Valor", "ExOcup", "ExComp", "Func"})
        passos << QString("d.DtaIni%1, d.DtaFim%1").arg(p);
    return "select c.*, r.DtaUltCobranca, k.DtaUltTitulo, k.DtaUltCiclo, k.DtaFimCobranca as CadeiaFimCobranca, "
           "k.DtaFimValor, k.DtaFimExOcup, k.DtaFimExComp, k.DtaFimFunc, d.AnoMesCobranca as DevAnoMes, d.AnoMesAte, "
           "d.CodCliTitulo, d.DtaVencimento as DevVencimento, d.DtaCicloCobranca, " + passos.join(", ") +
           ", a.QtdeFuncCobr from CLIENTES c left join CliAdReg r on r.CodCli = c.CodCli left join CtaCadeia k on "
           "k.CodCli = c.CodCli left join CliAdAdm a on a.CodCli = c.CodCli left join CtaPeriodoDevolvido d on d.CodCli = "
           "c.CodCli and d.AnoMesCobranca <= ? and coalesce(d.AnoMesAte, d.AnoMesCobranca) >= ? where " + onde;
}
const char* const MesPlain =
    "select t.CodCli as CodCli from CTAREC t where t.AnoMesCobranca = ? and t.TipoCliente = '1' and t.TipoOrigem = '0' "
    "union select m.CodCli from CTAREC t join CtaRecMv m on m.CodDoctoInt = t.CodDoctoInt where t.AnoMesCobranca = ? and "
    "t.TipoCliente = '1' and t.TipoOrigem = '0' union select t.CodCliFor from CTAMOV t where t.AnoMesCobranca = ? and "
    "t.TipoCliente = '1' and t.TipoOrigem = '0' union select m.CodCli from CTAMOV t join CtaMovMv m on m.CodDoctoInt = "
    "t.CodDoctoInt where t.AnoMesCobranca = ? and t.TipoCliente = '1' and t.TipoOrigem = '0'";
const char* const OcupadosPlain =
    "select CodCli, DtaIniValor, DtaFimValor, DtaIniFunc, DtaFimFunc from CtaPeriodo where (DtaFimValor >= ? or "
    "DtaFimFunc >= ?) union all select CodCli, DtaIniValor, DtaFimValor, DtaIniFunc, DtaFimFunc from CtaPeriodoDevolvido "
    "where (AnoMesCobranca > ? or coalesce(AnoMesAte, AnoMesCobranca) < ?) and (DtaFimValor >= ? or DtaFimFunc >= ?) "
    "union all select CodCli, DtaIniValor, DtaFimValor, DtaIniFunc, DtaFimFunc from CtaPeriodoDispensado where "
    "(DtaFimValor >= ? or DtaFimFunc >= ?)";
// A document's companies with their steps as the run keeps them with it: one line a company.
QString passosPlain(const QList<int>& clientes) {
    QStringList r;
    for (int codCli : clientes)
        r << QString("%1|0|0|2026-02-11|2026-03-10|2026-02-11|2026-03-10|2026-02-11|2026-03-10|2026-02-11|2026-03-10|"
                     "2026-02-11|2026-03-10|2026-02-10|2026-02-10|2026-02-10|||")
                 .arg(codCli);
    return r.join('\n');
}

// The run's statements and writes without the layer's datasets: each company's selects as plain SQL, what the run
// read of its terms, its lines and documents inserted plain into the same work tables at the end, in multi-row inserts,
// in one transaction.
// Rows written the plain way: kept, then one multi-row INSERT of a few hundred bound values at a time.
struct LotePlain {
    LotePlain(QString t, QStringList c) : tabela(std::move(t)), colunas(std::move(c)) {}
    QString tabela;
    QStringList colunas;
    QVariantList valores;

    void add(const QVariantList& linha) { valores << linha; }
    void grava(db::Database& b, db::TxId tx) {
        const qsizetype porLinha = colunas.size();
        const qsizetype porComando = std::max<qsizetype>(1, 500 / porLinha);
        const QString linha = "(" + QString("?,").repeated(porLinha - 1) + "?)";
        for (qsizetype i = 0; i < valores.size(); i += porComando * porLinha) {
            const qsizetype n = std::min(porComando, (valores.size() - i) / porLinha);
            QStringList linhas;
            for (qsizetype k = 0; k < n; ++k)
                linhas << linha;
            b.exec(QString("insert into %1 (%2) values %3").arg(tabela, colunas.join(','), linhas.join(',')),
                   valores.mid(i, n * porLinha), tx);
        }
        valores.clear();
    }
};

void geracaoPlain(db::Database& b, db::Connection& c, const finance::TabelasCobranca& t, const QString& condicoes) {
    const auto um = [&](const QString& sql, const QVariantList& p) { return b.select(sql, p).rows.value(0).value(0).toInt(); };
    c.StartTransaction();
    const auto tx = c.transaction();
    const auto empresas = b.select(empresasPlain("c.CodPrestadora = ? and coalesce(c.TipoEmpresa, '') <> '3' and c.Status "
                                                 "= '0' and c.CodCtaInt = ? and c.DiaVencimento >= ? and c.DiaVencimento "
                                                 "<= ? order by c.CodCli"),
                                   {202603, 202603, 1, 1, 1, 31});
    const QDate venc(2026, 3, 10), ini(2026, 2, 11);
    b.select(MesPlain, {202603, 202603, 202603, 202603});
    // What other bills hold of each company's contract value and employee count, around the month.
    b.select(OcupadosPlain, {QDate(2026, 1, 1), QDate(2026, 1, 1), 202603, 202603, QDate(2026, 1, 1), QDate(2026, 1, 1),
                             QDate(2026, 1, 1), QDate(2026, 1, 1)});
    const QString filiais = empresasPlain("c.CodMatriz = ? and c.TipoEmpresa = '3' and c.Status = '0' order by c.CodCli");
    const QStringList colunasLinha{"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "Qtde", "VlrUnitario", "Parcela",
                                   "PgtoPPRA", "TipoOrigem", "Calcula"};
    LotePlain loteCondicoes{condicoes, {"CodDoctoInt", "Ordem", "CodCli", "Condicoes"}};
    LotePlain loteLinhas{t.NomeItCobr(), colunasLinha};
    LotePlain loteDocumentos{t.NomeCobr(), {"CodDoctoInt", "CodDocto", "CodCli", "Parcela", "CodCtaInt", "DtaVencimento",
                                            "DtaEmissao", "VlrTotal", "RetemContrib", "RetemISS", "RetemIR",
                                            "TipoImpresso", "BoletoImpressao", "VlrContrib", "VlrISS", "VlrIR",
                                            "VlrDesconto", "VlrJuros", "VlrTxBanco", "Carteira", "TipoCliente",
                                            "TipoOrigem", "Selecao", "DtaIniPeriodo", "DtaFimPeriodo", "Passos"}};
    int doc = 0;
    for (const QVariantList& linha : empresas.rows) {
        const int cli = linha.value(0).toInt();
        ++doc;
        QList<int> clientes{cli};
        for (const QVariantList& f : b.select(filiais, {202603, 202603, cli}).rows)
            clientes << f.value(0).toInt();
        um("select count(*) from CTAREC where CodCli = ? and AnoMesCobranca is null and DtaVencimento = ? and "
           "TipoCliente = '1' and TipoOrigem = '0'", {cli, venc});
        um("select count(*) from CTAMOV where CodCliFor = ? and AnoMesCobranca is null and DtaVencimento = ? and "
           "TipoCliente = '1' and TipoOrigem = '0'", {cli, venc});
        // What the run read of each company's terms, for its acceptance.
        for (int i = 0; i < clientes.size(); ++i) {
            b.select("select Qtde, VlrCobrado from CliDesco where CodCli = ? order by Qtde", {clientes[i]});
            loteCondicoes.add({doc, i + 1, clientes[i], QString(600, QLatin1Char('x'))});
        }
        int linhas = 0;
        for (int codCli : clientes) {
            const int k = codCli % 4;
            const auto funcionarios = [&] {
                const int n = um("select count(*) from FUNCIONA where CodCli = ? and Status = '0' and Cobrar = '0' and "
                                 "DtaAdm <= ?", {codCli, venc});
                um("select count(*) from FUNCIONA where CodCli = ? and Status = '1' and DtaDeslig >= ? and DtaDeslig <= ?",
                   {codCli, ini, venc});
                return n;
            };
            if (k == 0 || k == 3) {
                const int n = funcionarios();
                b.select("select Qtde, VlrCobrado from CliDesco where CodCli = ? order by Qtde", {codCli});
                loteLinhas.add({doc, codCli, 0, -10, n, 12.5, 0, "0", "0", "0"});
            } else if (k == 2) {
                loteLinhas.add({doc, codCli, 0, -10, 1, 12.5, 0, "0", "0", "0"});
            }
            for (int tipo = 1; tipo <= 5; ++tipo) {
                const int e = um("select count(*) from ExameAso where CodCli = ? and CodExame = 0 and TipoExVovezedezir = ? "
                                 "and coalesce(ResultExame, '') <> 'N' and DtaExame >= ? and DtaExame <= ?",
                                 {codCli, QString::number(tipo), ini, venc});
                if (e > 0)
                    loteLinhas.add({doc, codCli, 0, -tipo, e, 40.0, 0, "0", "0", "0"});
            }
            const auto comp = b.select("select CodExame, VlrExame from ExameAso where CodCli = ? and CodExame <> 0 and "
                                       "ExCoberto = '1' and coalesce(ResultExame, '') <> 'N' and DtaExame >= ? and "
                                       "DtaExame <= ? order by CodFunc, CodAtend, CodExame",
                                       {codCli, ini, venc});
            for (int i = 0; i < 3 && i < comp.rows.size(); ++i)
                loteLinhas.add({doc, codCli, 0, 100 + i, 1, 20.0, 0, "0", "0", "0"});
            if (k == 1)
                funcionarios();
            else if (k == 2)
                um("select count(*) from FUNCIONA where CodCli = ? and Status = '0' and DtaAdm >= ? and DtaAdm <= ?",
                   {codCli, ini, venc});
            b.select("select CodPosto, CodExame, Qtde, VlrUnitario, Calcula, TipoCobrAd, QtdeParcelas, QtdeFatura, "
                     "CodUsuario, DtaCad from CobrAd where CodCli = ? order by CodPosto, CodExame", {codCli});
            loteLinhas.add({doc, codCli, 0, 9, 1, 15.0, 0, "0", "1", "0"});
            linhas += 4;
        }
        loteDocumentos.add({doc, cli, cli, "03", 1, venc, QDate(2026, 3, 10), 100.0 + linhas, "0", "0", "0", "0", "0", 1.0,
                            1.0, 1.0, 0.0, 0.0, 2.5, "109", "1", "0", "0", ini, venc, passosPlain(clientes)});
    }
    // Written at the end, each table in multi-row inserts.
    b.exec(QString("delete from %1").arg(condicoes), {}, tx);
    loteCondicoes.grava(b, tx);
    loteLinhas.grava(b, tx);
    loteDocumentos.grava(b, tx);
    c.Commit();
}

// The acceptance's rows written plain in one transaction: each company's chain held and read, the month looked up,
// what the run read of each company read again, then a receivable per document with its lines, the charges with
// what each took, each company's steps kept with the title and its chain moved, the quarterly cycles.
void aceitePlain(db::Database& b, db::Connection& c, const finance::TabelasCobranca& t, const QString& condicoes) {
    c.StartTransaction();
    const auto tx = c.transaction();
    const auto docs = b.select(QString("select CodDoctoInt, CodCli, DtaVencimento, VlrTotal, DtaIniPeriodo, DtaFimPeriodo, "
                                       "Passos from %1 order by CodDoctoInt").arg(t.NomeCobr()));
    QHash<int, QList<int>> empresas;  // each document's companies
    for (const QVariantList& d : docs.rows) {
        QList<int> doc;
        for (const QString& l : d.value(6).toString().split('\n', Qt::SkipEmptyParts)) {
            const int e = l.section('|', 0, 0).toInt();
            doc << e;
            if (b.exec("update CtaCadeia set DtaFimCobranca = DtaFimCobranca where CodCli = ?", {e}, tx) == 0)
                b.insertRow("CtaCadeia", {"CodCli"}, {e}, tx);
        }
        empresas.insert(d.value(0).toInt(), doc);
    }
    for (const QVariantList& d : docs.rows)
        for (int e : empresas.value(d.value(0).toInt()))
            b.select("select DtaUltTitulo, DtaUltCiclo, DtaFimCobranca, DtaFimValor, DtaFimExOcup, DtaFimExComp, DtaFimFunc "
                     "from CtaCadeia where CodCli = ?", {e});
    b.select(MesPlain, {202603, 202603, 202603, 202603});
    // The documents the review deleted (none here).
    b.select(QString("select CodCliTitulo, DtaVencimento, Passos from %1 order by NumDocumento").arg(t.NomeCobrExcluida()));
    b.select(QString("select i.CodCli, i.CodPosto, i.CodExame from %1 i join %2 c on c.CodDoctoInt = i.CodDoctoInt where "
                     "c.CodDoctoIntF is null and i.TipoOrigem = '1'").arg(t.NomeItCobr(), t.NomeCobr()));
    for (const QVariantList& d : docs.rows) {
        b.select(QString("select CodCli, Condicoes from %1 where CodDoctoInt = ? order by Ordem").arg(condicoes), {d.value(0)});
        for (int e : empresas.value(d.value(0).toInt())) {
            b.select(empresasPlain("c.CodCli = ?"), {202603, 202603, e});
            b.select("select Qtde, VlrCobrado from CliDesco where CodCli = ? order by Qtde", {e});
        }
    }
    int numero = 900000;
    for (const QVariantList& d : docs.rows) {
        ++numero;
        b.exec("update NroSeq set Codigo = Codigo + 1 where Campo = 'CodDoctoInt'", {}, tx);
        b.insertRow("CTAREC", {"CodDoctoInt", "CodDocto", "CodCli", "Parcela", "CodCtaInt", "Carteira", "CodPgto",
                               "DtaVencimento", "VlrTotal", "TipoCliente", "TipoOrigem", "Status", "CodUsuario", "DtaCad",
                               "NossoNumero", "BoletoImpressao", "AnoMesCobranca", "DtaIniPeriodo", "DtaFimPeriodo"},
                    {numero, d.value(1), d.value(1), "03", 1, "109", 3, d.value(2), d.value(3), "1", "0", "0", 1,
                     QDate(2026, 3, 10), QString::number(numero), "0", 202603, QDate(2026, 2, 11), d.value(2)},
                    tx);
        const auto itens = b.select(QString("select CodCli, CodPosto, CodExame, VlrUnitario, Qtde, Parcela, TipoOrigem, "
                                            "Calcula from %1 where CodDoctoInt = ?").arg(t.NomeItCobr()),
                                    {d.value(0)});
        for (const QVariantList& i : itens.rows) {
            b.insertRow("CtaRecMv", {"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "Parcela",
                                     "TipoOrigem", "Calcula"},
                        {numero, i.value(0), i.value(1), i.value(2), i.value(3), i.value(4), i.value(5), i.value(6), i.value(7)},
                        tx);
            if (i.value(6).toString() == "1") {
                // The charge held before it is compared.
                b.exec("update CobrAd set QtdeFatura = QtdeFatura where CodCli = ? and CodPosto = ? and CodExame = ?",
                       {i.value(0), i.value(1), i.value(2)}, tx);
                b.exec("insert into CtaCobrAd (CodDoctoInt, CodCli, CodPosto, CodExame, Excluida, VlrUnitario, Qtde, "
                       "TipoCobrAd, QtdeParcelas, QtdeFatura, Calcula, CodUsuario, DtaCad) select ?, CodCli, CodPosto, "
                       "CodExame, '0', VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, QtdeFatura, Calcula, CodUsuario, DtaCad "
                       "from CobrAd where CodCli = ? and CodPosto = ? and CodExame = ?",
                       {numero, i.value(0), i.value(1), i.value(2)}, tx);
                b.exec("update CobrAd set QtdeFatura = coalesce(QtdeFatura, 0) + 1 where CodCli = ? and CodPosto = ? and "
                       "CodExame = ?", {i.value(0), i.value(1), i.value(2)}, tx);
            }
        }
        b.select(QString("select Obs, Instrucao4 from %1 where CodDoctoInt = ?").arg(t.NomeCobrObs()), {d.value(0)});
        b.exec(QString("update %1 set CodDoctoIntF = ? where CodDoctoInt = ?").arg(t.NomeCobr()), {numero, d.value(0)}, tx);
        // Each company billed keeps its steps' days with the title, and its chain moves on to them; a quarterly
        // contract's cycle moves its last billing date.
        for (int e : empresas.value(d.value(0).toInt())) {
            b.insertRow("CtaPeriodo", {"CodDoctoInt", "CodCli", "AnoMesCobranca", "DtaIniPeriodo", "DtaFimPeriodo",
                                       "DtaIniValor", "DtaFimValor", "DtaIniExOcup", "DtaFimExOcup", "DtaIniExComp",
                                       "DtaFimExComp", "DtaIniFunc", "DtaFimFunc"},
                        {numero, e, 202603, QDate(2026, 2, 11), d.value(2), QDate(2026, 2, 11), d.value(2),
                         QDate(2026, 2, 11), d.value(2), QDate(2026, 2, 11), d.value(2), QDate(2026, 2, 11), d.value(2)},
                        tx);
            if (e % 4 == 3) {
                b.insertRow("CtaCiclo", {"CodDoctoInt", "CodCli", "DtaCicloCobranca", "DtaIniCiclo"},
                            {numero, e, d.value(2), QDate(2025, 12, 11)}, tx);
                if (b.select("select DtaUltCobranca from CliAdReg where CodCli = ?", {e}).rows.isEmpty())
                    b.insertRow("CliAdReg", {"CodCli", "DtaUltCobranca"}, {e, d.value(2)}, tx);
                else
                    b.exec("update CliAdReg set DtaUltCobranca = ? where CodCli = ?", {d.value(2), e}, tx);
            }
            b.exec("update CtaCadeia set DtaUltTitulo = ?, DtaUltCiclo = ?, DtaFimCobranca = ?, DtaFimValor = ?, "
                   "DtaFimExOcup = ?, DtaFimExComp = ?, DtaFimFunc = ? where CodCli = ?",
                   {QVariant(), QVariant(), d.value(2), d.value(2), d.value(2), d.value(2), d.value(2), e}, tx);
        }
    }
    c.Rollback();
}

// A session's first start on a folder an earlier version billed, plain: every title, its companies' lines by step,
// period rows, cycles and months given back read, each title's steps and each company's chain written, in one
// transaction rolled back after.
void derivacaoPlain(db::Database& b, db::Connection& c) {
    c.StartTransaction();
    const auto tx = c.transaction();
    b.exec("delete from CtaPassoAnterior", {}, tx);
    b.exec("delete from CtaDevolucaoAnterior", {}, tx);
    b.select("select CodCli, TipoVencimento, DiaVencimento, DiasUteis, DiaFechamento, PPRA, CobrPPRA, PPP, CobrPPP from "
             "CLIENTES");
    QList<QVariantList> pares;
    for (const auto& [tabela, itens] : {std::pair{"CTAREC", "CtaRecMv"}, std::pair{"CTAMOV", "CtaMovMv"}}) {
        b.select(QString("select t.CodDoctoInt, t.AnoMesCobranca, t.DtaVencimento, t.DtaIniPeriodo, t.DtaFimPeriodo from %1 "
                         "t where t.TipoCliente = '1' and t.TipoOrigem = '0'").arg(tabela));
        const QString calculada = "(m.TipoOrigem = '0' or (m.TipoOrigem = '1' and a.CodDoctoInt is not null and m.Qtde > "
                                  "coalesce(a.Qtde, 0)))";
        pares += b.select(QString("select m.CodDoctoInt, m.CodCli, max(case when m.CodExame in (-10, -11) and %3 then 1 "
                                  "else 0 end), max(case when m.CodExame between -6 and -1 and %3 then 1 else 0 end), max(case "
                                  "when m.CodExame > 0 and m.CodPosto = 0 and %3 then 1 else 0 end), max(case when m.CodExame "
                                  "= -20 and %3 then 1 else 0 end), max(case when m.CodExame = -30 and %3 then 1 else 0 end) "
                                  "from %2 m join %1 t on t.CodDoctoInt = m.CodDoctoInt left join CtaCobrAd a on "
                                  "a.CodDoctoInt = m.CodDoctoInt and a.CodCli = m.CodCli and a.CodPosto = m.CodPosto and "
                                  "a.CodExame = m.CodExame where t.TipoCliente = '1' and t.TipoOrigem = '0' group by "
                                  "m.CodDoctoInt, m.CodCli")
                              .arg(tabela, itens, calculada))
                     .rows;
    }
    b.select("select CodDoctoInt, CodCli, DtaIniPeriodo, DtaFimPeriodo, AnoMesCobranca from CtaPeriodo");
    b.select("select CodDoctoInt, CodCli, DtaCicloCobranca, DtaIniCiclo from CtaCiclo");
    b.select("select * from CtaPeriodoDevolvido order by CodCli, AnoMesCobranca");
    b.select("select CodCli, DtaCicloCobranca, AnoMesCobranca, DtaFimPeriodo from CtaCicloAvulso");
    b.select("select CodCli, DtaFimCobranca, DtaUltTitulo from CtaCadeia");
    const auto registros = b.select("select CodCli, DtaFimCobranca, DtaUltCobranca from CliAdReg");
    b.exec("delete from CtaCadeia", {}, tx);
    // Each family's common period rows as the layer writes them: a monthly contract's every step over the row's
    // period in one plain statement; a periodic contract's, read from its lines (the contract's value on it: every
    // step), in another.
    const QString periodico = "exists (select 1 from CLIENTES e where e.CodCli = CtaPeriodo.CodCli and e.TipoVencimento "
                              "in ('1', '2', '3', '4'))";
    for (const auto& [tabela, itens] : {std::pair{"CTAREC", "CtaRecMv"}, std::pair{"CTAMOV", "CtaMovMv"}}) {
        const QString comuns = QString("AnoMesCobranca is not null and DtaIniPeriodo is not null and DtaFimPeriodo is not "
                                       "null and DtaIniPeriodo <= DtaFimPeriodo and exists (select 1 from %1 t where "
                                       "t.CodDoctoInt = CtaPeriodo.CodDoctoInt and t.TipoCliente = '1' and t.TipoOrigem = "
                                       "'0') and not exists (select 1 from CtaCiclo k where k.CodDoctoInt = "
                                       "CtaPeriodo.CodDoctoInt and k.CodCli = CtaPeriodo.CodCli)")
                                   .arg(tabela);
        QStringList todos;
        for (const char* passo : {"Valor", "ExOcup", "ExComp", "Func"})
            for (const char* ponta : {"Ini", "Fim"})
                todos << QString("Dta") + ponta + passo + " = Dta" + ponta + "Periodo";
        b.exec(QString("update CtaPeriodo set %1 where %2 and not %3").arg(todos.join(", "), comuns, periodico), {}, tx);
        const auto linha = [itens = QString(itens)](const QString& condicao) {
            return "exists (select 1 from " + itens +
                   " m left join CtaCobrAd a on a.CodDoctoInt = m.CodDoctoInt and a.CodCli = m.CodCli and a.CodPosto = "
                   "m.CodPosto and a.CodExame = m.CodExame where m.CodDoctoInt = CtaPeriodo.CodDoctoInt and m.CodCli = "
                   "CtaPeriodo.CodCli and " + condicao +
                   " and (m.TipoOrigem = '0' or (m.TipoOrigem = '1' and a.CodDoctoInt is not null and m.Qtde > "
                   "coalesce(a.Qtde, 0))))";
        };
        const QString valor = linha("m.CodExame in (-10, -11)");
        QStringList atribui;
        for (const auto& [passo, condicao] : {std::pair{"Valor", valor},
                                              std::pair{"ExOcup", "(" + valor + " or " + linha("m.CodExame between -6 and -1") + ")"},
                                              std::pair{"ExComp", "(" + valor + " or " + linha("m.CodExame > 0 and m.CodPosto = 0") + ")"},
                                              std::pair{"Func", "(" + valor + " or " + linha("m.CodExame in (-20, -30)") + ")"}})
            for (const char* ponta : {"Ini", "Fim"})
                atribui << QString("Dta") + ponta + passo + " = case when " + condicao + " then Dta" + ponta +
                               "Periodo else null end";
        b.exec(QString("update CtaPeriodo set %1 where %2 and %3").arg(atribui.join(", "), comuns, periodico), {}, tx);
    }
    QSet<int> empresas;
    for (const QVariantList& p : pares)
        empresas.insert(p.value(1).toInt());
    for (const QVariantList& r : registros.rows)
        empresas.insert(r.value(0).toInt());
    for (int e : empresas)
        b.insertRow("CtaCadeia", {"CodCli", "DtaFimCobranca", "DtaUltTitulo", "DtaFimValor", "DtaFimExOcup", "DtaFimExComp",
                                  "DtaFimFunc", "DtaUltCiclo"},
                    {e, QDate(2026, 2, 10), QVariant(), QDate(2026, 2, 10), QDate(2026, 2, 10), QVariant(), QVariant(),
                     QVariant()},
                    tx);
    c.Rollback();
}

// A fresh data folder with user SUPER logged in, on a working date the bench moves.
struct PastaCobranca {
    PastaCobranca(ui::Context& context, const QDate& hoje)
        : clock([hoje] { return QDateTime(hoje, QTime(10, 0)); }),
          folders(dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/") {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        sessao->Banco().insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                                  {1, "SUPER", "SUPER", "S", "N"});
        sessao->TbUsuarioConect.Open();
        sessao->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    }
    QTemporaryDir dir;
    os::Clock clock;
    os::Folders folders;
    std::unique_ptr<common::Sessao> sessao;
};

// The day month `m` of 2026 is run: in turn before the due date (the 2nd: most companies fall due on the
// 10th, the working-day ones on about the 7th), on it and after it (the 25th).
QDate diaDoMes(int m) {
    static const int dias[] = {2, 10, 25};
    return QDate(2026, m, dias[(m - 1) % 3]);
}

// Every exam's date lies inside the period of exactly one accepted document of its company (its own, or its
// head office's with its lines), open or settled. Answers how many do not, printing the first few.
int foraDeUmPeriodo(db::Database& b) {
    QHash<int, std::vector<std::pair<QDate, QDate>>> periodos;
    // Keyed on the title's company.
    for (const auto& [tabela, itens, empresa] :
         {std::tuple{"CTAREC", "CtaRecMv", "CodCli"}, std::tuple{"CTAMOV", "CtaMovMv", "CodCliFor"}})
        for (const QVariantList& l :
             b.select(QString("select t.%3 as CodCli, t.DtaIniPeriodo, t.DtaFimPeriodo from %1 t where t.AnoMesCobranca is "
                              "not null union select m.CodCli, t.DtaIniPeriodo, t.DtaFimPeriodo from %1 t join %2 m on "
                              "m.CodDoctoInt = t.CodDoctoInt where t.AnoMesCobranca is not null and m.CodCli <> t.%3")
                          .arg(QString::fromLatin1(tabela), QString::fromLatin1(itens), QString::fromLatin1(empresa)))
                 .rows)
            periodos[l.value(0).toInt()].push_back({l.value(1).toDate(), l.value(2).toDate()});
    int fora = 0;
    for (const QVariantList& e : b.select("select CodCli, DtaExame from EXAMEASO").rows) {
        const QDate d = e.value(1).toDate();
        int n = 0;
        for (const auto& p : periodos.value(e.value(0).toInt()))
            n += p.first <= d && d <= p.second;
        if (n != 1 && ++fora <= 5)
            std::printf("  company %d: the exam of %s lies in %d periods\n", e.value(0).toInt(),
                        qPrintable(d.toString("dd/MM/yyyy")), n);
    }
    return fora;
}

// Twelve months of 2026 after five years of settled billing, each run before, on or after its due date in turn
// and accepted, June generated a second time; then June's receivables deleted and June run again on 28
// December. Every exam of every company (all fall from February to September, inside the chained periods of the
// twelve runs and a quarterly contract's cycles) must be on exactly one accepted document, and its date inside
// the period of exactly one.
bool mesesEncadeados(ui::Context& context, int empresas) {
    PastaCobranca pasta(context, QDate(2026, 1, 2));
    common::Sessao& s = *pasta.sessao;
    db::Database& b = s.Banco();
    os::Clock& clock = pasta.clock;
    preencheCobranca(b, s.DBConecDBVesk2, empresas, true);
    preencheHistorico(b, s.DBConecDBVesk2, empresas, QDate(2026, 1, 1));
    finance::TabelasCobranca tabelas(s);
    const auto mes = [&](int m, const QDate& hoje) {
        clock.setWorkingDate(hoje);
        finance::OpcoesCobranca o;
        o.CodCtaInt = 1;
        o.Mes = m;
        o.Ano = 2026;
        tabelas.Cria();
        finance::GeracaoCobranca g(s, s.DBConecDBVesk2, o);
        g.Seleciona();
        tabelas.Abre();
        const finance::ResultadoCobranca r = g.Gera(tabelas.TbCobr, tabelas.TbItCobr);
        finance::AceitaCobranca(s, tabelas.TbCobr, tabelas.TbItCobr, tabelas.TbCobrObs, {m, 2026, 1});
        return r.documentos;
    };
    int documentos = 0, repetidos = 0, junho = 0;
    const double ms = msCobranca([&] {
        for (int m = 1; m <= 12; ++m) {
            const int n = mes(m, diaDoMes(m));
            documentos += n;
            if (m == 6) {
                junho = n;
                repetidos = mes(m, diaDoMes(m));
            }
        }
    });
    // June's receivables deleted through Contas a Receber's "Excluir", one by one as a clerk does (its lines,
    // note and cycles, and what its acceptance took from the contract given back).
    db::Table& receber = s.Financeiro().TbCtaRec;
    receber.Close();
    receber.Open();
    int excluidos = 0;
    const double msExclusao = msCobranca([&] {
        for (const QVariantList& l : b.select("select CodDoctoInt from CTAREC where AnoMesCobranca = 202606").rows)
            if (receber.Locate(QStringLiteral("CodDoctoInt"), {l.value(0)})) {
                common::CadastroAcao(s, 30, common::CadastroExcluir);
                ++excluidos;
            }
    });
    std::printf("June's %d receivables deleted one by one in %.0f ms\n", excluidos, msExclusao);
    const int refeitos = mes(6, QDate(2026, 12, 28));
    // Occupational exams are counted on the type lines (-1 .. -6), the others on their own code's line.
    const auto faltas = b.select(
        "select e.CodCli, e.n, coalesce(f.n, 0) from (select CodCli, count(*) as n from EXAMEASO group by CodCli) e "
        "left join (select CodCli, sum(Qtde) as n from CtaRecMv where (CodExame between -6 and -1) or "
        "(CodExame between 5 and 7) group by CodCli) f on f.CodCli = e.CodCli where e.n <> coalesce(f.n, 0)");
    const int exames = b.select("select count(*) from EXAMEASO").rows.value(0).value(0).toInt();
    std::printf("twelve months: %d documents accepted in %.0f ms (%.0f ms a month), June again: %d documents, "
                "June deleted and run again: %d of %d documents\n",
                documentos, ms, ms / 12.0, repetidos, refeitos, junho);
    for (int i = 0; i < faltas.rows.size() && i < 5; ++i)
        std::printf("  company %d: %d exams, %d billed\n", faltas.rows[i].value(0).toInt(),
                    faltas.rows[i].value(1).toInt(), faltas.rows[i].value(2).toInt());
    const int fora = foraDeUmPeriodo(b);
    const bool certo = faltas.rows.isEmpty() && repetidos == 0 && refeitos == junho && fora == 0;
    std::printf("every one of %d exams billed exactly once and inside one document's period, no month twice: %s\n",
                exames, certo ? "yes" : "NO");
    // Not slower than the landed code's twelve months on this machine, when given.
    const double antes = qEnvironmentVariableIntValue("VESK_BENCH_MESES_ANTES");
    if (antes > 0)
        std::printf("%-34s %10.0f %10.0f %7.2f %s\n", "twelve months, landed code", ms, antes, ms / antes, "1x");
    return certo && (antes <= 0 || ms <= antes);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int empresas = qEnvironmentVariableIntValue("VESK_BENCH_EMPRESAS") > 0
                             ? qEnvironmentVariableIntValue("VESK_BENCH_EMPRESAS")
                             : 1000;
    bench::NoBoxes caixas;
    ui::Context context{caixas, nullptr};
    PastaCobranca pasta(context, QDate(2026, 3, 10));
    common::Sessao& s = *pasta.sessao;
    db::Database& b = s.Banco();
    preencheCobranca(b, s.DBConecDBVesk2, empresas);
    preencheHistorico(b, s.DBConecDBVesk2, empresas, QDate(2026, 3, 1));

    finance::TabelasCobranca tabelas(s);
    finance::OpcoesCobranca o;
    o.CodCtaInt = 1;
    o.Mes = 3;
    o.Ano = 2026;
    // A loaded machine's figures wander from one minute to the next: the run and its plain way are taken three times in
    // turn, each figure the median of its three; the acceptance, which bills once, between its plain way taken just
    // before and just after it, beside their mean. The plain way makes fresh work tables of its own, as the run does
    // (what the run read of its companies shares this copy's table with the run: the run goes last, for its acceptance
    // to read its own).
    finance::TabelasCobranca plain(s);
    db::Table tabelaCondicoes(&s.DBVesk2008);
    QString condicoes;
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> runs, runsPlain;
    finance::ResultadoCobranca r;
    for (int i = 0; i < 3; ++i) {
        runsPlain.push_back(msCobranca([&] {
            plain.Cria();
            condicoes = common::CriaTabelaTemporaria(s, tabelaCondicoes, QStringLiteral("cl_"));
            geracaoPlain(b, s.DBConecDBVesk2, plain, condicoes);
        }));
        runs.push_back(msCobranca([&] {
            tabelas.Cria();
            finance::GeracaoCobranca g(s, s.DBConecDBVesk2, o);
            g.Seleciona();
            tabelas.Abre();
            r = g.Gera(tabelas.TbCobr, tabelas.TbItCobr);
            tabelas.TbCobr.First();
        }));
    }
    const double run = mediana(runs), runPlain = mediana(runsPlain);
    const int itens = b.select(QString("select count(*) from %1").arg(tabelas.NomeItCobr())).rows.value(0).value(0).toInt();
    std::printf("run: %d documents, %d lines, total %s\n", r.documentos, itens, qPrintable(r.total.toString(2)));
    const double aceitePlainAntes = msCobranca([&] { aceitePlain(b, s.DBConecDBVesk2, plain, condicoes); });
    const double aceite = msCobranca([&] {
        finance::AceitaCobranca(s, tabelas.TbCobr, tabelas.TbItCobr, tabelas.TbCobrObs, {3, 2026, 1});
    });
    const int titulos = b.select("select count(*) from CTAREC").rows.value(0).value(0).toInt();
    // The plain way's receivables again into tables as they were before the acceptance; its rows rolled back after.
    b.exec("delete from CTAREC");
    b.exec("delete from CtaRecMv");
    const double aceitePlainMs =
        (aceitePlainAntes + msCobranca([&] { aceitePlain(b, s.DBConecDBVesk2, plain, condicoes); })) / 2;

    const bool servidor = !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST");
    std::printf("%-34s %10s %10s %7s %s\n", "", "ms", "plain ms", "ratio", "goal");
    std::printf("%-34s %10.0f %10.0f %7.2f %s%.2fx\n", "run to the generated state", run, runPlain, run / runPlain,
                servidor ? "(server) " : "< 5000 ms and ", MetaRazaoRun);
    std::printf("%-34s %10.0f %10.0f %7.2f %.2fx\n", "acceptance", aceite, aceitePlainMs, aceite / aceitePlainMs,
                MetaRazaoAceite);
    std::printf("receivables written: %d\n", titulos);

    // The folder as an earlier version left it (no step records, no chain records), opened: its titles read and the
    // records written at the session's start, once; then a start with nothing to read.
    b.exec("delete from CtaCadeia");
    b.exec("update CtaPeriodo set DtaIniValor = null, DtaFimValor = null, DtaIniExOcup = null, DtaFimExOcup = null, "
           "DtaIniExComp = null, DtaFimExComp = null, DtaIniFunc = null, DtaFimFunc = null");
    b.exec("insert into CtaPassoAnterior (Pendente) values ('1')");
    const double registrosPlainMs = msCobranca([&] { derivacaoPlain(b, s.DBConecDBVesk); });
    const double registros = msCobranca([&] { finance::GuardaCadeiasAnteriores(s.DBConecDBVesk); });
    const int escritos = b.select("select count(*) from CtaCadeia").rows.value(0).value(0).toInt();
    const int passos = b.select("select count(*) from CtaPeriodo where DtaFimValor is not null").rows.value(0).value(0).toInt();
    // A start looks at the mark on the folder as it has just opened it (no reader connection of the session's yet), so
    // each figure is taken on a Database freshly opened on the folder, three times in turn, the median of each.
    std::vector<double> nadas, nadasPlain;
    for (int i = 0; i < 3; ++i) {
        {
            const auto inicio = db::Database::open({pasta.folders.dataFolder, b.schema(), "inicio@estacao"});
            db::Connection& conexao = inicio->connection(QStringLiteral("ConecDBVesk"));
            conexao.open();
            nadas.push_back(msCobranca([&] { finance::GuardaCadeiasAnteriores(conexao); }));
        }
        {
            const auto inicio = db::Database::open({pasta.folders.dataFolder, b.schema(), "inicio@estacao"});
            nadasPlain.push_back(msCobranca([&] { inicio->select("select count(*) from CtaPassoAnterior"); }));
        }
    }
    const double nada = mediana(nadas), nadaPlain = mediana(nadasPlain);
    // Read once per folder, at the first start after the upgrade.
    std::printf("%-34s %10.0f %10.0f %7.2f %s\n", "start: earlier titles read", registros, registrosPlainMs,
                registros / registrosPlainMs, servidor ? "3x (server), once per folder" : "2x, once per folder");
    std::printf("%-34s %10.1f %10.1f %7.2f %s\n", "start: nothing to read", nada, nadaPlain, nada / nadaPlain,
                "< 5 ms");
    std::printf("read at the start: %d titles' steps, %d chain records\n", passos, escritos);
    bool falhou = false;
    // The absolute goals are the embedded engine's; on a server the figures are held to their ratios alone.
    if (registros / registrosPlainMs > (servidor ? MetaRegistrosServidor : MetaRazao) || nada > MetaNadaMs) {
        std::printf("goal missed: a session's start\n");
        falhou = true;
    }
    if ((!servidor && run > MetaRunMs) || run / runPlain > MetaRazaoRun) {
        std::printf("goal missed: run\n");
        falhou = true;
    }
    if (aceite / aceitePlainMs > MetaRazaoAceite) {
        std::printf("goal missed: acceptance\n");
        falhou = true;
    }
    if (!mesesEncadeados(context, empresas)) {
        std::printf("goal missed: twelve months\n");
        falhou = true;
    }
    if (!falhou)
        std::printf("goals met\n");
    return 0;
}

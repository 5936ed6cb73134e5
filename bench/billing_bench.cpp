// A billing run over 1,000 companies (100 head offices with two linked branches each, the rest per employee
// with discount bands and packages, per exam and fixed amounts, with PPRA and PPP kinds and additional charges)
// with 50,000 employees and 20,000 exams in the month, after five years of settled billing (a movement with
// its lines and period per company and month): the run from the answered question to the generated work
// tables, beside the same selects and inserts run plain; then its acceptance, beside the same rows written
// plain in one transaction. Goals: the run under 5 s and within 2x of plain; the acceptance within 2x. Then the
// same folder as an earlier version left it (no chain records) opened: each company's record written at the
// session's start, once, under 2 s (3x of plain on a server), and a start with nothing to write within 2x. Then,
// in a fresh folder after the same five years, twelve consecutive months each generated and accepted, run
// before, on and after their due dates in turn (a closing-day and a working-day share of the companies, a
// quarterly share billing its exams at its cycle, one month generated twice, one deleted after the year and
// run again), checking that every exam is on exactly one accepted document and that its date lies inside the
// period of exactly one accepted document of its company. On the embedded engine by default; with
// VESK_TEST_PGHOST/PORT/USER set, on that server.
//
//   [VESK_BENCH_EMPRESAS=n] billing_bench
#include <QApplication>
#include <QHash>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "SemCaixas.h"
#include "common/CadastroAcao.h"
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
constexpr double MetaRazao = 2.0;
constexpr double MetaRegistrosMs = 2000.0;
constexpr double MetaRegistrosServidor = 3.0;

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
// month before to the 10th) kept for each company it billed and, for the quarterly contracts, every third month's
// cycle. Written in one transaction.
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
    for (QDate m = primeiro.addMonths(-60); m < primeiro; m = m.addMonths(1)) {
        const QDate venc(m.year(), m.month(), 10);
        for (int cli = 1; cli <= empresas; ++cli) {
            const bool filial = cli <= 3 * matrizes && cli % 3 != 1;
            if (filial)
                continue;
            ++titulo;
            b.insertRow("CTAMOV", campos,
                        {titulo, cli, QString("%1").arg(m.month(), 2, 10, QLatin1Char('0')), cli, 1, venc, 150.0, "1", "0",
                         "0", 1, venc, venc.addDays(3), 150.0, m.year() * 100 + m.month(),
                         venc.addMonths(-1).addDays(1), venc},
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
                // Each company billed keeps its period with the title, with its month.
                b.insertRow("CtaPeriodo", {"CodDoctoInt", "CodCli", "DtaIniPeriodo", "DtaFimPeriodo", "AnoMesCobranca"},
                            {titulo, codCli, venc.addMonths(-1).addDays(1), venc, m.year() * 100 + m.month()}, tx);
                // The quarterly contracts' cycles, every third month.
                if (codCli % 4 == 3 && m.month() % 3 == 0)
                    b.insertRow("CtaCiclo", {"CodDoctoInt", "CodCli", "DtaCicloCobranca"}, {titulo, codCli, venc}, tx);
            }
        }
    }
    c.Commit();
    std::printf("history: %d settled titles with %d lines, five years before %s\n", titulos, linhas,
                qPrintable(primeiro.toString("MM/yyyy")));
}

// What a run reads of a company's chain and of the month's titles, as plain statements: the same as the
// layer's (a family's titles found by their company).
struct FamiliaPlain {
    const char* tabela;
    const char* itens;
    const char* empresa;
};
const FamiliaPlain FamiliasPlain[] = {{"CTAREC", "CtaRecMv", "CodCli"}, {"CTAMOV", "CtaMovMv", "CodCliFor"}};
QString cadeiaPlain(bool matriz) {
    QStringList partes;
    // A branch's facts on its head office's titles read the period each title billed for it (CtaPeriodo).
    const auto fato = [&](const FamiliaPlain& f, char nome, bool daMatriz, const QString& colunas, const QString& condicao,
                          const QString& ordem) {
        const QString linhas = daMatriz ? QString(" and exists (select 1 from %1 m where m.CodDoctoInt = t.CodDoctoInt "
                                                  "and m.CodCli = ?)").arg(QString::fromLatin1(f.itens))
                                        : QString();
        const QString juncao = daMatriz && nome != 'P' ? QString(" left join CtaPeriodo p on p.CodDoctoInt = "
                                                                 "t.CodDoctoInt and p.CodCli = ?")
                                                       : QString();
        QString cols = colunas, cond = condicao;
        if (daMatriz && nome != 'P')
            for (QString* texto : {&cols, &cond})
                texto->replace("t.DtaIniPeriodo", "coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo)")
                    .replace("t.DtaFimPeriodo", "coalesce(p.DtaFimPeriodo, t.DtaFimPeriodo)");
        partes << QString("select * from (select '%1' as Fato, %2 from %3 t%9 where t.%4 = ? and t.TipoCliente = '1' and "
                          "t.TipoOrigem = '0' and %5%6 order by %7 limit 1) c%8")
                      .arg(QString(QChar::fromLatin1(nome)), cols, QString::fromLatin1(f.tabela),
                           QString::fromLatin1(f.empresa), cond, linhas, ordem)
                      .arg(partes.size())
                      .arg(juncao);
    };
    const QString periodo = "t.DtaIniPeriodo as DtaIniPeriodo, t.DtaFimPeriodo as DtaFimPeriodo, cast(null as date) as "
                            "DtaCicloCobranca";
    const QString semPeriodo = "cast(null as date) as DtaIniPeriodo, t.DtaVencimento as DtaFimPeriodo, cast(null as date) "
                               "as DtaCicloCobranca";
    // A period that bills no day holds no place in the chain.
    const QString comDias = " and t.DtaFimPeriodo is not null and t.DtaIniPeriodo <= t.DtaFimPeriodo";
    for (const FamiliaPlain& f : FamiliasPlain) {
        for (int fonte = 0; fonte < (matriz ? 2 : 1); ++fonte) {
            fato(f, 'F', fonte, periodo, "t.AnoMesCobranca < ?" + comDias, "t.AnoMesCobranca desc");
            fato(f, 'I', fonte, periodo, "t.AnoMesCobranca > ?" + comDias, "t.AnoMesCobranca asc");
            fato(f, 'P', fonte, semPeriodo, "t.DtaFimPeriodo is null", "t.DtaVencimento desc");
        }
        partes << QString("select * from (select 'C' as Fato, coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo) as DtaIniPeriodo, "
                          "coalesce(p.DtaFimPeriodo, t.DtaFimPeriodo) as DtaFimPeriodo, k.DtaCicloCobranca from CtaCiclo k "
                          "join %1 t on t.CodDoctoInt = k.CodDoctoInt left join CtaPeriodo p on p.CodDoctoInt = "
                          "k.CodDoctoInt and p.CodCli = k.CodCli where k.CodCli = ? and t.AnoMesCobranca < ? order by "
                          "k.DtaCicloCobranca desc limit 1) c%2")
                      .arg(QString::fromLatin1(f.tabela))
                      .arg(partes.size());
        partes << QString("select * from (select 'K' as Fato, k.DtaIniCiclo as DtaIniPeriodo, cast(null as date) as "
                          "DtaFimPeriodo, k.DtaCicloCobranca from CtaCiclo k join %1 t on t.CodDoctoInt = k.CodDoctoInt "
                          "where k.CodCli = ? and t.AnoMesCobranca > ? order by k.DtaCicloCobranca asc limit 1) c%2")
                      .arg(QString::fromLatin1(f.tabela))
                      .arg(partes.size());
    }
    partes << QString("select * from (select 'V' as Fato, cast(null as date) as DtaIniPeriodo, a.DtaFimPeriodo, "
                      "a.DtaCicloCobranca from CtaCicloAvulso a where a.CodCli = ? and ((a.AnoMesCobranca is not null and "
                      "a.AnoMesCobranca < ?) or (a.AnoMesCobranca is null and a.DtaCicloCobranca < ?)) order by "
                      "a.DtaCicloCobranca desc limit 1) c%1")
                  .arg(partes.size());
    // The titles whose period row an earlier program kept for the company without their month, in each family.
    for (const FamiliaPlain& f : FamiliasPlain)
        for (const char* fato : {"F", "I"})
            partes << QString("select * from (select '%1' as Fato, coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo), "
                              "coalesce(p.DtaFimPeriodo, t.DtaFimPeriodo), cast(null as date) from %2 t join CtaPeriodo p on "
                              "p.CodDoctoInt = t.CodDoctoInt and p.CodCli = ? and p.AnoMesCobranca is null where "
                              "t.TipoCliente = '1' and t.TipoOrigem = '0' and t.AnoMesCobranca %3 ? and coalesce("
                              "p.DtaFimPeriodo, t.DtaFimPeriodo) is not null order by t.AnoMesCobranca %4 limit 1) c%5")
                          .arg(fato, QString::fromLatin1(f.tabela), *fato == 'F' ? "<" : ">",
                               *fato == 'F' ? "desc" : "asc")
                          .arg(partes.size());
    // Every title that billed the company, by its period rows with their month, whichever family holds it.
    for (const char* fato : {"F", "I"})
        partes << QString("select * from (select '%1' as Fato, p.DtaIniPeriodo, p.DtaFimPeriodo, cast(null as date) from "
                          "CtaPeriodo p where p.CodCli = ? and p.AnoMesCobranca %2 ? and p.DtaFimPeriodo is not null and "
                          "p.DtaIniPeriodo <= p.DtaFimPeriodo and (exists (select 1 from CTAREC t where t.CodDoctoInt = "
                          "p.CodDoctoInt) or exists (select 1 from CTAMOV t where t.CodDoctoInt = p.CodDoctoInt)) order "
                          "by p.AnoMesCobranca %3 limit 1) c%4")
                      .arg(fato, *fato == 'F' ? "<" : ">", *fato == 'F' ? "desc" : "asc")
                      .arg(partes.size());
    // The months given back: periods before and after, an earlier version's title's due date, cycles.
    for (const auto& [fato, colunas, condicao, ordem] :
         {std::tuple{"F", "d.DtaIniPeriodo, d.DtaFimPeriodo, cast(null as date)",
                     "d.AnoMesCobranca < ? and d.DtaFimPeriodo is not null and d.DtaIniPeriodo <= d.DtaFimPeriodo",
                     "d.AnoMesCobranca desc"},
          std::tuple{"I", "d.DtaIniPeriodo, d.DtaFimPeriodo, cast(null as date)",
                     "d.AnoMesCobranca > ? and d.DtaFimPeriodo is not null and d.DtaIniPeriodo <= d.DtaFimPeriodo",
                     "d.AnoMesCobranca asc"},
          std::tuple{"A", "cast(null as date), d.DtaVencimento, cast(null as date)",
                     "d.AnoMesCobranca < ? and d.DtaFimPeriodo is null", "d.AnoMesCobranca desc"},
          std::tuple{"C", "d.DtaIniPeriodo, d.DtaFimPeriodo, d.DtaCicloCobranca",
                     "d.AnoMesCobranca < ? and d.DtaCicloCobranca is not null", "d.DtaCicloCobranca desc"},
          std::tuple{"K", "d.DtaIniCiclo, cast(null as date), d.DtaCicloCobranca",
                     "d.AnoMesCobranca > ? and d.DtaCicloCobranca is not null", "d.DtaCicloCobranca asc"}})
        partes << QString("select * from (select '%1' as Fato, %2 from CtaPeriodoDevolvido d where d.CodCli = ? and %3 "
                          "order by %4 limit 1) c%5")
                      .arg(fato, colunas, condicao, ordem)
                      .arg(partes.size());
    return partes.join(" union all ");
}
// What the company's month given back keeps, if it was.
const char* const DevolvidoPlain =
    "select CodCliTitulo, DtaVencimento, DtaIniPeriodo, DtaFimPeriodo, DtaCicloCobranca, DtaIniCiclo from "
    "CtaPeriodoDevolvido where CodCli = ? and AnoMesCobranca = ?";
QVariantList cadeiaParams(int cli, int matriz, int anoMes, const QDate& venc) {
    QVariantList p;
    for (int familia = 0; familia < 2; ++familia) {
        for (int fonte = 0; fonte < (matriz ? 2 : 1); ++fonte)
            for (int fato = 0; fato < 3; ++fato) {
                if (fonte && fato < 2)
                    p << cli;  // the branch's period on the head office's title
                p << (fonte ? matriz : cli);
                if (fato < 2)
                    p << anoMes;
                if (fonte)
                    p << cli;
            }
        p << cli << anoMes << cli << anoMes;
    }
    p << cli << anoMes << venc;
    for (int i = 0; i < 2 * 2 + 2 + 5; ++i)
        p << cli << anoMes;
    return p;
}
// An accepted title of the company sharing a day with a period, and its latest title without a period.
QString sobrepostoPlain() {
    QStringList partes;
    for (const FamiliaPlain& f : FamiliasPlain)
        partes << QString("select * from (select 'S' as Fato, t.DtaIniPeriodo, t.DtaFimPeriodo from %1 t where t.%2 = ? and "
                          "t.TipoCliente = '1' and t.TipoOrigem = '0' and t.AnoMesCobranca is not null and t.DtaIniPeriodo "
                          "<= ? and t.DtaFimPeriodo >= ? and t.DtaIniPeriodo <= t.DtaFimPeriodo order by t.AnoMesCobranca "
                          "limit 1) c%3")
                      .arg(QString::fromLatin1(f.tabela), QString::fromLatin1(f.empresa))
                      .arg(partes.size())
               << QString("select * from (select 'P' as Fato, cast(null as date) as DtaIniPeriodo, t.DtaVencimento as "
                          "DtaFimPeriodo from %1 t where t.%2 = ? and t.TipoCliente = '1' and t.TipoOrigem = '0' and "
                          "t.DtaFimPeriodo is null order by t.DtaVencimento desc limit 1) c%3")
                      .arg(QString::fromLatin1(f.tabela), QString::fromLatin1(f.empresa))
                      .arg(partes.size() + 1)
               << QString("select * from (select 'S' as Fato, coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo), coalesce("
                          "p.DtaFimPeriodo, t.DtaFimPeriodo) from %1 t join CtaPeriodo p on p.CodDoctoInt = t.CodDoctoInt "
                          "and p.CodCli = ? and p.AnoMesCobranca is null where t.TipoCliente = '1' and t.TipoOrigem = '0' "
                          "and t.AnoMesCobranca is not null and coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo) <= ? and "
                          "coalesce(p.DtaFimPeriodo, t.DtaFimPeriodo) >= ? order by t.AnoMesCobranca limit 1) c%2")
                      .arg(QString::fromLatin1(f.tabela))
                      .arg(partes.size() + 2);
    partes << QString("select * from (select 'S' as Fato, p.DtaIniPeriodo, p.DtaFimPeriodo from CtaPeriodo p where "
                      "p.CodCli = ? and p.AnoMesCobranca is not null and p.DtaIniPeriodo <= ? and p.DtaFimPeriodo >= ? "
                      "and p.DtaIniPeriodo <= p.DtaFimPeriodo and (exists (select 1 from CTAREC t where t.CodDoctoInt = "
                      "p.CodDoctoInt) or exists (select 1 from CTAMOV t where t.CodDoctoInt = p.CodDoctoInt)) order by "
                      "p.AnoMesCobranca limit 1) c%1")
                  .arg(partes.size());
    return partes.join(" union all ");
}
const char* const MesPlain =
    "select t.CodCli as CodCli from CTAREC t where t.AnoMesCobranca = ? and t.TipoCliente = '1' and t.TipoOrigem = '0' "
    "union select m.CodCli from CTAREC t join CtaRecMv m on m.CodDoctoInt = t.CodDoctoInt where t.AnoMesCobranca = ? and "
    "t.TipoCliente = '1' and t.TipoOrigem = '0' union select t.CodCliFor from CTAMOV t where t.AnoMesCobranca = ? and "
    "t.TipoCliente = '1' and t.TipoOrigem = '0' union select m.CodCli from CTAMOV t join CtaMovMv m on m.CodDoctoInt = "
    "t.CodDoctoInt where t.AnoMesCobranca = ? and t.TipoCliente = '1' and t.TipoOrigem = '0'";

// The run's statements and writes without the layer's datasets: each company's selects as plain SQL, its
// lines and document inserted plain into the same work tables, in one transaction.
void geracaoPlain(db::Database& b, db::Connection& c, const finance::TabelasCobranca& t) {
    const auto um = [&](const QString& sql, const QVariantList& p) { return b.select(sql, p).rows.value(0).value(0).toInt(); };
    c.StartTransaction();
    const auto tx = c.transaction();
    const auto empresas = b.select("select c.*, r.DtaUltCobranca, r.DtaFimCobranca, r.DtaFimCiclo, k.CodCli as "
                                   "CadeiaCodCli, k.DtaFimCobranca as CadeiaFimCobranca, k.DtaUltTitulo, a.QtdeFuncCobr "
                                   "from CLIENTES c left join CliAdReg r on r.CodCli = c.CodCli left join CtaCadeia k on "
                                   "k.CodCli = c.CodCli left join CliAdAdm a on a.CodCli = c.CodCli "
                                   "where c.CodPrestadora = ? and coalesce(c.TipoEmpresa, '') <> '3' and c.Status = '0' "
                                   "and c.CodCtaInt = ? and c.DiaVencimento >= ? and c.DiaVencimento <= ? order by c.CodCli",
                                   {1, 1, 1, 31});
    const QDate venc(2026, 3, 10), ini(2026, 2, 11);
    b.select(MesPlain, {202603, 202603, 202603, 202603});
    const QString cadeia = cadeiaPlain(false), cadeiaFilial = cadeiaPlain(true);
    int doc = 0;
    for (const QVariantList& linha : empresas.rows) {
        const int cli = linha.value(0).toInt();
        ++doc;
        QList<int> clientes{cli};
        for (const QVariantList& f : b.select("select CodCli from CLIENTES where CodMatriz = ? and TipoEmpresa = '3' and "
                                              "Status = '0'", {cli}).rows)
            clientes << f.value(0).toInt();
        um("select count(*) from CTAREC where CodCli = ? and AnoMesCobranca is null and DtaVencimento = ? and "
           "TipoCliente = '1' and TipoOrigem = '0'", {cli, venc});
        um("select count(*) from CTAMOV where CodCliFor = ? and AnoMesCobranca is null and DtaVencimento = ? and "
           "TipoCliente = '1' and TipoOrigem = '0'", {cli, venc});
        int linhas = 0;
        for (int codCli : clientes) {
            if (codCli == cli)
                b.select(cadeia, cadeiaParams(cli, 0, 202603, venc));
            else
                b.select(cadeiaFilial, cadeiaParams(codCli, cli, 202603, venc));
            b.select(DevolvidoPlain, {codCli, 202603});
            const int n = um("select count(*) from FUNCIONA where CodCli = ? and Status = '0' and Cobrar = '0' and DtaAdm <= ?",
                             {codCli, venc});
            b.select("select Qtde, VlrCobrado from CliDesco where CodCli = ? order by Qtde", {codCli});
            b.insertRow(t.NomeItCobr(), {"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "Qtde", "VlrUnitario", "Parcela",
                                          "PgtoPPRA", "TipoOrigem", "Calcula"},
                        {doc, codCli, 0, -10, n, 12.5, 0, "0", "0", "0"}, tx);
            for (int tipo = 1; tipo <= 6; ++tipo) {
                const int e = um("select count(*) from ExameAso where CodCli = ? and CodExame = 0 and TipoExVovezedezir = ? "
                                 "and coalesce(ResultExame, '') <> 'N' and DtaExame >= ? and DtaExame <= ?",
                                 {codCli, QString::number(tipo), ini, venc});
                if (e > 0)
                    b.insertRow(t.NomeItCobr(), {"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "Qtde", "VlrUnitario",
                                                  "Parcela", "PgtoPPRA", "TipoOrigem", "Calcula"},
                                {doc, codCli, 0, -tipo, e, 40.0, 0, "0", "0", "0"}, tx);
            }
            const auto comp = b.select("select CodExame, VlrExame from ExameAso where CodCli = ? and CodExame <> 0 and "
                                       "ExCoberto = '1' and coalesce(ResultExame, '') <> 'N' and DtaExame >= ? and DtaExame <= ?",
                                       {codCli, ini, venc});
            for (int i = 0; i < 3 && i < comp.rows.size(); ++i)
                b.insertRow(t.NomeItCobr(), {"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "Qtde", "VlrUnitario",
                                              "Parcela", "PgtoPPRA", "TipoOrigem", "Calcula"},
                            {doc, codCli, 0, 100 + i, 1, 20.0, 0, "0", "0", "0"}, tx);
            um("select count(*) from FUNCIONA where CodCli = ? and Status = '0' and DtaAdm >= ? and DtaAdm <= ?", {codCli, ini, venc});
            b.select("select CodPosto, CodExame, Qtde, VlrUnitario, Calcula, QtdeParcelas, QtdeFatura from CobrAd where "
                     "CodCli = ? order by CodPosto, CodExame", {codCli});
            b.insertRow(t.NomeItCobr(), {"CodDoctoInt", "CodCli", "CodPosto", "CodExame", "Qtde", "VlrUnitario",
                                          "Parcela", "PgtoPPRA", "TipoOrigem", "Calcula"},
                        {doc, codCli, 0, 9, 1, 15.0, 0, "0", "1", "0"}, tx);
            linhas += 4;
        }
        b.insertRow(t.NomeCobr(), {"CodDoctoInt", "CodDocto", "CodCli", "Parcela", "CodCtaInt", "DtaVencimento", "DtaEmissao",
                                    "VlrTotal", "RetemContrib", "RetemISS", "RetemIR", "TipoImpresso", "BoletoImpressao",
                                    "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrJuros", "VlrTxBanco", "Carteira",
                                    "TipoCliente", "TipoOrigem", "Selecao"},
                    {doc, cli, cli, "03", 1, venc, QDate(2026, 3, 10), 100.0 + linhas, "0", "0", "0", "0", "0", 1.0, 1.0,
                     1.0, 0.0, 0.0, 2.5, "109", "1", "0", "0"},
                    tx);
    }
    c.Commit();
}

// The acceptance's rows written plain in one transaction: a receivable per document, its lines, the charges
// with what each took, the chain's record of each company at its first acceptance and the cycle rows.
void aceitePlain(db::Database& b, db::Connection& c, const finance::TabelasCobranca& t) {
    c.StartTransaction();
    const auto tx = c.transaction();
    const auto docs = b.select(QString("select CodDoctoInt, CodCli, DtaVencimento, VlrTotal, DtaIniPeriodo, DtaFimPeriodo "
                                       "from %1 order by CodDoctoInt").arg(t.NomeCobr()));
    const QString cadeia = cadeiaPlain(false), sobreposto = sobrepostoPlain();
    // Each company held (its registry extras written, its chain's record made at its first acceptance), then the
    // month and the periods looked up.
    QHash<int, QList<QVariantList>> periodos;  // each document's companies with their lines' period
    for (const QVariantList& d : docs.rows) {
        b.select("select c.Nome, c.TipoEmpresa, c.CodMatriz, c.TipoVencimento, c.DiaFechamento, c.DtaIniContrato, "
                 "r.DtaUltCobranca, r.DtaFimCobranca, k.CodCli from CLIENTES c left join CliAdReg r on r.CodCli = c.CodCli "
                 "left join CtaCadeia k on k.CodCli = c.CodCli where c.CodCli = ?", {d.value(1)});
        periodos.insert(d.value(0).toInt(),
                        b.select(QString("select distinct CodCli, DtaIniPeriodo, DtaFimPeriodo from %1 where CodDoctoInt "
                                         "= ? order by CodCli").arg(t.NomeItCobr()),
                                 {d.value(0)}).rows);
        for (const QVariantList& e : periodos.value(d.value(0).toInt())) {
            if (b.select("select CodCli from CtaCadeia where CodCli = ?", {e.value(0)}).rows.isEmpty()) {
                b.select(cadeia, cadeiaParams(e.value(0).toInt(), 0, 0, QDate()));
                b.insertRow("CtaCadeia", {"CodCli", "DtaFimCobranca"}, {e.value(0), QVariant()}, tx);
            }
            if (b.exec("update CliAdReg set DtaFimCobranca = ? where CodCli = ?", {d.value(2), e.value(0)}, tx) == 0)
                b.insertRow("CliAdReg", {"CodCli", "DtaFimCobranca"}, {e.value(0), d.value(2)}, tx);
        }
    }
    b.select(MesPlain, {202603, 202603, 202603, 202603});
    for (const QVariantList& d : docs.rows)
        for (const QVariantList& e : b.select(QString("select distinct CodCli from %1 where CodDoctoInt = ?").arg(t.NomeItCobr()),
                                              {d.value(0)}).rows)
        {
            // Per family its own titles sharing a day, its latest without a period, those by period rows without
            // their month; then those by period rows with it.
            const QVariantList periodo{e.value(0), d.value(5), d.value(4)};
            const QVariantList familia = periodo + QVariantList{e.value(0)} + periodo;
            b.select(sobreposto, familia + familia + periodo);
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
        // Each company billed on it keeps its period with the title, with its month; a month it gave back goes.
        for (const QVariantList& e : periodos.value(d.value(0).toInt())) {
            b.insertRow("CtaPeriodo", {"CodDoctoInt", "CodCli", "DtaIniPeriodo", "DtaFimPeriodo", "AnoMesCobranca"},
                        {numero, e.value(0), e.value(1), e.value(2), 202603}, tx);
            b.exec("delete from CtaPeriodoDevolvido where CodCli = ? and AnoMesCobranca = ?", {e.value(0), 202603}, tx);
        }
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
        b.exec(QString("update %1 set CodDoctoIntF = ? where CodDoctoInt = ?").arg(t.NomeCobr()), {numero, d.value(0)}, tx);
        b.select("select c.TipoVencimento, r.DtaUltCobranca from CLIENTES c left join CliAdReg r on r.CodCli = c.CodCli "
                 "where c.CodCli = ?", {d.value(1)});
    }
    c.Rollback();
}

// A session's start on a folder an earlier version billed, plain: the companies without the chain's record, and
// for each its record written by the rule (its registry extras, its chain read, its cycle looked up), in one
// transaction rolled back after.
const char* const SemRegistroPlain =
    "select r.CodCli, c.TipoEmpresa, c.CodMatriz, r.DtaUltCobranca, r.DtaFimCobranca, r.DtaFimCiclo from CliAdReg r "
    "join CLIENTES c on c.CodCli = r.CodCli where r.DtaFimCobranca is not null and not exists (select 1 from CtaCadeia "
    "k where k.CodCli = r.CodCli) order by r.CodCli";
void registrosPlain(db::Database& b, db::Connection& c) {
    c.StartTransaction();
    const auto tx = c.transaction();
    const QString cadeia = cadeiaPlain(false);
    for (const QVariantList& e : b.select(SemRegistroPlain).rows) {
        b.select(cadeia, cadeiaParams(e.value(0).toInt(), 0, 0, QDate()));
        if (!e.value(3).isNull())
            b.select("select count(*) from CtaCiclo where CodCli = ? and DtaCicloCobranca = ?", {e.value(0), e.value(3)});
        b.insertRow("CtaCadeia", {"CodCli", "DtaFimCobranca", "DtaUltTitulo"}, {e.value(0), QVariant(), QVariant()}, tx);
    }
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
    for (const FamiliaPlain& f : FamiliasPlain)
        for (const QVariantList& l :
             b.select(QString("select t.%3 as CodCli, t.DtaIniPeriodo, t.DtaFimPeriodo from %1 t where t.AnoMesCobranca is "
                              "not null union select m.CodCli, t.DtaIniPeriodo, t.DtaFimPeriodo from %1 t join %2 m on "
                              "m.CodDoctoInt = t.CodDoctoInt where t.AnoMesCobranca is not null and m.CodCli <> t.%3")
                          .arg(QString::fromLatin1(f.tabela), QString::fromLatin1(f.itens), QString::fromLatin1(f.empresa)))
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
    return certo;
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
    finance::ResultadoCobranca r;
    const double run = msCobranca([&] {
        tabelas.Cria();
        finance::GeracaoCobranca g(s, s.DBConecDBVesk2, o);
        g.Seleciona();
        tabelas.Abre();
        r = g.Gera(tabelas.TbCobr, tabelas.TbItCobr);
        tabelas.TbCobr.First();
    });
    const int itens = b.select(QString("select count(*) from %1").arg(tabelas.NomeItCobr())).rows.value(0).value(0).toInt();
    std::printf("run: %d documents, %d lines, total %s\n", r.documentos, itens, qPrintable(r.total.toString(2)));
    const double aceite = msCobranca([&] {
        finance::AceitaCobranca(s, tabelas.TbCobr, tabelas.TbItCobr, tabelas.TbCobrObs, {3, 2026, 1});
    });
    const int titulos = b.select("select count(*) from CTAREC").rows.value(0).value(0).toInt();

    // Plain: the same work on fresh tables; the acceptance's rows rolled back after.
    finance::TabelasCobranca plain(s);
    plain.Cria();
    const double runPlain = msCobranca([&] { geracaoPlain(b, s.DBConecDBVesk2, plain); });
    b.exec("delete from CTAREC");
    b.exec("delete from CtaRecMv");
    const double aceitePlainMs = msCobranca([&] { aceitePlain(b, s.DBConecDBVesk2, plain); });

    std::printf("%-34s %10s %10s %7s %s\n", "", "ms", "plain ms", "ratio", "goal");
    std::printf("%-34s %10.0f %10.0f %7.2f %s\n", "run to the generated state", run, runPlain, run / runPlain,
                qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST") ? "< 5000 ms and 2x" : "2x (server)");
    std::printf("%-34s %10.0f %10.0f %7.2f %s\n", "acceptance", aceite, aceitePlainMs, aceite / aceitePlainMs, "2x");
    std::printf("receivables written: %d\n", titulos);

    // The folder as an earlier version left it (no chain records), opened: the records written at the session's
    // start, once; then a start with nothing to write.
    b.exec("delete from CtaCadeia");
    const double registrosPlainMs = msCobranca([&] { registrosPlain(b, s.DBConecDBVesk); });
    const double registros = msCobranca([&] { finance::GuardaCadeiasAnteriores(s.DBConecDBVesk); });
    const int escritos = b.select("select count(*) from CtaCadeia").rows.value(0).value(0).toInt();
    const double nada = msCobranca([&] { finance::GuardaCadeiasAnteriores(s.DBConecDBVesk); });
    const double nadaPlain = msCobranca([&] { b.select(SemRegistroPlain); });
    // Written once per folder, at the first start after the upgrade: held to a wait the clerk hardly notices.
    std::printf("%-34s %10.0f %10.0f %7.2f %s\n", "start: chain records written", registros, registrosPlainMs,
                registros / registrosPlainMs,
                qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST") ? "< 2000 ms, once per folder" : "3x (server), once");
    std::printf("%-34s %10.1f %10.1f %7.2f %s\n", "start: nothing to write", nada, nadaPlain, nada / nadaPlain, "2x");
    std::printf("chain records written at the start: %d\n", escritos);
    bool falhou = false;
    // The absolute goals are the embedded engine's; on a server the figures are held to their ratios alone.
    const bool servidor = !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST");
    if ((servidor ? registros / registrosPlainMs > MetaRegistrosServidor : registros > MetaRegistrosMs) ||
        nada / nadaPlain > MetaRazao) {
        std::printf("goal missed: a session's start\n");
        falhou = true;
    }
    if ((!servidor && run > MetaRunMs) || run / runPlain > MetaRazao) {
        std::printf("goal missed: run\n");
        falhou = true;
    }
    if (aceite / aceitePlainMs > MetaRazao) {
        std::printf("goal missed: acceptance\n");
        falhou = true;
    }
    if (!mesesEncadeados(context, empresas)) {
        std::printf("goal missed: every exam billed once\n");
        falhou = true;
    }
    if (!falhou)
        std::printf("goals met\n");
    return 0;
}

// The CNAB wizard and the payables list, each beside the same work done the plain way:
//  - a 10,000-detail return (5,000 settlements of receivables with three items and a note, 5,000 confirmations)
//    beside the same bound statements run in one transaction (goal: within 2x);
//  - a remittance of 10,000 receivables through the wizard ("Todos", "&Próximo >", "&Gerar Arquivo") beside the
//    same updates and GerarRemessa run plainly (goals: under 5 s and within 2x);
//  - the payables list over 50,000 títulos to PDF beside the same rows drawn straight into a QPdfWriter (1.5x).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "banking/Cobranca.h"
#include "common/EngineHelpers.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "finance/RegistraFormularios.h"
#include "finance/UGerCnab.h"
#include "finance/UPTitulos.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/PastasCnab.h"
#include "finance/regras/RetornoCnab.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/Fonts.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalDriver.h"
#include "programa/ProgramSchema.h"

namespace {

// Return details: the first half are settlements and the second half confirmations. It is also the
// number of CTAREC rows recria inserts.
constexpr int kDetalhes = 10000;
// BM_Remessa checks the count of receivables with Status '1' against this; it equals the kDetalhes
// rows recria inserts with Status '0'.
constexpr int kRemessa = 10000;
// Payables preparaPagar inserts for the list.
constexpr int kPagar = 50000;

// Every question is answered Yes; boxes go to stderr only when they are not the expected ones.
class SimCaixas : public ui::Messages {
public:
    void info(const QString&, const QString&) override {}
    // Answering every confirmation Yes lets the wizard and the return run to their end unattended.
    bool question(const QString&, const QString&) override { return true; }
    // Errors go to stderr, so an unexpected one shows in the run's output without stopping it.
    void error(const QString&, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

// Shared fixture: temporary folders, scripted boxes and modal driver, a fixed clock, fake printers
// holding one printer, and the session. recria rebuilds the data folder and session from nothing,
// so each benchmark that calls it starts from the same database.
struct Mundo {
    QTemporaryDir dir;
    SimCaixas caixas;
    ui::ScriptedModal modal{[](const QString& w) { std::fprintf(stderr, "modal: %s\n", qPrintable(w)); }};
    ui::Context context{caixas, &modal};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders;
    report::FakePrinters printers{dir.path(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{[](const QString&) {}};
    report::Printing printing{printers, setup};
    std::unique_ptr<common::Sessao> sessao;

    Mundo() {
        for (const char* sub : {"program", "data", "docs"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        folders = {dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
        recria();
    }
    // The session is reset before the data folder is removed, so the database it holds is closed
    // before its files go. A new session is then created over the emptied folder.
    void recria() {
        sessao.reset();
        QDir(folders.dataFolder).removeRecursively();
        QDir().mkpath(folders.dataFolder);
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        finance::RegistraFormularios(sessao->Fabricas(), printing);
        db::Database& b = sessao->Banco();
        // insert or ignore leaves an existing user 1 as it is; TbUsuarioConect is opened only
        // after the row exists.
        b.exec("insert or ignore into Usuarios (CodUsuario, Usuario, TipoUsuario, Status) values (1, 'SUPER', 'S', 'N')");
        sessao->TbUsuarioConect.Open();
        b.exec("update PRESTADO set Nome = 'CLINICA VESK LTDA', NroDocto = '12345678000195', Endereco = 'RUA DAS "
               "FLORES 10', Bairro = 'CENTRO', Cidade = 'SAO PAULO', UF = 'SP', Cep = '01001000' where CodPrestadora = 1");
        b.exec("insert into CtaBanco (CodCtaInt, BancoCodigo, BancoNome, AgenciaCodigo, ContaNumero, ContaDigito, "
               "CedenteCodigo, CedenteDigito, Carteira, Cnab, Status) values (1, '341', 'BANCO ITAU', '0057', '12345', "
               "'7', '12345', '7', '109', '0', '0')");
        // The recursive CTE n yields 1..500, giving 500 clients and 500 address rows with matching
        // CodCli.
        b.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
               "insert into CLIENTES (CodCli, Nome, NroDocto, TipoDocto, Status, CodPrestadora) "
               "select i, 'EMPRESA NUMERO ' || i, '11222333000181', '1', '0', 1 from n");
        b.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
               "insert into CliAdAdm (CodCli, Endereco_C, Bairro_C, Cidade_C, UF_C, Cep_C) "
               "select i, 'RUA ' || i, 'BAIRRO', 'CIDADE', 'SP', '13010000' from n");
        // One receivable per detail: CodDoctoInt and CodDocto equal i, client 1 + i % 500 (i = 500
        // goes to client 1), account 1, NossoNumero 10000000 + i and Status '0'. These are the
        // same numbers montaRetorno puts in the return.
        b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into CTAREC (CodDoctoInt, CodDocto, CodCli, CodCtaInt, DtaEmissao, DtaVencimento, "
                              "VlrTotal, RetemContrib, RetemISS, RetemIR, TipoCliente, TipoOrigem, Status, CodUsuario, "
                              "DtaCad, NossoNumero, Carteira) select i, i, 1 + i % 500, 1, '2026-03-01', "
                              "'2026-04-' || (10 + i % 18), 150, '1', '1', '1', '1', '2', '0', 1, '2026-03-01', "
                              "10000000 + i, '109' from n")
                   .arg(kDetalhes));
        // Three items each for the first kDetalhes / 2 receivables, 15,000 rows in all. 1 + (i -
        // 1) / 3 picks the receivable and 1 + (i - 1) % 3 the exam, so i = 4, 5, 6 give receivable
        // 2 with exams 1, 2, 3.
        b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into CtaRecMv (CodDoctoInt, CodCli, CodPosto, CodExame, VlrUnitario, Qtde, Parcela, "
                              "TipoOrigem, Calcula) select 1 + (i - 1) / 3, 1, 0, 1 + (i - 1) % 3, 50, 1, 0, '5', '0' "
                              "from n")
                   .arg(kDetalhes / 2 * 3));
        // One note each for the same first 5,000 receivables, the ones the return settles.
        b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into CtaRecOb (CodDoctoInt, Obs) select i, 'NOTA ' || i from n")
                   .arg(kDetalhes / 2));
    }
};

// Function-local static built on first use and shared by every benchmark; most of them call recria
// before timing.
Mundo& mundo() {
    static Mundo m;
    return m;
}

// Milliseconds and page counts written by the benchmarks and read by main after all have run. A
// benchmark left out by a filter writes nothing, and main's operator[] then reads 0.
std::map<std::string, double> figuras;

// Milliseconds elapsed since t0 on the steady clock, as a fraction.
double ms(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The return the bank would send: the first half settled (three items and a note each), the rest confirmed.
void montaRetorno(banking::TcbCobranca& c) {
    c.Titulos.Clear();
    c.CodigoBanco = QStringLiteral("341");
    for (int i = 1; i <= kDetalhes; ++i) {
        banking::TcbTitulo t;
        t.SeuNumero = QString::number(i);
        t.NossoNumero = QString::number(10000000 + i);
        t.NumeroDocumento = QString::number(i);
        // Details 1..5000 carry occurrence 06 and a paid value of 150; details 5001..10000 carry
        // 02 with an empty Currency as the paid value.
        t.OcorrenciaOriginal = i <= kDetalhes / 2 ? QStringLiteral("06") : QStringLiteral("02");
        t.ValorDocumento = db::Currency(150);
        t.ValorPago = i <= kDetalhes / 2 ? db::Currency(150) : db::Currency();
        t.DataVencimento = QDate(2026, 4, 10);
        t.DataCredito = QDate(2026, 3, 12);
        t.Carteira = QStringLiteral("109");
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
        c.Titulos.Adicionar(t);
    }
}

// Each iteration rebuilds the database and the return with timing paused, then times only
// ProcessaRetornoCnab, both through the framework and through t0 for figuras. Untimed afterwards,
// CTAMOV must hold one movement per settled detail (5,000), and the work table named by nome is
// dropped.
void BM_Retorno(benchmark::State& state) {
    Mundo& m = mundo();
    for (auto _ : state) {
        state.PauseTiming();
        m.recria();
        banking::TcbCobranca c;
        montaRetorno(c);
        db::Table trabalho(&m.sessao->DBVesk2008);
        QString nome;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        finance::ProcessaRetornoCnab(*m.sessao, 1, c, trabalho, nome);
        figuras["retorno"] = ms(t0);
        state.PauseTiming();
        if (m.sessao->Banco().select("select count(*) from CTAMOV").rows.first().first().toInt() != kDetalhes / 2)
            std::fprintf(stderr, "the return did not settle every title\n");
        common::ApagaTabelaTemporaria(trabalho, nome);
        state.ResumeTiming();
    }
}
// Iterations(1) because each iteration rebuilds the whole database.
BENCHMARK(BM_Retorno)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same bound statements, plain: the receivable read by its key, the occurrence set, the settlement's
// movement, items and note copied and the receivable's rows deleted, the work row written; one transaction.
void BM_RetornoSimples(benchmark::State& state) {
    Mundo& m = mundo();
    for (auto _ : state) {
        state.PauseTiming();
        m.recria();
        db::Table trabalho(&m.sessao->DBVesk2008);
        QString nome = common::CriaTabelaTemporaria(*m.sessao, trabalho, QStringLiteral("rt_"));
        db::Database& b = m.sessao->Banco();
        db::Connection& v2 = m.sessao->DBConecDBVesk2;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Every write passes tx, the transaction just started on DBConecDBVesk2, so all 10,000
        // details commit together at Commit.
        v2.StartTransaction();
        const db::TxId tx = v2.transaction();
        for (int i = 1; i <= kDetalhes; ++i) {
            // The result is discarded; this read stands for the per-detail lookup by key.
            b.select("select CodDoctoInt, CodCli, TipoCliente, BoletoImpressao, NossoNumero, CodCtaInt, CodUsuario "
                     "from CTAREC where CodDoctoInt = ?",
                     {i});
            // i = 5000 settles; i = 5001 only has its occurrence set to 02.
            const bool liquida = i <= kDetalhes / 2;
            b.exec("update CTAREC set CodOcorrencia = ?, NossoNumero = ? where CodDoctoInt = ?",
                   {liquida ? "06" : "02", QString::number(10000000 + i), i}, tx);
            if (liquida) {
                // The movement is copied from the receivable with Status '0', and the three bound
                // values become DtaCad, DtaEfetiva and VlrEfetivo.
                b.exec("insert into CTAMOV (CodDoctoInt, CodDocto, Parcela, CodCliFor, CodCtaInt, DtaVencimento, "
                       "VlrTotal, RetemContrib, RetemISS, RetemIR, NossoNumero, Carteira, CodOcorrencia, TipoCliente, "
                       "TipoOrigem, Status, CodUsuario, DtaCad, DtaEfetiva, VlrEfetivo) select CodDoctoInt, CodDocto, "
                       "Parcela, CodCli, CodCtaInt, DtaVencimento, VlrTotal, RetemContrib, RetemISS, RetemIR, "
                       "NossoNumero, Carteira, CodOcorrencia, TipoCliente, TipoOrigem, '0', CodUsuario, ?, ?, ? from "
                       "CTAREC where CodDoctoInt = ?",
                       {QDate(2026, 3, 10), QDate(2026, 3, 12), 150, i}, tx);
                b.exec("insert into CtaMovMv (CodDoctoInt, CodCli, CodPosto, CodExame, VlrUnitario, Qtde, Parcela, "
                       "TipoOrigem, Calcula) select CodDoctoInt, CodCli, CodPosto, CodExame, VlrUnitario, Qtde, Parcela, "
                       "TipoOrigem, Calcula from CtaRecMv where CodDoctoInt = ?",
                       {i}, tx);
                b.exec("insert into CtaMovOb (CodDoctoInt, Obs, Instrucao4) select CodDoctoInt, Obs, Instrucao4 from "
                       "CtaRecOb where CodDoctoInt = ?",
                       {i}, tx);
                // Items and note are deleted before the CTAREC row they belong to.
                for (const char* t : {"CtaRecMv", "CtaRecOb", "CTAREC"})
                    b.exec(QStringLiteral("delete from %1 where CodDoctoInt = ?").arg(QLatin1String(t)), {i}, tx);
            }
            // One work row per detail: a settlement records 150 received and status 4, a
            // confirmation 0 and status 1. The client 1 + i % 500 matches the one in CTAREC.
            b.exec("insert into " + nome + " (CodInt, CodDoctoInt, CodDocto, NossoNumero, CodCli, DtaVencimento, "
                   "VlrDocto, VlrRecebido, CodOcorrencia, Carteira, TipoCliente, Status) values (?, ?, ?, ?, ?, ?, ?, ?, "
                   "?, ?, ?, ?)",
                   {i, i, QString::number(i), QString::number(10000000 + i), 1 + i % 500, QDate(2026, 4, 10), 150,
                    liquida ? 150 : 0, liquida ? "06" : "02", "109", "1", liquida ? 4 : 1});
        }
        v2.Commit();
        figuras["retorno plain"] = ms(t0);
        state.PauseTiming();
        common::ApagaTabelaTemporaria(trabalho, nome);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RetornoSimples)->Unit(benchmark::kMillisecond)->Iterations(1);

// Times the wizard from the filter click through file generation. Timing stays paused while the
// form is created and the account chosen, and resumes inside the callback. The callback pauses
// again before Close and the loop resumes at its end, so every Pause has its Resume.
void BM_Remessa(benchmark::State& state) {
    Mundo& m = mundo();
    for (auto _ : state) {
        state.PauseTiming();
        m.recria();
        // Removes the folder NomeBanco names, so the file is written into an empty folder.
        QDir(finance::NomeBanco(*m.sessao, QStringLiteral("341"), QStringLiteral("0"))).removeRecursively();
        auto form = m.sessao->Fabricas().Cria(QStringLiteral("FrmGerCnab"), *m.sessao);
        auto& f = static_cast<finance::TFrmGerCnab&>(*form);
        double tempo = 0;
        m.modal.expect(QStringLiteral("FrmGerCnab"), [&](ui::Form&) {
            // findData(1) picks the account whose data is 1, the CtaBanco row recria inserts. The
            // close-up handler is then called by hand, since setting the index does not run it.
            f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(1));
            f.DBLookupCBContaBancoCloseUp();
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            f.LbFiltraTitulosClick();
            ui::press(f.BtnAdicionaTodos);
            ui::press(f.BtnProximo);
            ui::press(f.BtnGeraArquivo);
            tempo = ms(t0);
            state.PauseTiming();
            f.Close();
        });
        form->ShowModal();
        form.reset();
        figuras["remessa"] = tempo;
        // All 10,000 receivables must now have Status '1'; any fewer means the wizard left some
        // unmarked.
        if (m.sessao->Banco().select("select count(*) from CTAREC where Status = '1'").rows.first().first().toInt() != kRemessa)
            std::fprintf(stderr, "the remittance did not mark every title\n");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Remessa)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same updates and file, plainly: the receivables read by one statement, marked one by one in a
// transaction, each made a título and the file written by GerarRemessa.
void BM_RemessaSimples(benchmark::State& state) {
    Mundo& m = mundo();
    for (auto _ : state) {
        state.PauseTiming();
        m.recria();
        db::Database& b = m.sessao->Banco();
        db::Connection& v2 = m.sessao->DBConecDBVesk2;
        const QString pasta = finance::NomeBanco(*m.sessao, QStringLiteral("341"), QStringLiteral("0"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        banking::TcbCobranca c;
        // The file goes into the same bank folder the wizard uses, under its own name.
        c.NomeArquivo = pasta + QStringLiteral("/plain.TXT");
        c.NumeroArquivo = 1;
        c.DataArquivo = QDateTime(QDate(2026, 3, 10), QTime(10, 0));
        // The updates run in one transaction on DBConecDBVesk2, which commits only after
        // GerarRemessa has written the file.
        v2.StartTransaction();
        const db::TxId tx = v2.transaction();
        db::Query q(&v2);
        // Reads the open receivables of account 1 in due-date order, with client name and address
        // by left join. A receivable lacking either row still appears, with null fields.
        q.SQL << QStringLiteral("select r.CodDoctoInt, r.CodDocto, r.DtaVencimento, r.DtaEmissao, r.VlrTotal, "
                                "r.NossoNumero, r.Carteira, c.Nome, c.NroDocto, a.Endereco_C, a.Bairro_C, a.Cidade_C, "
                                "a.UF_C, a.Cep_C from CTAREC r left join CLIENTES c on c.CodCli = r.CodCli left join "
                                "CliAdAdm a on a.CodCli = r.CodCli where r.CodCtaInt = 1 and r.Status = '0' order by "
                                "r.DtaVencimento");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            // The Status = '0' guard lets the update change each row at most once.
            b.exec("update CTAREC set Status = '1', DtaRemessa = ? where CodDoctoInt = ? and Status = '0'",
                   {QDate(2026, 3, 10), q["CodDoctoInt"].AsInteger()}, tx);
            banking::TcbTitulo t;
            // The cedente values repeat what recria writes to PRESTADO and CtaBanco.
            t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("341"));
            t.Cedente.TipoInscricao = banking::tiPessoaJuridica;
            t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
            t.Cedente.Nome = QStringLiteral("CLINICA VESK LTDA");
            t.Cedente.CodigoCedente = QStringLiteral("12345");
            t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
            t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
            t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
            t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
            t.SeuNumero = q["CodDoctoInt"].AsString();
            t.NumeroDocumento = q["CodDocto"].AsString();
            t.NossoNumero = q["NossoNumero"].AsString();
            t.Carteira = q["Carteira"].AsString();
            t.DataVencimento = q["DtaVencimento"].AsDate();
            t.DataDocumento = q["DtaEmissao"].AsDate();
            t.ValorDocumento = q["VlrTotal"].AsCurrency();
            t.Sacado.TipoInscricao = banking::tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = q["NroDocto"].AsString();
            t.Sacado.Nome = q["Nome"].AsString();
            t.Sacado.Endereco.Rua = q["Endereco_C"].AsString();
            t.Sacado.Endereco.Bairro = q["Bairro_C"].AsString();
            t.Sacado.Endereco.Cidade = q["Cidade_C"].AsString();
            t.Sacado.Endereco.Estado = q["UF_C"].AsString();
            t.Sacado.Endereco.CEP = q["Cep_C"].AsString();
            c.Titulos.Adicionar(t);
        }
        q.Close();
        c.GerarRemessa();
        v2.Commit();
        figuras["remessa plain"] = ms(t0);
    }
}
BENCHMARK(BM_RemessaSimples)->Unit(benchmark::kMillisecond)->Iterations(1);

// Rebuilds the database, then adds 200 suppliers, one account group with one subgroup, and 50,000
// payables.
void preparaPagar(Mundo& m) {
    m.recria();
    db::Database& b = m.sessao->Banco();
    b.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
           "insert into FORNECED (CodFor, Nome, Status) select i, 'FORNECEDOR ' || i, '0' from n");
    b.exec("insert into ContaGru (CodContaGrupo, Descricao, TipoConta, Status) values ('01', 'DESPESAS', '1', '0')");
    b.exec("insert into ContaSub (CodContaGrupo, CodContaSub, Descricao, Status) values ('01', '0101', 'MATERIAL', '0')");
    // Payable i gets CodDoctoInt 100000 + i, supplier 1 + i % 200, and value 100 + i % 900 with
    // discount 5. Its due date uses month digit 1 + i % 9 and a day of "1" followed by i % 9, so i
    // = 10 gives month 2, day 11.
    b.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                          "insert into CTAPAG (CodDoctoInt, CodDocto, CodFor, CodCtaInt, CodPgto, CodContaGrupo, "
                          "CodContaSub, DtaEmissao, DtaVencimento, VlrTotal, VlrDesconto, Status, CodUsuario, DtaCad) "
                          "select 100000 + i, i, 1 + i % 200, 1, 1, '01', '0101', '2026-01-01', "
                          "'2026-0' || (1 + i % 9) || '-1' || (i % 9), 100 + i % 900, 5, '0', 1, '2026-01-01' from n")
               .arg(kPagar));
}

// preparaPagar runs once, before the loop. Each iteration times building the list, preparing its
// pages and saving them as PDF, and records the page count beside the time.
void BM_PagarPdf(benchmark::State& state) {
    Mundo& m = mundo();
    preparaPagar(m);  // outside the timed loop
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        finance::FiltroTitulos f;
        f.agrupado = finance::AgrupaFornecedor;
        finance::TQRListFrmTitulos r(*m.sessao, f);
        const report::Pages pages = r.Prepare();
        report::savePdf(pages, m.dir.filePath("pagar.pdf"));
        figuras["pagar"] = ms(t0);
        figuras["pagar pages"] = pages.count();
        QFile::remove(m.dir.filePath("pagar.pdf"));
    }
}
BENCHMARK(BM_PagarPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows, by the list's own statement, drawn straight into a QPdfWriter with positions counted by hand.
void BM_PagarPdfSimples(benchmark::State& state) {
    // Reads the payables preparaPagar left for BM_PagarPdf; it neither rebuilds nor refills the
    // database.
    Mundo& m = mundo();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        finance::FiltroTitulos f;
        f.agrupado = finance::AgrupaFornecedor;
        finance::TQRListFrmTitulos r(*m.sessao, f);  // the statement, opened
        db::Query& q = r.QryTitulo;
        QPdfWriter writer(m.dir.filePath("pagar-plain.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(600);
        QPainter painter(&writer);
        // Dots per millimetre: 600 / 25.4 ≈ 23.6, so every position below is given in mm.
        const double dpmm = writer.resolution() / 25.4;
        QFont normal(report::printedFamily("Arial"));
        // An 8 pt font: 8 * 25.4 / 72 ≈ 2.82 mm, times 23.6 ≈ 66.7, rounded to 67 pixels.
        normal.setPixelSize(qRound(8 * 25.4 / 72.0 * dpmm));
        QFont bold = normal;
        bold.setBold(true);
        // Draws s in a 5 mm high box of width w, x mm right of a 10 mm margin and y mm from the
        // top, aligned left or right.
        const auto text = [&](double x, double y, double w, const QString& s, bool right = false) {
            painter.drawText(QRectF((10 + x) * dpmm, y * dpmm, w * dpmm, 5 * dpmm),
                             (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, s);
        };
        int pagina = 0;
        double y = 0;
        // Starts a page. From the second page on, it first writes the footer at 280 mm on the page
        // being left, then calls newPage. The bold title and page number go at 11 and 16 mm, and
        // the body starts at 30 mm.
        const auto pagina_ = [&] {
            if (pagina > 0) {
                text(0, 280, 190, QStringLiteral("CLINICA VESK LTDA"));
                writer.newPage();
            }
            ++pagina;
            painter.setFont(bold);
            text(0, 11, 190, QStringLiteral("Relatório de Títulos a Pagar"));
            text(150, 16, 40, QStringLiteral("Page %1").arg(pagina), true);
            painter.setFont(normal);
            y = 30;
        };
        pagina_();
        QString grupo;
        int qtde = 0;
        db::Currency total;
        // A group starts whenever NOME differs from the previous row's. Its start prints the
        // previous group's count and total (7 mm) and a heading (11 mm), opening a page first when
        // the heading would pass 275 mm.
        for (q.First(); !q.Eof(); q.Next()) {
            if (q["NOME"].AsString() != grupo) {
                if (!grupo.isEmpty()) {
                    text(80, y, 25, QStringLiteral("Total:"));
                    text(105, y, 14, QString::number(qtde), true);
                    text(121, y, 20, common::FormataMoeda(total), true);
                    y += 7;
                }
                grupo = q["NOME"].AsString();
                qtde = 0;
                total = db::Currency();
                if (y + 11 > 275)
                    pagina_();
                text(0, y, 190, grupo);
                y += 11;
            }
            // Rows are 4.5 mm high. On a fresh page the 55th row would start at 30 + 54 * 4.5 =
            // 273 mm, and 273 + 4.5 passes 275, so it moves to the next page.
            if (y + 4.5 > 275)
                pagina_();
            // Net value is the total less the discount: 110 - 5 = 105.
            const db::Currency liquido = q["VLRTOTAL"].AsCurrency() - q["VLRDESCONTO"].AsCurrency();
            text(0, y, 60, q["NOME"].AsString());
            text(61, y, 18, q["DTAVENCIMENTO"].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
            text(80, y, 40, q["DSC_CONTASUB"].AsString());
            text(121, y, 20, common::FormataMoeda(liquido), true);
            text(143, y, 17, q["CODDOCTO"].AsString());
            text(161, y, 17, q["DTAEMISSAO"].AsDate().toString(QStringLiteral("dd/MM/yyyy")));
            text(179, y, 11, q["NROCHEQUE"].AsString());
            total += liquido;
            ++qtde;
            y += 4.5;
        }
        painter.end();
        figuras["pagar plain"] = ms(t0);
        // pagina ends as the number of pages begun, the plain way's page count.
        figuras["pagar plain pages"] = pagina;
        QFile::remove(m.dir.filePath("pagar-plain.pdf"));
    }
}
BENCHMARK(BM_PagarPdfSimples)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prints one summary line, skipped when either figure is zero or less, as when a filter left a
// benchmark out. The goal is met when program / plain is at most meta and, if limiteMs is given,
// the program time is within it. Example: 3,000 ms against 1,800 gives 1.67, met for meta 2.0 and
// limit 5,000.
void linha(const char* nome, double programa, double simples, double meta, double limiteMs = 0) {
    if (programa <= 0 || simples <= 0)
        return;
    const double razao = programa / simples;
    const bool ok = razao <= meta && (limiteMs <= 0 || programa <= limiteMs);
    std::printf("%s: %.0f ms, plain way %.0f ms, ratio %.2f, goal <= %.1fx%s: %s\n", nome, programa, simples, razao, meta,
                limiteMs > 0 ? qPrintable(QStringLiteral(" and <= %1 ms").arg(limiteMs)) : "", ok ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is set only when no platform is named, so the environment can still choose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts are installed before any benchmark runs, ahead of both the report and the plain
    // QPdfWriter drawing.
    report::installFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // figuras is read only here, after Shutdown, so each line reflects the last iteration of each
    // benchmark.
    linha("return, 10,000 details", figuras["retorno"], figuras["retorno plain"], 2.0);
    linha("remittance, 10,000 receivables", figuras["remessa"], figuras["remessa plain"], 2.0, 5000);
    linha("payables list, 50,000 titles to PDF", figuras["pagar"], figuras["pagar plain"], 1.5);
    std::printf("payables pages: %.0f (plain %.0f)\n", figuras["pagar pages"], figuras["pagar plain pages"]);
    return 0;
}

// Accepting a billing run: receivables with their lines, notes and nosso números, the contracts moved on, all
// in one transaction that a failure undoes whole.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "CobrancaFixture.h"

#include "common/Utf8.h"
#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace construtores;
using common::u;

// Adds three helpers over the billing fixture: the bank account's nosso número counter, a
// company's last billing date, and a note attached to a generated document.
class CobrancaAceite : public CobrancaFixture {
protected:
    // The counter of account 1 is the next nosso número to hand out. It stands at 1500 when
    // nothing has been drawn, so each numbered receivable moves it up by one.
    double contador() { return valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(); }
    QDate ultima(int codCli) { return valor(QString("DtaUltCobranca FROM CliAdReg WHERE CodCli = %1").arg(codCli)).toDate(); }
    // The note goes in through the table, not through SQL text, so a quote in `obs` reaches
    // acceptance as typed.
    void nota(int doc, const QString& obs, const QString& instrucao) {
        db::Table& o = tabelas->TbCobrObs;
        o.Append();
        o["CodDoctoInt"].SetAsInteger(doc);
        o["Obs"].SetAsString(obs);
        o["Instrucao4"].SetAsString(instrucao);
        o.Post();
    }
};

// Three companies, of which `banco` has its slip printed by the bank (BoletoImpressao "0"). Only
// `a` and `b` draw numbers, 1500 and 1501, which leaves the counter at 1502.
TEST_F(CobrancaAceite, ReceivablesWithLinesNotesAndNossoNumeros) {
    const int a = cria();
    const int b = cria({{"VlrCobrado", 80.0}});
    const int banco = cria({{"BoletoImpressao", "0"}});
    gera();
    nota(1, "d'agua", "pague em dia");
    aceita();
    EXPECT_EQ(linhas("CTAREC"), 3);
    EXPECT_EQ(linhas("CtaRecMv"), 3);
    EXPECT_EQ(contador(), 1502.0);
    struct Caso {
        int cli;
        QString nosso, boleto;
    } casos[] = {{a, "1500", "1"}, {b, "1501", "1"}, {banco, "", "0"}};
    for (const Caso& k : casos) {
        const auto linha = sessao->Banco().select(
            "SELECT NossoNumero, BoletoImpressao, CodPgto, Status, Carteira, CodCtaInt, DtaCad FROM CTAREC WHERE CodCli = ?",
            {k.cli});
        ASSERT_EQ(linha.rows.size(), 1) << k.cli;
        EXPECT_EQ(linha.rows[0][0].toString(), k.nosso) << k.cli;
        EXPECT_EQ(linha.rows[0][1].toString(), k.boleto) << k.cli;
        // Whatever the company, every receivable gets CodPgto 3, Status "0" and Carteira "109".
        EXPECT_EQ(linha.rows[0][2].toInt(), 3);
        EXPECT_EQ(linha.rows[0][3].toString(), "0");
        EXPECT_EQ(linha.rows[0][4].toString(), "109");
        // The generated document carries the same nosso número as its receivable, plus a link to
        // it in CodDoctoIntF.
        ASSERT_TRUE(tabelas->TbCobr.Locate("CodCli", {k.cli}));
        EXPECT_EQ(tabelas->TbCobr["NossoNumero"].AsString(), k.nosso);
        EXPECT_FALSE(tabelas->TbCobr["CodDoctoIntF"].IsNull());
    }
    EXPECT_EQ(valor("Obs FROM CtaRecOb").toString(), "d'agua") << "a quote in a note is kept, not spliced";
    // Accepting again writes nothing twice.
    aceita();
    EXPECT_EQ(linhas("CTAREC"), 3);
}

// A counter of 0 means the account has no next number. The receivable is stored without one, and
// the counter is not advanced.
TEST_F(CobrancaAceite, ACounterAtZeroGivesNoNossoNumero) {
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 0");
    cria();
    gera();
    aceita();
    EXPECT_TRUE(valor("NossoNumero FROM CTAREC").toString().isEmpty());
    EXPECT_EQ(contador(), 0.0);
}

TEST_F(CobrancaAceite, InstalmentsAndChargesMoveOn) {
    const int c = cria({{"PPRA", "0"}, {"CobrPPRA", "2"}});
    // Of the two pending instalments, acceptance marks only the earlier one "1"; the April one
    // stays "0".
    insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, 2, 10)}, {"VlrDocto", 30.0}, {"Status", "0"}});
    insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, 4, 10)}, {"VlrDocto", 30.0}, {"Status", "0"}});
    // Adds a 5.00 charge for `c`: `tipo` is its kind, `parcelas` its instalments, and `faturadas`
    // how many have been billed so far.
    const auto carga = [&](int exame, const char* tipo, int parcelas, int faturadas) {
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", exame}, {"Qtde", 1}, {"VlrUnitario", 5.0},
                          {"Calcula", "0"}, {"TipoCobrAd", tipo}, {"QtdeParcelas", parcelas}, {"QtdeFatura", faturadas}});
    };
    // The kinds used here are "1" for instalments (11 and 12), "2" for monthly (13) and "0" for
    // single (14).
    carga(11, "1", 3, 1);
    carga(12, "1", 3, 2);
    carga(13, "2", 0, 4);
    carga(14, "0", 0, 0);
    gera();
    aceita();
    EXPECT_EQ(valor(QString("Status FROM CliPPRAP WHERE DtaVencimento = '2026-02-10'")).toString(), "1");
    EXPECT_EQ(valor(QString("Status FROM CliPPRAP WHERE DtaVencimento = '2026-04-10'")).toString(), "0");
    EXPECT_EQ(valor("QtdeFatura FROM CobrAd WHERE CodExame = 11").toInt(), 2) << "3 instalments, 1 billed: now 2";
    EXPECT_EQ(linhas("CobrAd WHERE CodExame = 12"), 0) << "3 instalments, 2 billed: the last one, removed";
    EXPECT_EQ(valor("QtdeFatura FROM CobrAd WHERE CodExame = 13").toInt(), 5) << "monthly: counted, kept";
    EXPECT_EQ(linhas("CobrAd WHERE CodExame = 14"), 0) << "single: removed";
}

TEST_F(CobrancaAceite, AFailureUndoesAllAndAcceptingAgainWritesOnce) {
    const int c = cria();
    const int d = cria();
    insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 14}, {"Qtde", 1}, {"VlrUnitario", 5.0},
                      {"Calcula", "0"}, {"TipoCobrAd", "0"}});
    gera();
    // Checks that nothing of a failed acceptance stayed: no receivable or line, the one charge
    // still there, and every document still without a receivable link or a nosso número.
    const auto nada = [&](const char* porque) {
        EXPECT_EQ(linhas("CTAREC"), 0) << porque;
        EXPECT_EQ(linhas("CtaRecMv"), 0) << porque;
        EXPECT_EQ(linhas("CobrAd"), 1) << porque;
        for (tabelas->TbCobr.First(); !tabelas->TbCobr.Eof(); tabelas->TbCobr.Next()) {
            EXPECT_TRUE(tabelas->TbCobr["CodDoctoIntF"].IsNull()) << porque;
            EXPECT_TRUE(tabelas->TbCobr["NossoNumero"].IsNull()) << porque;
        }
    };
    // The second document's line meets a row in its way: the first document's receivable, lines and charge
    // go back with it.
    const int seguinte = valor("Codigo FROM NroSeq WHERE Campo = 'CodDoctoInt'").toInt() + 2;
    insere("CtaRecMv", {{"CodDoctoInt", seguinte}, {"CodCli", d}, {"CodPosto", 0}, {"CodExame", -10}});
    EXPECT_THROW(aceita(), db::EngineError);
    // The blocking row is removed first, so the counts in `nada` see only what acceptance itself
    // left.
    sessao->Banco().exec("DELETE FROM CtaRecMv");
    nada("engine error");
    // Both documents drew numbers (1500 and 1501) before the failure, and these are not handed
    // back. The later successful acceptance therefore starts at 1502.
    EXPECT_EQ(contador(), 1502.0) << "the nosso números drawn stay used";
    // No record number at all.
    const QVariant codigo = valor("Codigo FROM NroSeq WHERE Campo = 'CodDoctoInt'");
    sessao->Banco().exec("DELETE FROM NroSeq WHERE Campo = 'CodDoctoInt'");
    // Without the CodDoctoInt sequence row, acceptance shows a message and aborts with ui::Abort
    // instead of writing anything.
    messages.expectInfo();
    EXPECT_THROW(aceita(), ui::Abort);
    nada("no counter");
    insere("NroSeq", {{"Campo", "CodDoctoInt"}, {"Codigo", codigo}});
    aceita();
    EXPECT_EQ(linhas("CTAREC"), 2);
    EXPECT_EQ(linhas("CobrAd"), 0);
    EXPECT_EQ(valor("min(NossoNumero) FROM CTAREC").toString(), "1502");
    aceita();
    EXPECT_EQ(linhas("CTAREC"), 2) << "accepting again writes no receivable twice";
}

// The worker process holds an edit on `c`'s charge, so acceptance meets a record lock on it.
TEST_F(CobrancaAceite, AChargeHeldByAnotherWorkstationLetsNothingBeAccepted) {
    const int c = cria();
    cria({{"VlrCobrado", 80.0}});
    insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 11}, {"Qtde", 1}, {"VlrUnitario", 5.0},
                      {"Calcula", "0"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3}, {"QtdeFatura", 1}});
    gera();
    // The worker creates this file only once the charge is in edit, so its existence signals that
    // the lock is held.
    const QString pronto = temp.root() + "/pronto";
    QProcess outra;
    outra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    outra.start(QStringLiteral(COBRAD_WORKER), {folders.dataFolder, pronto, QString::number(c)});
    QElapsedTimer relogio;
    relogio.start();
    // Polls every 20 ms for up to 20 s. It stops early if the worker exits, which it does without
    // creating the file when its arguments or lookup fail.
    while (!QFile::exists(pronto) && outra.state() != QProcess::NotRunning && relogio.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(pronto)) << "the other workstation never took the charge";
    // Acceptance must throw RecordLocked. A normal return is itself a failure, and any other
    // exception escapes the test.
    try {
        aceita();
        ADD_FAILURE() << "accepted with the charge held elsewhere";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked) << e.what();
    }
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(linhas("CtaRecMv"), 0);
    // The charge is still at 1 billed instalment, so the lock stopped the run before the charge
    // was moved on.
    EXPECT_EQ(valor("QtdeFatura FROM CobrAd").toInt(), 1);
    for (tabelas->TbCobr.First(); !tabelas->TbCobr.Eof(); tabelas->TbCobr.Next())
        EXPECT_TRUE(tabelas->TbCobr["CodDoctoIntF"].IsNull());
    // Closing the worker's standard input ends its read loop. It then cancels the edit, releases
    // the lock and exits 0.
    outra.closeWriteChannel();
    ASSERT_TRUE(outra.waitForFinished(20000));
    EXPECT_EQ(outra.exitCode(), 0);
    // Released: the same run is accepted whole.
    aceita();
    EXPECT_EQ(linhas("CTAREC"), 2);
    EXPECT_EQ(valor("QtdeFatura FROM CobrAd").toInt(), 2);
}

// A quarterly contract (TipoVencimento "2") last billed on 10/01/2026 has March off its cycle and
// April on it. March bills only the 5.00 monthly charge; April bills the 100.00 contract plus
// 5.00, that is 105.00.
TEST_F(CobrancaAceite, AQuarterlyContractWithAMonthlyChargeIsBilledAgainAtItsCycle) {
    const int c = cria({{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 1, 10)}});
    insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 1, 10)}});
    insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 13}, {"Qtde", 1}, {"VlrUnitario", 5.0},
                      {"Calcula", "0"}, {"TipoCobrAd", "2"}});
    gera(3, 2026);
    EXPECT_EQ(totalDe(c), 5.0) << "off-cycle: only the monthly charge";
    aceita();
    EXPECT_EQ(ultima(c), QDate(2026, 1, 10)) << "an off-cycle document leaves the cycle where it was";
    gera(4, 2026);
    EXPECT_EQ(totalDe(c), 105.0) << "April is the contract's cycle";
    aceita();
    EXPECT_EQ(ultima(c), QDate(2026, 4, 10));
}

// The branch's 50.00 is billed on the head office's document. That document totals 150.00 in April
// and July, the branch's cycle months, and only the head office's own 100.00 in May and June.
TEST_F(CobrancaAceite, AQuarterlyBranchUnderAMonthlyHeadOfficeKeepsItsOwnCycle) {
    const int matriz = cria({{"TipoEmpresa", "1"}});
    const int filial = cria({{"TipoEmpresa", "3"}, {"CodMatriz", matriz}, {"TipoVencimento", "2"}, {"VlrCobrado", 50.0},
                             {"DtaIniContrato", QDate(2026, 1, 10)}});
    gera(4, 2026);
    EXPECT_EQ(totalDe(matriz), 150.0);
    aceita();
    // The branch had no CliAdReg row; acceptance creates one and records April in it.
    EXPECT_EQ(ultima(filial), QDate(2026, 4, 10)) << "its own row, made when missing";
    for (int mes : {5, 6}) {
        gera(mes, 2026);
        EXPECT_EQ(totalDe(matriz), 100.0) << mes;
        aceita();
        EXPECT_EQ(ultima(filial), QDate(2026, 4, 10)) << mes;
    }
    gera(7, 2026);
    EXPECT_EQ(totalDe(matriz), 150.0);
}

// A contract with TipoVencimento "4" that started on 10/03/2025 falls due in March 2026. Its items
// are deleted by hand, so the document bills nothing.
TEST_F(CobrancaAceite, AFallenDueDocumentEmptiedByHandStillMovesItsCycle) {
    const int c = cria({{"TipoVencimento", "4"}, {"DtaIniContrato", QDate(2025, 3, 10)}});
    gera(3, 2026);
    db::Table& it = tabelas->TbItCobr;
    // No Next in the loop: each Delete leaves the cursor on the following row, until Eof.
    for (it.First(); !it.Eof();)
        it.Delete();
    // No receivable is written, yet the last billing date still moves to 10/03/2026.
    aceita();
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(ultima(c), QDate(2026, 3, 10));
}

// A contract changed on another workstation while the run works, after the run read the company and before it
// worked out its lines: the run bills what it read, and the acceptance finds the change, as it finds one made after
// the run. Generated again, the new value is billed.
TEST_F(CobrancaAceite, AContractChangedWhileTheRunWorksIsFoundByItsAcceptance) {
    cria({{"Nome", "PADARIA ALFA"}});
    const int d = cria({{"Nome", "OFICINA BETA"}});
    const db::Schema esquema = programa::ProgramSchema();
    // A second connection to the same data folder, acting as another workstation.
    const auto outra = db::Database::open({temp.data(), &esquema, "outra@estacao"});
    // The run here is driven directly rather than through `gera`, so its work tables must be
    // created and opened first.
    tabelas->Cria();
    tabelas->Abre();
    finance::OpcoesCobranca o;
    o.CodCtaInt = 1;
    o.Mes = 3;
    o.Ano = 2026;
    finance::GeracaoCobranca g(*sessao, sessao->DBConecDBVesk2, o);
    // Two companies are selected: PADARIA ALFA and OFICINA BETA.
    ASSERT_EQ(g.Seleciona(), 2);
    // The second company's turn comes: its value changes as the run goes on to it.
    g.Progresso = [&](int posicao) {
        if (posicao == 2)
            outra->exec("UPDATE CLIENTES SET VlrCobrado = 150 WHERE CodCli = ?", {d});
    };
    ASSERT_EQ(g.Gera(tabelas->TbCobr, tabelas->TbItCobr).documentos, 2);
    EXPECT_EQ(totalDe(d), 100.0) << "billed as the run read it";
    messages.expectInfo(u("SUPER, operação abortada. O campo \"Valor do contrato\" da empresa OFICINA BETA foi alterado "
                          "depois que esta cobrança foi gerada: gere a cobrança de novo."));
    // Acceptance sees that the contract differs from what the run billed and aborts. Nothing is
    // written, and the counter stays at 1500.
    EXPECT_THROW(aceita(), ui::Abort);
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(contador(), 1500.0);
    // Generated again, the run reads the new value, and acceptance then succeeds.
    gera();
    EXPECT_EQ(totalDe(d), 150.0);
    aceita();
    EXPECT_EQ(linhas("CTAREC"), 2);
}

}  // namespace

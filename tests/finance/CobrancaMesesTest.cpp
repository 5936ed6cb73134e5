// Billing runs over consecutive months, each accepted: every exam is billed in exactly one month, a month is
// never billed twice, and PPRA instalments are closed only when a line billed them.
#include <vector>

#include "CobrancaFixture.h"

#include "common/CadastroAcao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Transferencias.h"

namespace {

using namespace construtores;

constexpr int kExame = 7;  // a complementary exam charged apart, at 10,00

class CobrancaMeses : public CobrancaFixture {
protected:
    // One exam on every day of [de, ate].
    void examesDiarios(int codCli, const QDate& de, const QDate& ate) {
        for (QDate d = de; d <= ate; d = d.addDays(1))
            criaExameAso(sessao->Banco(), codCli, kExame, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
    }
    int cobrados(int codCli) {
        return valor(QString("coalesce(sum(Qtde), 0) FROM CtaRecMv WHERE CodCli = %1 AND CodExame = %2")
                         .arg(codCli)
                         .arg(kExame))
            .toInt();
    }
    // The run of one company (or of every company, codCli 0) on a working date, accepted.
    void mes(int codCli, int m, int a, const QDate& hoje) {
        clock.setWorkingDate(hoje);
        finance::OpcoesCobranca o;
        o.CodEmpresa = codCli;
        gera(m, a, o);
        aceita();
    }
};

struct Execucao {
    QDate competencia;  // month billed
    QDate hoje;         // working date of the run
    int novoDia = 0;    // the due day changed before this run
};

// Twelve months from `inicio`, each run on day `diaExecucao` of its month (0: on the 1st of the next month).
std::vector<Execucao> dozeMeses(const QDate& inicio, int diaExecucao) {
    std::vector<Execucao> r;
    for (int i = 0; i < 12; ++i) {
        const QDate m = inicio.addMonths(i);
        r.push_back({m, diaExecucao ? QDate(m.year(), m.month(), diaExecucao) : m.addMonths(1)});
    }
    return r;
}

TEST_F(CobrancaMeses, EveryExamIsBilledInExactlyOneMonth) {
    struct Caso {
        const char* nome;
        construtores::Campos contrato;
        std::vector<Execucao> execucoes;
        QDate de, ate;  // the exams, all inside the periods the runs bill
    };
    const QDate jan(2026, 1, 1);
    std::vector<Caso> casos;
    for (int dia : {28, 29, 30, 31})
        casos.push_back({"calendar due day", {{"DiaVencimento", dia}}, dozeMeses(jan, 0), QDate(2026, 2, 1),
                         QDate(2026, 11, 30)});
    casos.push_back({"working days from a mid-week first", {{"DiaVencimento", 5}, {"DiasUteis", "1"}},
                     dozeMeses(QDate(2026, 7, 1), 0), QDate(2026, 8, 1), QDate(2027, 5, 31)});
    casos.push_back({"working days from a Saturday first", {{"DiaVencimento", 22}, {"DiasUteis", "1"}},
                     dozeMeses(QDate(2026, 8, 1), 0), QDate(2026, 9, 1), QDate(2027, 6, 30)});
    for (int fechamento : {1, 20, 31})
        casos.push_back({"closing day on a fixed run day", {{"DiaFechamento", fechamento}}, dozeMeses(jan, 25),
                         QDate(2026, 2, 1), QDate(2026, 10, 31)});
    {
        auto mesmoDia = dozeMeses(jan, 25);
        mesmoDia[1].hoje = QDate(2026, 3, 25);  // February run late, on March's day
        casos.push_back({"two months run on one day", {{"DiaFechamento", 20}}, mesmoDia, QDate(2026, 2, 1),
                         QDate(2026, 10, 31)});
    }
    {
        auto pulado = dozeMeses(jan, 0);
        pulado.erase(pulado.begin() + 5);  // June never run
        casos.push_back({"a skipped month", {{"DiaVencimento", 10}}, pulado, QDate(2026, 2, 1), QDate(2026, 11, 30)});
    }
    {
        auto troca = dozeMeses(jan, 0);
        troca[6].novoDia = 25;
        troca[9].novoDia = 5;
        casos.push_back({"a due-day change mid-year", {{"DiaVencimento", 10}}, troca, QDate(2026, 2, 1),
                         QDate(2026, 11, 30)});
    }
    casos.push_back({"a quarterly contract billing its exams at its cycle",
                     {{"DiaVencimento", 10}, {"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}},
                     dozeMeses(jan, 0), QDate(2026, 1, 10), QDate(2026, 10, 10)});

    for (const Caso& k : casos) {
        construtores::Campos campos{{"CobrExInclui", "2"}};
        campos.insert(k.contrato);
        const int c = cria(campos);
        examesDiarios(c, k.de, k.ate);
        for (const Execucao& e : k.execucoes) {
            if (e.novoDia)
                sessao->Banco().exec("UPDATE CLIENTES SET DiaVencimento = ? WHERE CodCli = ?", {e.novoDia, c});
            mes(c, e.competencia.month(), e.competencia.year(), e.hoje);
        }
        EXPECT_EQ(cobrados(c), k.de.daysTo(k.ate) + 1) << k.nome << " " << k.contrato.value("DiaVencimento").toInt()
                                                        << " closing " << k.contrato.value("DiaFechamento").toInt();
    }
}

// Exams recorded on the day they are made, as at the clinic, and each month run once on the same day of the
// month: before its due date (the usual case: the slip goes out before it falls due), on it or after it.
// Every exam up to the last run's period is billed once; an exam made between a run and its due date goes to
// the next month.
TEST_F(CobrancaMeses, ExamsRecordedDayByDayAreBilledOnceWhateverTheRunDay) {
    struct Caso {
        const char* nome;
        int diaExecucao;  // the due day is 10
        QDate ultimoFim;  // end of December's period
    } casos[] = {
        {"run before the due date", 2, QDate(2026, 12, 1)},
        {"run on the due date", 10, QDate(2026, 12, 9)},
        {"run after the due date", 20, QDate(2026, 12, 10)},
    };
    for (const Caso& k : casos) {
        const int c = cria({{"CobrExInclui", "2"}});
        for (QDate d(2026, 1, 1); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
            if (d.day() == k.diaExecucao)
                mes(c, d.month(), d.year(), d);
            // Recorded after the day's run.
            criaExameAso(sessao->Banco(), c, kExame, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
        }
        EXPECT_EQ(linhas(QString("CTAREC WHERE CodCli = %1").arg(c)), 12) << k.nome;
        EXPECT_EQ(cobrados(c), QDate(2026, 1, 1).daysTo(k.ultimoFim) + 1) << k.nome;
        cadaExameUmaVez(c, kExame, QDate(2026, 1, 1), k.ultimoFim, k.nome);
    }
}

// A month's receivable deleted (to correct it) and the month run again bills the same exams, once, whatever
// was billed after it: the chain follows the titles that are stored, open or settled.
TEST_F(CobrancaMeses, AMonthDeletedAndRunAgainBillsItsExamsOnce) {
    struct Caso {
        const char* nome;
        int diaExecucao;     // of each first run; 0: the next month's 1st
        bool abrilAntes;     // April accepted before March is deleted
        bool marcoQuitado;   // March settled, April deleted and run again
    } casos[] = {
        {"March deleted and run again", 0, false, false},
        {"April accepted before March is deleted", 0, true, false},
        {"each month first run before its due date", 2, true, false},
        {"March settled, April deleted and run again", 0, true, true},
    };
    for (const Caso& k : casos) {
        const int c = cria({{"CobrExInclui", "2"}});
        examesDiarios(c, QDate(2026, 1, 1), QDate(2026, 4, 30));
        const auto primeira = [&](int m) {
            mes(c, m, 2026, k.diaExecucao ? QDate(2026, m, k.diaExecucao) : QDate(2026, m + 1, 1));
        };
        for (int m : {1, 2, 3})
            primeira(m);
        if (k.abrilAntes)
            primeira(4);
        int refeito = 202603;
        if (k.marcoQuitado) {
            const int marco = valor(QString("CodDoctoInt FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = 202603").arg(c))
                                  .toInt();
            finance::TransfereTitulo(sessao->DBConecDBVesk2, finance::Transferencia::ReceberParaMovimento, marco, 1,
                                     {QDate(2026, 4, 2), db::Currency(100)});
            refeito = 202604;
        }
        const int antes = cobrados(c);
        excluiReceber(c, refeito);
        mes(c, refeito % 100, 2026, QDate(2026, 5, 5));
        EXPECT_EQ(linhas(QString("CTAREC WHERE CodCli = %1 AND AnoMesCobranca = %2").arg(c).arg(refeito)), 1) << k.nome;
        EXPECT_EQ(cobrados(c), antes) << k.nome << ": the same exams again";
        const QDate ultimoFim = valor(QString("max(DtaFimPeriodo) FROM CTAREC WHERE CodCli = %1").arg(c)).toDate();
        cadaExameUmaVez(c, kExame, QDate(2026, 1, 1), ultimoFim, k.nome);
    }
}

// A quarterly contract's cycle billed in April, its receivable deleted and April run again: the contract and
// the cycle's exams are billed again, once, and May stays off-cycle.
TEST_F(CobrancaMeses, ACycleDeletedAndRunAgainIsBilledAgain) {
    const int c = cria({{"CobrExInclui", "2"}, {"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}});
    examesDiarios(c, QDate(2026, 1, 10), QDate(2026, 4, 30));
    for (int m : {2, 3, 4})
        mes(c, m, 2026, QDate(2026, m + 1, 1));
    const QString contrato = QString("CtaRecMv WHERE CodCli = %1 AND CodExame = -10").arg(c);
    ASSERT_EQ(linhas(contrato), 1) << "April is the cycle";
    const int antes = cobrados(c);
    ASSERT_EQ(antes, QDate(2026, 1, 10).daysTo(QDate(2026, 4, 10)) + 1);
    excluiReceber(c, 202604);
    mes(c, 4, 2026, QDate(2026, 5, 5));
    EXPECT_EQ(linhas(contrato), 1) << "the cycle billed again";
    EXPECT_EQ(cobrados(c), antes);
    EXPECT_EQ(valor(QString("k.DtaCicloCobranca FROM CtaCiclo k JOIN CTAREC t ON t.CodDoctoInt = k.CodDoctoInt "
                            "WHERE k.CodCli = %1 AND t.AnoMesCobranca = 202604").arg(c)).toDate(),
              QDate(2026, 4, 10));
    clock.setWorkingDate(QDate(2026, 6, 1));
    finance::OpcoesCobranca o;
    o.CodEmpresa = c;
    EXPECT_EQ(gera(5, 2026, o).documentos, 0) << "May is off-cycle";
}

// A quarterly branch billed in its monthly head office's documents keeps its own cycle with the title it fell
// due on: the head office's June deleted after the branch's July cycle and run again bills no cycle of the
// branch; its April, the branch's first cycle, deleted and run again bills that cycle again, once.
TEST_F(CobrancaMeses, ABranchsOwnCycleFollowsItsHeadOfficesTitles) {
    const int matriz = cria({{"TipoEmpresa", "1"}});
    const int filial = cria({{"TipoEmpresa", "3"}, {"CodMatriz", matriz}, {"TipoVencimento", "2"}, {"VlrCobrado", 50.0},
                             {"DtaIniContrato", QDate(2026, 1, 10)}, {"CobrExInclui", "2"}});
    examesDiarios(filial, QDate(2026, 1, 10), QDate(2026, 7, 31));
    for (int m = 2; m <= 7; ++m)
        mes(0, m, 2026, QDate(2026, m + 1, 1));
    const QString contrato = QString("CtaRecMv WHERE CodCli = %1 AND CodExame = -10").arg(filial);
    ASSERT_EQ(linhas(contrato), 2) << "April and July";
    const int antes = cobrados(filial);
    ASSERT_EQ(antes, QDate(2026, 1, 10).daysTo(QDate(2026, 7, 10)) + 1);
    struct Caso {
        const char* nome;
        int mes;
    } casos[] = {{"June, off the branch's cycle", 6}, {"April, the branch's cycle", 4}};
    for (const Caso& k : casos) {
        excluiReceber(matriz, 202600 + k.mes);
        mes(0, k.mes, 2026, QDate(2026, 8, 5));
        EXPECT_EQ(linhas(contrato), 2) << k.nome;
        EXPECT_EQ(cobrados(filial), antes) << k.nome;
    }
}

// With a closing day a month's contract value covers the period that closes on the billing month's closing date,
// whenever the month is run: February run on 25/03 bills the exams of the period closed on 20/03 and its own value
// (21/01 to 20/02); March run the same day has no exam day left, and bills its own value (21/02 to 20/03), once.
TEST_F(CobrancaMeses, AClosingPeriodAlreadyBilledBillsItsContractValueOnce) {
    const int c = cria({{"CobrExInclui", "2"}, {"DiaFechamento", 20}});
    examesDiarios(c, QDate(2026, 2, 21), QDate(2026, 3, 25));
    mes(c, 2, 2026, QDate(2026, 3, 25));
    mes(c, 3, 2026, QDate(2026, 3, 25));
    EXPECT_EQ(valor("VlrTotal FROM CTAREC WHERE AnoMesCobranca = 202603").toDouble(), 100.0)
        << "its value; its exams, 21/03 onwards, not closed yet";
    EXPECT_EQ(valor("VlrTotal FROM CTAREC WHERE AnoMesCobranca = 202602").toDouble(), 100.0 + 280.0);
    EXPECT_EQ(cobrados(c), 28) << "21/02 to 20/03, once";
    mes(c, 4, 2026, QDate(2026, 4, 25));
    EXPECT_EQ(valor("VlrTotal FROM CTAREC WHERE AnoMesCobranca = 202604").toDouble(), 100.0 + 50.0)
        << "the period closed on 20/04, with its contract value: 21/03 to 25/03 recorded";
    EXPECT_EQ(valor(QString("count(*) FROM CtaRecMv WHERE CodCli = %1 AND CodExame = -10").arg(c)).toInt(), 3)
        << "each month's value once";
}

// With a closing day a month run before its own closing date still bills its contract value (up to that date); the
// next month's run, after its closing, bills its own. Each value once a month, each exam once.
TEST_F(CobrancaMeses, AMonthRunBeforeItsClosingDateBillsItsContractValue) {
    const int c = cria({{"CobrExInclui", "2"}, {"DiaFechamento", 20}});
    examesDiarios(c, QDate(2026, 1, 21), QDate(2026, 4, 20));
    mes(c, 2, 2026, QDate(2026, 2, 21));
    mes(c, 3, 2026, QDate(2026, 3, 19));
    mes(c, 4, 2026, QDate(2026, 4, 21));
    const auto total = [&](int anoMes) {
        return valor(QString("VlrTotal FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = %2").arg(c).arg(anoMes))
            .toDouble();
    };
    EXPECT_EQ(total(202602), 100.0 + 310.0) << "21/01 to 20/02";
    EXPECT_EQ(total(202603), 100.0) << "its value; its exams not closed yet";
    EXPECT_EQ(total(202604), 100.0 + 590.0) << "21/02 to 20/04";
    EXPECT_EQ(valor(QString("count(*) FROM CtaRecMv WHERE CodCli = %1 AND CodExame = -10").arg(c)).toInt(), 3);
    EXPECT_EQ(cobrados(c), 90) << "21/01 to 20/04, once";
}

// A month given back whose run again finds nothing to bill (its contract made worth nothing since, its exams none):
// the run still writes its document, and its acceptance clears the month, which no later run names or bills.
TEST_F(CobrancaMeses, AMonthGivenBackThatBillsNothingIsClearedByItsAcceptance) {
    const int c = cria();
    mes(c, 1, 2026, QDate(2026, 2, 1));
    mes(c, 2, 2026, QDate(2026, 3, 1));
    excluiReceber(c, 202602);
    sessao->Banco().exec("UPDATE CLIENTES SET VlrCobrado = 0 WHERE CodCli = ?", {c});
    clock.setWorkingDate(QDate(2026, 3, 2));
    finance::OpcoesCobranca o;
    o.CodEmpresa = c;
    EXPECT_EQ(gera(2, 2026, o).documentos, 1) << "written though it bills nothing";
    EXPECT_EQ(totalDe(c), 0.0);
    aceita();
    EXPECT_EQ(linhas("CtaPeriodoDevolvido"), 0) << "billed again: nothing left to name";
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodCli = %1 AND AnoMesCobranca = 202602").arg(c)), 0) << "no receivable";
    EXPECT_EQ(valor(QString("DtaFimValor FROM CtaCadeia WHERE CodCli = %1").arg(c)).toDate(), QDate(2026, 2, 10))
        << "its days kept as billed";
}

TEST_F(CobrancaMeses, ABranchBilledAloneIsNotBilledAgainWithItsHeadOffice) {
    const int matriz = cria({{"TipoEmpresa", "1"}});
    const int filial = cria({{"TipoEmpresa", "3"}, {"CodMatriz", matriz}, {"CobrExInclui", "2"}, {"VlrCobrado", 50.0}});
    examesDiarios(filial, QDate(2026, 2, 1), QDate(2026, 11, 30));
    for (const Execucao& e : dozeMeses(QDate(2026, 1, 1), 0)) {
        if (e.competencia.month() == 5)
            mes(filial, 5, 2026, e.hoje);
        mes(0, e.competencia.month(), e.competencia.year(), e.hoje);
    }
    EXPECT_EQ(cobrados(filial), QDate(2026, 2, 1).daysTo(QDate(2026, 11, 30)) + 1);
    EXPECT_EQ(linhas("CtaRecMv WHERE CodCli = " + QString::number(filial) + " AND CodExame = -10"), 12)
        << "the branch's contract once a month, May's on its own document";
}

TEST_F(CobrancaMeses, AMonthIsNotBilledAgainAfterItsDocumentWasEdited) {
    const int c = cria();
    struct Caso {
        const char* campo;
        QVariant valor;
    } casos[] = {{"DtaVencimento", QDate(2026, 3, 20)}, {"CodDocto", 9876}};
    int mesCaso = 3;
    for (const Caso& k : casos) {
        gera(mesCaso, 2026);
        ASSERT_TRUE(tabelas->TbCobr.Locate("CodCli", {c}));
        tabelas->TbCobr.Edit();
        tabelas->TbCobr[k.campo].SetValue(k.valor);
        tabelas->TbCobr.Post();
        aceita();
        const int antes = linhas("CTAREC");
        EXPECT_EQ(gera(mesCaso, 2026).documentos, 0) << k.campo << " edited: the month is billed already";
        EXPECT_EQ(linhas("CTAREC"), antes);
        ++mesCaso;
    }
}

TEST_F(CobrancaMeses, InstalmentsCloseOnlyWhenTheirLineIsAccepted) {
    const auto contrato = [&](const construtores::Campos& extra) {
        construtores::Campos campos{{"PPRA", "0"}, {"CobrPPRA", "2"}};
        campos.insert(extra);
        const int c = cria(campos);
        for (int m : {2, 3, 4})
            insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, m, 10)}, {"VlrDocto", 30.0}, {"Status", "0"}});
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 13}, {"Qtde", 1}, {"VlrUnitario", 5.0},
                          {"Calcula", "0"}, {"TipoCobrAd", "2"}});
        return c;
    };
    const auto abertas = [&](int c) {
        return linhas(QString("CliPPRAP WHERE CodCli = %1 AND Status = '0'").arg(c));
    };
    // Off-cycle: no PPRA line, nothing closed.
    const int fora = contrato({{"TipoVencimento", "2"}, {"NMensalAdCobr", "1"}, {"DtaIniContrato", QDate(2026, 2, 10)}});
    // Its PPRA line deleted on the review page.
    const int apagada = contrato({});
    // Its due date moved past April's instalment.
    const int adiada = contrato({});
    gera(3, 2026);
    for (const Linha& l : itens()) {
        if (l.ppra == "1") {
            EXPECT_EQ(l.exame, -20) << "only the PPRA line carries the instalments";
        }
    }
    ASSERT_EQ(totalDe(adiada), 165.0) << "the contract, February and March, and the monthly charge";
    db::Table& it = tabelas->TbItCobr;
    for (it.First(); !it.Eof();) {
        if (it["CodCli"].AsInteger() == apagada && it["CodExame"].AsInteger() == -20)
            it.Delete();
        else
            it.Next();
    }
    ASSERT_TRUE(tabelas->TbCobr.Locate("CodCli", {adiada}));
    tabelas->TbCobr.Edit();
    tabelas->TbCobr["DtaVencimento"].SetAsDate(QDate(2026, 4, 30));
    tabelas->TbCobr.Post();
    aceita();
    EXPECT_EQ(abertas(fora), 3) << "off-cycle";
    EXPECT_EQ(abertas(apagada), 3) << "line deleted";
    EXPECT_EQ(abertas(adiada), 1) << "February and March billed; April's instalment was not on the line";
}

}  // namespace

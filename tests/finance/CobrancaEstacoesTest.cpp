// Two workstations billing the same month: each generates before either accepts. The first acceptance bills
// the month; the second, whether it comes after the first one's commit or while the first is still writing,
// bills nothing and writes nothing. And workstations starting on a folder an earlier version billed: each
// company's chain record written once, by the first to start, whichever starts together with it; a start beside a
// reading waits for it, naming its workstation, and reads the folder itself when that one dies; a reading that meets
// a full disk keeps nothing, and one kept is never read again.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>
#include <string>

#include "CobrancaFixture.h"
#include "ComDiscoCheio.h"
#include "EstacoesIniciando.h"

#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "finance/regras/RegistroCadeia.h"
#include "platform/ui/Abort.h"

namespace {

using namespace construtores;
using common::u;

class CobrancaEstacoes : public CobrancaFixture {
protected:
    // A second workstation on the same data folder: a session of its own, the same user.
    void SetUp() override {
        CobrancaFixture::SetUp();
        c = cria({{"Nome", "PADARIA ALFA"}});
        d = cria({{"Nome", "OFICINA BETA"}});
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 11}, {"Qtde", 1}, {"VlrUnitario", 5.0},
                          {"Calcula", "0"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3}, {"QtdeFatura", 0}});
        outra = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        outra->TbUsuarioConect.Open();
        ASSERT_TRUE(outra->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")}));
        tabelasOutra = std::make_unique<finance::TabelasCobranca>(*outra);
    }
    void TearDown() override {
        tabelasOutra.reset();
        if (outra && !::testing::Test::HasFatalFailure()) {
            EXPECT_TRUE(SessaoLimpa(*outra));
        }
        outra.reset();
        CobrancaFixture::TearDown();
    }
    // March generated on the other workstation.
    void geraOutra() {
        finance::OpcoesCobranca o;
        o.CodCtaInt = 1;
        o.Mes = 3;
        o.Ano = 2026;
        tabelasOutra->Cria();
        tabelasOutra->Abre();
        finance::GeracaoCobranca g(*outra, outra->DBConecDBVesk2, o);
        ASSERT_EQ(g.Seleciona(), 2);
        ASSERT_EQ(g.Gera(tabelasOutra->TbCobr, tabelasOutra->TbItCobr).documentos, 2);
    }
    void aceitaOutra() {
        finance::AceitaCobranca(*outra, tabelasOutra->TbCobr, tabelasOutra->TbItCobr, tabelasOutra->TbCobrObs, {3, 2026, 1});
    }
    // Nothing of the other workstation's acceptance is written: the receivables, the charge and its documents
    // are the first acceptance's alone.
    void nadaDaOutra(const char* quando) {
        EXPECT_EQ(linhas("CTAREC"), 2) << quando;
        EXPECT_EQ(linhas("CtaRecMv"), 3) << quando;
        EXPECT_EQ(valor("QtdeFatura FROM CobrAd").toInt(), 1) << quando << ": the charge counted once";
        db::Table& docs = tabelasOutra->TbCobr;
        for (docs.First(); !docs.Eof(); docs.Next())
            EXPECT_TRUE(docs["CodDoctoIntF"].IsNull()) << quando;
        EXPECT_FALSE(outra->DBConecDBVesk2.InTransaction()) << quando;
    }

    int c = 0, d = 0;
    std::unique_ptr<common::Sessao> outra;
    std::unique_ptr<finance::TabelasCobranca> tabelasOutra;
};

TEST_F(CobrancaEstacoes, TheSecondAcceptanceOfAMonthIsRefusedWhole) {
    gera();
    geraOutra();
    aceita();
    ASSERT_EQ(linhas("CTAREC"), 2);
    messages.expectInfo(u("SUPER, operação abortada. A empresa PADARIA ALFA já foi cobrada neste mês."));
    EXPECT_THROW(aceitaOutra(), ui::Abort);
    nadaDaOutra("after the first one's commit");
}

// The first workstation's acceptance is still open (here inside a unit the test holds, as an owner form
// would) when the second accepts: the second meets the company the first holds and writes nothing; once the
// first is committed the second finds the month billed.
TEST_F(CobrancaEstacoes, AnAcceptanceWhileAnotherIsWritingMeetsItsCompanyAndThenItsMonth) {
    gera();
    geraOutra();
    db::Connection& conexao = sessao->DBConecDBVesk2;
    conexao.StartTransaction();
    sessao->AbreUnidade(conexao);
    aceita();
    ASSERT_TRUE(conexao.InTransaction()) << "the first acceptance is its owner's to commit";
    // The company's billing record, held by the first acceptance's unit, names the company and the days it bills.
    messages.expectInfo(u("SUPER, operação abortada. A empresa PADARIA ALFA já foi cobrada de 11/02/2026 a 09/03/2026: "
                          "gere a cobrança de novo."));
    EXPECT_THROW(aceitaOutra(), ui::Abort);
    nadaDaOutra("while the first one writes");
    conexao.Commit();
    sessao->FechaUnidade(conexao);
    messages.expectInfo(u("SUPER, operação abortada. A empresa PADARIA ALFA já foi cobrada neste mês."));
    EXPECT_THROW(aceitaOutra(), ui::Abort);
    nadaDaOutra("after the first one's commit");
}

// A company billed for the month on one workstation (here alone, by code) is found by the other's acceptance
// of every company, which bills neither.
TEST_F(CobrancaEstacoes, ACompanyBilledAloneElsewhereRefusesTheWholeRun) {
    finance::OpcoesCobranca o;
    o.CodEmpresa = d;
    gera(3, 2026, o);
    geraOutra();
    aceita();
    ASSERT_EQ(linhas("CTAREC"), 1);
    messages.expectInfo(u("SUPER, operação abortada. A empresa OFICINA BETA já foi cobrada neste mês."));
    EXPECT_THROW(aceitaOutra(), ui::Abort);
    EXPECT_EQ(linhas("CTAREC"), 1);
    EXPECT_EQ(valor("QtdeFatura FROM CobrAd").toInt(), 0);
}

// A folder an earlier version billed, as this program first opens it: companies with titles and registry extras,
// none with the chain's record (CtaCadeia) this program keeps of where each company's steps have reached.
class CadeiaAoAbrir : public EstacoesIniciando {
protected:
    // Each company's record, "code:period|value|occupational|complementary|employees|cycle|mark" ("-" for none), by
    // company.
    QStringList registros() {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco()
                 .select("SELECT CodCli, DtaFimCobranca, DtaFimValor, DtaFimExOcup, DtaFimExComp, DtaFimFunc, DtaUltCiclo, "
                         "DtaUltTitulo FROM CtaCadeia ORDER BY CodCli")
                 .rows) {
            QStringList datas;
            for (int i = 1; i < l.size(); ++i)
                datas << data(l[i]);
            r << QString("%1:%2").arg(l[0].toInt()).arg(datas.join('|'));
        }
        return r;
    }
    static QString data(const QVariant& v) { return v.isNull() ? "-" : v.toDate().toString("dd/MM/yyyy"); }

    // `n` companies an earlier version billed, half of them with a title, each with the end its registry extras kept.
    void pastaAnterior(int n) {
        for (int i = 0; i < n; ++i) {
            const int e = cria({{"Nome", QString("EMPRESA %1").arg(i)}});
            if (i % 2 == 0)
                criaTituloCobrado(sessao->Banco(), e, 202603, QDate(2026, 3, 10), QDate(2026, 2, 11), QDate(2026, 3, 10));
            insere("CliAdReg", {{"CodCli", e}, {"DtaFimCobranca", QDate(2026, 3, 10)}});
        }
        insere("CtaPassoAnterior", {{"Pendente", "1"}});
    }
    // Each company's one record with the values the rule gives, and the folder's mark gone.
    void lidaUmaVez(int n) {
        EXPECT_EQ(linhas("CtaCadeia"), n);
        EXPECT_EQ(linhas("CtaCadeia WHERE DtaFimExComp = '2026-03-10'"), n) << "those with a title with no exam line too";
        EXPECT_EQ(linhas("CtaCadeia WHERE DtaFimCobranca = '2026-03-10' AND DtaFimValor = '2026-03-10'"), n);
        EXPECT_EQ(valor("count(*) FROM (SELECT CodCli FROM CtaCadeia GROUP BY CodCli HAVING count(*) > 1) x").toInt(), 0);
        EXPECT_EQ(linhas("CtaPassoAnterior"), 0);
    }
    // A workstation starting in a process of its own (cadeia_worker), its session named `estacao`, each step of its
    // start a line of its log; `pausa`: its reading holds once it has read that many companies, until `continua`.
    std::unique_ptr<QProcess> iniciaEstacao(const QString& estacao, const QString& log, int pausa = -1,
                                            const QString& continua = {}) {
        const QString largada = temp.root() + "/largada";
        QFile(largada).open(QIODevice::WriteOnly);
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{folders.dataFolder, largada, estacao, log};
        if (pausa >= 0)
            args << QString::number(pausa) << continua;
        p->start(QStringLiteral(CADEIA_WORKER), args);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    static QStringList linhasDe(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList{};
    }
    static bool aparece(const QString& arquivo, const QString& linha) {
        QElapsedTimer t;
        t.start();
        while (!linhasDe(arquivo).contains(linha) && t.elapsed() < 60000)
            QThread::msleep(20);
        return linhasDe(arquivo).contains(linha);
    }
};

// The record follows what the company's titles billed (with a period, or an earlier version's without: up to its due
// date) and its cycles; a company with none keeps the end its registry extras kept (the one its record kept, when it
// had one); a last billing date a title's cycle has is the mark of an acceptance's; one only typed in writes no record.
// A second start writes nothing.
TEST_F(CadeiaAoAbrir, EachCompanyAnEarlierVersionBilledGetsItsRecordWhenAWorkstationStarts) {
    const int comTitulo = cria({{"Nome", "A COM TITULO"}});
    criaTituloCobrado(sessao->Banco(), comTitulo, 202603, QDate(2026, 3, 10), QDate(2026, 2, 11), QDate(2026, 3, 10));
    insere("CliAdReg", {{"CodCli", comTitulo}, {"DtaFimCobranca", QDate(2026, 3, 10)}});
    const int semPeriodo = cria({{"Nome", "B SEM PERIODO"}});
    criaTituloCobrado(sessao->Banco(), semPeriodo, 202602, QDate(2026, 2, 10), QDate(), QDate());
    insere("CliAdReg", {{"CodCli", semPeriodo}, {"DtaFimCobranca", QDate(2026, 2, 10)}});
    const int semTitulo = cria({{"Nome", "C SEM TITULO"}});
    insere("CliAdReg", {{"CodCli", semTitulo}, {"DtaFimCobranca", QDate(2026, 3, 10)}});
    const int ciclo = cria({{"Nome", "D TRIMESTRAL"}, {"TipoVencimento", "2"}});
    const int doc = criaTituloCobrado(sessao->Banco(), ciclo, 202603, QDate(2026, 3, 10), QDate(2026, 2, 11),
                                      QDate(2026, 3, 10));
    insere("CtaCiclo", {{"CodDoctoInt", doc}, {"CodCli", ciclo}, {"DtaCicloCobranca", QDate(2026, 3, 10)}});
    insere("CliAdReg", {{"CodCli", ciclo}, {"DtaFimCobranca", QDate(2026, 3, 10)}, {"DtaUltCobranca", QDate(2026, 3, 10)},
                        {"DtaFimCiclo", QDate(2026, 3, 10)}});
    const int digitada = cria({{"Nome", "E DIGITADA"}, {"TipoVencimento", "2"}});
    insere("CliAdReg", {{"CodCli", digitada}, {"DtaFimCobranca", QDate(2026, 1, 10)}, {"DtaUltCobranca", QDate(2026, 1, 10)},
                        {"DtaFimCiclo", QDate(2026, 1, 10)}});
    const int jaTem = cria({{"Nome", "F JA TEM"}});
    insere("CliAdReg", {{"CodCli", jaTem}, {"DtaFimCobranca", QDate(2026, 3, 10)}});
    insere("CtaCadeia", {{"CodCli", jaTem}, {"DtaFimCobranca", QDate(2026, 2, 10)}});
    const int soDigitada = cria({{"Nome", "G SO DIGITADA"}, {"TipoVencimento", "2"}});
    insere("CliAdReg", {{"CodCli", soDigitada}, {"DtaUltCobranca", QDate(2026, 2, 10)}});

    insere("CtaPassoAnterior", {{"Pendente", "1"}});
    iniciaOutra();
    const QStringList esperados{QString("%1:10/03/2026|10/03/2026|10/03/2026|10/03/2026|10/03/2026|-|-").arg(comTitulo),
                                QString("%1:10/02/2026|10/02/2026|10/02/2026|10/02/2026|10/02/2026|-|-").arg(semPeriodo),
                                QString("%1:10/03/2026|10/03/2026|10/03/2026|10/03/2026|10/03/2026|-|-").arg(semTitulo),
                                QString("%1:10/03/2026|10/03/2026|10/03/2026|10/03/2026|10/03/2026|10/03/2026|10/03/2026").arg(ciclo),
                                QString("%1:10/01/2026|10/01/2026|10/01/2026|10/01/2026|10/01/2026|-|-").arg(digitada),
                                QString("%1:10/02/2026|10/02/2026|10/02/2026|10/02/2026|10/02/2026|-|-").arg(jaTem)};
    EXPECT_EQ(registros(), esperados);
    iniciaOutra();
    EXPECT_EQ(registros(), esperados) << "a second start writes nothing";
}

// Four workstations starting together on a folder with 300 companies an earlier version billed: each start
// ends well, and each company has its one record with the values the rule gives, once the last has started.
TEST_F(CadeiaAoAbrir, WorkstationsStartingTogetherWriteEachRecordOnce) {
    constexpr int kEmpresas = 300;
    pastaAnterior(kEmpresas);
    ASSERT_NO_FATAL_FAILURE(iniciamJuntas());
    iniciaOutra();
    lidaUmaVez(kEmpresas);
}

// A workstation ended outright between its reading's commit and the removal of the folder's mark left the mark turned
// to read: the next start removes it and reads nothing again (a company's record written since stays as it is).
TEST_F(CadeiaAoAbrir, AReadingKeptWhoseMarkOutlivedItIsNotReadAgain) {
    pastaAnterior(10);
    iniciaOutra();
    lidaUmaVez(10);
    sessao->Banco().exec("UPDATE CtaCadeia SET DtaFimValor = '2026-04-10'");
    insere("CtaPassoAnterior", {{"Pendente", "0"}});
    iniciaOutra();
    EXPECT_EQ(linhas("CtaPassoAnterior"), 0);
    EXPECT_EQ(linhas("CtaCadeia WHERE DtaFimValor = '2026-04-10'"), 10) << "not read again";
}

// A start whose reading meets a full disk midway (half its 300 companies' records written) is refused in the disk's words; nothing of
// its reading is kept, the mark is back as it was and nothing is held. Once there is room the next start reads the
// folder, once.
struct CasoLeituraCheia {
    const char* nome;
    teste::DiscoCheio::Modo modo;
};

class LeituraDiscoCheio : public teste::ComDiscoCheio<CadeiaAoAbrir, CasoLeituraCheia> {};

TEST_P(LeituraDiscoCheio, AReadingThatMeetsAFullDiskKeepsNothingAndTheNextStartReadsTheFolder) {
    constexpr int kEmpresas = 300;
    pastaAnterior(kEmpresas);
    disco->PreparaServidor(*outra, {"CtaCadeia", "CtaPeriodo", "CtaPeriodoDevolvido", "CtaPassoAnterior",
                                    "CtaDevolucaoAnterior"});
    finance::LeituraNaAbertura leitura;
    bool cheio = false;
    leitura.progresso = [&](int feitas, int total) {
        // Its titles read and written twice over, then its companies one by one: three quarters is half of them.
        if (!cheio && feitas >= total * 3 / 4) {
            cheio = true;
            disco->Enche();
        }
    };
    try {
        finance::LeCobrancasAnteriores(sessao->DBConecDBVesk, leitura);
        ADD_FAILURE() << "read on a full disk";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(disco->Recusa(e.message())) << e.message().toStdString();
    }
    disco->Libera();
    sessao->Banco().undoOwed();
    EXPECT_EQ(le("CtaCadeia"), 0);
    EXPECT_EQ(le("CtaPassoAnterior WHERE Pendente = '1'"), 1);
    nadaPreso("UPDATE CtaPassoAnterior SET Pendente = Pendente");
    iniciaOutra();
    lidaUmaVez(kEmpresas);
}

INSTANTIATE_TEST_SUITE_P(
    Disco, LeituraDiscoCheio,
    ::testing::Values(CasoLeituraCheia{"FileLimit", teste::DiscoCheio::Modo::Limite},
                      CasoLeituraCheia{"SmallDisk", teste::DiscoCheio::Modo::Pequeno}),
    [](const ::testing::TestParamInfo<CasoLeituraCheia>& info) { return std::string(info.param.nome); });

// ANA's start reads a folder of 300 companies an earlier version billed and holds inside its reading, its titles read; BIA's
// start, beside it, waits for it, naming ANA's workstation, for as long as ANA's runs (her start does not end, so she
// bills nothing). Then ANA's start is ended outright there, and BIA's reads the folder itself; or it goes on, and BIA's
// finds the folder read and reads nothing. Either way each company has its one record, the mark gone.
struct CasoLeituraAoLado {
    const char* nome;
    bool anaMorre;
    QStringList biaRelata;
};

class LeituraAoLado : public CadeiaAoAbrir, public ::testing::WithParamInterface<CasoLeituraAoLado> {};

TEST_P(LeituraAoLado, AStartBesideAReadingWaitsForItNamingItAndReadsTheFolderItselfWhenItDies) {
    const CasoLeituraAoLado& k = GetParam();
    constexpr int kEmpresas = 300;
    pastaAnterior(kEmpresas);
    const QString logAna = temp.root() + "/ana.log", logBia = temp.root() + "/bia.log";
    const QString continua = temp.root() + "/continua";
    auto ana = iniciaEstacao("ESTACAO ANA", logAna, 100, continua);
    ASSERT_TRUE(aparece(logAna, "paused"));
    auto bia = iniciaEstacao("ESTACAO BIA", logBia);
    ASSERT_TRUE(aparece(logBia, "waiting for: ESTACAO ANA"));
    QThread::msleep(500);
    EXPECT_EQ(bia->state(), QProcess::Running) << "BIA's start waits while ANA's runs";
    EXPECT_EQ(linhasDe(logBia), QStringList{"waiting for: ESTACAO ANA"});
    EXPECT_EQ(linhas("CtaPassoAnterior"), 1) << "the mark, held by ANA's reading";

    if (k.anaMorre) {
        ana->kill();
        ASSERT_TRUE(ana->waitForFinished(10000));
        EXPECT_EQ(ana->exitStatus(), QProcess::CrashExit);
    } else {
        QFile(continua).open(QIODevice::WriteOnly);
        ASSERT_TRUE(ana->waitForFinished(120000));
        EXPECT_EQ(ana->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ana->exitCode(), 0);
        EXPECT_EQ(linhasDe(logAna), (QStringList{"reading", "paused", "read"}));
    }
    ASSERT_TRUE(bia->waitForFinished(120000));
    EXPECT_EQ(bia->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bia->exitCode(), 0);
    EXPECT_EQ(linhasDe(logBia), k.biaRelata);
    iniciaOutra();
    lidaUmaVez(kEmpresas);
}

INSTANTIATE_TEST_SUITE_P(
    CadeiaAoAbrir, LeituraAoLado,
    ::testing::Values(CasoLeituraAoLado{"ended_outright", true, {"waiting for: ESTACAO ANA", "reading", "read"}},
                      CasoLeituraAoLado{"goes_on", false, {"waiting for: ESTACAO ANA"}}),
    [](const ::testing::TestParamInfo<CasoLeituraAoLado>& i) { return std::string(i.param.nome); });

}  // namespace

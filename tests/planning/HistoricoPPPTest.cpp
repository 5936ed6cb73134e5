#include "../common/PrincFixture.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/CoberturaExames.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Form.h"

namespace {

const QDate Fim(2026, 3, 1);

class HistoricoPPP : public PrincFixture {
protected:
    QList<QVariantList> linhas(const QString& sql) { return sessao->Banco().select(sql).rows; }

    // Sublocations as the callers select them: employee, start, counts for the PPP.
    void sublocacoes(const QList<std::tuple<int, QDate, const char*>>& lista) {
        sessao->Banco().createTable(
            db::TableDef("sub_teste").integer("CodFunc").date("DtaInicioSub").text("PPP", 1).key({"CodFunc"}));
        for (const auto& [func, inicio, ppp] : lista)
            insere("sub_teste", {{"CodFunc", func}, {"DtaInicioSub", inicio}, {"PPP", ppp}});
    }
    void agente(int cod, const QDate& inicio, const QVariant& epc = {}) {
        QVariantMap campos{{"CodCli", 1},      {"CodPosto", 0},         {"CodSetor", 2},         {"CodFuncao", 3},
                           {"CodRisco", 4},    {"CodAgRisco", cod},     {"Intensidade1", 85.5},  {"TipoMedicao", "1"},
                           {"TipoExposicao", "2"}, {"Nocivo", "0"},     {"EficazEPC", "0"}};
        if (inicio.isValid())
            campos.insert("DtaInicio", inicio);
        if (epc.isValid())
            campos.insert("CodEPC", epc);
        insere("AGRISCOP", campos);
    }
    void epi(int agente, int codEPI) {
        insere("EPIAG", {{"CodCli", 1}, {"CodPosto", 0}, {"CodSetor", 2}, {"CodFuncao", 3}, {"CodRisco", 4},
                         {"CodAgRisco", agente}, {"CodEPI", codEPI}, {"EficazEPI", "0"}});
    }
    // What the workplace close prepares on the main window before the call.
    void prepara() {
        db::Query& sub = sessao->Planejamento().QryPlanejAux;
        sub.Close();
        sub.SQL = QStringList{QStringLiteral("SELECT * FROM sub_teste ORDER BY CodFunc")};
        sub.Open();
        db::Query& ag = sessao->Planejamento().QryAgRiscoPAux;
        ag.Close();
        ag.SQL = QStringList{QStringLiteral("SELECT * FROM AGRISCOP WHERE CodCli = 1 ORDER BY CodAgRisco")};
        ag.Open();
    }
    void gera(const QDate& fim, const QString& modo = QStringLiteral("1")) {
        prepara();
        planning::GeraHistoricoPPP(*sessao, sessao->DBConecDBVesk2, modo, fim);
    }
};

TEST_F(HistoricoPPP, WritesEachCountedExposureOnceFromItsLaterStart) {
    sublocacoes({{100, QDate(2026, 1, 10), "0"},
                 {101, Fim, "0"},                  // starts on the end date: nothing
                 {102, QDate(2026, 1, 1), "1"}});  // outside the PPP: nothing
    agente(1, QDate(2025, 6, 1));       // planned before the sublocation: starts with it
    agente(2, QDate(2026, 2, 1), 4);    // planned later: keeps its date; has an EPC
    agente(3, QDate(2026, 3, 5));       // starts after the end: nothing
    agente(4, QDate());                 // no start: the sublocation's
    epi(1, 7);
    epi(1, 8);
    gera(Fim);

    const auto historico = linhas(QStringLiteral(
        "SELECT CodFunc, CodAgRisco, DtaInicio, DtaInicioAg, DtaFinal, EficazEPC, TipoOrigem, Intensidade1 "
        "FROM HFUNSTFC ORDER BY CodFunc, CodAgRisco"));
    const QList<QVariantList> esperado{
        {100, 1, "2026-01-10", "2026-01-10", "2026-03-01", "1", "0", 85.5},
        {100, 2, "2026-01-10", "2026-02-01", "2026-03-01", "0", "0", 85.5},
        {100, 4, "2026-01-10", "2026-01-10", "2026-03-01", "1", "0", 85.5},
    };
    ASSERT_EQ(historico.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        for (qsizetype c = 0; c < esperado[i].size(); ++c)
            EXPECT_EQ(historico[i][c].toString(), esperado[i][c].toString()) << "row " << i << " column " << c;
    EXPECT_EQ(linhas(QStringLiteral("SELECT CodEPI FROM HEPIAG WHERE CodAgRisco = 1 AND DtaFinal = '2026-03-01' "
                                    "ORDER BY CodEPI")),
              (QList<QVariantList>{{7}, {8}}));
}

// A second write to a later end: the first row stays as it is, equipment and all; the days after it are a row of
// their own with the equipment planned then.
TEST_F(HistoricoPPP, ExistingRowsNeverChangeAndALaterEndWritesOnlyTheDaysAfterThem) {
    sublocacoes({{100, QDate(2026, 1, 10), "0"}});
    agente(1, QDate(2025, 6, 1));
    agente(3, QDate(2026, 3, 5));
    epi(1, 7);
    gera(Fim);
    epi(1, 9);  // equipment planned afterwards
    gera(QDate(2026, 4, 1));

    EXPECT_EQ(linhas(QStringLiteral("SELECT CodAgRisco, DtaInicioAg, DtaFinal FROM HFUNSTFC ORDER BY CodAgRisco, "
                                    "DtaInicioAg")),
              (QList<QVariantList>{{1, "2026-01-10", "2026-03-01"}, {1, "2026-03-02", "2026-04-01"},
                                   {3, "2026-03-05", "2026-04-01"}}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CodEPI, DtaInicioAg, DtaFinal FROM HEPIAG ORDER BY DtaInicioAg, CodEPI")),
              (QList<QVariantList>{{7, "2026-01-10", "2026-03-01"}, {7, "2026-03-02", "2026-04-01"},
                                   {9, "2026-03-02", "2026-04-01"}}));
    // The same end again adds nothing.
    gera(QDate(2026, 4, 1));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM HFUNSTFC")).value(0).value(0).toInt(), 3);
}

// An agent planned again from an older survey, around rows already there for part of the period (a removal's with
// its history, an engineer's typed with other values): only the days no row states are written, one row per stretch
// with the planned values and equipment; the rows there keep theirs. A stretch of one day alone is a row of that day.
TEST_F(HistoricoPPP, WritesOnlyTheDaysNoRowCovers) {
    agente(1, QDate(2025, 1, 1));
    epi(1, 7);
    const auto linha = [this](int func, const QDate& inicio, const QDate& fim, double intensidade, int codEPI) {
        const QVariantMap chave{{"CodCli", 1},   {"CodFunc", func},   {"CodPosto", 0},         {"CodSetor", 2},
                                {"CodFuncao", 3}, {"DtaInicio", QDate(2024, 1, 1)}, {"CodRisco", 4}, {"CodAgRisco", 1},
                                {"DtaInicioAg", inicio}};
        QVariantMap h = chave;
        h.insert("DtaFinal", fim);
        h.insert("Intensidade1", intensidade);
        h.insert("TipoOrigem", "1");
        insere("HFUNSTFC", h);
        QVariantMap e = chave;
        e.insert("DtaFinal", fim);
        e.insert("CodEPI", codEPI);
        e.insert("EficazEPI", "1");
        insere("HEPIAG", e);
    };
    linha(100, QDate(2025, 6, 1), QDate(2026, 12, 31), 80, 9);  // the removal's row, past the end
    linha(101, QDate(2025, 3, 1), QDate(2025, 5, 31), 92, 9);   // the engineer's, for part of the period
    linha(102, QDate(2025, 1, 2), QDate(2026, 2, 26), 92, 9);   // all but the first and the last day
    QList<planning::PeriodoExposicao> periodos;
    for (int f : {100, 101, 102, 103})
        periodos.append({f, QDate(2024, 1, 1)});
    db::Query ag(&sessao->DBConecDBVesk2);
    ag.SQL = QStringList{QStringLiteral("SELECT * FROM AGRISCOP WHERE CodAgRisco = 1")};
    ag.Open();
    const int novos = planning::GravaExposicoesPPP(*sessao, sessao->DBConecDBVesk2, periodos, QDate(2026, 2, 27), ag,
                                                   {{7, "0"}});
    EXPECT_EQ(novos, 6);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CodFunc, DtaInicioAg, DtaFinal, Intensidade1 FROM HFUNSTFC ORDER BY CodFunc, "
                                    "DtaInicioAg")),
              (QList<QVariantList>{{100, "2025-01-01", "2025-05-31", 85.5},
                                   {100, "2025-06-01", "2026-12-31", 80},
                                   {101, "2025-01-01", "2025-02-28", 85.5},
                                   {101, "2025-03-01", "2025-05-31", 92},
                                   {101, "2025-06-01", "2026-02-27", 85.5},
                                   {102, "2025-01-01", "2025-01-01", 85.5},
                                   {102, "2025-01-02", "2026-02-26", 92},
                                   {102, "2026-02-27", "2026-02-27", 85.5},
                                   {103, "2025-01-01", "2026-02-27", 85.5}}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CodFunc, DtaInicioAg, CodEPI, EficazEPI FROM HEPIAG ORDER BY CodFunc, "
                                    "DtaInicioAg")),
              (QList<QVariantList>{{100, "2025-01-01", 7, "0"},
                                   {100, "2025-06-01", 9, "1"},
                                   {101, "2025-01-01", 7, "0"},
                                   {101, "2025-03-01", 9, "1"},
                                   {101, "2025-06-01", 7, "0"},
                                   {102, "2025-01-01", 7, "0"},
                                   {102, "2025-01-02", 9, "1"},
                                   {102, "2026-02-27", 7, "0"},
                                   {103, "2025-01-01", 7, "0"}}));
}

TEST_F(HistoricoPPP, WritesInsideTheCallersTransactionWithoutCommitting) {
    sublocacoes({{100, QDate(2026, 1, 10), "0"}});
    agente(1, QDate(2025, 6, 1));
    epi(1, 7);
    sessao->DBConecDBVesk2.StartTransaction();
    gera(Fim);
    EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM HFUNSTFC")).value(0).value(0).toInt(), 1);
    sessao->DBConecDBVesk2.Rollback();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM HFUNSTFC")).value(0).value(0).toInt(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM HEPIAG")).value(0).value(0).toInt(), 0);
}

TEST_F(HistoricoPPP, OtherModesWriteNothingAndTheWizardKeepsItsSublocations) {
    sublocacoes({{100, QDate(2026, 1, 10), "0"}});
    agente(1, QDate(2025, 6, 1));
    gera(Fim, QStringLiteral("0"));
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM HFUNSTFC")).isEmpty());
    EXPECT_FALSE(sessao->Planejamento().QryPlanejAux.Active());
    EXPECT_FALSE(sessao->Planejamento().QryAgRiscoPAux.Active());

    ui::Form assistente(context, QStringLiteral("FrmPlanejPCMSO"));
    gera(Fim);
    EXPECT_TRUE(sessao->Planejamento().QryPlanejAux.Active());
    EXPECT_FALSE(sessao->Planejamento().QryAgRiscoPAux.Active());
}

// Many periods of one agent at once, more employees than one reading of the existing history takes: each period
// written once (an employee listed twice too), an employee's existing row kept as it is with its equipment, the days
// after it a row of their own.
TEST_F(HistoricoPPP, ManyPeriodsOfOneAgentAreWrittenOnceEach) {
    agente(1, QDate(2025, 6, 1));
    constexpr int Empregados = 1203;
    insere("HFUNSTFC", {{"CodCli", 1}, {"CodFunc", Empregados}, {"CodPosto", 0}, {"CodSetor", 2}, {"CodFuncao", 3},
                        {"DtaInicio", QDate(2026, 1, 10)}, {"CodRisco", 4}, {"CodAgRisco", 1},
                        {"DtaInicioAg", QDate(2026, 1, 10)}, {"DtaFinal", QDate(2026, 2, 15)}, {"TipoOrigem", "0"}});
    insere("HEPIAG", {{"CodCli", 1}, {"CodFunc", Empregados}, {"CodPosto", 0}, {"CodSetor", 2}, {"CodFuncao", 3},
                      {"DtaInicio", QDate(2026, 1, 10)}, {"CodRisco", 4}, {"CodAgRisco", 1},
                      {"DtaInicioAg", QDate(2026, 1, 10)}, {"DtaFinal", QDate(2026, 2, 15)}, {"CodEPI", 7}});
    QList<planning::PeriodoExposicao> periodos;
    for (int f = 1; f <= Empregados; ++f)
        periodos.append({f, QDate(2026, 1, 10)});
    periodos.append({2, QDate(2026, 1, 10)});
    periodos.append({3, Fim});  // starts on the end date: nothing

    db::Query ag(&sessao->DBConecDBVesk2);
    ag.SQL = QStringList{QStringLiteral("SELECT * FROM AGRISCOP WHERE CodAgRisco = 1")};
    ag.Open();
    sessao->DBConecDBVesk2.StartTransaction();
    const int novos = planning::GravaExposicoesPPP(*sessao, sessao->DBConecDBVesk2, periodos, Fim, ag,
                                                   {{7, "0"}, {8, "1"}});
    sessao->DBConecDBVesk2.Commit();

    EXPECT_EQ(novos, Empregados);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CodFunc) FROM HFUNSTFC")),
              (QList<QVariantList>{{Empregados + 1, Empregados}}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodFunc = %1 ORDER BY DtaInicioAg")
                         .arg(Empregados)),
              (QList<QVariantList>{{"2026-01-10", "2026-02-15"}, {"2026-02-16", "2026-03-01"}}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CodEPI, DtaFinal FROM HEPIAG WHERE CodFunc = %1 ORDER BY DtaFinal, CodEPI")
                         .arg(Empregados)),
              (QList<QVariantList>{{7, "2026-02-15"}, {7, "2026-03-01"}, {8, "2026-03-01"}}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM HEPIAG WHERE DtaFinal = '2026-03-01'")),
              (QList<QVariantList>{{2 * Empregados}}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CodEPI, EficazEPI FROM HEPIAG WHERE CodFunc = 2 ORDER BY CodEPI")),
              (QList<QVariantList>{{7, "0"}, {8, "1"}}));
}

TEST_F(HistoricoPPP, CoveredExamsFollowThePlanning) {
    const auto flags = [this](int exame) {
        return linhas(QStringLiteral("SELECT ExAd, ExDe, ExMF, ExPe, ExRT, ExAdCoberto, ExDeCoberto, ExMFCoberto, "
                                     "ExPeCoberto, ExRTCoberto, VlrExame FROM CliCobEx WHERE CodCli = 1 AND "
                                     "CodExame = %1").arg(exame));
    };
    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    planning::IncluiExameCobertura(*sessao, 1, 5, {S, N, N, N, N}, db::Currency::fromString("12,50"));
    planning::IncluiExameCobertura(*sessao, 1, 6, {N, N, N, S, N}, db::Currency(0));
    EXPECT_EQ(flags(5), (QList<QVariantList>{{"0", "1", "1", "1", "1", "0", "0", "0", "0", "0", 12.5}}));
    // Already there: the kinds asked now join it; covered columns and price stay; nothing is unmarked.
    sessao->Banco().exec(QStringLiteral("UPDATE CliCobEx SET ExDeCoberto = '1' WHERE CodCli = 1 AND CodExame = 5"));
    planning::IncluiExameCobertura(*sessao, 1, 5, {N, S, S, N, S}, db::Currency(99));
    planning::IncluiExameCobertura(*sessao, 1, 5, {N, N, N, S, N}, db::Currency(99));
    planning::IncluiExameCobertura(*sessao, 1, 0, {S, S, S, S, S}, db::Currency(1));  // the clinical exam
    EXPECT_EQ(flags(5), (QList<QVariantList>{{"0", "0", "0", "0", "0", "0", "1", "0", "0", "0", 12.5}}));
    EXPECT_EQ(flags(6).value(0).value(3), "0");  // the periodic flag comes from its own argument
    EXPECT_EQ(flags(6).value(0).value(0), "1");
    EXPECT_TRUE(flags(0).isEmpty());

    for (int funcao : {3, 4})
        insere("PEREXAMP", {{"CodCli", 1}, {"CodPosto", 0}, {"CodSetor", 2}, {"CodFuncao", funcao}, {"CodExame", 5}});
    sessao->Banco().exec(QStringLiteral("DELETE FROM PEREXAMP WHERE CodFuncao = 3"));
    planning::RemoveExameCobertura(*sessao, 1, 5);
    EXPECT_EQ(flags(5).size(), 1);  // function 4 still plans it
    sessao->Banco().exec(QStringLiteral("DELETE FROM PEREXAMP WHERE CodFuncao = 4"));
    planning::RemoveExameCobertura(*sessao, 1, 5);
    EXPECT_TRUE(flags(5).isEmpty());
    EXPECT_EQ(flags(6).size(), 1);
}

}  // namespace

// The PPRA/PCMSO cycle archive: which blocks a new row takes, the lookup modes as a table, a cycle archived
// twice refused with nothing written.
#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "planning/regras/HistoricoPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"

namespace {

// Company code used for every row in these tests; SetUp adds its CLIENTES row before anything is
// archived.
constexpr int kEmpresa = 41;
// Key orders passed as the index argument: the third field picks whether the PPRA date or the
// PCMSO date is the cycle's date.
const QString kPPRA = QStringLiteral("CodCli;CodPosto;DtaPPRA");
const QString kPCMSO = QStringLiteral("CodCli;CodPosto;DtaPCMSO");

class Historico : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome"}, {kEmpresa, "ACME"});
    }
    // Writes one archived PlanPPRA row for company 41 and workplace `posto`. A null QVariant
    // leaves that column null, which is how a row gets only a PPRA or only a PCMSO cycle.
    void arquiva(int posto, const QVariant& ppra, const QVariant& pcmso, const char* planej, const QVariant& valPPRA,
                 const QVariant& valPCMSO) {
        sessao->Banco().insertRow(
            "PlanPPRA", {"CodCli", "CodPosto", "DtaPPRA", "DtaPCMSO", "PlanejOcup", "DtaValPPRA", "DtaValPCMSO"},
            {kEmpresa, posto, ppra, pcmso, planej, valPPRA, valPCMSO});
    }
    // The company's companion row with the given cycle, as a dataset positioned on it.
    db::Table& origem(const QVariantMap& campos) {
        // CodCli leads the columns. The map's entries are appended in the map's own key order, and
        // the same loop fills names and values, so each name stays paired with its value.
        QStringList f{"CodCli"};
        QVariantList v{kEmpresa};
        for (auto it = campos.begin(); it != campos.end(); ++it) {
            f << it.key();
            v << it.value();
        }
        sessao->Banco().insertRow("CliAdAdm", f, v);
        // The table is held in a member so that the returned reference outlives this call. A later
        // call replaces it.
        adm = std::make_unique<db::Table>(&sessao->DBConecDBVesk2);
        adm->SetTableName("CliAdAdm");
        adm->Open();
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // reference. A failed locate is reported, and the test goes on with the table wherever it
        // stands.
        EXPECT_TRUE(adm->Locate("CodCli", {kEmpresa}));
        return *adm;
    }
    // The newest row by rowid, with columns 0 to 5 as listed. With no row, value(0) is an empty
    // list, so every column reads as null.
    QVariantList ultimaLinha() {
        return sessao->Banco()
            .select(
                "SELECT DtaPPRA, DtaVisPPRA, RespPPRA, PlanejOcup, DtaPCMSO, DtaValPCMSO FROM PlanPPRA WHERE CodCli = "
                "? "
                "ORDER BY rowid DESC LIMIT 1",
                {kEmpresa})
            .rows.value(0);
    }
    // Counts rows of every company, not only company 41.
    int linhas() { return sessao->Banco().select("SELECT count(*) FROM PlanPPRA").rows.first().first().toInt(); }
    std::unique_ptr<db::Table> adm;
};

// One lookup case: its name becomes the test's name, followed by the key order, the mode, the date
// and the expected string.
struct CasoBusca {
    const char* nome;
    const char* indices;
    const char* modo;
    QDate data;
    const char* esperado;
};

class Busca : public Historico, public ::testing::WithParamInterface<CasoBusca> {};

// Archive: a PPRA cycle of 2024 and one of 2025 (last by PPRA date), a PCMSO cycle of 2025 (last by PCMSO date),
// and a workplace's cycle that the company's lookups never see.
TEST_P(Busca, Modes) {
    const CasoBusca& c = GetParam();
    // The last PPRA row by PPRA date is the 2025 one, with validity 01/02/2026. The last PCMSO row
    // by PCMSO date is the June one, with validity 01/06/2026.
    arquiva(0, QDate(2024, 2, 1), QVariant(), "0", QDate(2025, 2, 1), QVariant());
    arquiva(0, QDate(2025, 2, 1), QDate(2025, 3, 1), "0", QDate(2026, 2, 1), QDate(2026, 3, 1));
    arquiva(0, QVariant(), QDate(2025, 6, 1), "2", QVariant(), QDate(2026, 6, 1));
    // Workplace 7's 2027 cycle would be the last of all, but the lookup asks for workplace 0, so
    // no mode returns its dates.
    arquiva(7, QDate(2027, 1, 1), QDate(2027, 1, 1), "0", QDate(2028, 1, 1), QDate(2028, 1, 1));
    // Mode "5" example: the last PPRA date is 2025-02-01. Given 2025-01-31, the result is its
    // validity "01/02/2026". Given 2025-02-01 itself, the result is "".
    EXPECT_EQ(planning::BuscaDataPlanPPRA(*sessao, kEmpresa, 0, QString::fromLatin1(c.indices),
                                        QString::fromLatin1(c.modo), c.data),
              QString::fromLatin1(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Busca,
    ::testing::Values(
        CasoBusca{"ArchivedPPRADate", "CodCli;CodPosto;DtaPPRA", "0", QDate(2024, 2, 1), "0"},
        CasoBusca{"PPRADateNotArchived", "CodCli;CodPosto;DtaPPRA", "0", QDate(2024, 2, 2), ""},
        CasoBusca{"ArchivedPCMSODate", "CodCli;CodPosto;DtaPCMSO", "2", QDate(2025, 6, 1), "2"},
        CasoBusca{"PCMSODateOfAPPRARow", "CodCli;CodPosto;DtaPCMSO", "2", QDate(2025, 3, 1), "0"},
        CasoBusca{"LastPPRAAfterTheDate", "CodCli;CodPosto;DtaPPRA", "5", QDate(2025, 1, 31), "01/02/2026"},
        CasoBusca{"LastPPRAOnTheDate", "CodCli;CodPosto;DtaPPRA", "5", QDate(2025, 2, 1), ""},
        CasoBusca{"LastPCMSOAfterTheDate", "CodCli;CodPosto;DtaPCMSO", "5", QDate(2025, 5, 1), "01/06/2026"},
        CasoBusca{"LastPCMSOBeforeTheDate", "CodCli;CodPosto;DtaPCMSO", "5", QDate(2025, 7, 1), ""},
        CasoBusca{"ValidityOfTheLastPPRA", "CodCli;CodPosto;DtaPPRA", "6", QDate(), "01/02/2026"},
        CasoBusca{"ValidityOfTheLastPCMSO", "CodCli;CodPosto;DtaPCMSO", "6", QDate(), "01/06/2026"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Historico, NothingArchivedFindsNothing) {
    // The mode goes into the failure message, so a failing mode can be identified.
    for (const char* modo : {"0", "2", "5", "6"})
        EXPECT_EQ(planning::BuscaDataPlanPPRA(*sessao, kEmpresa, 0, kPPRA, modo, QDate(2020, 1, 1)), "") << modo;
}

struct CasoBlocos {
    const char* nome;
    const char* planej;
    QVariant ppra, pcmso;              // the source's dates
    QVariant ultimoPPRA, ultimoPCMSO;  // the last archived row (none when both are null)
    bool blocoPPRA, blocoPCMSO;
};

class Blocos : public Historico, public ::testing::WithParamInterface<CasoBlocos> {};

TEST_P(Blocos, WhichBlocksTheNewRowTakes) {
    const CasoBlocos& c = GetParam();
    // Planning "9" matches no case's planning, so the archived row can be told apart from the new
    // one.
    if (!c.ultimoPPRA.isNull() || !c.ultimoPCMSO.isNull())
        arquiva(0, c.ultimoPPRA, c.ultimoPCMSO, "9", QVariant(), QVariant());
    // DtaVisPPRA, RespPPRA and DtaValPCMSO are always set on the source. A null in the new row
    // therefore shows that its block was skipped, not that the source lacked the value.
    auto& o = origem({{"DtaPPRA", c.ppra},
                      {"DtaVisPPRA", QDate(2020, 1, 1)},
                      {"RespPPRA", "FULANO"},
                      {"DtaPCMSO", c.pcmso},
                      {"DtaValPCMSO", QDate(2030, 1, 1)},
                      {"PlanejOcup", c.planej}});
    // Planning "0" writes by the PPRA order; any other planning writes by the PCMSO order.
    planning::GravaPlanPPRA(*sessao, kEmpresa, 0, c.planej == QLatin1String("0") ? kPPRA : kPCMSO, o);
    const QVariantList l = ultimaLinha();
    EXPECT_EQ(l.value(3).toString(), c.planej);
    // Index 1 is DtaVisPPRA, index 2 is RespPPRA, index 5 is DtaValPCMSO, following the column
    // list in ultimaLinha.
    EXPECT_EQ(!l.value(1).isNull() && !l.value(2).isNull(), c.blocoPPRA) << "PPRA block";
    EXPECT_EQ(!l.value(5).isNull(), c.blocoPCMSO) << "PCMSO block";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Blocos,
    ::testing::Values(
        // A PPRA planning always takes its PPRA block; its PCMSO block only when the PCMSO date is a new one.
        CasoBlocos{"PPRAPlanningNewPCMSO", "0", QDate(2026, 1, 1), QDate(2026, 2, 1), QDate(2025, 1, 1),
                   QDate(2025, 2, 1), true, true},
        CasoBlocos{"PPRAPlanningSamePCMSOAsLastArchived", "0", QDate(2026, 1, 1), QDate(2025, 2, 1), QDate(2025, 1, 1),
                   QDate(2025, 2, 1), true, false},
        CasoBlocos{"PPRAPlanningWithoutPCMSO", "0", QDate(2026, 1, 1), QVariant(), QVariant(), QVariant(), true, false},
        // A PCMSO planning always takes its PCMSO block; its PPRA block only when the PPRA date is a new one.
        CasoBlocos{"PCMSOPlanningSamePPRAAsLastArchived", "2", QDate(2025, 1, 1), QDate(2026, 2, 1), QDate(2025, 1, 1),
                   QDate(2025, 2, 1), false, true},
        CasoBlocos{"PCMSOPlanningNewPPRA", "2", QDate(2026, 1, 1), QDate(2026, 2, 1), QDate(2025, 1, 1),
                   QDate(2025, 2, 1), true, true},
        CasoBlocos{"PCMSOPlanningNothingArchived", "2", QDate(2026, 1, 1), QDate(2026, 2, 1), QVariant(), QVariant(),
                   true, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// Archiving the same cycle twice: the engine's key message, nothing written, the company's transaction as it was.
TEST_F(Historico, ACycleArchivedTwiceIsRefusedWithNothingWritten) {
    auto& o = origem({{"DtaPPRA", QDate(2026, 1, 1)}, {"PlanejOcup", "0"}});
    planning::GravaPlanPPRA(*sessao, kEmpresa, 0, kPPRA, o);
    EXPECT_EQ(linhas(), 1);
    // The second write runs inside a transaction the test opened itself, to check that the failure
    // neither commits it nor rolls it back.
    sessao->DBConecDBVesk2.StartTransaction();
    EXPECT_THROW(planning::GravaPlanPPRA(*sessao, kEmpresa, 0, kPPRA, o), db::EngineError);
    EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
    sessao->DBConecDBVesk2.Commit();
    // Still one row after the commit: the refused write added nothing to the open transaction.
    EXPECT_EQ(linhas(), 1);
}

TEST_F(Historico, AnUnknownOrderIsAProgrammingError) {
    // Nome is not a date field of the archive, so this order is rejected with a logic_error rather
    // than run.
    EXPECT_THROW(planning::BuscaDataPlanPPRA(*sessao, kEmpresa, 0, "CodCli;CodPosto;Nome", "0", QDate()),
                 std::logic_error);
}

}  // namespace

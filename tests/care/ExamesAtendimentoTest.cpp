// The attendance exam helpers: an exam's coverage and price by contract, the planned exam's validity by age,
// and the state an attendance keeps (never a previous employee's age or a previous kind's columns).
#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ExamesAtendimento.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

// Fixture for the helpers that work on the session's tables without a form; it logs in as SUPER,
// so every message expected below starts with "SUPER, ".
class ExamesAtendimento : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "SENHA", "S");
        logAs("SUPER");
    }
    // Builds the state for kind "4" from the column names CamposDoTipoExame gives that kind, so
    // the coverage helper reads and writes the same columns an attendance of that kind would.
    care::EstadoExamesAtendimento periodico() {
        const auto c = care::CamposDoTipoExame("4");
        care::EstadoExamesAtendimento e;
        e.TipoExame = "4";
        e.CampoTipoExame = c->tipoExame;
        e.CampoCobreComplementares = c->cobreComplementares;
        e.CampoExCoberto = c->exCoberto;
        e.CampoCobrExame = c->cobrExame;
        e.CampoVlrExame = c->vlrExame;
        return e;
    }
};

// The coverage table: another provider's client, complementary exams by contract and covered-exam row, the
// clinical exam by contract kind and its "charged apart" column.
TEST_F(ExamesAtendimento, CoverageAndPriceByContract) {
    // One case per row; the catalog price passed to the helper is always 25 and the client's
    // VlrExPe is always 60, so an expected 25 means the catalog price was used and 60 means the
    // client's clinical-exam price was.
    struct Caso {
        const char* nome;
        int prestadora;
        const char* exPe;        // contract covers every complementary exam
        const char* tipoContrato;
        const char* cobrExPe;    // clinical exam charged apart
        int codExame;
        bool linhaCobertura;
        const char* cobertoLinha;
        int valorLinha;
        const char* exCoberto;
        int valor;
    };
    // Example: "covered-exam row without price takes the catalog's" has a CliCobEx row with
    // VlrExame 0, so the result falls back to the 25 passed in and ExCoberto is "1"; with a price
    // of 40 on that row the result is 40.
    const Caso casos[] = {
        {"another provider's client", 2, "1", "0", "1", 10, true, "1", 40, "0", 0},
        {"contract covers every complementary exam", 1, "0", "0", "1", 10, true, "1", 40, "0", 25},
        {"covered-exam row with its price", 1, "1", "0", "1", 10, true, "1", 40, "1", 40},
        {"covered-exam row covered", 1, "1", "0", "1", 10, true, "0", 40, "0", 40},
        {"covered-exam row without price takes the catalog's", 1, "1", "0", "1", 10, true, "1", 0, "1", 25},
        {"no covered-exam row", 1, "1", "0", "1", 10, false, nullptr, 0, "1", 25},
        {"clinical exam inside the contract", 1, "1", "0", "1", 0, false, nullptr, 0, "0", 0},
        {"clinical exam charged apart", 1, "1", "0", "0", 0, false, nullptr, 0, "1", 60},
        {"clinical exam of a per-exam contract", 1, "1", "1", "1", 0, false, nullptr, 0, "1", 60},
    };
    // Starts at 1 and is raised before use, so the cases get clients 2 to 10 and no case's
    // CliCobEx row can be found for another.
    int cod = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++cod;
        insere("CLIENTES", {{"CodCli", cod}, {"Nome", "ACME"}, {"CodPrestadora", c.prestadora}, {"ExPe", c.exPe},
                            {"TipoContrato", c.tipoContrato}, {"CobrExPe", c.cobrExPe}, {"VlrExPe", 60}});
        if (c.linhaCobertura)
            insere("CliCobEx", {{"CodCli", cod}, {"CodExame", c.codExame}, {"ExPeCoberto", c.cobertoLinha},
                                {"VlrExame", c.valorLinha}});
        // Opened after the inserts of this case, so the located rows are the ones just written.
        db::Table cli(&sessao->DBConecDBVesk2);
        cli.SetTableName("CLIENTES");
        cli.Open();
        ASSERT_TRUE(cli.Locate("CodCli", {cod}));
        db::Table cob(&sessao->DBConecDBVesk2);
        cob.SetTableName("CliCobEx");
        cob.Open();
        // When no CliCobEx row matches, the helper gets a null pointer instead of a table.
        const bool achou = cob.Locate("CodCli;CodExame", {cod, c.codExame});
        const auto r = care::CalculaCoberturaExame(cli, achou ? &cob : nullptr, periodico(), c.codExame,
                                                     db::Currency::fromDouble(25));
        EXPECT_EQ(r.ExCoberto, c.exCoberto);
        EXPECT_EQ(r.VlrExame, db::Currency::fromDouble(c.valor));
    }
}

// How long a planned exam stays valid: age bands (limits inclusive), the admission's own interval, and the
// exposure-time mode compared with the age in years.
TEST_F(ExamesAtendimento, ValidityByAgeBands) {
    // Bands for the cases below: age below 18 uses RepLimInfMeses, 18 to 45 RepInterMeses, above
    // 45 RepSupMeses; in mode "T" the limit is LimTempFuncao, 40.
    insere("PEREXAMP", {{"CodCli", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 1}, {"CodExame", 10},
                        {"TConvocacao", "F"}, {"LimInfIdade", 18}, {"RepLimInfMeses", 6}, {"LimSupIdade", 45},
                        {"RepInterMeses", 24}, {"RepSupMeses", 12}, {"RepAposAdmissao", 0}, {"LimTempFuncao", 40},
                        {"RepLimInfTempFuncaoM", 36}, {"RepLimSupTempFuncaoM", 18}});
    db::Table ex(&sessao->DBConecDBVesk);
    ex.SetTableName("PEREXAMP");
    ex.Open();
    struct Caso {
        const char* modo;
        int aposAdmissao;
        const char* tipo;
        int idade;
        int meses;
    };
    // Traced: age 18 gives 6 and 45 gives 24, so each limit counts in the band nearest to it; 46
    // gives 12. With RepAposAdmissao 3, kind "1" gives 3 but kind "4" still gives 24, so that
    // interval applies only to kind "1". In mode "T", 40 gives 36 and 41 gives 18.
    const Caso casos[] = {
        {"F", 0, "4", 17, 6},  {"F", 0, "4", 18, 6},  {"F", 0, "4", 19, 24}, {"F", 0, "4", 45, 24},
        {"F", 0, "4", 46, 12}, {"F", 0, "1", 30, 24}, {"F", 3, "1", 30, 3},  {"F", 3, "4", 30, 24},
        {"T", 0, "4", 40, 36}, {"T", 0, "4", 41, 18},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.modo).arg(c.tipo).arg(c.idade).toStdString());
        // All cases share the one PEREXAMP row, so each rewrites its mode and interval before the
        // call.
        ex.First();
        ex.Edit();
        ex["TConvocacao"].SetAsString(c.modo);
        ex["RepAposAdmissao"].SetAsInteger(c.aposAdmissao);
        ex.Post();
        EXPECT_EQ(care::CalculaValidadeExame(ex, c.tipo, c.idade), c.meses);
    }
}

// An unreadable birth date or one after the attendance, and an unknown kind, end the operation and leave no
// value of the attendance before.
TEST_F(ExamesAtendimento, NoStaleStateAfterARefusal) {
    auto& b = sessao->Banco();
    criaEmpresa(b, {{"CodCli", 1}});
    criaFuncionario(b, 1, {{"CodFunc", 1}, {"DtaNasc", QDate(1980, 5, 20)}});
    criaFuncionario(b, 1, {{"CodFunc", 2}});  // no birth date
    criaFuncionario(b, 1, {{"CodFunc", 3}, {"DtaNasc", QDate(2027, 1, 1)}});  // born after the attendance
    insere("ExameCli", {{"CodCli", 1}, {"CodFunc", 1}, {"CodAtend", 1}, {"TipoExVovezedezir", "3"}});
    insere("ExameCli", {{"CodCli", 1}, {"CodFunc", 2}, {"CodAtend", 2}, {"TipoExVovezedezir", "9"}});
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    sessao->Cadastros().TbFunciona.Open();
    sessao->Atendimento().TbExameCli.Open();
    care::EstadoExamesAtendimento& estado = sessao->Atendimento().ExamesAtendimento;
    // A fixed day keeps the age exact: from 1980-05-20 to 2026-03-10 is 45 years and 9 full
    // months, since 20 February to 10 March is under a month.
    const QDate hoje(2026, 3, 10);

    ASSERT_TRUE(sessao->Cadastros().TbFunciona.Locate("CodFunc", {1}));
    care::CalculaIdadeFuncionario(*sessao, estado, hoje);
    EXPECT_EQ(estado.IdadeAnos, 45);
    EXPECT_EQ(estado.IdadeMeses, 9);
    // Kind "3" of the first attendance selects the MudFuncao and VlrExMF columns; the refusals
    // below must empty them again.
    EXPECT_EQ(care::DefineCamposTipoExame(*sessao, estado), u("Mudança de Função"));
    EXPECT_EQ(estado.CampoTipoExame, "MudFuncao");
    EXPECT_EQ(estado.CampoVlrExame, "VlrExMF");

    // The second employee has no birth date; after the Abort, IdadeAnos is empty rather than the
    // 45 left by the first employee.
    ASSERT_TRUE(sessao->Cadastros().TbFunciona.Locate("CodFunc", {2}));
    messages.expectInfo(u("SUPER, a Data de Nascimento do funcionário não está preenchida."));
    EXPECT_THROW(care::CalculaIdadeFuncionario(*sessao, estado, hoje), ui::Abort);
    EXPECT_FALSE(estado.IdadeAnos.has_value());
    // Kind "9" is not known to DefineCamposTipoExame; the columns set for kind "3" must not
    // survive the refusal.
    messages.expectInfo(u("SUPER, tipo de exame desconhecido no atendimento. Favor verificar !"));
    EXPECT_THROW(care::DefineCamposTipoExame(*sessao, estado), ui::Abort);
    EXPECT_TRUE(estado.CampoTipoExame.isEmpty());
    EXPECT_TRUE(estado.CampoVlrExame.isEmpty());
    // Neither helper that needs them runs on what is left.
    messages.expectInfo();
    // expectInfo with no text accepts whatever message the helper shows before the Abort.
    EXPECT_THROW(care::IncluiExamesPlanejados(*sessao, estado, 0, 1, 1), ui::Abort);

    // Born in 2027, after the attendance day, so the age would be negative; it is refused like the
    // missing date.
    ASSERT_TRUE(sessao->Cadastros().TbFunciona.Locate("CodFunc", {3}));
    messages.expectInfo(u("SUPER, a Data de Nascimento do funcionário é posterior à data do atendimento."));
    EXPECT_THROW(care::CalculaIdadeFuncionario(*sessao, estado, hoje), ui::Abort);
    EXPECT_FALSE(estado.IdadeAnos.has_value());
}

// A dismissal attendance gets the planned exams of the kind once (one already there keeps its values), the
// dismissal validity on the clinical exam only, and the ASO agents once.
TEST_F(ExamesAtendimento, PlannedExamsAndASOAgentsAreAddedOnce) {
    auto& b = sessao->Banco();
    criaEmpresa(b, {{"CodCli", 1}, {"CodPrestadora", 2}});
    criaFuncionario(b, 1, {{"CodFunc", 1}, {"DtaNasc", QDate(1980, 5, 20)}});
    insere("ExameCli", {{"CodCli", 1}, {"CodFunc", 1}, {"CodAtend", 1}, {"TipoExVovezedezir", "2"}});
    const QVariantMap funcao{{"CodCli", 1}, {"CodPosto", 0}, {"CodSetor", 1}, {"CodFuncao", 1}};
    // Exams 0 and 10 are marked for dismissal and 11 is not, so 11 must not appear in the result.
    for (const auto& [exame, demissional] : {std::pair{0, "S"}, {10, "S"}, {11, "N"}}) {
        QVariantMap p = funcao;
        p.insert({{"CodExame", exame}, {"Demissional", demissional}, {"PPP", "0"}});
        insere("PEREXAMP", p);
    }
    // This row already exists with Validade 99; the helper must neither add a second row for exam
    // 10 nor overwrite it.
    insere("EXAMEASO", {{"CodCli", 1}, {"CodFunc", 1}, {"CodAtend", 1}, {"CodExame", 10}, {"Validade", 99}});
    sessao->Banco().exec("UPDATE psystem SET ValidDemissional = 90");
    insere("RISCOS", {{"CodRisco", 40}, {"Descricao", "RUIDO"}, {"ASO", "0"}});
    insere("RISCOS", {{"CodRisco", 41}, {"Descricao", "CALOR"}, {"ASO", "1"}});
    // Agent 2 sits on risk 41, whose ASO is "1", and agent 3 has its own ASO "1"; neither is in
    // the expected result. Agent 4 is already in RISCOASO for this attendance.
    for (const auto& [agente, risco, aso] : {std::tuple{1, 40, "0"}, {2, 41, "0"}, {3, 40, "1"}, {4, 40, "0"}}) {
        QVariantMap a = funcao;
        a.insert({{"CodRisco", risco}, {"CodAgRisco", agente}, {"ASO", aso}});
        insere("AGRISCOP", a);
    }
    insere("RISCOASO", {{"CodCli", 1}, {"CodFunc", 1}, {"CodAtend", 1}, {"CodRisco", 40}, {"CodAgRisco", 4}});
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
    sessao->Cadastros().TbFunciona.Open();
    sessao->Atendimento().TbExameCli.Open();
    sessao->Atendimento().TbExameAso.Open();
    sessao->Atendimento().TbRiscoASO.Open();
    care::EstadoExamesAtendimento& estado = sessao->Atendimento().ExamesAtendimento;
    care::CalculaIdadeFuncionario(*sessao, estado, QDate(2026, 3, 10));
    care::DefineCamposTipoExame(*sessao, estado);
    // Run twice: the expected lists have one row per exam and per agent, so the second run must
    // add nothing.
    for (int vez = 0; vez < 2; ++vez) {
        care::IncluiExamesPlanejados(*sessao, estado, 0, 1, 1);
        care::IncluiRiscosASO(*sessao, 0, 1, 1);
    }
    // Joins each row's columns with '|' and writes a null as '-', which is how the pre-existing
    // exam's empty ExCoberto shows below.
    const auto linhas = [&](const QString& sql) {
        QStringList r;
        for (const QVariantList& l : sessao->Banco().select(sql).rows) {
            QStringList c;
            for (const QVariant& v : l)
                c << (v.isNull() ? QStringLiteral("-") : v.toString());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    };
    // Exam 0 gets Validade 90 from psystem's ValidDemissional; exam 10 keeps its 99 and its null
    // ExCoberto, so the helper did not touch it.
    EXPECT_EQ(linhas("SELECT CodExame, Validade, ExCoberto FROM EXAMEASO ORDER BY CodExame"),
              QStringList({"0|90|0", "10|99|-"}));
    EXPECT_EQ(linhas("SELECT CodAgRisco FROM RISCOASO ORDER BY CodAgRisco"), QStringList({"1", "4"}));
    // The attendance form that owns these edits ends them when it closes.
    for (db::Table* t : {&sessao->Atendimento().TbExameCli, &sessao->Cadastros().TbFunciona})
        if (t->State() == db::dsEdit || t->State() == db::dsInsert)
            t->Cancel();
}

}  // namespace

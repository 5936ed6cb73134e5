/*
 * Tests the care rules that refuse attendance to a company, filter the attendance configuration by
 * provider and exam kind, and choose the provider record. The fixture logs in as ANA and sets up
 * three providers. Its empresa helper creates a company and positions the session's client table
 * on it, because the rules under test receive only the session. Each test then drives a rule
 * through a table of cases and checks messages, aborts, record counts or check-box states.
 */
#include <QCheckBox>

#include "../common/PrincFixture.h"
#include "care/regras/ConfigAtendimento.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

// Expected abort text for a blocked company; it starts with the logged-in user's name from SetUp.
const QString Bloqueada = QStringLiteral(
    "ANA, operação abortada. Informamos que no momento esta Empresa está bloqueada para atendimento. "
    "Recomendamos que entre em contato com Departamento Comercial.");
const QString SemContrato = QStringLiteral(
    "ANA, operação abortada. Informamos que esta empresa não pode ser atendida devido não existe nenhum Contrato "
    "Comercial com sua Prestadora. Recomendamos que entre em contato com Departamento Comercial.");

class ConfigAtendimento : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, QStringLiteral("ANA"), QStringLiteral("X"), QStringLiteral("S"));
        logAs(QStringLiteral("ANA"));
        // Provider 1 is the main one (here without a contract of its own); 2 has no commercial contract; 3 has one.
        sessao->Banco().exec(QStringLiteral("UPDATE PRESTADO SET Status = '1' WHERE CodPrestadora = 1"));
        // Status "1" marks a provider without a commercial contract, as the comment above says.
        // Provider 1 also gets "1", which lets the cases prove the main provider is served anyway.
        for (const auto& [cod, status] : {std::pair{2, "1"}, {3, "0"}})
            insere("PRESTADO", {{"CodPrestadora", cod}, {"Nome", QStringLiteral("PRESTADORA %1").arg(cod)},
                                {"Status", status}});
    }
    // The main window on a company of that status and provider.
    void empresa(int codCli, const char* status, int prestadora) {
        criaEmpresa(sessao->Banco(), {{"CodCli", codCli}, {"Status", status}, {"CodPrestadora", prestadora}});
        db::Table& t = sessao->Cadastros().TbClientes;
        // Reopening the client table makes the row that criaEmpresa just inserted reachable by
        // Locate.
        t.Close();
        t.Open();
        // A failing ASSERT inside this void helper returns only from the helper, not from the
        // calling test.
        ASSERT_TRUE(t.Locate(QStringLiteral("CodCli"), {codCli}));
    }
};

TEST_F(ConfigAtendimento, BlockedOrUncontractedCompaniesAreRefused) {
    const struct {
        const char* status;
        int prestadora;
        QString mensagem;  // empty: attended
    } casos[] = {
        {"3", 1, Bloqueada},    // blocked, even with the main provider
        {"0", 1, {}},           // the main provider always serves, whatever its own row says
        {"0", 2, SemContrato},  // provider without a contract
        {"3", 2, Bloqueada},
        {"0", 3, {}},
    };
    // Pre-incrementing gives the cases fresh company codes 11 to 15, so no case reuses an earlier
    // row; the code is streamed into each failure to identify the case.
    int codCli = 10;
    for (const auto& c : casos) {
        empresa(++codCli, c.status, c.prestadora);
        // Finance leaves the provider table on provider 3 (under contract): it must not decide.
        sessao->TbPrestadorasAux.Open();
        // The auxiliary provider cursor sits on provider 3, which has a contract, before the call.
        // The check after the call proves the rule neither decides by this cursor nor moves it.
        ASSERT_TRUE(sessao->TbPrestadorasAux.Locate(QStringLiteral("CodPrestadora"), {3}));
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(care::VerificaEmpresaBloqueada(*sessao)) << codCli;
        } else {
            // The expected info message is registered before the call that raises ui::Abort.
            messages.expectInfo(c.mensagem);
            EXPECT_THROW(care::VerificaEmpresaBloqueada(*sessao), ui::Abort) << codCli;
        }
        EXPECT_EQ(sessao->TbPrestadorasAux.FieldByName(QStringLiteral("CodPrestadora")).AsInteger(), 3);
    }
}

TEST_F(ConfigAtendimento, FilterAndCheckBoxesFollowTheCompanysProvider) {
    empresa(20, "0", 2);
    const struct {
        int prestadora;
        const char* exame;
        const char* campo;
        const char* descricao;
        const char* status;
    } linhas[] = {
        {2, "R", "Audio", "Audiometria tonal", "0"},
        {2, "R", "Visao", "Acuidade visual", "1"},
        {2, "R", "Raiox", "", "0"},
        {2, "S", "Audio", "Audiometria sequencial", "0"},
        {3, "R", "Audio", "Outra prestadora", "0"},
    };
    for (const auto& l : linhas)
        insere("Cfg_aten", {{"CodPrestadora", l.prestadora}, {"Exame", l.exame}, {"TipoUso", "1"},
                            {"Campo", l.campo}, {"Descricao", l.descricao}, {"Status", l.status}});
    db::Table cfg(&sessao->DBConecDBVesk);
    cfg.SetTableName(QStringLiteral("Cfg_aten"));
    care::FiltraCfgAtendimento(*sessao, cfg, QStringLiteral("R"));
    // Three rows remain: Audio, Visao and Raiox for provider 2 with exam "R". The "S" row and
    // provider 3's row are excluded because company 20 uses provider 2.
    EXPECT_EQ(cfg.RecordCount(), 3);
    EXPECT_EQ(care::DescricaoCampoCfg(QStringLiteral("Audio"), cfg), QStringLiteral("Audiometria tonal"));
    // A field with no configuration row gives an empty description.
    EXPECT_EQ(care::DescricaoCampoCfg(QStringLiteral("Nenhum"), cfg), QString());

    const struct {
        const char* campo;
        QString texto;
        bool habilitado;
    } caixas[] = {
        {"Audio", QStringLiteral("Audiometria tonal"), true},
        {"Visao", QStringLiteral("Acuidade visual"), false},  // not in use
        {"Raiox", QString(), false},                          // no wording
        {"Nenhum", QStringLiteral("Desenho"), true},          // no row: as designed
    };
    for (const auto& c : caixas) {
        // Each case starts from a fresh box captioned "Desenho". For "Nenhum", which has no row,
        // the caption and enabled state stay as built. Visao's status "1" disables its box, and
        // Raiox's empty description clears the text.
        QCheckBox box(QStringLiteral("Desenho"));
        care::ConfiguraCheckBoxCfg(box, QString::fromLatin1(c.campo), cfg);
        EXPECT_EQ(box.text(), c.texto) << c.campo;
        EXPECT_EQ(box.isEnabled(), c.habilitado) << c.campo;
    }
}

TEST_F(ConfigAtendimento, ProviderRecordFollowsParametersOrCompany) {
    empresa(30, "0", 3);
    // The parameter table is emptied and refilled with provider 2, then TbPSystem is reopened so
    // the rule reads that row.
    sessao->Banco().exec(QStringLiteral("DELETE FROM psystem"));
    insere("psystem", {{"CodPrestadora", 2}});
    sessao->TbPSystem.Close();
    sessao->TbPSystem.Open();
    // With "0" the provider comes from the parameters (2); with "1" it comes from the current
    // company (3).
    care::SelecionaPrestadora(*sessao, QStringLiteral("0"));
    EXPECT_EQ(sessao->TbPrestadoraP.FieldByName(QStringLiteral("CodPrestadora")).AsInteger(), 2);
    care::SelecionaPrestadora(*sessao, QStringLiteral("1"));
    EXPECT_EQ(sessao->TbPrestadoraP.FieldByName(QStringLiteral("CodPrestadora")).AsInteger(), 3);
}

}  // namespace

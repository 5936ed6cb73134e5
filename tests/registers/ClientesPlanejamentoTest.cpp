// The company form's planning page: its controls, the doctors responsible for the biological monitoring
// through their dialog, and the planning wizard's checks, driven through the form.
#include <QCheckBox>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "PedidosPorNome.h"
#include "common/FormulariosAbertos.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliMedResp.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

// The planning wizard as the planning guards see it: the workplace it plans and its validity.
class AssistenteFalso : public ui::Form, public common::AssistentePlanejamento {
public:
    // The wizard's form name is the one the planning guards look for; the lock test builds an
    // instance only in the cases where the wizard is meant to be open, and it lives until that
    // case ends.
    explicit AssistenteFalso(ui::Context& context) : ui::Form(context, QStringLiteral("FrmPlanejPCMSO")) {}
    int PaginaAtiva() const override { return 0; }
    void CaptionBloqueioPosto(const QString&) override {}
    int PostoPlanejado() const override { return 0; }
    // `vencida` alone decides expiry, while the end date stays fixed; that date is what the
    // expired-planning message shows as 31/12/2025.
    bool ValidadeVencida() const override { return vencida; }
    QDate FimValidade() const override { return QDate(2025, 12, 31); }
    bool vencida = false;
};

// Each test opens company 7 through the real register action and checks the form, the dialogs it
// raises and the rows left in the database afterwards.
class ClientesPlanejamento : public Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        // Users 2 and 3 are the doctors the periods refer to; company 7 starts with user 2 as its
        // coordinating doctor.
        addUser(2, "DRA", "", "M");
        addUser(3, "DR", "", "M");
        // Every user's Nome becomes equal to their login, so each doctor is named by their user
        // name.
        sessao->Banco().exec("UPDATE Usuarios SET Nome = Usuario");
        // Registers the wizard's form name through `pedidos`, so that pressing the wizard button
        // can create that form and meet the expectation that assistente() sets.
        pedidos.Formulario(sessao->Fabricas(), QStringLiteral("FrmPlanejPCMSO"));
    }
    // The planning's wizard (another subsystem's) opens, and the user gives it up.
    void assistente() { modal.expect("FrmPlanejPCMSO", PedidosPorNome::Desiste); }
    // Keeps the form request set up in SetUp for the whole test.
    PedidosPorNome pedidos;
    // Company 7 ("BETA", provider 1) with `status` and `ppra`, opened for editing and handed to `passo`.
    void empresa7(const std::function<void(registers::TFrmClientes&)>& passo, const QString& depois = {},
                  const char* status = "2", const char* ppra = "0") {
        // Emptying every table the tests write makes each loop pass start with company 7 and only
        // the rows that `depois` adds.
        auto& b = sessao->Banco();
        for (const char* t : {"CLIENTES", "CliAdAdm", "CliMedRe", "SETORTRA", "FUNCAOST", "TRISCOP"})
            b.exec(QString("DELETE FROM %1").arg(t));
        // The companies' table is closed before the rows change, so that opening it below reads
        // them again.
        sessao->Cadastros().TbClientes.Close();
        // CodMedCoord 2 makes user 2 the coordinator. `status` and `ppra` default to "2" and "0",
        // and only the wizard test changes them.
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto", "TipoContrato",
                                 "PPRA", "CobrPPRA", "PPP", "VlrPPRA", "VlrPPP", "CodMedCoord"},
                    {7, "BETA", status, 1, "1", "11222333000181", "0", ppra, "0", "1", 50.0, 30.0, 2});
        // The company's administrative row, which `depois` updates with survey dates, the annual
        // report date or the planning lock.
        b.insertRow("CliAdAdm", {"CodCli", "Reajuste"}, {7, "1"});
        // `depois` is split on ';' with empty parts skipped, so "" or a trailing ';' runs nothing.
        // A statement must therefore not hold a ';' of its own.
        for (const QString& sql : depois.split(';', Qt::SkipEmptyParts))
            b.exec(sql);
        sessao->Cadastros().TbClientes.Open();
        // The cursor must rest on company 7 before the edit action runs, because the action opens
        // the form on the current record.
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        // `passo` runs while the company form is modal, and it must close the form itself, with OK
        // or Cancel.
        modal.expect("FrmClientes", [&](ui::Form& form) { passo(static_cast<registers::TFrmClientes&>(form)); });
        // Opens the company form in edit mode through the register action, the way the menu would.
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        // The form was shown and closed exactly once.
        EXPECT_EQ(modal.pending(), 0);
        // Whether the form saved or cancelled, no transaction is left open on the connection.
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    // `passo` is captured by value because the expectation outlives this call and fires later,
    // from within a button press.
    void medico(const std::function<void(registers::TFrmCliMedRe&)>& passo) {
        modal.expect("FrmCliMedRe", [passo](ui::Form& f) { passo(static_cast<registers::TFrmCliMedRe&>(f)); });
    }
};

// The page's controls are bound to the company's fields; the doctors' edit and delete follow the rows.
TEST_F(ClientesPlanejamento, ThePageShowsItsControlsAndTheDoctorsButtonsFollowTheRows) {
    // First the company has no doctor and no annual report date, then it has one open period and a
    // report date.
    for (bool comPeriodo : {false, true}) {
        SCOPED_TRACE(comPeriodo);
        empresa7(
            [&](registers::TFrmClientes& f) {
                // Index 6 is the planning page.
                f.PageCCliente->SetActivePageIndex(6);
                EXPECT_EQ(f.PageCCliente->tabText(6), u("Planejamento Vovezedezir"));
                EXPECT_EQ(f.BtnAssistPlanej->text(), u("Assistente de Planejamento"));
                EXPECT_EQ(f.DBCheckBAssMedCoord->text(), u("Usar assinatura digital do Médico Coordenador"));
                EXPECT_EQ(f.DBCheckBAssMedExam->text(), u("Usar assinatura digital do Médico Examinador"));
                if (comPeriodo) {
                    // The date stored as '2026-03-10' is shown day first.
                    EXPECT_EQ(f.DBEdDtaRelAnual->text(), "10/03/2026");
                }
                EXPECT_EQ(f.BtnNovoCliMedRe->text(), u("&Novo"));
                EXPECT_TRUE(f.BtnNovoCliMedRe->isEnabled());
                // Edit and delete are enabled only while the grid has a row.
                EXPECT_EQ(f.BtnEditarCliMedRe->isEnabled(), comPeriodo);
                EXPECT_EQ(f.BtnExcluirCliMedRe->isEnabled(), comPeriodo);
                EXPECT_EQ(f.TbCliMedRe.RecordCount(), comPeriodo ? 1 : 0);
                // Nothing was changed, so cancelling raises no question.
                ui::press(f.BtnCancelar);
            },
            comPeriodo ? "INSERT INTO CliMedRe (CodCli, CodUsuario, DtaInicio) VALUES (7, 2, '2025-01-01');"
                         "UPDATE CliAdAdm SET DtaRelAnual = '2026-03-10'"
                       : "");
    }
}

// A new doctor's period from "&Novo": confirmed, the period and the company are saved and the company's
// coordinating doctor follows; left without confirming, only the button's work goes.
TEST_F(ClientesPlanejamento, ADoctorPeriodFromItsButtonIsSavedOrUndone) {
    for (bool confirma : {true, false}) {
        SCOPED_TRACE(confirma);
        empresa7([&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(6);
            // The company is in edit with an unsaved address change before the button is pressed,
            // to show that the button's work keeps that change.
            sessao->Cadastros().TbClientes.Edit();
            sessao->Cadastros().TbClientes["Endereco_F"].SetAsString("RUA NOVA, 5");
            medico([&](registers::TFrmCliMedRe& d) {
                EXPECT_EQ(d.Caption(),
                          u("Vesk - Cliente - Responsável pela Monitoração Biológica - Incluindo Novo Registro"));
                db::DataSet& t = *d.DtsTabela.DataSet();
                // User 3 is not the current coordinator, so a saved period visibly moves
                // CodMedCoord from 2 to 3.
                t["CodUsuario"].SetAsInteger(3);
                t["DtaInicio"].SetAsDate(QDate(2026, 1, 15));
                // The same yes answers the question that either button raises.
                messages.expectQuestion(true);
                // OK confirms the new period, while Cancel leaves the dialog without it.
                ui::press(confirma ? d.BtnOk : d.BtnCancelar);
            });
            ui::press(f.BtnNovoCliMedRe);
            EXPECT_EQ(f.TbCliMedRe.RecordCount(), confirma ? 1 : 0);
            EXPECT_EQ(f.BtnEditarCliMedRe->isEnabled(), confirma);
            // After the button's work the company may be back in browse, so it is put back in edit
            // to read the field and to let OK save it.
            if (sessao->Cadastros().TbClientes.State() == db::dsBrowse)
                sessao->Cadastros().TbClientes.Edit();
            EXPECT_EQ(sessao->Cadastros().TbClientes["Endereco_F"].AsString(), "RUA NOVA, 5");
            ui::press(f.BtnOk);
        });
        // Confirmed, the period row exists and user 3 becomes the coordinator. Cancelled, neither
        // happens, but the address is saved in both cases.
        EXPECT_EQ(linhas("CliMedRe WHERE CodCli = 7 AND CodUsuario = 3 AND DtaInicio = '2026-01-15'"), confirma ? 1 : 0);
        EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND CodMedCoord = 3"), confirma ? 1 : 0);
        EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND Endereco_F = 'RUA NOVA, 5'"), 1);
    }
}

// "&Novo" while the last period has no end tells the user and shows that period instead of adding one.
TEST_F(ClientesPlanejamento, NewOnAnOpenPeriodShowsThatPeriod) {
    // User 3's period is closed and user 2's, starting 2025-06-01, has no end, so that period is
    // the last open one.
    empresa7(
        [&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(6);
            messages.expectInfo(u("SUPER,  A T E N Ç Ã O. Para efeito do Histórico do PPP, você deve informar a Data "
                                  "Final (período) da permanência deste Médico como Resposável pela Monitoração "
                                  "Biológica."));
            medico([&](registers::TFrmCliMedRe& d) {
                // The dialog edits the open period instead of including a new record.
                EXPECT_FALSE(d.Caption().endsWith(u("Incluindo Novo Registro")));
                EXPECT_EQ((*d.DtsTabela.DataSet())["DtaInicio"].AsDate(), QDate(2025, 6, 1));
                // The period's end is set, which is the step the warning asks for.
                d.DtsTabela.DataSet()->Edit();
                (*d.DtsTabela.DataSet())["DtaFinal"].SetAsDate(QDate(2025, 12, 31));
                messages.expectQuestion(true);
                ui::press(d.BtnOk);
            });
            ui::press(f.BtnNovoCliMedRe);
            // Still two rows, because no period was added.
            EXPECT_EQ(f.TbCliMedRe.RecordCount(), 2);
            if (sessao->Cadastros().TbClientes.State() == db::dsBrowse)
                sessao->Cadastros().TbClientes.Edit();
            ui::press(f.BtnOk);
        },
        "INSERT INTO CliMedRe (CodCli, CodUsuario, DtaInicio, DtaFinal) VALUES (7, 3, '2024-01-01', '2025-05-31');"
        "INSERT INTO CliMedRe (CodCli, CodUsuario, DtaInicio) VALUES (7, 2, '2025-06-01')");
    // The period that was open now ends on 2025-12-31.
    EXPECT_EQ(linhas("CliMedRe"), 2);
    EXPECT_EQ(linhas("CliMedRe WHERE CodUsuario = 2 AND DtaFinal = '2025-12-31'"), 1);
    // Closing an existing period keeps the coordinating doctor.
    EXPECT_EQ(linhas("CLIENTES WHERE CodMedCoord = 2"), 1);
}

// Deleting the coordinating doctor's period clears the company's coordinator; another doctor's leaves it.
// The company stays in edit until saved.
TEST_F(ClientesPlanejamento, DeletingTheCoordinatorsPeriodClearsTheCoordinator) {
    // User 2 is the coordinator from empresa7 and user 3 is not, so only the first pass should
    // clear CodMedCoord.
    for (int doutor : {2, 3}) {
        SCOPED_TRACE(doutor);
        empresa7(
            [&](registers::TFrmClientes& f) {
                f.PageCCliente->SetActivePageIndex(6);
                // Picks the period that belongs to this pass's doctor.
                ASSERT_TRUE(f.TbCliMedRe.Locate("CodUsuario", {doutor}));
                messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
                ui::press(f.BtnExcluirCliMedRe);
                // The delete leaves the company in edit, so the cleared coordinator is saved only
                // by OK.
                EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
                // One of the two periods remains.
                EXPECT_EQ(f.TbCliMedRe.RecordCount(), 1);
                ui::press(f.BtnOk);
            },
            "INSERT INTO CliMedRe (CodCli, CodUsuario, DtaInicio, DtaFinal) VALUES (7, 3, '2024-01-01', '2024-12-31');"
            "INSERT INTO CliMedRe (CodCli, CodUsuario, DtaInicio) VALUES (7, 2, '2025-01-01')");
        EXPECT_EQ(linhas("CliMedRe"), 1);
        // Deleting user 2's period leaves CodMedCoord NULL. Deleting user 3's keeps it at 2, so
        // then no row matches.
        EXPECT_EQ(linhas("CLIENTES WHERE CodMedCoord IS NULL"), doutor == 2 ? 1 : 0);
    }
}

// "&Novo" and "&Editar" need level 3 of the PCMSO right, "E&xcluir" level 4; a refusal changes nothing.
TEST_F(ClientesPlanejamento, DoctorButtonsNeedTheirRights) {
    // One right level, one handler mode and whether that level should be refused.
    struct Caso {
        const char* nivel;
        int modo;
        bool recusa;
    };
    // Level 2 is refused for new and edit, and level 3 is refused for delete but allowed to edit.
    const Caso casos[] = {{"2", common::CadastroNovo, true},
                          {"2", common::CadastroEditar, true},
                          {"3", common::CadastroExcluir, true},
                          {"3", common::CadastroEditar, false}};
    // Each case adds a fresh user from 10 up, so that no login is reused.
    int usuario = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nivel) + "/" + std::to_string(c.modo));
        const QString nome = QString("ANA%1").arg(usuario);
        // CClientes level 4 lets the company form open at all. Only the PCMSO right changes, on a
        // user flagged "N" rather than as a doctor.
        addUser(usuario++, nome, "abc", "N", {{"CClientes", "4"}, {"CPCMSOClientes", c.nivel}});
        logAs(nome);
        empresa7(
            [&](registers::TFrmClientes& f) {
                f.PageCCliente->SetActivePageIndex(6);
                // A refusal shows its message, while the allowed edit opens the doctor dialog,
                // which is then cancelled.
                if (c.recusa) {
                    messages.expectInfo(u("Usuário não habilitado(a) para executar esta opcão."));
                } else {
                    medico([&](registers::TFrmCliMedRe& d) { ui::press(d.BtnCancelar); });
                }
                // Drives the doctors' handler with each mode directly instead of pressing its
                // button.
                f.run([&] { f.BtnNoCliMedReClick(c.modo); });
                // Neither a refusal nor a cancelled dialog puts the company in edit.
                EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
                ui::press(f.BtnCancelar);
            },
            "INSERT INTO CliMedRe (CodCli, CodUsuario, DtaInicio) VALUES (7, 2, '2025-01-01')");
        // The single period survives every case.
        EXPECT_EQ(linhas("CliMedRe"), 1);
    }
}

// The wizard's checks on the company's survey dates; past them the wizard opens.
TEST_F(ClientesPlanejamento, TheWizardChecksTheSurveyDates) {
    struct Caso {
        const char* nome;
        const char* status;
        const char* ppra;
        const char* datas;
        const char* mensagem;  // null: the wizard opens
    };
    // With status "0" and PPRA "1", the PCMSO survey date is required. With PPRA "0", either PPRA
    // date is enough. Status "2" passes with no dates at all.
    const Caso casos[] = {
        {"NoPPRAWithoutPCMSOSurvey", "0", "1", "", "SUPER, é obrigatório o preenchimento da Data do Levantamento do PCMSO."},
        {"NoPPRAWithPCMSOSurvey", "0", "1", "DtaVisPCMSO = '2025-02-01'", nullptr},
        {"PPRAWithoutDates", "0", "0", "",
         "SUPER, operação abortada. Empresa com PPRA no contrato, deve-se preencher a Data do Levantamento do PPRA."},
        {"PPRAWithPPRADate", "0", "0", "DtaPPRA = '2025-02-01'", nullptr},
        {"PPRAWithSurvey", "0", "0", "DtaVisPPRA = '2025-02-01'", nullptr},
        {"WalkInWithoutDates", "2", "0", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty `datas` runs no update, so the company keeps no survey date.
        const QString depois = *c.datas ? QString("UPDATE CliAdAdm SET %1").arg(c.datas) : QString();
        empresa7(
            [&](registers::TFrmClientes& f) {
                f.PageCCliente->SetActivePageIndex(6);
                // Either a blocking message is expected, or the wizard opens and is given up.
                if (c.mensagem)
                    messages.expectInfo(u(c.mensagem));
                else
                    assistente();
                ui::press(f.BtnAssistPlanej);
                // Neither a blocked check nor a wizard the user gives up leaves the company in
                // edit.
                EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
                ui::press(f.BtnCancelar);
            },
            depois, c.status, c.ppra);
        // Every expected message was shown.
        EXPECT_EQ(messages.pending(), 0);
    }
}

// With the company being edited the wizard first asks to save it; No leaves the edit as it was.
TEST_F(ClientesPlanejamento, TheWizardAsksToSaveFirst) {
    // The question is answered No first, then Yes.
    for (bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        empresa7([&](registers::TFrmClientes& f) {
            f.PageCCliente->SetActivePageIndex(6);
            // The unsaved address change is what makes the wizard ask to save.
            sessao->Cadastros().TbClientes.Edit();
            sessao->Cadastros().TbClientes["Endereco_F"].SetAsString("RUA C");
            messages.expectQuestion(sim, u("SUPER, para continuar em planejamento é necessário salvar (Gravar) as "
                                           "informações até o momento. Deseja realmente prosseguir?"));
            // Only a Yes goes on to open the wizard.
            if (sim)
                assistente();
            ui::press(f.BtnAssistPlanej);
            // Yes saves the company back to browse, while No keeps the pending edit.
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), sim ? db::dsBrowse : db::dsEdit);
            // With the edit still pending, Cancel asks before discarding it, and the answer is
            // yes.
            if (!sim)
                messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
        // The address reaches the database only when the user agreed to save.
        EXPECT_EQ(linhas("CLIENTES WHERE Endereco_F = 'RUA C'"), sim ? 1 : 0);
    }
}

// The sector, function and risk the planning rows hang from.
const char* const kPlanejamento =
    "INSERT INTO SETORTRA (CodCli, CodPosto, CodSetor, Ordem) VALUES (7, 0, 1, 1);"
    "INSERT INTO FUNCAOST (CodCli, CodPosto, CodSetor, CodFuncao) VALUES (7, 0, 1, 1);"
    "INSERT INTO TRISCOP (CodCli, CodPosto, CodSetor, CodFuncao, CodRisco) VALUES (7, 0, 1, 1, 1)";

// Limits the sector table to company 7, then opens whichever planning tables are still closed, so
// that none is opened twice.
void abrePlanejamento(registers::TFrmClientes& f) {
    f.TbSetorTra.Open();
    f.TbSetorTra.SetRange({7}, {7});
    for (db::Table* t : f.TabelasPlanejamento())
        if (!t->Active())
            t->Open();
}

// Every planning dataset's change starts the company's edit (its transaction); the notes put their sector or
// function row in edit first.
TEST_F(ClientesPlanejamento, EachPlanningDatasetPutsTheCompanyInEdit) {
    using Tabela = db::Table registers::TFrmClientes::*;
    // A pointer to a member lets one loop drive each planning table on the same form.
    struct Caso {
        const char* nome;
        Tabela tabela;
        // For the notes, this is the sector or function row they belong to.
        Tabela linhaAcima;  // put in edit before it, or null
    };
    const Caso casos[] = {
        {"Sector", &registers::TFrmClientes::TbSetorTra, nullptr},
        {"SectorNote", &registers::TFrmClientes::TbSTObs, &registers::TFrmClientes::TbSetorTra},
        {"Function", &registers::TFrmClientes::TbFuncaoST, nullptr},
        {"FunctionNote", &registers::TFrmClientes::TbSTFCObs, &registers::TFrmClientes::TbFuncaoST},
        {"Ltcat", &registers::TFrmClientes::TbLtcatSTFC, nullptr},
        {"Risk", &registers::TFrmClientes::TbTRiscoP, nullptr},
        {"Agent", &registers::TFrmClientes::TbAgRiscoP, nullptr},
        {"Exam", &registers::TFrmClientes::TbPerExamP, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa7(
            [&](registers::TFrmClientes& f) {
                abrePlanejamento(f);
                // Opening the planning tables alone does not start the company's edit.
                EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
                (f.*c.tabela).Append();
                // A single Append puts the company in edit and opens a transaction.
                EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
                EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
                if (c.linhaAcima) {
                    // A note's Append first puts its parent row in edit.
                    EXPECT_EQ((f.*c.linhaAcima).State(), db::dsEdit);
                }
                (f.*c.tabela).Cancel();
                if (c.linhaAcima)
                    (f.*c.linhaAcima).Cancel();
                // The company is still in edit, so Cancel asks before discarding, and the answer
                // is yes.
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            },
            kPlanejamento);
    }
}

// With the wizard open, a locked planning or, where the parameters say so, an expired one refuses the change
// and leaves the company as it was; without the wizard the lock is not read.
TEST_F(ClientesPlanejamento, ThePlanningLockAndValidityGuardTheChanges) {
    struct Caso {
        const char* nome;
        bool assistente;
        const char* bloqueio;
        bool vencida;
        const char* bloqVencido;
        const char* mensagem;  // null: allowed
    };
    // Here PlanejOcupBloq "0" is the locked planning, refused only while the wizard is open. With
    // "1", an expired planning is refused when BloqPlanejVencido is "0" and allowed when it is
    // "1".
    const Caso casos[] = {
        {"Locked", true, "0", false, "1", "SUPER, operação abortada. Planejamento Bloqueado."},
        {"LockedWithoutWizard", false, "0", false, "1", nullptr},
        {"ExpiredAndForbidden", true, "1", true, "0",
         "SUPER, operação abortada. Prazo de VALIDADE (31/12/2025) do Planejamento está vencido."},
        {"ExpiredAndAllowed", true, "1", true, "1", nullptr},
        {"Current", true, "1", false, "0", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The parameter table is closed after the update, so the guards read the new
        // BloqPlanejVencido.
        sessao->Banco().exec(QString("UPDATE psystem SET BloqPlanejVencido = '%1'").arg(c.bloqVencido));
        sessao->TbPSystem.Close();
        // The fake wizard lives through the company form and is destroyed at the end of the pass,
        // so the next case starts without one.
        std::unique_ptr<AssistenteFalso> assistente;
        if (c.assistente) {
            assistente = std::make_unique<AssistenteFalso>(context);
            assistente->vencida = c.vencida;
        }
        empresa7(
            [&](registers::TFrmClientes& f) {
                abrePlanejamento(f);
                // Five planning tables are checked against the same guard in every case.
                for (db::Table* t : {&f.TbSetorTra, &f.TbFuncaoST, &f.TbTRiscoP, &f.TbAgRiscoP, &f.TbPerExamP}) {
                    if (c.mensagem) {
                        messages.expectInfo(u(c.mensagem));
                        // A refused Append leaves both the table and the company in browse, each
                        // time with the message.
                        f.run([&] { t->Append(); });
                        EXPECT_EQ(t->State(), db::dsBrowse);
                        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
                    } else {
                        // An allowed Append starts the company's edit and is cancelled before the
                        // next table.
                        t->Append();
                        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
                        t->Cancel();
                    }
                }
                // Only an allowed change left the company in edit, so only then does Cancel ask to
                // discard.
                if (!c.mensagem)
                    messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            },
            QString(kPlanejamento) + QString(";UPDATE CliAdAdm SET PlanejOcupBloq = '%1'").arg(c.bloqueio));
        // Each refusal's message was shown, and no other message was.
        EXPECT_EQ(messages.pending(), 0);
    }
}

// The functions of the sector shown come with their descriptions, in their order.
TEST_F(ClientesPlanejamento, TheSectorsFunctionsAreListedByDescription) {
    auto& b = sessao->Banco();
    // The codes run against their descriptions: 1 is SOLDADOR and 2 is AJUDANTE.
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao"}, {1, "SOLDADOR"});
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao"}, {2, "AJUDANTE"});
    // Sector 1 gets functions 1 and 2. Function 1 in sector 2 belongs to another sector and must
    // not be listed.
    empresa7(
        [&](registers::TFrmClientes& f) {
            abrePlanejamento(f);
            // The query is opened after the sector table sits on sector 1, the only one with an
            // ordered row.
            f.QryFuncaoST.Open();
            QStringList funcoes;
            // Reads each listed function's description from first to last.
            for (f.QryFuncaoST.First(); !f.QryFuncaoST.Eof(); f.QryFuncaoST.Next())
                funcoes << f.QryFuncaoST["DSCFUNCAO"].AsString();
            // AJUDANTE comes first although its code is 2, so the list follows the description and
            // not the code.
            EXPECT_EQ(funcoes, QStringList({"AJUDANTE", "SOLDADOR"}));
            ui::press(f.BtnCancelar);
        },
        QString(kPlanejamento) +
            ";INSERT INTO FUNCAOST (CodCli, CodPosto, CodSetor, CodFuncao) VALUES (7, 0, 1, 2)"
            ";INSERT INTO FUNCAOST (CodCli, CodPosto, CodSetor, CodFuncao) VALUES (7, 0, 2, 1)");
}

}  // namespace

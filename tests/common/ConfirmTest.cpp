// The security confirmation dialog: who may confirm which operation, and the planning changes that go with
// removing dates and starting a new PPRA or PCMSO.
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "QStringPrinter.h"
#include "RespostasComGancho.h"
#include "FastPasswordHash.h"
#include "TempFolders.h"
#include "common/CommonTables.h"
#include "common/Credenciais.h"
#include "common/Mensagens.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "planning/regras/PlanningTables.h"
#include "common/UConfirm.h"
#include "registers/regras/RegisterTables.h"
#include "programa/ProgramSchema.h"

using common::TFrmConfirm;

namespace {

// Handed to the scripted messages and the modal driver as their failure callback; ADD_FAILURE
// records a non-fatal failure, so the test goes on and reports every problem.
void confirmFail(const QString& what) { ADD_FAILURE() << what.toStdString(); }

// company() gives this date to the administrative row, the workplace row and two of the three
// agents in each workplace, so removing it leaves one dated agent per workplace, read as "0:1" or
// "3:1" by datados().
const QDate D(2025, 3, 10);       // the PPRA or PCMSO date being removed
const QDate Outra(2024, 1, 5);    // an agent dated otherwise
// Asked before any removal of dates (operations 10, 12, 14 and 15); the tests queue their answer
// with expectQuestion before pressing Confirma.
const QString PerguntaExclusao = QStringLiteral(
    "ANA, informamos NOVAMENTE que essa opção é usada somente para correção dessas datas no planejamento. Deseja "
    "realmente EXCLUIR?");
// Operation 13 asks either this long question or the short one below, depending on the planning
// kind and the contract, as laid out in NewPPRAOrPCMSOAsksAndTellsWhoseDatesTheyAre.
const QString PerguntaLonga = QStringLiteral(
    "ANA, informamos que o sistema irá registrar o PCMSO atual sem nenhuma possibilidade de alteração futura. Deseja "
    "realmente incluir um novo PCMSO?");
const QString PerguntaCurta = QStringLiteral("ANA, deseja realmente incluir um novo PCMSO?");
// The refusal shown when the user exists and the password matches, but the right column for the
// operation holds too low a level.
const QString confirmSemDireito = QStringLiteral("Usuário não habilitado(a) para executar esta opcão.");
// Asked when an agent row cannot be changed: Yes retries, No gives up and leaves the dialog open,
// as LockedAgentsAreRetried... traces.
const QString AvisoPCMSO = QStringLiteral(
    "ANA, A T E N Ç Ã O. O sistema não conseguiu atualizar o Planejamento (AGRISCOP). Tenta novamente ?");

// Each test gets a fresh database in temporary folders, four users, company 7 with one workplace
// and six agents, and the ConfirmEnv the dialog reads.
class Confirm : public ::testing::Test {
protected:
    // The tables must be added to the schema before open, since the database is created from it; V
    // serves Usuarios and V2 the company tables.
    void SetUp() override {
        schema.setVersion(programa::VersaoEsquema);
        schema.add(common::tables());
        schema.add(registers::tables());
        schema.add(planning::tables());
        database = db::Database::open({folders.data(), &schema, "test"});
        V = &database->connection(QStringLiteral("ConecDBVesk"));
        V2 = &database->connection(QStringLiteral("ConecDBVesk2"));

        // Rights by column: ANA 3/3/2, CHEFE is type "S" with none, INATIVO has status "S", PCMSO
        // has 4 in both report columns; the refusal and result tables depend on exactly these
        // levels.
        addUser(1, "ANA", "SENHA1", "U", {{"CClientes", "3"}, {"CLaudosClientes", "3"}, {"CPCMSOClientes", "2"}});
        addUser(2, "CHEFE", "CHEFE1", "S", {});
        addUser(3, "INATIVO", "SENHA3", "U", {{"CLaudosClientes", "4"}, {"CPCMSOClientes", "4"}}, "S");
        addUser(4, "PCMSO", "SENHA4", "U", {{"CLaudosClientes", "4"}, {"CPCMSOClientes", "4"}});

        // PPRA "0" and PlanejOcup "0", the starting point the removal tests change with set().
        company(7, "0", "0");
        // Opened only after the rows are inserted, so each table opens on the company's single
        // row.
        usuarios = table(V, "Usuarios.DB");
        TbClientes = table(V2, "CLIENTES.DB");
        TbCliAdAdm = table(V2, "CliAdAdm.DB");
        TbPostoTra = table(V2, "PostoTra.DB");
        // The dialog gets raw pointers into the fixture's tables, so these must outlive env;
        // TearDown releases env first.
        common::ConfirmDados dados;
        dados.TbClientes = TbClientes.get();
        dados.TbCliAdAdm = TbCliAdAdm.get();
        dados.TbPostoTra = TbPostoTra.get();
        // The logged user ANA is what fills EditUsuario on show. The tests read the fixture's
        // ResultadoSeguranca after the dialog has run, so it is the field the dialog reports into.
        env.emplace(common::ConfirmEnv{context, mensagens, credenciais, *usuarios, *V2, QStringLiteral("ANA"),
                                         QString(), ResultadoSeguranca, dados});
    }
    // Order matters: env holds pointers to the tables and refers to usuarios, so it goes first,
    // and all tables close before the connections do.
    void TearDown() override {
        env.reset();
        usuarios.reset();
        TbClientes.reset();
        TbCliAdAdm.reset();
        TbPostoTra.reset();
        database->closeAll();
    }

    // Users are stored with the hash of their password, so the dialog has to hash what is typed to
    // compare; the "$argon" case checks a hash-like string typed as a password is refused.
    static QString hashOf(const QString& senha) { return fastPasswordHash(senha); }
    // Every one of the three right columns is written, a missing one as "0"; status defaults to
    // "N", and only INATIVO passes "S".
    void addUser(int cod, const char* usuario, const char* senha, const char* tipo,
                 const QHash<QString, QString>& direitos, const char* status = "N") {
        QStringList fields{"CodUsuario", "Usuario", "Senha", "TipoUsuario", "Status"};
        QVariantList values{cod, QString(usuario), hashOf(senha), QString(tipo), QString(status)};
        for (const auto& m : {"CClientes", "CLaudosClientes", "CPCMSOClientes"}) {
            fields << m;
            values << direitos.value(m, QStringLiteral("0"));
        }
        database->insertRow(QStringLiteral("Usuarios"), fields, values);
    }
    // A company with its administrative row, and agents of its own planning (CodPosto 0) and of workplace 3:
    // two dated D and one dated otherwise in each.
    void company(int cod, const char* ppra, const char* planejOcup) {
        database->insertRow(QStringLiteral("CLIENTES"), {"CodCli", "Nome", "PPRA"}, {cod, "ACME", QString(ppra)});
        database->insertRow(QStringLiteral("CliAdAdm"), {"CodCli", "PlanejOcup", "DtaPPRA", "DtaPCMSO"},
                            {cod, QString(planejOcup), D, D});
        // Workplace 3 is outsourced (PPRATerceirizado "1") and starts on D, so removing workplace
        // dates also clears its DtaInicio.
        database->insertRow(QStringLiteral("PostoTra"),
                            {"CodCli", "CodPosto", "Nome", "PPRATerceirizado", "PlanejOcup", "DtaPPRA", "DtaPCMSO",
                             "DtaInicio"},
                            {cod, 3, "FILIAL", "1", "0", D, D, D});
        for (int posto : {0, 3})
            for (const auto& [setor, data] : {std::pair{1, D}, {2, D}, {3, Outra}})
                database->insertRow(QStringLiteral("AGRISCOP"),
                                    {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                                    {cod, posto, setor, 1, 1, 1, data});
    }
    // Name and table name are both set before Open; the caller owns the table, and the fixture
    // keeps it until TearDown.
    std::unique_ptr<db::Table> table(db::Connection* c, const char* name) {
        auto t = std::make_unique<db::Table>(c);
        t->Name = QString::fromLatin1(name);
        t->SetTableName(QString::fromLatin1(name));
        t->Open();
        return t;
    }
    // The UPDATE has no WHERE, so it changes every row; that holds only while each table has the
    // one row company() made. chopped(3) drops ".DB": "CliAdAdm.DB" becomes "CliAdAdm". Refresh
    // lets the open table see the new value.
    void set(db::Table& t, const char* field, const QVariant& value) {
        database->exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(t.TableName().chopped(3), field), {value});
        t.Refresh();
    }
    // Agents still dated, per workplace ("0:2 3:2" = two in the company's planning, two in workplace 3).
    QString datados() {
        // Counts per CodPosto across all companies; the fixture has only company 7.
        QStringList out;
        for (int posto : {0, 3})
            out << QStringLiteral("%1:%2").arg(posto).arg(
                       database->select(QStringLiteral("select count(*) from AGRISCOP where CodPosto = ? and DtaInicio is "
                                                       "not null"),
                                        {posto})
                           .rows.first()
                           .first()
                           .toInt());
        return out.join(' ');
    }

    // Shows the dialog for operation `op`; the step types and presses as a user does.
    common::ResultadoConfirm show(int op, const std::function<void(TFrmConfirm&)>& step) {
        // The handler is registered before the form exists, so the driver has it when ShowModal
        // opens the dialog; the step runs while the dialog is modal.
        modal.expect(QStringLiteral("FrmConfirm"), [&](ui::Form& form) {
            auto& f = static_cast<TFrmConfirm&>(form);
            // Activating the dialog lets focusWidget() and the key clicks reach it; the focus
            // checks in the tests read it.
            QApplication::setActiveWindow(&f);
            step(f);
        });
        auto f = ui::Form::create<TFrmConfirm>(context, *env);
        // The operation code travels in Tag, read by the dialog for its caption, rights and
        // planning work.
        f->Tag = op;
        f->ShowModal();
        // Read after ShowModal has returned, once the dialog is closed by Confirma or Cancelar.
        return f->Resultado();
    }
    // Select all plus Delete clears any text already there (EditUsuario arrives filled with ANA),
    // then keyClicks sends one key event per character, as typing does.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Types a user and password and confirms; a dialog left open (a refusal) is then cancelled.
    static void confirm(TFrmConfirm& f, const QString& usuario, const QString& senha) {
        type(f.EditUsuario, usuario);
        type(f.EditSenha, senha);
        ui::press(f.BtnConfirma);
        // A refusal keeps the dialog visible, so it is cancelled to end the modal loop; the result
        // then shows Confirmado false.
        if (f.isVisible())
            ui::press(f.BtnCancelar);
    }
    // Capturing by reference is fine: show runs the step before it returns.
    common::ResultadoConfirm confirmAs(int op, const QString& usuario, const QString& senha) {
        return show(op, [&](TFrmConfirm& f) { confirm(f, usuario, senha); });
    }

    TempFolders folders;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
    db::Connection* V = nullptr;
    db::Connection* V2 = nullptr;
    std::unique_ptr<db::Table> usuarios, TbClientes, TbCliAdAdm, TbPostoTra;

    // Declared in this order because each member below refers to the ones above it; members are
    // destroyed in reverse.
    ui::ScriptedMessages scripted{&confirmFail};
    // Wraps the scripted messages with a hook, antesDaPergunta, which a test uses to act just
    // before a question is answered.
    RespostasComGancho messages{scripted};
    ui::ScriptedModal modal{&confirmFail};
    ui::Context context{messages, &modal};
    // The user name supplied here is why every question starts with "ANA,".
    common::Mensagens mensagens{messages, [] { return QStringLiteral("ANA"); }};
    std::vector<std::chrono::milliseconds> waits;
    // Instead of sleeping, each delay the password check asks for is recorded in waits, which
    // keeps tests fast and lets them see the slowdown.
    common::Credenciais credenciais{[this](std::chrono::milliseconds ms) { waits.push_back(ms); }};
    // Set to 1 when the dialog shows and to 0 when it confirms; cancelling leaves 1.
    int ResultadoSeguranca = 0;
    std::optional<common::ConfirmEnv> env;
};

}  // namespace

TEST_F(Confirm, CaptionNamesTheOperation) {
    // 7 falls back to the plain caption, and 14 and 15, the workplace removals, share the captions
    // of 10 and 12.
    const std::pair<int, const char*> cases[] = {
        {0, "Vesk - Segurança"},
        {1, "Vesk - Segurança - Data do Levantamento do PPRA"},
        {2, "Vesk - Segurança - Data do PPRA"},
        {3, "Vesk - Segurança - Alteração da Validade do PPRA"},
        {4, "Vesk - Segurança - Data do Levantamento do PCMSO"},
        {5, "Vesk - Segurança - Data do PCMSO"},
        {6, "Vesk - Segurança - Alteração da Validade do PCMSO"},
        {10, "Vesk - Segurança - Excluir Datas PPRA"},
        {11, "Vesk - Segurança - Novo PPRA"},
        {12, "Vesk - Segurança - Excluir Datas PCMSO"},
        {13, "Vesk - Segurança - Novo PCMSO"},
        {14, "Vesk - Segurança - Excluir Datas PPRA"},
        {15, "Vesk - Segurança - Excluir Datas PCMSO"},
        {20, "Vesk - Segurança - Bloquear Planejamento"},
        {21, "Vesk - Segurança - Desbloquear Planejamento"},
        {22, "Vesk - Segurança - Fechar Posto de Trabalho"},
        {23, "Vesk - Segurança - Reabrir Posto de Trabalho"},
        {7, "Vesk - Segurança"},
    };
    // Legenda is static, so captions are checked without opening a dialog; op is streamed to name
    // a failing case.
    for (const auto& [op, caption] : cases)
        EXPECT_EQ(TFrmConfirm::Legenda(op), QString::fromUtf8(caption)) << op;

    // On show: the caption of the Tag, the logged user filled in, the focus on the password, refused so far.
    const common::ResultadoConfirm r = show(22, [&](TFrmConfirm& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Vesk - Segurança - Fechar Posto de Trabalho"));
        EXPECT_EQ(f.EditUsuario->text(), QStringLiteral("ANA"));
        EXPECT_EQ(f.focusWidget(), f.EditSenha);
        EXPECT_EQ(f.EditSenha->echoMode(), QLineEdit::Password);
        // Already 1 while the dialog is open, before any press.
        EXPECT_EQ(ResultadoSeguranca, 1);
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(r.Confirmado);
    EXPECT_EQ(ResultadoSeguranca, 1);
}

TEST_F(Confirm, RefusalsKeepTheDialogOpenWithTheMessage) {
    // fault names what would be wrong if the case failed and doubles as the trace label; a null
    // focus skips the focus check.
    struct Case {
        const char* fault;
        int op;
        QString usuario, senha, message;
        const char* focus;
    };
    // Rights traced: op 12 reads CPCMSOClientes, where ANA's 2 is refused and PCMSO's 4 passes; op
    // 13 is refused although ANA has 3 in CLaudosClientes, since PCMSO operations read the other
    // column; op 20 needs more than 3.
    const Case cases[] = {
        {"empty user accepted", 0, "", "SENHA1", "Usuário não preenchido. Verifique!", "EditUsuario"},
        {"blank user accepted", 0, "  ", "SENHA1", "Usuário não preenchido. Verifique!", "EditUsuario"},
        {"unknown user accepted", 0, "NINGUEM", "SENHA1", "Usuário não encontrado. Verifique!", "EditUsuario"},
        {"name with a trailing blank trimmed", 0, "ANA ", "SENHA1", "Usuário não encontrado. Verifique!",
         "EditUsuario"},
        {"wrong password accepted", 0, "ANA", "SENHA9", "A senha digitada não confere.", "EditSenha"},
        {"stored hash taken for the password", 0, "ANA", "$argon", "A senha digitada não confere.", "EditSenha"},
        {"deactivated user confirmed", 0, "INATIVO", "SENHA3", "Usuário desativado. Verifique!", "EditUsuario"},
        {"missing right ignored", 12, "ANA", "SENHA1", confirmSemDireito, nullptr},
        {"right of another column taken", 13, "ANA", "SENHA1", confirmSemDireito, nullptr},
        {"lock confirmed without the delete level", 20, "ANA", "SENHA1", confirmSemDireito, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Queued before the dialog opens; pending() == 0 afterwards proves the one message was
        // shown.
        scripted.expectInfo(c.message);
        const common::ResultadoConfirm r = show(c.op, [&](TFrmConfirm& f) {
            type(f.EditUsuario, c.usuario);
            type(f.EditSenha, c.senha);
            ui::press(f.BtnConfirma);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(ResultadoSeguranca, 1);
            if (c.focus) {
                // Compared by objectName, so the expected widget is named as a string in the
                // table.
                EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromLatin1(c.focus));
            }
            ui::press(f.BtnCancelar);
        });
        EXPECT_FALSE(r.Confirmado);
        EXPECT_EQ(ResultadoSeguranca, 1);
        EXPECT_EQ(scripted.pending(), 0);
    }
    // Repeated wrong passwords are slowed down by the shared check, not answered at full speed.
    EXPECT_FALSE(waits.empty());
}

TEST_F(Confirm, OperationsWithoutPlanningWorkGiveTheirResult) {
    struct Case {
        const char* fault;
        int op;
        QString usuario, senha;
        int razao, usuarioConfirmado, bloqueio;
    };
    // Op 0 releases the name (RazaoLiberada 1), op 2 reports the user code (1 for ANA), op 5
    // accepts "senha4" for PCMSO (code 4), ops 20 and 22 set ConfirmaBloqueio, and op 99 confirms
    // with nothing set.
    const Case cases[] = {
        {"name not released", 0, "ANA", "SENHA1", 1, 0, 0},
        {"confirming user not recorded", 2, "ANA", "SENHA1", 0, 1, 0},
        {"lower-case password not compared in upper case", 5, "PCMSO", "senha4", 0, 4, 0},
        {"supervisor without rights refused", 20, "CHEFE", "CHEFE1", 0, 0, 1},
        {"closing a workplace not confirmed", 22, "PCMSO", "SENHA4", 0, 0, 1},
        {"unknown operation asked for rights", 99, "ANA", "SENHA1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Set to 1 before each case so the check for 0 proves each confirmation wrote it.
        ResultadoSeguranca = 1;
        const common::ResultadoConfirm r = confirmAs(c.op, c.usuario, c.senha);
        EXPECT_TRUE(r.Confirmado);
        EXPECT_EQ(ResultadoSeguranca, 0);
        EXPECT_EQ(r.RazaoLiberada, c.razao);
        EXPECT_EQ(r.UsuarioConfirmado, c.usuarioConfirmado);
        EXPECT_EQ(r.ConfirmaBloqueio, c.bloqueio);
        EXPECT_EQ(r.AcaoDatasPlanej, 0);
    }
    // None of these operations may touch agent dates.
    EXPECT_EQ(datados(), QStringLiteral("0:3 3:3"));
}

TEST_F(Confirm, RemovingPPRADatesReleasesTheAgentsOfThatDateOnly) {
    QList<QDate> engenheiro;
    // Records each date the dialog hands on to release the engineer's period.
    env->dados.LiberaEngenheiroPPRA = [&](const QDate& d) { engenheiro << d; };

    // Company (10): its own agents; the date is matched as a date.
    scripted.expectQuestion(true, PerguntaExclusao);
    common::ResultadoConfirm r = confirmAs(10, "PCMSO", "SENHA4");
    EXPECT_TRUE(r.Confirmado);
    // 2 marks a removal of dates; a new PPRA or PCMSO gives 1.
    EXPECT_EQ(r.AcaoDatasPlanej, 2);
    EXPECT_FALSE(r.AcaoDatasNoPosto);
    // "0:1 3:3": op 10 clears the two agents of D in the company's own planning, keeps the one
    // dated Outra and leaves workplace 3 alone.
    EXPECT_EQ(datados(), QStringLiteral("0:1 3:3"));
    // The administrative row is left in edit with PlanejOcup "1" for the caller to post or cancel;
    // cancelling here keeps the next step from meeting an edit already open.
    EXPECT_EQ(TbCliAdAdm->State(), db::dsEdit);
    EXPECT_EQ((*TbCliAdAdm)["PlanejOcup"].AsString(), QStringLiteral("1"));
    EXPECT_EQ(engenheiro, QList<QDate>{D});
    TbCliAdAdm->Cancel();

    // Workplace (14): its agents, and its start date when it is the same.
    scripted.expectQuestion(true, PerguntaExclusao);
    // "3:1" follows because posto 0 still shows the earlier removal: only the workplace's two D
    // agents are cleared now.
    r = confirmAs(14, "PCMSO", "SENHA4");
    EXPECT_EQ(r.AcaoDatasPlanej, 2);
    EXPECT_TRUE(r.AcaoDatasNoPosto);
    EXPECT_EQ(datados(), QStringLiteral("0:1 3:1"));
    EXPECT_EQ(TbPostoTra->State(), db::dsEdit);
    EXPECT_TRUE((*TbPostoTra)["DtaInicio"].IsNull());
    EXPECT_EQ((*TbPostoTra)["PlanejOcup"].AsString(), QStringLiteral("1"));
    TbPostoTra->Cancel();

    // A "No" to the question leaves the dialog open and changes nothing.
    database->exec(QStringLiteral("UPDATE AGRISCOP SET DtaInicio = ?"), {D});
    r = show(10, [&](TFrmConfirm& f) {
        // Queued inside the step, just before Confirma, since show has not yet reached the press
        // when the handler is registered.
        scripted.expectQuestion(false, PerguntaExclusao);
        type(f.EditUsuario, QStringLiteral("PCMSO"));
        type(f.EditSenha, QStringLiteral("SENHA4"));
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(r.Confirmado);
    EXPECT_EQ(datados(), QStringLiteral("0:3 3:3"));
    EXPECT_EQ(TbCliAdAdm->State(), db::dsBrowse);
}

TEST_F(Confirm, ACompanyRowHeldElsewhereStopsThePPRARemovalBeforeAnyAgentChanges) {
    // A second Database on the same folder stands in for another workstation holding the row.
    auto other = db::Database::open({folders.data(), &schema, "other"});
    const qint64 rid = database->select(QStringLiteral("select rowid from CliAdAdm")).rows.first().first().toLongLong();
    other->lockRow(QStringLiteral("CliAdAdm"), rid);
    const common::ResultadoConfirm r = show(10, [&](TFrmConfirm& f) {
        // Yes to the question, then an error message as the locked row cannot be edited.
        scripted.expectQuestion(true, PerguntaExclusao).expectError();
        type(f.EditUsuario, QStringLiteral("PCMSO"));
        type(f.EditSenha, QStringLiteral("SENHA4"));
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(r.Confirmado);
    EXPECT_EQ(datados(), QStringLiteral("0:3 3:3")) << "no agent loses its date on an operation that failed";
    EXPECT_EQ(scripted.pending(), 0);
}

TEST_F(Confirm, PPRARemovalOnlyMarksTheDatesWhereThePlanningHasNoPPRA) {
    // A contract without PPRA and a PCMSO planning: only the result.
    set(*TbClientes, "PPRA", QStringLiteral("1"));
    set(*TbCliAdAdm, "PlanejOcup", QStringLiteral("2"));
    scripted.expectQuestion(true, PerguntaExclusao);
    common::ResultadoConfirm r = confirmAs(10, "PCMSO", "SENHA4");
    EXPECT_EQ(r.AcaoDatasPlanej, 2);
    EXPECT_EQ(datados(), QStringLiteral("0:3 3:3"));
    EXPECT_EQ(TbCliAdAdm->State(), db::dsBrowse);

    // Without a PPRA date, the survey date is the one removed.
    set(*TbClientes, "PPRA", QStringLiteral("0"));
    // DtaPPRA empty and the survey date set to Outra, so only agents dated Outra should lose their
    // date.
    database->exec(QStringLiteral("UPDATE CliAdAdm SET DtaPPRA = NULL, DtaVisPPRA = ?"), {Outra});
    TbCliAdAdm->Refresh();
    scripted.expectQuestion(true, PerguntaExclusao);
    r = confirmAs(10, "CHEFE", "CHEFE1");
    // "0:2": only setor 3 of posto 0, the agent dated Outra, is cleared; CHEFE, a supervisor,
    // confirms without rights columns.
    EXPECT_EQ(datados(), QStringLiteral("0:2 3:3"));
    TbCliAdAdm->Cancel();
}

TEST_F(Confirm, RemovingPCMSODatesTouchesOnlyAPCMSOPlanning) {
    QList<QDate> medico;
    // Records each date passed on to release the doctor's period.
    env->dados.LiberaMedicoPCMSO = [&](const QDate& d) { medico << d; };
    // Not a PCMSO planning: no agent, no planning kind changed.
    scripted.expectQuestion(true, PerguntaExclusao);
    common::ResultadoConfirm r = confirmAs(12, "PCMSO", "SENHA4");
    EXPECT_EQ(r.AcaoDatasPlanej, 2);
    EXPECT_EQ(datados(), QStringLiteral("0:3 3:3"));
    // A PlanejOcup of "0" is not a PCMSO planning, so op 12 changes neither the agents nor the
    // kind, though it still reports 2.
    EXPECT_EQ((*TbCliAdAdm)["PlanejOcup"].AsString(), QStringLiteral("0"));
    EXPECT_TRUE(medico.isEmpty());  // nor the doctor's period
    TbCliAdAdm->Cancel();

    set(*TbCliAdAdm, "PlanejOcup", QStringLiteral("2"));
    scripted.expectQuestion(true, PerguntaExclusao);
    r = confirmAs(12, "PCMSO", "SENHA4");
    EXPECT_EQ(datados(), QStringLiteral("0:1 3:3"));
    // A PCMSO planning ("2") loses its D agents and becomes "3".
    EXPECT_EQ((*TbCliAdAdm)["PlanejOcup"].AsString(), QStringLiteral("3"));
    EXPECT_EQ(medico, (QList<QDate>{D}));
    TbCliAdAdm->Cancel();

    // The workplace (15).
    set(*TbPostoTra, "PlanejOcup", QStringLiteral("2"));
    scripted.expectQuestion(true, PerguntaExclusao);
    r = confirmAs(15, "PCMSO", "SENHA4");
    EXPECT_TRUE(r.AcaoDatasNoPosto);
    EXPECT_EQ(datados(), QStringLiteral("0:1 3:1"));
    EXPECT_EQ((*TbPostoTra)["PlanejOcup"].AsString(), QStringLiteral("3"));
    EXPECT_TRUE((*TbPostoTra)["DtaInicio"].IsNull());
    // Still the single call from op 12: op 15 on the workplace does not pass a date to the
    // doctor's period.
    EXPECT_EQ(medico.size(), 1);  // the doctor periods are the company's only
    TbPostoTra->Cancel();
}

TEST_F(Confirm, LockedAgentsAreRetriedAtTheUsersWordAndCancelUndoesTheModesEdits) {
    set(*TbCliAdAdm, "PlanejOcup", QStringLiteral("2"));
    auto other = db::Database::open({folders.data(), &schema, "other"});
    // Locks setor 1 of posto 0, one of the two agents op 12 must clear.
    const qint64 rid = database->select(QStringLiteral("select rowid from AGRISCOP where CodPosto = 0 and CodSetor = 1"))
                           .rows.first()
                           .first()
                           .toLongLong();
    other->lockRow(QStringLiteral("AGRISCOP"), rid);

    // Given up: the dialog stays open, nothing confirmed, the administrative row back as it was.
    common::ResultadoConfirm r = show(12, [&](TFrmConfirm& f) {
        // Yes to the removal, No to the retry warning: the dialog gives up.
        scripted.expectQuestion(true, PerguntaExclusao).expectQuestion(false, AvisoPCMSO);
        type(f.EditUsuario, QStringLiteral("PCMSO"));
        type(f.EditSenha, QStringLiteral("SENHA4"));
        ui::press(f.BtnConfirma);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ResultadoSeguranca, 1);
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(r.Confirmado);
    EXPECT_EQ(r.AcaoDatasPlanej, 0);
    EXPECT_EQ(TbCliAdAdm->State(), db::dsBrowse);
    // Back to "2": the change of planning kind made before the agents is undone when they cannot
    // be cleared.
    EXPECT_EQ((*TbCliAdAdm)["PlanejOcup"].AsString(), QStringLiteral("2"));
    // Setor 2 is not cleared either: the agents change all together or not at all.
    EXPECT_EQ(datados(), QStringLiteral("0:3 3:3"));

    // Retried: the other workstation lets go while the second box is read.
    int avisos = 0;
    // Trace: the first warning comes with the row still locked, Yes retries and fails again; the
    // second releases it just before its Yes, so that retry succeeds. Hence two warnings are
    // queued.
    messages.antesDaPergunta = [&](const QString& text) {
        if (text == AvisoPCMSO && ++avisos == 2)
            other->releaseRow(QStringLiteral("AGRISCOP"), rid);
    };
    scripted.expectQuestion(true, PerguntaExclusao).expectQuestion(true, AvisoPCMSO).expectQuestion(true, AvisoPCMSO);
    r = confirmAs(12, "PCMSO", "SENHA4");
    EXPECT_TRUE(r.Confirmado);
    EXPECT_EQ(datados(), QStringLiteral("0:1 3:3"));
    EXPECT_EQ((*TbCliAdAdm)["PlanejOcup"].AsString(), QStringLiteral("3"));
    EXPECT_EQ(scripted.pending(), 0);
}

TEST_F(Confirm, NewPPRAOrPCMSOAsksAndTellsWhoseDatesTheyAre) {
    // No text is given, so any question is accepted here; the wording is checked in the table
    // below.
    scripted.expectQuestion(true);
    common::ResultadoConfirm r = confirmAs(11, "ANA", "SENHA1");
    EXPECT_EQ(r.AcaoDatasPlanej, 1);
    EXPECT_FALSE(r.AcaoDatasNoPosto);
    EXPECT_EQ(r.UsuarioConfirmado, 1);
    // PostoTraAberto makes the new dates the workplace's, reported in AcaoDatasNoPosto; reset
    // after so the table starts from the company.
    env->dados.PostoTraAberto = true;
    scripted.expectQuestion(true);
    EXPECT_TRUE(confirmAs(11, "ANA", "SENHA1").AcaoDatasNoPosto);
    env->dados.PostoTraAberto = false;

    struct Case {
        const char* fault;
        bool posto;
        const char* planejOcup;
        const char* contrato;  // CLIENTES.PPRA, or the workplace's PPRATerceirizado
        bool longa;
    };
    // contrato is CLIENTES.PPRA for a company and PPRATerceirizado for a workplace; longa selects
    // which question must be asked.
    const Case cases[] = {
        {"company PCMSO planning asked short", false, "2", "0", true},
        {"company contract without PPRA asked long", false, "0", "0", false},
        {"company PPRA planning asked long", false, "1", "1", false},
        {"company plain contract asked short", false, "0", "1", true},
        {"workplace PCMSO planning asked short", true, "2", "1", true},
        {"outsourced workplace asked long", true, "0", "1", false},
        {"workplace with planning asked long", true, "1", "0", false},
        {"plain workplace asked short", true, "0", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        env->dados.PostoTraAberto = c.posto;
        set(c.posto ? *TbPostoTra : *TbCliAdAdm, "PlanejOcup", QString::fromLatin1(c.planejOcup));
        if (c.posto)
            set(*TbPostoTra, "PPRATerceirizado", QString::fromLatin1(c.contrato));
        else
            set(*TbClientes, "PPRA", QString::fromLatin1(c.contrato));
        scripted.expectQuestion(true, c.longa ? PerguntaLonga : PerguntaCurta);
        // PCMSO confirms, so UsuarioConfirmado is 4.
        r = confirmAs(13, "PCMSO", "SENHA4");
        EXPECT_EQ(r.AcaoDatasPlanej, 1);
        EXPECT_EQ(r.AcaoDatasNoPosto, c.posto);
        EXPECT_EQ(r.UsuarioConfirmado, 4);
        EXPECT_EQ(scripted.pending(), 0);
    }
}

// A step that fails after some of its work (here the caller's period, after the agents) leaves nothing of it:
// inside the caller's transaction it goes back to its mark, keeping the caller's earlier change and typing;
// without one, its own transaction is rolled back. The dialog stays open with the engine's message.
TEST_F(Confirm, AFailedStepIsUndoneWholeAndKeepsWhatCameBefore) {
    // Thrown after the agents are released, so the undo of work already done is what is tested.
    env->dados.LiberaEngenheiroPPRA = [](const QDate&) {
        throw db::EngineError(QStringLiteral("Registro bloqueado por outro usuário (outra estação)"));
    };
    for (bool transacaoDoChamador : {true, false}) {
        SCOPED_TRACE(transacaoDoChamador);
        if (transacaoDoChamador) {
            // The caller's own transaction holds an earlier change and an unposted edit, both of
            // which must survive the failed step.
            V2->StartTransaction();
            database->exec(QStringLiteral("UPDATE CLIENTES SET Nome = 'ACME DO BRASIL'"), {}, V2->transaction());
            TbCliAdAdm->Edit();
            (*TbCliAdAdm)["QtdeFLPPRA"].SetAsInteger(5);
        }
        const common::ResultadoConfirm r = show(10, [&](TFrmConfirm& f) {
            scripted.expectQuestion(true, PerguntaExclusao).expectError();
            type(f.EditUsuario, QStringLiteral("PCMSO"));
            type(f.EditSenha, QStringLiteral("SENHA4"));
            ui::press(f.BtnConfirma);
            EXPECT_TRUE(f.isVisible());
            ui::press(f.BtnCancelar);
        });
        EXPECT_FALSE(r.Confirmado);
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_EQ(datados(), QStringLiteral("0:3 3:3")) << "the agents released before the failure";
        EXPECT_EQ((*TbCliAdAdm)["PlanejOcup"].AsString(), QStringLiteral("0"));
        // The caller's transaction stays open; without one, none is left behind.
        EXPECT_EQ(V2->InTransaction(), transacaoDoChamador);
        if (transacaoDoChamador) {
            EXPECT_EQ(TbCliAdAdm->State(), db::dsEdit);
            EXPECT_EQ((*TbCliAdAdm)["QtdeFLPPRA"].AsInteger(), 5);
            EXPECT_EQ(database->select(QStringLiteral("SELECT Nome FROM CLIENTES")).rows.first().first().toString(),
                      QStringLiteral("ACME DO BRASIL"));
            TbCliAdAdm->Cancel();
            // Ends the caller's transaction so the second pass starts without one.
            V2->Rollback();
        } else {
            EXPECT_EQ(TbCliAdAdm->State(), db::dsBrowse);
        }
    }
}

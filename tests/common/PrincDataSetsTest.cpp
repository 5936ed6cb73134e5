// The main window's shared datasets and their handlers, driven as the register forms drive them: stand-in
// forms registered under the names the handlers look for, a logged user with chosen rights, and the
// tables' own Edit / Post / Cancel / Delete.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "SessaoLimpa.h"

#include <functional>
#include <memory>

#include "TempFolders.h"
#include "care/regras/BlocoAtendimento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScriptedMessages.h"
#include "registers/regras/BlocoCadastros.h"
#include "programa/ProgramSchema.h"

namespace {

// The rights refusal text carries no user name, unlike the lock and abort messages, which the
// tests expect prefixed with "SUPER, ".
const QString kSemDireito = QString::fromUtf8("Usuário não habilitado(a) para executar esta opcão.");

// A register form as far as the handlers see one: a live widget with the form's name.
class FormFalso : public ui::Form {
public:
    // Only passes the context and name to ui::Form. The handlers look forms up by name, so opening
    // one is what switches on their form-dependent rules.
    FormFalso(ui::Context& context, const QString& name) : ui::Form(context, name) {}
};

// The planning wizard as the workplace scroll handler sees it: its pages and its lock button.
class AssistenteFalso : public ui::Form, public common::AssistentePlanejamento {
public:
    // Registered under the wizard's name with two pages, page 0 and page 1. The button starts as
    // "?" so a test can tell whether the handler wrote to it.
    explicit AssistenteFalso(ui::Context& context) : ui::Form(context, QStringLiteral("FrmPlanejPCMSO")) {
        paginas = new ui::PageControl(this);
        paginas->addTab(new QWidget, "Empresa");
        paginas->addTab(new QWidget, "Posto");
        botao = new QPushButton("?", this);
    }
    // The scroll handler reads this index to decide whether a workplace caption applies.
    int PaginaAtiva() const override { return paginas->ActivePageIndex(); }
    // Whatever caption the handler chooses lands on the button, where the test reads it.
    void CaptionBloqueioPosto(const QString& caption) override { botao->setText(caption); }
    ui::PageControl* paginas;
    QPushButton* botao;
};

// The reception desk as the employee scroll handler sees it: its employee source and name label.
class RecepcaoFalsa : public ui::Form, public common::RecepcaoAtendimento {
public:
    // Registered under the reception desk's name. Its data source starts with no dataset, so
    // scrolls of the employee table do not reach the label.
    explicit RecepcaoFalsa(ui::Context& context) : ui::Form(context, QStringLiteral("FrmEmpAtend")) {
        fonte = new db::DataSource(this);
        nome = new QLabel(this);
    }
    // The handler compares this source's dataset with the scrolled table before writing the name.
    const db::DataSource& FonteFuncionario() const override { return *fonte; }
    void NomeFuncionario(const QString& texto) override { nome->setText(texto); }
    db::DataSource* fonte;
    QLabel* nome;
};

// Every test works on a copy of a model data folder, opens a Sessao on it, adds a supervisor SUPER
// (type "S") and an ordinary user JOAO (type "U"), and logs in as SUPER. TearDown drops the forms
// and then checks that the session was left clean.
class PrincDataSetsTest : public ::testing::Test {
protected:
    // Any message box or modal dialog the test did not script becomes a non-fatal failure.
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }

    // Building the program's tables takes most of a window's start; each test starts from a copy of one
    // fresh data folder instead, which the engine opens as it is.
    static const QString& modelo() {
        // The model is built once per test process: the first call runs a full Sessao whose
        // construction creates every table in dir. Only dir outlives this block as a static.
        static QTemporaryDir dir;
        static bool pronto = false;
        if (!pronto) {
            // No box is scripted, so any box shown while the tables are built is a failure.
            ui::ScriptedMessages semCaixas{&PrincDataSetsTest::fail};
            ui::Context ctx{semCaixas, nullptr};
            os::Clock relogio{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
            TempFolders t;
            // The Sessao is a temporary and is destroyed at the end of this statement; only the
            // files it created in dir are used afterwards.
            common::Sessao(ctx, relogio, os::Folders{t.root() + "/program/", dir.path() + "/", t.documents() + "/"},
                           programa::Programa());
            // pronto is set only after the Sessao returns, so if construction throws, a later call
            // builds the model again.
            pronto = true;
        }
        static const QString caminho = dir.path();
        return caminho;
    }

    void SetUp() override {
        // Only plain files are copied, not subfolders. The ASSERT ends SetUp at the first copy
        // that fails, naming the file.
        const QDir origem(modelo());
        for (const QString& arquivo : origem.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(origem.filePath(arquivo), temp.data() + "/" + arquivo)) << arquivo.toStdString();
        // The Sessao opens on the copied folder, whose tables already exist.
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        usuario(1, "SUPER", "S");
        usuario(2, "JOAO", "U");
        logaComo("SUPER");
    }
    // Forms are dropped first, so no handler sees an open form while the clean check runs.
    void TearDown() override {
        forms.clear();
        // The clean check is skipped after a fatal failure, because the session may be in a state
        // the test never finished setting up.
        if (sessao && !::testing::Test::HasFatalFailure()) {
            EXPECT_TRUE(SessaoLimpa(*sessao));
        }
        sessao.reset();
    }

    // A user row; rights not named hold "0".
    void usuario(int cod, const QString& nome, const QString& tipo, const QHash<QString, QString>& direitos = {}) {
        // Every user gets a code, a name, a type and Status "N". Each right is added as a column
        // named by its key, so {"CClientes", "1"} stores CClientes = "1".
        QStringList fields{"CodUsuario", "Usuario", "TipoUsuario", "Status"};
        QVariantList values{cod, nome, tipo, "N"};
        for (auto it = direitos.begin(); it != direitos.end(); ++it) {
            fields << it.key();
            values << it.value();
        }
        // The row goes straight into the engine, and no dataset handler runs for it.
        sessao->Banco().insertRow("Usuarios", fields, values);
    }
    void logaComo(const QString& nome) {
        // Closing and reopening makes users inserted after the table was opened visible. The
        // handlers take the logged user from this table's current row, as the "SUPER, " and "JOAO,
        // " prefixes in the expected messages show.
        sessao->TbUsuarioConect.Close();
        sessao->TbUsuarioConect.Open();
        ASSERT_TRUE(sessao->TbUsuarioConect.Locate("Usuario", {nome}));
    }
    FormFalso& abreForm(const QString& nome) {
        // The forms stay alive, and so stay registered by name, until TearDown clears the list.
        forms.push_back(std::make_unique<FormFalso>(context, nome));
        return *forms.back();
    }
    // A stored row through the engine (no handler runs), then the table opened on it.
    void linha(db::Table& t, const QStringList& fields, const QVariantList& values) {
        // The engine table is the part of TableName before the first dot, so a name such as
        // "CNAE.DB" gives "CNAE".
        sessao->Banco().insertRow(t.TableName().section('.', 0, 0), fields, values);
        // An open table is refreshed so the new row shows; a closed one is opened on it.
        if (t.Active())
            t.Refresh();
        else
            t.Open();
    }
    QVariant lido(const QString& sql, const QVariantList& params = {}) {
        const db::ResultSet r = sessao->Banco().select(sql, params);
        // Returns the first column of the first row, or an invalid QVariant when the query returns
        // no rows.
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    }
    // Runs an action the way the event boundary does: true when it ended by the silent abort.
    static bool abortou(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const ui::Abort&) {
            return true;
        }
        return false;
    }

    TempFolders temp;
    // Declared before context, which keeps references to both the boxes and the modal driver, so
    // they outlive it.
    ui::ScriptedMessages messages{&PrincDataSetsTest::fail};
    ui::ScriptedModal modal{&PrincDataSetsTest::fail};
    ui::Context context{messages, &modal};
    // The clock always returns the same moment, so time-dependent defaults repeat from run to run.
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    // Program, data and documents folders all sit under this test's temporary folders, and the
    // data folder is the one SetUp fills.
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};
    std::unique_ptr<common::Sessao> sessao;
    std::vector<std::unique_ptr<FormFalso>> forms;
};

TEST_F(PrincDataSetsTest, EveryTableOpensOnItsFileAndTheSecondViewsAreOpenAtLoad) {
    EXPECT_TRUE(sessao->Catalogos().TbExamesAux.Active());
    EXPECT_TRUE(sessao->Catalogos().TbRiscosAux.Active());
    EXPECT_TRUE(sessao->Catalogos().TbAgRiscosAux.Active());
    // TbAux is skipped. An engine error while opening is reported with the table's name instead of
    // ending the loop, so one run lists every table that fails to open.
    for (db::Table* t : sessao->Tabelas()) {
        if (t == &sessao->TbAux)
            continue;
        try {
            t->Open();
        } catch (const db::EngineError& e) {
            ADD_FAILURE() << t->Name.toStdString() << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(t->Active()) << t->Name.toStdString();
    }
    // The expectations below pin the tags, the master links and the connection each table was
    // given when the session loaded.
    EXPECT_EQ(sessao->Cadastros().TbPostoTra.Tag, 100);
    EXPECT_EQ(sessao->Cadastros().TbFunciona.Tag, 100);
    EXPECT_EQ(sessao->Cadastros().TbFunciona.MasterSource(), &sessao->Cadastros().DtsClientes);
    EXPECT_EQ(sessao->Atendimento().TbExameAso.MasterFields(), "CodCli;CodFunc;CodAtend");
    EXPECT_EQ(sessao->Planejamento().TbEPIAgAux.MasterSource()->DataSet(), &sessao->Planejamento().QryAgRiscoPAux);
    EXPECT_EQ(sessao->Planejamento().DataSource1.DataSet(), &sessao->Planejamento().TbAgRiscoPAux);
    EXPECT_EQ(sessao->Cadastros().TbClientes.DatabaseName(), &sessao->DBConecDBVesk2);
    EXPECT_EQ(sessao->Financeiro().TbCtaMov.DatabaseName(), &sessao->DBConecDBVesk2);
    EXPECT_EQ(sessao->Financeiro().TbNF.DatabaseName(), &sessao->DBConecDBVesk);
    EXPECT_EQ(sessao->TbNroSeq.DatabaseName(), &sessao->DBVesk2008);
}

// The registers' before-edit rule: while the form is open, the edit right, the transaction on the register's
// connection and the editing caption, exactly.
struct CasoCadastro {
    const char* tabela;
    const char* form;
    const char* direito;
    // The numeric connection code selects one of the session's two connections in the test, or
    // neither.
    int conexao;  // 0 none, 1 ConecDBVesk, 2 ConecDBVesk2
    const char* titulo;
};

// Runs the same body for every row of the table below, with a fresh session for each row.
class RegraDeCadastro : public PrincDataSetsTest, public ::testing::WithParamInterface<CasoCadastro> {};

// Finds a session table by its Name by linear search. An unknown name throws, and gtest reports
// that as a failure of the test.
db::Table& tabelaPorNome(common::Sessao& sessao, const QString& nome) {
    for (db::Table* t : sessao.Tabelas())
        if (t->Name == nome)
            return *t;
    throw std::runtime_error("no such table");
}

TEST_P(RegraDeCadastro, EditStartsTheTransactionAndSetsTheCaptionOnlyWhileTheFormIsOpen) {
    const CasoCadastro c = GetParam();
    db::Table& t = tabelaPorNome(*sessao, c.tabela);
    // Maps the case's connection code to the connection whose transaction the edit should start: 1
    // is ConecDBVesk, 2 is ConecDBVesk2, and 0 means none.
    db::Connection* conexao = c.conexao == 1 ? &sessao->DBConecDBVesk : c.conexao == 2 ? &sessao->DBConecDBVesk2 : nullptr;
    t.Open();
    t.Append();
    t.Post();  // a row of nulls is enough: nothing here reads its fields

    // Without the form: no rights test, no caption, and no transaction but the employee row's, which the
    // attendances, CATs and absences written from other forms join.
    usuario(3, "SEMDIREITO", "U");
    logaComo("SEMDIREITO");
    t.Edit();
    EXPECT_EQ(sessao->DBConecDBVesk.InTransaction(), QString(c.tabela) == "TbFunciona");
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    // Cancel must end the employee's transaction, since the next step expects no transaction on
    // either connection.
    t.Cancel();

    FormFalso& form = abreForm(c.form);
    // A known caption makes it visible whether the refused edit below touched the form.
    form.SetCaption("antes");
    // With the form and level 1: refused, nothing started.
    usuario(4, "LEITOR", "U", {{c.direito, "1"}});
    logaComo("LEITOR");
    messages.expectInfo(kSemDireito);
    EXPECT_TRUE(abortou([&] { t.Edit(); }));
    EXPECT_EQ(t.State(), db::dsBrowse);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(form.Caption(), "antes");

    // Level 2: the edit goes on.
    usuario(5, "EDITOR", "U", {{c.direito, "2"}});
    logaComo("EDITOR");
    t.Edit();
    EXPECT_EQ(t.State(), db::dsEdit);
    if (conexao)
        EXPECT_TRUE(conexao->InTransaction());
    else
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction() || sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(form.Caption(), c.titulo ? QString::fromUtf8(c.titulo) : QString("antes"));
    // Cancel rolls back the transaction the edit started, so both connections end idle.
    t.Cancel();
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// One form can serve several tables, such as FrmCadastro, and TbCtaMov appears under two forms.
// Naming each test by table and form keeps the generated names unique.
INSTANTIATE_TEST_SUITE_P(
    Cadastros, RegraDeCadastro,
    ::testing::Values(
        CasoCadastro{"TbPrestadoras", "FrmPrestadora", "CPrestado", 1,
                     "Vesk - Prestadora / Credenciada - Alterando Registro"},
        CasoCadastro{"TbCBO", "FrmCBO", "CCBO", 1, "Vesk - CBO - Alterando Registro"},
        CasoCadastro{"TbCNAE", "FrmCNAE", "CCNAE", 1,
                     "Vesk - CNAE - Código Nacional de Atividade Econômica - Alterando Registro"},
        CasoCadastro{"TbEPI", "FrmEPI", "CEPI", 0, "Vesk - EPI - Alterando Registro"},
        CasoCadastro{"TbFabriEPI", "FrmCadastro", "CFabriEPI", 0, "Vesk - Fabricante EPI - Alterando Registro"},
        CasoCadastro{"TbTipoEPI", "FrmCadastro", "CTipoEPI", 0, "Vesk - Tipo de Equipamento - Alterando Registro"},
        CasoCadastro{"TbEPC", "FrmCadastro", "CEPC", 0, "Vesk - EPC - Alterando Registro"},
        CasoCadastro{"TbMatBiolo", "FrmCadastro", "CMatBiolo", 0, "Vesk - Material Biológico - Alterando Registro"},
        CasoCadastro{"TbUnidades", "FrmUnidades", "CUnidades", 0, "Vesk - Unidade de Medida - Alterando Registro"},
        CasoCadastro{"TbTecnicas", "FrmTecnicas", "CTecnicas", 0, "Vesk - Técnica Utilizada - Alterando Registro"},
        CasoCadastro{"TbAmostrag", "FrmAmostrag", "CAmostrag", 0, "Vesk - Amostragem - Alterando Registro"},
        CasoCadastro{"TbInterpre", "FrmInterpre", "CInterpre", 0, "Vesk - Interpretação - Alterando Registro"},
        CasoCadastro{"TbVigencia", "FrmVigencia", "CVigencia", 0, "Vesk - Vigência - Alterando Registro"},
        CasoCadastro{"TbEquipame", "FrmEquipamento", "CEquipame", 1, "Vesk - Equipamento - Alterando Registro"},
        CasoCadastro{"TbSetores", "FrmSetores", "CSetores", 1, "Vesk - Setor de Trabalho - Alterando Registro"},
        CasoCadastro{"TbFuncoes", "FrmFuncoesF", "CFuncoes", 0, "Vesk - Função - Alterando Registro"},
        CasoCadastro{"TbExames", "FrmExames", "CExames", 0, "Vesk - Exame - Alterando Registro"},
        CasoCadastro{"TbRiscos", "FrmRiscos", "CRiscos", 0, "Vesk - Risco - Alterando Registro"},
        CasoCadastro{"TbRiscosAux", "FrmRiscos", "CRiscos", 0, "Vesk - Risco - Alterando Registro"},
        CasoCadastro{"TbAgRiscos", "FrmAgRisco", "CRiscos", 0, "Vesk - Agente - Alterando Registro"},
        CasoCadastro{"TbAgRiscosAux", "FrmAgRisco", "CRiscos", 0, "Vesk - Agente - Alterando Registro"},
        CasoCadastro{"TbForneced", "FrmForneced", "CForneced", 1, "Vesk - Fornecedor - Alterando Registro"},
        CasoCadastro{"TbCtaBanco", "FrmCtaBanco", "CCtaBanco", 1, "Vesk -  Conta Bancária -  Alterando Registro"},
        CasoCadastro{"TbContaGru", "FrmPlanoConta", "CPlanoConta", 1, "Vesk -  Plano de Conta -  Alterando Registro"},
        CasoCadastro{"TbClientes", "FrmClientes", "CClientes", 2, "Vesk - Empresa - Alterando Registro"},
        CasoCadastro{"TbFunciona", "FrmFunciona", "CFunciona", 1, "Vesk - Funcionário - Alterando Registro"},
        CasoCadastro{"TbTexRecei", "FrmReceitPadrao", "CTexRecei", 0, "Vesk - Receituário Padrão - Alterando Registro"},
        CasoCadastro{"TbEspecial", "FrmEspecialista", "CEspecial", 0, "Vesk - Especialista - Alterando Registro"},
        CasoCadastro{"TbCtaRec", "FrmCtaRec", "CCtaRec", 2, "Vesk - Contas a Receber - Alterando Registro"},
        CasoCadastro{"TbCtaPag", "FrmCtaPag", "CCtaPag", 2, "Vesk - Contas a Paga - Alterando Registro"},
        CasoCadastro{"TbCtaMov", "FrmCtaMov", "CCtaMov", 2, nullptr},
        CasoCadastro{"TbCtaMov", "FrmCtaPag", "CCtaMov", 2, nullptr},
        CasoCadastro{"TbNF", "FrmNF", "CNF", 1, "Vesk - Nota Fiscal - Alterando Registro"},
        CasoCadastro{"TbCheques", "FrmCheque", "CCheque", 1, "Vesk - Cheque -  Alterando Registro"}),
    [](const ::testing::TestParamInfo<CasoCadastro>& info) {
        return std::string(info.param.tabela) + "_" + info.param.form;
    });

// The lock test comes before the rights: a title marked as final is refused even to a supervisor.
struct CasoBloqueio {
    const char* tabela;
    const char* form;
    const char* mensagem;
};

class TituloBloqueado : public PrincDataSetsTest, public ::testing::WithParamInterface<CasoBloqueio> {};

// Tag 1 marks the title as locked, and the lock is checked before any rights, so even SUPER is
// refused with the table's message. Nothing is put into edit and no transaction starts.
TEST_P(TituloBloqueado, TagOneRefusesTheEditWithItsMessageAndStartsNothing) {
    const CasoBloqueio c = GetParam();
    db::Table& t = tabelaPorNome(*sessao, c.tabela);
    t.Open();
    t.Append();
    t.Post();
    abreForm(c.form);
    // The tag is set after Append and Post, so only the Edit call meets the lock.
    t.Tag = 1;
    messages.expectInfo("SUPER, " + QString::fromUtf8(c.mensagem));
    EXPECT_TRUE(abortou([&] { t.Edit(); }));
    EXPECT_EQ(t.State(), db::dsBrowse);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    t.Tag = 0;
    t.Edit();  // the same title once the finance form lifts the mark
    t.Cancel();
}

// TbNF is refused with its own wording, "Registro" instead of "Título".
INSTANTIATE_TEST_SUITE_P(
    Titulos, TituloBloqueado,
    ::testing::Values(CasoBloqueio{"TbCtaRec", "FrmCtaRec", "operação abortada. Não é possível alterar esse Título."},
                      CasoBloqueio{"TbCtaPag", "FrmCtaPag", "operação abortada. Não é possível alterar esse Título."},
                      CasoBloqueio{"TbCtaMov", "FrmCtaMov", "operação abortada. Não é possível alterar esse Título."},
                      CasoBloqueio{"TbNF", "FrmNF", "operação abortada. Não é possível alterar este Registro."}),
    [](const ::testing::TestParamInfo<CasoBloqueio>& info) { return std::string(info.param.tabela); });

TEST_F(PrincDataSetsTest, CompanyEditByAUserWithReadOnlyRightIsRefusedWithoutATransaction) {
    // Right "1" on CClientes reads but does not edit.
    usuario(6, "RECEPCAO", "U", {{"CClientes", "1"}});
    logaComo("RECEPCAO");
    linha(sessao->Cadastros().TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    abreForm("FrmClientes");
    messages.expectInfo(kSemDireito);
    EXPECT_TRUE(abortou([&] { sessao->Cadastros().TbClientes.Edit(); }));
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    // Exactly one box is shown, and it carries the warning title.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes().first().title, QString::fromUtf8("Atenção !"));
}

// A second Database on the same folder holds the row lock. Edit then fails with an EngineError,
// not an abort, and must leave ConecDBVesk out of a transaction. Once the lock is released the
// same edit starts one.
TEST_F(PrincDataSetsTest, ARowHeldByAnotherWorkstationLeavesNoTransactionOpen) {
    linha(sessao->Catalogos().TbCNAE, {"CodCNAE", "Descricao"}, {"01113", "CULTIVO DE CEREAIS"});
    // Opened without a schema, this second database works on the tables already in the copied
    // folder.
    auto outraEstacao = db::Database::open({temp.data() + "/", nullptr, "outra"});
    // The table holds a single row, so the first rowid returned is the row TbCNAE is on.
    outraEstacao->lockRow("CNAE", lido("SELECT rowid FROM CNAE").toLongLong());
    abreForm("FrmCNAE");
    EXPECT_THROW(sessao->Catalogos().TbCNAE.Edit(), db::EngineError);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction())
        << "a stray transaction would swallow, and a later cancel undo, the connection's next saves";
    outraEstacao->releaseRow("CNAE", lido("SELECT rowid FROM CNAE").toLongLong());
    sessao->Catalogos().TbCNAE.Edit();
    EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
    sessao->Catalogos().TbCNAE.Cancel();
}

// Without FrmClientes open, Edit starts no transaction and Post stores the change directly.
TEST_F(PrincDataSetsTest, CompanyEditedWithoutItsFormIsSavedWithoutATransaction) {
    linha(sessao->Cadastros().TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    sessao->Cadastros().TbClientes.Edit();
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    sessao->Cadastros().TbClientes["Nome"] = "ACME LTDA";
    sessao->Cadastros().TbClientes.Post();
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 1").toString(), "ACME LTDA");
}

// A transaction already running, even one started outside the handlers, is committed by the Post
// made without the form.
TEST_F(PrincDataSetsTest, CompanyEditedWithoutItsFormCommitsTheTransactionAlreadyRunning) {
    linha(sessao->Cadastros().TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    sessao->DBConecDBVesk2.StartTransaction();  // the register procedure's, for instance
    sessao->Cadastros().TbClientes.Edit();
    sessao->Cadastros().TbClientes["Nome"] = "ACME LTDA";
    sessao->Cadastros().TbClientes.Post();
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// Appending a workplace with the company form open puts the company into edit and starts
// ConecDBVesk2's transaction. The detail's Post keeps it open and the company's Cancel rolls it
// back. In the second round the company's Post commits both rows.
TEST_F(PrincDataSetsTest, PostCommitsTheFormsTransactionAndCancelRollsTheDetailsBack) {
    linha(sessao->Cadastros().TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    // DtsClientes gets TbClientes as its dataset before the workplace table is opened.
    sessao->Cadastros().DtsClientes.SetDataSet(&sessao->Cadastros().TbClientes);
    sessao->Cadastros().TbPostoTra.Open();
    abreForm("FrmClientes");

    // A workplace added from the company form puts the company into edit: the company's transaction.
    sessao->Cadastros().TbPostoTra.Append();
    EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
    EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
    sessao->Cadastros().TbPostoTra["CodCli"] = 1;
    sessao->Cadastros().TbPostoTra["CodPosto"] = 5;
    sessao->Cadastros().TbPostoTra.Post();
    EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());  // the detail's post only flushes
    sessao->Cadastros().TbClientes.Cancel();
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    // The rollback removed the stored workplace, and the open table shows the same empty state.
    EXPECT_EQ(lido("SELECT count(*) FROM PostoTra").toInt(), 0);
    EXPECT_TRUE(sessao->Cadastros().TbPostoTra.IsEmpty()) << "the workplace grid shows the rows as the rollback left them";

    sessao->Cadastros().TbPostoTra.Append();
    sessao->Cadastros().TbPostoTra["CodCli"] = 1;
    sessao->Cadastros().TbPostoTra["CodPosto"] = 6;
    sessao->Cadastros().TbPostoTra.Post();
    sessao->Cadastros().TbClientes["Nome"] = "ACME LTDA";
    sessao->Cadastros().TbClientes.Post();
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    // Committed: nothing is left for a rollback to undo.
    sessao->DBConecDBVesk2.StartTransaction();
    sessao->DBConecDBVesk2.Rollback();
    EXPECT_EQ(lido("SELECT count(*) FROM PostoTra WHERE CodPosto = 6").toInt(), 1);
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 1").toString(), "ACME LTDA");
}

// Delete commits the transaction already running on ConecDBVesk, so the row is gone from storage.
TEST_F(PrincDataSetsTest, DeletingARegisterRowCommitsItsTransaction) {
    linha(sessao->Catalogos().TbCBO, {"CodCBO", "Nom_Ocup"}, {"123456", "MEDICO"});
    sessao->DBConecDBVesk.StartTransaction();
    sessao->Catalogos().TbCBO.Delete();
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(lido("SELECT count(*) FROM CBO").toInt(), 0);
}

// A failed flush or commit must not leave the transaction open for the next post to commit half-done.
struct CasoFalha {
    const char* nome;
    // Chooses which step is made to fail: the commit when true, the flush of the changes when
    // false.
    bool naConfirmacao;  // the commit fails, else the flush
};

class FalhaAoGravar : public PrincDataSetsTest, public ::testing::WithParamInterface<CasoFalha> {};

// Either the flush or the commit is replaced by a function that throws. Post then rolls the
// transaction back and rethrows with a sentence appended saying the changes were discarded.
// Storage and the table both keep "ACME".
TEST_P(FalhaAoGravar, RollsTheTransactionBackAndSaysTheChangesWereDiscarded) {
    linha(sessao->Cadastros().TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    abreForm("FrmClientes");
    // A generic lambda accepts any arguments, so it can be assigned to either member whatever its
    // signature.
    const auto falha = [](auto&&...) { throw db::EngineError("Disco cheio."); };
    if (GetParam().naConfirmacao)
        sessao->ConfirmaTransacao = falha;
    else
        sessao->SalvaAlteracoes = falha;
    sessao->Cadastros().TbClientes.Edit();
    ASSERT_TRUE(sessao->DBConecDBVesk2.InTransaction());
    sessao->Cadastros().TbClientes["Nome"] = "OUTRO NOME";
    try {
        sessao->Cadastros().TbClientes.Post();
        ADD_FAILURE() << "the post should report the failure";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Disco cheio. As alterações pendentes foram descartadas."));
    }
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 1").toString(), "ACME");
    EXPECT_EQ(sessao->Cadastros().TbClientes["Nome"].AsString(), "ACME");  // the table shows the row as it is again
}

INSTANTIATE_TEST_SUITE_P(Gravacao, FalhaAoGravar,
                         ::testing::Values(CasoFalha{"Flush", false}, CasoFalha{"Commit", true}),
                         [](const ::testing::TestParamInfo<CasoFalha>& info) { return std::string(info.param.nome); });

// Saving a provider updates TbPrestadoraP at once, without the test refreshing it.
TEST_F(PrincDataSetsTest, ProviderSavedShowsAtOnceAsTheCurrentCompanysProvider) {
    // The provider row a fresh data folder starts with; no company is current, so it is TbPrestadoraP's row.
    sessao->TbPrestadoras.Open();
    sessao->TbPrestadoraP.Open();
    // With no company current, both tables start on the same provider row, which the check below
    // relies on.
    ASSERT_EQ(sessao->TbPrestadoraP["CodPrestadora"].AsInteger(), sessao->TbPrestadoras["CodPrestadora"].AsInteger());
    sessao->TbPrestadoras.Edit();
    sessao->TbPrestadoras["Fantasia"] = "CLINICA VIDA";
    sessao->TbPrestadoras.Post();
    EXPECT_EQ(sessao->TbPrestadoraP["Fantasia"].AsString(), "CLINICA VIDA");
}

// Append and Delete on the record-number table both abort with the user-prefixed message. The
// table stays in browse, and a refresh shows the row count unchanged.
TEST_F(PrincDataSetsTest, RecordNumberRowsAreNeverAddedOrRemoved) {
    sessao->TbNroSeq.Open();
    const int linhas = sessao->TbNroSeq.RecordCount();
    ASSERT_GT(linhas, 0);
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada."));
    EXPECT_TRUE(abortou([&] { sessao->TbNroSeq.Append(); }));
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada."));
    EXPECT_TRUE(abortou([&] { sessao->TbNroSeq.Delete(); }));
    EXPECT_EQ(sessao->TbNroSeq.State(), db::dsBrowse);
    sessao->TbNroSeq.Refresh();
    EXPECT_EQ(sessao->TbNroSeq.RecordCount(), linhas);
}

// Tag 1 refuses the delete and the stored row stays. With Tag 0 the same delete removes it.
TEST_F(PrincDataSetsTest, AFinalMovementIsNotDeleted) {
    linha(sessao->Financeiro().TbCtaMov, {"CodDoctoInt", "Status"}, {10, "0"});
    sessao->Financeiro().TbCtaMov.Tag = 1;
    messages.expectInfo(QString::fromUtf8("SUPER, operação abortada. Não é possível excluir esse documento."));
    EXPECT_TRUE(abortou([&] { sessao->Financeiro().TbCtaMov.Delete(); }));
    EXPECT_EQ(lido("SELECT count(*) FROM CTAMOV").toInt(), 1);
    sessao->Financeiro().TbCtaMov.Tag = 0;
    sessao->Financeiro().TbCtaMov.Delete();
    EXPECT_EQ(lido("SELECT count(*) FROM CTAMOV").toInt(), 0);
}

// With the employee form open, appending an attendance first puts the employee into edit under
// ConecDBVesk's transaction. Cancelling the detail and then the employee ends it.
TEST_F(PrincDataSetsTest, InsertingAnAttendancePutsTheEmployeeIntoEditFirst) {
    linha(sessao->Cadastros().TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    sessao->Atendimento().TbExameCli.Open();
    abreForm("FrmFunciona");
    sessao->Atendimento().TbExameCli.Append();
    EXPECT_EQ(sessao->Cadastros().TbFunciona.State(), db::dsEdit);
    EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());  // the employee form's transaction governs it
    sessao->Atendimento().TbExameCli.Cancel();
    sessao->Cadastros().TbFunciona.Cancel();
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// With no form open, appending an exam still puts the attendance and then the employee into edit,
// and fills the new row's defaults.
TEST_F(PrincDataSetsTest, AnAttendanceExamPutsTheAttendanceAndThenTheEmployeeIntoEdit) {
    linha(sessao->Cadastros().TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(sessao->Atendimento().TbExameCli, {"CodCli", "CodFunc", "CodAtend", "TipoExVovezedezir"}, {1, 7, 30, "4"});
    sessao->Atendimento().TbExameAso.Open();
    sessao->Atendimento().TbExameAso.Append();
    EXPECT_EQ(sessao->Atendimento().TbExameCli.State(), db::dsEdit);
    EXPECT_EQ(sessao->Cadastros().TbFunciona.State(), db::dsEdit);
    // The new exam's defaults follow the attendance and the logged user.
    EXPECT_EQ(sessao->Atendimento().TbExameAso["CodPosto"].AsInteger(), 0);
    EXPECT_EQ(sessao->Atendimento().TbExameAso["TipoExVovezedezir"].AsString(), "4");
    EXPECT_EQ(sessao->Atendimento().TbExameAso["ResultExame"].AsString(), "N");
    for (const char* campo : {"Agravamento", "Vovezedezir", "RelAnual", "Realizacao", "RealizadoInterno"})
        EXPECT_EQ(sessao->Atendimento().TbExameAso[campo].AsString(), "0") << campo;
    EXPECT_EQ(sessao->Atendimento().TbExameAso["DeveLaudo"].AsString(), "1");
    // 1 is SUPER's CodUsuario from SetUp, the user logged in for this test.
    EXPECT_EQ(sessao->Atendimento().TbExameAso["CodUsuario"].AsInteger(), 1);
    sessao->Atendimento().TbExameAso.Cancel();
    // The attendance form that owns these edits ends them when it closes.
    sessao->Atendimento().TbExameCli.Cancel();
    sessao->Cadastros().TbFunciona.Cancel();
}

// The care tables: the right and caption while their form is open, then their master into edit.
struct CasoAtendimento {
    const char* tabela;
    const char* form;
    const char* direito;
    const char* titulo;
};

class EdicaoDeAtendimento : public PrincDataSetsTest, public ::testing::WithParamInterface<CasoAtendimento> {};

TEST_P(EdicaoDeAtendimento, NeedsItsRightWhileTheFormIsOpenThenPutsTheEmployeeIntoEdit) {
    const CasoAtendimento c = GetParam();
    // Both users have type "M" and differ only in the level of the case's right.
    usuario(7, "MEDICO", "M", {{c.direito, "1"}});
    usuario(8, "MEDICA", "M", {{c.direito, "2"}});
    linha(sessao->Cadastros().TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(sessao->Atendimento().TbExameCli, {"CodCli", "CodFunc", "CodAtend"}, {1, 7, 30});
    linha(sessao->Atendimento().TbExameAso, {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 7, 30, 2});
    linha(sessao->Atendimento().TbAbsentei, {"CodCli", "CodFunc", "CodAbsenteismo"}, {1, 7, 1});
    linha(sessao->Atendimento().TbCat, {"CodCli", "CodFunc", "CodCATInt"}, {1, 7, 1});
    db::Table& t = tabelaPorNome(*sessao, c.tabela);
    FormFalso& form = abreForm(c.form);
    abreForm("FrmEmpAtend");  // the reception desk: an exam result edited there governs the employee

    // Level 1 is refused before anything else moves, so the employee stays in browse.
    logaComo("MEDICO");
    messages.expectInfo(kSemDireito);
    EXPECT_TRUE(abortou([&] { t.Edit(); }));
    EXPECT_EQ(sessao->Cadastros().TbFunciona.State(), db::dsBrowse);

    // Level 2 edits the row, sets the form's caption, and puts the employee into edit.
    logaComo("MEDICA");
    t.Edit();
    EXPECT_EQ(form.Caption(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(sessao->Cadastros().TbFunciona.State(), db::dsEdit);
    t.Cancel();
    sessao->Cadastros().TbFunciona.Cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Atendimento, EdicaoDeAtendimento,
    ::testing::Values(
        CasoAtendimento{"TbExameCli", "FrmAtend", "CExVovezedezir", "Vesk - Atendimento - Alterando Registro"},
        CasoAtendimento{"TbAbsentei", "FrmAbsenteismo", "CExVovezedezir", "Vesk - Atendimento - Alterando Registro"},
        CasoAtendimento{"TbCat", "FrmCat", "CCat", "Vesk - CAT - Alterando Registro"},
        CasoAtendimento{"TbExameAso", "FrmExameSolic", "CExOcupExameAso",
                        "Vesk - Resultado de Procedimento - Alterando Registro"}),
    [](const ::testing::TestParamInfo<CasoAtendimento>& info) { return std::string(info.param.tabela); });

// With neither form open, editing an exam result moves nothing else. With FrmAtend open, the
// attendance and then the employee go into edit, and the caption goes to the attendance form.
TEST_F(PrincDataSetsTest, AnExamResultGoesThroughTheAttendanceWhenTheAttendanceFormIsOpen) {
    linha(sessao->Cadastros().TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(sessao->Atendimento().TbExameCli, {"CodCli", "CodFunc", "CodAtend"}, {1, 7, 30});
    linha(sessao->Atendimento().TbExameAso, {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 7, 30, 2});
    sessao->Atendimento().TbExameAso.Edit();  // neither form open: nothing else moves
    EXPECT_EQ(sessao->Atendimento().TbExameCli.State(), db::dsBrowse);
    EXPECT_EQ(sessao->Cadastros().TbFunciona.State(), db::dsBrowse);
    sessao->Atendimento().TbExameAso.Cancel();

    FormFalso& atend = abreForm("FrmAtend");
    sessao->Atendimento().TbExameAso.Edit();
    EXPECT_EQ(sessao->Atendimento().TbExameCli.State(), db::dsEdit);
    EXPECT_EQ(sessao->Cadastros().TbFunciona.State(), db::dsEdit);
    EXPECT_EQ(atend.Caption(), "Vesk - Atendimento - Alterando Registro");
    sessao->Atendimento().TbExameAso.Cancel();
    sessao->Atendimento().TbExameCli.Cancel();
    sessao->Cadastros().TbFunciona.Cancel();
}

// JOAO, an ordinary user, is refused with a message naming him. With Tag 1 the same user may edit,
// which is the password-change case. SUPER edits with the tag at 0 and the form gets its caption.
TEST_F(PrincDataSetsTest, UsersAreEditedOnlyBySupervisorsUnlessThePasswordChangeIsWriting) {
    FormFalso& form = abreForm("FrmUsuarios");
    sessao->TbUsuarios.Open();
    logaComo("JOAO");
    messages.expectInfo(QString::fromUtf8("JOAO, você não está habilitado(a) para executar esta opcão."));
    EXPECT_TRUE(abortou([&] { sessao->TbUsuarios.Edit(); }));
    sessao->TbUsuarios.Tag = 1;
    sessao->TbUsuarios.Edit();
    sessao->TbUsuarios.Cancel();
    sessao->TbUsuarios.Tag = 0;
    logaComo("SUPER");
    sessao->TbUsuarios.Edit();
    EXPECT_EQ(form.Caption(), QString::fromUtf8("Vesk - Usuário - Alterando Registro"));
    sessao->TbUsuarios.Cancel();
}

// The shared code-table form is told apart by its Tag: 5 to 8 give four captions, and 9 gives
// none, so "antes" stays.
TEST_F(PrincDataSetsTest, CodeTablesOfTheSharedFormTakeTheCaptionOfTheFormsTag) {
    const struct {
        int tag;
        const char* titulo;
    } casos[] = {
        {5, "Vesk - Motivo de Cancelamento do Contrato - Alterando Registro"},
        {6, "Vesk - Ramo de Atividade - Alterando Registro"},
        {7, "Vesk - Tipo de Absenteísmo - Alterando Registro"},
        {8, "Vesk - Especificação do Local do Acidente - Alterando Registro"},
        {9, "antes"},
    };
    linha(sessao->Catalogos().TbMotivCan, {"CodMotivCanc"}, {1});
    FormFalso& form = abreForm("FrmCadastro");
    for (const auto& c : casos) {
        form.SetCaption("antes");
        form.Tag = c.tag;
        sessao->Catalogos().TbMotivCan.Edit();
        EXPECT_EQ(form.Caption(), QString::fromUtf8(c.titulo)) << c.tag;
        sessao->Catalogos().TbMotivCan.Cancel();
    }
}

// New rows start with their flag fields already set, "1" and "0" here.
TEST_F(PrincDataSetsTest, NewRowsOfCodeTablesStartWithTheirFlags) {
    sessao->Catalogos().TbCatPCorp.Open();
    sessao->Catalogos().TbCatPCorp.Append();
    EXPECT_EQ(sessao->Catalogos().TbCatPCorp["Partebilateral"].AsString(), "1");
    sessao->Catalogos().TbCatPCorp.Cancel();
    sessao->Financeiro().TbCentCust.Open();
    sessao->Financeiro().TbCentCust.Append();
    EXPECT_EQ(sessao->Financeiro().TbCentCust["Status"].AsString(), "0");
    sessao->Financeiro().TbCentCust.Cancel();
}

// Typed dates go through the system's setter. An empty mask stores null, and an impossible day
// aborts with the invalid-date message. Times follow the same three-way rule.
TEST_F(PrincDataSetsTest, TypedDatesAndTimesGoThroughTheSystemsSetters) {
    linha(sessao->Cadastros().TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    sessao->Cadastros().TbClientes.Edit();
    db::Field& data = sessao->Cadastros().TbClientes["DtaCad"];
    data.SetText("17/08/2007");
    EXPECT_EQ(data.AsDate(), QDate(2007, 8, 17));
    data.SetText("  /  /    ");
    EXPECT_TRUE(data.IsNull());
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada. Data Inválida. Verifique !"));
    EXPECT_TRUE(abortou([&] { data.SetText("31/02/2007"); }));
    sessao->Cadastros().TbClientes.Cancel();

    linha(sessao->Cadastros().TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(sessao->Atendimento().TbAbsentei, {"CodCli", "CodFunc", "CodAbsenteismo"}, {1, 7, 1});
    sessao->Atendimento().TbAbsentei.Edit();
    db::Field& hora = sessao->Atendimento().TbAbsentei["HoraSaida"];
    hora.SetText("  :  ");
    EXPECT_TRUE(hora.IsNull());
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada. Hora Inválida. Verifique !"));
    EXPECT_TRUE(abortou([&] { hora.SetText("25:61"); }));
    sessao->Atendimento().TbAbsentei.Cancel();
    sessao->Cadastros().TbFunciona.Cancel();
}

// Calculated fields as the grids read them, one row per case.
TEST_F(PrincDataSetsTest, CalculatedFieldsOfTitlesChequesAttendancesDiseasesAndAbsences) {
    // Amounts are stored as dot-decimal text and compared through the comma format, giving the
    // same 82,35 as the direct calculation test. The invoice's net amount equals its total when
    // nothing else is stored.
    linha(sessao->Financeiro().TbCtaRec, {"CodDoctoInt", "VlrTotal", "VlrTxBanco", "VlrJuros", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto"},
          {1, "100.00", "2.50", "1.00", "4.65", "5.00", "1.50", "10.00"});
    EXPECT_EQ(sessao->Financeiro().TbCtaRec["VlrLiquido"].AsCurrency(), db::Currency::fromString("82,35"));
    linha(sessao->Financeiro().TbNF, {"CodNFInt", "VlrTotal"}, {1, "50.00"});
    EXPECT_EQ(sessao->Financeiro().TbNF["VlrLiquido"].AsCurrency(), db::Currency(50));

    struct {
        const char* status;
        const char* dsc;
    } movimentos[] = {{"0", "Crédito"}, {"1", "Débito "}, {nullptr, "Débito "}};
    // Each movement gets a new code, and a null status gives the debit description just as "1"
    // does.
    int doc = 0;
    for (const auto& m : movimentos) {
        // Closing first means linha opens the table afresh on the new row instead of refreshing
        // it.
        sessao->Financeiro().TbCtaMov.Close();
        linha(sessao->Financeiro().TbCtaMov, {"CodDoctoInt", "Status", "VlrTotal", "VlrJuros"},
              {++doc, m.status ? QVariant(m.status) : QVariant(), "10.00", "1.00"});
        ASSERT_TRUE(sessao->Financeiro().TbCtaMov.Locate("CodDoctoInt", {doc}));
        EXPECT_EQ(sessao->Financeiro().TbCtaMov["DscStatus"].AsString(), QString::fromUtf8(m.dsc));
        // 10,00 total plus 1,00 interest gives 11 for every status.
        EXPECT_EQ(sessao->Financeiro().TbCtaMov["VlrLiquido"].AsCurrency(), db::Currency(11));
    }

    // 100,00 + 3,00 − 0,50 = 102,50, as in the direct payable calculation.
    linha(sessao->Financeiro().TbCtaPag, {"CodDoctoInt", "VlrTotal", "VlrJuros", "VlrDesconto"}, {1, "100.00", "3.00", "0.50"});
    EXPECT_EQ(sessao->Financeiro().TbCtaPag["VlrLiquido"].AsCurrency(), db::Currency::fromString("102,50"));

    // No account check digit is stored, so the account number shows without a hyphen.
    linha(sessao->Financeiro().TbCtaBancoAux, {"CodCtaInt", "BancoNome", "AgenciaCodigo", "AgenciaDigito", "ContaNumero"},
          {1, "BANCO DO BRASIL", "1234", "5", "99887"});
    EXPECT_EQ(sessao->Financeiro().TbCtaBancoAux["DscContaBanco"].AsString(), "BANCO DO BRASIL Ag.: 1234-5 Cta.: 99887");

    // Status code "4" gives "Compensado", as in the direct cheque test.
    linha(sessao->Financeiro().TbCheques, {"CodChequeInt", "Status"}, {1, "4"});
    EXPECT_EQ(sessao->Financeiro().TbCheques["DscStatus"].AsString(), "Compensado");

    // Type "3" gives the same description as in the direct exam-type test.
    linha(sessao->Atendimento().TbExameCli, {"CodCli", "CodFunc", "CodAtend", "TipoExVovezedezir"}, {1, 1, 1, "3"});
    EXPECT_EQ(sessao->Atendimento().TbExameCli["DscExVovezedezir"].AsString(), QString::fromUtf8("Mudança de Função"));

    linha(sessao->TbCID10, {"CID10"}, {"A00"});
    EXPECT_EQ(sessao->TbCID10["DscSexo"].AsString(), "Homens");  // RESTRSEXO empty

    // Type "0" gives the same text as the direct absence-kind test.
    linha(sessao->Atendimento().TbAbsentei, {"CodCli", "CodFunc", "CodAbsenteismo", "TipoAbsenteismo"}, {1, 1, 1, "0"});
    EXPECT_EQ(sessao->Atendimento().TbAbsentei["TipoAbsenteismo_Calc"].AsString(), "Vovezedezir");
}

// The wizard is registered by its form name. On page 0, scrolling leaves the button at "?". On
// page 1 the row with PlanejOcupBloq "0" gives "Desbloquear" and the row with "1" gives
// "Bloquear".
TEST_F(PrincDataSetsTest, WorkplaceScrollSetsThePlanningWizardsLockButton) {
    AssistenteFalso wizard(context);
    ui::PageControl* paginas = wizard.paginas;
    QPushButton* botao = wizard.botao;
    linha(sessao->Cadastros().TbPostoTra, {"CodCli", "CodPosto", "PlanejOcupBloq"}, {1, 1, "0"});
    linha(sessao->Cadastros().TbPostoTra, {"CodCli", "CodPosto", "PlanejOcupBloq"}, {1, 2, "1"});

    paginas->SetActivePageIndex(0);
    sessao->Cadastros().TbPostoTra.First();
    EXPECT_EQ(botao->text(), "?");  // the company page: nothing to say about a workplace

    paginas->SetActivePageIndex(1);
    sessao->Cadastros().TbPostoTraAfterScroll(sessao->Cadastros().TbPostoTra);  // as the wizard does after switching pages
    EXPECT_EQ(botao->text(), "Desbloquear");
    sessao->Cadastros().TbPostoTra.Next();
    EXPECT_EQ(botao->text(), "Bloquear");
}

// While the desk's source shows no employee table, scrolling leaves the label empty. Once the
// source shows TbFunciona, each scroll writes the current employee's name.
TEST_F(PrincDataSetsTest, EmployeeScrollShowsTheNameOnTheReceptionDesk) {
    RecepcaoFalsa recepcao(context);
    db::DataSource* fonte = recepcao.fonte;
    QLabel* nome = recepcao.nome;
    linha(sessao->Cadastros().TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 1, "ANA"});
    linha(sessao->Cadastros().TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 2, "BRUNO"});

    sessao->Cadastros().TbFunciona.Last();
    EXPECT_EQ(nome->text(), "");  // the desk's source shows another table
    fonte->SetDataSet(&sessao->Cadastros().TbFunciona);
    sessao->Cadastros().TbFunciona.First();
    EXPECT_EQ(nome->text(), "ANA");
    sessao->Cadastros().TbFunciona.Next();
    EXPECT_EQ(nome->text(), "BRUNO");
}

}  // namespace

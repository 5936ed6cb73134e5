// The main window's shared datasets and their handlers, driven as the register forms drive them: stand-in
// forms registered under the names the handlers look for, a logged user with chosen rights, and the
// tables' own Edit / Post / Cancel / Delete.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TempFolders.h"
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
#include "shell/UPrinc.h"

namespace {

// Writes a QString to a stream in double quotes, converted with toStdString, in the shape of a
// gtest PrintTo overload, so a failing comparison of two QStrings can show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The box text every refused-rights case expects. Tests queue it with messages.expectInfo before
// the action that should show it, because an unqueued box goes to fail().
const QString kSemDireito = QString::fromUtf8("Usuário não habilitado(a) para executar esta opcão.");

// A register form as far as the handlers see one: a live widget with the form's name.
class FormFalso : public ui::Form {
public:
    // Only forwards the context and the name to ui::Form. The handlers find a form by this name,
    // so each name passed in must be one they look up, such as "FrmClientes" or "FrmCadastro".
    FormFalso(ui::Context& context, const QString& name) : ui::Form(context, name) {}
};

// Each test gets its own data folder, copied from one model folder, and a TFrmPrinc opened on it.
// The fixture adds users 1 "SUPER" (type "S") and 2 "JOAO" (type "U") and logs in as SUPER. Boxes
// and modals are scripted, and anything the test did not queue becomes a failure.
class PrincDataSetsTest : public ::testing::Test {
protected:
    // The callback for ScriptedMessages and ScriptedModal. An unexpected box or modal becomes a
    // non-fatal gtest failure carrying its text, so the test goes on and can report later checks
    // too.
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }

    // Building the program's tables takes most of a window's start; each test starts from a copy of one
    // fresh data folder instead, which the engine opens as it is.
    static const QString& modelo() {
        // The directory and the flag are function statics. The model is built at most once per
        // test program and stays on disk until the program exits, and every test copies from it.
        static QTemporaryDir dir;
        static bool pronto = false;
        if (!pronto) {
            // Its own message script with the same fail callback and no modal driver: building the
            // model must show no box at all.
            ui::ScriptedMessages semCaixas{&PrincDataSetsTest::fail};
            ui::Context ctx{semCaixas, nullptr};
            os::Clock relogio{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
            TempFolders t;
            // A temporary window: constructing it on dir writes the program's tables there. It is
            // destroyed at the end of this statement, before any test copies the folder, so no
            // open handle remains on the model files.
            TFrmPrinc(ctx, relogio, os::Folders{t.root() + "/program/", dir.path() + "/", t.documents() + "/"});
            // Set only after the constructor returns. If the construction throws, the exception
            // leaves modelo() and the next call tries again.
            pronto = true;
        }
        static const QString caminho = dir.path();
        return caminho;
    }

    void SetUp() override {
        // Copies only the plain files at the top of the model folder (QDir::Files). A failed copy
        // is a fatal assertion, which ends SetUp, and gtest then skips the test body.
        const QDir origem(modelo());
        for (const QString& arquivo : origem.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(origem.filePath(arquivo), temp.data() + "/" + arquivo)) << arquivo.toStdString();
        // The window is created after the copy so it opens the copied tables. It gets the
        // fixture's context, so its boxes and modals go to the scripted messages and modal.
        frm = std::make_unique<TFrmPrinc>(context, clock, folders);
        // User 1 is the one logged in by default; tests that expect CodUsuario 1 or a message
        // starting with "SUPER, " depend on this.
        usuario(1, "SUPER", "S");
        usuario(2, "JOAO", "U");
        logaComo("SUPER");
    }
    // The forms are released before the window that was created ahead of them, which is the
    // reverse of creation order.
    void TearDown() override {
        forms.clear();
        frm.reset();
    }

    // A user row; rights not named hold "0".
    void usuario(int cod, const QString& nome, const QString& tipo, const QHash<QString, QString>& direitos = {}) {
        // Every user row gets Status "N". Each right is appended as an extra column holding its
        // level as text.
        QStringList fields{"CodUsuario", "Usuario", "TipoUsuario", "Status"};
        QVariantList values{cod, nome, tipo, "N"};
        // QHash iterates in no fixed order, but the key and the value are appended in the same
        // step, so each field stays paired with its value.
        for (auto it = direitos.begin(); it != direitos.end(); ++it) {
            fields << it.key();
            values << it.value();
        }
        // Writes straight through the engine, so no dataset handler runs for the new user.
        frm->Banco().insertRow("Usuarios", fields, values);
    }
    void logaComo(const QString& nome) {
        // Closing and reopening makes the table reread the user rows inserted after it was first
        // opened. Locate then makes the named user the current row of TbUsuarioConect. A failed
        // ASSERT here returns only from logaComo, not from the test.
        frm->TbUsuarioConect.Close();
        frm->TbUsuarioConect.Open();
        ASSERT_TRUE(frm->TbUsuarioConect.Locate("Usuario", {nome}));
    }
    FormFalso& abreForm(const QString& nome) {
        // Each form is held by a unique_ptr, so the reference returned below stays valid when the
        // vector grows. The forms live until TearDown.
        forms.push_back(std::make_unique<FormFalso>(context, nome));
        return *forms.back();
    }
    // A stored row through the engine (no handler runs), then the table opened on it.
    void linha(db::Table& t, const QStringList& fields, const QVariantList& values) {
        // The engine table is the part of TableName() before the first dot, so "X.ext" gives "X"
        // and a name with no dot is used whole.
        frm->Banco().insertRow(t.TableName().section('.', 0, 0), fields, values);
        // An open table is refreshed so the new row shows. A closed one is opened, which reads it
        // fresh.
        if (t.Active())
            t.Refresh();
        else
            t.Open();
    }
    // Returns the first column of the first row, or a null QVariant when the query yields no rows.
    // A null gives 0 from toInt and an empty string from toString.
    QVariant lido(const QString& sql, const QVariantList& params = {}) {
        const db::ResultSet r = frm->Banco().select(sql, params);
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    }
    // Runs an action the way the event boundary does: true when it ended by the silent abort.
    static bool abortou(const std::function<void()>& acao) {
        // Only ui::Abort is caught. Any other exception, such as db::EngineError, passes through
        // to gtest, which records it as a failure of the test. A normal return gives false.
        try {
            acao();
        } catch (const ui::Abort&) {
            return true;
        }
        return false;
    }

    // Members are built in declaration order. temp comes first because folders reads its paths,
    // and messages and modal come before context, which is given both.
    TempFolders temp;
    ui::ScriptedMessages messages{&PrincDataSetsTest::fail};
    ui::ScriptedModal modal{&PrincDataSetsTest::fail};
    ui::Context context{messages, &modal};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    // Program, data and documents folders under the test's temporary root. The data folder is the
    // one SetUp fills from the model.
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};
    std::unique_ptr<TFrmPrinc> frm;
    std::vector<std::unique_ptr<FormFalso>> forms;
};

// The three Aux tables must already be active after the window's construction, before any Open
// here. Then every table but TbAux must open on its file. An EngineError is reported with the
// table's name, and the loop goes on to the next table.
TEST_F(PrincDataSetsTest, EveryTableOpensOnItsFileAndTheSecondViewsAreOpenAtLoad) {
    EXPECT_TRUE(frm->TbExamesAux.Active());
    EXPECT_TRUE(frm->TbRiscosAux.Active());
    EXPECT_TRUE(frm->TbAgRiscosAux.Active());
    for (db::Table* t : frm->Tabelas()) {
        if (t == &frm->TbAux)
            continue;
        try {
            t->Open();
        } catch (const db::EngineError& e) {
            ADD_FAILURE() << t->Name.toStdString() << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(t->Active()) << t->Name.toStdString();
    }
    // The remaining checks pin the constructor's wiring: the tags, the master sources and fields,
    // the data source links and the connection each table uses.
    EXPECT_EQ(frm->TbPostoTra.Tag, 100);
    EXPECT_EQ(frm->TbFunciona.Tag, 100);
    EXPECT_EQ(frm->TbFunciona.MasterSource(), &frm->DtsClientes);
    EXPECT_EQ(frm->TbExameAso.MasterFields(), "CodCli;CodFunc;CodAtend");
    EXPECT_EQ(frm->TbEPIAgAux.MasterSource()->DataSet(), &frm->QryAgRiscoPAux);
    EXPECT_EQ(frm->DataSource1.DataSet(), &frm->TbAgRiscoPAux);
    EXPECT_EQ(frm->TbClientes.DatabaseName(), &frm->DBConecDBVesk2);
    EXPECT_EQ(frm->TbCtaMov.DatabaseName(), &frm->DBConecDBVesk2);
    EXPECT_EQ(frm->TbNF.DatabaseName(), &frm->DBConecDBVesk);
    EXPECT_EQ(frm->TbNroSeq.DatabaseName(), &frm->DBVesk2008);
}

// The registers' before-edit rule: while the form is open, the edit right, the transaction on the register's
// connection and the editing caption, exactly.
struct CasoCadastro {
    const char* tabela;
    const char* form;
    const char* direito;
    // Chooses which connection must be in a transaction once the edit is allowed. With 0, neither
    // connection may be in one.
    int conexao;  // 0 none, 1 ConecDBVesk, 2 ConecDBVesk2
    // A null titulo means the caption must stay as the test set it ("antes").
    const char* titulo;
};

// Each parameter runs with a full SetUp of its own: a fresh data folder, a new window and SUPER
// logged in.
class RegraDeCadastro : public PrincDataSetsTest, public ::testing::WithParamInterface<CasoCadastro> {};

// A linear search of Tabelas() by each table's Name. A missing name throws std::runtime_error,
// which gtest reports as a failure of that test case.
db::Table& tabelaPorNome(TFrmPrinc& frm, const QString& nome) {
    for (db::Table* t : frm.Tabelas())
        if (t->Name == nome)
            return *t;
    throw std::runtime_error("no such table");
}

TEST_P(RegraDeCadastro, EditStartsTheTransactionAndSetsTheCaptionOnlyWhileTheFormIsOpen) {
    const CasoCadastro c = GetParam();
    db::Table& t = tabelaPorNome(*frm, c.tabela);
    // Maps the case's code to a connection: 1 is DBConecDBVesk, 2 is DBConecDBVesk2, and anything
    // else gives nullptr.
    db::Connection* conexao = c.conexao == 1 ? &frm->DBConecDBVesk : c.conexao == 2 ? &frm->DBConecDBVesk2 : nullptr;
    // Appending and posting leaves the table in browse on a stored row, which the Edit calls below
    // need.
    t.Open();
    t.Append();
    t.Post();  // a row of nulls is enough: nothing here reads its fields

    // Without the form: no rights test, no transaction, no caption.
    usuario(3, "SEMDIREITO", "U");
    logaComo("SEMDIREITO");
    // No register form is open yet, so even a user without rights can edit and no transaction
    // starts.
    t.Edit();
    EXPECT_FALSE(frm->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    t.Cancel();

    FormFalso& form = abreForm(c.form);
    // A known caption, so a caption change made by the handler can be seen, and a refusal can be
    // shown to leave it alone.
    form.SetCaption("antes");
    // With the form and level 1: refused, nothing started.
    usuario(4, "LEITOR", "U", {{c.direito, "1"}});
    logaComo("LEITOR");
    messages.expectInfo(kSemDireito);
    // Level "1" is refused: a box, the silent abort, and the table left in browse with no
    // transaction started on either connection.
    EXPECT_TRUE(abortou([&] { t.Edit(); }));
    EXPECT_EQ(t.State(), db::dsBrowse);
    EXPECT_FALSE(frm->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(form.Caption(), "antes");

    // Level 2: the edit goes on.
    usuario(5, "EDITOR", "U", {{c.direito, "2"}});
    logaComo("EDITOR");
    t.Edit();
    EXPECT_EQ(t.State(), db::dsEdit);
    // A register on a connection must have its transaction open. A register with code 0 must start
    // none on either connection.
    if (conexao)
        EXPECT_TRUE(conexao->InTransaction());
    else
        EXPECT_FALSE(frm->DBConecDBVesk.InTransaction() || frm->DBConecDBVesk2.InTransaction());
    // A null titulo means the caption stays "antes".
    EXPECT_EQ(form.Caption(), c.titulo ? QString::fromUtf8(c.titulo) : QString("antes"));
    // Cancel must end the transaction on either connection, so the next case starts clean.
    t.Cancel();
    EXPECT_FALSE(frm->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
}

// The two TbCtaMov cases differ only by their form, so the name generator joins table and form to
// keep every test name unique, as gtest requires.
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
    // A table, the form that arms the lock check, and the text after the user's name in the
    // refusal box.
    const char* tabela;
    const char* form;
    const char* mensagem;
};

class TituloBloqueado : public PrincDataSetsTest, public ::testing::WithParamInterface<CasoBloqueio> {};

// Runs as SUPER: the mark refuses even a supervisor, before any rights are checked.
TEST_P(TituloBloqueado, TagOneRefusesTheEditWithItsMessageAndStartsNothing) {
    const CasoBloqueio c = GetParam();
    db::Table& t = tabelaPorNome(*frm, c.tabela);
    t.Open();
    t.Append();
    t.Post();
    abreForm(c.form);
    // The mark is set only after the row exists, so the Append and Post above run without it.
    t.Tag = 1;
    // The box text begins with the logged user's name and a comma.
    messages.expectInfo("SUPER, " + QString::fromUtf8(c.mensagem));
    EXPECT_TRUE(abortou([&] { t.Edit(); }));
    EXPECT_EQ(t.State(), db::dsBrowse);
    EXPECT_FALSE(frm->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    t.Tag = 0;
    t.Edit();  // the same title once the finance form lifts the mark
    t.Cancel();
}

// Each table appears once, so the table name alone keeps the test names unique.
INSTANTIATE_TEST_SUITE_P(
    Titulos, TituloBloqueado,
    ::testing::Values(CasoBloqueio{"TbCtaRec", "FrmCtaRec", "operação abortada. Não é possível alterar esse Título."},
                      CasoBloqueio{"TbCtaPag", "FrmCtaPag", "operação abortada. Não é possível alterar esse Título."},
                      CasoBloqueio{"TbCtaMov", "FrmCtaMov", "operação abortada. Não é possível alterar esse Título."},
                      CasoBloqueio{"TbNF", "FrmNF", "operação abortada. Não é possível alterar este Registro."}),
    [](const ::testing::TestParamInfo<CasoBloqueio>& info) { return std::string(info.param.tabela); });

// Level "1" in CClientes lets RECEPCAO read but not edit the companies.
TEST_F(PrincDataSetsTest, CompanyEditByAUserWithReadOnlyRightIsRefusedWithoutATransaction) {
    usuario(6, "RECEPCAO", "U", {{"CClientes", "1"}});
    logaComo("RECEPCAO");
    linha(frm->TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    abreForm("FrmClientes");
    messages.expectInfo(kSemDireito);
    EXPECT_TRUE(abortou([&] { frm->TbClientes.Edit(); }));
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    // boxes() holds every box shown. Exactly one proves the refusal shows no second box, and the
    // title is checked as well.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes().first().title, QString::fromUtf8("Atenção !"));
}

TEST_F(PrincDataSetsTest, ARowHeldByAnotherWorkstationLeavesNoTransactionOpen) {
    linha(frm->TbCNAE, {"CodCNAE", "Descricao"}, {"01113", "CULTIVO DE CEREAIS"});
    // A second engine handle on the same data folder, named "outra", whose row lock the window's
    // connection must run into.
    auto outraEstacao = db::Database::open({temp.data() + "/", nullptr, "outra"});
    // The CNAE table holds only this row, so the first rowid is the one locked, and the same read
    // finds it again when the lock is released.
    outraEstacao->lockRow("CNAE", lido("SELECT rowid FROM CNAE").toLongLong());
    abreForm("FrmCNAE");
    // A locked row ends the edit with db::EngineError, not with the silent abort.
    EXPECT_THROW(frm->TbCNAE.Edit(), db::EngineError);
    EXPECT_FALSE(frm->DBConecDBVesk.InTransaction())
        << "a stray transaction would swallow, and a later cancel undo, the connection's next saves";
    outraEstacao->releaseRow("CNAE", lido("SELECT rowid FROM CNAE").toLongLong());
    // With the lock gone, the same edit succeeds and opens its transaction as usual.
    frm->TbCNAE.Edit();
    EXPECT_TRUE(frm->DBConecDBVesk.InTransaction());
    frm->TbCNAE.Cancel();
}

TEST_F(PrincDataSetsTest, CompanyEditedWithoutItsFormIsSavedWithoutATransaction) {
    linha(frm->TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    // With FrmClientes not open, both the edit and the post run outside any transaction, and the
    // new name is in the file at once.
    frm->TbClientes.Edit();
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    frm->TbClientes["Nome"] = "ACME LTDA";
    frm->TbClientes.Post();
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 1").toString(), "ACME LTDA");
}

TEST_F(PrincDataSetsTest, CompanyEditedWithoutItsFormCommitsTheTransactionAlreadyRunning) {
    linha(frm->TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    frm->DBConecDBVesk2.StartTransaction();  // the register procedure's, for instance
    // No form is open, but the transaction already running on DBConecDBVesk2 must still be closed
    // by the post.
    frm->TbClientes.Edit();
    frm->TbClientes["Nome"] = "ACME LTDA";
    frm->TbClientes.Post();
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
}

TEST_F(PrincDataSetsTest, PostCommitsTheFormsTransactionAndCancelRollsTheDetailsBack) {
    linha(frm->TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    // DtsClientes is pointed at TbClientes before TbPostoTra is opened.
    frm->DtsClientes.SetDataSet(&frm->TbClientes);
    frm->TbPostoTra.Open();
    abreForm("FrmClientes");

    // A workplace added from the company form puts the company into edit: the company's transaction.
    frm->TbPostoTra.Append();
    // Appending a workplace while FrmClientes is open puts the company into edit and opens
    // DBConecDBVesk2's transaction.
    EXPECT_EQ(frm->TbClientes.State(), db::dsEdit);
    EXPECT_TRUE(frm->DBConecDBVesk2.InTransaction());
    frm->TbPostoTra["CodCli"] = 1;
    frm->TbPostoTra["CodPosto"] = 5;
    frm->TbPostoTra.Post();
    EXPECT_TRUE(frm->DBConecDBVesk2.InTransaction());  // the detail's post only flushes
    // Cancelling the company rolls back the workplace already flushed to the file, and the open
    // TbPostoTra must show the result without a refresh.
    frm->TbClientes.Cancel();
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(lido("SELECT count(*) FROM PostoTra").toInt(), 0);
    EXPECT_TRUE(frm->TbPostoTra.IsEmpty()) << "the workplace grid shows the rows as the rollback left them";

    // The second round ends with the company's post, which must commit the workplace and the new
    // company name together.
    frm->TbPostoTra.Append();
    frm->TbPostoTra["CodCli"] = 1;
    frm->TbPostoTra["CodPosto"] = 6;
    frm->TbPostoTra.Post();
    frm->TbClientes["Nome"] = "ACME LTDA";
    frm->TbClientes.Post();
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    // Committed: nothing is left for a rollback to undo.
    frm->DBConecDBVesk2.StartTransaction();
    // An empty transaction rolled back straight away: if anything had stayed uncommitted, it would
    // vanish here and the counts below would fail.
    frm->DBConecDBVesk2.Rollback();
    EXPECT_EQ(lido("SELECT count(*) FROM PostoTra WHERE CodPosto = 6").toInt(), 1);
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 1").toString(), "ACME LTDA");
}

TEST_F(PrincDataSetsTest, DeletingARegisterRowCommitsItsTransaction) {
    linha(frm->TbCBO, {"CodCBO", "Nom_Ocup"}, {"123456", "MEDICO"});
    frm->DBConecDBVesk.StartTransaction();
    // No form is open. The delete still closes the transaction started above, and the row is gone
    // from the file.
    frm->TbCBO.Delete();
    EXPECT_FALSE(frm->DBConecDBVesk.InTransaction());
    EXPECT_EQ(lido("SELECT count(*) FROM CBO").toInt(), 0);
}

// A failed flush or commit must not leave the transaction open for the next post to commit half-done.
struct CasoFalha {
    const char* nome;
    // Chooses which hook is made to throw: ConfirmaTransacao when true, SalvaAlteracoes when
    // false.
    bool naConfirmacao;  // the commit fails, else the flush
};

class FalhaAoGravar : public PrincDataSetsTest, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaAoGravar, RollsTheTransactionBackAndSaysTheChangesWereDiscarded) {
    linha(frm->TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    abreForm("FrmClientes");
    // A generic lambda taking any arguments, so the one failure fits either hook whatever
    // parameters it is called with.
    const auto falha = [](auto&&...) { throw db::EngineError("Disco cheio."); };
    if (GetParam().naConfirmacao)
        frm->ConfirmaTransacao = falha;
    else
        frm->SalvaAlteracoes = falha;
    frm->TbClientes.Edit();
    ASSERT_TRUE(frm->DBConecDBVesk2.InTransaction());
    frm->TbClientes["Nome"] = "OUTRO NOME";
    // A try block rather than EXPECT_THROW, so the message can be checked: the engine's text
    // followed by a sentence saying the pending changes were discarded.
    try {
        frm->TbClientes.Post();
        ADD_FAILURE() << "the post should report the failure";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Disco cheio. As alterações pendentes foram descartadas."));
    }
    // After either failure the transaction is closed, the file still holds "ACME", and the table
    // shows "ACME" rather than the name it was given.
    EXPECT_FALSE(frm->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(lido("SELECT Nome FROM CLIENTES WHERE CodCli = 1").toString(), "ACME");
    EXPECT_EQ(frm->TbClientes["Nome"].AsString(), "ACME");  // the table shows the row as it is again
}

INSTANTIATE_TEST_SUITE_P(Gravacao, FalhaAoGravar,
                         ::testing::Values(CasoFalha{"Flush", false}, CasoFalha{"Commit", true}),
                         [](const ::testing::TestParamInfo<CasoFalha>& info) { return std::string(info.param.nome); });

TEST_F(PrincDataSetsTest, ProviderSavedShowsAtOnceAsTheCurrentCompanysProvider) {
    // The provider row a fresh data folder starts with; no company is current, so it is TbPrestadoraP's row.
    frm->TbPrestadoras.Open();
    frm->TbPrestadoraP.Open();
    // A fatal check that both tables sit on the same provider row; otherwise the comparison at the
    // end would be between different rows.
    ASSERT_EQ(frm->TbPrestadoraP["CodPrestadora"].AsInteger(), frm->TbPrestadoras["CodPrestadora"].AsInteger());
    frm->TbPrestadoras.Edit();
    frm->TbPrestadoras["Fantasia"] = "CLINICA VIDA";
    frm->TbPrestadoras.Post();
    // The new name is expected in TbPrestadoraP straight after the post, with no refresh of
    // TbPrestadoraP.
    EXPECT_EQ(frm->TbPrestadoraP["Fantasia"].AsString(), "CLINICA VIDA");
}

TEST_F(PrincDataSetsTest, RecordNumberRowsAreNeverAddedOrRemoved) {
    frm->TbNroSeq.Open();
    // The count is taken before the attempts. There must be at least one row, so Delete has a row
    // to refuse.
    const int linhas = frm->TbNroSeq.RecordCount();
    ASSERT_GT(linhas, 0);
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada."));
    // Append and Delete each show the same box, prefixed with the user's name, and end in the
    // silent abort.
    EXPECT_TRUE(abortou([&] { frm->TbNroSeq.Append(); }));
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada."));
    EXPECT_TRUE(abortou([&] { frm->TbNroSeq.Delete(); }));
    EXPECT_EQ(frm->TbNroSeq.State(), db::dsBrowse);
    // Refreshing from the file shows that neither refused action added or removed a row.
    frm->TbNroSeq.Refresh();
    EXPECT_EQ(frm->TbNroSeq.RecordCount(), linhas);
}

TEST_F(PrincDataSetsTest, AFinalMovementIsNotDeleted) {
    linha(frm->TbCtaMov, {"CodDoctoInt", "Status"}, {10, "0"});
    // Tag 1 makes the delete refuse with its own box. The count through SQL proves the row is
    // still stored.
    frm->TbCtaMov.Tag = 1;
    messages.expectInfo(QString::fromUtf8("SUPER, operação abortada. Não é possível excluir esse documento."));
    EXPECT_TRUE(abortou([&] { frm->TbCtaMov.Delete(); }));
    EXPECT_EQ(lido("SELECT count(*) FROM CTAMOV").toInt(), 1);
    // Once the tag is back to 0, the same delete goes through.
    frm->TbCtaMov.Tag = 0;
    frm->TbCtaMov.Delete();
    EXPECT_EQ(lido("SELECT count(*) FROM CTAMOV").toInt(), 0);
}

TEST_F(PrincDataSetsTest, InsertingAnAttendancePutsTheEmployeeIntoEditFirst) {
    linha(frm->TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    frm->TbExameCli.Open();
    abreForm("FrmFunciona");
    // With FrmFunciona open, appending an attendance puts the employee into edit under
    // DBConecDBVesk's transaction.
    frm->TbExameCli.Append();
    EXPECT_EQ(frm->TbFunciona.State(), db::dsEdit);
    EXPECT_TRUE(frm->DBConecDBVesk.InTransaction());  // the employee form's transaction governs it
    // The detail is cancelled before its master. Only after the employee's cancel is the
    // transaction checked to be closed.
    frm->TbExameCli.Cancel();
    frm->TbFunciona.Cancel();
    EXPECT_FALSE(frm->DBConecDBVesk.InTransaction());
}

TEST_F(PrincDataSetsTest, AnAttendanceExamPutsTheAttendanceAndThenTheEmployeeIntoEdit) {
    linha(frm->TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(frm->TbExameCli, {"CodCli", "CodFunc", "CodAtend", "TipoExVovezedezir"}, {1, 7, 30, "4"});
    frm->TbExameAso.Open();
    // No form is open here, yet the append still pushes the attendance and then the employee into
    // edit.
    frm->TbExameAso.Append();
    EXPECT_EQ(frm->TbExameCli.State(), db::dsEdit);
    EXPECT_EQ(frm->TbFunciona.State(), db::dsEdit);
    // The new exam's defaults follow the attendance and the logged user.
    EXPECT_EQ(frm->TbExameAso["CodPosto"].AsInteger(), 0);
    // Copied from the current attendance row, which was stored with "4".
    EXPECT_EQ(frm->TbExameAso["TipoExVovezedezir"].AsString(), "4");
    EXPECT_EQ(frm->TbExameAso["ResultExame"].AsString(), "N");
    for (const char* campo : {"Agravamento", "Vovezedezir", "RelAnual", "Realizacao", "RealizadoInterno"})
        EXPECT_EQ(frm->TbExameAso[campo].AsString(), "0") << campo;
    EXPECT_EQ(frm->TbExameAso["DeveLaudo"].AsString(), "1");
    // CodUsuario 1 is SUPER, the user SetUp logs in.
    EXPECT_EQ(frm->TbExameAso["CodUsuario"].AsInteger(), 1);
    frm->TbExameAso.Cancel();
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
    // Level "1" must be refused and level "2" allowed for the case's right.
    usuario(7, "MEDICO", "M", {{c.direito, "1"}});
    usuario(8, "MEDICA", "M", {{c.direito, "2"}});
    // All rows share CodCli 1 and CodFunc 7, so each parameter's table has a row to edit under the
    // same employee. TbExameAso also matches attendance 30.
    linha(frm->TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(frm->TbExameCli, {"CodCli", "CodFunc", "CodAtend"}, {1, 7, 30});
    linha(frm->TbExameAso, {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 7, 30, 2});
    linha(frm->TbAbsentei, {"CodCli", "CodFunc", "CodAbsenteismo"}, {1, 7, 1});
    linha(frm->TbCat, {"CodCli", "CodFunc", "CodCATInt"}, {1, 7, 1});
    db::Table& t = tabelaPorNome(*frm, c.tabela);
    FormFalso& form = abreForm(c.form);
    abreForm("FrmEmpAtend");  // the reception desk: an exam result edited there governs the employee

    logaComo("MEDICO");
    messages.expectInfo(kSemDireito);
    // The refusal comes before the employee moves: TbFunciona stays in browse.
    EXPECT_TRUE(abortou([&] { t.Edit(); }));
    EXPECT_EQ(frm->TbFunciona.State(), db::dsBrowse);

    logaComo("MEDICA");
    t.Edit();
    // The title goes to the case's own form, and the edit reaches TbFunciona.
    EXPECT_EQ(form.Caption(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(frm->TbFunciona.State(), db::dsEdit);
    t.Cancel();
    frm->TbFunciona.Cancel();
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

TEST_F(PrincDataSetsTest, AnExamResultGoesThroughTheAttendanceWhenTheAttendanceFormIsOpen) {
    linha(frm->TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(frm->TbExameCli, {"CodCli", "CodFunc", "CodAtend"}, {1, 7, 30});
    linha(frm->TbExameAso, {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 7, 30, 2});
    // With neither FrmAtend nor FrmEmpAtend open, editing the exam leaves the attendance and the
    // employee in browse.
    frm->TbExameAso.Edit();  // neither form open: nothing else moves
    EXPECT_EQ(frm->TbExameCli.State(), db::dsBrowse);
    EXPECT_EQ(frm->TbFunciona.State(), db::dsBrowse);
    frm->TbExameAso.Cancel();

    FormFalso& atend = abreForm("FrmAtend");
    // With FrmAtend open, the edit puts TbExameCli and then TbFunciona into edit, and sets
    // FrmAtend's caption.
    frm->TbExameAso.Edit();
    EXPECT_EQ(frm->TbExameCli.State(), db::dsEdit);
    EXPECT_EQ(frm->TbFunciona.State(), db::dsEdit);
    EXPECT_EQ(atend.Caption(), "Vesk - Atendimento - Alterando Registro");
    // Cancelled from the detail up to the employee, the order in which they were put into edit.
    frm->TbExameAso.Cancel();
    frm->TbExameCli.Cancel();
    frm->TbFunciona.Cancel();
}

TEST_F(PrincDataSetsTest, UsersAreEditedOnlyBySupervisorsUnlessThePasswordChangeIsWriting) {
    FormFalso& form = abreForm("FrmUsuarios");
    frm->TbUsuarios.Open();
    logaComo("JOAO");
    // JOAO is type "U". His refusal box starts with his own name, and the text differs from
    // kSemDireito.
    messages.expectInfo(QString::fromUtf8("JOAO, você não está habilitado(a) para executar esta opcão."));
    EXPECT_TRUE(abortou([&] { frm->TbUsuarios.Edit(); }));
    // With Tag 1 the same non-supervisor may edit. The tag is reset to 0 right after, so the
    // supervisor's edit below runs the normal path.
    frm->TbUsuarios.Tag = 1;
    frm->TbUsuarios.Edit();
    frm->TbUsuarios.Cancel();
    frm->TbUsuarios.Tag = 0;
    logaComo("SUPER");
    frm->TbUsuarios.Edit();
    EXPECT_EQ(form.Caption(), QString::fromUtf8("Vesk - Usuário - Alterando Registro"));
    frm->TbUsuarios.Cancel();
}

// Tags 5 to 8 each give FrmCadastro its own caption. Tag 9 has none, so the caption must stay
// "antes".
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
    // One row, so each Edit in the loop has a row to put into edit.
    linha(frm->TbMotivCan, {"CodMotivCanc"}, {1});
    FormFalso& form = abreForm("FrmCadastro");
    for (const auto& c : casos) {
        // The caption is reset each round, so a title left by the previous tag cannot make the
        // next check pass.
        form.SetCaption("antes");
        form.Tag = c.tag;
        frm->TbMotivCan.Edit();
        EXPECT_EQ(form.Caption(), QString::fromUtf8(c.titulo)) << c.tag;
        frm->TbMotivCan.Cancel();
    }
}

// A new row must already hold these values right after Append. Cancel then discards it.
TEST_F(PrincDataSetsTest, NewRowsOfCodeTablesStartWithTheirFlags) {
    frm->TbCatPCorp.Open();
    frm->TbCatPCorp.Append();
    EXPECT_EQ(frm->TbCatPCorp["Partebilateral"].AsString(), "1");
    frm->TbCatPCorp.Cancel();
    frm->TbCentCust.Open();
    frm->TbCentCust.Append();
    EXPECT_EQ(frm->TbCentCust["Status"].AsString(), "0");
    frm->TbCentCust.Cancel();
}

TEST_F(PrincDataSetsTest, TypedDatesAndTimesGoThroughTheSystemsSetters) {
    linha(frm->TbClientes, {"CodCli", "Nome"}, {1, "ACME"});
    frm->TbClientes.Edit();
    db::Field& data = frm->TbClientes["DtaCad"];
    // Typed text is read day first: "17/08/2007" becomes 17 August 2007.
    data.SetText("17/08/2007");
    EXPECT_EQ(data.AsDate(), QDate(2007, 8, 17));
    // The empty mask, with only separators and spaces, stores null rather than failing.
    data.SetText("  /  /    ");
    EXPECT_TRUE(data.IsNull());
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada. Data Inválida. Verifique !"));
    // 31 February is not a date, so the setter shows the box and ends in the silent abort.
    EXPECT_TRUE(abortou([&] { data.SetText("31/02/2007"); }));
    frm->TbClientes.Cancel();

    linha(frm->TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 7, "MARIA"});
    linha(frm->TbAbsentei, {"CodCli", "CodFunc", "CodAbsenteismo"}, {1, 7, 1});
    frm->TbAbsentei.Edit();
    db::Field& hora = frm->TbAbsentei["HoraSaida"];
    // The empty time mask stores null. "25:61" is out of range and aborts with its box, like the
    // date.
    hora.SetText("  :  ");
    EXPECT_TRUE(hora.IsNull());
    messages.expectInfo(QString::fromUtf8("SUPER, Operação Abortada. Hora Inválida. Verifique !"));
    EXPECT_TRUE(abortou([&] { hora.SetText("25:61"); }));
    frm->TbAbsentei.Cancel();
    frm->TbFunciona.Cancel();
}

// Calculated fields as the grids read them, one row per case.
TEST_F(PrincDataSetsTest, CalculatedFieldsOfTitlesChequesAttendancesDiseasesAndAbsences) {
    linha(frm->TbCtaRec, {"CodDoctoInt", "VlrTotal", "VlrTxBanco", "VlrJuros", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto"},
          {1, "100.00", "2.50", "1.00", "4.65", "5.00", "1.50", "10.00"});
    // The values fit 100.00 + 2.50 + 1.00 − 4.65 − 5.00 − 1.50 − 10.00 = 82.35. The values are
    // inserted as strings with a dot, while the expected amount is parsed with a comma.
    EXPECT_EQ(frm->TbCtaRec["VlrLiquido"].AsCurrency(), db::Currency::fromString("82,35"));
    linha(frm->TbNF, {"CodNFInt", "VlrTotal"}, {1, "50.00"});
    // Only the total is stored, and the net value equals it: 50.
    EXPECT_EQ(frm->TbNF["VlrLiquido"].AsCurrency(), db::Currency(50));

    struct {
        const char* status;
        const char* dsc;
    } movimentos[] = {{"0", "Crédito"}, {"1", "Débito "}, {nullptr, "Débito "}};
    int doc = 0;
    for (const auto& m : movimentos) {
        // Closing makes linha reopen the table. The table holds every earlier movement too, so
        // Locate moves to the new row by its code.
        frm->TbCtaMov.Close();
        linha(frm->TbCtaMov, {"CodDoctoInt", "Status", "VlrTotal", "VlrJuros"},
              {++doc, m.status ? QVariant(m.status) : QVariant(), "10.00", "1.00"});
        ASSERT_TRUE(frm->TbCtaMov.Locate("CodDoctoInt", {doc}));
        EXPECT_EQ(frm->TbCtaMov["DscStatus"].AsString(), QString::fromUtf8(m.dsc));
        EXPECT_EQ(frm->TbCtaMov["VlrLiquido"].AsCurrency(), db::Currency(11));
    }

    linha(frm->TbCtaPag, {"CodDoctoInt", "VlrTotal", "VlrJuros", "VlrDesconto"}, {1, "100.00", "3.00", "0.50"});
    // 100.00 + 3.00 − 0.50 = 102.50: interest added and discount taken off.
    EXPECT_EQ(frm->TbCtaPag["VlrLiquido"].AsCurrency(), db::Currency::fromString("102,50"));

    linha(frm->TbCtaBancoAux, {"CodCtaInt", "BancoNome", "AgenciaCodigo", "AgenciaDigito", "ContaNumero"},
          {1, "BANCO DO BRASIL", "1234", "5", "99887"});
    // The bank name, " Ag.: ", the agency, "-", the agency digit, " Cta.: " and the account
    // number, in that order.
    EXPECT_EQ(frm->TbCtaBancoAux["DscContaBanco"].AsString(), "BANCO DO BRASIL Ag.: 1234-5 Cta.: 99887");

    linha(frm->TbCheques, {"CodChequeInt", "Status"}, {1, "4"});
    EXPECT_EQ(frm->TbCheques["DscStatus"].AsString(), "Compensado");

    linha(frm->TbExameCli, {"CodCli", "CodFunc", "CodAtend", "TipoExVovezedezir"}, {1, 1, 1, "3"});
    EXPECT_EQ(frm->TbExameCli["DscExVovezedezir"].AsString(), QString::fromUtf8("Mudança de Função"));

    linha(frm->TbCID10, {"CID10"}, {"A00"});
    EXPECT_EQ(frm->TbCID10["DscSexo"].AsString(), "Homens");  // RESTRSEXO empty

    linha(frm->TbAbsentei, {"CodCli", "CodFunc", "CodAbsenteismo", "TipoAbsenteismo"}, {1, 1, 1, "0"});
    EXPECT_EQ(frm->TbAbsentei["TipoAbsenteismo_Calc"].AsString(), "Vovezedezir");
}

TEST_F(PrincDataSetsTest, WorkplaceScrollSetsThePlanningWizardsLockButton) {
    FormFalso& wizard = abreForm("FrmPlanejPCMSO");
    // Every widget is created with the wizard as its parent, so Qt deletes it with the form. The
    // handler finds the page control and the button by these object names.
    auto* paginas = new ui::PageControl(&wizard);
    paginas->setObjectName("PageControlPLPCMSO");
    paginas->addTab(new QWidget, "Empresa");
    paginas->addTab(new QWidget, "Posto");
    auto* botao = new QPushButton("?", &wizard);
    botao->setObjectName("BtnBloqPostoTra");
    // Two workplaces of one company: CodPosto 1 with PlanejOcupBloq "0" and CodPosto 2 with "1".
    linha(frm->TbPostoTra, {"CodCli", "CodPosto", "PlanejOcupBloq"}, {1, 1, "0"});
    linha(frm->TbPostoTra, {"CodCli", "CodPosto", "PlanejOcupBloq"}, {1, 2, "1"});

    paginas->SetActivePageIndex(0);
    frm->TbPostoTra.First();
    EXPECT_EQ(botao->text(), "?");  // the company page: nothing to say about a workplace

    paginas->SetActivePageIndex(1);
    // Called directly on workplace 1, whose flag "0" gives "Desbloquear". Next moves to the flag
    // "1" row, and the scroll sets "Bloquear".
    frm->TbPostoTraAfterScroll(frm->TbPostoTra);  // as the wizard does after switching pages
    EXPECT_EQ(botao->text(), "Desbloquear");
    frm->TbPostoTra.Next();
    EXPECT_EQ(botao->text(), "Bloquear");
}

TEST_F(PrincDataSetsTest, EmployeeScrollShowsTheNameOnTheReceptionDesk) {
    FormFalso& recepcao = abreForm("FrmEmpAtend");
    // The desk's data source and label, found by these names. The source starts on no table.
    auto* fonte = new db::DataSource(&recepcao);
    fonte->setObjectName("DtsFunciona");
    auto* nome = new QLabel(&recepcao);
    nome->setObjectName("StaticTNomeFunciona");
    linha(frm->TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 1, "ANA"});
    linha(frm->TbFunciona, {"CodCli", "CodFunc", "Nome"}, {1, 2, "BRUNO"});

    // While the desk's source is not on TbFunciona, scrolling leaves the label empty.
    frm->TbFunciona.Last();
    EXPECT_EQ(nome->text(), "");  // the desk's source shows another table
    // Once the source shows TbFunciona, each scroll writes the current employee's name into the
    // label.
    fonte->SetDataSet(&frm->TbFunciona);
    frm->TbFunciona.First();
    EXPECT_EQ(nome->text(), "ANA");
    frm->TbFunciona.Next();
    EXPECT_EQ(nome->text(), "BRUNO");
}

}  // namespace

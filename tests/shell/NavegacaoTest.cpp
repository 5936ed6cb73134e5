// The main window's navigation tree and browse grid, driven as a user does: a click on a node, the order
// combo, the search edit and the buttons, on a fresh data folder after a real login.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PrimeiroAcesso.h"
#include "TempFolders.h"
#include "catalogs/UAltSenh.h"
#include "catalogs/UUsuario.h"
#include "common/ControlesBusca.h"
#include "common/PasswordHash.h"
#include "common/RightsColumns.h"
#include "common/USearch.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/os/Settings.h"
#include "platform/ui/Context.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/TreeView.h"
#include "shell/Navegacao.h"
#include "shell/NavegacaoNos.h"
#include "shell/UPedSen.h"
#include "shell/UPrimeiroUsuario.h"
#include "shell/UPrinc.h"
#include <QAction>
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

// Refusal text for a missing right; unlike the supervisor-only refusals below it carries no
// user-name prefix.
const QString SemDireito = u("Usuário não habilitado(a) para executar esta opcão.");

// Each test starts with a first user created through the first-access form, a real login and the
// main window shown; TearDown then checks that no scripted box or form was left unused.
struct Navegacao : ::testing::Test {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    TempFolders temp;
    ui::ScriptedMessages messages{&Navegacao::fail};
    ui::ScriptedModal modal{&Navegacao::fail};
    ui::Context context{messages, &modal};
    // The clock is fixed on the same day as login()'s default date, so the typed working date
    // equals the clock's day unless a test passes another.
    os::Clock clock{[] { return QDateTime(QDate(2008, 3, 5), QTime(10, 0)); }};
    // Program, data and documents folders all live under the temporary root, so the tests write
    // nowhere else.
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};
    std::unique_ptr<TFrmPrinc> w;

    void SetUp() override {
        primeiro_acesso::primeiroUsuario(modal, "SUPER", "ABC123", "CLINICA");
        login("SUPER", "ABC123");
        w = std::make_unique<TFrmPrinc>(context, clock, folders);
        ASSERT_TRUE(w->FormShow());
    }
    void TearDown() override {
        w.reset();
        EXPECT_EQ(messages.pending(), 0);
        // Anything still pending means a box or form the test queued never appeared.
        EXPECT_EQ(modal.pending(), 0);
    }

    // Only queues the password dialog's answers; sending F10 to the window is what opens the
    // dialog in the tests below.
    void login(const QString& user, const QString& password, const QString& data = "05/03/2008") {
        primeiro_acesso::login(modal, user, password, data);
    }
    // A user of type "U" with the given rights (every other column "0"), then logged in with F10.
    void entraComo(const QString& user, const QList<QPair<QString, QString>>& direitos,
                   const QString& data = "05/03/2008", int codigo = 2) {
        // Writes straight into the session's users table, bypassing the users form, so no
        // supervisor check applies.
        db::Table& t = w->Sessao().TbUsuarioConect;
        t.Append();
        t["CodUsuario"].SetAsInteger(codigo);
        t["Usuario"].SetAsString(user);
        // Stored through common::HashSenha so the real login can verify XYZ against it.
        t["Senha"].SetAsString(common::HashSenha("XYZ"));
        t["Nome"].SetAsString("Recepcionista");
        t["Status"].SetAsString("N");
        t["TipoUsuario"].SetAsString("U");
        // Every rights column is set to "0" first and the listed pairs then override, so an empty
        // list gives a user with no rights.
        for (const auto& m : common::rightsModules())
            t[m.column].SetAsString("0");
        for (const auto& [coluna, nivel] : direitos)
            t[coluna].SetAsString(nivel);
        t.Post();
        login(user, "XYZ", data);
        // F10 opens the login dialog whose answers login() just queued; the assert proves the user
        // really switched.
        QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &f10);
        ASSERT_EQ(w->Sessao().NomeUsuarioLogado(), user);
    }

    shell::Navegacao& nav() { return *w->Navegacao; }
    // Selects the node, then emits the click as a mouse click does; Select alone only moves the
    // highlight without loading the node, as a later test shows.
    void clica(int indice) {
        w->wTreeSys->Select(indice);
        emit w->wTreeSys->nodeClicked(indice);
    }
    // Grid mode means the background is hidden and the grid, search strip and bottom strip are
    // shown; fundoVisivel checks the exact opposite of all four.
    bool gridVisivel() {
        return w->PanelBackground->isHidden() && !nav().DBGridSysBrow->isHidden() && !nav().PanelBuscador->isHidden() &&
               !nav().PanelBottom->isHidden();
    }
    bool fundoVisivel() {
        return !w->PanelBackground->isHidden() && nav().DBGridSysBrow->isHidden() && nav().PanelBuscador->isHidden() &&
               nav().PanelBottom->isHidden();
    }
    // Null when no register is loaded, as after a login as another user.
    db::DataSet* browse() { return w->Sessao().DSBrow.DataSet(); }
    QStringList titulos() {
        QStringList out;
        for (int c = 0; c < nav().DBGridSysBrow->Columns().size(); ++c)
            out << nav().DBGridSysBrow->ColumnTitle(c);
        return out;
    }
    // Opens the exams auxiliary table if needed and appends one exam; a negative code is what the
    // services node shows, as the exams test relies on.
    void exame(int codigo, const char* descricao) {
        db::Table& t = w->Sessao().Catalogos().TbExamesAux;
        if (!t.Active())
            t.Open();
        t.Append();
        t["CodExame"].SetAsInteger(codigo);
        t["Descricao"].SetAsString(u(descricao));
        t.Post();
    }
    // Walks the dataset from First, leaving its cursor at Eof.
    QStringList linhas(db::DataSet& t, const char* campo) {
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << t[u(campo)].AsString();
        return out;
    }
};

// Index positions here are the tree's flat order, which the other tests use as node numbers.
TEST_F(Navegacao, TheTreeHoldsTheFortyThreeNodesWithTheirExactCaptionsAndPaths) {
    const QStringList captions = {
        "Cadastros", u("Informaçoes Gerais"), "Prestadoras e Credenciadas", "CBO", "CNAE 2.0", "EPI", "EPC",
        "Unidades", u("Técnicas"), "Amostragens", u("Interpretações"), u("Vigências"), "Equipamentos", "Exames",
        "Riscos e Agentes", u("Funções"), "Setores de Trabalho", "Fornecedores", u("Contas Bancárias"),
        "Centros de Custos", "Plano de Contas", u("Serviços e Produtos"), "Empresas", u("Usuários"),
        u("Atendimento Recepção "), "Financeiro", u("Gerar Cobrança"), "Remessa CNAB", "Retorno CNAB",
        "Contas a Pagar", "Contas a Receber", "Movimento Financeiro", u("RPS - Recibo Provisório de Serviços"),
        "Cheques", u("Relatórios Financeiro"), "Reajuste de Contratos", u("Relatórios e Etiquetas"),
        u("Utilitários"), "Sistema de NF-e", "Envio de RPS", u("Importação de NF-e Emitidas"),
        u("Parâmetros Sistema"), u("Personalização ")};
    ASSERT_EQ(w->wTreeSys->Count(), 43);
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(w->wTreeSys->Item(i)->text(0), captions[i]) << i;
    // Paths join each ancestor caption and the node's own with " > ", followed by a trailing
    // separator; a caption's trailing space is kept, giving two spaces before the separator.
    const struct {
        int no;
        const char* caminho;
    } caminhos[] = {{0, "Cadastros > "},
                    {5, "Cadastros > Informaçoes Gerais > EPI > "},
                    {24, "Atendimento Recepção  > "},
                    {39, "Utilitários > Sistema de NF-e > Envio de RPS > "},
                    {42, "Parâmetros Sistema > Personalização  > "}};
    for (const auto& c : caminhos)
        EXPECT_EQ(shell::Navegacao::CaminhoNo(w->wTreeSys->Item(c.no)), u(c.caminho)) << c.no;
    EXPECT_TRUE(fundoVisivel());
}

// For each browse node the module label shows the path, and the session's browse dataset is the
// node's table, open, ordered by an index that ends in the listed field, with that field's label
// chosen in the order combo.
TEST_F(Navegacao, EveryBrowseNodeShowsItsTableInItsOrderWithItsMemoLine) {
    const struct {
        int no;
        const char* caminho;
        const char* tabela;
        const char* ordem;
        const char* memo;
    } casos[] = {
        {2, "Cadastros > Informaçoes Gerais > Prestadoras e Credenciadas > ", "TbPrestadoras", "CodPrestadora",
         "Cadastro das Pretadoras de Serviço em Medicina Vovezedezir e Credenciadas"},
        {3, "Cadastros > Informaçoes Gerais > CBO > ", "TbCBO", "CodCBO", "CBO - Classificação Brasileira de Ocupaçôes"},
        {4, "Cadastros > Informaçoes Gerais > CNAE 2.0 > ", "TbCNAE", "CodCNAE",
         "C.N.A.E - Código Nacional de Atividade Econômica"},
        {5, "Cadastros > Informaçoes Gerais > EPI > ", "TbEPI", "CA", "Equipamentos de Proteção Individual"},
        {6, "Cadastros > Informaçoes Gerais > EPC > ", "TbEPC", "Descricao", "Equipamentos de Proteção Coletiva"},
        {7, "Cadastros > Informaçoes Gerais > Unidades > ", "TbUnidades", "CodUnid", "Unidades de Medida"},
        {8, "Cadastros > Informaçoes Gerais > Técnicas > ", "TbTecnicas", "CodTec", "Técnicas Utilizadas"},
        {9, "Cadastros > Informaçoes Gerais > Amostragens > ", "TbAmostrag", "CodAmostragemInt", "Condições de Amostragem"},
        {10, "Cadastros > Informaçoes Gerais > Interpretações > ", "TbInterpre", "CodInterpretacaoInt", "Interpretações"},
        {11, "Cadastros > Informaçoes Gerais > Vigências > ", "TbVigencia", "CodVigenciaInt", "Vigências"},
        {12, "Cadastros > Informaçoes Gerais > Equipamentos > ", "TbEquipame", "Descricao", "Audiômetros"},
        {13, "Cadastros > Exames > ", "TbExames", "Descricao", "Exames"},
        {14, "Cadastros > Riscos e Agentes > ", "TbRiscos", "CodRisco", "Riscos"},
        {15, "Cadastros > Funções > ", "TbFuncoes", "Descricao", "Funções"},
        {16, "Cadastros > Setores de Trabalho > ", "TbSetores", "Descricao", "Setores de Trabalho"},
        {17, "Cadastros > Fornecedores > ", "TbForneced", "Nome", "Fornecedores, Laboratório, Engenheiros e Transportadoras"},
        {18, "Cadastros > Contas Bancárias > ", "TbCtaBanco", "CodCtaInt", "Contas Bancárias"},
        {19, "Cadastros > Centros de Custos > ", "TbCentCust", "Descricao", "Centros de Custos"},
        {20, "Cadastros > Plano de Contas > ", "TbContaGru", "CodContaGrupo", "Plano de Contas"},
        {21, "Cadastros > Serviços e Produtos > ", "TbExames", "Descricao", "Contas Orçamentárias"},
        {22, "Cadastros > Empresas > ", "TbClientes", "Nome", "Empresas"},
        {23, "Cadastros > Usuários > ", "TbUsuarios", "Nome", "Usuários"},
        {29, "Financeiro > Contas a Pagar > ", "TbCtaPag", "CodDocto", "Contas a Pagar"},
        {30, "Financeiro > Contas a Receber > ", "TbCtaRec", "CodDocto", "Contas a Receber"},
        {31, "Financeiro > Movimento Financeiro > ", "TbCtaMov", "CodDocto", "Movimento Financeiro"},
        {32, "Financeiro > RPS - Recibo Provisório de Serviços > ", "TbNF", "CodNF", "Notas Fiscais"},
        {33, "Financeiro > Cheques > ", "TbCheques", "NroCheque", "Controle de Cheques"},
    };
    for (const auto& c : casos) {
        clica(c.no);
        EXPECT_EQ(w->LbModulo->text(), u(c.caminho)) << c.no;
        // ASSERT ends the test at the first node without a browse, since every following line
        // dereferences it.
        ASSERT_NE(browse(), nullptr) << c.no;
        EXPECT_EQ(browse()->Name, u(c.tabela)) << c.no;
        EXPECT_TRUE(browse()->Active()) << c.no;
        EXPECT_EQ(w->MemoInfor->toPlainText(), u(c.memo)) << c.no;
        // Ordered by an index that ends with the order field, its label in the combo, the grid on screen.
        EXPECT_TRUE(browse()->IndexFieldNames().endsWith(u(c.ordem))) << c.no << " " << browse()->IndexFieldNames().toStdString();
        EXPECT_EQ(nav().ComboBoxOrdem->currentText(), browse()->FieldByName(u(c.ordem)).DisplayLabel()) << c.no;
        EXPECT_TRUE(gridVisivel()) << c.no;
        EXPECT_FALSE(titulos().isEmpty()) << c.no;
        // No browse node changes the session's document client type from 0.
        EXPECT_EQ(w->Sessao().TipoClienteDocto, 0);
    }
}

TEST_F(Navegacao, ARefusedRightShowsTheMessageAndHidesThePreviousBrowseWithItsStripsCleared) {
    // RECEPCAO may open CBO but not EPI, so node 3 loads and node 5 is refused.
    entraComo("RECEPCAO", {{"CCBO", "1"}, {"CEPI", "0"}});
    clica(3);
    ASSERT_TRUE(gridVisivel());
    // Text typed in the search strip lets the refusal prove that it clears it.
    nav().EditBusca->setText("X");
    messages.expectInfo(SemDireito);  // no user prefix
    // The refused node stays highlighted and named in the module label, but the previous CBO
    // browse is unloaded.
    clica(5);
    EXPECT_EQ(w->LbModulo->text(), u("Cadastros > Informaçoes Gerais > EPI > "));
    EXPECT_EQ(w->wTreeSys->SelectedIndex(), 5);
    EXPECT_FALSE(gridVisivel()) << "its buttons would act on the refused entry";
    EXPECT_TRUE(w->MemoInfor->toPlainText().isEmpty());
    EXPECT_EQ(nav().ComboBoxOrdem->count(), 0);
    EXPECT_TRUE(nav().EditBusca->text().isEmpty());
    // The refused table is never opened.
    EXPECT_FALSE(w->Sessao().Catalogos().TbEPI.Active());
    // A refused form node opens nothing either.
    messages.expectInfo(SemDireito);
    clica(shell::NoAtendimento);
    EXPECT_EQ(w->wTreeSys->SelectedIndex(), shell::NoAtendimento);
}

TEST_F(Navegacao, TheUsersRegisterShowsSupervisorsEveryUserAndOthersOnlyThemselvesNeverThePassword) {
    // Sorted so the comparisons do not depend on the table's order.
    const auto codigos = [this] {
        QList<int> out;
        db::Table& t = w->Sessao().TbUsuarios;
        for (t.First(); !t.Eof(); t.Next())
            out << t["CodUsuario"].AsInteger();
        std::sort(out.begin(), out.end());
        return out;
    };
    clica(shell::NoUsuarios);
    ASSERT_TRUE(gridVisivel());
    const QStringList colunas = titulos();
    // The type column may show under its field name or under its display label.
    EXPECT_TRUE(colunas.contains("TipoUsuario") || colunas.contains(w->Sessao().TbUsuarios.FieldByName("TipoUsuario").DisplayLabel()));
    for (const auto& m : common::rightsModules())
        EXPECT_TRUE(colunas.contains(w->Sessao().TbUsuarios.FieldByName(m.column).DisplayLabel())) << m.column.toStdString();
    // The password is hidden three ways: no grid column, an invisible field and no entry in the
    // order combo.
    EXPECT_FALSE(colunas.contains("Senha"));
    EXPECT_FALSE(w->Sessao().TbUsuarios.FieldByName("Senha").Visible());
    EXPECT_EQ(nav().ComboBoxOrdem->findText("Senha"), -1);

    // Anyone else sees his own row only, whoever logs in with F10.
    entraComo("GERENTE", {}, "05/03/2008", 2);
    clica(shell::NoUsuarios);
    ASSERT_TRUE(gridVisivel());
    EXPECT_EQ(codigos(), QList<int>{2});
    entraComo("OUTRO", {}, "05/03/2008", 3);
    clica(shell::NoUsuarios);
    EXPECT_EQ(codigos(), QList<int>{3});
    EXPECT_FALSE(titulos().contains("Senha"));
    // Only a supervisor adds users; a plain user cannot delete his own row either.
    messages.expectInfo(u("OUTRO, você não está habilitado(a) para executar esta opcão."));
    ui::press(nav().BtnNovo);
    // Delete first asks for confirmation, answered yes here; the refusal comes only after it, and
    // the row stays.
    messages.expectQuestion(true);
    messages.expectInfo(u("OUTRO, você não está habilitado(a) para executar esta opcão."));
    ui::press(nav().BtnExcluir);
    EXPECT_EQ(codigos(), QList<int>{3});
    // Back to SUPER through F10, who again sees all three users.
    login("SUPER", "ABC123");
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &f10);
    clica(shell::NoUsuarios);
    EXPECT_EQ(codigos(), (QList<int>{1, 2, 3}));
}

TEST_F(Navegacao, ASupervisorCreatesAUserAndSetsHisPasswordTheUserLogsInAndChangesIt) {
    // Queues the change-password form: its current-password edit must be enabled only when a
    // current password is given, so a supervisor setting a new user's password finds it disabled.
    const auto senha = [this](const QString& atual, const QString& nova) {
        modal.expect("FrmAltSenha", [=](ui::Form& form) {
            auto& f = dynamic_cast<catalogs::TFrmAltSenha&>(form);
            EXPECT_EQ(f.EditSenhaAtual->isEnabled(), !atual.isEmpty());
            if (!atual.isEmpty())
                f.EditSenhaAtual->setText(atual);
            f.EdNovaSenha->setText(nova);
            f.EdConfNovaSenha->setText(nova);
            ui::press(f.BtnConfirma);
        });
    };
    clica(shell::NoUsuarios);
    modal.expect("FrmUsuarios", [](ui::Form& form) {
        auto& f = dynamic_cast<catalogs::TFrmUsuarios&>(form);
        // While a user is being added the password button is disabled; the password is set on a
        // second Edit after the row is saved.
        EXPECT_FALSE(f.BtnAltSenha->isEnabled());
        f.DBEdUsuario->setFocus();
        QTest::keyClicks(f.DBEdUsuario, "MARIA");
        f.DBEdNome->setFocus();
        QTest::keyClicks(f.DBEdNome, "MARIA SOUZA");
        ui::press(f.BtnOk);
    });
    ui::press(nav().BtnNovo);
    // Locate leaves the cursor on the new row, so the Edit press below opens it.
    ASSERT_TRUE(w->Sessao().TbUsuarios.Locate("Usuario", {"MARIA"}));
    modal.expect("FrmUsuarios", [&](ui::Form& form) {
        auto& f = dynamic_cast<catalogs::TFrmUsuarios&>(form);
        senha("", "MAR1");
        ui::press(f.BtnAltSenha);
        ui::press(f.BtnCancelar);
    });
    ui::press(nav().BtnEditar);

    // She logs in (F10), sees herself only and changes her password.
    login("MARIA", "MAR1");
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &f10);
    ASSERT_EQ(w->Sessao().NomeUsuarioLogado(), "MARIA");
    clica(shell::NoUsuarios);
    // A plain user's register holds only her own row.
    EXPECT_EQ(w->Sessao().TbUsuarios.RecordCount(), 1);
    modal.expect("FrmUsuarios", [&](ui::Form& form) {
        auto& f = dynamic_cast<catalogs::TFrmUsuarios&>(form);
        EXPECT_EQ(f.DBEdUsuario->text(), "MARIA");
        senha("MAR1", "MAR2");
        ui::press(f.BtnAltSenha);
        ui::press(f.BtnCancelar);
    });
    ui::press(nav().BtnEditar);
    // Logging in with MAR2 proves her change was written.
    login("MARIA", "MAR2");
    QApplication::sendEvent(w.get(), &f10);
    EXPECT_EQ(w->Sessao().NomeUsuarioLogado(), "MARIA");
}

TEST_F(Navegacao, ExamsAndServicesEachShowTheirOwnCodes) {
    // Code 7 is an exam and -40 a service; the two nodes show the same table split by the sign of
    // the code.
    exame(7, "AUDIOMETRIA");
    exame(-40, "CONSULTORIA");
    const auto codigos = [this] {
        QList<int> out;
        db::Table& t = w->Sessao().Catalogos().TbExames;
        for (t.First(); !t.Eof(); t.Next())
            out << t["CodExame"].AsInteger();
        return out;
    };
    // True only for a non-empty list whose codes are all negative, or all zero or above, as asked.
    const auto todos = [](const QList<int>& cs, bool negativos) {
        return !cs.isEmpty() && std::all_of(cs.begin(), cs.end(), [=](int c) { return negativos ? c < 0 : c >= 0; });
    };
    clica(shell::NoServicos);
    EXPECT_TRUE(todos(codigos(), true));
    EXPECT_TRUE(codigos().contains(-40));
    clica(shell::NoExames);
    EXPECT_TRUE(todos(codigos(), false));
    EXPECT_TRUE(codigos().contains(7));
    // The receivables lift the filter for their lookups; the next click on the exams puts it back.
    clica(shell::NoContasReceber);
    EXPECT_FALSE(w->Sessao().Catalogos().TbExames.Filtered());
    clica(shell::NoExames);
    EXPECT_TRUE(todos(codigos(), false));
}

TEST_F(Navegacao, DeleteOnAnEmptyTableDoesNothingAndOnARowAsksFirst) {
    clica(3);
    ASSERT_TRUE(w->Sessao().Catalogos().TbCBO.IsEmpty());
    ui::press(nav().BtnExcluir);  // no question: the responder fails on any box
    // Edit on an empty table opens no form either, and the grid stays on screen.
    ui::press(nav().BtnEditar);
    EXPECT_TRUE(gridVisivel());

    w->Sessao().Catalogos().TbCBO.Append();
    w->Sessao().Catalogos().TbCBO["CodCBO"].SetAsString("223505");
    w->Sessao().Catalogos().TbCBO["Nom_Ocup"].SetAsString("ENFERMEIRO");
    w->Sessao().Catalogos().TbCBO.Post();
    // Answered no first, so the row must survive; the next press is answered yes and deletes it.
    messages.expectQuestion(false, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
    ui::press(nav().BtnExcluir);
    EXPECT_FALSE(w->Sessao().Catalogos().TbCBO.IsEmpty());
    messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
    ui::press(nav().BtnExcluir);
    EXPECT_TRUE(w->Sessao().Catalogos().TbCBO.IsEmpty());
    EXPECT_TRUE(gridVisivel());

    w->Sessao().Catalogos().TbCBO.Append();
    w->Sessao().Catalogos().TbCBO["CodCBO"].SetAsString("223505");
    w->Sessao().Catalogos().TbCBO["Nom_Ocup"].SetAsString("ENFERMEIRO");
    w->Sessao().Catalogos().TbCBO.Post();
    // New and edit reach the register procedure; the grid and its strips come back after its abort. A new
    // CBO asks for its code first; cancelled, nothing is appended.
    modal.expect("FrmChecdoc", [](ui::Form& f) { f.SetModalResult(ui::Form::mrCancel); });
    ui::press(nav().BtnNovo);
    EXPECT_EQ(w->Sessao().Catalogos().TbCBO.State(), db::dsBrowse);
    EXPECT_TRUE(gridVisivel());
    modal.expect("FrmCBO", [](ui::Form& f) { f.SetModalResult(ui::Form::mrCancel); });
    // A double-click on a row opens the register form just as Edit does.
    emit nav().DBGridSysBrow->doubleClicked(nav().DBGridSysBrow->model()->index(0, 0));
    EXPECT_TRUE(gridVisivel());
}

// The "&Registro" menu items press the browse's buttons, and do nothing while no register is shown.
TEST_F(Navegacao, TheRegisterMenuItemsPressTheBrowseButtons) {
    // Looks an action up by object name; a missing one fails the test but lets the other items
    // run.
    const auto item = [&](const char* nome) {
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(nome));
        EXPECT_TRUE(a) << nome;
        if (a)
            a->trigger();
    };
    for (const char* nome : {"Editar1", "Novo1", "Excluir1", "Atualizar1"})
        item(nome);  // no register in the grid: no box, no form
    clica(3);
    db::Table& cbo = w->Sessao().Catalogos().TbCBO;
    cbo.Append();
    cbo["CodCBO"].SetAsString("223505");
    cbo["Nom_Ocup"].SetAsString("ENFERMEIRO");
    cbo.Post();
    // Each item is tried on one CBO row: Delete answered no, Edit and New cancelled, Refresh
    // silent; the row must remain and the grid stay shown.
    messages.expectQuestion(false, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
    item("Excluir1");
    modal.expect("FrmCBO", [](ui::Form& f) { f.SetModalResult(ui::Form::mrCancel); });
    item("Editar1");
    modal.expect("FrmChecdoc", [](ui::Form& f) { f.SetModalResult(ui::Form::mrCancel); });
    item("Novo1");
    item("Atualizar1");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_FALSE(cbo.IsEmpty());
    EXPECT_TRUE(gridVisivel());
}

TEST_F(Navegacao, OnlyAChoiceFromTheListChangesTheOrderAndItsColumnMovesToTheFront) {
    clica(shell::NoUsuarios);
    common::ComboOrdem& combo = *nav().ComboBoxOrdem;
    const QString rotuloNome = w->Sessao().TbUsuarios.FieldByName("Nome").DisplayLabel();
    const QString rotuloUsuario = w->Sessao().TbUsuarios.FieldByName("Usuario").DisplayLabel();
    ASSERT_EQ(combo.currentText(), rotuloNome);
    // Typing into the combo and pressing Delete must change neither its text nor the index; only
    // an activated choice does.
    QTest::keyClicks(&combo, "uc");
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(combo.currentText(), rotuloNome);
    EXPECT_EQ(w->Sessao().TbUsuarios.IndexFieldNames(), "Nome");

    nav().EditBusca->setText("ABC");
    const int i = combo.findText(rotuloUsuario);
    ASSERT_GE(i, 0);
    combo.setCurrentIndex(i);
    // setCurrentIndex alone is a change from code; the activated signal is what a user's choice
    // sends.
    emit combo.activated(i);
    EXPECT_EQ(w->Sessao().TbUsuarios.IndexFieldNames(), "Usuario");
    // The chosen order's column becomes the first grid column, and the search text is cleared.
    EXPECT_EQ(titulos().value(0), rotuloUsuario);
    EXPECT_TRUE(nav().EditBusca->text().isEmpty());
}

TEST_F(Navegacao, TypingSearchesTheSelectedRegisterAndThePayablesAlike) {
    clica(3);
    for (const char* cod : {"223505", "225125", "322205"}) {
        w->Sessao().Catalogos().TbCBO.Append();
        w->Sessao().Catalogos().TbCBO["CodCBO"].SetAsString(cod);
        w->Sessao().Catalogos().TbCBO.Post();
    }
    // The second click reloads node 3 after the rows were added.
    clica(3);
    // Typed "2251" lands on the one code with that prefix.
    QTest::keyClicks(nav().EditBusca, "2251");
    EXPECT_EQ(w->Sessao().Catalogos().TbCBO["CodCBO"].AsString(), "225125");
    nav().EditBusca->setText("3");  // a change made from code searches nothing
    EXPECT_EQ(w->Sessao().Catalogos().TbCBO["CodCBO"].AsString(), "225125");

    // Payables: ordered and searched like every other register.
    db::Table& pagar = w->Sessao().Financeiro().TbCtaPag;
    clica(shell::NoContasPagar);
    // Document numbers 100, 200 and 300 with internal numbers 1 to 3.
    for (int i = 1; i <= 3; ++i) {
        pagar.Append();
        pagar["CodDoctoInt"].SetAsInteger(i);
        pagar["CodDocto"].SetAsString(QString::number(i * 100));
        pagar.Post();
    }
    clica(shell::NoContasPagar);
    ASSERT_TRUE(gridVisivel());
    QTest::keyClicks(nav().EditBusca, "150");  // a number: the nearest document at or after 150
    EXPECT_EQ(pagar["CodDocto"].AsString(), "200");
}

TEST_F(Navegacao, RowColoursFollowTheCompanyStatusAndTheWorkingDate) {
    db::Table& empresas = w->Sessao().Cadastros().TbClientes;
    clica(shell::NoEmpresas);
    // Company 1 gets status "3" and company 2 status "0".
    for (const auto& [cod, status] : QList<QPair<int, QString>>{{1, "3"}, {2, "0"}}) {
        empresas.Append();
        empresas["CodCli"].SetAsInteger(cod);
        empresas["Nome"].SetAsString(QStringLiteral("EMPRESA %1").arg(cod));
        empresas["Status"].SetAsString(status);
        empresas.Post();
    }
    clica(shell::NoEmpresas);
    // Sync so the model reflects the reloaded rows before the colours are read.
    nav().DBGridSysBrow->Sync();
    const QAbstractItemModel* m = nav().DBGridSysBrow->model();
    // Status "3" draws its row in #800080; status "0" leaves the foreground unset.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>().name(), "#800080");
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::ForegroundRole).isValid());

    // The working date typed at the login is 05/03/2008, whatever the machine's clock says.
    clock.setWorkingDate(QDate(2008, 3, 5));
    db::Table& receber = w->Sessao().Financeiro().TbCtaRec;
    clica(shell::NoContasReceber);
    // Due dates the day before, on and after the working date: past due is #ff0000, due on the day
    // #0000ff, later has no colour.
    const QDate vencimentos[] = {{2008, 3, 4}, {2008, 3, 5}, {2008, 3, 6}};
    for (int i = 0; i < 3; ++i) {
        receber.Append();
        receber["CodDoctoInt"].SetAsInteger(i + 1);
        receber["CodDocto"].SetAsString(QString::number(i + 1));
        receber["DtaVencimento"].SetAsDate(vencimentos[i]);
        receber.Post();
    }
    clica(shell::NoContasReceber);
    nav().DBGridSysBrow->Sync();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>().name(), "#ff0000");
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>().name(), "#0000ff");
    EXPECT_FALSE(m->data(m->index(2, 0), Qt::ForegroundRole).isValid());
}

TEST_F(Navegacao, FinanceFormNodesOpenByNameAndComeBackToTheFirstNode) {
    // The finance's working forms open modally by name, the CNAB wizard in the mode of its node.
    struct Formulario {
        int no;
        const char* nome;
        const char* caption;
    };
    const Formulario formularios[] = {
        {27, "FrmGerCnab", "Vesk - Transferência Eletrônica de Dados - CNAB"},
        {28, "FrmGerCnab", "Vesk - Retorno CNAB"},
        {34, "FrmRelat_Financeiro", "Vesk - Relatórios Financeiros"},
        {35, "FrmReaj_Contrato", "Vesk - Reajuste de Contratos"},
    };
    // Each round starts from the CBO browse, so the return to node 0 and the background after the
    // form closes is observable.
    for (const Formulario& f : formularios) {
        clica(3);
        modal.expect(f.nome, [&f](ui::Form& form) {
            EXPECT_EQ(form.Caption(), u(f.caption));
            form.Close();
        });
        clica(f.no);
        EXPECT_EQ(w->wTreeSys->SelectedIndex(), 0) << f.no;
        EXPECT_TRUE(fundoVisivel()) << f.no;
    }
    // Headings show the background.
    for (int no : {0, 1, 25, 37, 38, 39, 40, 41}) {
        clica(3);
        clica(no);
        EXPECT_TRUE(fundoVisivel()) << no;
    }
}

TEST_F(Navegacao, TheBillingNodeOpensTheBillingFormThenComesBackToTheFirstNode) {
    clica(3);
    modal.expect("FrmGerCobr", [](ui::Form& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Geração de Cobrança"));
        f.Close();
    });
    clica(26);
    EXPECT_EQ(w->wTreeSys->SelectedIndex(), 0);
    EXPECT_TRUE(fundoVisivel());
}

TEST_F(Navegacao, TheReceptionNodeOpensTheDeskThenComesBackToTheFirstNode) {
    clica(3);
    modal.expect("FrmEmpAtend", [](ui::Form& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Atendimento Recepção"));
        f.Close();
    });
    clica(shell::NoAtendimento);
    EXPECT_EQ(w->wTreeSys->SelectedIndex(), 0);
    EXPECT_TRUE(fundoVisivel());
}

// "Pesquisa Avançada" acts on the company register alone: the desk as a finder, the grid left on the company
// the desk chose last.
TEST_F(Navegacao, AdvancedSearchLeavesTheCompaniesOnTheDesksCompany) {
    auto& b = w->Sessao().Banco();
    for (int cod : {1, 2})
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora"}, {cod, QString("EMPRESA %1").arg(cod), "0", 1});
    clica(shell::NoEmpresas);
    ASSERT_TRUE(gridVisivel());
    db::DataSet* empresas = browse();
    // The cursor is on company 1 before the desk picks company 2.
    empresas->First();
    modal.expect("FrmEmpAtend", [](ui::Form& f) {
        auto* codigo = f.findChild<QLineEdit*>("EdCodCli");
        codigo->setText("2");
        emit codigo->editingFinished();
        f.Close();
    });
    ui::press(nav().BtnPesquisaAvanc);
    // The same dataset stays in the browse, now positioned on company 2.
    EXPECT_EQ(browse(), empresas);
    EXPECT_EQ((*empresas)["CodCli"].AsInteger(), 2);
    EXPECT_TRUE(gridVisivel());
    clica(3);
    ui::press(nav().BtnPesquisaAvanc);  // elsewhere nothing opens
}

TEST_F(Navegacao, TheReportsNodeOpensTheChooserAfterComingBackToTheFirstNode) {
    clica(3);
    // While the chooser is shown the tree is already back on node 0 and the form is in the
    // session's registry; after it closes it is gone from there.
    modal.expect("FrmImpressao", [this](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Listagens e Etiquetas");
        EXPECT_EQ(w->wTreeSys->SelectedIndex(), 0);
        EXPECT_TRUE(w->Sessao().Formularios().exists("FrmImpressao"));
        f.Close();
    });
    clica(36);
    EXPECT_EQ(w->wTreeSys->SelectedIndex(), 0);
    EXPECT_FALSE(w->Sessao().Formularios().exists("FrmImpressao"));
    EXPECT_TRUE(fundoVisivel());
    // Without the reports right: the message, no chooser.
    entraComo("RECEPCAO", {{"CRelatorio", "0"}});
    messages.expectInfo(SemDireito);
    clica(36);
}

TEST_F(Navegacao, TheInvoiceNodeFollowsTheElectronicInvoiceParameter) {
    QTreeWidgetItem* no32 = w->wTreeSys->Item(shell::NoNotasFiscais);
    EXPECT_EQ(no32->text(0), u("RPS - Recibo Provisório de Serviços"));
    // Turning the NFe parameter on renames node 32 only once the personalisation form has closed.
    w->Sessao().TbPSystem.Edit();
    w->Sessao().TbPSystem["NFe"].SetAsString("1");
    w->Sessao().TbPSystem.Post();
    // "Personalização" comes back to the first node and names node 32 again, after the form is gone.
    modal.expect("FrmPersonaliza", [&](ui::Form& f) {
        EXPECT_EQ(w->wTreeSys->SelectedIndex(), 0);
        ui::press(f.findChild<QPushButton*>("BtnCancelar"));
    });
    clica(shell::NoPersonalizacao);
    EXPECT_TRUE(fundoVisivel());
    EXPECT_EQ(no32->text(0), "Notas Fiscais");
    clica(shell::NoNotasFiscais);
    EXPECT_EQ(w->LbModulo->text(), "Financeiro > Notas Fiscais > ");
}

TEST_F(Navegacao, TheCid10LinkChecksItsRight) {
    modal.expect("FrmCID10", [](ui::Form& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Vesk - Consulta - CID-10 Código Internacional de Doenças"));
        f.SetModalResult(ui::Form::mrCancel);
    });
    // SUPER has the CID-10 right, so the consult form opens; RECEPCAO with CCID10 at "0" gets the
    // refusal and no form.
    emit w->LbCID10->clicked();
    entraComo("RECEPCAO", {{"CCID10", "0"}});
    messages.expectInfo(SemDireito);
    emit w->LbCID10->clicked();
}

// A register stand-in: the form the register procedure opens for editing.
class FormDeCadastro : public ui::Form {
public:
    FormDeCadastro(ui::Context& context, const QString& nome) : ui::Form(context, nome) {}
};

TEST_F(Navegacao, ALoginAsAnotherUserLeavesNothingOfThePreviousRegisterInReach) {
    clica(shell::NoUsuarios);
    ASSERT_TRUE(gridVisivel());
    // F10 with a new working date: a receptionist without rights logs in.
    entraComo("RECEPCAO", {}, "06/03/2008");
    EXPECT_TRUE(fundoVisivel());
    // The new login unloads the browse: no dataset, no loaded node (-1), and an empty combo and
    // memo.
    EXPECT_EQ(browse(), nullptr);
    EXPECT_EQ(nav().NoCarregado(), -1);
    EXPECT_TRUE(nav().ComboBoxOrdem->currentText().isEmpty());
    EXPECT_TRUE(w->MemoInfor->toPlainText().isEmpty());
    // Nothing answers for the users register any more: no box, no form.
    nav().BtnNovoClick(nav().BtnEditar);
    nav().BtnNovoClick(nav().BtnExcluir);
    // The date label shows the working date the login took.
    EXPECT_EQ(w->LbGloba3->text(), "06/03/2008");
    // The session clock's today follows the date typed at this login.
    EXPECT_EQ(w->Sessao().Relogio().today(), QDate(2008, 3, 6));
}

// The coordinator line follows the users: a doctor marked coordinator in "Usuários" shows at once, and the design
// caption comes back when he is unmarked; the date label shows the working date of each login.
TEST_F(Navegacao, TheCoordinatorLineAndTheDateLabelFollowTheData) {
    EXPECT_EQ(w->LbMedCoord->text(), u("Nome do Médico"));
    // ANA is inserted by SQL as type M, status N and not coordinator; Refresh brings her into the
    // session's users table.
    w->Sessao().Banco().insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "Tratamento", "TipoUsuario", "RCC",
                                               "Status", "MedCoord"},
                                  {5, "ANA", "Ana Souza", "Dra.", "M", "12345", "N", "N"});
    clica(shell::NoUsuarios);
    w->Sessao().TbUsuarios.Refresh();
    const auto marca = [&](bool coordenador) {
        ASSERT_TRUE(w->Sessao().TbUsuarios.Locate("Usuario", {"ANA"}));
        modal.expect("FrmUsuarios", [coordenador](ui::Form& form) {
            auto& f = dynamic_cast<catalogs::TFrmUsuarios&>(form);
            // ASSERT stops on a checkbox already in the wanted state, which the click would
            // otherwise undo.
            ASSERT_NE(f.DBCheckBMedCoord->isChecked(), coordenador);
            f.DBCheckBMedCoord->click();
            ui::press(f.BtnOk);
        });
        ui::press(nav().BtnEditar);
    };
    marca(true);
    // The coordinator line joins the treatment, the name and the RCC value after the CRM label.
    EXPECT_EQ(w->LbMedCoord->text(), u("Dra. Ana Souza - CRM Nº: 12345"));
    marca(false);
    EXPECT_EQ(w->LbMedCoord->text(), u("Nome do Médico"));
    marca(true);
    // F10 with another working date.
    login("SUPER", "ABC123", "07/03/2008");
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &f10);
    EXPECT_EQ(w->LbGloba3->text(), "07/03/2008");
    EXPECT_EQ(w->LbMedCoord->text(), u("Dra. Ana Souza - CRM Nº: 12345"));
}

TEST_F(Navegacao, TheButtonsAndTheSearchActOnTheRegisterInTheGridNotOnTheHighlightedNode) {
    // Registers a plain form under FrmCBO, so Edit opens that empty form instead of the CBO form.
    w->Sessao().Fabricas().Registra("FrmCBO", [this](common::Sessao&) {
        return std::make_unique<FormDeCadastro>(context, QStringLiteral("FrmCBO"));
    });
    w->Sessao().Banco().insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"223105", u("MÉDICO DO TRABALHO")});
    clica(3);
    ASSERT_TRUE(gridVisivel());
    // The arrow keys move the highlight to "Empresas" without loading it.
    w->wTreeSys->Select(shell::NoEmpresas);
    ASSERT_EQ(w->wTreeSys->SelectedIndex(), shell::NoEmpresas);
    EXPECT_EQ(nav().NoCarregado(), 3);
    EXPECT_EQ(nav().TabelaSelecionada(), &w->Sessao().Catalogos().TbCBO);
    modal.expect("FrmCBO", [](ui::Form& f) { f.SetModalResult(ui::Form::mrCancel); });
    // Edit acts on the loaded CBO table and never opens the highlighted company table.
    nav().BtnNovoClick(nav().BtnEditar);
    EXPECT_FALSE(w->Sessao().Cadastros().TbClientes.Active());
    // The search also works on CBO: "22" lands on 223105.
    QTest::keyClicks(nav().EditBusca, "22");
    EXPECT_EQ(w->Sessao().Catalogos().TbCBO["CodCBO"].AsString(), "223105");
}

TEST_F(Navegacao, TheSupportLinkOpensTheConfiguredAddressOnly) {
    QStringList abertos;
    // AbreEndereco is replaced, so nothing really opens; every address the window tries is
    // recorded.
    w->AbreEndereco = [&](const QUrl& url) {
        abertos << url.toString();
        return true;
    };
    const auto configura = [&](const QString& endereco) {
        // Written to the settings file the window reads on each click, so the change takes effect
        // between clicks.
        QSettings ini(os::Settings::defaultPath(), QSettings::IniFormat);
        ini.setValue(os::Settings::SupportUrlKey, endereco);
    };
    emit w->LbGloba2->clicked();  // nothing configured: nothing opens
    configura("https://suporte.exemplo.com.br/form");
    emit w->LbGloba2->clicked();
    configura("file:///etc/passwd");  // not a web address: refused
    emit w->LbGloba2->clicked();
    // Only the web address configured second was opened.
    EXPECT_EQ(abertos, QStringList{"https://suporte.exemplo.com.br/form"});
}

}  // namespace

namespace {

TEST_F(Navegacao, HelpAboutShowsTheAboutBoxAndTheStartUpSearchDialogServesNoSearch) {
    // The search dialog exists from start-up but stays hidden.
    ASSERT_TRUE(w->FrmSearch);
    EXPECT_FALSE(w->FrmSearch->isVisible());
    QAction* sobre = w->findChild<QAction*>("Sobre1");
    ASSERT_TRUE(sobre);
    modal.expect("FrmSobre", [](ui::Form& f) {
        EXPECT_EQ(f.Caption(), u("Vesk® 2008 - Informações Sobre o Sistema"));
        f.SetModalResult(ui::Form::mrOk);
    });
    sobre->trigger();
    // The about form is gone from the form registry once it closes.
    EXPECT_FALSE(context.forms.exists("FrmSobre"));
}

}  // namespace

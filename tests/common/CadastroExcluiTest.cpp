// Deletes through the register procedure: refusals that change nothing, dependents that go with the row,
// one unit that fails whole (a row another workstation holds), a unit inside another form's transaction, and
// the walk over the schema that every table holding a register's key is accounted for.
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "TableChecks.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/Registros.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

class Exclusao : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        addUser(2, "ANA", "abc", "U", {{"CClientes", "4"}});
        logAs("SUPER");
        db::Database& b = sessao->Banco();
        // Company 1: a workplace with its planning and covered exams; the head office plans exam 6.
        b.insertRow("CLIENTES", {"CodCli", "Nome"}, {1, "ACME"});
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status"}, {1, 1, "FILIAL", "0"});
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor"}, {1, 1, 3});
        b.insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame"}, {1, 1, 3, 4, 5});
        b.insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame"}, {1, 0, 3, 4, 6});
        b.insertRow("CliCobEx", {"CodCli", "CodExame"}, {1, 5});
        b.insertRow("CliCobEx", {"CodCli", "CodExame"}, {1, 6});
        b.insertRow("PlanPPRA", {"CodCli", "CodPosto", "PlanejOcup"}, {1, 1, "0"});
        b.insertRow("EXAMES", {"CodExame", "Descricao"}, {5, "AUDIOMETRIA"});
        b.insertRow("EXAMES", {"CodExame", "Descricao"}, {7, "ESPIROMETRIA"});
        // Company 2: an employee with an attendance.
        b.insertRow("CLIENTES", {"CodCli", "Nome"}, {2, "BETA"});
        b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "Status"}, {2, 10, "JOAO", "0"});
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend"}, {2, 10, 100});
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {2, 10, 100, 7});
        b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao"}, {2, 10, 0, 3, 4});
    }
    int linhas(const QString& sql) { return sessao->Banco().select(sql).rows.first().first().toInt(); }
    // Every row of the tables the fixture fills, to tell "nothing changed".
    QStringList tudo() {
        QStringList out;
        for (const char* t : {"CLIENTES", "PostoTra", "SETORTRA", "PEREXAMP", "CliCobEx", "PlanPPRA", "EXAMES",
                              "FUNCIONA", "ExameCli", "EXAMEASO", "FuncSTFC", "Prestado", "Usuarios"})
            out << QStringLiteral("%1:%2").arg(t).arg(linhas(QStringLiteral("SELECT count(*) FROM %1").arg(t)));
        return out;
    }
    // Puts the register's table on the row of the key.
    void naLinha(db::Table& t, const QString& campos, const QVariantList& chave) {
        if (!t.Active())
            t.Open();
        t.Refresh();
        ASSERT_TRUE(t.Locate(campos, chave)) << campos.toStdString();
    }
    bool emTransacao() const { return sessao->DBConecDBVesk.InTransaction() || sessao->DBConecDBVesk2.InTransaction(); }
};

TEST_F(Exclusao, ARefusalOrANoChangesNothingAndLeavesNoLockNorTransaction) {
    struct Caso {
        int entrada;
        common::RefTabela tabela;
        const char* campos;
        QVariantList chave;
        const char* mensagem;
        bool pergunta;
    };
    const Caso casos[] = {
        {22, common::Ref<&registers::BlocoCadastros::TbClientes>, "CodCli", {2}, "SUPER, operação abortada. Ainda existem Funcionários nesta Empresa", false},
        {2, common::Ref<&common::PrincDataSets::TbPrestadoras>, "CodPrestadora", {1},
         "SUPER, não é possivel excluir (Deletar) este registro (Cadastro da Empresa Licenciada).", false},
        {13, common::Ref<&catalogs::BlocoCatalogos::TbExames>, "CodExame", {5}, "SUPER, operação abortada. Ainda existem PCMSO(s) com este Exame", false},
        {13, common::Ref<&catalogs::BlocoCatalogos::TbExames>, "CodExame", {7}, "SUPER, operação abortada. Já existem Exames Ocupacionais com este Exame", false},
        {21, common::Ref<&catalogs::BlocoCatalogos::TbExames>, "CodExame", {-1},
         "SUPER, não é possivel excluir (Deletar) este registro (Serviço reservado ao Faturamento).", false},
        {23, common::Ref<&common::PrincDataSets::TbUsuarios>, "CodUsuario", {1},
         "SUPER, não é possivel excluir (Deletar) este registro (Usuário conectado ao sistema).", false},
        {24, common::Ref<&registers::BlocoCadastros::TbFunciona>, "CodFunc", {10},
         "SUPER, informamos que este funcionário já tem um prontuário clinico no sistema. Deseja realmente excluir ?", true},
    };
    const QStringList antes = tudo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        db::Table& t = c.tabela(*sessao);
        if (c.entrada == 13 || c.entrada == 21)
            t.SetFiltered(false);
        naLinha(t, QString::fromLatin1(c.campos), c.chave);
        if (c.pergunta)
            messages.expectQuestion(false, u(c.mensagem));
        else
            messages.expectInfo(u(c.mensagem));
        EXPECT_THROW(common::CadastroAcao(*sessao, c.entrada, common::CadastroExcluir), ui::Abort);
        EXPECT_EQ(tudo(), antes);
        EXPECT_FALSE(emTransacao());
        EXPECT_EQ(t.State(), db::dsBrowse);
        EXPECT_EQ(linhas("SELECT count(*) FROM _locks"), 0);
    }
}

TEST_F(Exclusao, ACompanyGoesWithItsWorkplacePlanningAndCoveredExams) {
    naLinha(sessao->Cadastros().TbClientes, "CodCli", {1});
    common::CadastroAcao(*sessao, 22, common::CadastroExcluir);
    for (const char* t : {"CLIENTES", "PostoTra", "SETORTRA", "PEREXAMP", "CliCobEx", "PlanPPRA"})
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM %1 WHERE CodCli = 1").arg(t)), 0) << t;
    EXPECT_EQ(linhas("SELECT count(*) FROM CLIENTES WHERE CodCli = 2"), 1);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(linhas("SELECT count(*) FROM _locks"), 0);
}

TEST_F(Exclusao, AnEmployeeWithAttendancesGoesWithThemAfterYes) {
    naLinha(sessao->Cadastros().TbFunciona, "CodFunc", {10});
    messages.expectQuestion(true);
    common::CadastroAcao(*sessao, 24, common::CadastroExcluir);
    for (const char* t : {"FUNCIONA", "ExameCli", "EXAMEASO", "FuncSTFC"})
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM %1 WHERE CodFunc = 10").arg(t)), 0) << t;
}

TEST_F(Exclusao, AWorkplaceTakesItsExamPlanningAndTheCoveredExamsNoOtherPlacePlans) {
    naLinha(sessao->Cadastros().TbClientes, "CodCli", {1});
    naLinha(sessao->Cadastros().TbPostoTra, "CodCli;CodPosto", {1, 1});
    // Deleting a workplace needs the right to delete companies.
    logAs("ANA");
    common::CadastroAcao(*sessao, 81, common::CadastroExcluir);
    EXPECT_EQ(linhas("SELECT count(*) FROM PostoTra"), 0);
    EXPECT_EQ(linhas("SELECT count(*) FROM PEREXAMP WHERE CodPosto = 1"), 0);
    EXPECT_EQ(linhas("SELECT count(*) FROM PlanPPRA"), 0);
    EXPECT_EQ(linhas("SELECT count(*) FROM CliCobEx WHERE CodExame = 5"), 0);
    EXPECT_EQ(linhas("SELECT count(*) FROM CliCobEx WHERE CodExame = 6"), 1);
    EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(linhas("SELECT count(*) FROM _locks"), 0);
}

TEST_F(Exclusao, ADependentRowAnotherWorkstationHoldsUndoesTheWholeDelete) {
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = outra->select("SELECT rowid FROM SETORTRA").rows.first().first().toLongLong();
    outra->lockRow("SETORTRA", rid);
    const QStringList antes = tudo();
    naLinha(sessao->Cadastros().TbClientes, "CodCli", {1});
    EXPECT_THROW(common::CadastroAcao(*sessao, 22, common::CadastroExcluir), db::EngineError);
    EXPECT_EQ(tudo(), antes);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
    outra->releaseRow("SETORTRA", rid);
    EXPECT_EQ(linhas("SELECT count(*) FROM _locks"), 0);
}

TEST_F(Exclusao, AWorkplaceDeleteFailingInsideTheCompanysTransactionIsUndoneAloneAndCommitsNothing) {
    // The company form is open and editing: a new workplace is pending in its transaction.
    ui::Form empresa(context, QStringLiteral("FrmClientes"));
    naLinha(sessao->Cadastros().TbClientes, "CodCli", {1});
    naLinha(sessao->Cadastros().TbPostoTra, "CodCli;CodPosto", {1, 1});
    sessao->Cadastros().TbClientes.Edit();
    ASSERT_TRUE(sessao->DBConecDBVesk2.InTransaction());
    sessao->Cadastros().TbClientes["Nome"].SetAsString("ACME MUDADA");
    sessao->Banco().insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {1, 2, "NOVO"},
                              sessao->DBConecDBVesk2.transaction());
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = outra->select("SELECT rowid FROM PlanPPRA").rows.first().first().toLongLong();
    outra->lockRow("PlanPPRA", rid);

    naLinha(sessao->Cadastros().TbPostoTra, "CodCli;CodPosto", {1, 1});
    EXPECT_THROW(common::CadastroAcao(*sessao, 81, common::CadastroExcluir), db::EngineError);
    // Undone alone: the workplace and its rows are back, the company's work still pending and uncommitted.
    EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
    EXPECT_EQ(sessao->Cadastros().TbClientes["Nome"].AsString(), "ACME MUDADA");
    EXPECT_EQ(linhas("SELECT count(*) FROM PostoTra"), 2);
    EXPECT_EQ(linhas("SELECT count(*) FROM SETORTRA"), 1);
    EXPECT_EQ(linhas("SELECT count(*) FROM PEREXAMP"), 2);

    // With the row free the delete goes through, and still only the company's form commits.
    outra->releaseRow("PlanPPRA", rid);
    common::CadastroAcao(*sessao, 81, common::CadastroExcluir);
    EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(linhas("SELECT count(*) FROM PostoTra WHERE CodPosto = 1"), 0);
    sessao->Cadastros().TbClientes.Cancel();  // the company form cancelled: everything back
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(linhas("SELECT count(*) FROM PostoTra"), 1);
    EXPECT_EQ(linhas("SELECT count(*) FROM SETORTRA"), 1);
}

// Each table that holds a register's key is refused by its delete, emptied of the row's rows, or listed as
// kept with its reason.
using RegrasExclusao = PrincFixture;

TEST_F(RegrasExclusao, EveryTableHoldingARegistersKeyIsAccountedFor) {
    const QList<db::TableDef> tables = shell::ProgramSchema().tables();
    int caminhadas = 0;
    for (const common::Registro& r : sessao->Registros()) {
        const common::RegrasExclusao& e = r.exclusao;
        if (!e.chave)
            continue;
        ++caminhadas;
        const QString propria = tablechecks::tableKey(QString::fromLatin1(sessao->DeclaracaoDaTabela(r.tabela(*sessao)).arquivo));
        QSet<QString> citadas;
        static const QRegularExpression nome(QStringLiteral("\\b(?:from|FROM|From)\\s+(\\w+)"));
        QStringList textos = e.dependentes;
        for (const auto& v : e.verificacoes)
            textos << QString::fromUtf8(v.sql);
        for (const QString& t : textos)
            for (auto it = nome.globalMatch(t); it.hasNext();)
                citadas.insert(it.next().captured(1).toLower());
        bool todas = false;
        for (const auto& m : e.mantidas) {
            EXPECT_TRUE(m.motivo && *m.motivo) << r.entrada;
            if (QLatin1String(m.tabela) == QLatin1String("*"))
                todas = true;
            else
                citadas.insert(tablechecks::tableKey(QString::fromLatin1(m.tabela)));
        }
        for (const db::TableDef& t : tables) {
            if (!t.field(QString::fromLatin1(e.chave)) || tablechecks::tableKey(t.name()) == propria)
                continue;
            EXPECT_TRUE(todas || citadas.contains(tablechecks::tableKey(t.name())))
                << "entry " << r.entrada << ": " << t.name().toStdString() << " holds " << e.chave
                << " and is neither checked, deleted nor kept";
        }
        // Every table named exists.
        for (const QString& c : citadas)
            EXPECT_TRUE(tablechecks::find(tables, c)) << "entry " << r.entrada << ": " << c.toStdString();
    }
    EXPECT_GT(caminhadas, 0);
}

}  // namespace

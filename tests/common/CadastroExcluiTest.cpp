// Deletes through the register procedure: refusals that change nothing, dependents that go with the row,
// one unit that fails whole (a row another workstation holds), a unit inside another form's transaction, and
// the walk over the schema that every table holding a register's key is accounted for.
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "TableChecks.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/Registros.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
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
        criaPosto(b, criaEmpresa(b, {{"CodCli", 1}}), {{"CodPosto", 1}});
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor"}, {1, 1, 3});
        b.insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame"}, {1, 1, 3, 4, 5});
        b.insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame"}, {1, 0, 3, 4, 6});
        b.insertRow("CliCobEx", {"CodCli", "CodExame"}, {1, 5});
        b.insertRow("CliCobEx", {"CodCli", "CodExame"}, {1, 6});
        b.insertRow("PlanPPRA", {"CodCli", "CodPosto", "PlanejOcup"}, {1, 1, "0"});
        criaExame(b, {{"CodExame", 5}});
        criaExame(b, {{"CodExame", 7}});
        // Company 2: an employee with an attendance.
        criaFuncionario(b, criaEmpresa(b, {{"CodCli", 2}}), {{"CodFunc", 10}});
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
    // No transaction left open and no record lock held.
    void nadaPreso() {
        EXPECT_FALSE(emTransacao());
        EXPECT_EQ(linhas("SELECT count(*) FROM _locks"), 0);
    }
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
    nadaPreso();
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
    nadaPreso();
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

// A reference another workstation writes between the delete's checks and its lock on the master is seen,
// because the checks run once the delete holds the master and its transaction. The other workstation's
// employee takes the workplace as a sub-location just as this delete reaches for the company.
TEST_F(Exclusao, AReferenceWrittenBeforeTheLockIsSeenByTheChecks) {
    db::Table& empresas = sessao->Cadastros().TbClientes;
    naLinha(empresas, "CodCli", {1});
    naLinha(sessao->Cadastros().TbPostoTra, "CodCli;CodPosto", {1, 1});
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const db::DataSet::Event antes = empresas.BeforeEdit;
    bool escrita = false;
    empresas.BeforeEdit = [&](db::DataSet& ds) {
        if (!escrita) {
            escrita = true;
            outra->insertRow("FuncPos", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio",
                                         "CodPostoSub"},
                             {1, 10, 0, 3, 4, QDate(2026, 1, 5), 1});
        }
        if (antes)
            antes(ds);
    };
    const auto volta = qScopeGuard([&] { empresas.BeforeEdit = antes; });
    messages.expectInfo(u("SUPER, operação abortada. Ainda existem Funcionários sublocados neste Posto de Trabalho, "
                          "deve-se primeiramente fechá-lo ."));
    EXPECT_THROW(common::CadastroAcao(*sessao, 81, common::CadastroExcluir), ui::Abort);
    EXPECT_TRUE(escrita);
    EXPECT_EQ(linhas("SELECT count(*) FROM PostoTra WHERE CodCli = 1 AND CodPosto = 1"), 1);
    EXPECT_EQ(linhas("SELECT count(*) FROM SETORTRA"), 1);
    nadaPreso();
}

// The refusals of the workplace (an open sub-location), a doctor user, a movement not born of a cheque, an
// invoice and an action used in a planning: each changes nothing and leaves no lock nor transaction.
TEST_F(Exclusao, TheOtherRegistersRefusalsChangeNothing) {
    using Fin = finance::BlocoFinanceiro;
    struct Caso {
        int entrada;
        common::RefTabela tabela;
        const char* campos;
        QVariantList chave;
        const char* usuaria;  // the row that makes the refusal
        QStringList colunas;
        QVariantList valores;
        const char* mensagem;
    };
    db::Database& b = sessao->Banco();
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "TipoUsuario", "Status"}, {3, "DR", "M", "N"});
    b.insertRow("CTAMOV", {"CodDoctoInt", "CodDocto", "TipoOrigem"}, {40, 40, "1"});
    b.insertRow("NF", {"CodNFInt", "CodNF", "CodCli"}, {50, 50, 1});
    b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao"}, {60, "TREINAMENTO"});
    naLinha(sessao->Cadastros().TbClientes, "CodCli", {1});  // the workplace's company
    const Caso casos[] = {
        {81, common::Ref<&registers::BlocoCadastros::TbPostoTra>, "CodCli;CodPosto", {1, 1}, "FuncPos",
         {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub"},
         {1, 11, 0, 3, 4, QDate(2026, 1, 5), 1},
         "operação abortada. Ainda existem Funcionários sublocados neste Posto de Trabalho, deve-se primeiramente "
         "fechá-lo ."},
        {23, common::Ref<&common::PrincDataSets::TbUsuarios>, "CodUsuario", {3}, "EXAMECLI",
         {"CodCli", "CodFunc", "CodAtend", "CodMedExam"}, {2, 10, 101, 3},
         "operação abortada. Já existem Exames Ocupacionais com este Médico como Examinador"},
        {23, common::Ref<&common::PrincDataSets::TbUsuarios>, "CodUsuario", {3}, "CliMedRe",
         {"CodCli", "CodUsuario", "DtaInicio"}, {1, 3, QDate(2026, 1, 5)},
         "operação abortada. Ainda existem Empresas com este Médico como Resposável pela Monitoração Biológica"},
        {31, common::Ref<&Fin::TbCtaMov>, "CodDoctoInt", {40}, nullptr, {}, {},
         "operação abortada. Não é possível excluir esse Título."},
        {32, common::Ref<&Fin::TbNF>, "CodNFInt", {50}, nullptr, {}, {}, "operação abortada. Não é possível excluir este registro."},
        {67, common::Ref<&catalogs::BlocoCatalogos::TbAcoesMet>, "CodAcoesMet", {60}, "CLIACMET",
         {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "CodAcoesMet"}, {1, 1, 0, 0, 0, 0, 60},
         "operação abortada. Ainda existem Empresas com este Registro."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        if (c.usuaria)
            b.insertRow(QString::fromLatin1(c.usuaria), c.colunas, c.valores);
        const QStringList antes = tudo();
        db::Table& t = c.tabela(*sessao);
        naLinha(t, QString::fromLatin1(c.campos), c.chave);
        messages.expectInfo(u("SUPER, ") + u(c.mensagem));
        EXPECT_THROW(common::CadastroAcao(*sessao, c.entrada, common::CadastroExcluir), ui::Abort);
        EXPECT_EQ(tudo(), antes);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM CTAMOV")), 1);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM NF")), 1);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM AcoesMet")), 1);
        EXPECT_FALSE(emTransacao());
        EXPECT_EQ(t.State(), db::dsBrowse);
        EXPECT_EQ(linhas("SELECT count(*) FROM _locks"), 0);
        if (c.usuaria)
            b.exec(QStringLiteral("DELETE FROM %1").arg(c.usuaria));
    }
}

// An employee's delete empties every table its rules name of that employee's rows, and only of them: each table
// gets a row of the employee and one of a colleague, the keys linking them through the attendance, absence, report
// and clinical-record codes (1 for the employee's, 2 for the colleague's).
TEST_F(Exclusao, AnEmployeesDeleteTakesItsRowsFromEveryDependentTable) {
    const common::Registro* registro = sessao->RegistroDaEntrada(24);
    ASSERT_TRUE(registro);
    const QList<db::TableDef> tables = programa::ProgramSchema().tables();  // kept: find() points into it
    static const QRegularExpression nome(QStringLiteral("^delete from (\\w+)"), QRegularExpression::CaseInsensitiveOption);
    db::Database& b = sessao->Banco();
    criaFuncionario(b, 2, {{"CodFunc", 11}});
    for (const char* t : {"ExameCli", "EXAMEASO", "FuncSTFC"})  // the fixture's rows of the employee
        b.exec(QStringLiteral("DELETE FROM %1").arg(t));
    QStringList dependentes;
    for (const QString& sql : registro->exclusao.dependentes) {
        const QString t = nome.match(sql).captured(1);
        const db::TableDef* def = tablechecks::find(tables, t);
        ASSERT_TRUE(def) << sql.toStdString();
        dependentes << def->name();
        for (int quem : {1, 2}) {
            QStringList campos;
            QVariantList valores;
            for (const db::FieldDef& f : def->fields()) {
                QVariant v;
                if (f.name.compare("CodCli", Qt::CaseInsensitive) == 0)
                    v = 2;
                else if (f.name.compare("CodFunc", Qt::CaseInsensitive) == 0)
                    v = quem == 1 ? 10 : 11;
                else if (f.type == db::FieldType::Integer || f.type == db::FieldType::SmallInt)
                    v = quem;
                else if (f.type == db::FieldType::Text)
                    v = QString::number(quem);
                else if (f.type == db::FieldType::Date)
                    v = QDate(2026, 1, quem);
                else
                    continue;
                campos << f.name;
                valores << v;
            }
            b.insertRow(def->name(), campos, valores);
        }
    }
    naLinha(sessao->Cadastros().TbFunciona, "CodFunc", {10});
    messages.expectQuestion(true);
    common::CadastroAcao(*sessao, 24, common::CadastroExcluir);
    for (const QString& t : dependentes)
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM %1").arg(t)), 1) << t.toStdString();
    EXPECT_EQ(linhas("SELECT count(*) FROM FUNCIONA WHERE CodCli = 2"), 1);
    nadaPreso();
}

// A code-table row that another table still uses is refused with the message naming the user; without the use
// it is deleted.
TEST_F(Exclusao, ACodeInUseIsRefusedNamingWhatUsesIt) {
    using Cat = catalogs::BlocoCatalogos;
    struct Caso {
        int entrada;
        common::RefTabela tabela;
        const char* arquivo;
        const char* chave;
        const char* usuaria;
        QStringList campos;  // the user's row: its key, then the code (7)
        QVariantList valores;
        const char* mensagem;
    };
    const QStringList agente{"CodRisco", "CodAgRisco"};
    const QStringList planejado{"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"};
    const QVariantList p6{1, 1, 3, 4, 2, 2};
    const Caso casos[] = {
        {50, common::Ref<&Cat::TbFabriEPI>, "FabriEPI", "CodFabricEPI", "EPI", {"CodEPI", "CodFabricEPI"}, {1, 7},
         "EPI(s) com este Fabricante."},
        {51, common::Ref<&Cat::TbTipoEPI>, "TipoEPI", "CodTipoEPI", "EPI", {"CodEPI", "CodTipoEPI"}, {1, 7},
         "EPI(s) com este Tipo de Equipamento."},
        {52, common::Ref<&Cat::TbMatBiolo>, "MatBiolo", "CodMatBiologico", "EXAMES", {"CodExame", "CodMatBiologico"},
         {900, 7}, "Exames com este Material Biológico."},
        {63, common::Ref<&Cat::TbFontGera>, "FontGera", "CodFontGera", "CLIFONTG", planejado + QStringList{"CodFontGera"},
         p6 + QVariantList{7}, "Empresas com esta Fonte Geradora."},
        {63, common::Ref<&Cat::TbFontGera>, "FontGera", "CodFontGera", "AgRFontG", agente + QStringList{"CodFontGera"},
         {2, 2, 7}, "Agentes com esta Fonte Geradora."},
        {64, common::Ref<&Cat::TbMeioProp>, "MeioProp", "CodMeioProp", "AgRMeioP", agente + QStringList{"CodMeioProp"},
         {2, 2, 7}, "Agentes com este Meio de Propagação."},
        {65, common::Ref<&Cat::TbViaPenet>, "ViaPenet", "CodViaPenet", "CLIVIAPE", planejado + QStringList{"CodViaPenet"},
         p6 + QVariantList{7}, "Empresas com esta Via de Penetração."},
        {82, common::Ref<&Cat::TbMotivCan>, "MotivCan", "CodMotivCanc", "CliAdAdm", {"CodCli", "CodMotivCanc"}, {1, 7},
         "Empresas com este Motivo de Cancelamento."},
        {83, common::Ref<&Cat::TbRamoAtiv>, "RamoAtiv", "CodRamoAtiv", "FORNECED", {"CodFor", "CodRamoAtiv"}, {1, 7},
         "Fornecedores com este Ramo de Atividade."},
        {89, common::Ref<&finance::BlocoFinanceiro::TbHistCheq>, "HistCheq", "CodHistCheq", "Cheques",
         {"CodChequeInt", "CodHistCheq"}, {1, 7}, "Cheques com este Histórico."},
    };
    const Caso absenteismo{84, common::Ref<&Cat::TbAbseTipo>, "AbseTipo", "CodTipoAbsenteismo", "Absentei",
                           {"CodCli", "CodFunc", "CodAbsenteismo", "CodTipoAbsenteismo"}, {2, 10, 1, 7},
                           "Absenteísmos com este Tipo de Absenteísmo."};
    db::Database& b = sessao->Banco();
    const auto exclui = [&](const Caso& c) {
        db::Table& t = c.tabela(*sessao);
        naLinha(t, QString::fromLatin1(c.chave), {7});
        common::CadastroAcao(*sessao, c.entrada, common::CadastroExcluir);
    };
    std::vector<Caso> todos(std::begin(casos), std::end(casos));
    todos.push_back(absenteismo);
    for (const Caso& c : todos) {
        SCOPED_TRACE(c.usuaria);
        b.insertRow(QString::fromLatin1(c.arquivo), {QString::fromLatin1(c.chave), "Descricao"}, {7, "USADO"});
        b.insertRow(QString::fromLatin1(c.usuaria), c.campos, c.valores);
        const QString ja = c.entrada == 84 ? u("Já") : QStringLiteral("Ainda");
        messages.expectInfo(u("SUPER, operação abortada. ") + ja + u(" existem ") + u(c.mensagem));
        EXPECT_THROW(exclui(c), ui::Abort);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM %1").arg(c.arquivo)), 1);
        nadaPreso();
        b.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 7").arg(c.usuaria, c.chave));
        exclui(c);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM %1").arg(c.arquivo)), 0);
    }
}

// Each table that holds a register's key is refused by its delete, emptied of the row's rows, or listed as
// kept with its reason.
using RegrasExclusao = PrincFixture;

TEST_F(RegrasExclusao, EveryTableHoldingARegistersKeyIsAccountedFor) {
    const QList<db::TableDef> tables = programa::ProgramSchema().tables();
    int caminhadas = 0;
    for (const common::Registro& r : sessao->Registros()) {
        if (r.entrada < 0)
            continue;  // a second view of a register's table
        const common::RegrasExclusao& e = r.exclusao;
        ++caminhadas;
        const QString propria = tablechecks::tableKey(QString::fromLatin1(sessao->DeclaracaoDaTabela(r.tabela(*sessao)).arquivo));
        // Without declared rules the key is the table's own one-field key.
        QString chave = QString::fromLatin1(e.chave);
        if (chave.isEmpty()) {
            const db::TableDef* def = tablechecks::find(tables, propria);
            ASSERT_TRUE(def) << r.entrada;
            const db::IndexDef* k = def->primaryKey();
            if (k && k->fields.size() == 1)
                chave = k->fields.first();
        }
        if (chave.isEmpty()) {
            ADD_FAILURE() << "entry " << r.entrada << " declares no key";
            continue;
        }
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
            if (!t.field(chave) || tablechecks::tableKey(t.name()) == propria)
                continue;
            EXPECT_TRUE(todas || citadas.contains(tablechecks::tableKey(t.name())))
                << "entry " << r.entrada << ": " << t.name().toStdString() << " holds " << chave.toStdString()
                << " and is neither checked, deleted nor kept";
        }
        // Every table named exists.
        for (const QString& c : citadas)
            EXPECT_TRUE(tablechecks::find(tables, c)) << "entry " << r.entrada << ": " << c.toStdString();
    }
    EXPECT_GT(caminhadas, 0);
}

}  // namespace
